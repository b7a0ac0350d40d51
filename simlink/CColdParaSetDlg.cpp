// CColdParaSetDlg.cpp - the cooling plant dialog and its grids.
#include "simlink/CColdParaSetDlg.h"

#include "simlink/PlantGridRows.h"

#include "settings/CDornColdPara.h"
#include "settings/CEGlobalSetting.h"
#include "settings/IWorkSetAcSystems.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CComboBox.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/HostFrame.h"
#include "ui/MessageBoxService.h"

#include "base/NumberText.h"

#include <optional>
#include <vector>

namespace {

// The energy kind of the total-energy index.
constexpr int kTotalEnergyKind = 35;

const char* const kAirCooled[] = {"风冷-螺杆式冷水机组", "空气源热泵机组"};

void EnsureColdParaSetDlgTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CColdParaSetDlg::IDD))
    return;
  using D = CColdParaSetDlg;
  CDialogTemplate t;
  t.id = D::IDD;
  t.caption = "冷源机房";
  t.rect = DialogUnitsRect(0, 0, 381, 335);
  t.Add("check", D::IDC_NO_CENT_COOL, "无集中冷源", DialogUnitsRect(7, 5, 80, 10));
  t.Add("static", D::IDC_EHR_LABEL, "冷冻水泵耗电输热比", DialogUnitsRect(120, 6, 80, 10));
  t.Add("edit", D::IDC_EHR, "", DialogUnitsRect(204, 4, 50, 12));
  t.Add("frame", -1, "机组类型", DialogUnitsRect(4, 18, 373, 70));
  t.Add("custom", D::IDC_CHILL_GRID, "", DialogUnitsRect(8, 28, 365, 56));
  t.Add("frame", D::IDC_COOL_PUMP_GROUP, "", DialogUnitsRect(4, 90, 373, 66));
  t.Add("check", D::IDC_COOL_PUMP, "冷却水泵", DialogUnitsRect(10, 90, 50, 10));
  t.Add("custom", D::IDC_COOL_PUMP_GRID, "", DialogUnitsRect(8, 102, 365, 50));
  t.Add("frame", -1, "冷冻水泵", DialogUnitsRect(4, 158, 373, 66));
  t.Add("custom", D::IDC_FREEZE_PUMP_GRID, "", DialogUnitsRect(8, 168, 365, 52));
  t.Add("frame", -1, "部分负荷参数", DialogUnitsRect(4, 226, 373, 84));
  t.Add("custom", D::IDC_LOAD_GRID, "", DialogUnitsRect(8, 236, 365, 70));
  t.Add("default", IDOK, "确 定", DialogUnitsRect(260, 315, 50, 14));
  t.Add("button", IDCANCEL, "取 消", DialogUnitsRect(320, 315, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

using plantgrid::AskDeleteRow;
using plantgrid::D;
using plantgrid::G;
using plantgrid::PostToParent;

// Any row but the last (the row for a new entry) can be deleted.
bool DeleteCurrentRow(CSGrid& grid) { return plantgrid::DeleteCurrentRow(grid, 0); }

} // namespace

bool RefuseCell(const char* message) {
  MessageBoxService::Show(message, "", MB_OK);
  return false;
}

// ---- Chillers ----

void CChillUnitGrid::InitColumns() {
  AppendColumn("类型", 180);
  GetCol(0)->SetComboEdit();
  AppendColumn("额定制冷量(kW)", 120);
  AppendColumn("额定性能系数(COP)", 120);
  AppendColumn("台数", 60);
}

void CChillUnitGrid::SetRow(int row, const CDornChillUnit& unit) {
  SetCellText(row, 0, unit.GetTypeStr());
  SetCellText(row, 1, G(unit.CoolCapacity));
  SetCellText(row, 2, G(unit.COP));
  SetCellText(row, 3, D(unit.Num));
}

void CChillUnitGrid::AddUnit(const CDornChillUnit& unit) {
  AppendRow();
  SetRow(GetRowCount() - 1, unit);
}

void CChillUnitGrid::AddEmptyRow() { AppendRow(); }

bool CChillUnitGrid::AllAirCooled() const {
  for (int r = 0; r < GetRowCount(); ++r) {
    const std::string type = GetCellText(r, 0);
    if (!type.empty() && type != kAirCooled[0] && type != kAirCooled[1])
      return false;
  }
  return true;
}

double CChillUnitGrid::TotalCapacity() const {
  return plantgrid::CapacityTimesCount(*this, 1, 3);
}

void CChillUnitGrid::OnCellComboString(CSGridCell& cell, CComboBox& combo) {
  (void)cell;
  std::vector<std::string> names;
  CDornChillUnit::GetAllTypeStr(names);
  for (const std::string& name : names)
    combo.AddString(name);
}

void CChillUnitGrid::OnCellComboSelChange(CSGridCell& cell, CComboBox& combo) {
  const int sel = combo.GetCurSel();
  if (sel >= 0)
    cell.SetText(combo.GetLBText(sel));
  PostToParent(*this, WM_COLD_REFRESH);
}

bool CChillUnitGrid::OnModified(CSGridCell& cell, std::string& newText) {
  const int col = cell.GetColIndex(), row = cell.GetRowIndex();
  std::string refusal;
  const std::optional<double> typed = plantgrid::TypedCell(*this, row, col, newText, col == 3, refusal);
  if (col >= 1 && !typed)
    return RefuseCell(refusal.c_str());
  if ((col == 1 || col == 2) && *typed < -0.001)
    return RefuseCell("数据必须大于等于0");
  if (col == 3 && *typed < 1)
    return RefuseCell("台数必须大于等于1");
  if (row == GetRowCount() - 1) {
    SetRow(row, CDornChillUnit());
    cell.SetText(newText);
    AddEmptyRow();
  }
  PostToParent(*this, WM_COLD_RECALC);
  return true;
}

void CChillUnitGrid::DeleteCurrent() {
  if (DeleteCurrentRow(*this))
    PostToParent(*this, WM_COLD_RECALC);
}

void CChillUnitGrid::OnRClickRow(int row, int col, CPoint at) {
  (void)col;
  if (row >= 0 && row < GetRowCount() - 1 && AskDeleteRow(*this, at))
    DeleteCurrent();
}

bool CChillUnitGrid::OnKeyDelete() {
  DeleteCurrent();
  return true;
}

// ---- Pumps ----

void CPumpGrid::InitColumns() {
  AppendColumn("类型", 80);
  GetCol(0)->SetComboEdit();
  AppendColumn("轴功率(KW)", 80);
  AppendColumn("扬程(米)", 70);
  AppendColumn("供回水温差(°C)", 100);
  AppendColumn("设计工作点效率(%)", 120);
  AppendColumn("台数", 30);
}

void CPumpGrid::SetRow(int row, const CDornColdPump& pump) {
  SetCellText(row, 0, pump.GetTypeStr());
  SetCellText(row, 1, G(pump.ShaftPower));
  SetCellText(row, 2, G(pump.PressHead));
  SetCellText(row, 3, G(pump.DeltaT));
  SetCellText(row, 4, G(pump.Coef));
  SetCellText(row, 5, D(pump.Num));
}

void CPumpGrid::AddPump(const CDornColdPump& pump) {
  AppendRow();
  SetRow(GetRowCount() - 1, pump);
}

void CPumpGrid::AddEmptyRow() { AppendRow(); }

void CPumpGrid::OnCellComboString(CSGridCell& cell, CComboBox& combo) {
  (void)cell;
  std::vector<std::string> names;
  CDornColdPump::GetAllTypeStr(names);
  for (const std::string& name : names)
    combo.AddString(name);
}

bool CPumpGrid::OnModified(CSGridCell& cell, std::string& newText) {
  const int col = cell.GetColIndex(), row = cell.GetRowIndex();
  std::string refusal;
  const std::optional<double> typed = plantgrid::TypedCell(*this, row, col, newText, col == 5, refusal);
  if (col >= 1 && !typed)
    return RefuseCell(refusal.c_str());
  if (col >= 1 && col <= 3 && *typed < 0.001)
    return RefuseCell("数据必须大于0");
  if (col == 4 && (*typed < 0 || *typed > 100))
    return RefuseCell("数据必需在0～100之间");
  if (col == 5 && *typed < 1)
    return RefuseCell("台数必须大于等于1");
  if (row == GetRowCount() - 1) {
    SetRow(row, CDornColdPump(m_dHead, m_dShaftPower));
    cell.SetText(newText);
    AddEmptyRow();
  }
  return true;
}

void CPumpGrid::OnRClickRow(int row, int col, CPoint at) {
  (void)col;
  if (row >= 0 && row < GetRowCount() - 1 && AskDeleteRow(*this, at))
    DeleteCurrentRow(*this);
}

bool CPumpGrid::OnKeyDelete() {
  DeleteCurrentRow(*this);
  return true;
}

// ---- Part-load rows ----

void CLoadParaGrid::InitColumns() {
  AppendColumn("负荷率", 60);
  AppendColumn("机组制冷量（kW）", 100);
  AppendColumn("机组耗电量（kW）", 100);
  AppendColumn("冷却水泵耗电量（kW）", 120);
  AppendColumn("冷冻水泵开启台数", 0);
  AppendColumn("冷冻水泵耗电量（kW）", 140);
  GetCol(0)->SetReadOnly();
  GetCol(1)->SetReadOnly();
}

void CLoadParaGrid::AddRow(const CDornColdLoadPara& p) {
  AppendRow();
  const int r = GetRowCount() - 1;
  SetCellText(r, 0, p.LoadCoef + "%");
  SetCellText(r, 1, G(p.ColdCapacity));
  SetCellText(r, 2, G(p.ChillUnitE));
  SetCellText(r, 3, G(p.CoolPumpE));
  SetCellText(r, 4, D(p.OpenCount));
  SetCellText(r, 5, G(p.FreezePumpE));
}

void CLoadParaGrid::SetCapacities(double total) {
  if (GetRowCount() != 4)
    return;
  const double rates[4] = {0.25, 0.5, 0.75, 1.0};
  for (int r = 0; r < 4; ++r)
    SetCellText(r, 1, G(total * rates[r]));
  if (IsWindow())
    Invalidate();
}

bool CLoadParaGrid::OnBeforeEdit(CSGridCell& cell) { return cell.GetColIndex() != 0; }

void CLoadParaGrid::OnBeforeRefresh(CSGridCell& cell) {
  if (cell.GetColIndex() <= 1)
    cell.SetBackColor(kReadOnlyBack);
}

bool CLoadParaGrid::OnModified(CSGridCell& cell, std::string& newText) {
  const int col = cell.GetColIndex();
  if (col < 1)
    return true;
  std::string refusal;
  const std::optional<double> typed = plantgrid::TypedCell(*this, cell.GetRowIndex(), col, newText, col == 4, refusal);
  if (!typed)
    return RefuseCell(refusal.c_str());
  if (*typed < -0.001)
    return RefuseCell("数据必须大于等于0");
  return true;
}

// ---- The dialog ----

CColdParaSetDlg::CColdParaSetDlg(CWnd* parent)
    : CDialog(IDD, parent), m_coolPumpGrid(CDornColdPara::kCoolPumpHead, CDornColdPara::kCoolPumpShaftPower),
      m_freezePumpGrid(CDornColdPara::kFreezePumpHead, CDornColdPara::kFreezePumpShaftPower) {}

int CColdParaSetDlg::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureColdParaSetDlgTemplate();
  return CDialog::DoModal();
}

void CColdParaSetDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_NO_CENT_COOL, m_bNoCentCool);
  DDX_Check(pDX, IDC_COOL_PUMP, m_bCoolPump);
  DDX_Text(pDX, IDC_EHR, m_strEhr);
}

bool CColdParaSetDlg::OnInitDialog() {
  const unsigned style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER;
  m_chillGrid.Create(this, IDC_CHILL_GRID, style);
  m_coolPumpGrid.Create(this, IDC_COOL_PUMP_GRID, style);
  m_freezePumpGrid.Create(this, IDC_FREEZE_PUMP_GRID, style);
  m_loadGrid.Create(this, IDC_LOAD_GRID, style);
  m_chillGrid.InitColumns();
  m_coolPumpGrid.InitColumns();
  m_freezePumpGrid.InitColumns();
  m_loadGrid.InitColumns();
  if (TWorkSet* ws = GetCurWorkSetPtr()) {
    const CDornColdPara& p = ws->m_dornOptions.ColdPara;
    for (int i = 0; i < p.ChillUnits.Length(); ++i)
      m_chillGrid.AddUnit(p.ChillUnits[i]);
    m_chillGrid.AddEmptyRow();
    for (int i = 0; i < p.CoolPumps.Length(); ++i)
      m_coolPumpGrid.AddPump(p.CoolPumps[i]);
    m_coolPumpGrid.AddEmptyRow();
    for (int i = 0; i < p.FreezePumps.Length(); ++i)
      m_freezePumpGrid.AddPump(p.FreezePumps[i]);
    m_freezePumpGrid.AddEmptyRow();
    for (int i = 0; i < p.LoadParas.Length(); ++i)
      m_loadGrid.AddRow(p.LoadParas[i]);
    m_bNoCentCool = p.NoCentCool != 0;
    m_bCoolPump = p.NoCoolWaterPump == 0;
    m_strEhr = G(p.CoWaterPumpEHR);
    const int kind = veskSet.IsTARN() ? ws->m_dornOptions.CalcOpt.GetEnKind() : ws->GetEnType();
    m_bTotalEnergyMode = kind == kTotalEnergyKind;
    const IWorkSetAcSystems* systems = ws->GetAcSystems();
    if (systems && systems->IsNeedCentralCold() == 0)
      if (CWnd* w = GetDlgItem(IDC_NO_CENT_COOL))
        w->EnableWindow(false);
  }
  Show(IDC_EHR_LABEL, false);
  Show(IDC_EHR, false);
  CDialog::OnInitDialog();
  RefreshLayout();
  TotalEnergyLayout();
  return true;
}

void CColdParaSetDlg::Show(int id, bool show) {
  if (CWnd* w = GetDlgItem(id))
    w->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CColdParaSetDlg::RefreshLayout() {
  UpdateData(true);
  const bool noCoolingWater = m_bNoCentCool || m_chillGrid.AllAirCooled() || m_bTotalEnergyMode;
  m_chillGrid.ShowWindow(m_bNoCentCool ? SW_HIDE : SW_SHOW);
  m_freezePumpGrid.ShowWindow(m_bNoCentCool ? SW_HIDE : SW_SHOW);
  m_loadGrid.ShowWindow(m_bNoCentCool ? SW_HIDE : SW_SHOW);
  const bool coolPumps = !noCoolingWater && m_bCoolPump;
  m_coolPumpGrid.ShowWindow(coolPumps ? SW_SHOW : SW_HIDE);
  m_loadGrid.SetColWidth(3, coolPumps ? 120 : 0);
  if (CWnd* w = GetDlgItem(IDC_COOL_PUMP))
    w->EnableWindow(!noCoolingWater);
}

void CColdParaSetDlg::TotalEnergyLayout() {
  if (!m_bTotalEnergyMode)
    return;
  UpdateData(true);
  Show(IDC_COOL_PUMP_GROUP, false);
  Show(IDC_COOL_PUMP, false);
  Show(IDC_EHR_LABEL, !m_bNoCentCool);
  Show(IDC_EHR, !m_bNoCentCool);
  m_coolPumpGrid.ShowWindow(SW_HIDE);
  m_loadGrid.SetColWidth(3, 0);
  m_loadGrid.SetColWidth(5, 1);
  m_loadGrid.SetColWidth(4, 100);
}

bool CColdParaSetDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_NO_CENT_COOL) {
    RefreshLayout();
    TotalEnergyLayout();
    return true;
  }
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_COOL_PUMP) {
    RefreshLayout();
    return true;
  }
  return CDialog::OnCommand(wParam, lParam);
}

LRESULT CColdParaSetDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COLD_RECALC) {
    m_loadGrid.SetCapacities(m_chillGrid.TotalCapacity());
    RefreshLayout();
    return 0;
  }
  if (message == WM_COLD_REFRESH) {
    RefreshLayout();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

void CColdParaSetDlg::OnOK() {
  TWorkSet* ws = GetCurWorkSetPtr();
  if (!ws) {
    CDialog::OnOK();
    return;
  }
  UpdateData(true);
  for (CSGrid* grid : {static_cast<CSGrid*>(&m_chillGrid), static_cast<CSGrid*>(&m_coolPumpGrid),
                       static_cast<CSGrid*>(&m_freezePumpGrid), static_cast<CSGrid*>(&m_loadGrid)})
    grid->EndEdit();
  // The form is stored into a copy, taken only when every typed number reads whole.
  CDornColdPara p = ws->m_dornOptions.ColdPara;
  plantgrid::CellNumbers numbers;
  p.ChillUnits.Reset();
  for (int r = 0; r + 1 < m_chillGrid.GetRowCount(); ++r) {
    auto* unit = new CDornChillUnit;
    unit->SetTypeStr(m_chillGrid.GetCellText(r, 0));
    unit->CoolCapacity = numbers.Number(m_chillGrid, r, 1);
    unit->COP = numbers.Number(m_chillGrid, r, 2);
    unit->Num = numbers.Count(m_chillGrid, r, 3);
    p.ChillUnits.Append(unit);
  }
  const struct {
    CPumpGrid* grid;
    DList<CDornColdPump>* list;
  } pumps[] = {{&m_coolPumpGrid, &p.CoolPumps}, {&m_freezePumpGrid, &p.FreezePumps}};
  for (const auto& k : pumps) {
    k.list->Reset();
    for (int r = 0; r + 1 < k.grid->GetRowCount(); ++r) {
      auto* pump = new CDornColdPump;
      pump->SetTypeStr(k.grid->GetCellText(r, 0));
      pump->ShaftPower = numbers.Number(*k.grid, r, 1);
      pump->PressHead = numbers.Number(*k.grid, r, 2);
      pump->DeltaT = numbers.Number(*k.grid, r, 3);
      pump->Coef = numbers.Number(*k.grid, r, 4);
      pump->Num = numbers.Count(*k.grid, r, 5);
      k.list->Append(pump);
    }
  }
  for (int r = 0; r < m_loadGrid.GetRowCount() && r < p.LoadParas.Length(); ++r) {
    CDornColdLoadPara& row = *p.LoadParas[r];
    std::string rate = m_loadGrid.GetCellText(r, 0);
    while (!rate.empty() && rate.back() == '%')
      rate.pop_back();
    row.LoadCoef = rate;
    row.ColdCapacity = numbers.Number(m_loadGrid, r, 1);
    row.ChillUnitE = numbers.Number(m_loadGrid, r, 2);
    row.CoolPumpE = numbers.Number(m_loadGrid, r, 3);
    row.OpenCount = numbers.Count(m_loadGrid, r, 4);
    row.FreezePumpE = numbers.Number(m_loadGrid, r, 5);
  }
  p.NoCentCool = m_bNoCentCool ? 1 : 0;
  p.NoCoolWaterPump = m_bCoolPump ? 0 : 1;
  p.CoWaterPumpEHR = numbers.Number("冷冻水泵耗电输热比", m_strEhr);
  if (numbers.Refused()) {
    RefuseCell((numbers.Joined() + "\n请输入数值。").c_str());
    return;
  }
  ws->m_dornOptions.ColdPara = p;
  CDialog::OnOK();
}

void CmdLyjf() {
  CColdParaSetDlg dlg(acedGetAcadFrame());
  dlg.DoModal();
}
