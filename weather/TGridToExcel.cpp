// TGridToExcel.cpp - the weather table written into a workbook through the office layer.
#include "weather/TGridToExcel.h"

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
constexpr int kCalculationManual = -4135;
constexpr int kCalculationAutomatic = -4105;
constexpr int kCenter = -4108;
constexpr int kContinuous = 1;
} // namespace

TGridToExcel::TGridToExcel(const std::string& templateName)
    : m_templatePath(g_sAppRoot + "sys/template/" + templateName) {}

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
  if (office::FindOfficePackage(m_templatePath, {".xltx"}).empty()) {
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
  m_app->SetCalculation(kCalculationAutomatic);
  return written;
}

void TGridToExcel::WriteTable(const CSGrid& grid) {
  m_columns = grid.GetColumnCount();
  if (grid.GetRowCount() == 0 || m_columns == 0)
    return;
  const int r0 = m_firstRow, c0 = m_firstCol;
  for (int i = 0; i < m_columns; ++i)
    m_sheet->GetRange(office::CellName(r0 + 1, c0 + 1 + i)).SetValue(grid.GetCol(i)->GetName());
  m_row = r0 + 2;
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
  const int last = m_row - 1;
  m_sheet->GetRange(office::CellName(r0 + 1, c0 + 1), office::CellName(last, c0 + m_columns)).SetBorders(kContinuous);
  if (r0 >= 1) {
    const int titleRow = r0 == 1 ? 1 : r0 - 1;
    office::SheetRange title = m_sheet->GetRange(office::CellName(titleRow, c0 + 1), office::CellName(titleRow, c0 + m_columns));
    title.Merge();
    title.SetWrapText(true);
    office::SheetRange first = m_sheet->GetRange(office::CellName(titleRow, c0 + 1));
    first.SetNumberFormat("@");
    first.SetValue(m_title);
    first.SetHorizontalAlignment(kCenter);
  }
}

void TGridToExcel::WriteRow(const CSGridTreeRow& row, bool topLevel) {
  std::string prefix;
  for (size_t i = 1; i + 1 < m_lastChild.size(); ++i)
    prefix += m_lastChild[i] ? "  " : "│";
  if (!topLevel)
    prefix += m_lastChild.back() ? "└" : "├";
  const bool parent = row.GetChildNum() > 0;
  const std::string label = parent ? prefix + (row.IsFold() ? "⊙" : "○") + row.GetText(0) : prefix + " " + row.GetText(0);
  for (int c = 0; c < m_columns; ++c)
    m_sheet->GetRange(office::CellName(m_row, m_firstCol + 1 + c)).SetValue(c == 0 ? label : row.GetText(c));
  ++m_row;
  if (parent && !row.IsFold()) {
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

void OutputGridToExcel(const CSGrid* grid, const std::string& title, const std::string& templateName) {
  if (!grid)
    return;
  TGridToExcel writer(templateName);
  writer.m_title = title;
  writer.m_firstRow = 3;
  writer.m_firstCol = 0;
  if (writer.StartApp() && writer.WriteWorkbook(*grid))
    adsout << "完成";
}
