// CGridToExcel.h - the grid export sink that writes into a worksheet.
//
// Grid column widths (pixels) become spreadsheet widths (characters) times 0.169. At the end the
// program is made visible with the sheet.
#pragma once

#include "CExcelSheet.h"
#include "CGridToTable.h"

class CGridToExcel : public CGridToTable {
public:
  // Spreadsheet characters per grid pixel.
  static constexpr float kWidthPerPixel = 0.169f;

  explicit CGridToExcel(const CExcelSheet& sheet, int topRow = 3, int leftCol = 1, bool header = true)
      : CGridToTable(topRow, leftCol, header), m_sheet(sheet) {}
  CGridToExcel(const CGridToExcel&) = default;
  CGridToExcel& operator=(const CGridToExcel&) = default;
  ~CGridToExcel() override;

  void SetCellValue(int row, int col, const std::string& text) override;
  void SetCellTextColor(int row, int col, unsigned long color) override;
  void SetCellBackColor(int row, int col, unsigned long color) override;
  void SetGridLine(int row, int col, int rowOffset, int colOffset) override;
  void SetCenterAlign(int row, int col) override;
  void SetLeftAlign(int row, int col) override;
  void SetColWidth(int col, long width) override;
  // Makes the program visible (it has no windows to zoom).
  void OnEndGet() override;
  // Merges the area from (row1, col1) to (row2, col2).
  void AddMergeCell(int row1, int col1, int row2, int col2) override;

  const CExcelSheet& Sheet() const { return m_sheet; }

private:
  CExcelSheet m_sheet;
};
