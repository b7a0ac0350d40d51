// CWordTable.h - one table of a word-processor document, filled cell by cell, with its pending merges.
//
// The wrapper names a table of the writer's document (office::Table) and keeps a list of cell
// merges recorded while the table is filled: merging changes the cell addresses of a row, so a
// report fills every cell first and applies the merges once at the end, the last recorded first.
// A copy names the same table and gets its own copy of the merge records.
//
// Rows and columns count from 1. Colours are RGB with red in the lowest byte (0x00BBGGRR);
// alignments are paragraph alignments (0 left, 1 centre, 2 right, 3 justify); widths are points.
//
// Errors of the word processor: the cell operations (SetCellText and the operations built on it,
// SetCellTextSized, SetCellTextColor, SetCellShading, SetCellAlign, AppendCellText), the row and
// column alignment, the border operations and each merge of ApplyMerges show the error's message in
// a message box and go on; SetColumnWidth drops its error silently; every other operation lets the
// office::OfficeError propagate to the run.
#pragma once

#include "foundation/DList.h"

#include "office/WordTable.h"

namespace office {
class Document;
}

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A pending merge of the cells (row1, col1) and (row2, col2).
struct SWordMergeCell {
  int32_t row1 = 0;
  int32_t row2 = 0;
  int32_t col1 = 0;
  int32_t col2 = 0;
};

class CWordTable {
public:
  // Light grey of header rows and label columns, 0xE6E6E6.
  static constexpr uint32_t kHeaderShading = 0xE6E6E6;
  // The text of a cell that has no figure: "－", never a 0 that looks measured.
  static constexpr const char* kNoFigureText = "－";
  // The object model's colour index of red.
  static constexpr int kRedIndex = 6;

  CWordTable() = default;
  // `document` is the table's document, held while the wrapper names the table (as an automation
  // driver holds its object), so a table of a document closed meanwhile raises an error instead of
  // reaching a freed document.
  explicit CWordTable(const office::Table& table, std::shared_ptr<office::Document> document = nullptr)
      : m_table(table), m_document(std::move(document)) {}
  // The same table; the merge records are copied.
  CWordTable(const CWordTable& other);
  CWordTable& operator=(const CWordTable& other);
  ~CWordTable();

  // Names another table; the merge records stay.
  void Attach(const office::Table& table, std::shared_ptr<office::Document> document = nullptr) {
    m_table = table;
    m_document = std::move(document);
  }
  const office::Table& GetTable() const { return m_table; }

  // ---- cells (errors shown and skipped) ----------------------------------------------------------
  // Nothing when the row or column is below 1.
  void SetCellText(int row, int col, const std::string& text, bool red = false);
  void SetCellInt(int row, int col, int value, bool red = false);
  // The value with `decimals` decimals; with `trim` trailing zeros and a trailing point are dropped
  // ("2.50" -> "2.5", "3.00" -> "3"). A value that is no number (an unknown figure) writes "－".
  void SetCellDouble(int row, int col, double value, int decimals, bool red = false, bool trim = false);
  void SetCellTextSized(int row, int col, const std::string& text, double points, bool red = false);
  // Types the text at the end of the cell's first line; red colours the whole cell.
  void AppendCellText(int row, int col, const std::string& text, bool red = false);
  void AppendCellDouble(int row, int col, double value, int decimals, bool red = false);
  void SetCellTextColor(int row, int col, uint32_t rgb);
  void SetCellShading(int row, int col, uint32_t rgb);
  void SetCellAlign(int row, int col, int alignment);

  // ---- rows and columns ----------------------------------------------------------------------
  void SetRowAlign(int row, int alignment);
  void SetColumnAlign(int col, int alignment);
  // Nothing for a row (column) outside the table.
  void SetRowShading(int row, uint32_t rgb);
  void SetColumnShading(int col, uint32_t rgb);
  // Nothing for a column outside the table; an error is dropped without a message.
  void SetColumnWidth(int col, double points);
  // Column i gets widths[i - 1], for i = 1 to count; returns count. A null array sets nothing.
  int SetColumnWidths(const double* widths, int count);
  int SetColumnWidths(const std::vector<double>& widths, int count);
  void SetAllowAutoFit(bool allow);
  // The first `rows` rows are the table's heading (Rows.HeadingFormat): repeated at the top of every
  // page the table continues on, and kept on the page of the row after them (ParagraphFormat.
  // KeepWithNext of their paragraphs); every row of the table is kept whole on one page
  // (Rows.AllowBreakAcrossPages false), so no heading is split from itself or left without a row.
  // Rows past the table's end are not counted.
  void SetHeadingRows(int rows);
  // Rows `first` to `last` stay on one page: each but the last is kept with the next (ParagraphFormat.
  // KeepWithNext of its paragraphs) and every row of the table is kept whole. Rows outside the table
  // are left out; the selection is as it was.
  void KeepRowsTogether(int first, int last);
  // The outer borders (right, bottom, left, top) 1.5 pt wide.
  void SetOuterBorderWidth();
  // Every border white, no shadow.
  void HideBorders();
  // Nothing for a column outside the table.
  void DeleteColumn(int col);
  // Deletes the row holding cell (row, col); false for a row outside the table.
  bool DeleteRow(int row, int col);
  // Brings the table from `current` rows (0 or less: its row count) to `wanted`: missing rows are
  // inserted above the last row, so a closing row stays last; surplus rows after `wanted` are
  // deleted. `col` names the column whose cells are selected. Returns current - wanted.
  int ResizeRows(int wanted, int current, int col);

  // ---- merges --------------------------------------------------------------------------------
  // Records a merge of two cells; nothing when they are the same cell.
  void AddMergeCell(int row1, int col1, int row2, int col2);
  // Inserts a record before the record at `position` (0-based); nothing outside 0 to count - 1.
  void InsertMergeCell(int row1, int col1, int row2, int col2, int position);
  // Merges the recorded cells, the last record first; a merge that fails is shown and the next one
  // is tried. The records stay.
  void ApplyMerges();
  int GetMergeCount() const { return m_merges.Length(); }
  // The record at `index` (0-based); the index must be valid.
  const SWordMergeCell& GetMerge(int index) const { return m_merges[index]; }

private:
  void CopyMerges(const CWordTable& other);

  office::Table m_table;
  std::shared_ptr<office::Document> m_document;
  DList<SWordMergeCell> m_merges{1};
};
