// Automation.cpp - identities, the automation text and its conversions.
#include "base/Automation.h"

#include "base/HexDigit.h"
#include "base/Utf32Text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

const IID IID_IUnknown = MakeGuid("{00000000-0000-0000-C000-000000000046}");

bool operator==(const GUID& a, const GUID& b) {
  return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
         std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

bool operator<(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1)
    return a.Data1 < b.Data1;
  if (a.Data2 != b.Data2)
    return a.Data2 < b.Data2;
  if (a.Data3 != b.Data3)
    return a.Data3 < b.Data3;
  return std::memcmp(a.Data4, b.Data4, sizeof a.Data4) < 0;
}

namespace {

// Reads `digits` hex digits at `pos`.
bool ReadHex(std::string_view s, size_t& pos, int digits, std::uint64_t& value) {
  value = 0;
  if (pos + digits > s.size())
    return false;
  for (int i = 0; i < digits; ++i) {
    const int d = HexDigit(s[pos + i]);
    if (d < 0)
      return false;
    value = value * 16 + static_cast<unsigned>(d);
  }
  pos += digits;
  return true;
}

bool Expect(std::string_view s, size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c)
    return false;
  ++pos;
  return true;
}

} // namespace

bool GuidFromString(std::string_view text, GUID& out) {
  std::string_view s = text;
  const bool braced = !s.empty() && s.front() == '{';
  if (braced) {
    if (s.size() < 2 || s.back() != '}')
      return false;
    s = s.substr(1, s.size() - 2);
  }
  if (s.size() != 36)
    return false;
  GUID g;
  size_t pos = 0;
  std::uint64_t v = 0;
  if (!ReadHex(s, pos, 8, v))
    return false;
  g.Data1 = static_cast<std::uint32_t>(v);
  if (!Expect(s, pos, '-') || !ReadHex(s, pos, 4, v))
    return false;
  g.Data2 = static_cast<std::uint16_t>(v);
  if (!Expect(s, pos, '-') || !ReadHex(s, pos, 4, v))
    return false;
  g.Data3 = static_cast<std::uint16_t>(v);
  if (!Expect(s, pos, '-'))
    return false;
  for (int i = 0; i < 8; ++i) {
    if (i == 2 && !Expect(s, pos, '-'))
      return false;
    if (!ReadHex(s, pos, 2, v))
      return false;
    g.Data4[i] = static_cast<std::uint8_t>(v);
  }
  out = g;
  return true;
}

std::string GuidToString(const GUID& g) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3,
                g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return buf;
}

GUID MakeGuid(std::string_view text) {
  GUID g;
  if (!GuidFromString(text, g)) {
    std::fprintf(stderr, "MakeGuid: malformed identity %.*s\n", static_cast<int>(text.size()), text.data());
    std::abort();
  }
  return g;
}

// ---- BSTR: [uint32 byte count][characters][0] ----

BSTR SysAllocStringLen(const OLECHAR* text, std::uint32_t length) {
  if (length > (0x7FFFFFFFu - sizeof(std::uint32_t)) / sizeof(OLECHAR) - 1)
    return nullptr;
  void* block = std::malloc(sizeof(std::uint32_t) + (static_cast<size_t>(length) + 1) * sizeof(OLECHAR));
  if (!block)
    return nullptr;
  auto* prefix = static_cast<std::uint32_t*>(block);
  *prefix = length * static_cast<std::uint32_t>(sizeof(OLECHAR));
  auto* chars = reinterpret_cast<OLECHAR*>(prefix + 1);
  if (text)
    std::memcpy(chars, text, length * sizeof(OLECHAR));
  else
    std::memset(chars, 0, length * sizeof(OLECHAR));
  chars[length] = 0;
  return chars;
}

BSTR SysAllocString(const OLECHAR* text) {
  if (!text)
    return nullptr;
  std::uint32_t n = 0;
  while (text[n] != 0)
    ++n;
  return SysAllocStringLen(text, n);
}

BOOL SysReAllocString(BSTR* bstr, const OLECHAR* text) {
  if (!bstr)
    return FALSE;
  BSTR fresh = nullptr;
  if (text) {
    fresh = SysAllocString(text);
    if (!fresh)
      return FALSE;
  }
  SysFreeString(*bstr);
  *bstr = fresh;
  return TRUE;
}

void SysFreeString(BSTR bstr) {
  if (bstr)
    std::free(reinterpret_cast<std::uint32_t*>(bstr) - 1);
}

std::uint32_t SysStringLen(BSTR bstr) {
  if (!bstr)
    return 0;
  return *(reinterpret_cast<const std::uint32_t*>(bstr) - 1) / static_cast<std::uint32_t>(sizeof(OLECHAR));
}

std::u16string Utf16FromUtf8(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (char32_t cp : Utf32FromUtf8(s)) {
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

BSTR BstrFromUtf8(std::string_view text) {
  const std::u16string w = Utf16FromUtf8(text);
  return SysAllocStringLen(w.data(), static_cast<std::uint32_t>(w.size()));
}

std::string Utf8FromBstr(const OLECHAR* bstr) {
  if (!bstr)
    return {};
  const std::uint32_t n = SysStringLen(const_cast<BSTR>(bstr));
  std::u32string text;
  text.reserve(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    char32_t cp = bstr[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && bstr[i + 1] >= 0xDC00 && bstr[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (bstr[i + 1] - 0xDC00);
      ++i;
    }
    text.push_back(cp);  // a lone surrogate becomes U+FFFD in the UTF-8 text
  }
  return Utf8FromUtf32(text);
}
