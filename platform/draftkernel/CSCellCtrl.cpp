// CSCellCtrl.cpp - the plain cell editor behaviour.
#include "draftkernel/CSCellCtrl.h"

#include "draftkernel/CSGridCell.h"

void CSCellCtrl::BeginEdit(CSGridCell& cell) {
  m_cell = &cell;
  SetEditText(cell.GetText());
}

bool CSCellCtrl::Input(const std::string& text, std::string&) {
  SetEditText(text);
  return true;
}
