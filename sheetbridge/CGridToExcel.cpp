// CGridToExcel.cpp - worksheet sink of the grid export.
#include "CGridToExcel.h"

#include "CExcelApp.h"

CGridToExcel::~CGridToExcel() = default;

void CGridToExcel::SetCellValue(int row, int col, const std::string& text) {
  m_sheet.SetCellValue(row, col, text);
}

void CGridToExcel::SetCellTextColor(int row, int col, unsigned long color) {
  m_sheet.GetCell(row, col).SetTextColor(color);
}

void CGridToExcel::SetCellBackColor(int row, int col, unsigned long color) {
  m_sheet.GetCell(row, col).SetBackColor(color);
}

void CGridToExcel::SetGridLine(int row, int col, int rowOffset, int colOffset) {
  m_sheet.GetRange(row, col, rowOffset, colOffset).SetGridLine();
}

void CGridToExcel::SetCenterAlign(int row, int col) { m_sheet.GetCell(row, col).SetCenterAlign(); }

void CGridToExcel::SetLeftAlign(int row, int col) { m_sheet.GetCell(row, col).SetLeftAlign(); }

void CGridToExcel::SetColWidth(int col, long width) {
  m_sheet.GetCell(1, col).SetColumnWidth(static_cast<float>(width) * kWidthPerPixel);
}

void CGridToExcel::OnEndGet() {
  // The temporary wrapper's destruction makes the program visible.
  CExcelApp app = m_sheet.GetApplication();
}

void CGridToExcel::AddMergeCell(int row1, int col1, int row2, int col2) {
  m_sheet.GetRange(row1, col1, row2 - row1, col2 - col1).Merge(false);
}
