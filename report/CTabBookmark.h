// CTabBookmark.h - a table bookmark: a whole table of texts carried from the report side (the result
// grid of the energy-conservation check dialog) to the review forms, and its form in the bookmark XML.
//
// The bookmark XML of the review forms (root "BookMarks") ends with the element "TabBkMks", written
// from the keyword-value cache's list of table bookmarks:
//   <TabBkMks Length="n"> <name Row="r" Col="c"> <TabCell><Val>text</Val><Mode>0</Mode></TabCell> ...
// The review forms read the same XML back, so the shape is fixed.
#pragma once

#include <string>
#include <vector>

class CMarkup;

// One cell: its text and its mode (0 when created).
class CTabBookmarkCell {
public:
  void Set(const std::string& text, int mode) {
    m_text = text;
    m_mode = mode;
  }
  const std::string& GetText() const { return m_text; }
  int GetMode() const { return m_mode; }

private:
  std::string m_text;
  int m_mode = 0;
};

class CTabBookmark {
public:
  // A table of rows × columns empty cells (negative sizes count as 0), with an empty name.
  CTabBookmark(int rows, int cols);

  const std::string& GetName() const { return m_name; }
  void SetName(const std::string& name) { m_name = name; }
  int GetRows() const { return m_rows; }
  int GetCols() const { return m_cols; }

  // The cell at (row, col), both 0-based, stored row-major. The indices must lie inside the table.
  CTabBookmarkCell& Cell(int row, int col);
  const CTabBookmarkCell& Cell(int row, int col) const;

  // Fills the cells from one array of texts per table row (mode 0), as far as the table reaches.
  // False, and the cells unchanged, when the list is empty or the first row's length differs from
  // the column count.
  bool FillFromRows(const std::vector<std::vector<std::string>>& rows);

  // Adds the bookmark's element at the markup's current position: the tag is the bookmark's name,
  // attributes "Row" and "Col", one "TabCell" (with "Val" and "Mode") per cell in row-major order.
  // False when the markup refuses an element (a name that is not an XML name); what was added
  // before stays.
  bool WriteXml(CMarkup& markup) const;

private:
  std::string m_name;
  int m_rows = 0;
  int m_cols = 0;
  std::vector<CTabBookmarkCell> m_cells;
};

// Adds "TabBkMks" with attribute "Length" (the number of bookmarks) at the markup's current position
// and every bookmark inside it; the position is left on "TabBkMks" at its level. False when an
// element was refused (the others are still written).
bool WriteTabBookmarksXml(const std::vector<CTabBookmark>& list, CMarkup& markup);
