// TGridToExcel.cpp - a tree grid written into a workbook through the office layer.
#include "export/TGridToExcel.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "cad/AcDbDatabase.h"
#include "draftkernel/CSGrid.h"
#include "draftkernel/CSGridCol.h"
#include "draftkernel/CSGridTreeRow.h"
#include "office/CellAddress.h"
#include "office/OfficeError.h"
#include "office/OoxmlPackage.h"
#include "office/RunningPrograms.h"
#include "ui/MessageBoxService.h"

#include <cstdio>

namespace {
// Copies a tree grid, as it is folded, cell by cell into the first sheet of a new workbook. Export
// runs StartApp before WriteWorkbook, which needs the running application. WriteTable then puts
// down the header, sends each root row through the recursive WriteRow, and adds the borders and
// the title last. m_row and m_lastChild carry the position through the recursion: the next free
// sheet row, and the last-child flag of each open level.
constexpr int kCalculationManual = -4135;
constexpr int kCalculationAutomatic = -4105;
constexpr int kCenter = -4108;
constexpr int kContinuous = 1;
} // namespace

TGridToExcel::TGridToExcel(const std::string& templateName)
    : m_templatePath(templateName.empty() ? std::string() : g_sAppRoot + "sys/template/" + templateName) {}

void TGridToExcel::SetTitle(const std::string& title, int rowOffset, int colOffset) {
  m_title = title;
  m_firstRow = rowOffset;
  m_firstCol = colOffset;
}

bool TGridToExcel::StartApp() {
  try {
    m_app = office::StartExcelApp();
    if (!m_app) {
      AfxMessageBox("请先安装OFFICE!");
      return false;
    }
    m_app->SetDefaultFilePath(CurrentDrawingFolder());
    return true;
  } catch (const std::exception& e) {
    AfxMessageBox(e.what());
    return false;
  }
}

bool TGridToExcel::WriteWorkbook(const CSGrid& grid) {
  if (!m_app)
    return false;
  // Tested before the workbook is added, so that a missing template gets its own message instead
  // of the general one below.
  if (!m_templatePath.empty() && office::FindOfficePackage(m_templatePath, {".xltx"}).empty()) {
    char text[1024];
    std::snprintf(text, sizeof text, "未找到模板文件:%s!", m_templatePath.c_str());
    AfxMessageBox(text);
    return false;
  }
  bool written = true;
  try {
    m_book = m_app->AddWorkbook(m_templatePath);
    m_sheet = &m_book->Sheet(1);
    m_app->SetCalculation(kCalculationManual);
    WriteTable(grid);
  } catch (const std::exception&) {
    AfxMessageBox("出现了意外错误!");
    written = false;
  }
  // Reached after a caught failure too, so the application is not left in manual calculation.
  m_app->SetCalculation(kCalculationAutomatic);
  return written;
}

bool TGridToExcel::Export(const CSGrid& grid) {
  if (!StartApp() || !WriteWorkbook(grid))
    return false;
  adsout << "完成";
  return true;
}

office::SheetRange& TGridToExcel::Range(int row1, int col1, int row2, int col2) {
  // Only one range is held at a time: the next call replaces it, so a reference from an earlier
  // call must not be kept across it.
  m_range.emplace(m_sheet->GetRange(office::CellName(row1, col1), office::CellName(row2, col2)));
  return *m_range;
}

void TGridToExcel::WriteCell(int row, int col, const std::string& text, bool asText) {
  office::SheetRange& r = Range(row, col, row, col);
  // The format has to be set before the value, otherwise a title such as "001" would be turned
  // into a number on entry.
  if (asText)
    r.SetNumberFormat("@");
  r.SetValue(text);
}

void TGridToExcel::MergeRange(int row1, int col1, int row2, int col2) {
  office::SheetRange& r = Range(row1, col1, row2, col2);
  r.Merge();
  r.SetWrapText(true);
}

void TGridToExcel::DrawBorders(int row1, int col1, int row2, int col2) {
  Range(row1, col1, row2, col2).SetBorders(kContinuous);
}

void TGridToExcel::WriteTable(const CSGrid& grid) {
  m_columns = grid.GetColumnCount();
  if (grid.GetRowCount() == 0 || m_columns == 0)
    return;
  const int r0 = m_firstRow, c0 = m_firstCol;
  for (int i = 0; i < m_columns; ++i)
    WriteCell(r0 + 1, c0 + 1 + i, grid.GetCol(i)->GetName());
  m_row = r0 + 2;
  // One entry stands for the top level; WriteRow adds one for each level it goes down.
  m_lastChild.assign(1, 0);
  const int roots = grid.GetRootCount();
  for (int i = 0; i < roots; ++i) {
    CSGridRow* row = grid.GetRootRow(i);
    CSGridTreeRow* tree = row ? row->AsTreeRow() : nullptr;
    if (!tree)
      continue;
    m_lastChild.back() = i == roots - 1 ? 1 : 0;
    WriteRow(*tree, true);
  }
  // m_row is already one past the last row written, hence the - 1.
  DrawBorders(r0 + 1, c0 + 1, m_row - 1, c0 + m_columns);
  if (r0 >= 1) {
    // With r0 = 3 the title goes to row 2 and the header to row 4, leaving row 3 blank; with r0 =
    // 1 it takes row 1, directly above the header. With r0 = 0 there is no room and no title.
    const int titleRow = r0 == 1 ? 1 : r0 - 1;
    MergeRange(titleRow, c0 + 1, titleRow, c0 + m_columns);
    WriteCell(titleRow, c0 + 1, m_title, true);
    // WriteCell has just left m_range on the first cell of the merged title, so this centres the
    // title.
    m_range->SetHorizontalAlignment(kCenter);
  }
}

void TGridToExcel::WriteRow(const CSGridTreeRow& row, bool topLevel) {
  std::string prefix;
  // Skips the top level (index 0) and the row's own level (the last index). For a grandchild with
  // flags {0, 1, 0}, the middle 1 gives m_sBlank and the final 0 then gives m_sBranch.
  for (size_t i = 1; i + 1 < m_lastChild.size(); ++i)
    prefix += m_lastChild[i] ? m_sBlank : m_sLine;
  if (!topLevel)
    prefix += m_lastChild.back() ? m_sLastBranch : m_sBranch;
  const bool parent = row.GetChildNum() > 0;
  const std::string label =
      parent ? prefix + (row.IsFold() ? m_sCollapsed : m_sExpanded) + row.GetText(0) : prefix + " " + row.GetText(0);
  for (int c = 0; c < m_columns; ++c)
    WriteCell(m_row, m_firstCol + 1 + c, c == 0 ? label : row.GetText(c));
  ++m_row;
  if (parent && !row.IsFold()) {
    // The new level is removed again after the loop, so the row's following siblings see the same
    // depth as the row itself.
    m_lastChild.push_back(0);
    const int n = row.GetChildNum();
    for (int i = 0; i < n; ++i) {
      m_lastChild.back() = i == n - 1 ? 1 : 0;
      if (const CSGridTreeRow* child = row.GetChildRow(i))
        WriteRow(*child, false);
    }
    m_lastChild.pop_back();
  }
}

void ExportGridToExcel(const CSGrid* grid, const std::string& title) {
  if (!grid)
    return;
  TGridToExcel writer;
  writer.SetTitle(title, 3, 0);
  writer.Export(*grid);
}
