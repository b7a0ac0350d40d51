// CBaseItmChkGrid.cpp - colours and tool tips of the check result grid.
#include "rules/framework/CBaseItmChkGrid.h"

#include "base/Text.h"
#include "draftkernel/CSGridRow.h"
#include "ui/CDC.h"

namespace {
const COLORREF kLinkBlue = RGB(0, 0, 255);
const COLORREF kFailRed = RGB(255, 0, 0);
const COLORREF kOverLimitOrange = RGB(255, 127, 0);
const COLORREF kNotNeededGrey = RGB(168, 168, 168);
const COLORREF kPlainBlack = RGB(0, 0, 0);

bool IsOneOf(const std::string& text, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (EqualsNoCase(text, w))
      return true;
  return false;
}
} // namespace

CBaseItmChkGrid::CBaseItmChkGrid() : CGridMerge(1, 100) { SetReadOnly(true); }

COLORREF CBaseItmChkGrid::GetTextColor(const CSGridCell& cell) const {
  const CSGridRow* row = cell.GetRow();
  if (cell.GetColIndex() == 0 && row && row->GetRowData())
    return kLinkBlue;
  const std::string& text = cell.GetText();
  if (IsOneOf(text, {"不满足", "不可"}))
    return kFailRed;
  if (IsOneOf(text, {"超限值"}))
    return kOverLimitOrange;
  if (row && IsOneOf(row->GetText(kConclusionCol), {"不需要", "无"}))
    return kNotNeededGrey;
  return kPlainBlack;
}

COLORREF CBaseItmChkGrid::GetTextColor(int row, int col) const {
  const CSGridCell* cell = GetCell(row, col);
  return cell ? GetTextColor(*cell) : kPlainBlack;
}

void CBaseItmChkGrid::OnBeforeRefresh(CSGridCell& cell) {
  CGridMerge::OnBeforeRefresh(cell);
  if (CDC* dc = GetPaintDC())
    dc->SetTextColor(GetTextColor(cell));
}

bool CBaseItmChkGrid::OnCellTip(int row, int col, std::string& tip) const {
  const CSGridRow* r = GetRowPtr(row);
  if (col != 0 || !r || !r->GetRowData())
    return false;
  tip = "双击可查看对应图形位置";
  return true;
}
