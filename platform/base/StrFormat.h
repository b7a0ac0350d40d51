// StrFormat.h - printf-style formatting in the C locale.
//
// The system's own format texts ("%s:<%f>", "%.2f", "%d层") are used as they stand. std::string
// arguments may be passed for "%s" directly. Formatting never depends on the machine's locale: the
// decimal separator is always '.'.
#pragma once

#include <cstdarg>
#include <string>
#include <type_traits>

std::string StrFormatC(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string StrFormatV(const char* fmt, va_list args);

namespace strformat_detail {
template <class T> inline decltype(auto) Arg(const T& v) {
  if constexpr (std::is_same_v<T, std::string>)
    return v.c_str();
  else
    return v;
}
} // namespace strformat_detail

template <class... Args> std::string StrFormat(const char* fmt, const Args&... args) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  return StrFormatC(fmt, strformat_detail::Arg(args)...);
#pragma GCC diagnostic pop
}
