// CSGridRow.cpp - the cells of a row.
#include "draftkernel/CSGridRow.h"

#include "draftkernel/CSGrid.h"

CSGridRow::CSGridRow(CSGrid* grid, int columns) : m_grid(grid) {
  for (int c = 0; c < columns; ++c)
    m_cells.emplace_back(this, c);
}

CSGridRow::~CSGridRow() = default;

CSGridCell* CSGridRow::GetCell(int col) {
  return col >= 0 && col < GetCellCount() ? &m_cells[static_cast<std::size_t>(col)] : nullptr;
}

const CSGridCell* CSGridRow::GetCell(int col) const {
  return col >= 0 && col < GetCellCount() ? &m_cells[static_cast<std::size_t>(col)] : nullptr;
}

std::string CSGridRow::GetText(int col) const {
  const CSGridCell* c = GetCell(col);
  return c ? c->GetText() : std::string();
}

bool CSGridRow::SetText(int col, std::string_view text) {
  CSGridCell* c = GetCell(col);
  if (!c)
    return false;
  c->SetText(text);
  return true;
}

int CSGridRow::GetIndex() const { return m_grid ? m_grid->IndexOf(this) : -1; }

void CSGridRow::InsertColumn(int index) {
  m_cells.emplace(m_cells.begin() + index, this, index);
  for (std::size_t c = 0; c < m_cells.size(); ++c)
    m_cells[c].m_col = static_cast<int>(c);
}

void CSGridRow::DeleteColumn(int index) {
  m_cells.erase(m_cells.begin() + index);
  for (std::size_t c = 0; c < m_cells.size(); ++c)
    m_cells[c].m_col = static_cast<int>(c);
}

void CSGridRow::CopyCellsFrom(const CSGridRow& other) {
  for (int c = 0; c < GetCellCount() && c < other.GetCellCount(); ++c) {
    CSGridCell& to = m_cells[static_cast<std::size_t>(c)];
    const CSGridCell& from = other.m_cells[static_cast<std::size_t>(c)];
    to.m_text = from.m_text;
    to.m_readOnly = from.m_readOnly;
    to.m_textColor = from.m_textColor;
    to.m_backColor = from.m_backColor;
    to.m_data = from.m_data;
  }
  m_readOnly = other.m_readOnly;
}
