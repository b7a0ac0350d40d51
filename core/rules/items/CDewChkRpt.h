// CDewChkRpt.h - the dew-point results of the building's constructions by group ("外墙梁柱",
// "屋顶"), as the dew-point check item lists them and the report prints them.
#pragma once

#include "rules/items/CDewChkStructData.h"

#include <deque>
#include <string>
#include <vector>

class CRDewChkItem;
class SEBuilding;

// One group: its name and its constructions in listing order.
class CDewChkGrpItm {
public:
  CDewChkGrpItm() = default;
  explicit CDewChkGrpItm(std::string name) : m_sName(std::move(name)) {}

  std::string m_sName;
  std::vector<CDewChkStructData> m_items;
};

// The groups in the order they were first asked for.
class CDewChkGrp {
public:
  virtual ~CDewChkGrp() = default;

  // The group of that name (compared exactly); a new empty group appended at the end when there is
  // none. References stay valid while groups are added.
  CDewChkGrpItm& operator[](const std::string& name);
  int GetCount() const { return static_cast<int>(m_groups.size()); }
  CDewChkGrpItm& GetAt(int i) { return m_groups[static_cast<size_t>(i)]; }
  const CDewChkGrpItm& GetAt(int i) const { return m_groups[static_cast<size_t>(i)]; }
  void RemoveAll() { m_groups.clear(); }

protected:
  std::deque<CDewChkGrpItm> m_groups;
};

class CDewChkRpt : public CDewChkGrp {
public:
  explicit CDewChkRpt(const CRDewChkItem* item = nullptr) : m_pItem(item) {}

  // Fills the groups for the building: the constructions of each check type of the item (without an
  // item "外墙,梁柱,屋顶"), each construction once; their dew-point results under the project's
  // parameters (GetJLJCPara); each group arranged by ArrangeGroup with the item's listing switches.
  void GetData(SEBuilding* building);

  const CRDewChkItem* GetItem() const { return m_pItem; }

  // One group's entries with a verdict ordered by margin, the smallest first and entries that tie
  // with it next (OrderByMargin), thinned unless `all` (KeepLeastFavourable: the entries that tie
  // with the first, and those of "挑空楼板" with `keepExFloor`); the entries without a verdict after
  // them, always kept.
  static void ArrangeGroup(std::vector<CDewChkStructData>& items, bool all, bool keepExFloor);
  static void OrderByMargin(std::vector<CDewChkStructData>& items);
  static void KeepLeastFavourable(std::vector<CDewChkStructData>& items, bool keepExFloor);

private:
  const CRDewChkItem* m_pItem = nullptr;
};
