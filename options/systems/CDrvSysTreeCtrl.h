// CDrvSysTreeCtrl.h - the tree of the equipment editor: equipment sets with their records under
// them; each item carries a cell that says which.
#pragma once

#include "settings/CPowerEquipPara.h"
#include "settings/CPowerEquipParaMgr.h"

#include "ui/CTreeCtrl.h"

#include <memory>
#include <vector>

// The data of a tree item: a set (isRecord 0) or a record (1).
struct SDrvItemData {
  int isRecord = 0;
  void* ptr = nullptr;
  CPowerEquipParaMgr* Set() const { return isRecord ? nullptr : static_cast<CPowerEquipParaMgr*>(ptr); }
  CPowerEquipPara* Record() const { return isRecord ? static_cast<CPowerEquipPara*>(ptr) : nullptr; }
};

class CDrvSysTreeCtrl : public CTreeCtrl {
public:
  // A cell the tree keeps until ClearCells.
  SDrvItemData* NewCell(int isRecord, void* ptr);
  void ClearCells() { m_cells.clear(); }
  // The cell of an item; null for none.
  SDrvItemData* Cell(HTREEITEM item) const;

private:
  std::vector<std::unique_ptr<SDrvItemData>> m_cells;
};
