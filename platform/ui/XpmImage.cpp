// XpmImage.cpp - reading XPM pixmaps into bitmap resources.
#include "ui/XpmImage.h"

#include "base/HexDigit.h"

#include "ui/CBitmap.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

namespace {

bool Fail(std::string* error, const std::string& why) {
  if (error)
    *error = "XPM: " + why;
  return false;
}

// The blank-separated words of a string.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
      ++i;
    const std::size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t')
      ++i;
    if (i > start)
      words.push_back(s.substr(start, i - start));
  }
  return words;
}

bool ToInt(std::string_view word, int& value) {
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size();
}

// "#RRGGBB" as a colour.
bool ParseColour(std::string_view text, COLORREF& colour) {
  if (text.size() != 7 || text[0] != '#')
    return false;
  int channel[3];
  for (int k = 0; k < 3; ++k) {
    const int hi = HexDigit(text[1 + 2 * k]);
    const int lo = HexDigit(text[2 + 2 * k]);
    if (hi < 0 || lo < 0)
      return false;
    channel[k] = hi * 16 + lo;
  }
  colour = RGB(channel[0], channel[1], channel[2]);
  return true;
}

} // namespace

bool BitmapFromXpm(const char* const* lines, std::size_t count, UINT id, CUiBitmap& out, std::string* error) {
  if (lines == nullptr || count == 0 || lines[0] == nullptr)
    return Fail(error, "no values line");
  const std::vector<std::string_view> values = Words(lines[0]);
  int width = 0, height = 0, colours = 0, cpp = 0;
  if ((values.size() != 4 && values.size() != 6) || !ToInt(values[0], width) || !ToInt(values[1], height) ||
      !ToInt(values[2], colours) || !ToInt(values[3], cpp))
    return Fail(error, "the values line is not \"width height colours characters-per-pixel\"");
  if (width < 1 || height < 1 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
      std::int64_t{width} * height > kMaxBitmapPixels)
    return Fail(error, "size " + std::to_string(width) + " x " + std::to_string(height) + " out of range");
  if (colours < 1 || cpp < 1 || cpp > 4)
    return Fail(error, "colour count or characters per pixel out of range");
  if (count < 1 + static_cast<std::size_t>(colours) + static_cast<std::size_t>(height))
    return Fail(error, "the pixmap is cut short");
  std::map<std::string, COLORREF, std::less<>> table;
  for (int i = 0; i < colours; ++i) {
    const char* line = lines[1 + i];
    const std::string_view s = line ? std::string_view(line) : std::string_view();
    if (s.size() <= static_cast<std::size_t>(cpp))
      return Fail(error, "colour " + std::to_string(i + 1) + " is incomplete");
    const std::string code(s.substr(0, static_cast<std::size_t>(cpp)));
    const std::vector<std::string_view> keys = Words(s.substr(static_cast<std::size_t>(cpp)));
    bool found = false;
    COLORREF colour = 0;
    for (std::size_t k = 0; k + 1 < keys.size(); k += 2)
      if (keys[k] == "c") {
        found = ParseColour(keys[k + 1], colour);
        break;
      }
    if (!found)
      return Fail(error, "colour \"" + code + "\" has no \"c #RRGGBB\" value");
    if (!table.emplace(code, colour).second)
      return Fail(error, "colour \"" + code + "\" is defined twice");
  }
  std::vector<COLORREF> pixels;
  pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const char* line = lines[1 + colours + y];
    const std::string_view row = line ? std::string_view(line) : std::string_view();
    if (row.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(cpp))
      return Fail(error, "row " + std::to_string(y + 1) + " is not " + std::to_string(width) + " pixels wide");
    for (int x = 0; x < width; ++x) {
      const auto it = table.find(row.substr(static_cast<std::size_t>(x * cpp), static_cast<std::size_t>(cpp)));
      if (it == table.end())
        return Fail(error, "row " + std::to_string(y + 1) + " uses a colour that is not defined");
      pixels.push_back(it->second);
    }
  }
  out.id = id;
  out.width = width;
  out.height = height;
  out.pixels = std::move(pixels);
  return true;
}

bool RegisterXpmBitmap(std::string_view module, UINT id, const char* const* lines, std::size_t count,
                       std::string* error) {
  CUiBitmap bitmap;
  if (!BitmapFromXpm(lines, count, id, bitmap, error))
    return false;
  CUiResources::RegisterBitmap(module, std::move(bitmap));
  return true;
}
