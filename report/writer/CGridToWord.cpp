// CGridToWord.cpp - grid cells into a word-processor table.
#include "writer/CGridToWord.h"

// The copied wrapper names the same table, so the heading set here reaches the caller's table. A
// one-row table gets none, as no row would follow it.
CGridToWord::CGridToWord(const CWordTable& table, int startRow, int startCol)
    : CGridToTable(startRow, startCol, true), m_table(table) {
  // The grid's header in the table's first row heads every page the table goes on over.
  if (startRow == 0 && m_table.GetTable().Exists() && m_table.GetTable().RowCount() > 1)
    m_table.SetHeadingRows(1);
}

CGridToWord::~CGridToWord() = default;

void CGridToWord::SetCellValue(int row, int col, const std::string& text) {
  // Red stays off because colours arrive separately through SetCellTextColor.
  m_table.SetCellText(row, col, text, false);
}

void CGridToWord::SetCellTextColor(int row, int col, unsigned long color) {
  m_table.SetCellTextColor(row, col, static_cast<uint32_t>(color));
}

void CGridToWord::SetCellBackColor(int row, int col, unsigned long color) {
  m_table.SetCellShading(row, col, static_cast<uint32_t>(color));
}

void CGridToWord::SetGridLine(int, int, int, int) {}

void CGridToWord::SetCenterAlign(int row, int col) { m_table.SetCellAlign(row, col, 1); }

void CGridToWord::SetLeftAlign(int row, int col) { m_table.SetCellAlign(row, col, 0); }

void CGridToWord::SetColWidth(int col, long width) {
  // A 100-pixel column becomes about 95 points; a column outside the table is skipped.
  m_table.SetColumnWidth(col, static_cast<double>(width) * kWidthFactor);
}

void CGridToWord::AddMergeCell(int row1, int col1, int row2, int col2) {
  // A merge of one cell with itself, such as (2, 3) to (2, 3), is not recorded.
  m_table.AddMergeCell(row1, col1, row2, col2);
}

// The records stay, so a second call would try every merge again.
void CGridToWord::FinishMergeCells() { m_table.ApplyMerges(); }
