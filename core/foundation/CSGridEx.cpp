// CSGridEx.cpp - tips, tool hit test, colours and combo widths of the extended grid.
#include "foundation/CSGridEx.h"

#include "foundation/ComboDroppedWidth.h"
#include "ui/CDC.h"

IMPLEMENT_DYNAMIC(CSGridEx, CSGrid)

bool CSGridEx::OnCellTip(int row, int col, std::string& tip) const {
  CSGridCell* cell = GetCell(row, col);
  // The cell hook is not const: deriving grids may look things up to build a tip.
  return cell && const_cast<CSGridEx*>(this)->OnCellTip(*cell, tip) != 0;
}

std::intptr_t CSGridEx::OnToolHitTest(CPoint point, TOOLINFO* info) const {
  if (!info)
    return -1;
  int row = -1, col = -1;
  PtToCell(point.x, point.y, row, col);
  if (!AssertValidRow(row) || !AssertValidCol(col))
    return -1;
  CRect rect = GetCell(row, col)->GetRect();
  if (const CWnd* aux = GetAuxWnd()) {
    CRect a;
    aux->GetWindowRect(&a);
    rect.OffsetRect(a.Width(), a.Height());
  }
  std::string tip;
  if (!OnCellTip(row, col, tip))
    return -1;
  const std::intptr_t id = static_cast<std::intptr_t>(row + 1) * col + 1;
  info->uId = id;
  info->hwnd = this;
  info->uFlags |= TTF_NOTBUTTON | TTF_ALWAYSTIP_INACTIVE;
  info->rect = rect;
  info->text = std::move(tip);
  return id;
}

void CSGridEx::OnCellComboString(CSGridCell&, CComboBox& combo) { SetMaxDroppedWidth(&combo); }

void CSGridEx::OnBeforeRefresh(CSGridCell& cell) {
  CSGrid::OnBeforeRefresh(cell);
  if (CDC* dc = GetPaintDC()) {
    dc->SetTextColor(GetTextColor(cell));
    dc->SetBkColor(GetBackColor(cell));
  }
}
