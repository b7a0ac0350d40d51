// FilterList.cpp - splitting and matching filter lists of check items.
#include "rules/framework/FilterList.h"

#include "base/Text.h"

#include <string>
#include <string_view>

void SplitFilterList(const char* text, XStringList* list) {
  if (!text || !*text || !list)
    return;
  list->Reset();
  const std::string copy = Trim(text);
  std::string_view rest(copy);
  static constexpr std::string_view kSeparators[] = {",", "，"};
  while (!rest.empty()) {
    size_t at = std::string_view::npos;
    size_t length = 0;
    for (std::string_view sep : kSeparators) {
      const size_t pos = rest.find(sep);
      if (pos < at) {
        at = pos;
        length = sep.size();
      }
    }
    if (at == std::string_view::npos) {
      list->Append(rest);
      return;
    }
    if (at > 0)
      list->Append(rest.substr(0, at));
    rest.remove_prefix(at + length);
  }
}

bool MatchFilterList(const char* name, const XStringList* list) {
  if (!list || list->IsEmpty())
    return true;
  const std::string_view n(name ? name : "");
  for (const XString& entry : *list)
    if (n.find(entry) != std::string_view::npos)
      return true;
  return false;
}
