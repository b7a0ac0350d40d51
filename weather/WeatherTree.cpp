// WeatherTree.cpp - filling and searching the weather tree.
#include "weather/WeatherTree.h"

namespace {

std::uintptr_t Data(const SBaseLoad& record) { return reinterpret_cast<std::uintptr_t>(&record); }

HTREEITEM Find(const CTreeCtrl& tree, HTREEITEM item, const std::string& text) {
  for (; item; item = tree.GetNextSiblingItem(item)) {
    if (tree.GetItemText(item) == text)
      return item;
    if (HTREEITEM found = Find(tree, tree.GetChildItem(item), text))
      return found;
  }
  return nullptr;
}

} // namespace

void FillWeatherTree(CTreeCtrl& tree, const CYearPubLoad& year) {
  tree.DeleteAllItems();
  HTREEITEM root = tree.InsertItem("全年气象数据", 1, 2);
  tree.SetItemData(root, Data(year));
  for (const auto& [monthKey, month] : year.Months()) {
    HTREEITEM m = tree.InsertItem(monthKey.GetLongText(), 3, 4, root);
    tree.SetItemData(m, Data(month));
    for (const auto& [date, day] : month.Days()) {
      int image = 5;
      if (date.IsHoliday())
        image = 9;
      else if (date.IsWeekend(2001))
        image = 7;
      HTREEITEM d = tree.InsertItem(date.GetLongText(), image, image + 1, m);
      tree.SetItemData(d, Data(day));
    }
  }
  tree.Expand(root, TVE_EXPAND);
}

const SBaseLoad* WeatherTreeRecord(const CTreeCtrl& tree, HTREEITEM item) {
  return item ? reinterpret_cast<const SBaseLoad*>(tree.GetItemData(item)) : nullptr;
}

HTREEITEM FindWeatherTreeItem(const CTreeCtrl& tree, const std::string& text) {
  return Find(tree, tree.GetRootItem(), text);
}
