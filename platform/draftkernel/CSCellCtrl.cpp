// CSCellCtrl.cpp - the plain cell editor behaviour.
#include "draftkernel/CSCellCtrl.h"

#include "draftkernel/CSGrid.h"
#include "draftkernel/CSGridCell.h"

bool CSCellCtrl::Create(const CRect& rect) {
  CWnd* w = GetWnd();
  if (!w)
    return true;
  CSGrid* grid = m_cell ? m_cell->GetGrid() : nullptr;
  if (!w->IsWindow() && !w->CreateChild(grid, 0, rect))
    return false;
  w->ModifyStyle(0, WS_CHILD);
  w->MoveWindow(rect, true);
  w->ShowWindow(SW_SHOW);
  return true;
}

bool CSCellCtrl::IsMyFocus(const CWnd* focus) {
  const CWnd* mine = GetWnd();
  for (const CWnd* w = focus; w && mine; w = w->GetParent())
    if (w == mine)
      return true;
  return false;
}

void CSCellCtrl::BeginEdit(CSGridCell& cell) {
  m_cell = &cell;
  SetNewText(cell.GetText());
  m_modified = 0;
}

bool CSCellCtrl::Input(const std::string& text, std::string&) {
  SetNewText(text);
  SetModified(1);
  return true;
}
