// CSpcCqmjDlg.cpp - the per-room window-to-wall ratio page.
#include "ratios/CSpcCqmjDlg.h"

#include "app/CurWorkSet.h"
#include "settings/CEGlobalSetting.h"
#include "settings/TWorkSet.h"

#include "ui/CUiResources.h"
#include "ui/MessageBoxService.h"

#include "CExcelApp.h"
#include "CGridToExcel.h"
#include "CExcelBook.h"
#include "CExcelRange.h"
#include "CExcelSheet.h"
#include "office/ExcelApp.h"
#include "office/OfficeError.h"
#include "office/WordDocument.h"
#include "writer/CGridToWord.h"
#include "writer/CWordWriter.h"
#include "writer/OfficeErrorBox.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>

namespace {

// Serves as page caption, worksheet name and heading line of the word-processor document, so a
// change shows in all three and must stay valid as a worksheet name.
constexpr const char* kTitle = "开间窗墙比";
// The section of a landscape page: the writer's A4 page turned (twips), its margins kept.
constexpr const char* kLandscapeSection =
    "<w:sectPr><w:pgSz w:w=\"16838\" w:h=\"11906\" w:orient=\"landscape\"/><w:pgMar w:top=\"1440\" "
    "w:right=\"1800\" w:bottom=\"1440\" w:left=\"1800\" w:header=\"851\" w:footer=\"992\" "
    "w:gutter=\"0\"/><w:cols w:space=\"425\"/></w:sectPr>";
constexpr int kBelowGrid = 45;
constexpr int kSpcNoteAbove = 35;
constexpr int kSpcStdAbove = 20;

// The decimals of a fixed-point number text ("0.30": 2), or -1 for any other text.
int FixedPointDecimals(const std::string& text) {
  // Skips one leading minus. For "-1.25" the digits start at 1 and the point is at 2, so 5 - 2 - 1
  // = 2 decimals.
  size_t i = text.empty() || text[0] != '-' ? 0 : 1;
  const size_t digits = i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
    ++i;
  // Needs a digit before the point and at least one character after it: ".5", "5." and "12" all
  // give -1.
  if (i == digits || i + 1 >= text.size() || text[i] != '.')
    return -1;
  const size_t point = i++;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
    ++i;
  // Anything left after the last digit, as in "1.2a", makes the text no number. A result of 0
  // cannot occur.
  return i == text.size() ? static_cast<int>(text.size() - point - 1) : -1;
}

// The worksheet sink of the page: a figure goes in as a number shown with the decimals the grid
// prints it with, so a limit reads 0.30 and a ratio 0.304 in the workbook as on the page (the
// spreadsheet's general format would show 0.3).
class CDigitsKeptExcel : public CGridToExcel {
public:
  using CGridToExcel::CGridToExcel;
  // Only the number format is set here; the base class still writes the value. "0.304" gets the
  // format "0.000", while headings, orientation names and empty limits keep the cell's format.
  void SetCellValue(int row, int col, const std::string& text) override {
    if (const int decimals = FixedPointDecimals(text); decimals > 0) {
      CExcelSheet sheet = Sheet();
      sheet.GetCell(row, col).SetNumberFormat("0." + std::string(static_cast<size_t>(decimals), '0'));
    }
    CGridToExcel::SetCellValue(row, col, text);
  }
};

// Office errors have a box of their own; every other exception gets the general message.
void ReportExportError(const std::exception& error) {
  if (const auto* office = dynamic_cast<const office::OfficeError*>(&error))
    ShowOfficeErrorBox(*office);
  else
    AfxMessageBox("输出过程出现异常", MB_OK);
}

} // namespace

void EnsureSpcCqmjPageTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CSpcCqmjDlg::IDD))
    return;
  CDialogTemplate t;
  t.id = CSpcCqmjDlg::IDD;
  t.caption = kTitle;
  t.rect = DialogUnitsRect(0, 0, 300, 170);
  // Only marks the place of the grid: OnInitDialog takes over its rectangle and hides it.
  t.Add("custom", CSpcCqmjDlg::IDC_GRID, "", DialogUnitsRect(0, 0, 300, 140));
  t.Add("static", CSpcCqmjDlg::IDC_NOTE, "注：外墙和屋顶面积均按轴线面积计算。", DialogUnitsRect(4, 146, 220, 10));
  t.Add("static", CSpcCqmjDlg::IDC_STD, "当前标准--", DialogUnitsRect(4, 157, 220, 10));
  t.Add("button", CSpcCqmjDlg::IDC_EXCEL, "导出EXCEL", DialogUnitsRect(240, 150, 56, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

CSpcCqmjDlg::CSpcCqmjDlg(SEBuilding* building, CWnd* parent) : CDialog(IDD, parent), m_pBuilding(building) {}

bool CSpcCqmjDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect r;
  // The placeholder is looked up before the grid is created, because both carry the id IDC_GRID
  // and a later lookup could find either.
  if (CWnd* place = GetDlgItem(IDC_GRID)) {
    place->GetWindowRect(&r);
    place->ShowWindow(SW_HIDE);
  }
  m_grid.Create(this, IDC_GRID, WS_CHILD | WS_VISIBLE | WS_BORDER);
  m_grid.MoveWindow(r);
  // Sets up the columns and gathers the bays, but adds no rows; those appear when Fill is called.
  m_grid.SetBuilding(m_pBuilding);
  if (CWnd* std = GetDlgItem(IDC_STD)) {
    TWorkSet* ws = GetCurWorkSet();
    std->SetWindowText("当前标准--" + (ws ? ws->GetStdName() : std::string()));
    if (veskSet.HasOtherFlag(CEGlobalSetting::OF_PROJECT_SHEETS))
      std->ShowWindow(SW_HIDE);
  }
  return true;
}

// Only a click on the export button is handled here, whatever the export returns; other commands
// go to the base class.
bool CSpcCqmjDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_EXCEL && HIWORD(wParam) == BN_CLICKED) {
    ExportToExcel();
    return true;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CSpcCqmjDlg::OnCancel() {
  // Cancel on the page closes the whole dialog.
  if (CWnd* parent = GetParent())
    if (auto* owner = dynamic_cast<CDialog*>(parent->GetParent() ? parent->GetParent() : parent)) {
      owner->EndDialog(IDCANCEL);
      return;
    }
  CDialog::OnCancel();
}

// The grid is tested before the spreadsheet program is started, so an empty one costs nothing. The
// rows exported are those of the last Fill, with its storey, display and sort choices.
bool CSpcCqmjDlg::ExportToExcel() {
  if (m_grid.GetRowCount() == 0)
    return false;
  CExcelApp app;
  if (!app.Initialize())
    return false;
  try {
    if (TWorkSet* ws = GetCurWorkSet())
      app.App()->SetDefaultFilePath(ws->GetFilePath());
    CExcelBook book = app.AddBook("");
    CExcelSheet sheet = book.GetSheet(1);
    sheet.SetName(kTitle);
    // The derived sink is what keeps the printed decimals; a plain CGridToExcel would lose them.
    CDigitsKeptExcel sink(sheet, 0, 0);
    sink.GetFrom(static_cast<const CSGrid*>(&m_grid), &m_grid);
  } catch (const std::exception& e) {
    // After a failure the error is reported first, then the program is hidden and ended, so no
    // half-filled workbook stays open.
    ReportExportError(e);
    app.SetDisplay(false);
    app.Quit();
    return false;
  }
  return true;
}

bool CSpcCqmjDlg::ExportToWord() {
  if (m_grid.GetRowCount() == 0)
    return false;
  CWordWriter writer;
  try {
    if (!writer.Open(""))
      return false;
    if (TWorkSet* ws = GetCurWorkSet())
      writer.SetDefaultFilePath(ws->GetFilePath());
    // The page is turned to landscape before the table goes in.
    if (writer.GetDocument())
      writer.GetDocument()->SetSectionXml(kLandscapeSection);
    writer.TypeText(kTitle);
    CWordTable table = writer.InsertTable(m_grid.GetRowCount() + 1, m_grid.GetColumnCount(), 1);
    CGridToWord sink(table, 0, 0);
    sink.GetFrom(static_cast<const CSGrid*>(&m_grid), &m_grid);
    // Shown only once the table is filled; an exception before this ends in the handler below.
    writer.SetVisible(true);
  } catch (const std::exception& e) {
    ReportExportError(e);
    // Open itself may throw, so there may be no application to quit yet.
    if (writer.App())
      writer.Quit();
    return false;
  }
  return true;
}

void CSpcCqmjDlg::Layout() {
  if (!IsWindow() || !m_grid.IsWindow())
    return;
  CRect client;
  GetClientRect(&client);
  // Below a client height of kBelowGrid the grid gets height 0, never a negative one.
  m_grid.MoveWindow(0, 0, client.Width(), std::max(0, client.Height() - kBelowGrid));
  // Must follow the move, since the column widths come from the grid's client width: 330 pixels
  // and five columns give (330 - 30) / 5 = 60 each.
  m_grid.SplitColumns();
  const struct {
    int id, above;
  } lines[] = {{IDC_NOTE, kSpcNoteAbove}, {IDC_STD, kSpcStdAbove}};
  // Each line's top is measured from the bottom edge, so both stay under the grid: at height 200
  // the grid ends at 155 and the lines start at 165 and 180.
  for (const auto& l : lines)
    if (CWnd* w = GetDlgItem(l.id)) {
      CRect r;
      w->GetWindowRect(&r);
      w->MoveWindow(r.left, client.Height() - l.above, r.Width(), r.Height());
    }
}

void CSpcCqmjDlg::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  // A minimised window has no useful client area; laying out then would squeeze the grid and its
  // columns to nothing.
  if (type != SIZE_MINIMIZED)
    Layout();
}
