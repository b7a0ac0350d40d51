// TDbSheet.h - a drawing table: a grid of text cells with column widths, row heights, merged
// ranges, a title and a grid style, placed by its upper-left corner.
//
// Sizes are paper millimetres; the drawing shows them times the output scale (drawing units per
// paper mm). Cells are kept row-major, cell (r, c) at r * column count + c; row 0 is the header
// row, whose texts are the column heads. Rows run downward from the insertion point; the title,
// when there is one, stands above row 0 in a band as high as the text height plus two margins.
// Explode gives the grid as LINEs and the non-empty cells as TEXTs centred in their cell (merged
// ranges as one cell).
//
// Data codes: 10 insertion, 44 output scale, 2 title, 71-75 grid style colour, line type, alignment,
// text style, flag; 42 margin, 43 text height; 90 rows, 91 columns, 92+40 column widths, 93+41 row
// heights, 94+1 cell texts, 95+97 cell marks, 96+98 merges (four numbers each: r1 c1 r2 c2);
// 76 column-head flag, 77 title flag, 3 + 78 the extra text cell (text, mark). The last four come
// after the others, so drawings written before them read with their defaults (heads and title
// shown, an empty extra cell).
#pragma once

#include "draftkernel/TDbEntity.h"
#include "draftkernel/XPoly2D.h"

#include <string>
#include <vector>

// The look of a table: grid colour index, line type, text alignment (2 centred), text style kind
// (7 the program's standard style), a flag byte, the cell margin and the text height (paper mm).
struct SGridStyle {
  int m_nColor = 255;
  int m_nLineType = 1;
  int m_nAlign = 2;
  int m_nTextStyle = 7;
  int m_nFlag = 0;
  double m_dMargin = 0.2;
  double m_dTextHeight = 3.5;
  bool operator==(const SGridStyle&) const = default;
};

// One cell: its text and a mark word.
struct STabCell {
  std::string m_text;
  int m_nMark = 0;
  const std::string& GetText() const { return m_text; }
  void SetText(const std::string& s) { m_text = s; }
  int GetGridStyle() const { return m_nMark; }
  void SetGridStyle(int mark) { m_nMark = mark; }
};

class TDbSheet : public TDbEntity {
public:
  ACRX_DECLARE_MEMBERS(TDbSheet);

  struct Merge {
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    bool operator==(const Merge&) const = default;
  };

  TDbSheet();
  ~TDbSheet() override;

  // Empties the table and makes rows x cols empty cells of the given row height and column width
  // (paper mm). eInvalidInput for a count below 1 or a size not above 0.
  Acad::ErrorStatus InitSheet(int rows, int cols, double rowHeight, double colWidth);
  int GetRowCount() const { return m_rows; }
  int GetColCount() const { return m_cols; }

  // Cells; null outside the table.
  STabCell* GetCell(int row, int col);
  const STabCell* GetCell(int row, int col) const;
  STabCell* GetCell(int index) { return index >= 0 && index < static_cast<int>(m_cells.size()) ? &m_cells[static_cast<size_t>(index)] : nullptr; }
  std::string GetText(int row, int col) const;
  Acad::ErrorStatus SetText(int row, int col, const std::string& text);
  std::string GetHeadText(int col) const { return GetText(0, col); }

  // Column width: flag 1 paper mm, 0 drawing units.
  double GetColumnWidth(int col, int flag = 0) const;
  Acad::ErrorStatus SetColumnWidth(int col, double paperMm);
  double GetRowHeight(int row, int flag = 0) const;
  Acad::ErrorStatus SetRowHeight(int row, double paperMm);

  // Inserts an empty row before index `row` (row == count appends), as high as its neighbour.
  Acad::ErrorStatus InsertRowAt(int row);
  // Copies the texts and marks of one row into another.
  Acad::ErrorStatus RowCopy(int from, int to);
  // Deletes a row; merges that lose it shrink, merges that lose all their rows go.
  Acad::ErrorStatus DelRow(int row);
  // Merges the range between two cells (any two opposite corners). eInvalidInput outside the
  // table or when it overlaps an existing merge.
  Acad::ErrorStatus MergeCells(int r1, int c1, int r2, int c2);
  const std::vector<Merge>& GetMerges() const { return m_merges; }
  // The merge holding a cell, or null.
  const Merge* FindMerge(int row, int col) const;

  const std::string& GetTitle() const { return m_title; }
  Acad::ErrorStatus SetTitle(const std::string& s);
  // Whether the title is shown (a table without title text shows none either way).
  bool GetTitleFlag() const { return m_bTitle; }
  Acad::ErrorStatus SetTitleFlag(bool on);
  // Whether row 0 is shown as the column heads (1) or not (0); the row is kept either way.
  int GetColHead() const { return m_nColHead; }
  Acad::ErrorStatus SetColHead(int on);
  // The text cell the table keeps besides its grid (a note of the table's maker; not drawn).
  const STabCell& GetTextCell() const { return m_textCell; }
  Acad::ErrorStatus SetTextCell(const STabCell& cell);
  const SGridStyle& GetGridStyle() const { return m_style; }
  Acad::ErrorStatus SetGridStyle(const SGridStyle& s);
  XPoint GetInsertPoint() const { return m_insert; }
  Acad::ErrorStatus SetInsertPoint(const XPoint& p);
  double GetPScale() const { return m_scale; }
  Acad::ErrorStatus SetPScale(double s);

  // Total width: flag 0 drawing units, 1 paper mm.
  double CalTabWidth(int flag = 0) const;
  // Total height of the rows (with the header row when withHead) and the title band (when
  // withTitle and there is a title): flag 0 drawing units, 1 paper mm.
  double CalTabHeight(int withTitle = 1, int withHead = 1, int flag = 0) const;
  // The cell's rectangle in the drawing (merged ranges whole): vertex 0 lower left, 1 lower
  // right, 2 upper right, 3 upper left. False outside the table.
  bool GetCellRect(int row, int col, XPoly2D& rect) const;
  // The cell whose rectangle holds the point in plan, borders included (a merged range answers its
  // first cell met, row by row from row 0, the head row); false when no cell holds it.
  bool HitTestOnCell(const XPoint& pt, int& row, int& col) const;

  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

protected:
  void FileFields(TDbFieldIO& io) override;
  void FieldsChanged() override;

private:
  double TitleBand() const;
  bool InTable(int row, int col) const { return row >= 0 && row < m_rows && col >= 0 && col < m_cols; }

  int m_rows = 0, m_cols = 0;
  std::vector<double> m_colWidths, m_rowHeights;
  std::vector<STabCell> m_cells;
  std::vector<Merge> m_merges;
  std::string m_title;
  bool m_bTitle = true;
  int m_nColHead = 1;
  STabCell m_textCell;
  SGridStyle m_style;
  XPoint m_insert;
  double m_scale = 100.0;
};
