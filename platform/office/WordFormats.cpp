// WordFormats.cpp - colour palette and built-in style names of the word-processor model.
#include "office/WordFormats.h"

#include "base/StrFormat.h"

#include <cstdlib>

namespace office {
namespace {

// The sixteen colours of the object model's colour index 1..16 as 0xRRGGBB.
const uint32_t kPalette[16] = {0x000000, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFF00FF, 0xFF0000,
                               0xFFFF00, 0xFFFFFF, 0x000080, 0x008080, 0x008000, 0x800080,
                               0x800000, 0x808000, 0x808080, 0xC0C0C0};

uint32_t Swap(uint32_t rrggbb) {
  return ((rrggbb >> 16) & 0xFF) | (rrggbb & 0xFF00) | ((rrggbb & 0xFF) << 16);
}

} // namespace

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80)
    out += static_cast<char>(c);
  else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c <= 0x10FFFF) {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

uint32_t ColorFromIndex(int index) {
  if (index < 1 || index > 16)
    return kAutoColor;
  return Swap(kPalette[index - 1]);
}

int IndexFromColor(uint32_t rgb) {
  if (rgb == kAutoColor)
    return 0;
  for (int i = 0; i < 16; ++i)
    if (Swap(kPalette[i]) == rgb)
      return i + 1;
  return kUndefinedValue;
}

std::string HexColor(uint32_t rgb) {
  if (rgb == kAutoColor)
    return "auto";
  return StrFormat("%06X", Swap(rgb & 0xFFFFFF));
}

bool ParseHexColor(const std::string& text, uint32_t& rgb) {
  if (text == "auto") {
    rgb = kAutoColor;
    return true;
  }
  if (text.size() != 6)
    return false;
  char* end = nullptr;
  const unsigned long v = std::strtoul(text.c_str(), &end, 16);
  if (end != text.c_str() + 6)
    return false;
  rgb = Swap(static_cast<uint32_t>(v));
  return true;
}

std::string BuiltinStyleId(int index) {
  if (index == -1)
    return "Normal";
  if (index <= -2 && index >= -10)
    return "Heading" + std::to_string(-index - 1);
  if (index <= -20 && index >= -28)
    return "TOC" + std::to_string(-index - 19);
  return {};
}

int HeadingLevel(const std::string& styleId) {
  if (styleId.size() == 8 && styleId.compare(0, 7, "Heading") == 0 && styleId[7] >= '1' &&
      styleId[7] <= '9')
    return styleId[7] - '0';
  return 0;
}

} // namespace office
