// CJWDCDewChkDlg.cpp - the node condensation check dialog, its grid and exports.
#include "checktools/CJWDCDewChkDlg.h"

#include "checktools/CJWDCDewChkRpt.h"

#include "app/CurWorkSet.h"
#include "foundation/CAuditStatusBar.h"
#include "library/CNewLinearThermalGroup.h"
#include "library/CNewLinearThermalLib.h"
#include "library/CNewLTType.h"
#include "library/CompareFloat.h"
#include "model/DewCheckDlgRegData.h"
#include "model/SEBuilding.h"
#include "rules/framework/CReportRule.h"
#include "rules/items/DewPointCalc.h"
#include "simulation/ModelBuilders.h"
#include "settings/CCurEnvSetting.h"
#include "settings/TWorkSet.h"

#include "CExcelApp.h"
#include "CExcelBook.h"
#include "CExcelSheet.h"
#include "CGridToExcel.h"
#include "CQxcsItem.h"

#include "writer/CGridToWord.h"
#include "writer/CWordWriter.h"
#include "writer/OfficeErrorBox.h"

#include "office/OfficeError.h"

#include "cad/AcAxDocLock.h"
#include "draftkernel/CRegProperty.h"
#include "draftkernel/CSGridTreeRow.h"
#include "draftkernel/STemperatureField.h"
#include "ui/CAcModuleResourceOverride.h"
#include "ui/CDC.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/HostFrame.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "draftkernel/Ftoa.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <stdlib.h>
#include <limits>

namespace {

// Lists the library's nodes in a grid, has their lowest inner-surface temperature computed, judges
// it against the dew point and outputs the ticked rows. A tick leads from OnBeforeEdit through
// CalcSingle to OnCalcAll, RunTableCalc and ShowResults; the full calculation takes the same path
// with m_bSingle false, and m_bBusy stops a second calculation from starting meanwhile. The Excel
// and Word exports share OutputDewChkGrid, while the report collects the ticked nodes itself.
// ShowNodeDewCheck reloads the library before it opens the dialog.
constexpr COLORREF kDewRed = 255;
// The bytes run red, green, blue from the lowest, so this is RGB(235, 235, 225).
constexpr COLORREF kParentBack = 235 | (235 << 8) | (225 << 16);
constexpr unsigned long kHeaderBack = 222 | (222 << 8) | (222 << 16);
const char* const kCondensing = "结露";
// The position in this list is the combo index, which is stored in s_nSolveMethod and passed on as
// solveType. Reordering the texts would make the combo name another method than the one run.
const char* const kMethods[] = {"雅克比迭代法", "矩阵求逆法", "高斯-塞德尔迭代法"};

// The grid columns written by the exports, in table order.
const int kExportCols[] = {CJWDCDewChkGrid::kColPart, CJWDCDewChkGrid::kColNode, CJWDCDewChkGrid::kColTmin,
                           CJWDCDewChkGrid::kColVerdict};

void EnsureJWDCDewChkDlgTemplates() {
  if (CUiResources::Find(VESK_MODULE_NAME, CJWDCDewChkDlg::IDD))
    return;
  using D = CJWDCDewChkDlg;
  CDialogTemplate t;
  t.id = D::IDD;
  t.caption = "结露检查";
  t.rect = DialogUnitsRect(0, 0, 360, 300);
  int y = 7;
  // Adds a label and its field at height y. A hidden pair does not advance y, so the next pair
  // takes its place: IDC_P and IDC_FA both sit at 7, IDC_T at 22.
  auto edit = [&](int id, const char* label, bool readOnly, bool hidden) {
    t.Add("static", -1, label, DialogUnitsRect(7, y + 2, 110, 8));
    // back() is the control just added, so its flags must be set before the next Add.
    t.controls.back().hidden = hidden;
    t.Add("edit", id, "", DialogUnitsRect(120, y, 60, 12));
    t.controls.back().disabled = readOnly;
    t.controls.back().hidden = hidden;
    if (!hidden)
      y += 15;
  };
  edit(D::IDC_P, "冬季室外大气压力(Pa)", false, true);
  edit(D::IDC_FA, "室内相对湿度 (%)", false, false);
  edit(D::IDC_T, "ti 室内计算温度(℃)", false, false);
  edit(D::IDC_TOUT, "te 室外计算温度(℃)", false, false);
  edit(D::IDC_TD, "室内露点温度(℃)", true, false);
  t.Add("static", -1, "求解方法", DialogUnitsRect(200, 9, 40, 8));
  t.Add("combo", D::IDC_METHOD, "", DialogUnitsRect(245, 7, 100, 60));
  for (const char* m : kMethods)
    t.controls.back().items.push_back(m);
  t.Add("custom", D::IDC_GRID, "", DialogUnitsRect(7, 72, 346, 196));
  int x = 7;
  for (auto [id, label] : {std::pair{D::IDC_CALC_ALL, "全部计算"}, {D::IDC_EXCEL, "导出EXCEL"},
                           {D::IDC_WORD, "导出WORD"}, {D::IDC_REPORT, "生成报告书"}, {static_cast<int>(IDOK), "关 闭"}}) {
    t.Add("button", id, label, DialogUnitsRect(x, 278, 60, 14));
    // A button is 60 wide with a gap of 8, so the fifth one ends at 7 + 4 * 68 + 60 = 339, inside
    // the width of 360.
    x += 68;
  }
  CUiResources::Register(VESK_MODULE_NAME, t);
}

// An office error shows its own message; anything else the export's general one.
void ReportExportError(const std::exception& error) {
  if (dynamic_cast<const office::OfficeError*>(&error))
    ShowOfficeErrorBox(error);
  else
    AfxMessageBox("输出过程出现异常", MB_OK);
}

// A temperature text as a number; NaN when it is none.
double Number(const std::string& text) {
  double v = 0.0;
  // NaN travels through the later arithmetic, so callers test the result with isfinite instead of
  // checking each field.
  return ParseDouble(Trim(text), v) ? v : std::numeric_limits<double>::quiet_NaN();
}

} // namespace

// Being static, the chosen method outlives the dialog and is offered again at the next opening in
// the same session.
int CJWDCDewChkDlg::s_nSolveMethod = 2;

// ---- CJWDCDewChkGrid ----------------------------------------------------------------------------------

CJWDCDewChkGrid::CJWDCDewChkGrid() : CGridMerge(0, 100) {
  AppendColumn("热桥部位", 100);
  AppendColumn("热桥类型", 60);
  AppendColumn("计算", 30);
  AppendColumn("内表面最低温度(℃)", 120);
  AppendColumn("结论", 70);
  SetColPosFix(1);
  SetAutoFillRight(true);
}

// The tick is held as the cell's text. "0", an empty cell and text that is not a whole number all
// count as unticked, so the rows from FillFromLibrary start unticked.
bool CJWDCDewChkGrid::IsTicked(int row) const {
  int on = 0;
  return ParseWholeInt(GetCellText(row, kColCalc), on) && on != 0;
}

// Works as a toggle for the tick column and returns false on each path, so the cell text is set
// here by code and not through an editor.
bool CJWDCDewChkGrid::OnBeforeEdit(CSGridCell& cell) {
  if (cell.GetColIndex() != kColCalc)
    return false;
  const int row = cell.GetRowIndex();
  const bool tick = !IsTicked(row);
  SetCellText(row, kColCalc, tick ? "1" : "0");
  // Removing the tick also removes the result, so an unticked row shows no old verdict.
  if (!tick) {
    SetCellText(row, kColTmin, "");
    SetCellText(row, kColVerdict, "");
  } else if (m_pOwner && !m_pOwner->IsBusy()) {
    // The node cell is passed, not the tick cell, because RunTableCalc takes the node's name from
    // the text of the cell it is given.
    m_pOwner->CalcSingle(GetCell(row, kColNode));
  }
  Refresh();
  return false;
}

bool CJWDCDewChkGrid::OnCellButtonDown(CSGridCell& cell, std::string& text) {
  (void)text;
  if (!m_pOwner || m_pOwner->IsBusy())
    return false;
  // Here the pressed cell itself is passed on, so its text has to be the node's name.
  m_pOwner->CalcSingle(&cell);
  return true;
}

COLORREF CJWDCDewChkGrid::GetTextColor(const CSGridCell& cell) const {
  return cell.GetText() == kCondensing ? kDewRed : CGridMerge::GetTextColor(cell);
}

COLORREF CJWDCDewChkGrid::GetBackColor(const CSGridCell& cell) const {
  // The cast gives null for a row that is not a tree row, which then takes the base colour.
  const auto* tree = dynamic_cast<const CSGridTreeRow*>(cell.GetRow());
  return tree && tree->IsParentRow() ? kParentBack : CGridMerge::GetBackColor(cell);
}

void CJWDCDewChkGrid::OnBeforeRefresh(CSGridCell& cell) {
  // The base runs first, so the colours set below are the last ones put on the paint context.
  CGridMerge::OnBeforeRefresh(cell);
  if (CDC* dc = GetPaintDC()) {
    const auto* tree = dynamic_cast<const CSGridTreeRow*>(cell.GetRow());
    if (tree && tree->IsParentRow())
      dc->SetBkColor(kParentBack);
    else if (cell.GetText() == kCondensing)
      dc->SetTextColor(kDewRed);
  }
}

// ---- CJWDCDewChkDlg ----------------------------------------------------------------------------------

CJWDCDewChkDlg::CJWDCDewChkDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {
  // The template has to be registered before DoModal looks it up by IDD.
  EnsureJWDCDewChkDlgTemplates();
  {
    // The destructor writes the same four names under the same key. The two lists must agree, or a
    // value would not come back at the next opening.
    const ArchReg::CRegProperty reg(DialogSettingsKey(kDewCheckMainDlgKey));
    for (auto [name, value] : {std::pair<const char*, std::string*>{"m_sP", &m_sP},
                               {"m_sFa", &m_sFa},
                               {"m_sT", &m_sT},
                               {"m_sTOut", &m_sTOut}})
      reg.Read(name, *value);
  }
  std::string faOut;
  InitTFaDataIfNeed(m_sT, m_sFa, faOut);
  m_grid.SetOwner(this);
  GetMessageMap().OnCommand(IDC_CALC_ALL, [this] { OnCalcAll(); });
  GetMessageMap().OnCommand(IDC_EXCEL, [this] { OnExportExcel(); });
  GetMessageMap().OnCommand(IDC_WORD, [this] { OnExportWord(); });
  GetMessageMap().OnCommand(IDC_REPORT, [this] { OnMakeReport(); });
  // GetCurSel gives -1 when nothing is selected; method 2 is then used.
  GetMessageMap().OnCommand(IDC_METHOD, [this] { s_nSolveMethod = m_methodCombo.GetCurSel() < 0 ? 2 : m_methodCombo.GetCurSel(); }, CBN_SELCHANGE);
  // IDC_TOUT is left out because CalcTd does not use the outdoor temperature.
  for (int id : {IDC_P, IDC_T, IDC_FA})
    GetMessageMap().OnCommand(id, [this] { OnParamChanged(); }, EN_CHANGE);
  GetMessageMap().OnMessage(0x600, [](WPARAM, LPARAM) { return LRESULT(1); });
}

// Saves the member strings, not the fields, since the window no longer exists at this point.
CJWDCDewChkDlg::~CJWDCDewChkDlg() {
  ArchReg::CRegProperty reg(DialogSettingsKey(kDewCheckMainDlgKey));
  for (auto [name, value] : {std::pair<const char*, const std::string*>{"m_sP", &m_sP},
                             {"m_sFa", &m_sFa},
                             {"m_sT", &m_sT},
                             {"m_sTOut", &m_sTOut}})
    reg.Write(name, *value);
}

void CJWDCDewChkDlg::DoDataExchange(CDataExchange* pDX) {
  CAcUiDialog::DoDataExchange(pDX);
  // Binds the combo to its control; OnInitDialog needs this done before it sets the selection.
  DDX_Control(pDX, IDC_METHOD, m_methodCombo);
  DDX_Text(pDX, IDC_P, m_sP);
  DDX_Text(pDX, IDC_FA, m_sFa);
  DDX_Text(pDX, IDC_T, m_sT);
  DDX_Text(pDX, IDC_TOUT, m_sTOut);
  DDX_Text(pDX, IDC_TD, m_sTd);
}

bool CJWDCDewChkDlg::OnInitDialog() {
  CAcUiDialog::OnInitDialog();
  // The host keeps the placement under the settings of the dew-point dialog.
  SetDialogName("Settings\\CDewCheckMainDlg\\");
  CQxcsItem& record = GetCurEnvSetting().GetQXCS();
  // This and the next line replace the pressure and outdoor temperature the constructor read from
  // the settings. A stored 1013 becomes "101300".
  m_sP = StrFormat("%.0f", record.m_dValue[CQxcsItem::V6] * 100.0); // hPa -> Pa
  m_sTOut = StrFormat("%.2f", record.GetHeatTemp());
  std::string p, te, ti, faOut, fa;
  GetJLJCPara(p, te, ti, faOut, fa);
  // A value from GetJLJCPara wins only where it has text: an empty fa leaves the remembered
  // humidity, an empty p leaves the pressure set above.
  for (auto [from, to] : {std::pair{&p, &m_sP}, {&te, &m_sTOut}, {&ti, &m_sT}, {&fa, &m_sFa}})
    if (!from->empty())
      *to = *from;
  if (s_nSolveMethod < 0 || s_nSolveMethod > 2)
    s_nSolveMethod = 2;
  m_methodCombo.SetCurSel(s_nSolveMethod);
  m_grid.Create(this, IDC_GRID, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER);
  const double td = CalcTd();
  // A dew point that cannot be computed shows as a dash instead of a NaN text.
  m_sTd = std::isfinite(td) ? StrFormat("%.1f", td) : std::string("－");
  FillFromLibrary();
  // Brings the strings set since the base call, the dew point among them, into the fields.
  UpdateData(false);
  m_grid.Refresh();
  return true;
}

// Rebuilds the grid with one row per library node, each carrying its group's part name. The part
// cells of a group with two or more nodes are merged; an empty group adds nothing. Tick and result
// cells stay empty.
void CJWDCDewChkDlg::FillFromLibrary() {
  m_grid.DeleteAll();
  m_grid.ClearMergeCells();
  const XList<CNewLinearThermalGroup>& groups = CNewLinearThermalLib::g_NewLTLib.GetData();
  for (int g = 0; g < groups.Length(); ++g) {
    const CNewLinearThermalGroup& group = groups[g];
    CSGridRow* first = nullptr;
    int rows = 0;
    for (int i = 0; i < group.GetItems().Length(); ++i) {
      CSGridRow* row = m_grid.AppendRow();
      const int r = m_grid.IndexOf(row);
      m_grid.SetCellText(r, CJWDCDewChkGrid::kColPart, CNewLTType::GetTypeChsStr(group.GetType()));
      m_grid.SetCellText(r, CJWDCDewChkGrid::kColNode, group.GetItems()[i].GetIndexName());
      if (!first)
        first = row;
      ++rows;
    }
    if (rows > 1)
      m_grid.AddMergeCell(first, rows, CJWDCDewChkGrid::kColPart, 1);
  }
}

// The humidity is typed in percent and passed as a fraction, so "60" becomes 0.6. An unreadable
// field goes in as NaN, which is why callers check the result with isfinite.
double CJWDCDewChkDlg::CalcTd() { return CalDewpoint(Number(m_sT), Number(m_sP), Number(m_sFa) / 100.0); }

void CJWDCDewChkDlg::OnParamChanged() {
  // UpdateData needs the window, so a change notice without one is ignored.
  if (!GetSafeHwnd())
    return;
  UpdateData(true);
  const double td = CalcTd();
  m_sTd = std::isfinite(td) ? StrFormat("%.1f", td) : std::string("－");
  // Only the dew point field is written, so the field the user is typing in is left alone.
  SetDlgItemText(IDC_TD, m_sTd);
}

// The grid is not in the list; its handlers test IsBusy instead.
void CJWDCDewChkDlg::EnableControls(bool enable) {
  for (int id : {IDC_CALC_ALL, IDC_REPORT, IDC_EXCEL, IDC_METHOD, IDC_WORD, static_cast<int>(IDOK)})
    if (CWnd* w = GetDlgItem(id))
      w->EnableWindow(enable);
}

void CJWDCDewChkDlg::OnCalcAll() {
  if (m_bBusy)
    return;
  // Set before the work starts, so that grid handlers called meanwhile find the dialog busy. The
  // early returns of RunTableCalc all come back here, where the controls and the flag are
  // restored.
  m_bBusy = true;
  UpdateData(true);
  EnableControls(false);
  RunTableCalc();
  // Shows the dew point that RunTableCalc has put into m_sTd.
  UpdateData(false);
  EnableControls(true);
  m_bBusy = false;
}

// Runs OnCalcAll for one node. The flag and the cell must be set before the call, because
// RunTableCalc and ShowResults read them, and are reset after it so that the next full calculation
// is not taken for a single one. The busy test comes first, so a nested call cannot change them
// under a running calculation.
void CJWDCDewChkDlg::CalcSingle(CSGridCell* cell) {
  if (m_bBusy || cell == nullptr)
    return;
  m_bSingle = true;
  m_pSelCell = cell;
  OnCalcAll();
  m_bSingle = false;
  m_pSelCell = nullptr;
  m_grid.Refresh();
}

void CJWDCDewChkDlg::RunTableCalc() {
  const double ti = Number(m_sT), te = Number(m_sTOut);
  const double td = CalcTd();
  m_sTd = std::isfinite(td) ? StrFormat("%.1f", td) : std::string("－");
  // Only the two temperatures are required. With an unreadable humidity the dew point is NaN, yet
  // the surface temperatures can still be computed.
  if (!std::isfinite(ti) || !std::isfinite(te)) {
    adsout << "\n室内或室外计算温度不是数值，不能计算温度场。";
    return;
  }
  SNodeTableRun run;
  run.ti = ti;
  run.te = te;
  run.solveType = s_nSolveMethod;
  run.showProgress = !m_bSingle;
  if (m_bSingle) {
    if (!m_pSelCell)
      return;
    // The node is chosen by its trimmed name; a blank cell ends the run before the solver is
    // called.
    run.singleNode = Trim(m_pSelCell->GetText());
    if (run.singleNode.empty())
      return;
  }
  std::vector<SNodeMinTResult> results;
  // On failure the grid keeps what it showed before.
  if (!CalcNodeTableMinT(run, results))
    return;
  ShowResults(results, td);
}

void CJWDCDewChkDlg::ShowResults(const std::vector<SNodeMinTResult>& results, double td) {
  using G = CJWDCDewChkGrid;
  auto writeResult = [this, td](int row, double tmin) {
    // A value of -100 or less stands for no result: the temperature cell is left empty, while the
    // verdict is still asked for.
    const bool ok = tmin > -100.0;
    // A surface below the dew point never reads as the dew point (9.96 against 10.0).
    const bool below = std::isfinite(td) && CompareFullValue(tmin, td) < 0;
    m_grid.SetCellText(row, G::kColTmin, ok ? ftoaAgainstLimit(tmin, td, 1, below) : std::string());
    m_grid.SetCellText(row, G::kColVerdict, NodeDewVerdict(tmin, td));
  };
  // A single run changes only the row of the chosen cell and does not rebuild the grid, so
  // m_pSelCell stays valid. With a number of results other than one the row is left as it was.
  if (m_bSingle) {
    if (results.size() == 1 && m_pSelCell) {
      writeResult(m_pSelCell->GetRowIndex(), results.front().m_dTmin);
      m_grid.Refresh();
    }
    return;
  }
  // A full run rebuilds the grid from the results, so the rows from the library are replaced and
  // each new row is ticked.
  m_grid.DeleteAll();
  m_grid.ClearMergeCells();
  CSGridRow* runFirst = nullptr;
  int runRows = 0;
  std::string runName;
  // Merges the part cells of the run just ended. It is called at each change of name and once more
  // after the loop, because the last run has no following row to end it.
  auto closeRun = [&] {
    if (runRows > 1)
      m_grid.AddMergeCell(runFirst, runRows, G::kColPart, 1);
  };
  for (const SNodeMinTResult& r : results) {
    CSGridRow* row = m_grid.AppendRow();
    const int index = m_grid.IndexOf(row);
    // Only the first row of a run gets the part name. For parts A, A, B the cells read A, empty,
    // B, so code reading the grid later must carry the last name forward.
    if (!runFirst || r.m_sPartName != runName) {
      closeRun();
      runFirst = row;
      runRows = 0;
      runName = r.m_sPartName;
      m_grid.SetCellText(index, G::kColPart, r.m_sPartName);
    }
    ++runRows;
    m_grid.SetCellText(index, G::kColNode, r.m_sNodeName);
    m_grid.SetCellText(index, G::kColCalc, "1");
    writeResult(index, r.m_dTmin);
  }
  closeRun();
  m_grid.Refresh();
}

void CJWDCDewChkDlg::OnExportExcel() {
  UpdateData(true);
  CExcelApp excel;
  if (!excel.Initialize())
    return;
  try {
    CExcelBook book = excel.AddBook("");
    CExcelSheet sheet = book.GetSheet(1);
    sheet.SetName("结露检查");
    CGridToExcel out(sheet, 0, 0, true);
    OutputDewChkGrid(out, m_grid);
  } catch (const std::exception& e) {
    ReportExportError(e);
    // After a failure the started program is hidden and ended, so that no half-filled workbook
    // stays open.
    excel.SetDisplay(false);
    excel.Quit();
  }
}

void CJWDCDewChkDlg::OnExportWord() {
  UpdateData(true);
  CWordWriter writer;
  try {
    if (!writer.Open(""))
      return;
    writer.TypeText("结露检查");
    int ticked = 0;
    for (int r = 0; r < m_grid.GetRowCount(); ++r)
      if (m_grid.IsTicked(r))
        ++ticked;
    // The table is sized beforehand: a heading row plus the ticked rows, and one column less than
    // the grid because the tick column is not exported. Three ticked rows give 4 rows by 4
    // columns.
    CWordTable table = writer.InsertTable(ticked + 1, m_grid.GetColumnCount() - 1, 1);
    CGridToWord out(table, 0, 0);
    OutputDewChkGrid(out, m_grid);
    if (TWorkSet* ws = GetCurWorkSet())
      writer.SetDefaultFilePath(ws->GetFilePath());
    // Word is shown only once the table is complete.
    writer.SetVisible(true);
  } catch (const std::exception& e) {
    ReportExportError(e);
    // The error may come before the program was started; then there is nothing to close.
    if (writer.App()) {
      writer.CloseDocument();
      writer.Quit();
    }
  }
}

void CJWDCDewChkDlg::OnMakeReport() {
  UpdateData(true);
  EnableControls(false);
  ShowWindow(SW_HIDE);
  // Whatever MakeReport returns, the clean-up below runs and the dialog comes back.
  MakeReport();
  for (const std::string& file : m_arrFiles) {
    std::error_code ec;
    // The overload with an error code does not throw on a failed removal, so the remaining files
    // are still tried.
    std::filesystem::remove(std::filesystem::path(file), ec);
  }
  m_arrFiles.clear();
  // An early return of MakeReport can leave this empty, and then nothing is removed. It is cleared
  // afterwards so that a later run does not take the old folder for its own.
  if (!m_strPicDir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(m_strPicDir), ec);
    m_strPicDir.clear();
  }
  EnableControls(true);
  ShowWindow(SW_SHOW);
}

bool CJWDCDewChkDlg::MakeReport() {
  m_arrFiles.clear();
  if (!CheckCurStd())
    return false;
  m_lstPic.Clear();
  std::string group;
  for (int r = 0; r < m_grid.GetRowCount(); ++r) {
    const std::string part = Trim(m_grid.GetCellText(r, CJWDCDewChkGrid::kColPart));
    // The name is carried on before the tick is tested, since it may stand in an unticked row.
    // With cells A, empty, B and only the second row ticked, the node is listed under A.
    if (!part.empty())
      group = part;
    if (m_grid.IsTicked(r))
      m_lstPic.m_items.push_back(
          std::make_unique<SNodePicItem>(group, Trim(m_grid.GetCellText(r, CJWDCDewChkGrid::kColNode))));
  }
  if (m_lstPic.IsEmpty()) {
    MessageBox("请选择要输出的项！", "警告：", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // The pictures go to a folder of this run only, named by the system, so that no node name of
  // the drawing decides where a file is written or which file is deleted afterwards.
  m_strPicDir = MakeRunFolder();
  if (m_strPicDir.empty()) {
    adsout << "\n不能建立临时图片文件夹。";
    return false;
  }
  CReportRule rule;
  SEBuilding building;
  // The order matters: the building is set up before the rule evaluates it, and the pictures are
  // made before the report is written. The report holds pointers to rule, building and dialog, so
  // all three must outlive Write.
  if (!InitRuleAndBud(building))
    return false;
  InitReportRule(false);
  rule.Evaluate(building);
  MakeReportPictures(*this);
  CJWDCDewChkRpt report(&building, &rule);
  report.m_pDlg = this;
  return report.Write();
}

std::string CJWDCDewChkDlg::MakeRunFolder() {
  const std::string base = GetTempFolder();
  if (base.empty())
    return {};
  // The folder is joined without a separator, so the text from GetTempFolder must already end in
  // one. mkdtemp replaces the six X in place, which needs a writable string, and creates the
  // folder.
  std::string pattern = base + "nodepic-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr)
    return {};
  // The closing slash lets a file name be appended directly. An empty string, as returned above,
  // means failure to MakeReport.
  return pattern + "/";
}

// ---- export ----------------------------------------------------------------------------------------------

bool OutputDewChkGrid(CGridToTable& sink, const CJWDCDewChkGrid& grid) {
  using G = CJWDCDewChkGrid;
  sink.SetGrid(static_cast<const CSGrid*>(&grid));
  // An empty grid counts as success, with neither heading nor rows written.
  if (grid.GetRowCount() == 0)
    return true;
  if (grid.GetColumnCount() == 0)
    return false;
  {
    CAuditStatusBar bar("正在处理表头", 4, 0);
    // Table cells count from 1. The heading takes row 1, and c runs on its own because the tick
    // column is skipped.
    int c = 1;
    for (int col : kExportCols) {
      bar.SetPos(c);
      const CSGridCol* column = grid.GetCol(col);
      sink.SetCellValue(1, c, column ? column->GetName() : std::string());
      sink.SetCellBackColor(1, c, kHeaderBack);
      sink.SetColWidth(c, column ? column->GetWidth() : 0);
      ++c;
    }
  }
  // Table row of each written grid row (0 when not written) and whether it starts its part.
  std::vector<int> tableRow(static_cast<size_t>(grid.GetRowCount()), 0);
  std::vector<std::string> groupOf(tableRow.size());
  std::vector<bool> starts(tableRow.size(), false);
  int written = 0;
  {
    CAuditStatusBar bar("正在处理列表项", grid.GetRowCount(), 0);
    std::string group;
    bool lastWrittenGroupSet = false;
    std::string lastWrittenGroup;
    for (int r = 0; r < grid.GetRowCount(); ++r) {
      bar.SetPos(r);
      const std::string part = Trim(grid.GetCellText(r, G::kColPart));
      if (!part.empty())
        group = part;
      // Noted for unticked rows too, so that the index always matches the grid row.
      groupOf[static_cast<size_t>(r)] = group;
      if (!grid.IsTicked(r))
        continue;
      // The comparison is with the last written row, not the previous grid row. If the first row
      // of a part is unticked, its next ticked row still starts the part. The separate flag is
      // needed because the first part name may be empty.
      const bool start = !lastWrittenGroupSet || group != lastWrittenGroup;
      lastWrittenGroupSet = true;
      lastWrittenGroup = group;
      // The first ticked row goes to table row 2, and written ends as the number of data rows.
      // With grid rows 0 and 2 ticked, they land in table rows 2 and 3.
      const int tr = 2 + written++;
      tableRow[static_cast<size_t>(r)] = tr;
      starts[static_cast<size_t>(r)] = start;
      int c = 1;
      for (int col : kExportCols) {
        const std::string text = grid.GetCellText(r, col);
        // The part name is written once, at the start of its part, and taken from the carried name
        // because the row's own cell may be empty.
        if (col != G::kColPart || start)
          sink.SetCellValue(tr, c, col == G::kColPart ? group : text);
        // The sink is asked with the grid's indexes, but the alignment is set at the table's.
        if (sink.IsCenterAlign(r, col))
          sink.SetCenterAlign(tr, c);
        else
          sink.SetLeftAlign(tr, c);
        if (text == kCondensing)
          sink.SetCellTextColor(tr, c, kDewRed);
        ++c;
      }
    }
  }
  sink.SetGridLine(1, 1, written, 3);
  // Turns each merge of grid rows into one of table rows. Ticked rows are numbered without gaps,
  // so a merge over grid rows 0 to 3 with only 1 and 3 ticked becomes table rows 2 to 3.
  for (const CMergeCell& merge : grid.GetMergeCells()) {
    // A merge whose first row is not found in the grid is skipped.
    const int first = grid.IndexOf(merge.m_pRow);
    if (first < 0)
      continue;
    int firstTable = 0, lastTable = 0, firstGrid = -1;
    for (int r = first; r < first + merge.m_nRows && r < grid.GetRowCount(); ++r) {
      const int tr = tableRow[static_cast<size_t>(r)];
      if (tr == 0)
        continue;
      if (firstTable == 0) {
        firstTable = tr;
        firstGrid = r;
      }
      lastTable = tr;
    }
    if (firstTable == 0)
      continue;
    // When two neighbouring merges have the same part name, the second one's first row was not
    // taken as a start and its cell is still empty. The name is filled in here so that the merged
    // cell shows it.
    if (!starts[static_cast<size_t>(firstGrid)])
      sink.SetCellValue(firstTable, 1, groupOf[static_cast<size_t>(firstGrid)]);
    // A merge with one written row left needs no merging.
    if (lastTable > firstTable)
      sink.AddMergeCell(firstTable, 1, lastTable, 1);
  }
  sink.FinishMergeCells();
  sink.OnEndGet();
  return true;
}

// ---- the entry ----------------------------------------------------------------------------------------

void ShowNodeDewCheck() {
  // FillFromLibrary reads this same global library, so it is reloaded before the dialog exists.
  // With an empty library no dialog opens.
  CNewLinearThermalLib::g_NewLTLib.ReLoad();
  if (CNewLinearThermalLib::g_NewLTLib.IsEmpty())
    return;
  // The lock and the resource override are locals declared before the dialog, so they hold during
  // DoModal and are released after the dialog is destroyed.
  AcAxDocLock lock;
  CAcModuleResourceOverride resources;
  CJWDCDewChkDlg dlg(acedGetAcadFrame());
  dlg.DoModal();
}
