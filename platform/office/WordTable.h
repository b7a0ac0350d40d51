// WordTable.h - a table of a word-processor document, as the object model's Table.
//
// A handle: it names a table of a document by id and stays valid while the table exists. Rows and
// columns are 1-based; Cell(r, c) counts the cells of row r left to right, so after a horizontal
// merge the row has fewer cells. A cell that continues a vertical merge cannot be addressed.
// Addressing a row, column or cell that does not exist raises OfficeError.
#pragma once

#include "office/WordFormats.h"
#include "office/WordRange.h"

#include <string>

namespace office {

class Document;

class Table {
public:
  Table() = default;
  Table(Document* doc, int id) : m_doc(doc), m_id(id) {}

  int Id() const { return m_id; }
  Document* Doc() const { return m_doc; }
  // True while the table is part of its document.
  bool Exists() const;
  // The whole table, from its start to just after its end.
  Range WholeRange() const;

  int RowCount() const;
  // Number of grid columns.
  int ColumnCount() const;
  // Number of cells in row `row`.
  int CellCount(int row) const;

  // Selecting puts the document's selection on the table, a row, a column or a cell.
  void Select() const;
  void SelectRow(int row) const;
  void SelectColumn(int column) const;
  void SelectCell(int row, int column) const;

  // The cell's range, its end mark included; its text without the mark.
  Range CellRange(int row, int column) const;
  std::string CellText(int row, int column) const;
  CellFormat CellFormatAt(int row, int column) const;
  void SetCellShading(int row, int column, uint32_t rgb) const;
  void SetCellVerticalAlignment(int row, int column, int alignment) const;
  void SetRowShading(int row, uint32_t rgb) const;
  void SetColumnShading(int column, uint32_t rgb) const;

  // Grid column widths in points.
  double ColumnWidth(int column) const;
  void SetColumnWidth(int column, double points) const;
  bool AllowAutoFit() const;
  void SetAllowAutoFit(bool on) const;

  // The first `rows` rows are the table's heading, repeated at the top of every page it continues
  // on (Rows.HeadingFormat of rows 1 to `rows`; 0 none). Clamped to the row count.
  int HeadingRows() const;
  void SetHeadingRows(int rows) const;
  // Rows.AllowBreakAcrossPages of every row: false keeps each row whole on one page.
  bool AllowRowBreak() const;
  void SetAllowRowBreak(bool allow) const;

  // Border items -1 top, -2 left, -3 bottom, -4 right, -5 horizontal, -6 vertical.
  TableBorder Border(int item) const;
  void SetBorderLineWidth(int item, int eighthsOfPoint) const;
  void SetBorderColorIndex(int item, int colorIndex) const;
  void SetBorderVisible(int item, bool visible) const;
  bool Shadow() const;
  void SetShadow(bool on) const;

  // Inserts `count` empty rows shaped like row `row` above it.
  void InsertRowsAbove(int row, int count) const;
  // Inserts `count` empty rows shaped like the last row at the end of the table.
  void AddRows(int count) const;
  // Deleting the last row deletes the table.
  void DeleteRow(int row) const;
  void DeleteColumn(int column) const;
  void Delete() const;

  // Merges the rectangle of cells between two cells into one (the object model's Cell.Merge): the
  // contents join as paragraphs in the first cell.
  void MergeCells(int row1, int column1, int row2, int column2) const;

private:
  Document& Live() const;
  Document* m_doc = nullptr;
  int m_id = -1;
};

} // namespace office
