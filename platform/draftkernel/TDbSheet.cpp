// TDbSheet.cpp - drawing tables: cells, rows, merges, sizes and explode.
#include "draftkernel/TDbSheet.h"

#include "cad/AcDbLine.h"
#include "cad/AcDbText.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

ACRX_DXF_DEFINE_MEMBERS(TDbSheet, TDbEntity, AcDb::kDHL_1800, AcDb::kMReleaseCurrent, 1, QEL_SHEET, DraftKernel)

TDbSheet::TDbSheet() = default;
TDbSheet::~TDbSheet() = default;

Acad::ErrorStatus TDbSheet::InitSheet(int rows, int cols, double rowHeight, double colWidth) {
  if (rows < 1 || cols < 1 || rows > 100000 || cols > 1000 || !(rowHeight > 0.0) || !(colWidth > 0.0))
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_rows = rows;
  m_cols = cols;
  m_rowHeights.assign(static_cast<size_t>(rows), rowHeight);
  m_colWidths.assign(static_cast<size_t>(cols), colWidth);
  m_cells.assign(static_cast<size_t>(rows) * static_cast<size_t>(cols), STabCell());
  m_merges.clear();
  return Acad::eOk;
}

STabCell* TDbSheet::GetCell(int row, int col) {
  return InTable(row, col) ? &m_cells[static_cast<size_t>(row) * static_cast<size_t>(m_cols) + static_cast<size_t>(col)]
                           : nullptr;
}

const STabCell* TDbSheet::GetCell(int row, int col) const { return const_cast<TDbSheet*>(this)->GetCell(row, col); }

std::string TDbSheet::GetText(int row, int col) const {
  const STabCell* c = GetCell(row, col);
  return c != nullptr ? c->GetText() : std::string();
}

Acad::ErrorStatus TDbSheet::SetText(int row, int col, const std::string& text) {
  if (!InTable(row, col))
    return Acad::eInvalidIndex;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  GetCell(row, col)->SetText(text);
  return Acad::eOk;
}

double TDbSheet::GetColumnWidth(int col, int flag) const {
  if (col < 0 || col >= m_cols)
    return 0.0;
  const double w = m_colWidths[static_cast<size_t>(col)];
  return flag == 1 ? w : w * m_scale;
}

Acad::ErrorStatus TDbSheet::SetColumnWidth(int col, double paperMm) {
  if (col < 0 || col >= m_cols)
    return Acad::eInvalidIndex;
  if (!(paperMm > 0.0))
    return Acad::eInvalidInput;
  return SetField(m_colWidths[static_cast<size_t>(col)], paperMm);
}

double TDbSheet::GetRowHeight(int row, int flag) const {
  if (row < 0 || row >= m_rows)
    return 0.0;
  const double h = m_rowHeights[static_cast<size_t>(row)];
  return flag == 1 ? h : h * m_scale;
}

Acad::ErrorStatus TDbSheet::SetRowHeight(int row, double paperMm) {
  if (row < 0 || row >= m_rows)
    return Acad::eInvalidIndex;
  if (!(paperMm > 0.0))
    return Acad::eInvalidInput;
  return SetField(m_rowHeights[static_cast<size_t>(row)], paperMm);
}

Acad::ErrorStatus TDbSheet::InsertRowAt(int row) {
  if (row < 0 || row > m_rows || m_cols < 1)
    return Acad::eInvalidIndex;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  const double h = m_rows == 0 ? 8.0 : m_rowHeights[static_cast<size_t>(std::min(row, m_rows - 1))];
  m_rowHeights.insert(m_rowHeights.begin() + row, h);
  m_cells.insert(m_cells.begin() + static_cast<long>(row) * m_cols, static_cast<size_t>(m_cols), STabCell());
  ++m_rows;
  for (Merge& m : m_merges) {
    if (m.r1 >= row) {
      ++m.r1;
      ++m.r2;
    } else if (m.r2 >= row) {
      ++m.r2; // a row inserted inside a merge widens it
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus TDbSheet::RowCopy(int from, int to) {
  if (from < 0 || from >= m_rows || to < 0 || to >= m_rows)
    return Acad::eInvalidIndex;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  for (int c = 0; c < m_cols; ++c)
    *GetCell(to, c) = *GetCell(from, c);
  m_rowHeights[static_cast<size_t>(to)] = m_rowHeights[static_cast<size_t>(from)];
  return Acad::eOk;
}

Acad::ErrorStatus TDbSheet::DelRow(int row) {
  if (row < 0 || row >= m_rows)
    return Acad::eInvalidIndex;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_rowHeights.erase(m_rowHeights.begin() + row);
  const auto first = m_cells.begin() + static_cast<long>(row) * m_cols;
  m_cells.erase(first, first + m_cols);
  --m_rows;
  std::vector<Merge> kept;
  for (Merge m : m_merges) {
    if (m.r1 == row && m.r2 == row)
      continue;
    if (m.r1 > row)
      --m.r1;
    if (m.r2 >= row)
      --m.r2;
    if (m.r1 != m.r2 || m.c1 != m.c2)
      kept.push_back(m);
  }
  m_merges = kept;
  return Acad::eOk;
}

Acad::ErrorStatus TDbSheet::MergeCells(int r1, int c1, int r2, int c2) {
  Merge m{std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)};
  if (!InTable(m.r1, m.c1) || !InTable(m.r2, m.c2))
    return Acad::eInvalidInput;
  if (m.r1 == m.r2 && m.c1 == m.c2)
    return Acad::eOk; // a single cell is already whole
  for (const Merge& o : m_merges)
    if (m.r1 <= o.r2 && o.r1 <= m.r2 && m.c1 <= o.c2 && o.c1 <= m.c2)
      return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_merges.push_back(m);
  return Acad::eOk;
}

const TDbSheet::Merge* TDbSheet::FindMerge(int row, int col) const {
  for (const Merge& m : m_merges)
    if (row >= m.r1 && row <= m.r2 && col >= m.c1 && col <= m.c2)
      return &m;
  return nullptr;
}

Acad::ErrorStatus TDbSheet::SetTitle(const std::string& s) { return SetField(m_title, s); }
Acad::ErrorStatus TDbSheet::SetTitleFlag(bool on) { return SetField(m_bTitle, on); }
Acad::ErrorStatus TDbSheet::SetColHead(int on) { return SetField(m_nColHead, on ? 1 : 0); }
Acad::ErrorStatus TDbSheet::SetTextCell(const STabCell& cell) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_textCell = cell;
  return Acad::eOk;
}
Acad::ErrorStatus TDbSheet::SetGridStyle(const SGridStyle& s) { return SetField(m_style, s); }
Acad::ErrorStatus TDbSheet::SetInsertPoint(const XPoint& p) { return SetField(m_insert, p); }
Acad::ErrorStatus TDbSheet::SetPScale(double s) {
  if (!(s > 0.0))
    return Acad::eInvalidInput;
  return SetField(m_scale, s);
}

double TDbSheet::TitleBand() const {
  return m_title.empty() || !m_bTitle ? 0.0 : m_style.m_dTextHeight + 2.0 * std::max(m_style.m_dMargin, 1.0);
}

double TDbSheet::CalTabWidth(int flag) const {
  double w = 0.0;
  for (double x : m_colWidths)
    w += x;
  return flag == 1 ? w : w * m_scale;
}

double TDbSheet::CalTabHeight(int withTitle, int withHead, int flag) const {
  double h = 0.0;
  for (int r = withHead ? 0 : 1; r < m_rows; ++r)
    h += m_rowHeights[static_cast<size_t>(r)];
  if (withTitle)
    h += TitleBand();
  return flag == 1 ? h : h * m_scale;
}

bool TDbSheet::HitTestOnCell(const XPoint& pt, int& row, int& col) const {
  XPoly2D rect;
  for (int r = 0; r < m_rows; ++r) {
    for (int c = 0; c < m_cols; ++c) {
      if (!GetCellRect(r, c, rect) || rect.GetCount() < 4)
        continue;
      const XPoint& a = rect[0];
      const XPoint& b = rect[2];
      if (pt.x >= std::min(a.x, b.x) && pt.x <= std::max(a.x, b.x) && pt.y >= std::min(a.y, b.y) &&
          pt.y <= std::max(a.y, b.y)) {
        row = r;
        col = c;
        return true;
      }
    }
  }
  return false;
}

bool TDbSheet::GetCellRect(int row, int col, XPoly2D& rect) const {
  rect.Reset();
  if (!InTable(row, col))
    return false;
  int r1 = row, c1 = col, r2 = row, c2 = col;
  if (const Merge* m = FindMerge(row, col)) {
    r1 = m->r1;
    c1 = m->c1;
    r2 = m->r2;
    c2 = m->c2;
  }
  double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0;
  for (int c = 0; c < c1; ++c)
    x0 += m_colWidths[static_cast<size_t>(c)];
  x1 = x0;
  for (int c = c1; c <= c2; ++c)
    x1 += m_colWidths[static_cast<size_t>(c)];
  for (int r = 0; r < r1; ++r)
    y0 += m_rowHeights[static_cast<size_t>(r)];
  y1 = y0;
  for (int r = r1; r <= r2; ++r)
    y1 += m_rowHeights[static_cast<size_t>(r)];
  // Rows run down from the insertion point (its upper-left corner).
  const double s = m_scale;
  const XPoint o = m_insert;
  rect.AppendNode(XPoint(o.x + x0 * s, o.y - y1 * s, o.z));
  rect.AppendNode(XPoint(o.x + x1 * s, o.y - y1 * s, o.z));
  rect.AppendNode(XPoint(o.x + x1 * s, o.y - y0 * s, o.z));
  rect.AppendNode(XPoint(o.x + x0 * s, o.y - y0 * s, o.z));
  return true;
}

Acad::ErrorStatus TDbSheet::explode(AcDbVoidPtrArray& entitySet) const {
  if (m_rows < 1 || m_cols < 1)
    return Acad::eNotApplicable;
  // Each cell (or merged range) adds its four edges; shared edges are drawn once.
  std::set<std::tuple<long long, long long, long long, long long>> drawn;
  auto key = [](const XPoint& p) { return std::llround(p.x * 1000.0); };
  auto keyY = [](const XPoint& p) { return std::llround(p.y * 1000.0); };
  auto addLine = [&](const XPoint& a, const XPoint& b) {
    auto k = std::make_tuple(key(a), keyY(a), key(b), keyY(b));
    auto k2 = std::make_tuple(key(b), keyY(b), key(a), keyY(a));
    if (drawn.count(k) || drawn.count(k2))
      return;
    drawn.insert(k);
    auto* line = new AcDbLine(a.AsPoint(), b.AsPoint());
    copyPropertiesTo(line);
    line->setColorIndex(m_style.m_nColor);
    entitySet.append(line);
  };
  const double th = m_style.m_dTextHeight * m_scale;
  for (int r = 0; r < m_rows; ++r) {
    for (int c = 0; c < m_cols; ++c) {
      const Merge* m = FindMerge(r, c);
      if (m != nullptr && (m->r1 != r || m->c1 != c))
        continue;
      XPoly2D rect;
      GetCellRect(r, c, rect);
      for (int i = 0; i < 4; ++i)
        addLine(rect[static_cast<size_t>(i)], rect[static_cast<size_t>((i + 1) % 4)]);
      const std::string& text = GetText(r, c);
      if (text.empty())
        continue;
      const XPoint centre = (rect[0] + rect[2]) / 2.0;
      auto* t = new AcDbText(XPoint(centre.x, centre.y - th / 2.0, centre.z).AsPoint(), text.c_str(), AcDbObjectId(), th);
      copyPropertiesTo(t);
      entitySet.append(t);
    }
  }
  if (!m_title.empty() && m_bTitle) {
    const XPoint at(m_insert.x + CalTabWidth(0) / 2.0, m_insert.y + std::max(m_style.m_dMargin, 1.0) * m_scale, m_insert.z);
    auto* t = new AcDbText(at.AsPoint(), m_title.c_str(), AcDbObjectId(), th);
    copyPropertiesTo(t);
    entitySet.append(t);
  }
  return Acad::eOk;
}

void TDbSheet::FileFields(TDbFieldIO& io) {
  io.Point(10, m_insert);
  io.Real(44, m_scale);
  io.Text(2, m_title);
  io.Int16(71, m_style.m_nColor);
  io.Int16(72, m_style.m_nLineType);
  io.Int16(73, m_style.m_nAlign);
  io.Int16(74, m_style.m_nTextStyle);
  io.Int16(75, m_style.m_nFlag);
  io.Real(42, m_style.m_dMargin);
  io.Real(43, m_style.m_dTextHeight);
  if (io.GetMode() != TDbFieldIO::kSet) { // the size changes through InitSheet and the row operations only
    io.Int32(90, m_rows);
    io.Int32(91, m_cols);
  }
  io.Reals(92, 40, m_colWidths);
  io.Reals(93, 41, m_rowHeights);
  std::vector<std::string> texts;
  std::vector<int> marks, merges;
  const bool out = !io.IsReading();
  if (out) {
    for (const STabCell& c : m_cells) {
      texts.push_back(c.m_text);
      marks.push_back(c.m_nMark);
    }
    for (const Merge& m : m_merges)
      merges.insert(merges.end(), {m.r1, m.c1, m.r2, m.c2});
  }
  io.Texts(94, 1, texts);
  io.Ints(95, 97, marks);
  io.Ints(96, 98, merges);
  if (io.GetMode() == TDbFieldIO::kDwgIn || io.GetMode() == TDbFieldIO::kDxfIn) {
    m_cells.assign(texts.size(), STabCell());
    for (size_t i = 0; i < texts.size(); ++i) {
      m_cells[i].m_text = texts[i];
      m_cells[i].m_nMark = i < marks.size() ? marks[i] : 0;
    }
    m_merges.clear();
    for (size_t i = 0; i + 3 < merges.size(); i += 4)
      m_merges.push_back({merges[i], merges[i + 1], merges[i + 2], merges[i + 3]});
  }
  // Filed after the grid so that drawings written without them read with their defaults.
  int titleFlag = m_bTitle ? 1 : 0;
  io.Int16(76, m_nColHead);
  io.Int16(77, titleFlag);
  io.Text(3, m_textCell.m_text);
  io.Int16(78, m_textCell.m_nMark);
  m_bTitle = titleFlag != 0;
}

void TDbSheet::FieldsChanged() {
  // A file's counts and lists may disagree: keep the table whole.
  m_rows = std::clamp(m_rows, 0, 100000);
  m_cols = std::clamp(m_cols, 0, 1000);
  if (static_cast<size_t>(m_rows) * static_cast<size_t>(m_cols) != m_cells.size() &&
      static_cast<long long>(m_rows) * m_cols > 1000000) {
    m_rows = m_cols = 0; // a size no cell list backs: not made up from nothing
  }
  m_colWidths.resize(static_cast<size_t>(m_cols), 20.0);
  m_rowHeights.resize(static_cast<size_t>(m_rows), 8.0);
  m_cells.resize(static_cast<size_t>(m_rows) * static_cast<size_t>(m_cols));
  std::vector<Merge> kept;
  for (Merge m : m_merges)
    if (InTable(m.r1, m.c1) && InTable(m.r2, m.c2) && m.r1 <= m.r2 && m.c1 <= m.c2)
      kept.push_back(m);
  m_merges = kept;
  if (!(m_scale > 0.0))
    m_scale = 1.0;
}
