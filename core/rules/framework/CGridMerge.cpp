// CGridMerge.cpp - merged areas of a grid: which cell belongs to which, their rectangles and their
// drawing.
#include "rules/framework/CGridMerge.h"

#include "draftkernel/CSGridRow.h"
#include "ui/CDC.h"

#include <algorithm>

namespace {
// Text drawn from an anchor scrolled out at the top may still stand this many rows above its area.
constexpr int kInvalidRowsAbove = 5;
// The text of a cell is kept off its left edge by this many pixels.
constexpr int kTextIndent = 2;
} // namespace

CMergeCell* CGridMerge::AddMergeCell(CSGridRow* row, int rows, int col, int cols) {
  if (!row || rows < 1 || cols < 1 || col < 0)
    return nullptr;
  m_mergeCells.push_back(CMergeCell{row, rows, col, cols});
  return &m_mergeCells.back();
}

bool CGridMerge::AreaRows(const CMergeCell& area, int& first) const {
  first = IndexOf(area.m_pRow);
  return first >= 0;
}

CMergeCell* CGridMerge::GetMergeCell(const CSGridCell& cell) {
  const int row = cell.GetRowIndex();
  const int col = cell.GetColIndex();
  if (row < 0)
    return nullptr;
  for (CMergeCell& area : m_mergeCells) {
    int first = 0;
    if (AreaRows(area, first) && row >= first && row < first + area.m_nRows && col >= area.m_nCol &&
        col < area.m_nCol + area.m_nCols)
      return &area;
  }
  return nullptr;
}

CRect CGridMerge::AreaRect(const CMergeCell& area, int first) const {
  const int lastCol = std::min(area.m_nCol + area.m_nCols, GetColumnCount()) - 1;
  const CSGridCol* left = GetCol(area.m_nCol);
  const CSGridCol* right = GetCol(lastCol);
  if (!left || !right)
    return {};
  const int top = kHeaderHeight + first * GetRowPitch();
  const int bottom = top + (area.m_nRows - 1) * GetRowPitch() + GetRowHeight();
  return CRect(left->GetLeft(), top, right->GetRight(), bottom);
}

int CGridMerge::GetSpecilCellRect(const CSGridCell& cell, CRect& rect, int& mode) {
  if (const CMergeCell* area = GetMergeCell(cell)) {
    int first = 0;
    AreaRows(*area, first);
    if (cell.GetRowIndex() != first || cell.GetColIndex() != area->m_nCol) {
      mode = 0;
      return 1;
    }
    rect = AreaRect(*area, first);
    mode = first < m_nFixRows ? 2 : 1;
    return 1;
  }
  const int row = cell.GetRowIndex();
  if (row >= 0 && row < m_nFixRows) {
    rect = cell.GetRect();
    mode = 2;
    return 1;
  }
  return 0;
}

CRect CGridMerge::TextRect(const CRect& rect, std::string_view text, int areaRows) const {
  CRect r = rect;
  const int breaks = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  if (breaks >= 1 && areaRows - breaks - 1 > 0) {
    const int shift = (GetRowPitch() * (areaRows - breaks - 1)) / 2;
    r.top += shift;
    r.bottom -= shift;
  }
  r.left += kTextIndent;
  r.top += GetGridLineWidth();
  r.right += 1;
  r.bottom += 1;
  return r;
}

int CGridMerge::OnRefresh(CSGridCell& cell) {
  CRect rect;
  int mode = 0;
  if (GetSpecilCellRect(cell, rect, mode) == 0)
    return 1;
  if (mode == 0)
    return 0;
  CDC* dc = GetPaintDC();
  if (!dc)
    return 0;
  OnBeforeRefresh(cell);
  if (mode == 1) {
    dc->Rectangle(rect);
    const CRect inside(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1);
    dc->FillSolidRect(inside, dc->GetBkColor());
    dc->SetBkMode(TRANSPARENT);
  }
  const CMergeCell* area = GetMergeCell(cell);
  const std::string& text = cell.GetText();
  const bool oneLine = text.find('\n') == std::string::npos;
  const UINT format = DT_VCENTER | (IsLeftAlign() ? DT_LEFT : DT_CENTER) | (oneLine ? DT_SINGLELINE : 0);
  dc->DrawText(text, TextRect(rect, text, area ? area->m_nRows : 1), format);
  return 0;
}

bool CGridMerge::OnBeforeEdit(CSGridCell&) { return false; }

void CGridMerge::InvalideMergedCells() {
  for (const CMergeCell& area : m_mergeCells) {
    int first = 0;
    if (!AreaRows(area, first))
      continue;
    CRect rect = AreaRect(area, first);
    rect.top -= kInvalidRowsAbove * GetRowPitch();
    InvalidateRect(&rect, false);
  }
}
