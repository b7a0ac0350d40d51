// CCalcSurfTDlg.cpp - the dialogs and commands of the summer inner-surface maximum temperature check.
#include "checktools/CCalcSurfTDlg.h"

#include "app/CurWorkSet.h"
#include "foundation/StrArr.h"
#include "foundation/SVeskUtil.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "model/CWorkSetAcSystems.h"
#include "model/CWorkSetSunRadCity.h"
#include "model/SEBuilding.h"
#include "model/StdPredicates.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CQxcsItemEx.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"
#include "simulation/ModelBuilders.h"

#include "CQxcs.h"
#include "CSunRadDataCityName.h"

#include "records/CPrWall.h"

#include "cad/AcAxDocLock.h"
#include "cad/AcDbObject.h"
#include "cad/AdsCodes.h"
#include "draftkernel/EntitySelection.h"
#include "draftkernel/RBList.h"
#include "draftkernel/TDbWall.h"
#include "draftkernel/XPoint.h"
#include "ui/MessageBoxService.h"
#include "draftkernel/CSGridTreeRow.h"
#include "ui/CAcModuleResourceOverride.h"
#include "ui/CDC.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/NumberText.h"
#include "base/PrivateProfile.h"
#include "base/StrFormat.h"
#include "base/Text.h"

namespace {

// Two dialogs show the inner-surface maximum temperature of constructions from the current work
// set's library. The single dialog calculates one wall or roof as soon as it is selected or picked
// in the drawing; the table dialog lists the constructions a building model uses, by orientation,
// and calculates the ticked rows. Each command prepares the solar radiation city before its dialog
// opens and unloads the weather library after it closes. In the table dialog the grid must get its
// context before rows can be calculated, and each row carries the construction id and orientation
// that calculation and report read back.
constexpr COLORREF kRed = 255;
// A COLORREF holds red in its low byte, so this is red 235, green 235, blue 225.
constexpr COLORREF kParentBack = 235 | (235 << 8) | (225 << 16);

// Groups of the table dialog. The single dialog's two lists below also offer partition and
// side-panel groups that the table leaves out.
const char* const kTableGroups[] = {"屋顶", "外墙", "梁柱", "热桥梁", "凸窗顶板"};
const char* const kWallGroups[] = {"外墙", "阳台隔墙", "梁柱", "热桥梁", "热桥板", "凸窗侧板"};
const char* const kRoofGroups[] = {"屋顶", "凸窗顶板"};

std::string Alias(const std::string& key) { return CVesStdSetting::g_stdSet.StructGrpKey2Alias(key); }

TStructLib* CurLib() {
  // Points into the work set, which keeps ownership; null without a current work set, so callers
  // test it.
  TWorkSet* ws = GetCurWorkSet();
  return ws ? &ws->m_structLib : nullptr;
}

// The limit te,max "%.1f"; "－" when the record has no summer maximum temperature (the record's
// fallback is no published value).
std::string LimitText(CQxcsItem& record, double teMax) {
  return Trim(record.GetFieldText("MaxTemp")).empty() ? std::string("－") : StrFormat("%.1f", teMax);
}

// Registers both templates in one go, which is why finding the first one is enough to skip the
// work. Both dialog constructors call it, so the templates exist before DoModal needs them.
void EnsureCalcSurfTDlgTemplates() {
  if (CUiResources::Find(VESK_MODULE_NAME, CCalcSurfT2Dlg::IDD))
    return;
  CDialogTemplate t2;
  t2.id = CCalcSurfT2Dlg::IDD;
  t2.caption = "隔热计算";
  t2.rect = DialogUnitsRect(0, 0, 330, 260);
  t2.Add("check", CCalcSurfT2Dlg::IDC_USE_CITY, "太阳辐射数据采用", DialogUnitsRect(7, 7, 80, 10));
  t2.Add("combo", CCalcSurfT2Dlg::IDC_CITY, "", DialogUnitsRect(90, 6, 80, 60));
  t2.Add("static", -1, "温度限值", DialogUnitsRect(180, 8, 36, 8));
  t2.Add("edit", CCalcSurfT2Dlg::IDC_LIMIT, "", DialogUnitsRect(218, 6, 40, 12));
  t2.Add("custom", CCalcSurfT2Dlg::IDC_GRID, "", DialogUnitsRect(7, 24, 316, 208));
  t2.Add("button", CCalcSurfT2Dlg::IDC_CALC_ALL, "全部计算", DialogUnitsRect(90, 239, 50, 14));
  t2.Add("button", CCalcSurfT2Dlg::IDC_REPORT, "输出报告", DialogUnitsRect(145, 239, 50, 14));
  t2.Add("button", IDOK, "关闭", DialogUnitsRect(200, 239, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t2);

  CDialogTemplate t;
  t.id = CCalcSurfTDlg::IDD;
  t.caption = "内表面温度";
  t.rect = DialogUnitsRect(0, 0, 240, 190);
  // Starts the radio group, so DDX_Radio yields 0 for the wall button and 1 for the roof button.
  t.Add("radio", CCalcSurfTDlg::IDC_WALL, "外墙", DialogUnitsRect(7, 7, 40, 10)).Group();
  t.Add("radio", CCalcSurfTDlg::IDC_ROOF, "屋顶", DialogUnitsRect(7, 40, 40, 10));
  t.Add("button", CCalcSurfTDlg::IDC_PICK, "选取外墙<", DialogUnitsRect(50, 6, 50, 12));
  t.Add("combo", CCalcSurfTDlg::IDC_ORIENT, "", DialogUnitsRect(105, 6, 50, 60));
  // Goes into the control added last, so nothing may be added between the combo and this loop. The
  // order matters too: the list index 0 to 4 is used directly as the orientation code.
  for (const char* o : {"东向", "南向", "西向", "北向", "水平"})
    t.controls.back().items.push_back(o);
  t.Add("combo", CCalcSurfTDlg::IDC_WALLS, "", DialogUnitsRect(7, 22, 226, 80));
  t.Add("combo", CCalcSurfTDlg::IDC_ROOFS, "", DialogUnitsRect(7, 54, 226, 80));
  const std::pair<int, const char*> edits[] = {{CCalcSurfTDlg::IDC_MAX, "最高温度"},  {CCalcSurfTDlg::IDC_LIMIT, "温度限值"},
                                               {CCalcSurfTDlg::IDC_AVG, "平均温度"},  {CCalcSurfTDlg::IDC_V, "衰减度ν"},
                                               {CCalcSurfTDlg::IDC_DELAY, "延迟时间ξ"}, {CCalcSurfTDlg::IDC_BELTA, "衰减倍数β"}};
  // Six rows 15 units apart start at 74; the last begins at 149 and ends at 161, clear of the
  // close button at 170.
  int y = 74;
  for (const auto& [id, label] : edits) {
    t.Add("static", -1, label, DialogUnitsRect(7, y + 2, 60, 8));
    t.Add("edit", id, "", DialogUnitsRect(70, y, 60, 12));
    y += 15;
  }
  t.Add("check", CCalcSurfTDlg::IDC_RECORD, "记录中间结果", DialogUnitsRect(140, 76, 90, 10));
  t.Add("button", CCalcSurfTDlg::IDC_SHOW, "查看", DialogUnitsRect(140, 91, 40, 14));
  t.Add("button", CCalcSurfTDlg::IDC_CLEAR, "清空", DialogUnitsRect(185, 91, 40, 14));
  t.Add("check", CCalcSurfTDlg::IDC_REPORT, "输出报告(&E)", DialogUnitsRect(140, 110, 90, 10));
  t.Add("button", IDOK, "关闭", DialogUnitsRect(95, 170, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

} // namespace

// ---- CCalcSurfT2Grid ------------------------------------------------------------------------------

CCalcSurfT2Grid::CCalcSurfT2Grid() {
  // The order of these calls must match the kCol indexes, by which the cells are addressed
  // everywhere else.
  AppendColumn("类型", 60);
  AppendColumn("构造", 200);
  AppendColumn("计算", 30);
  AppendColumn("最高温度(℃)", 80);
  AppendColumn("结论", 60);
  SetColPosFix(1);
  SetAutoFillRight(true);
}

// Builds one row per used construction and orientation: a wall construction gives four rows, a
// roof one. Nothing is calculated here; the dialog calls CalcTicked afterwards.
void CCalcSurfT2Grid::Fill(SEBuilding& building, TStructLib& lib) {
  // Kept for CalcRow, so the library must outlive the use of the grid.
  m_pLib = &lib;
  DeleteAll();
  // Merged cells are tied to the old rows and have to go with them.
  ClearMergeCells();
  for (const char* key : kTableGroups) {
    TItemGroup* group = lib.GetStructGroup(key);
    if (!group)
      continue;
    const bool horizontal = std::string(key) == "屋顶" || std::string(key) == "凸窗顶板";
    CSGridRow* first = nullptr;
    int rows = 0;
    for (long i = 0; i < group->GetLength(); ++i) {
      const TMatStruct* st = dynamic_cast<const TMatStruct*>(group->GetAt(i));
      // Entries of another type and constructions the building does not use get no row.
      if (!st || !building.GetStructIdUsed(static_cast<int>(st->GetId())))
        continue;
      // Horizontal parts have only orientation 4. For the others east and west come before south
      // and north, which puts an outer wall's initially ticked rows first.
      const std::vector<int> orients = horizontal ? std::vector<int>{4} : std::vector<int>{0, 2, 1, 3};
      for (int o : orients) {
        CSGridRow* row = AppendRow();
        const int r = IndexOf(row);
        // CalcRow and TickedRows identify the row by this data, not by its displayed text.
        row->SetRowData(new COriStructId(o, static_cast<int>(st->GetId())));
        SetCellText(r, kColType, Alias(key));
        SetCellText(r, kColStruct, std::string(SVeskUtil::GetOriDesc(o)) + ":" + st->GetName());
        // Roofs and the east and west rows of outer walls start ticked; the user ticks other rows
        // when they are wanted.
        const bool ticked = std::string(key) == "屋顶" || (std::string(key) == "外墙" && (o == 0 || o == 2));
        SetCellText(r, kColCalc, ticked ? "1" : "");
        if (!first)
          first = row;
        ++rows;
      }
    }
    // Merges the type cell over the whole group: two used wall constructions make eight rows under
    // one label. A single row needs no merge.
    if (rows > 1)
      AddMergeCell(first, rows, kColType, 1);
  }
}

// Only text that parses as a nonzero whole number counts, so both "" from Fill and "0" from a
// click read as not ticked.
bool CCalcSurfT2Grid::IsTicked(int row) const {
  int on = 0;
  return ParseWholeInt(GetCellText(row, kColCalc), on) && on != 0;
}

void CCalcSurfT2Grid::CalcRow(int row) {
  CSGridRow* r = GetRow(row);
  const auto* data = r ? dynamic_cast<const COriStructId*>(r->GetRowData()) : nullptr;
  if (!data)
    return;
  // The old result is emptied before any check that can return, so an unticked row does not keep a
  // verdict from earlier.
  SetCellText(row, kColMax, "");
  SetCellText(row, kColVerdict, "");
  if (!IsTicked(row) || !m_pLib || !m_pRecord)
    return;
  // Looked up by id at each calculation; a construction no longer in the library leaves the cells
  // empty.
  const TMatStruct* st = m_pLib->GetStruct(data->m_iStructId, nullptr);
  if (!st)
    return;
  const SSurfTRow result = CalcSurfTRow(*st, data->m_iOri, m_dTeMax, *m_pRecord);
  SetCellText(row, kColMax, result.m_sMax);
  SetCellText(row, kColVerdict, result.m_sVerdict);
}

void CCalcSurfT2Grid::CalcTicked() {
  // Unticked rows are passed over entirely, whereas calling CalcRow on them would empty their
  // result cells.
  for (int r = 0; r < GetRowCount(); ++r)
    if (IsTicked(r))
      CalcRow(r);
}

std::vector<SSurfTRowSel> CCalcSurfT2Grid::TickedRows() const {
  std::vector<SSurfTRowSel> rows;
  for (int r = 0; r < GetRowCount(); ++r) {
    const auto* data = dynamic_cast<const COriStructId*>(GetRow(r)->GetRowData());
    if (data && IsTicked(r))
      rows.push_back({data->m_iStructId, data->m_iOri});
  }
  return rows;
}

// Makes the calculation column act as a check box: a click flips the text, recalculates that row
// and redraws. Both paths return false, so the text is not edited by hand.
bool CCalcSurfT2Grid::OnBeforeEdit(CSGridCell& cell) {
  if (cell.GetColIndex() != kColCalc)
    return false;
  const int row = cell.GetRowIndex();
  SetCellText(row, kColCalc, IsTicked(row) ? "0" : "1");
  // Must follow the flip, because CalcRow reads the tick: switching on fills the result, switching
  // off empties it.
  CalcRow(row);
  Refresh();
  return false;
}

// The colour hangs on the exact verdict text, so a change of wording in the calculation must be
// repeated here and in OnBeforeRefresh.
COLORREF CCalcSurfT2Grid::GetTextColor(const CSGridCell& cell) const {
  return cell.GetText() == "不满足" ? kRed : CGridMerge::GetTextColor(cell);
}

COLORREF CCalcSurfT2Grid::GetBackColor(const CSGridCell& cell) const {
  const auto* tree = dynamic_cast<const CSGridTreeRow*>(cell.GetRow());
  return tree && tree->IsParentRow() ? kParentBack : CGridMerge::GetBackColor(cell);
}

void CCalcSurfT2Grid::OnBeforeRefresh(CSGridCell& cell) {
  CGridMerge::OnBeforeRefresh(cell);
  // There is a device context only while painting; at other times nothing is coloured. A parent
  // row gets its background and skips the verdict test.
  if (CDC* dc = GetPaintDC()) {
    const auto* tree = dynamic_cast<const CSGridTreeRow*>(cell.GetRow());
    if (tree && tree->IsParentRow())
      dc->SetBkColor(kParentBack);
    else if (cell.GetText() == "不满足")
      dc->SetTextColor(kRed);
  }
}

// ---- CCalcSurfT2Dlg ---------------------------------------------------------------------------------

std::vector<std::string> LoadSunRadCityList() {
  const std::string text =
      GetPrivateProfileStringA("列表", "城市列表", "", ResolvePath(g_sAppRoot + "sys\\CitySunRad.ini"));
  std::vector<std::string> items, cities;
  StrToStrArr(text, items, ',');
  // Blank entries are dropped and the others trimmed, so "A, ,B" gives A and B. A missing file or
  // key gives an empty list through the empty default.
  for (const std::string& item : items)
    if (!Trim(item).empty())
      cities.push_back(Trim(item));
  return cities;
}

CCalcSurfT2Dlg::CCalcSurfT2Dlg(SEBuilding* building, CWnd* parent)
    : CAcUiDialog(IDD, parent), m_pBuilding(building) {
  EnsureCalcSurfTDlgTemplates();
  // Read once, so that the limit field, the grid and the report all work with the same figure.
  m_dTeMax = GetCurEnvSetting().GetQXCS().GetEncSummerMaxTemp();
  GetMessageMap().OnCommand(IDC_CALC_ALL, [this] { OnCalcAll(); });
  GetMessageMap().OnCommand(IDC_REPORT, [this] { OnReport(); });
  GetMessageMap().OnCommand(IDC_USE_CITY, [this] { OnUseCity(); });
  GetMessageMap().OnCommand(IDC_CITY, [this] { OnCityChange(); }, CBN_SELCHANGE);
}

CCalcSurfT2Dlg::~CCalcSurfT2Dlg() = default;

void CCalcSurfT2Dlg::DoDataExchange(CDataExchange* pDX) {
  CAcUiDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CITY, m_cityCombo);
  DDX_Check(pDX, IDC_USE_CITY, m_bUseCity);
}

bool CCalcSurfT2Dlg::OnInitDialog() {
  // The base call has to come first: the data exchange it runs attaches m_cityCombo to its
  // control, and the lines below already use it.
  CAcUiDialog::OnInitDialog();
  m_cityCombo.ResetContent();
  for (const std::string& city : LoadSunRadCityList())
    m_cityCombo.AddString(city);
  // A city absent from the list makes the search return -1, and selecting -1 leaves the combo
  // without a selection.
  if (g_pSunRadCity)
    m_cityCombo.SetCurSel(m_cityCombo.FindStringExact(-1, g_pSunRadCity->CityName()));
  SetDlgItemText(IDC_LIMIT, LimitText(GetCurEnvSetting().GetQXCS(), m_dTeMax));
  m_grid.Create(this, IDC_GRID, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER);
  CQxcsItem& record = GetCurEnvSetting().GetQXCS();
  const std::string lacks = SurfTClimateLacks(record);
  // Names the missing climate values once on the command line; the table is still filled so that
  // the constructions can be seen.
  if (!lacks.empty())
    adsout << "\n城市" << record.m_sCity << "的气象参数缺少" << lacks << "，不计算内表面最高温度。";
  if (TStructLib* lib = CurLib(); lib && m_pBuilding) {
    // Library, record and limit must be in place before CalcTicked below, since CalcRow returns
    // without a result when the library or record is null.
    m_grid.SetContext(lib, &record, m_dTeMax);
    m_grid.Fill(*m_pBuilding, *lib);
  }
  m_cityCombo.EnableWindow(m_bUseCity);
  m_grid.CalcTicked();
  m_grid.Refresh();
  return true;
}

// Blocks the three buttons while a calculation or report runs, so that neither can be started
// again nor the dialog closed through them.
void CCalcSurfT2Dlg::EnableButtons(bool enable) {
  for (int id : {IDC_CALC_ALL, IDC_REPORT, IDOK})
    if (CWnd* w = GetDlgItem(id))
      w->EnableWindow(enable);
}

void CCalcSurfT2Dlg::OnCalcAll() {
  EnableButtons(false);
  for (int r = 0; r < m_grid.GetRowCount(); ++r) {
    // Every row is ticked, including those the user had switched off, and stays ticked for a later
    // report.
    m_grid.SetCellText(r, CCalcSurfT2Grid::kColCalc, "1");
    m_grid.CalcRow(r);
  }
  EnableButtons(true);
  m_grid.Refresh();
}

void CCalcSurfT2Dlg::OnReport() {
  TStructLib* lib = CurLib();
  if (!lib || !m_pBuilding)
    return;
  EnableButtons(false);
  // Passes only the ticked rows, as pairs of construction id and orientation.
  WriteSurfTRowsReport(*m_pBuilding, m_grid.TickedRows(), m_dTeMax, GetCurEnvSetting().GetQXCS(), *lib);
  EnableButtons(true);
}

void CCalcSurfT2Dlg::OnUseCity() {
  // Fetches the new state of the check box first; m_bUseCity would otherwise still hold the old
  // one.
  UpdateData(true);
  m_cityCombo.EnableWindow(m_bUseCity);
}

void CCalcSurfT2Dlg::OnCityChange() {
  const int sel = m_cityCombo.GetCurSel();
  if (sel < 0 || !g_pSunRadCity)
    return;
  // Changes the shared city object at once, but no row is calculated here. The flag set below
  // tells CmdGRJS2 that the user made a choice, which it stores only if the dialog ends with OK.
  g_pSunRadCity->SetCityName(m_cityCombo.GetLBText(sel));
  g_pSunRadCity->SetCityNameValid(true);
  m_bCityChosen = true;
}

// ---- CCalcSurfTDlg ----------------------------------------------------------------------------------

CCalcSurfTDlg::CCalcSurfTDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {
  EnsureCalcSurfTDlgTemplates();
  // Created here without a window; OnInitDialog makes the hidden window, and the show button only
  // reveals it.
  m_history = std::make_unique<CDlgHistory>(CurLib());
  GetMessageMap().OnCommand(IDC_WALLS, [this] { OnWallOrOrient(); }, CBN_SELCHANGE);
  GetMessageMap().OnCommand(IDC_ORIENT, [this] { OnWallOrOrient(); }, CBN_SELCHANGE);
  GetMessageMap().OnCommand(IDC_ROOFS, [this] { OnRoof(); }, CBN_SELCHANGE);
  GetMessageMap().OnCommand(IDC_WALL, [this] { OnKind(); });
  GetMessageMap().OnCommand(IDC_ROOF, [this] { OnKind(); });
  GetMessageMap().OnCommand(IDC_PICK, [this] { OnPick(); });
  GetMessageMap().OnCommand(IDC_SHOW, [this] { m_history->ShowWindow(SW_SHOW); });
  GetMessageMap().OnCommand(IDC_CLEAR, [this] { m_history->Grid().ClearHistory(); });
  GetMessageMap().OnCommand(IDC_RECORD, [this] { UpdateData(true); });
  GetMessageMap().OnCommand(IDC_REPORT, [this] { UpdateData(true); });
}

CCalcSurfTDlg::~CCalcSurfTDlg() {
  // The window exists only if OnInitDialog ran, hence the test of the handle as well as the
  // pointer.
  if (m_history && m_history->GetSafeHwnd())
    m_history->DestroyWindow();
}

void CCalcSurfTDlg::DoDataExchange(CDataExchange* pDX) {
  CAcUiDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ORIENT, m_oriCombo);
  DDX_Control(pDX, IDC_WALLS, m_wallCombo);
  DDX_Control(pDX, IDC_ROOFS, m_roofCombo);
  DDX_Radio(pDX, IDC_WALL, m_iKind);
  DDX_Check(pDX, IDC_RECORD, m_bRecord);
  DDX_Check(pDX, IDC_REPORT, m_bReport);
}

bool CCalcSurfTDlg::OnInitDialog() {
  CAcUiDialog::OnInitDialog();
  if (TStructLib* lib = CurLib()) {
    // Generic because the two group arrays differ in length, and passing them by reference keeps
    // the length for the loop.
    auto fill = [lib](CComboBox& combo, auto& groups) {
      combo.ResetContent();
      for (const char* key : groups) {
        TItemGroup* group = lib->GetStructGroup(key);
        // A group the library does not have ends the loop at once through the null test in its
        // condition.
        for (long i = 0; group && i < group->GetLength(); ++i)
          if (const auto* st = dynamic_cast<const TMatStruct*>(group->GetAt(i))) {
            const int at = combo.AddString(Alias(key) + ":" + st->GetName());
            // The id is attached at the index AddString returned, which stays right even if the
            // combo sorts its entries. OnWallOrOrient and OnRoof read it back.
            combo.SetItemData(at, static_cast<std::uintptr_t>(st->GetId()));
          }
      }
      combo.SetDroppedWidth(250);
    };
    fill(m_wallCombo, kWallGroups);
    fill(m_roofCombo, kRoofGroups);
  }
  m_oriCombo.SetCurSel(2); // 西向
  CQxcsItem& record = GetCurEnvSetting().GetQXCS();
  SetDlgItemText(IDC_LIMIT, LimitText(record, record.GetEncSummerMaxTemp()));
  EnableForKind();
  {
    // The document lock covers only the creation of the history window and ends with this block.
    AcAxDocLock lock;
    m_history->CreateHidden(this);
  }
  return true;
}

void CCalcSurfTDlg::EnableForKind() {
  const bool wall = m_iKind == 0;
  for (int id : {IDC_PICK, IDC_WALLS, IDC_ORIENT})
    if (CWnd* w = GetDlgItem(id))
      w->EnableWindow(wall);
  if (CWnd* w = GetDlgItem(IDC_ROOFS))
    w->EnableWindow(!wall);
}

void CCalcSurfTDlg::OnKind() {
  // m_iKind has to be refreshed before EnableForKind, which decides by it which controls are
  // usable.
  UpdateData(true);
  EnableForKind();
}

// Serves both the wall and the orientation combo. Until a wall is selected the index is -1 and
// nothing is calculated.
void CCalcSurfTDlg::OnWallOrOrient() {
  const int sel = m_wallCombo.GetCurSel();
  if (sel < 0)
    return;
  int orient = m_oriCombo.GetCurSel();
  // Without a valid orientation the wall is taken as facing south, index 1.
  if (orient < 0 || orient > 4)
    orient = 1;
  Calc(static_cast<int>(m_wallCombo.GetItemData(sel)), orient);
}

void CCalcSurfTDlg::OnPick() {
  AcDbObjectId id;
  XPoint picked;
  const RBList filter(RTDXF0, "QEL_WALL");
  // Cancelling the selection leaves the dialog and its figures as they were.
  if (SelectEntity1("\n选择外墙：", id, picked, filter) != RTNORM)
    return;
  TDbWall* wall = nullptr;
  if (acdbOpenObject(wall, id, AcDb::kForRead) != Acad::eOk || !wall)
    return;
  if (wall->GetCatalog() != TDbWall::kExterior) {
    // The wall was opened for reading and must be closed on each way out, here before the message
    // box waits for the user.
    wall->close();
    AfxMessageBox("所选不是外墙");
    return;
  }
  CPrWall record;
  record.GetDataFrom(wall);
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  int orient = record.m_iOrient;
  // -1 means no orientation is stored. The standard is asked first for the type of a vertical
  // surface, tilt 90°; if it has none, the outward direction at the picked point decides,
  // converted from radians, so π/2 becomes 90°.
  if (orient == -1)
    orient = std.CalTiltType(90.0);
  if (orient == -1)
    orient = std.CalAzimuthType(wall->GetBaseCurve().ExtDirection(picked) * 180.0 / 3.14159265358979323846, nullptr);
  // The record already holds the structure id, so the wall can be closed before the calculation.
  wall->close();
  TStructLib* lib = CurLib();
  const TMatStruct* st = lib ? lib->GetAppliedStruct(record.m_lStructID, "外墙") : nullptr;
  if (st)
    Calc(static_cast<int>(st->GetId()), orient);
}

void CCalcSurfTDlg::OnRoof() {
  const int sel = m_roofCombo.GetCurSel();
  // A roof is always calculated with orientation 4, the horizontal one; the orientation combo
  // plays no part.
  if (sel >= 0)
    Calc(static_cast<int>(m_roofCombo.GetItemData(sel)), 4);
}

void CCalcSurfTDlg::Calc(int structId, int orient) {
  // Fetches the current state of the record and report boxes, which the calculation below depends
  // on.
  UpdateData(true);
  TStructLib* lib = CurLib();
  const TMatStruct* st = lib ? lib->GetStruct(structId, nullptr) : nullptr;
  if (!st)
    return;
  // Stays empty when no report is wanted; CalcSurfTSingle receives it either way.
  std::function<void()> report;
  if (m_bReport)
    report = [lib] { WriteSurfTSingleReport(lib); };
  const SSurfTResult r =
      CalcSurfTSingle(*st, orient, GetCurEnvSetting().GetQXCS(), &m_history->Grid(), m_bRecord, report);
  // An invalid result puts "－" into all five fields, so figures of the previous construction do
  // not remain on screen.
  auto show = [this, &r](int id, double v, const char* fmt) {
    SetDlgItemText(id, r.bValid ? StrFormat(fmt, v) : std::string("－"));
  };
  show(IDC_AVG, r.dAvg, "%.3f");
  show(IDC_MAX, r.dMax, "%.3f");
  show(IDC_V, r.dV, "%.2f");
  show(IDC_DELAY, r.dDelay, "%.2f");
  show(IDC_BELTA, r.dBelta, "%.2f");
}

// ---- the commands -------------------------------------------------------------------------------------

void CmdGRJS() {
  // The city is worked out for the figures shown; the dialog offers no choice of it, so nothing of
  // it is stored.
  CStoredSunRadCity storedCity;
  // Has to follow storedCity, which must see the stored city before this call works one out.
  EnsureSunRadDataCity();
  {
    // The inner block ends the dialog, the resource override and the lock before the weather
    // library is unloaded.
    AcAxDocLock lock;
    CAcModuleResourceOverride resources;
    CCalcSurfTDlg dlg;
    dlg.DoModal();
  }
  GetWeaLib().Unload();
}

void CmdGRJS2() {
  // The model built for the figures initialises the systems: kept as stored.
  CStoredAcSystems storedSystems;
  SEBuilding building;
  // Without a usable model the command ends before a city is worked out or a dialog appears.
  if (!InitRuleAndBud(building))
    return;
  // Only a city the user picked and confirmed is stored; the one worked out for the figures is not.
  CStoredSunRadCity storedCity;
  EnsureSunRadDataCity();
  {
    AcAxDocLock lock;
    CAcModuleResourceOverride resources;
    CCalcSurfT2Dlg dlg(&building);
    // DoModal runs first, so CityChosen is asked about the finished dialog. A city picked in a
    // dialog that is then cancelled is not committed.
    if (dlg.DoModal() == IDOK && dlg.CityChosen())
      storedCity.Commit();
  }
  GetWeaLib().Unload();
}
