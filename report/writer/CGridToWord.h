// CGridToWord.h - the grid export sink that writes a dialog's grid into a word-processor table.
//
// The grid walk of CGridToTable reports every cell, colour, alignment and column width; this sink
// writes them into a table of the writer (CWordTable): texts not red, text colours, back colours as
// cell shading, centred or left paragraphs, and the grid's column widths (pixels) times 0.95 as
// points. Grid lines are ignored: the table keeps the borders it was made with. Merges are recorded
// and applied once, last recorded first, when the caller finishes them (FinishMergeCells).
//
// Use: a table of (grid rows + 1) rows for the header and the grid's columns (CWordWriter::
// InsertTable with vertical alignment 1), a CGridToWord on it with start row 0 and start column 0,
// then GetFrom with the grid and the dialog's colour source: the header lands in row 1 with the
// walk's header background 0xDEDEDE, the grid's rows from row 2. With start row 0 that first row is
// the table's heading, repeated on every page the table goes on over, and every row is kept whole.
#pragma once

#include "writer/CWordTable.h"

#include "CGridToTable.h"

class CGridToWord : public CGridToTable {
public:
  // Table points per grid pixel (a single-precision constant).
  static constexpr float kWidthFactor = 0.95f;

  // Copies the wrapper (same table, its own merge records); the header row is written.
  CGridToWord(const CWordTable& table, int startRow, int startCol);
  ~CGridToWord() override;

  void OnBeforeGet() override {}
  void SetCellValue(int row, int col, const std::string& text) override;
  void SetCellTextColor(int row, int col, unsigned long color) override;
  void SetCellBackColor(int row, int col, unsigned long color) override;
  void SetGridLine(int row, int col, int rowOffset, int colOffset) override;
  void SetCenterAlign(int row, int col) override;
  void SetLeftAlign(int row, int col) override;
  void SetColWidth(int col, long width) override;
  void OnEndGet() override {}
  void AddMergeCell(int row1, int col1, int row2, int col2) override;
  void FinishMergeCells() override;

  const CWordTable& Table() const { return m_table; }

private:
  CWordTable m_table;
};
