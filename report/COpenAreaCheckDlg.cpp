// COpenAreaCheckDlg.cpp - the openable-area check dialog, its grid and the command "KQMJ".
#include "report/COpenAreaCheckDlg.h"
#include "envelope/CWinTableReport.h"

#include "writer/CGridToWord.h"
#include "writer/CWordWriter.h"
#include "writer/OfficeErrorBox.h"

#include "app/CurWorkSet.h"
#include "model/CWorkSetAcSystems.h"
#include "model/SEBuilding.h"
#include "rules/framework/CReportItem.h"
#include "rules/framework/CReportRule.h"
#include "rules/items/CROpenAreaItem.h"
#include "settings/TWorkSet.h"
#include "simulation/ModelBuilders.h"

#include "CExcelApp.h"
#include "CExcelBook.h"
#include "CExcelSheet.h"
#include "CGridToExcel.h"

#include "cad/AcAxDocLock.h"
#include "cad/EdCommandLine.h"
#include "draftkernel/CSGridCol.h"
#include "draftkernel/CSGridTreeRow.h"
#include "office/ExcelApp.h"
#include "office/OfficeError.h"
#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/Text.h"

#include <exception>
#include <memory>

namespace {

// Shows a building's openable-area check in a tree grid and sends that grid to Excel or Word.
// CmdKQMJ owns the rule set and the building and lends both to the modal dialog as raw pointers.
// Evaluate reloads the rules for the chosen mode, looks up the item "OpenArea" and lets FillGrid
// rebuild the rows, after which the stored expand level is applied. Changing mode or grouping runs
// that whole path again, while the expand buttons only fold or unfold what is there. The grid
// remembers column widths, so that columns hidden by one grouping return unchanged in the other.
constexpr const char* kHeaderByStorey = "\r\n楼层\\房间\\门窗编号";
constexpr const char* kHeaderBySystem = "\r\n户型\\房间\\门窗编号";

struct SColumn {
  const char* name;
  int width;
};
// The order fixes the column indexes used elsewhere: 4 to 8 are the ratios shown by storey,
// kColSystemRatio is 9 and kColResult is 10. Moving an entry means changing those too.
constexpr SColumn kColumnSet[COpenAreaGrid::kColumns] = {
    {kHeaderByStorey, 120},
    {"\r\n面积(m^2)", 60},
    {"\r\n开启比例", 60},
    {"\r\n门窗类型", 60},
    {"透光面积\r\n--------\r\n房间面积", 60},
    {"开启面积\r\n--------\r\n房间面积", 60},
    {"\r\n外窗开启比", 65},
    {"\r\n门窗开启比", 65},
    {"\r\n幕墙开启比", 65},
    {"户型开启面积\n--------\r\n房间面积", 80},
    {"\r\n结论", 50},
};

const char* OpenAreaModeName(int mode) { return mode == 1 ? "性能化指标" : "规定性指标"; }

void EnsureOpenAreaCheckDlgTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, COpenAreaCheckDlg::IDD))
    return;
  CDialogTemplate t;
  t.id = COpenAreaCheckDlg::IDD;
  t.caption = "开启面积";
  t.rect = DialogUnitsRect(0, 0, 470, 300);
  t.Add("custom", COpenAreaCheckDlg::IDC_GRID, "", DialogUnitsRect(7, 7, 390, 286));
  // Group() starts a new radio group, and DDX_Radio numbers the buttons in it from 0 in the order
  // added. The order here must therefore match the values of m_nMode, m_nGrouping and
  // m_nExpandLevel.
  t.Add("radio", COpenAreaCheckDlg::IDC_PRESCRIPTIVE, "规定指标", DialogUnitsRect(405, 10, 58, 10)).Group();
  t.Add("radio", COpenAreaCheckDlg::IDC_PERFORMANCE, "性能指标", DialogUnitsRect(405, 24, 58, 10));
  t.Add("radio", COpenAreaCheckDlg::IDC_BY_STOREY, "按楼层", DialogUnitsRect(405, 48, 58, 10)).Group();
  t.Add("radio", COpenAreaCheckDlg::IDC_BY_SYSTEM, "按系统", DialogUnitsRect(405, 62, 58, 10));
  t.Add("radio", COpenAreaCheckDlg::IDC_LEVEL1, "展开一级", DialogUnitsRect(405, 86, 58, 10)).Group();
  t.Add("radio", COpenAreaCheckDlg::IDC_LEVEL2, "展开二级", DialogUnitsRect(405, 100, 58, 10));
  t.Add("radio", COpenAreaCheckDlg::IDC_ALL, "全部展开", DialogUnitsRect(405, 114, 58, 10));
  t.Add("button", COpenAreaCheckDlg::IDC_EXCEL, "输出到Excel", DialogUnitsRect(405, 230, 58, 14));
  t.Add("button", COpenAreaCheckDlg::IDC_WORD, "输出到Word", DialogUnitsRect(405, 248, 58, 14));
  t.Add("button", IDOK, "", DialogUnitsRect(405, 266, 1, 1));
  t.Add("button", IDCANCEL, "关　闭", DialogUnitsRect(405, 279, 58, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

void ReportOpenAreaExportError(const std::exception& error) {
  if (const auto* office = dynamic_cast<const office::OfficeError*>(&error))
    ShowOfficeErrorBox(*office);
  else
    AfxMessageBox("输出过程出现异常", MB_OK);
}

int Depth(const CSGridRow* row) {
  const CSGridTreeRow* tree = row ? const_cast<CSGridRow*>(row)->AsTreeRow() : nullptr;
  return tree ? tree->GetLevel() : 0;
}

} // namespace

// ---- COpenAreaGrid ------------------------------------------------------------------------------

COpenAreaGrid::COpenAreaGrid() : CSGrid(1, 100) {
  for (int c = 0; c < kColumns; ++c) {
    AppendColumn(kColumnSet[c].name, kColumnSet[c].width);
    m_widths[static_cast<std::size_t>(c)] = kColumnSet[c].width;
  }
  SetReadOnly(true);
}

COpenAreaGrid::~COpenAreaGrid() = default;

// Widths of 0 and 1 mark hidden columns and are skipped; storing them would lose the width to
// restore. Column 9 hidden at 0 keeps its remembered 80.
void COpenAreaGrid::Remember() {
  for (int c = 0; c < kColumns && c < GetColumnCount(); ++c)
    if (const int w = GetCol(c)->GetWidth(); w > 1)
      m_widths[static_cast<std::size_t>(c)] = w;
}

bool COpenAreaGrid::SetColWidthRemembered(int col, int width) {
  if (!SetColWidth(col, width))
    return false;
  if (width > 1)
    m_widths[static_cast<std::size_t>(col)] = width;
  return true;
}

void COpenAreaGrid::SetColumnsForGrouping() {
  Remember(); // widths the user gave the shown columns
  if (CSGridCol* first = GetCol(0))
    first->SetName(m_nGrouping == 1 ? kHeaderBySystem : kHeaderByStorey);
  const bool bySystem = m_nGrouping == 1;
  // If the user widened column 4 to 90, Remember has stored 90; by system it goes to 0, and back
  // by storey Remember skips the 0 and 90 is set again.
  for (int c = 4; c <= 8; ++c)
    SetColWidth(c, bySystem ? 0 : m_widths[static_cast<std::size_t>(c)]);
  SetColWidth(kColSystemRatio, bySystem ? m_widths[kColSystemRatio] : 0);
}

void COpenAreaGrid::ShowResultColumn(bool show) {
  Remember();
  // Hidden here means 1 pixel, which Remember ignores, so the initial 50 or the user's width
  // survives.
  SetColWidth(kColResult, show ? m_widths[kColResult] : 1);
}

void COpenAreaGrid::ExpandToLevel(CSGridRow* row, int level) {
  CSGridTreeRow* tree = row ? row->AsTreeRow() : nullptr;
  if (!tree)
    return;
  // With level 1 the top rows, at depth 0, unfold and their children, at depth 1, fold. The walk
  // stops at a folded row, so rows below it keep their own state.
  if (tree->GetLevel() >= level) {
    tree->Fold();
    return;
  }
  tree->UnFold();
  for (int c = 0; c < tree->GetChildNum(); ++c)
    ExpandToLevel(tree->GetChildRow(c), level);
}

void COpenAreaGrid::ExpandAllToLevel(int level) {
  for (int r = 0; r < GetRootCount(); ++r)
    ExpandToLevel(GetRootRow(r), level);
  RowsChanged();
  if (GetSafeHwnd())
    Refresh();
}

COLORREF COpenAreaGrid::GetTextColor(const CSGridCell& cell) const {
  return cell.GetColIndex() == kColResult && cell.GetText() == "不满足" ? kRed : 0;
}

COLORREF COpenAreaGrid::GetBackColor(const CSGridCell& cell) const {
  switch (Depth(cell.GetRow())) {
  case 0: return kTopBack;
  case 1: return kChildBack;
  default: return kWhite;
  }
}

// Looks up the cell and passes it to the cell overload, so both forms give the same colour;
// without a cell the answer is black.
unsigned long COpenAreaGrid::GetTextColor(int row, int col) {
  const CSGridCell* cell = GetCell(row, col);
  return cell ? GetTextColor(*cell) : 0;
}

unsigned long COpenAreaGrid::GetBackColor(int row, int col) {
  const CSGridCell* cell = GetCell(row, col);
  return cell ? GetBackColor(*cell) : kWhite;
}

// Refuses to move columns, because widths, hiding and the result colour go by fixed index.
bool COpenAreaGrid::OnBeginMoveCol(int /*col*/) { return false; }

// ---- COpenAreaCheckDlg --------------------------------------------------------------------------

COpenAreaCheckDlg::COpenAreaCheckDlg(SEBuilding* building, CWnd* parent)
    : CAcUiDialog(IDD, parent), m_pBuilding(building) {
  EnsureOpenAreaCheckDlgTemplate();
  // The handlers write the member directly instead of reading the radio buttons back, so Evaluate
  // already sees the new value.
  auto set = [this](int& field, int value, bool evaluate) {
    field = value;
    if (evaluate)
      Evaluate();
    else
      m_grid.ExpandAllToLevel(m_nExpandLevel);
  };
  GetMessageMap().OnCommand(IDC_PRESCRIPTIVE, [this, set] { set(m_nMode, 0, true); });
  GetMessageMap().OnCommand(IDC_PERFORMANCE, [this, set] { set(m_nMode, 1, true); });
  GetMessageMap().OnCommand(IDC_BY_STOREY, [this, set] { set(m_nGrouping, 0, true); });
  GetMessageMap().OnCommand(IDC_BY_SYSTEM, [this, set] { set(m_nGrouping, 1, true); });
  GetMessageMap().OnCommand(IDC_LEVEL1, [this] { SetExpandLevel(0); });
  GetMessageMap().OnCommand(IDC_LEVEL2, [this] { SetExpandLevel(1); });
  GetMessageMap().OnCommand(IDC_ALL, [this] { SetExpandLevel(2); });
  GetMessageMap().OnCommand(IDC_EXCEL, [this] { OnExportExcel(); });
  GetMessageMap().OnCommand(IDC_WORD, [this] { OnExportWord(); });
}

COpenAreaCheckDlg::~COpenAreaCheckDlg() = default;

void COpenAreaCheckDlg::DoDataExchange(CDataExchange* pDX) {
  CAcUiDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_PRESCRIPTIVE, m_nMode);
  DDX_Radio(pDX, IDC_BY_STOREY, m_nGrouping);
  DDX_Radio(pDX, IDC_LEVEL1, m_nExpandLevel);
}

void COpenAreaCheckDlg::SetExpandLevel(int level) {
  m_nExpandLevel = level;
  m_grid.ExpandAllToLevel(level);
}

bool COpenAreaCheckDlg::Evaluate() {
  if (!m_pRule || !m_pBuilding)
    return false;
  // m_pItem points into the rule's m_items, so it must not be used from here until it has been
  // looked up again below.
  m_pRule->Reset();
  // Takes only the mode and loads into the current rule set, so m_pRule has to be that set.
  bool ok = InitReportRule(m_nMode == 1);
  if (ok)
    ok = m_pRule->Evaluate(*m_pBuilding);
  m_pItem = nullptr;
  for (int i = 0; i < m_pRule->m_items.Length(); ++i)
    if (EqualsNoCase(m_pRule->m_items[i].GetEnKey(), "OpenArea")) {
      m_pItem = &m_pRule->m_items[i];
      break;
    }
  // Runs even when loading or evaluating failed, so the grid does not go on showing the rows of
  // the previous mode.
  FillGrid();
  m_grid.ExpandAllToLevel(m_nExpandLevel);
  return ok;
}

void COpenAreaCheckDlg::FillGrid() {
  // Has to come before SetColumnsForGrouping, which reads the grouping from the grid.
  m_grid.SetGrouping(m_nGrouping);
  m_grid.ShowResultColumn(m_pItem != nullptr);
  m_grid.DeleteAll();
  m_grid.SetColumnsForGrouping();
  if (m_pItem) {
    CWinTableReport writer(m_pBuilding);
    writer.FillGrid(*m_pItem, m_grid, m_nGrouping);
  }
  const std::string desc = m_pItem ? m_pItem->GetValidateDesc() : std::string();
  if (!desc.empty())
    SetWindowText("开启面积-标准要求：" + desc);
  m_grid.RowsChanged();
  if (m_grid.GetSafeHwnd())
    m_grid.Refresh();
}

bool COpenAreaCheckDlg::OnInitDialog() {
  CAcUiDialog::OnInitDialog();
  m_grid.Create(this, IDC_GRID, 0x56800000u);
  CRect client;
  GetClientRect(&client);
  // The size OnSize measures its first change against; it has to be the real client size, or the
  // first resize would shift the controls by a wrong amount.
  m_nLastCx = client.Width();
  m_nLastCy = client.Height();
  Evaluate();
  TWorkSet* ws = GetCurWorkSet();
  const bool haveStd = ws && !ws->GetStdName().empty();
  for (int id : {IDC_PRESCRIPTIVE, IDC_PERFORMANCE})
    if (CWnd* w = GetDlgItem(id))
      w->EnableWindow(haveStd);
  return true;
}

void COpenAreaCheckDlg::OnSize(UINT type, int cx, int cy) {
  CAcUiDialog::OnSize(type, cx, cy);
  // Returning before m_nLastCx and m_nLastCy change keeps the last visible size. A window 700 wide
  // that is minimised and restored to 700 gives dx 0.
  if (!IsWindowVisible() || type == SIZE_MINIMIZED)
    return;
  // Going from 700 to 760 wide gives dx 60: the grid's right edge moves out by 60 and the buttons
  // shift right by 60. dy stretches only the grid.
  const int dx = cx - m_nLastCx, dy = cy - m_nLastCy;
  m_nLastCx = cx;
  m_nLastCy = cy;
  if (CWnd* grid = GetDlgItem(IDC_GRID)) {
    CRect r;
    grid->GetWindowRect(&r);
    r.right += dx;
    r.bottom += dy;
    grid->MoveWindow(r);
  }
  for (int id : {IDC_PRESCRIPTIVE, IDC_PERFORMANCE, IDC_BY_STOREY, IDC_BY_SYSTEM, IDC_LEVEL1, IDC_LEVEL2, IDC_ALL,
                 IDC_EXCEL, IDC_WORD, IDOK, IDCANCEL})
    if (CWnd* w = GetDlgItem(id)) {
      CRect r;
      w->GetWindowRect(&r);
      r.OffsetRect(dx, 0);
      w->MoveWindow(r);
    }
}

void COpenAreaCheckDlg::OnExportExcel() {
  CExcelApp app;
  if (!app.Initialize())
    return;
  try {
    if (TWorkSet* ws = GetCurWorkSet())
      app.App()->SetDefaultFilePath(ws->GetFilePath());
    CExcelBook book = app.AddBook("");
    CExcelSheet sheet = book.GetSheet(1);
    sheet.SetName(OpenAreaModeName(m_nMode));
    CGridToExcel sink(sheet, 0, 0);
    sink.GetFrom(static_cast<const CSGrid*>(&m_grid), &m_grid);
  } catch (const std::exception& e) {
    ReportOpenAreaExportError(e);
    app.SetDisplay(false);
    app.Quit();
  }
}

void COpenAreaCheckDlg::OnExportWord() {
  CWordWriter writer;
  try {
    if (!writer.Open(""))
      return;
    if (TWorkSet* ws = GetCurWorkSet())
      writer.SetDefaultFilePath(ws->GetFilePath());
    writer.TypeText(OpenAreaModeName(m_nMode));
    // One table row more than the grid has rows, for the header: 40 grid rows need 41.
    CWordTable table = writer.InsertTable(m_grid.GetRowCount() + 1, m_grid.GetColumnCount(), 1);
    CGridToWord sink(table, 0, 0);
    sink.GetFrom(static_cast<const CSGrid*>(&m_grid), &m_grid);
    // Shown only when the table is complete; an error before this point goes to the handler, which
    // quits Word if it was started.
    writer.SetVisible(true);
  } catch (const std::exception& e) {
    ReportOpenAreaExportError(e);
    if (writer.App())
      writer.Quit();
  }
}

void CmdKQMJ() {
  // The model built for the check initialises the systems: kept as stored.
  CStoredAcSystems stored;
  // Declared before the dialog, the rule set and the building outlive it, as the dialog holds only
  // raw pointers to them.
  auto rule = std::make_unique<CReportRule>();
  auto building = std::make_unique<SEBuilding>();
  if (!InitRuleAndBud(*building)) {
    EdSetCommandFailed();
    return;
  }
  AcAxDocLock lock;
  CAcModuleResourceOverride resources;
  COpenAreaCheckDlg dlg(building.get());
  // Must be set before DoModal, since OnInitDialog calls Evaluate, which returns at once without a
  // rule.
  dlg.m_pRule = rule.get();
  dlg.DoModal();
}
