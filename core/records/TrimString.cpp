// TrimString.cpp - cutting a text to a number of characters.
#include "records/TrimString.h"

#include "base/Utf32Text.h"

std::string TrimString(std::string_view text, int n) {
  if (n <= 0)
    return {};
  std::u32string wide = Utf32FromUtf8(text);
  if (wide.size() <= static_cast<size_t>(n))
    return std::string(text);
  wide.resize(static_cast<size_t>(n));
  return Utf8FromUtf32(wide);
}
