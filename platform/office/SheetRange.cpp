// SheetRange.cpp - values and formats of worksheet ranges.
#include "office/SheetRange.h"

#include "office/CellText.h"
#include "office/OfficeError.h"
#include "office/Workbook.h"
#include "office/Worksheet.h"

#include "base/NumberText.h"
#include "base/Text.h"

namespace office {
namespace {
// Largest number of cells one call formats (a whole column is 1048576 cells, which the sparse
// model would have to create one by one).
constexpr long long kMaxCellsPerCall = 1 << 20;

void CheckSize(const CellArea& a) {
  if (static_cast<long long>(a.Rows()) * a.Columns() > kMaxCellsPerCall)
    throw OfficeError("Range(" + AreaName(a) + "): too many cells for one call");
}

bool ValidHAlign(int a) { return a == 1 || a == -4131 || a == -4108 || a == -4152 || a == 7 || a == -4130; }
bool ValidVAlign(int a) { return a == -4160 || a == -4108 || a == -4107 || a == -4130; }
bool ValidLineStyle(int s) {
  return s == 1 || s == -4142 || s == -4115 || s == -4118 || s == -4119 || s == 4 || s == 5 || s == 13;
}
bool ValidWeight(int w) { return w == 1 || w == 2 || w == -4138 || w == 4; }
} // namespace

SheetRange SheetRange::Cell(int row, int column) const {
  const int r = m_area.row1 + row - 1, c = m_area.col1 + column - 1;
  return m_sheet->Cells(r, c);
}

template <class F> void SheetRange::Restyle(F change) {
  CheckSize(m_area);
  Workbook* book = m_sheet->Book();
  for (int r = m_area.row1; r <= m_area.row2; ++r)
    for (int c = m_area.col1; c <= m_area.col2; ++c) {
      SheetCell& cell = m_sheet->At(r, c);
      CellStyle s = book ? book->StyleAt(cell.style) : CellStyle();
      change(s, r, c);
      if (book)
        cell.style = book->InternStyle(s);
    }
}

const CellStyle& SheetRange::FirstStyle() const {
  static const CellStyle kDefault;
  const SheetCell* c = m_sheet->Find(m_area.row1, m_area.col1);
  Workbook* book = m_sheet->Book();
  return c && book ? book->StyleAt(c->style) : kDefault;
}

CellValue SheetRange::Value() const {
  const SheetCell* c = m_sheet->Find(m_area.row1, m_area.col1);
  return c ? c->value : CellValue();
}

void SheetRange::SetValue(const CellValue& value) {
  CheckSize(m_area);
  for (int r = m_area.row1; r <= m_area.row2; ++r)
    for (int c = m_area.col1; c <= m_area.col2; ++c) {
      SheetCell& cell = m_sheet->At(r, c);
      cell.value = value;
      cell.formula.clear();
    }
}

void SheetRange::SetValue(const std::string& text) {
  if (!text.empty() && text[0] == '=' && text.size() > 1 && NumberFormat() != "@") {
    SetFormula(text);
    return;
  }
  CellValue v;
  double number = 0;
  if (text.empty())
    v.kind = CellValue::Empty;
  else if (NumberFormat() != "@" &&
           text.find_first_not_of("0123456789+-.eE ") == std::string::npos &&
           ParseDouble(text, number)) {
    v.kind = CellValue::Number; // typed numbers become numbers, as in the spreadsheet
    v.number = number;
  } else {
    v.kind = CellValue::Text;
    v.text = text;
  }
  SetValue(v);
}

void SheetRange::SetNumber(double value) {
  CellValue v;
  v.kind = CellValue::Number;
  v.number = value;
  SetValue(v);
}

void SheetRange::Clear() {
  CheckSize(m_area);
  for (int r = m_area.row1; r <= m_area.row2; ++r)
    for (int c = m_area.col1; c <= m_area.col2; ++c)
      if (m_sheet->Find(r, c)) {
        SheetCell& cell = m_sheet->At(r, c);
        cell = SheetCell();
      }
}

std::string SheetRange::Text() const { return DisplayText(Value(), FirstStyle().numberFormat); }

std::string SheetRange::Formula() const {
  const SheetCell* c = m_sheet->Find(m_area.row1, m_area.col1);
  if (c == nullptr)
    return {};
  if (!c->formula.empty())
    return "=" + c->formula;
  return DisplayText(c->value, "General");
}

void SheetRange::SetFormula(const std::string& formula) {
  if (formula.empty() || formula[0] != '=') {
    SetValue(formula);
    return;
  }
  CheckSize(m_area);
  for (int r = m_area.row1; r <= m_area.row2; ++r)
    for (int c = m_area.col1; c <= m_area.col2; ++c) {
      SheetCell& cell = m_sheet->At(r, c);
      cell.formula = formula.substr(1);
      cell.value = CellValue();
    }
}

std::string SheetRange::NumberFormat() const { return FirstStyle().numberFormat; }
void SheetRange::SetNumberFormat(const std::string& format) {
  if (format.empty() || format.size() > 255)
    throw OfficeError("NumberFormat: bad format \"" + format + "\"");
  Restyle([&](CellStyle& s, int, int) { s.numberFormat = format; });
}

uint32_t SheetRange::FontColor() const { return FirstStyle().fontColor; }
void SheetRange::SetFontColor(uint32_t bgr) {
  Restyle([&](CellStyle& s, int, int) { s.fontColor = bgr & 0xFFFFFF; });
}
bool SheetRange::Bold() const { return FirstStyle().bold; }
void SheetRange::SetBold(bool on) { Restyle([&](CellStyle& s, int, int) { s.bold = on; }); }
void SheetRange::SetItalic(bool on) { Restyle([&](CellStyle& s, int, int) { s.italic = on; }); }
double SheetRange::FontSize() const {
  const double s = FirstStyle().fontSize;
  return s > 0 ? s : 11;
}
void SheetRange::SetFontSize(double points) {
  if (!(points >= 1 && points <= 409))
    throw OfficeError("Font.Size: value out of range");
  Restyle([&](CellStyle& s, int, int) { s.fontSize = points; });
}
void SheetRange::SetFontName(const std::string& name) {
  Restyle([&](CellStyle& s, int, int) { s.fontName = name; });
}
uint32_t SheetRange::InteriorColor() const { return FirstStyle().fill; }
void SheetRange::SetInteriorColor(uint32_t bgr) {
  Restyle([&](CellStyle& s, int, int) { s.fill = bgr & 0xFFFFFF; });
}

void SheetRange::SetBorders(int lineStyle, int weight) {
  if (!ValidLineStyle(lineStyle) || !ValidWeight(weight))
    throw OfficeError("Borders: bad line style or weight");
  const SheetBorder b{lineStyle, weight};
  Restyle([&](CellStyle& s, int, int) { s.left = s.top = s.right = s.bottom = b; });
}

void SheetRange::SetBorder(int item, int lineStyle, int weight) {
  if (item < 7 || item > 12 || !ValidLineStyle(lineStyle) || !ValidWeight(weight))
    throw OfficeError("Borders.Item(" + std::to_string(item) + "): bad border");
  const SheetBorder b{lineStyle, weight};
  const CellArea a = m_area;
  Restyle([&](CellStyle& s, int r, int c) {
    switch (item) {
    case 7: if (c == a.col1) s.left = b; break;
    case 8: if (r == a.row1) s.top = b; break;
    case 9: if (r == a.row2) s.bottom = b; break;
    case 10: if (c == a.col2) s.right = b; break;
    case 11:
      if (c > a.col1) s.left = b;
      if (c < a.col2) s.right = b;
      break;
    case 12:
      if (r > a.row1) s.top = b;
      if (r < a.row2) s.bottom = b;
      break;
    }
  });
}

SheetBorder SheetRange::Border(int side) const {
  const CellStyle& s = FirstStyle();
  switch (side) {
  case 7: return s.left;
  case 8: return s.top;
  case 9: return s.bottom;
  case 10: return s.right;
  default: throw OfficeError("Borders.Item(" + std::to_string(side) + "): no such border");
  }
}

int SheetRange::HorizontalAlignment() const { return FirstStyle().hAlign; }
void SheetRange::SetHorizontalAlignment(int alignment) {
  if (!ValidHAlign(alignment))
    throw OfficeError("HorizontalAlignment: value out of range");
  Restyle([&](CellStyle& s, int, int) { s.hAlign = alignment; });
}
int SheetRange::VerticalAlignment() const { return FirstStyle().vAlign; }
void SheetRange::SetVerticalAlignment(int alignment) {
  if (!ValidVAlign(alignment))
    throw OfficeError("VerticalAlignment: value out of range");
  Restyle([&](CellStyle& s, int, int) { s.vAlign = alignment; });
}
bool SheetRange::WrapText() const { return FirstStyle().wrap; }
void SheetRange::SetWrapText(bool on) { Restyle([&](CellStyle& s, int, int) { s.wrap = on; }); }

void SheetRange::Merge(bool across) {
  if (across)
    for (int r = m_area.row1; r <= m_area.row2; ++r)
      m_sheet->AddMerge({r, m_area.col1, r, m_area.col2});
  else
    m_sheet->AddMerge(m_area);
  // Only the top-left cell of a merged area keeps its value.
  for (const CellArea& m : m_sheet->Merges())
    if (m.Overlaps(m_area))
      for (int r = m.row1; r <= m.row2; ++r)
        for (int c = m.col1; c <= m.col2; ++c)
          if ((r != m.row1 || c != m.col1) && m_sheet->Find(r, c)) {
            SheetCell& cell = m_sheet->At(r, c);
            cell.value = CellValue();
            cell.formula.clear();
          }
}

void SheetRange::UnMerge() { m_sheet->RemoveMergesIn(m_area); }

bool SheetRange::MergeCells() const {
  const CellArea* m = m_sheet->MergeAt(m_area.row1, m_area.col1);
  return m != nullptr;
}

double SheetRange::ColumnWidth() const { return m_sheet->ColumnWidth(m_area.col1); }
void SheetRange::SetColumnWidth(double characters) {
  for (int c = m_area.col1; c <= m_area.col2; ++c)
    m_sheet->SetColumnWidth(c, characters);
}
double SheetRange::RowHeight() const { return m_sheet->RowHeight(m_area.row1); }
void SheetRange::SetRowHeight(double points) {
  if (m_area.Rows() > 65536)
    throw OfficeError("RowHeight: too many rows for one call");
  for (int r = m_area.row1; r <= m_area.row2; ++r)
    m_sheet->SetRowHeight(r, points);
}

} // namespace office
