// CWordTable.cpp - filling one word-processor table and applying its deferred merges.
#include "writer/CWordTable.h"

#include "writer/OfficeErrorBox.h"

#include "office/OfficeError.h"
#include "office/WordDocument.h"

#include "base/StrFormat.h"
#include "draftkernel/Ftoa.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Runs one operation of the word processor; an error is shown and the run goes on.
template <class F> void ShowAndGoOn(F op) {
  try {
    op();
  } catch (const office::OfficeError& e) {
    ShowOfficeErrorBox(e);
  }
}

// A fixed-point text without its trailing zeros and point: "2.50" -> "2.5", "3.00" -> "3".
std::string WithoutTrailingZeros(std::string text) {
  if (text.find('.') == std::string::npos)
    return text;
  while (!text.empty() && text.back() == '0')
    text.pop_back();
  if (!text.empty() && text.back() == '.')
    text.pop_back();
  return text == "-0" ? "0" : text;
}

} // namespace

CWordTable::CWordTable(const CWordTable& other) : m_table(other.m_table), m_document(other.m_document) {
  CopyMerges(other);
}

CWordTable& CWordTable::operator=(const CWordTable& other) {
  if (this != &other) {
    m_table = other.m_table;
    m_document = other.m_document;
    m_merges.Reset();
    CopyMerges(other);
  }
  return *this;
}

CWordTable::~CWordTable() = default;

void CWordTable::CopyMerges(const CWordTable& other) {
  for (int i = 0; i < other.m_merges.Length(); ++i)
    m_merges.Append(new SWordMergeCell(other.m_merges[i]));
}

// ---- cells ----------------------------------------------------------------------------------

void CWordTable::SetCellText(int row, int col, const std::string& text, bool red) {
  if (row < 1 || col < 1)
    return;
  ShowAndGoOn([&] {
    m_table.SelectCell(row, col);
    office::Range cell = m_table.CellRange(row, col);
    cell.SetText(text);
    if (red)
      m_table.CellRange(row, col).SetColorIndex(kRedIndex);
  });
}

void CWordTable::SetCellInt(int row, int col, int value, bool red) {
  SetCellText(row, col, StrFormat("%d", value), red);
}

void CWordTable::SetCellDouble(int row, int col, double value, int decimals, bool red, bool trim) {
  // Trimming drops only the zeros: every significant digit asked for stays (a "%g" reprint would cut
  // 123456.78 to 123457 and write large values with an exponent).
  // A value that is no number is no figure: "－", never "nan" or "inf".
  if (!std::isfinite(value)) {
    SetCellText(row, col, kNoFigureText, red);
    return;
  }
  const std::string text = ftoa(value, decimals); // the one rounding of printed figures
  SetCellText(row, col, trim ? WithoutTrailingZeros(text) : text, red);
}

void CWordTable::SetCellTextSized(int row, int col, const std::string& text, double points, bool red) {
  ShowAndGoOn([&] {
    m_table.SelectCell(row, col);
    m_table.CellRange(row, col).SetSize(points);
    m_table.CellRange(row, col).SetText(text);
    if (red)
      m_table.CellRange(row, col).SetColorIndex(kRedIndex);
  });
}

void CWordTable::AppendCellText(int row, int col, const std::string& text, bool red) {
  ShowAndGoOn([&] {
    m_table.SelectCell(row, col);
    office::Selection& sel = m_table.Doc()->GetSelection();
    sel.EndKey(5, 0);
    sel.TypeText(text);
    if (red)
      m_table.CellRange(row, col).SetColorIndex(kRedIndex);
  });
}

void CWordTable::AppendCellDouble(int row, int col, double value, int decimals, bool red) {
  AppendCellText(row, col, ftoa(value, decimals), red);
}

void CWordTable::SetCellTextColor(int row, int col, uint32_t rgb) {
  ShowAndGoOn([&] {
    m_table.SelectCell(row, col);
    m_table.CellRange(row, col).SetColor(rgb);
  });
}

void CWordTable::SetCellShading(int row, int col, uint32_t rgb) {
  ShowAndGoOn([&] { m_table.SetCellShading(row, col, rgb); });
}

void CWordTable::SetCellAlign(int row, int col, int alignment) {
  ShowAndGoOn([&] { m_table.CellRange(row, col).SetAlignment(alignment); });
}

// ---- rows and columns -----------------------------------------------------------------------

void CWordTable::SetRowAlign(int row, int alignment) {
  ShowAndGoOn([&] {
    m_table.SelectRow(row);
    m_table.Doc()->GetSelection().SetAlignment(alignment);
  });
}

void CWordTable::SetColumnAlign(int col, int alignment) {
  ShowAndGoOn([&] {
    m_table.SelectColumn(col);
    m_table.Doc()->GetSelection().SetAlignment(alignment);
  });
}

void CWordTable::SetRowShading(int row, uint32_t rgb) {
  if (row >= 1 && row <= m_table.RowCount())
    m_table.SetRowShading(row, rgb);
}

void CWordTable::SetColumnShading(int col, uint32_t rgb) {
  if (col >= 1 && col <= m_table.ColumnCount())
    m_table.SetColumnShading(col, rgb);
}

void CWordTable::SetColumnWidth(int col, double points) {
  try {
    if (col >= 1 && col <= m_table.ColumnCount())
      m_table.SetColumnWidth(col, points);
  } catch (const office::OfficeError&) {
    // A width the word processor refuses leaves the column as it was; the table is still usable.
  }
}

int CWordTable::SetColumnWidths(const double* widths, int count) {
  for (int i = 1; widths != nullptr && i <= count; ++i)
    SetColumnWidth(i, widths[i - 1]);
  return count;
}

int CWordTable::SetColumnWidths(const std::vector<double>& widths, int count) {
  for (int i = 1; i <= count && i <= static_cast<int>(widths.size()); ++i)
    SetColumnWidth(i, widths[i - 1]);
  return count;
}

void CWordTable::SetAllowAutoFit(bool allow) { m_table.SetAllowAutoFit(allow); }

void CWordTable::SetHeadingRows(int rows) {
  rows = std::clamp(rows, 0, m_table.RowCount());
  m_table.SetHeadingRows(rows);
  m_table.SetAllowRowBreak(false);
  for (int r = 1; r <= rows; ++r) {
    m_table.SelectRow(r);
    m_table.Doc()->GetSelection().SetKeepWithNext(true);
  }
}

void CWordTable::KeepRowsTogether(int first, int last) {
  first = std::max(first, 1);
  last = std::min(last, m_table.RowCount());
  if (first >= last)
    return;
  office::Selection& sel = m_table.Doc()->GetSelection();
  const size_t start = sel.Start(), end = sel.End();
  m_table.SetAllowRowBreak(false);
  for (int r = first; r < last; ++r) {
    m_table.SelectRow(r);
    sel.SetKeepWithNext(true);
  }
  sel.SetRange(start, end);
}

void CWordTable::SetOuterBorderWidth() {
  // Border items -4 right, -3 bottom, -2 left, -1 top; 12 eighths of a point = 1.5 pt.
  ShowAndGoOn([&] {
    for (int item = -4; item <= -1; ++item)
      m_table.SetBorderLineWidth(item, 12);
  });
}

void CWordTable::HideBorders() {
  // Colour index 8 is white; items -6 to -1 are every border, inner lines included.
  ShowAndGoOn([&] {
    for (int item = -6; item <= -1; ++item)
      m_table.SetBorderColorIndex(item, 8);
    m_table.SetShadow(false);
  });
}

void CWordTable::DeleteColumn(int col) {
  if (col >= 1 && col <= m_table.ColumnCount())
    m_table.DeleteColumn(col);
}

bool CWordTable::DeleteRow(int row, int col) {
  if (row < 1 || row > m_table.RowCount())
    return false;
  m_table.SelectCell(row, col);
  m_table.Doc()->GetSelection().DeleteRows();
  return true;
}

int CWordTable::ResizeRows(int wanted, int current, int col) {
  if (current <= 0)
    current = m_table.RowCount();
  const int d = current - wanted;
  if (d < 0) {
    m_table.SelectCell(current, col);
    m_table.Doc()->GetSelection().InsertRows(-d);
  } else {
    for (int i = 0; i < d; ++i) {
      m_table.SelectCell(wanted + 1, col);
      m_table.Doc()->GetSelection().DeleteRows();
    }
  }
  return d;
}

// ---- merges ---------------------------------------------------------------------------------

void CWordTable::AddMergeCell(int row1, int col1, int row2, int col2) {
  if (row1 == row2 && col1 == col2)
    return;
  m_merges.Append(new SWordMergeCell{row1, row2, col1, col2});
}

void CWordTable::InsertMergeCell(int row1, int col1, int row2, int col2, int position) {
  if (!m_merges.IsValidIndex(position))
    return;
  (void)m_merges[position]; // the cursor goes to the record; the list inserts before its cursor
  m_merges.Insert(new SWordMergeCell{row1, row2, col1, col2});
}

void CWordTable::ApplyMerges() {
  // Later records lie further right or lower in the usual filling order; merging them first keeps
  // the addresses of the earlier ones valid.
  for (int i = m_merges.Length() - 1; i >= 0; --i) {
    const SWordMergeCell& m = std::as_const(m_merges)[i];
    ShowAndGoOn([&] { m_table.MergeCells(m.row1, m.col1, m.row2, m.col2); });
  }
}
