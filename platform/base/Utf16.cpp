// Utf16.cpp - UTF-16 bytes to UTF-8.
#include "base/Utf16.h"

#include <cstdint>

namespace {

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

} // namespace

bool Utf8FromUtf16(std::string_view bytes, bool bigEndian, bool strict, std::string& out, size_t* badOffset) {
  if (strict && bytes.size() % 2 != 0) {
    if (badOffset)
      *badOffset = bytes.size() - 1;
    return false;
  }
  const size_t n = bytes.size() / 2;
  auto unit = [&](size_t i) {
    const uint32_t a = static_cast<unsigned char>(bytes[2 * i]);
    const uint32_t b = static_cast<unsigned char>(bytes[2 * i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  std::string text;
  text.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    uint32_t u = unit(i);
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < n && unit(i + 1) >= 0xDC00 && unit(i + 1) < 0xE000) {
      u = 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
      ++i;
    } else if (u >= 0xD800 && u < 0xE000) {
      if (strict) {
        if (badOffset)
          *badOffset = 2 * i;
        return false;
      }
      u = 0xFFFD;
    }
    AppendUtf8(text, u);
  }
  out = std::move(text);
  return true;
}
