// CFilterItem.cpp - element filters of rule texts: the name and its orientations.
#include "rules/framework/CFilterItem.h"

#include "base/Text.h"

#include <initializer_list>
#include <string_view>

namespace {

// Cuts `text` at every one of the separators; only the non-empty pieces are kept.
std::vector<std::string> CutAt(const std::string& text, std::initializer_list<std::string_view> seps) {
  std::string unified = text;
  const std::string_view first = *seps.begin();
  for (std::string_view sep : seps)
    if (sep != first)
      ReplaceAll(unified, sep, first);
  return Split(unified, first, false);
}

} // namespace

CFilterItem::CFilterItem(const char* text) {
  if (!text || !*text)
    return;
  const std::vector<std::string> pieces = CutAt(Trim(text), {"(", "（", ")", "）"});
  if (pieces.empty())
    return;
  m_sName = pieces[0];
  if (pieces.size() > 1) {
    static const char* const kOrientHeads[] = {"东", "南", "西", "北", "上", "下"};
    for (const std::string& piece : CutAt(pieces[1], {",", "，"}))
      for (int o = 0; o < 6; ++o)
        if (piece.rfind(kOrientHeads[o], 0) == 0) {
          m_orients.push_back(o);
          break;
        }
  }
  if (m_orients.empty())
    CustomOrient();
}

void CFilterItem::CustomOrient() {
  m_orients.clear();
  if (m_sName == "外墙")
    m_orients = {0, 2, 1, 3};
  else if (m_sName == "屋顶" || m_sName == "凸窗顶板")
    m_orients = {4};
  else
    m_orients = {0, 2, 1, 3, 4, 5};
}
