// CTabBookmark.cpp - table bookmarks and their element in the bookmark XML.
#include "report/CTabBookmark.h"

#include "draftkernel/CMarkup.h"

#include <cassert>
#include <cstddef>

// Holds a table of text cells in one flat vector, row after row, and writes it as XML. Negative
// sizes become 0, so m_cells has exactly m_rows times m_cols entries; FillFromRows keeps within
// that, and WriteXml writes the cells in the same order, so that a reader can rebuild the table
// from Row and Col.
CTabBookmark::CTabBookmark(int rows, int cols)
    : m_rows(rows > 0 ? rows : 0), m_cols(cols > 0 ? cols : 0),
      m_cells(static_cast<std::size_t>(m_rows) * static_cast<std::size_t>(m_cols)) {}

CTabBookmarkCell& CTabBookmark::Cell(int row, int col) {
  assert(row >= 0 && row < m_rows && col >= 0 && col < m_cols);
  // With 4 columns, row 2 and column 1 give 1 + 2 * 4 = 9.
  return m_cells[static_cast<std::size_t>(col) + static_cast<std::size_t>(row) * static_cast<std::size_t>(m_cols)];
}

const CTabBookmarkCell& CTabBookmark::Cell(int row, int col) const {
  return const_cast<CTabBookmark*>(this)->Cell(row, col);
}

bool CTabBookmark::FillFromRows(const std::vector<std::vector<std::string>>& rows) {
  // Only the first row must match the column count. Later rows may be shorter, leaving their last
  // cells untouched, or longer, with the extra texts dropped.
  if (rows.empty() || rows.front().size() != static_cast<std::size_t>(m_cols)) return false;
  for (std::size_t i = 0; i < rows.size() && i < static_cast<std::size_t>(m_rows); ++i) {
    const std::vector<std::string>& texts = rows[i];
    for (std::size_t j = 0; j < texts.size() && j < static_cast<std::size_t>(m_cols); ++j)
      Cell(static_cast<int>(i), static_cast<int>(j)).Set(texts[j], 0);
  }
  return true;
}

bool CTabBookmark::WriteXml(CMarkup& markup) const {
  if (!markup.AddElem(m_name)) return false;
  markup.SetAttrib("Row", m_rows);
  markup.SetAttrib("Col", m_cols);
  markup.IntoElem();
  bool ok = true;
  for (const CTabBookmarkCell& cell : m_cells) {
    if (!markup.AddElem("TabCell")) {
      ok = false;
      continue;
    }
    markup.IntoElem();
    // A text XML cannot hold (a control character) leaves the value empty rather than the cell out,
    // so that the reader still finds rows × columns cells.
    if (!markup.AddElem("Val", cell.GetText())) {
      markup.AddElem("Val");
      ok = false;
    }
    markup.AddElem("Mode", cell.GetMode());
    markup.OutOfElem();
  }
  markup.OutOfElem();
  return ok;
}

bool WriteTabBookmarksXml(const std::vector<CTabBookmark>& list, CMarkup& markup) {
  if (!markup.AddElem("TabBkMks")) return false;
  markup.SetAttrib("Length", static_cast<int>(list.size()));
  markup.IntoElem();
  bool ok = true;
  // A failed bookmark does not stop the rest, but makes the result false.
  for (const CTabBookmark& bookmark : list)
    if (!bookmark.WriteXml(markup)) ok = false;
  markup.OutOfElem();
  return ok;
}
