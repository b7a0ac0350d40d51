// CGridToTable.cpp - the grid walk shared by every grid export.
#include "CGridToTable.h"

#include "CGridCellColor.h"
#include "CGridSource.h"
#include "CSGridSource.h"

#include "cad/EdProgressMeter.h"

CGridToTable::CGridToTable(int topRow, int leftCol, bool header)
    : m_nTopRow(topRow), m_nLeftCol(leftCol), m_bHeader(header) {}

CGridToTable::~CGridToTable() = default;

unsigned long CGridToTable::GetTextColor(int row, int col) const {
  return m_pColor ? m_pColor->GetTextColor(row, col) : 0x000000;
}

unsigned long CGridToTable::GetBackColor(int row, int col) const {
  return m_pColor ? m_pColor->GetBackColor(row, col) : 0xFFFFFF;
}

int CGridToTable::IsCenterAlign(int, int col) const {
  return m_pGrid && m_pGrid->IsColCenterAlign(col) ? 1 : 0;
}

void CGridToTable::SetCellTextColor(int, int, unsigned long) {}
void CGridToTable::SetCellBackColor(int, int, unsigned long) {}
void CGridToTable::SetGridLine(int, int, int, int) {}
void CGridToTable::SetCenterAlign(int, int) {}
void CGridToTable::SetLeftAlign(int, int) {}
void CGridToTable::SetColWidth(int, long) {}
void CGridToTable::AddMergeCell(int, int, int, int) {}

void CGridToTable::SetGrid(const CGridSource* grid) {
  m_pGridView.reset();
  m_pGrid = grid;
}

void CGridToTable::SetGrid(const CSGrid* grid) {
  m_pGridView = grid ? std::make_shared<CSGridSource>(grid) : nullptr;
  m_pGrid = m_pGridView.get();
}

bool CGridToTable::GetFrom(const CSGrid* grid, CGridCellColor* color) {
  SetGrid(grid);
  return Walk(m_pGrid, color, nullptr);
}

bool CGridToTable::GetFrom(const CSGrid* grid, CGridCellColor* color, std::vector<TextRow>& rows) {
  SetGrid(grid);
  return Walk(m_pGrid, color, &rows);
}

bool CGridToTable::GetFrom(const CGridSource* grid, CGridCellColor* color) {
  return Walk(grid, color, nullptr);
}

bool CGridToTable::GetFrom(const CGridSource* grid, CGridCellColor* color, std::vector<TextRow>& rows) {
  return Walk(grid, color, &rows);
}

bool CGridToTable::Walk(const CGridSource* grid, CGridCellColor* color, std::vector<TextRow>* rows) {
  m_pColor = color;
  if (grid != m_pGrid)
    SetGrid(grid);
  OnBeforeGet();
  const int rowCount = grid ? grid->GetRowCount() : 0;
  if (rowCount <= 0)
    return true;
  const int colCount = grid->GetColumnCount();
  if (colCount <= 0)
    return false;

  m_nCurRow = m_nTopRow + 1;
  if (rows)
    rows->emplace_back(colCount);
  if (m_bHeader) {
    acedSetStatusBarProgressMeter("正在处理表头", 0, colCount);
    for (int i = 0; i < colCount; ++i) {
      if (rows) {
        rows->back()[i] = grid->GetColName(i);
      } else {
        const int col = m_nLeftCol + 1 + i;
        SetCellValue(m_nCurRow, col, grid->GetColName(i));
        SetCellBackColor(m_nCurRow, col, kHeaderBackColor);
        SetColWidth(col, grid->GetColWidth(i));
      }
      acedSetStatusBarProgressMeterPos(i);
    }
    acedRestoreStatusBar();
    if (!rows)
      ++m_nCurRow;
  }

  // Each top-level row is written once the next one is met, so the last one is known as last.
  std::vector<int> flags{0};
  const CGridSourceRow* pending = nullptr;
  acedSetStatusBarProgressMeter("正在处理列表项", 0, rowCount);
  for (int i = 0; i < rowCount; ++i) {
    acedSetStatusBarProgressMeterPos(i);
    const CGridSourceRow* row = grid->GetRow(i);
    if (!row || row->IsChildRow())
      continue;
    if (pending) {
      flags[0] = 0;
      WriteRow(*pending, flags, false, "正在处理列表项", rows);
    }
    pending = row;
  }
  acedRestoreStatusBar();
  if (pending) {
    flags[0] = 1;
    WriteRow(*pending, flags, true, "正在处理最后一项", rows);
  }

  if (!rows)
    SetGridLine(m_nTopRow + 1, m_nLeftCol + 1, m_nCurRow - m_nTopRow - 2, colCount - 1);
  OnEndGet();
  return true;
}

std::string CGridToTable::FirstCellPrefix(const CGridSourceRow& row, const std::vector<int>& flags) const {
  std::string prefix;
  const size_t level = flags.size() - 1;
  if (level > 0) {
    for (size_t l = 1; l < level; ++l)
      prefix += flags[l] ? m_sIndent : m_sVLine;
    prefix += flags[level] ? m_sLastBranch : m_sMidBranch;
  }
  if (row.IsParentRow())
    prefix += row.IsFold() ? m_sFold : m_sExpand;
  else
    prefix += ' ';
  return prefix;
}

void CGridToTable::WriteRow(const CGridSourceRow& row, std::vector<int>& flags, bool progress,
                            const char* progressText, std::vector<TextRow>* rows) {
  const int colCount = m_pGrid->GetColumnCount();
  if (rows) {
    TextRow texts(colCount);
    for (int i = 0; i < colCount; ++i)
      texts[i] = i == 0 ? FirstCellPrefix(row, flags) + row.GetText(0) : row.GetText(i);
    rows->push_back(std::move(texts));
  } else {
    // Colours and alignment are asked with the output row counted from 0 below the header.
    const int r = m_nCurRow - (m_nTopRow + 2);
    for (int i = 0; i < colCount; ++i) {
      const int col = m_nLeftCol + 1 + i;
      SetCellValue(m_nCurRow, col, i == 0 ? FirstCellPrefix(row, flags) + row.GetText(0) : row.GetText(i));
      if (IsCenterAlign(r, i))
        SetCenterAlign(m_nCurRow, col);
      else
        SetLeftAlign(m_nCurRow, col);
      SetCellTextColor(m_nCurRow, col, GetTextColor(r, i));
      SetCellBackColor(m_nCurRow, col, GetBackColor(r, i));
    }
  }
  ++m_nCurRow;

  if (!row.IsParentRow() || row.IsFold())
    return;
  const int children = row.GetChildNum();
  flags.push_back(0);
  if (progress)
    acedSetStatusBarProgressMeter(progressText, 0, children);
  for (int i = 0; i < children; ++i) {
    if (progress)
      acedSetStatusBarProgressMeterPos(i);
    flags.back() = i == children - 1 ? 1 : 0;
    if (const CGridSourceRow* child = row.GetChildRow(i))
      WriteRow(*child, flags, false, "正在处理列表项", rows);
  }
  if (progress)
    acedRestoreStatusBar();
  flags.pop_back();
}
