// CDrvSysTreeCtrl.cpp - the cells of the equipment tree.
#include "systems/CDrvSysTreeCtrl.h"

// Creates and looks up the cells behind the tree items; each cell is held by unique_ptr, so its
// address survives vector growth.
SDrvItemData* CDrvSysTreeCtrl::NewCell(int isRecord, void* ptr) {
  auto cell = std::make_unique<SDrvItemData>();
  cell->isRecord = isRecord;
  cell->ptr = ptr;
  m_cells.push_back(std::move(cell));
  return m_cells.back().get();
}

SDrvItemData* CDrvSysTreeCtrl::Cell(HTREEITEM item) const {
  return item ? reinterpret_cast<SDrvItemData*>(GetItemData(item)) : nullptr;
}
