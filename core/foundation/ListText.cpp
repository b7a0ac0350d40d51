// ListText.cpp - splitting and joining the list values of simulation input.
#include "foundation/ListText.h"

void SplitListText(std::string_view text, std::vector<std::string>& list, char separator, bool skipEmpty) {
  if (text.empty())
    return;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    if (at > start || !skipEmpty)
      list.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
  list.emplace_back(text.substr(start));
}

void CombListText(const std::vector<std::string>& list, std::string& result, char separator, bool skipEmpty) {
  std::string joined;
  bool first = true;
  for (const std::string& piece : list) {
    if (skipEmpty && piece.empty())
      continue;
    if (!first)
      joined += separator;
    joined += piece;
    first = false;
  }
  result = std::move(joined);
}
