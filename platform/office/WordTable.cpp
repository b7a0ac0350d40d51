// WordTable.cpp - tables of a word-processor document: cells, rows, columns, merges, borders.
#include "office/WordTable.h"

#include "office/OfficeError.h"
#include "office/WordDocument.h"

#include <algorithm>

namespace office {
namespace {

// Widest column the model accepts (points; 22 inches, the page limit).
constexpr double kMaxColumnWidth = 1584;

// Reads and edits a table through a handle made of a document pointer and a table id. Except for
// Exists, the methods reach the document through Live, then use the table's layout to turn 1-based
// row and cell numbers into positions in the story. Cell formats belong to the cell's end mark,
// while column widths, borders and other table-wide settings are in Props. Structural edits copy
// what they need from the layout first, because inserting or removing items makes its positions
// out of date; several then call NormalizeMerges to bring vertical merges back in order.
std::string Where(int row, int column) {
  return "Cell(" + std::to_string(row) + ", " + std::to_string(column) + ")";
}

} // namespace

// The handle can outlive its table, so its state is tested anew on each call. The closed test has
// to come first, as the layout lookup needs an open document.
Document& Table::Live() const {
  if (m_doc == nullptr || m_doc->IsClosed())
    throw OfficeError("Table: the document is closed");
  if (m_doc->LayoutUpTo(m_id, 0) == nullptr)
    throw OfficeError("Table: the table was deleted");
  return *m_doc;
}

// Makes the same tests as Live without raising an error; the order of the operands keeps a null or
// closed document from being searched.
bool Table::Exists() const { return m_doc && !m_doc->IsClosed() && m_doc->LayoutUpTo(m_id, 0); }

namespace {
using Layout = Document::TableLayout;
using CellLayout = Document::CellLayout;

// Returns a reference into the layout, so a caller that goes on to change the story needs a copy
// of the row.
const Document::RowLayout& RowOf(const Layout& t, int row) {
  if (row < 1 || row > static_cast<int>(t.rows.size()))
    throw OfficeError("Rows.Item(" + std::to_string(row) + "): the table has " +
                      std::to_string(t.rows.size()) + " rows");
  return t.rows[row - 1];
}

// The column counts the cells of this row, not grid columns: after a first cell that spans two,
// cell 2 sits at grid 2. Lower cells of a vertical merge (vMerge 2) are refused, so such a merge
// is reached through its top cell only.
const CellLayout& CellOf(const Document& doc, const Layout& t, int row, int column) {
  if (row < 1 || row > static_cast<int>(t.rows.size()))
    throw OfficeError(Where(row, column) + ": the table has " + std::to_string(t.rows.size()) +
                      " rows");
  const auto& cells = t.rows[row - 1].cells;
  if (column < 1 || column > static_cast<int>(cells.size()))
    throw OfficeError(Where(row, column) + ": row " + std::to_string(row) + " has " +
                      std::to_string(cells.size()) + " cells");
  const CellLayout& c = cells[column - 1];
  if (doc.CellAt(doc.Items()[c.end].xf).vMerge == 2)
    throw OfficeError(Where(row, column) + ": the cell is part of a merged cell");
  return c;
}

// The cell of a live table, read without making the table's later rows current.
const CellLayout& CellOf(const Document& doc, int table, int row, int column) {
  // A negative row would become a huge number as size_t, so it is passed as 0 here and the range
  // check in the other overload then reports it.
  return CellOf(doc, *doc.LayoutUpTo(table, static_cast<size_t>(std::max(row, 0))), row, column);
}

// A stored span below 1 counts as 1, so a cell covers at least its own grid column in the overlap
// tests.
int SpanOf(const Document& doc, const CellLayout& c) {
  return std::max(1, doc.CellAt(doc.Items()[c.end].xf).gridSpan);
}

// An item refers to its cell format by index. Callers change a copy, which is interned and set on
// this one mark, so other cells that share the old format keep it.
void ChangeCell(Document& doc, size_t mark, CellFormat f) { doc.SetItemCell(mark, doc.InternCell(f)); }

// Border numbers run from -1 to -6 and map to array indexes 0 to 5: -1 gives 0 and -6 gives 5.
int BorderIndex(int item) {
  if (item > -1 || item < -6)
    throw OfficeError("Borders.Item(" + std::to_string(item) + "): no such border");
  return -item - 1;
}
} // namespace

Range Table::WholeRange() const {
  Document& doc = Live();
  const Layout& t = *doc.Layout(m_id);
  return Range(&doc, t.start, t.end + 1);
}

// Only the number of rows is read, so no row has to be made current; hence the 0.
int Table::RowCount() const { return static_cast<int>(Live().LayoutUpTo(m_id, 0)->rows.size()); }
// Counts grid columns, which can be more than the cells of a row when some cells span several
// columns.
int Table::ColumnCount() const { return static_cast<int>(Live().Props(m_id).gridWidths.size()); }
int Table::CellCount(int row) const {
  return static_cast<int>(RowOf(*Live().LayoutUpTo(m_id, static_cast<size_t>(std::max(row, 0))), row).cells.size());
}

void Table::Select() const {
  Document& doc = Live();
  const Layout& t = *doc.Layout(m_id);
  // Block rows are 1-based and grid columns 0-based, both inclusive: a table of 3 rows and 4
  // columns gives rows 1 to 3 and grid 0 to 3.
  doc.GetSelection().SetBlock({m_id, 1, static_cast<int>(t.rows.size()), 0, ColumnCount() - 1},
                              t.start, t.end + 1);
}

void Table::SelectRow(int row) const {
  Document& doc = Live();
  const auto& r = RowOf(*doc.LayoutUpTo(m_id, static_cast<size_t>(std::max(row, 0))), row);
  doc.GetSelection().SetBlock({m_id, row, row, 0, ColumnCount() - 1}, r.start, r.end + 1);
}

void Table::SelectColumn(int column) const {
  Document& doc = Live();
  const Layout& t = *doc.Layout(m_id);
  if (column < 1 || column > ColumnCount())
    throw OfficeError("Columns.Item(" + std::to_string(column) + "): the table has " +
                      std::to_string(ColumnCount()) + " columns");
  const int g = column - 1;
  // Start and end begin crossed over, so the first matching cell sets both through min and max.
  // The resulting range also spans the cells of other columns in between; the block of grid g
  // alone marks the real column.
  size_t start = t.end, end = t.start;
  for (const auto& r : t.rows)
    for (const CellLayout& c : r.cells)
      if (c.grid <= g && g < c.grid + SpanOf(doc, c)) {
        start = std::min(start, c.start);
        end = std::max(end, c.end + 1);
      }
  doc.GetSelection().SetBlock({m_id, 1, static_cast<int>(t.rows.size()), g, g}, start, end);
}

void Table::SelectCell(int row, int column) const {
  Document& doc = Live();
  const CellLayout& c = CellOf(doc, m_id, row, column);
  // The cell number is turned into grid columns here, since a block is measured in those: a cell
  // at grid 2 with span 2 gives 2 to 3.
  doc.GetSelection().SetBlock({m_id, row, row, c.grid, c.grid + SpanOf(doc, c) - 1}, c.start,
                              c.end + 1);
}

Range Table::CellRange(int row, int column) const {
  Document& doc = Live();
  const CellLayout& c = CellOf(doc, m_id, row, column);
  return Range(&doc, c.start, c.end + 1);
}

std::string Table::CellText(int row, int column) const {
  Document& doc = Live();
  const CellLayout& c = CellOf(doc, m_id, row, column);
  // Stops before the end mark, which CellRange includes, so the mark does not become part of the
  // text.
  return Range(&doc, c.start, c.end).Text();
}

CellFormat Table::CellFormatAt(int row, int column) const {
  Document& doc = Live();
  const CellLayout& c = CellOf(doc, m_id, row, column);
  return doc.CellAt(doc.Items()[c.end].xf);
}

void Table::SetCellShading(int row, int column, uint32_t rgb) const {
  Document& doc = Live();
  const CellLayout& c = CellOf(doc, m_id, row, column);
  // The whole format is read and written back with one field changed, so span, merge state and
  // alignment are kept.
  CellFormat f = doc.CellAt(doc.Items()[c.end].xf);
  f.shading = rgb == kAutoColor ? kAutoColor : (rgb & 0xFFFFFF);
  ChangeCell(doc, c.end, f);
}

void Table::SetCellVerticalAlignment(int row, int column, int alignment) const {
  if (alignment != 0 && alignment != 1 && alignment != 3)
    throw OfficeError("Cell.VerticalAlignment: value out of range");
  Document& doc = Live();
  const CellLayout& c = CellOf(doc, m_id, row, column);
  CellFormat f = doc.CellAt(doc.Items()[c.end].xf);
  f.vAlign = alignment;
  ChangeCell(doc, c.end, f);
}

void Table::SetRowShading(int row, uint32_t rgb) const {
  Document& doc = Live();
  // The cells are copied because the loop changes the document they were read from, and a
  // reference into its layout might not survive that.
  const auto cells = RowOf(*doc.LayoutUpTo(m_id, static_cast<size_t>(std::max(row, 0))), row).cells;
  for (const CellLayout& c : cells) {
    CellFormat f = doc.CellAt(doc.Items()[c.end].xf);
    f.shading = rgb == kAutoColor ? kAutoColor : (rgb & 0xFFFFFF);
    ChangeCell(doc, c.end, f);
  }
}

// A cell that spans several columns is shaded as a whole if it covers this one: for column 2, grid
// 1, a cell at grid 0 with span 2 matches.
void Table::SetColumnShading(int column, uint32_t rgb) const {
  Document& doc = Live();
  if (column < 1 || column > ColumnCount())
    throw OfficeError("Columns.Item(" + std::to_string(column) + "): no such column");
  const Layout t = *doc.Layout(m_id);
  for (const auto& r : t.rows)
    for (const CellLayout& c : r.cells)
      if (c.grid <= column - 1 && column - 1 < c.grid + SpanOf(doc, c)) {
        CellFormat f = doc.CellAt(doc.Items()[c.end].xf);
        f.shading = rgb == kAutoColor ? kAutoColor : (rgb & 0xFFFFFF);
        ChangeCell(doc, c.end, f);
      }
}

double Table::ColumnWidth(int column) const {
  const auto& w = Live().Props(m_id).gridWidths;
  if (column < 1 || column > static_cast<int>(w.size()))
    throw OfficeError("Columns.Item(" + std::to_string(column) + "): no such column");
  return w[column - 1];
}

void Table::SetColumnWidth(int column, double points) const {
  Document& doc = Live();
  auto& w = doc.Props(m_id).gridWidths;
  if (column < 1 || column > static_cast<int>(w.size()))
    throw OfficeError("Columns.Item(" + std::to_string(column) + "): no such column");
  // Written as a negated range so that NaN, for which both comparisons are false, is refused too.
  if (!(points > 0 && points <= kMaxColumnWidth))
    throw OfficeError("Column.Width: value out of range");
  // This writes straight into the table's properties through the reference, so the document has to
  // be marked unsaved separately.
  w[column - 1] = points;
  doc.MarkUnsaved();
}

bool Table::AllowAutoFit() const { return Live().Props(m_id).allowAutoFit; }
void Table::SetAllowAutoFit(bool on) const {
  // Live has to run first: it is what establishes that m_doc is not null before the next statement
  // uses it.
  Live().Props(m_id).allowAutoFit = on;
  m_doc->MarkUnsaved();
}

// The stored number can exceed the table after rows were deleted: with 3 stored and 2 rows left,
// this returns 2 and leaves the stored value alone.
int Table::HeadingRows() const { return std::min(Live().Props(m_id).headingRows, RowCount()); }

void Table::SetHeadingRows(int rows) const {
  // Out-of-range values are limited instead of refused: in a table of 4 rows, -1 becomes 0 and 9
  // becomes 4.
  Live().Props(m_id).headingRows = std::clamp(rows, 0, RowCount());
  m_doc->MarkUnsaved();
}

bool Table::AllowRowBreak() const { return Live().Props(m_id).allowRowBreak; }

void Table::SetAllowRowBreak(bool allow) const {
  Live().Props(m_id).allowRowBreak = allow;
  m_doc->MarkUnsaved();
}

TableBorder Table::Border(int item) const { return Live().Props(m_id).borders[BorderIndex(item)]; }

void Table::SetBorderLineWidth(int item, int eighthsOfPoint) const {
  // In eighths of a point, 2 to 96 means a quarter of a point up to 12 points.
  if (eighthsOfPoint < 2 || eighthsOfPoint > 96)
    throw OfficeError("Border.LineWidth: value out of range");
  TableBorder& b = Live().Props(m_id).borders[BorderIndex(item)];
  b.lineWidth = eighthsOfPoint;
  // Giving a border a width also shows it, whereas setting its colour leaves the visibility
  // unchanged.
  b.visible = true;
  m_doc->MarkUnsaved();
}

void Table::SetBorderColorIndex(int item, int colorIndex) const {
  if (colorIndex < 0 || colorIndex > 16)
    throw OfficeError("Border.ColorIndex: value out of range");
  Live().Props(m_id).borders[BorderIndex(item)].color = ColorFromIndex(colorIndex);
  m_doc->MarkUnsaved();
}

void Table::SetBorderVisible(int item, bool visible) const {
  Live().Props(m_id).borders[BorderIndex(item)].visible = visible;
  m_doc->MarkUnsaved();
}

bool Table::Shadow() const { return Live().Props(m_id).shadow; }
void Table::SetShadow(bool on) const {
  Live().Props(m_id).shadow = on;
  m_doc->MarkUnsaved();
}

void Table::InsertRowsAbove(int row, int count) const {
  Document& doc = Live();
  if (count < 1)
    throw OfficeError("InsertRows: bad row count " + std::to_string(count));
  // Held as a copy, since the row is still needed as the model for the new rows and as the
  // insertion position.
  const auto r = RowOf(*doc.Layout(m_id), row);
  std::vector<StoryItem> items;
  for (int i = 0; i < count; ++i) {
    auto one = doc.EmptyRowLike(m_id, r);
    items.insert(items.end(), one.begin(), one.end());
  }
  // All new rows go in with one insertion, so r.start is used while it still holds. A new row can
  // land between the rows of a vertical merge, which is why the merges are normalized afterwards.
  doc.InsertItems(r.start, items);
  doc.NormalizeMerges(m_id);
}

void Table::AddRows(int count) const {
  Document& doc = Live();
  if (count < 1)
    throw OfficeError("Rows.Add: bad row count " + std::to_string(count));
  const Layout t = *doc.Layout(m_id);
  std::vector<StoryItem> items;
  for (int i = 0; i < count; ++i) {
    auto one = doc.EmptyRowLike(m_id, t.rows.back());
    items.insert(items.end(), one.begin(), one.end());
  }
  // The table's closing item is at t.end, so inserting there pushes it back and the new rows stay
  // inside the table, below the last row that served as their model.
  doc.InsertItems(t.end, items);
}

void Table::DeleteRow(int row) const {
  Document& doc = Live();
  const Layout t = *doc.Layout(m_id);
  const auto& r = RowOf(t, row);
  // Removing the only row removes the table, so that no table without rows remains. The row number
  // was checked just before, so a wrong one raises an error even here.
  if (t.rows.size() == 1) {
    Delete();
    return;
  }
  std::vector<size_t> removed;
  for (size_t i = r.start; i <= r.end; ++i)
    removed.push_back(i);
  doc.RemoveItems(removed);
  // If the deleted row held the top cell of a vertical merge, the cells below would continue a
  // merge that has no start.
  doc.NormalizeMerges(m_id);
}

void Table::Delete() const {
  Document& doc = Live();
  const Layout t = *doc.Layout(m_id);
  std::vector<size_t> removed;
  for (size_t i = t.start; i <= t.end; ++i)
    removed.push_back(i);
  doc.RemoveItems(removed);
  // Comes after the removal, when no item of the story belongs to the table any more.
  doc.ForgetTable(m_id);
}

// Works on the grid column in all rows: a cell that covers it alone goes with its contents, and a
// wider cell just becomes narrower. The only column takes the table with it.
void Table::DeleteColumn(int column) const {
  Document& doc = Live();
  auto& widths = doc.Props(m_id).gridWidths;
  if (column < 1 || column > static_cast<int>(widths.size()))
    throw OfficeError("Columns.Item(" + std::to_string(column) + "): no such column");
  if (widths.size() == 1) {
    Delete();
    return;
  }
  const int g = column - 1;
  const Layout t = *doc.Layout(m_id);
  std::vector<size_t> removed;
  for (const auto& r : t.rows) {
    // Counts the cells the row keeps. At zero its end item has to go as well, or an empty row
    // would stay behind.
    size_t left = r.cells.size();
    for (const CellLayout& c : r.cells) {
      const int span = SpanOf(doc, c);
      if (g < c.grid || g >= c.grid + span)
        continue;
      // When grid column 1 goes, a cell at grid 0 with span 3 is left with span 2 and keeps its
      // text. Only its format changes, so the positions in the copied layout still hold.
      if (span > 1) {
        CellFormat f = doc.CellAt(doc.Items()[c.end].xf);
        --f.gridSpan;
        ChangeCell(doc, c.end, f);
      } else {
        for (size_t i = c.start; i <= c.end; ++i)
          removed.push_back(i);
        --left;
      }
    }
    if (left == 0) // the row had only this column: the row goes
      removed.push_back(r.end);
  }
  std::sort(removed.begin(), removed.end());
  // There is one width for each grid column, so this also lowers ColumnCount and keeps it in step
  // with the cells.
  widths.erase(widths.begin() + g);
  doc.RemoveItems(removed);
  // Asks for the layout again, as t describes the table before the removal. If all rows consisted
  // of the deleted column only, nothing but the table's frame is left and it is deleted too.
  if (doc.Layout(m_id) && doc.Layout(m_id)->rows.empty())
    Delete();
}

// Accepts the two corner cells in any order. The rectangle is checked completely before the first
// change, so a refused merge leaves the table as it was; then the contents are copied, the old
// items removed and the contents put into the upper left cell.
void Table::MergeCells(int row1, int column1, int row2, int column2) const {
  Document& doc = Live();
  const Layout t = *doc.Layout(m_id);
  const CellLayout a = CellOf(doc, t, row1, column1);
  const CellLayout b = CellOf(doc, t, row2, column2);
  if (a.end == b.end)
    return;
  const int g1 = std::min(a.grid, b.grid);
  // With one corner at grid 2, span 1, and the other at grid 0, span 2, g1 is 0 and g2 is max(3,
  // 2) - 1 = 2.
  const int g2 = std::max(a.grid + SpanOf(doc, a), b.grid + SpanOf(doc, b)) - 1;
  const int ra = std::min(row1, row2), rb = std::max(row1, row2);
  const std::string what = "Cell.Merge(" + Where(row1, column1) + ", " + Where(row2, column2) + ")";

  // The cells of each row inside the rectangle, which must fill its columns exactly.
  std::vector<std::vector<CellLayout>> rect;
  for (int r = ra; r <= rb; ++r) {
    std::vector<CellLayout> inside;
    int covered = 0;
    for (const CellLayout& c : t.rows[r - 1].cells) {
      const int s = c.grid, e = c.grid + SpanOf(doc, c) - 1;
      if (e < g1 || s > g2)
        continue;
      // A cell that overlaps the rectangle but sticks out on either side cannot be merged in part.
      if (s < g1 || e > g2)
        throw OfficeError(what + ": the cells do not form a rectangle");
      covered += e - s + 1;
      inside.push_back(c);
    }
    // A row that is too short covers fewer columns than the width and is refused. When the widths
    // match, at least one cell is inside, so front() is valid in the second test; that one refuses
    // a top row whose first cell continues a merge from above.
    if (covered != g2 - g1 + 1 ||
        (r == ra && doc.CellAt(doc.Items()[inside.front().end].xf).vMerge == 2))
      throw OfficeError(what + ": the cells do not form a rectangle");
    rect.push_back(std::move(inside));
  }

  // The merged cell holds the contents of all of them, one after the other as paragraphs.
  const CellLayout& target = rect[0][0];
  const StoryItem targetMark = doc.Items()[target.end];
  std::vector<StoryItem> content;
  for (const auto& row : rect)
    for (const CellLayout& c : row) {
      // Empty cells add nothing, so merging cells with A, nothing and B gives two paragraphs and
      // no blank one between them.
      if (c.end == c.start)
        continue;
      if (!content.empty())
        content.push_back(StoryItem{kParaEnd, targetMark.cf, targetMark.pf, 0, -1});
      content.insert(content.end(), doc.Items().begin() + static_cast<std::ptrdiff_t>(c.start),
                     doc.Items().begin() + static_cast<std::ptrdiff_t>(c.end));
    }

  // In each row the first cell keeps its end mark and becomes part of the merged cell; the other
  // cells lose their marks as well as their contents.
  std::vector<size_t> removed;
  for (size_t r = 0; r < rect.size(); ++r)
    for (size_t k = 0; k < rect[r].size(); ++k) {
      const CellLayout& c = rect[r][k];
      for (size_t i = c.start; i < c.end; ++i)
        removed.push_back(i);
      if (k > 0)
        removed.push_back(c.end);
      else {
        CellFormat f = doc.CellAt(doc.Items()[c.end].xf);
        f.gridSpan = g2 - g1 + 1;
        // Merging two rows by two columns gives both remaining marks span 2, with vMerge 1 in the
        // top row and 2 below it. A merge within one row leaves vMerge as it is.
        if (rb > ra)
          f.vMerge = r == 0 ? 1 : 2;
        ChangeCell(doc, c.end, f);
      }
    }
  std::sort(removed.begin(), removed.end());
  doc.RemoveItems(removed);
  // The position is still right after the removal, because the target is the first cell of the top
  // row and no removed item lies before its start.
  doc.InsertItems(target.start, content);
  doc.NormalizeMerges(m_id);
}

} // namespace office
