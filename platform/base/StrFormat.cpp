// StrFormat.cpp - vsnprintf under a thread-local C locale.
#include "base/StrFormat.h"

#include "base/CLocale.h"

#include <cstdio>

namespace {

// Switches the calling thread to the C locale for the lifetime of the object.
class CLocaleScope {
public:
  CLocaleScope() : m_old(uselocale(CLocaleHandle())) {}
  ~CLocaleScope() { uselocale(m_old); }

private:
  locale_t m_old;
};

} // namespace

std::string StrFormatV(const char* fmt, va_list args) {
  CLocaleScope cl;
  char buf[256];
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(buf, sizeof buf, fmt, copy);
  va_end(copy);
  if (n < 0)
    return {};
  if (static_cast<size_t>(n) < sizeof buf)
    return std::string(buf, static_cast<size_t>(n));
  std::string s(static_cast<size_t>(n), '\0');
  std::vsnprintf(s.data(), s.size() + 1, fmt, args);
  return s;
}

std::string StrFormatC(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string s = StrFormatV(fmt, ap);
  va_end(ap);
  return s;
}
