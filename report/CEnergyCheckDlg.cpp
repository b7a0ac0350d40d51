// CEnergyCheckDlg.cpp - the energy-conservation check dialog, its grid and the command "JNJC".
#include "report/CEnergyCheckDlg.h"

#include "report/CClosedBalcCheckDlg.h"
#include "report/CEnergyReport.h"
#include "report/ReportCommands.h"
#include "report/ReportSupport.h"
#include "report/CTabBookmark.h"
#include "forms/CKeyValueCache.h"
#include "writer/CGridToWord.h"
#include "writer/CWordWriter.h"
#include "writer/OfficeErrorBox.h"

#include "app/CurWorkSet.h"
#include "foundation/ReportQrStamp.h"
#include "foundation/SVeskUtil.h"
#include "model/CWorkSetAcSystems.h"
#include "model/CWorkSetSunRadCity.h"
#include "model/SEBuilding.h"
#include "model/StdPredicates.h"
#include "rules/framework/CBaseSZRpt.h"
#include "rules/framework/CReportItem.h"
#include "rules/framework/CReportRule.h"
#include "rules/framework/CSRptGridRowData.h"
#include "rules/language/CRItemCheck.h"
#include "settings/CEGlobalSetting.h"
#include "settings/TWorkSet.h"
#include "simulation/ModelBuilders.h"

#include "CExcelApp.h"
#include "CExcelBook.h"
#include "CExcelSheet.h"
#include "CGridToExcel.h"
#include "CSunRadDataCityName.h"

#include "cad/AcAxDocLock.h"
#include "cad/EdCommandLine.h"
#include "draftkernel/CSGridCol.h"
#include "office/ExcelApp.h"
#include "office/OfficeError.h"
#include "office/WordApp.h"
#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/MessageBoxService.h"

#include "base/Text.h"

#include <cstring>
#include <exception>
#include <memory>

namespace {

// Checks a building against a rule, lists the findings in a grid and writes reports from them.
// Evaluate is the centre: it reloads the rule for the current mode, evaluates it and refills the
// grid, and the mode buttons call it again. Callers set m_pRule and run Evaluate before DoModal,
// because opening the dialog only displays the grid. The command shows the dialog for the user,
// while the review forms' entry lets a timer output the table and close it. A set g_bBreakRepTest
// keeps the grid from being refilled and the command from showing the dialog.
constexpr const char* kModeNames[] = {"规定性指标", "性能化指标"};

// Any mode other than 1 gives the prescriptive name, so the index stays inside the table.
const char* ModeName(int mode) { return kModeNames[mode == 1 ? 1 : 0]; }

void EnsureEnergyCheckDlgTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CEnergyCheckDlg::IDD))
    return;
  CDialogTemplate t;
  t.id = CEnergyCheckDlg::IDD;
  t.caption = "节能检查";
  t.rect = DialogUnitsRect(0, 0, 420, 280);
  t.Add("custom", CEnergyCheckDlg::IDC_GRID, "", DialogUnitsRect(7, 7, 406, 242));
  // The group must start here with the prescriptive button first: DDX_Radio stores the position in
  // the group, 0 or 1, straight into m_nMode.
  t.Add("radio", CEnergyCheckDlg::IDC_PRESCRIPTIVE, "规定指标", DialogUnitsRect(7, 258, 50, 10)).Group();
  t.Add("radio", CEnergyCheckDlg::IDC_PERFORMANCE, "性能指标", DialogUnitsRect(60, 258, 50, 10));
  t.Add("button", CEnergyCheckDlg::IDC_EXCEL, "输出到Excel", DialogUnitsRect(115, 256, 55, 14));
  t.Add("button", CEnergyCheckDlg::IDC_WORD, "输出到Word", DialogUnitsRect(175, 256, 55, 14));
  t.Add("default", IDOK, "输出报告", DialogUnitsRect(300, 256, 50, 14));
  t.Add("button", IDCANCEL, "关　闭", DialogUnitsRect(356, 256, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

// A word processor or spreadsheet error of an export: the error's own message; anything else the
// general one.
void ReportEnergyExportError(const std::exception* error) {
  // A null error is allowed; the cast then gives null and the general message appears.
  if (const auto* office = dynamic_cast<const office::OfficeError*>(error))
    ShowOfficeErrorBox(*office);
  else
    AfxMessageBox("输出过程出现异常", MB_OK);
}

// Byte-wise prefix test without regard to ASCII case: a multi-byte character compares exactly.
bool HasPrefixNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size())
    return false;
  for (std::size_t k = 0; k < prefix.size(); ++k) {
    // The bytes are made unsigned because tolower is undefined for negative values.
    unsigned char a = static_cast<unsigned char>(text[k]), b = static_cast<unsigned char>(prefix[k]);
    // Case is folded only when both bytes are ASCII. Otherwise they must be equal, so the locale
    // cannot alter part of a Chinese character.
    if (a < 0x80 && b < 0x80) {
      if (std::tolower(a) != std::tolower(b))
        return false;
    } else if (a != b) {
      return false;
    }
  }
  return true;
}

} // namespace

// ---- CEnergyCheckGrid ----------------------------------------------------------------------------

CEnergyCheckGrid::CEnergyCheckGrid() : CBaseItmChkGrid() {
  // The order gives the column indexes that the kCol constants stand for; the trade-off column is
  // last so that SetMode can drop it without moving the others.
  AppendColumn("检查项", 120);
  AppendColumn("计算值", 100);
  AppendColumn("标准要求", 330);
  AppendColumn("结论", 50);
  AppendColumn("可否性能权衡", 80);
  SetAutoFillRight(true);
  // The detail button sits on the first cell of rows whose item has a detailed check; pressing it
  // elsewhere does nothing (OnCellButtonDown).
  GetCol(kColName)->SetRightButton(true);
  SetReadOnly(true);
}

CEnergyCheckGrid::~CEnergyCheckGrid() = default;

void CEnergyCheckGrid::SetMode(int mode) {
  m_nMode = mode;
  // The column count tells which layout is in place, so setting the same mode again changes
  // nothing. Performance mode goes from 5 columns to 4 and widens the value column from 100 to
  // 150.
  if (mode == 1 && GetColumnCount() == 5) {
    SetColWidth(kColValue, 150);
    DeleteColumn(kColTradeOff);
  } else if (mode == 0 && GetColumnCount() == 4) {
    SetAutoFillRight(false);
    SetColWidth(kColValue, 100);
    AppendColumn("可否性能权衡", 80);
    SetAutoFillRight(true);
  }
}

Vesk::CheckStatus CEnergyCheckGrid::Fill(CReportRule& rule, int mode) {
  // The columns must fit the mode before rows are added, since FillRow writes the trade-off cell
  // whenever the mode is 0.
  SetMode(mode);
  CRItemCheckList rows;
  const Vesk::CheckStatus status = rule.Validate(rows, m_pBuilding);
  // The set holds row addresses, so it is emptied together with the rows; an old address could
  // otherwise match a new row and give it a detail button.
  m_detailRows.clear();
  DeleteAll();
  AddTopRows(rows);
  // The closing row shows the status of the whole rule, not a sum of the rows above.
  if (CSGridRow* last = AppendRow()) {
    last->SetText(kColName, "结论");
    last->SetText(kColResult, SVeskUtil::GetCheckStatus(status));
    if (m_nMode == 0)
      last->SetText(kColTradeOff, GetTradeOffText(status));
  }
  RowsChanged();
  if (GetSafeHwnd())
    Refresh();
  return status;
}

void CEnergyCheckGrid::UnfoldIfFailing(CSGridRow* row) {
  // Parents start folded; only a failing one with few children shows them.
  CSGridTreeRow* tree = row ? row->AsTreeRow() : nullptr;
  if (!tree || !tree->IsParentRow())
    return;
  if (tree->GetChildNum() < kUnfoldBelow && row->GetText(kColResult) == "不满足")
    tree->UnFold();
  else
    tree->Fold();
}

void CEnergyCheckGrid::AddTopRows(CRItemCheckList& rows) {
  for (int i = 0; i < rows.Length(); ++i) {
    CSGridRow* row = AppendRow();
    if (!row)
      return;
    FillRow(rows[i], *row, 0);
    // This moves i to the last descendant of the row. For "A", "A\B", "C" it returns with i at 1,
    // and the loop's increment then reaches "C".
    AddChildRows(rows, i, row);
    UnfoldIfFailing(row);
  }
}

void CEnergyCheckGrid::AddChildRows(CRItemCheckList& rows, int& i, CSGridRow* parent) {
  const std::string prefix = rows[i].m_sTitle + "\\";
  // The test looks one row ahead, so i stays on the last row taken and a title outside the prefix
  // is left for the caller.
  while (i + 1 < rows.Length() && HasPrefixNoCase(rows[i + 1].m_sTitle, prefix)) {
    CSGridTreeRow* child = AppendChildRow(parent);
    if (!child)
      return;
    ++i;
    // The length is in bytes and includes the backslash: for the parent "外墙" it is 7, which turns
    // "外墙\东向" into "东向".
    FillRow(rows[i], *child, static_cast<int>(prefix.size()));
    AddChildRows(rows, i, child);
  }
  // The decision waits until the children are in, because it depends on how many there are.
  UnfoldIfFailing(parent);
}

void CEnergyCheckGrid::FillRow(const CRItemCheck& check, CSGridRow& row, int prefixLen) {
  // A model object takes precedence over the item, so a row with an object never gets the detail
  // button, even if its item has the flag.
  if (check.m_object.GetObject()) {
    row.SetRowData(new CSRptGridRowData(check.m_object));
  } else if (check.m_pItem && check.m_status != Vesk::kCheckNotNeeded) {
    row.SetRowData(new CSRptGridRowData(check.m_pItem));
    if (check.m_pItem->HasOtherFlag(4))
      m_detailRows.insert(&row);
  }
  const std::size_t cut = static_cast<std::size_t>(prefixLen);
  // A title no longer than the prefix gives an empty name; top rows pass 0 and keep the full
  // title.
  row.SetText(kColName, cut < check.m_sTitle.size() ? check.m_sTitle.substr(cut) : std::string());
  row.SetText(kColValue, check.m_sValue);
  std::string require = check.m_sRequire;
  // A row that needs no check (a part the building lacks) keeps its own words, which name no limit.
  if (m_bStandardRequirements && prefixLen == 0 && check.m_pItem && check.m_pItem->GetValidation().m_iReq != 0 &&
      check.m_status != Vesk::kCheckNotNeeded) {
    const std::string own = check.m_pItem->GetValidateDesc();
    // A blank description does not overwrite the requirement that the finding brought along.
    if (!Trim(own).empty())
      require = own;
  }
  row.SetText(kColRequire, require);
  row.SetText(kColResult, check.m_sResult);
  if (m_nMode == 0)
    row.SetText(kColTradeOff, GetTradeOffText(check.m_status));
}

bool CEnergyCheckGrid::OnCellButtonTip(CSGridCell& /*cell*/, std::string& tip) {
  tip = "单击查看详细检查信息";
  return true;
}

bool CEnergyCheckGrid::OnCellTip(int row, int col, std::string& tip) const {
  // The base's answer is kept for other columns, for rows without data and for items that none of
  // the cases below covers.
  bool has = CBaseItmChkGrid::OnCellTip(row, col, tip);
  if (col != kColName)
    return has;
  const CSGridRow* r = GetRowPtr(row);
  const auto* data = r ? dynamic_cast<const CSRptGridRowData*>(r->GetRowData()) : nullptr;
  if (!data)
    return has;
  // The order matters: the button hint wins over the others, and the radiation hint is left for
  // the one item key without a button or an object.
  if (data->GetItem() && HasDetailButton(r)) {
    tip = "单击右侧按钮查看详细检查信息";
  } else if (data->HasObject()) {
    tip = "双击可查看对应图形位置";
  } else if (data->GetItem() && EqualsNoCase(data->GetItem()->GetEnKey(), "AntiHot")) {
    tip = "太阳辐射数据采用：" + (g_pSunRadCity ? g_pSunRadCity->CityName() : std::string()) +
          "（可以在【隔热计算】命令中修改）";
  } else {
    return has;
  }
  return true;
}

bool CEnergyCheckGrid::OnCellButtonDown(CSGridCell& cell, std::string& /*text*/) {
  CSGridRow* row = cell.GetRow();
  const auto* data = row ? dynamic_cast<const CSRptGridRowData*>(row->GetRowData()) : nullptr;
  // The right button belongs to the whole column, so a press on a row without a detailed check
  // ends here.
  if (!data || !data->GetItem() || !HasDetailButton(row))
    return false;
  HideParentModelWnd(1);
  {
    // The inner block destroys the detail dialog and the resource override before the parent
    // window is shown again.
    CAcModuleResourceOverride resources;
    // The parent passed on matters: the detail dialog casts it to CEnergyCheckDlg and reads its
    // mode to decide on the trade-off column.
    CClosedBalcCheckDlg dlg(m_pBuilding, const_cast<CReportItem*>(data->GetItem()), GetParent());
    dlg.DoModal();
  }
  HideParentModelWnd(0);
  return false; // the cell's text stays
}

unsigned long CEnergyCheckGrid::GetTextColor(int row, int col) {
  // The const cast reaches the base's const overload; without it this function would call itself.
  return static_cast<const CBaseItmChkGrid&>(*this).GetTextColor(row, col);
}

// ---- CEnergyCheckDlg -----------------------------------------------------------------------------

CEnergyCheckDlg::CEnergyCheckDlg(SEBuilding* building, CWnd* parent)
    : CAcUiDialog(IDD, parent), m_pBuilding(building) {
  EnsureEnergyCheckDlgTemplate();
  m_grid.SetBuilding(building);
  GetMessageMap().OnCommand(IDC_PRESCRIPTIVE, [this] { OnPrescriptive(); });
  GetMessageMap().OnCommand(IDC_PERFORMANCE, [this] { OnPerformance(); });
  GetMessageMap().OnCommand(IDC_EXCEL, [this] { OnExportExcel(); });
  GetMessageMap().OnCommand(IDC_WORD, [this] { OnExportWord(); });
}

CEnergyCheckDlg::~CEnergyCheckDlg() = default;

void CEnergyCheckDlg::DoDataExchange(CDataExchange* pDX) {
  CAcUiDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_PRESCRIPTIVE, m_nMode);
}

bool CEnergyCheckDlg::Evaluate() {
  // Without a rule or a building the grid keeps what it shows.
  if (!m_pRule || !m_pBuilding)
    return false;
  // Performance figures come from the latest energy calculation, so the user is warned, but only
  // once, as the flag is cleared right after.
  if (m_nMode == 1 && m_bWarnEnergyData) {
    AfxMessageBox("能耗数据是取最近一次能耗计算结果\n\n请自己确认最近一次计算后模型和设置未发生改变!", MB_OK);
    m_bWarnEnergyData = 0;
  }
  // The findings of the previous mode have to go before the rule is loaded again.
  m_pRule->Reset();
  bool ok = InitReportRule(m_nMode == 1);
  if (ok) {
    // A failed evaluation still fills the grid, and the failure is passed on in the return value.
    ok = m_pRule->Evaluate(*m_pBuilding) && ok;
    // After a break the earlier rows stay in place instead of a partial result.
    if (!g_bBreakRepTest)
      m_grid.Fill(*m_pRule, m_nMode);
  }
  return ok;
}

bool CEnergyCheckDlg::OnInitDialog() {
  CAcUiDialog::OnInitDialog();
  m_grid.Create(this, IDC_GRID, 0x56800000u);
  CRect client;
  GetClientRect(&client);
  // OnSize works with differences, so it needs this starting size.
  m_nLastCx = client.Width();
  m_nLastCy = client.Height();
  if (TWorkSet* ws = GetCurWorkSet(); ws && !ws->GetStdName().empty())
    SetWindowText(GetText() + "－" + ws->GetStdName());
  m_grid.Refresh();
  // The output runs once the dialog shows: the timer's message is posted, so that it comes before
  // anything else the loop would do.
  if (m_bAutoOutput && SetTimer(kTimerAutoOutput, 1))
    PostMessage(WM_TIMER, kTimerAutoOutput, 0);
  return true;
}

void CEnergyCheckDlg::OnSize(UINT type, int cx, int cy) {
  CAcUiDialog::OnSize(type, cx, cy);
  // Returning before the stored size is updated means the next visible size is still compared with
  // the last one laid out.
  if (!IsWindowVisible() || type == SIZE_MINIMIZED)
    return;
  // Going from 800 x 600 to 900 x 650 gives 100 and 50: the grid grows by both, the mode and
  // export buttons move down 50, and the two closing buttons move down 50 and right 50.
  const int dx = cx - m_nLastCx, dy = cy - m_nLastCy;
  m_nLastCx = cx;
  m_nLastCy = cy;
  auto move = [this](int id, int mx, int my, int gx, int gy) {
    CWnd* w = GetDlgItem(id);
    if (!w)
      return;
    CRect r;
    w->GetWindowRect(&r);
    r.OffsetRect(mx, my);
    r.right += gx;
    r.bottom += gy;
    w->MoveWindow(r);
  };
  move(IDC_GRID, 0, 0, dx, dy);
  for (int id : {IDC_PRESCRIPTIVE, IDC_PERFORMANCE, IDC_EXCEL, IDC_WORD})
    move(id, 0, dy, 0, 0);
  for (int id : {IDOK, IDCANCEL})
    move(id, dx / 2, dy, 0, 0);
}

void CEnergyCheckDlg::OnPrescriptive() {
  m_nMode = 0;
  Evaluate();
}

void CEnergyCheckDlg::OnPerformance() {
  m_nMode = 1;
  Evaluate();
}

// The base OnOK is not called, so the dialog stays open after a report and another can be written.
void CEnergyCheckDlg::OnOK() {
  VeskMakeQREncodeBmp();
  // This standard has its own report object, which replaces everything below; without the object
  // nothing is written.
  if (IsShenZhenStd()) {
    if (g_pSZRptObj)
      g_pSZRptObj->Run();
    return;
  }
  // The setting is remembered in canSet, so the flag is put back to 1 after writing only if it was
  // switched off here.
  const int canSet = veskSet.IfCanSetRptOut();
  if (canSet)
    veskSet.SetOtherExtFlag(CEGlobalSetting::OEF_RPT_OUT_DIALOG, 0); // every item is written
  {
    CEnergyReport report(m_pBuilding, m_pRule, m_nMode);
    // The Guangdong book is tested first and so wins over the combined report when both conditions
    // hold.
    if (IsGuangDongStd() && !veskSet.IfOldGDRpt()) {
      WriteGuangdongBook(report);
    } else if (HasExtFlag4Or8()) {
      // The combined report starts from the prescriptive rule, but in performance mode the other
      // one is loaded, so it is reset, reloaded and evaluated first.
      if (m_nMode == 1 && m_pRule && m_pBuilding) {
        m_pRule->Reset();
        if (InitReportRule(false))
          m_pRule->Evaluate(*m_pBuilding);
      }
      report.Write(3);
      // The combined report ends on the performance rule (or reloaded the prescriptive one): the
      // grid's rule is loaded again for the dialog's mode.
      Evaluate();
    } else {
      report.Write(m_nMode);
    }
  }
  if (canSet)
    veskSet.SetOtherExtFlag(CEGlobalSetting::OEF_RPT_OUT_DIALOG, 1);
}

void CEnergyCheckDlg::OnExportExcel() {
  CExcelApp app;
  // Unlike the detail dialog's export, an empty grid is not turned away here.
  if (!app.Initialize())
    return;
  try {
    if (TWorkSet* ws = GetCurWorkSet())
      app.App()->SetDefaultFilePath(ws->GetFilePath());
    CExcelBook book = app.AddBook("");
    CExcelSheet sheet = book.GetSheet(1);
    sheet.SetName(ModeName(m_nMode));
    CGridToExcel sink(sheet, 0, 0);
    sink.GetFrom(static_cast<const CSGrid*>(&m_grid), &m_grid);
  } catch (const std::exception& e) {
    ReportEnergyExportError(&e);
    app.SetDisplay(false);
    app.Quit();
  }
}

void CEnergyCheckDlg::OnExportWord() {
  CWordWriter writer;
  try {
    if (!writer.Open(""))
      return;
    if (TWorkSet* ws = GetCurWorkSet())
      writer.SetDefaultFilePath(ws->GetFilePath());
    writer.TypeText(ModeName(m_nMode));
    writer.SetParagraphAlign(1);
    // The added row is for the column headings.
    CWordTable table = writer.InsertTable(m_grid.GetRowCount() + 1, m_grid.GetColumnCount(), 1);
    CGridToWord sink(table, 0, 0);
    sink.GetFrom(static_cast<const CSGrid*>(&m_grid), &m_grid);
    // The document appears only after the table has been filled.
    writer.SetVisible(true);
  } catch (const std::exception& e) {
    ReportEnergyExportError(&e);
    if (writer.App())
      writer.Quit();
  }
}

bool CEnergyCheckDlg::AutoOutput() {
  CWordWriter writer;
  bool copied = false;
  try {
    if (writer.Open("")) {
      writer.TypeText(ModeName(m_nMode));
      writer.SetParagraphAlign(1);
      CWordTable table = writer.InsertTable(m_grid.GetRowCount() + 1, m_grid.GetColumnCount(), 1);
      CGridToWord sink(table, 0, 0);
      CKeyValueCache& cache = GetKeyValueCache();
      // The sink is tied to a Word table in both cases, which is why Word is opened even when only
      // the text rows are wanted.
      if (cache.IsQuiet()) {
        // Collecting the review forms' values: the check table goes into the cache as the table
        // bookmark "节能检查", the header row first.
        std::vector<CGridToTable::TextRow> rows;
        sink.GetFrom(static_cast<const CSGrid*>(&m_grid), &m_grid, rows);
        CTabBookmark bookmark(m_grid.GetRowCount() + 1, m_grid.GetColumnCount());
        bookmark.SetName(kEnergyCheckField);
        bookmark.FillFromRows(rows);
        // The bookmark is moved into the cache and must not be used afterwards.
        cache.AddTable(std::move(bookmark));
        copied = true;
      } else {
        // The table goes by the clipboard, and the form pastes it at its field "节能检查".
        sink.GetFrom(static_cast<const CSGrid*>(&m_grid), &m_grid);
        // The copy has to happen before Word is ended below.
        copied = writer.CopyFirstTable() != 0;
      }
    }
  } catch (const std::exception& e) {
    ReportEnergyExportError(&e);
  }
  // The document is only a carrier here, so Word is ended on success as well as after an error.
  if (writer.App())
    writer.Quit();
  return copied;
}

void CEnergyCheckDlg::OnTimer(UINT id) {
  // The message can come twice, once posted by OnInitDialog and once from the timer itself.
  // Stopping the timer and testing IsEnded keep the table from being output again.
  if (id != kTimerAutoOutput || !m_bAutoOutput || IsEnded())
    return;
  KillTimer(kTimerAutoOutput);
  AutoOutput();
  // The dialog closes with the same code whether or not the output worked.
  EndDialog(IDCANCEL);
}

// ---- the command and the review forms' entry -------------------------------------------------------

void ShowEnergyCheckDlg(CReportRule* rule, SEBuilding* building) {
  CAcModuleResourceOverride resources;
  CEnergyCheckDlg dlg(building);
  dlg.m_pRule = rule;
  dlg.m_bAutoOutput = 1;
  // This must come before Evaluate, because the rows take their requirement text while the grid is
  // being filled.
  dlg.Grid().SetStandardRequirements(true);
  dlg.Evaluate();
  dlg.DoModal();
}

void CmdJNJC() {
  if (!CheckCurStd()) {
    EdSetCommandFailed();
    return;
  }
  // The model built for the check initialises the systems, and the radiation city is worked out
  // for the figures shown: neither is stored.
  CStoredAcSystems storedSystems;
  CStoredSunRadCity storedCity;
  auto rule = std::make_unique<CReportRule>();
  auto building = std::make_unique<SEBuilding>();
  if (!InitRuleAndBud(*building)) {
    EdSetCommandFailed();
    return;
  }
  EnsureSunRadDataCity();
  // A break left over from an earlier run would otherwise keep the grid empty and the dialog
  // closed.
  g_bBreakRepTest = false;
  AcAxDocLock lock;
  CAcModuleResourceOverride resources;
  CEnergyCheckDlg dlg(building.get());
  dlg.m_pRule = rule.get();
  dlg.Evaluate();
  // If the evaluation was broken off, the command ends without showing the dialog.
  if (!g_bBreakRepTest)
    dlg.DoModal();
}
