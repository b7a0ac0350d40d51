// CAuditSheet.cpp - rows and cells of a template's drawing table.
#include "forms/CAuditSheet.h"

#include "draftkernel/TDbSheet.h"

int CAuditSheet::GetRowCount() const { return m_pSheet ? m_pSheet->GetRowCount() : 0; }

int CAuditSheet::GetColCount() const { return m_pSheet ? m_pSheet->GetColCount() : 0; }

void CAuditSheet::InsertRows(int count, int atRow, int) {
  if (!m_pSheet)
    return;
  if (atRow < 1)
    atRow = GetRowCount();
  for (int i = 0; i < count; ++i) {
    // The new row goes before the template row and takes its cells; the template row stays last.
    if (m_pSheet->InsertRowAt(atRow - 1) != Acad::eOk)
      return;
    m_pSheet->RowCopy(atRow, atRow - 1);
  }
}

int CAuditSheet::DeleteRows(int fromRow, int toRow, int) {
  if (!m_pSheet)
    return 0;
  if (toRow < 1)
    toRow = GetRowCount();
  // The template row (and what follows it) goes, one row at a time.
  int deleted = 0;
  for (int i = fromRow; i < toRow; ++i) {
    if (m_pSheet->DelRow(toRow - 1) != Acad::eOk)
      break;
    ++deleted;
  }
  return deleted;
}

void CAuditSheet::SetCellText(int row, int col, const std::string& text, bool flag) {
  if (!m_pSheet || row < 1 || col < 1 || row > GetRowCount() || col > GetColCount())
    return;
  if (m_pSheet->SetText(row - 1, col - 1, text) != Acad::eOk)
    return;
  if (flag) {
    STabCell* cell = m_pSheet->GetCell((row - 1) * GetColCount() + (col - 1));
    if (cell)
      cell->SetGridStyle(cell->GetGridStyle() | kMarkFlag);
  }
}

void CAuditSheet::MergeCells(int row1, int col1, int row2, int col2) {
  if (m_pSheet)
    m_pSheet->MergeCells(row1 - 1, col1 - 1, row2 - 1, col2 - 1);
}
