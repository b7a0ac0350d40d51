// StrArr.cpp - text lists: splitting at a separator and searching with or without case.
#include "foundation/StrArr.h"

#include "base/Text.h"

#include <string_view>

void StrToStrArr(const std::string& text, std::vector<std::string>& out, char sep) {
  out.clear();
  const std::string s = Trim(text);
  if (s.empty())
    return;
  const bool ascii = static_cast<unsigned char>(sep) < 0x80 && sep != '\0';
  size_t start = 0;
  size_t at = ascii ? s.find(sep) : std::string::npos;
  while (at != std::string::npos) {
    std::string piece = Trim(std::string_view(s).substr(start, at - start));
    if (!piece.empty())
      out.push_back(std::move(piece));
    start = at + 1;
    if (start >= s.size())
      break;
    at = s.find(sep, start);
  }
  out.push_back(start < s.size() ? s.substr(start) : std::string());
}

bool StrInStrArr(const std::vector<std::string>& items, const std::string& text, int& index, bool matchCase) {
  index = -1;
  for (size_t i = 0; i < items.size(); ++i) {
    if (matchCase ? items[i] == text : EqualsNoCase(items[i], text)) {
      index = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

bool StrInStrArr(const std::vector<std::string>& items, const std::string& text, bool matchCase) {
  int index = -1;
  return StrInStrArr(items, text, index, matchCase);
}
