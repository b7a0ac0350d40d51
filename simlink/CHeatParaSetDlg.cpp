// CHeatParaSetDlg.cpp - the heating plant dialog and its grids.
#include "simlink/CHeatParaSetDlg.h"

#include "simlink/CColdParaSetDlg.h"
#include "simlink/PlantGridRows.h"

#include "settings/CEGlobalSetting.h"
#include "settings/IWorkSetAcSystems.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CComboBox.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/HostFrame.h"

#include "base/NumberText.h"

#include <optional>
#include <vector>

namespace {

// OnInitDialog compares this with the energy kind of the work set; a match sets
// m_bTotalEnergyMode, and TotalEnergyLayout then rearranges the dialog.
constexpr int kTotalEnergyKind = 35;

// The order is part of the stored data: the position in this array is what the fuel combo puts
// into FuelVal and what FuelIndex returns as a boiler's Type. Reordering or inserting a name
// changes the meaning of values already stored.
const char* const kFuels[] = {"烟煤II", "烟煤III", "燃油", "燃气"};

// Registers the template on the first call only; later calls find it under the same module name
// and id and return at once.
void EnsureHeatParaSetDlgTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CHeatParaSetDlg::IDD))
    return;
  using D = CHeatParaSetDlg;
  CDialogTemplate t;
  t.id = D::IDD;
  t.caption = "热源参数";
  t.rect = DialogUnitsRect(0, 0, 350, 315);
  t.Add("static", D::IDC_FUEL_LABEL, "本地主要燃料", DialogUnitsRect(7, 7, 50, 10));
  t.Add("combo", D::IDC_FUEL, "", DialogUnitsRect(60, 5, 70, 80));
  t.Add("static", D::IDC_EHR_LABEL, "比对建筑耗电输热比", DialogUnitsRect(150, 7, 80, 10));
  t.Add("edit", D::IDC_REF_EHR, "", DialogUnitsRect(234, 5, 60, 12));
  // Lies almost on top of the IDC_REF_EHR field, so only one of the two may be visible:
  // OnInitDialog hides this one, and TotalEnergyLayout swaps them for a boiler source.
  t.Add("edit", D::IDC_PUMP_EHR, "", DialogUnitsRect(236, 5, 60, 12));
  t.Add("frame", -1, "热源", DialogUnitsRect(4, 20, 342, 90));
  // DDX_Radio numbers the four buttons from this one, 0 to 3, and that number is used directly as
  // HeatTypeVal and in Layout. The buttons must therefore keep this order.
  t.Add("radio", D::IDC_BOILERS, "锅炉热源", DialogUnitsRect(10, 30, 50, 10));
  t.Add("radio", D::IDC_MUNICIPAL, "市政热力", DialogUnitsRect(70, 30, 50, 10));
  t.Add("radio", D::IDC_HEAT_PUMPS, "热泵机组", DialogUnitsRect(130, 30, 50, 10));
  t.Add("radio", D::IDC_NO_CENT_HEAT, "无集中热源", DialogUnitsRect(190, 30, 60, 10));
  t.Add("custom", D::IDC_HEAT_GRID, "", DialogUnitsRect(8, 42, 334, 64));
  t.Add("frame", D::IDC_PUMP_GROUP, "供暖水泵", DialogUnitsRect(4, 112, 342, 80));
  t.Add("custom", D::IDC_PUMP_GRID, "", DialogUnitsRect(8, 122, 334, 66));
  // Shares its rectangle with the boiler pump grid above, as the two load grids below share
  // theirs; Layout shows at most one of each pair.
  t.Add("custom", D::IDC_UNIT_PUMP_GRID, "", DialogUnitsRect(8, 122, 334, 66));
  t.Add("frame", D::IDC_LOAD_GROUP, "水泵运行策略", DialogUnitsRect(4, 194, 342, 96));
  t.Add("custom", D::IDC_HEAT_LOAD_GRID, "", DialogUnitsRect(8, 204, 334, 82));
  t.Add("custom", D::IDC_PUMP_LOAD_GRID, "", DialogUnitsRect(8, 204, 334, 82));
  t.Add("default", IDOK, "确定", DialogUnitsRect(230, 295, 50, 14));
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(290, 295, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

using plantgrid::AskDeleteRow;
using plantgrid::D;
using plantgrid::G;
using plantgrid::PostToParent;

// Rows are deleted only while the grid has more than two, and never the last (the row for a new
// entry): with two rows no row can be deleted.
bool DeleteCurrentRow(CSGrid& grid) { return plantgrid::DeleteCurrentRow(grid, 2); }

// Turns the text of a fuel cell back into the boiler type. Text that matches none of the four
// names, an empty cell included, becomes BituminousCoalII rather than an error.
int FuelIndex(const std::string& name) {
  for (int i = 0; i < 4; ++i)
    if (name == kFuels[i])
      return i;
  return CDornBoiler::BituminousCoalII;
}

} // namespace

// ---- Heat source ----

void CHeatTypeGrid::SetUnitRow(int row, const CDornHeatPumpUnit& unit) {
  // Overwrites all four cells of the row, which is why OnModified must put the typed text back
  // after calling it.
  SetCellText(row, 0, unit.Type);
  SetCellText(row, 1, G(unit.RatedCapacity));
  SetCellText(row, 2, G(unit.COP));
  SetCellText(row, 3, D(unit.Count));
}

// Rebuilds the grid for one heat source. The sources have different columns, so columns as well as
// rows are thrown away first. For an index without a case, such as 3 for no central source, the
// grid stays without columns and rows, and StoreTo then leaves the provider as it was.
void CHeatTypeGrid::Fill(int index, const CDornHeatProvider& provider) {
  DeleteAll();
  while (GetColumnCount() > 0)
    DeleteColumn(0);
  SetAutoFillRight(false);
  // Remembers which source the rows belong to. The dialog's radio value can already be a different
  // one while the old rows are still here, so StoreTo and OnModified go by this index.
  m_iIndex = index;
  switch (index) {
  case CDornHeatProvider::Boilers:
    AppendColumn("锅炉类型", 120);
    GetCol(0)->SetComboSel();
    GetCol(0)->SetComboList({kFuels[0], kFuels[1], kFuels[2], kFuels[3]});
    AppendColumn("容量(MW)", 120);
    AppendColumn("热效率(%)", 120);
    AppendColumn("台数", 110);
    // Boilers get no empty row at the end, so StoreTo reads every row here, whereas it leaves out
    // the last one for heat pumps.
    for (int i = 0; i < provider.BoilerList.Length(); ++i) {
      const CDornBoiler& b = provider.BoilerList[i];
      AppendRow();
      const int r = GetRowCount() - 1;
      SetCellText(r, 0, b.GetTypeName());
      SetCellText(r, 1, G(b.Capacity));
      SetCellText(r, 2, G(b.Efficiency));
      SetCellText(r, 3, D(b.Count));
    }
    break;
  case CDornHeatProvider::MunicipalHeat:
    AppendColumn("耗电输热比", 200);
    AppendRow();
    SetCellText(0, 0, G(provider.Municipal.EER));
    break;
  case CDornHeatProvider::HeatPumpUnits:
    AppendColumn("类型", 140);
    AppendColumn("额定制热量(KW)", 140);
    AppendColumn("额定性能系数(COP)", 140);
    AppendColumn("台数", 10);
    SetAutoFillRight(true);
    for (int i = 0; i < provider.PumpUnits.Length(); ++i) {
      AppendRow();
      SetUnitRow(GetRowCount() - 1, provider.PumpUnits[i]);
    }
    // The last row is for a new entry: OnModified turns it into a real unit when it is edited, and
    // StoreTo skips it.
    AppendRow();
    break;
  default:
    break;
  }
  if (IsWindow())
    Invalidate();
}

// Writes the rows into the list of the source they were filled for and sets HeatTypeVal to that
// source, so a caller that wants another source must set HeatTypeVal afterwards. Cells that do not
// read as numbers are gathered in numbers; the provider has been changed by then, so callers pass
// a copy and drop it when numbers.Refused() is true.
void CHeatTypeGrid::StoreTo(CDornHeatProvider& provider, plantgrid::CellNumbers& numbers) const {
  switch (m_iIndex) {
  case CDornHeatProvider::Boilers:
    provider.HeatTypeVal = CDornHeatProvider::Boilers;
    provider.BoilerList.Reset();
    for (int r = 0; r < GetRowCount(); ++r) {
      auto* b = new CDornBoiler;
      b->Type = FuelIndex(GetCellText(r, 0));
      b->Capacity = numbers.Number(*this, r, 1);
      b->Efficiency = numbers.Number(*this, r, 2);
      b->Count = numbers.Count(*this, r, 3);
      provider.BoilerList.Append(b);
    }
    break;
  case CDornHeatProvider::HeatPumpUnits:
    provider.HeatTypeVal = CDornHeatProvider::HeatPumpUnits;
    provider.PumpUnits.Reset();
    // Leaves out the row for a new entry: of three rows, 0 and 1 are stored. A grid without rows
    // stores nothing.
    for (int r = 0; r + 1 < GetRowCount(); ++r) {
      auto* u = new CDornHeatPumpUnit;
      u->Type = GetCellText(r, 0);
      u->RatedCapacity = numbers.Number(*this, r, 1);
      u->COP = numbers.Number(*this, r, 2);
      u->Count = numbers.Count(*this, r, 3);
      provider.PumpUnits.Append(u);
    }
    break;
  case CDornHeatProvider::MunicipalHeat:
    provider.HeatTypeVal = CDornHeatProvider::MunicipalHeat;
    provider.Municipal.EER = numbers.Number(*this, 0, 0);
    break;
  default:
    break;
  }
}

// Boilers and heat pumps both keep the capacity in column 1 and the count in column 3, so one
// calculation serves both. The result is in the unit of the column, MW for boilers and kW for heat
// pumps; WindowProc evens this out. Other sources give 0.
double CHeatTypeGrid::TotalCapacity() const {
  if (m_iIndex != CDornHeatProvider::Boilers && m_iIndex != CDornHeatProvider::HeatPumpUnits)
    return 0;
  return plantgrid::CapacityTimesCount(*this, 1, 3);
}

// Checks the typed text against the rules of the source shown; a refusal is returned through
// RefuseCell. Column 0 of boilers and heat pumps holds text and needs no number, so typed may be
// empty there and is read only after a test for a numeric column.
bool CHeatTypeGrid::OnModified(CSGridCell& cell, std::string& newText) {
  const int col = cell.GetColIndex(), row = cell.GetRowIndex();
  if (m_iIndex == CDornHeatProvider::Boilers) {
    std::string refusal;
    const std::optional<double> typed = plantgrid::TypedCell(*this, row, col, newText, col == 3, refusal);
    if (col >= 1 && !typed)
      return RefuseCell(refusal.c_str());
    // The lower limit has a small tolerance: -0.0005 passes, -0.01 and 100.5 are refused.
    if (col == 2 && (*typed < -0.001 || *typed > 100))
      return RefuseCell("数据必须在[0,100]范围内");
    if (col == 3 && *typed < 1)
      return RefuseCell("台数必须大于等于1");
    // Only capacity and count enter the total, so a change of the efficiency does not recalculate
    // the load rows.
    if (col == 1 || col == 3)
      PostToParent(*this, WM_BOILER_RECALC);
    return true;
  }
  if (m_iIndex == CDornHeatProvider::HeatPumpUnits) {
    std::string refusal;
    const std::optional<double> typed = plantgrid::TypedCell(*this, row, col, newText, col == 3, refusal);
    if (col >= 1 && !typed)
      return RefuseCell(refusal.c_str());
    if ((col == 1 || col == 2) && *typed < -0.001)
      return RefuseCell("数据必须大于等于0");
    if (col == 3 && *typed < 1)
      return RefuseCell("台数必须大于等于1");
    // Editing the last row makes it a real unit: it gets the default values, the typed text is put
    // back over them, and a new empty row follows. With three rows, an edit in row 2 gives four,
    // and StoreTo then reads rows 0 to 2. This comes after the checks so that a refused text does
    // not lengthen the list.
    if (row == GetRowCount() - 1) {
      SetUnitRow(row, CDornHeatPumpUnit());
      cell.SetText(newText);
      AppendRow();
    }
    if (col == 1 || col == 3)
      PostToParent(*this, WM_HEAT_PUMP_RECALC);
  }
  if (m_iIndex == CDornHeatProvider::MunicipalHeat) {
    std::string refusal;
    if (!plantgrid::TypedCell(*this, row, col, newText, false, refusal))
      return RefuseCell(refusal.c_str());
  }
  return true;
}

void CHeatTypeGrid::DeleteCurrent() {
  // The load rows are recalculated only when a row was really deleted.
  if (DeleteCurrentRow(*this))
    PostToParent(*this, WM_HEAT_PUMP_RECALC);
}

void CHeatTypeGrid::OnRClickRow(int row, int col, CPoint at) {
  (void)col;
  // The row for a new entry is ruled out before AskDeleteRow is reached, so no question appears
  // for it.
  if (row >= 0 && row < GetRowCount() - 1 && AskDeleteRow(*this, at))
    DeleteCurrent();
}

bool CHeatTypeGrid::OnKeyDelete() {
  DeleteCurrent();
  return true;
}

// ---- Heating water pumps ----

void CWaterPumpGrid::InitColumns() {
  // These column positions are repeated as plain numbers in SetRow, StoreTo and OnModified; a
  // change of order must be made in all of them.
  AppendColumn("类型", 60);
  // The choices offered in this column come from OnCellComboString.
  GetCol(0)->SetComboEdit();
  AppendColumn("轴功率(KW)", 70);
  AppendColumn("扬程(米)", 60);
  AppendColumn("供回水温差(°C)", 100);
  AppendColumn("设计工作点效率(%)", 120);
  AppendColumn("台数", 10);
  SetAutoFillRight(true);
}

void CWaterPumpGrid::SetRow(int row, const CDornHeatWaterPump& pump) {
  SetCellText(row, 0, pump.GetType());
  SetCellText(row, 1, G(pump.ShaftPower));
  SetCellText(row, 2, G(pump.PressHead));
  SetCellText(row, 3, G(pump.DeltaT));
  SetCellText(row, 4, G(pump.Coef));
  SetCellText(row, 5, D(pump.Num));
}

void CWaterPumpGrid::Fill(const DList<CDornHeatWaterPump>& pumps) {
  DeleteAll();
  for (int i = 0; i < pumps.Length(); ++i) {
    AppendRow();
    SetRow(GetRowCount() - 1, pumps[i]);
  }
  AppendRow();
}

// Replaces the whole list with the rows of the grid, except the last, which is for a new entry.
// Both pump grids store into the same kind of list, so OnOK calls this for only one of them.
void CWaterPumpGrid::StoreTo(DList<CDornHeatWaterPump>& pumps, plantgrid::CellNumbers& numbers) const {
  pumps.Reset();
  for (int r = 0; r + 1 < GetRowCount(); ++r) {
    auto* p = new CDornHeatWaterPump;
    p->SetType(GetCellText(r, 0));
    p->ShaftPower = numbers.Number(*this, r, 1);
    p->PressHead = numbers.Number(*this, r, 2);
    p->DeltaT = numbers.Number(*this, r, 3);
    p->Coef = numbers.Number(*this, r, 4);
    p->Num = numbers.Count(*this, r, 5);
    pumps.Append(p);
  }
}

void CWaterPumpGrid::OnCellComboString(CSGridCell& cell, CComboBox& combo) {
  (void)cell;
  combo.AddString("单速");
  combo.AddString("变频");
}

bool CWaterPumpGrid::OnModified(CSGridCell& cell, std::string& newText) {
  const int col = cell.GetColIndex(), row = cell.GetRowIndex();
  std::string refusal;
  const std::optional<double> typed = plantgrid::TypedCell(*this, row, col, newText, col == 5, refusal);
  // The pump type in column 0 is free text, so a missing number is refused only from column 1 on.
  if (col >= 1 && !typed)
    return RefuseCell(refusal.c_str());
  if (col == 4 && (*typed < -0.001 || *typed > 100))
    return RefuseCell("数据必须在[0,100]范围内");
  if (col == 5 && *typed < 1)
    return RefuseCell("台数必须大于等于1");
  // As in the heat pump grid, editing the last row fills it with defaults, restores the typed text
  // and adds a new empty row.
  if (row == GetRowCount() - 1) {
    SetRow(row, CDornHeatWaterPump());
    cell.SetText(newText);
    AppendRow();
  }
  return true;
}

void CWaterPumpGrid::OnRClickRow(int row, int col, CPoint at) {
  (void)col;
  if (row >= 0 && row < GetRowCount() - 1 && AskDeleteRow(*this, at))
    DeleteCurrentRow(*this);
}

bool CWaterPumpGrid::OnKeyDelete() {
  DeleteCurrentRow(*this);
  return true;
}

// ---- Part-load rows ----

void CHeatLoadParaGrid::InitColumns() {
  AppendColumn("负荷率(%)", 60);
  AppendColumn("机组制热量(KW)", 130);
  AppendColumn("机组耗电量(KW)", 130);
  AppendColumn("供暖水泵耗电量(kW)", 150);
  // The first two columns are not typed: the load rate comes from the stored rows, and the
  // dialog's WindowProc rewrites the heat output from the total capacity.
  GetCol(0)->SetReadOnly();
  GetCol(1)->SetReadOnly();
}

void CHeatLoadParaGrid::Fill(const DList<CDornHeatLoadPara>& rows) {
  DeleteAll();
  for (int i = 0; i < rows.Length(); ++i) {
    AppendRow();
    const int r = GetRowCount() - 1;
    SetCellText(r, 0, rows[i].LoadCoef);
    SetCellText(r, 1, G(rows[i].HeatCapacity));
    SetCellText(r, 2, G(rows[i].UnitE));
    SetCellText(r, 3, G(rows[i].PumpE));
  }
}

// Updates the existing entries in place instead of rebuilding the list, so the number of load
// steps cannot change here. The double bound covers a grid and a list of different lengths.
void CHeatLoadParaGrid::StoreTo(DList<CDornHeatLoadPara>& rows, plantgrid::CellNumbers& numbers) const {
  for (int r = 0; r < GetRowCount() && r < rows.Length(); ++r) {
    CDornHeatLoadPara& p = *rows[r];
    p.LoadCoef = GetCellText(r, 0);
    p.HeatCapacity = numbers.Number(*this, r, 1);
    p.UnitE = numbers.Number(*this, r, 2);
    p.PumpE = numbers.Number(*this, r, 3);
  }
}

bool CHeatLoadParaGrid::OnBeforeEdit(CSGridCell& cell) { return cell.GetColIndex() > 1; }

void CHeatLoadParaGrid::OnBeforeRefresh(CSGridCell& cell) {
  // Shades the same columns that OnBeforeEdit refuses; the two conditions must be changed
  // together.
  if (cell.GetColIndex() <= 1)
    cell.SetBackColor(CLoadParaGrid::kReadOnlyBack);
}

bool CHeatLoadParaGrid::OnModified(CSGridCell& cell, std::string& newText) {
  if (cell.GetColIndex() < 1)
    return true;
  std::string refusal;
  const std::optional<double> typed =
      plantgrid::TypedCell(*this, cell.GetRowIndex(), cell.GetColIndex(), newText, false, refusal);
  if (!typed)
    return RefuseCell(refusal.c_str());
  if (*typed < -0.001)
    return RefuseCell("数据必须大于等于0");
  return true;
}

void CWaterPumpParaGrid::InitColumns() {
  AppendColumn("负荷率(%)", 120);
  AppendColumn("供热量(KW)", 170);
  // Width 0 hides the count, yet Fill and StoreTo still carry it. TotalEnergyLayout widens this
  // column to 150 and shrinks the power column to 1 instead.
  AppendColumn("开启台数", 0);
  AppendColumn("供暖水泵耗电量(KW))", 180);
  GetCol(0)->SetReadOnly();
  GetCol(1)->SetReadOnly();
}

void CWaterPumpParaGrid::Fill(const DList<CDornWaterPumpLoadPara>& rows) {
  DeleteAll();
  for (int i = 0; i < rows.Length(); ++i) {
    AppendRow();
    const int r = GetRowCount() - 1;
    SetCellText(r, 0, rows[i].LoadCoef);
    SetCellText(r, 1, G(rows[i].HeatCapacity));
    SetCellText(r, 2, D(rows[i].Count));
    SetCellText(r, 3, G(rows[i].WaterPumpE));
  }
}

// Like the heat pump load rows, the entries are updated in place and their number stays as it was.
void CWaterPumpParaGrid::StoreTo(DList<CDornWaterPumpLoadPara>& rows, plantgrid::CellNumbers& numbers) const {
  for (int r = 0; r < GetRowCount() && r < rows.Length(); ++r) {
    CDornWaterPumpLoadPara& p = *rows[r];
    p.LoadCoef = GetCellText(r, 0);
    p.HeatCapacity = numbers.Number(*this, r, 1);
    p.Count = numbers.Count(*this, r, 2);
    p.WaterPumpE = numbers.Number(*this, r, 3);
  }
}

bool CWaterPumpParaGrid::OnBeforeEdit(CSGridCell& cell) { return cell.GetColIndex() > 1; }

bool CWaterPumpParaGrid::OnModified(CSGridCell& cell, std::string& newText) {
  if (cell.GetColIndex() < 2)
    return true;
  std::string refusal;
  const std::optional<double> typed =
      plantgrid::TypedCell(*this, cell.GetRowIndex(), cell.GetColIndex(), newText, cell.GetColIndex() == 2, refusal);
  if (!typed)
    return RefuseCell(refusal.c_str());
  // Zero is accepted here, unlike the count in the pump grid, which must be at least 1: a load
  // step may run with no pump on.
  if (cell.GetColIndex() == 2 && *typed < 0)
    return RefuseCell("开启台数必须>=0");
  return true;
}

// ---- The dialog ----

CHeatParaSetDlg::CHeatParaSetDlg(CWnd* parent) : CDialog(IDD, parent) {}

int CHeatParaSetDlg::DoModal() {
  // Declared before the template is registered and the base DoModal runs, so the override stays in
  // place until the dialog has closed.
  CAcModuleResourceOverride resources;
  EnsureHeatParaSetDlgTemplate();
  return CDialog::DoModal();
}

void CHeatParaSetDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_BOILERS, m_iHeatSource);
  DDX_CBIndex(pDX, IDC_FUEL, m_iFuel);
  // Both ratios are exchanged as text, so a bad entry is not refused here but in OnOK, together
  // with the refused cells of the grids.
  DDX_Text(pDX, IDC_REF_EHR, m_strRefEhr);
  DDX_Text(pDX, IDC_PUMP_EHR, m_strPumpEhr);
}

// Creates the grids, loads the parameters and only then calls the base class, whose OnInitDialog
// moves the members into the controls as in MFC. The fuel list and the member values must
// therefore be ready before that call.
bool CHeatParaSetDlg::OnInitDialog() {
  const unsigned style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER;
  m_heatGrid.Create(this, IDC_HEAT_GRID, style);
  m_pumpGrid.Create(this, IDC_PUMP_GRID, style);
  m_unitPumpGrid.Create(this, IDC_UNIT_PUMP_GRID, style);
  m_heatLoadGrid.Create(this, IDC_HEAT_LOAD_GRID, style);
  m_pumpLoadGrid.Create(this, IDC_PUMP_LOAD_GRID, style);
  m_pumpGrid.InitColumns();
  m_unitPumpGrid.InitColumns();
  m_heatLoadGrid.InitColumns();
  m_pumpLoadGrid.InitColumns();
  TWorkSet* ws = GetCurWorkSetPtr();
  if (ws) {
    // The dialog works on its own copy; the work set changes only in OnOK, so cancelling leaves it
    // untouched. Without a work set the default parameters are shown.
    m_para = ws->m_dornOptions.HeatPara;
    const int kind = veskSet.IsTARN() ? ws->m_dornOptions.CalcOpt.GetEnKind() : ws->GetEnType();
    m_bTotalEnergyMode = kind == kTotalEnergyKind;
  }
  m_strRefEhr = G(m_para.RefBudEHR);
  m_strPumpEhr = G(m_para.HeWaterPumpEHR);
  m_iHeatSource = m_para.HeatProvider.HeatTypeVal;
  m_heatGrid.Fill(m_iHeatSource, m_para.HeatProvider);
  // Both pump grids start from the same list. They are edited separately afterwards, and OnOK
  // stores the one that belongs to the chosen source.
  m_pumpGrid.Fill(m_para.WaterPumps);
  m_unitPumpGrid.Fill(m_para.WaterPumps);
  m_heatLoadGrid.Fill(m_para.LoadParas);
  m_pumpLoadGrid.Fill(m_para.WaterPumpLoadParas);
  Layout();
  if (auto* fuel = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FUEL))) {
    fuel->ResetContent();
    for (const char* name : kFuels)
      fuel->AddString(name);
  }
  m_iFuel = m_para.HeatProvider.FuelVal;
  Show(IDC_PUMP_EHR, false);
  CDialog::OnInitDialog();
  // When the systems need no central heat, the source buttons are locked and the loaded source
  // stays selected.
  if (ws)
    if (const IWorkSetAcSystems* systems = ws->GetAcSystems(); systems && systems->IsNeedCentralHeat() == 0)
      for (int id : {IDC_BOILERS, IDC_MUNICIPAL, IDC_HEAT_PUMPS, IDC_NO_CENT_HEAT})
        Enable(id, false);
  // Must follow Layout and the hiding of IDC_PUMP_EHR above, because it overrides the visibility
  // they leave.
  TotalEnergyLayout();
  return true;
}

void CHeatParaSetDlg::Show(int id, bool show) {
  if (CWnd* w = GetDlgItem(id))
    w->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CHeatParaSetDlg::Enable(int id, bool on) {
  if (CWnd* w = GetDlgItem(id))
    w->EnableWindow(on);
}

// Shows what belongs to the source: 0 (boilers) the pump grid and its load rows, 2 (heat pumps)
// the unit pump grid and its load rows, 1 (municipal heat) the heat grid alone, 3 none of the
// grids. The fuel and ratio fields are only enabled or disabled here, not shown or hidden.
void CHeatParaSetDlg::Layout() {
  const int r = m_iHeatSource;
  m_heatGrid.ShowWindow(r != 3 ? SW_SHOW : SW_HIDE);
  m_pumpGrid.ShowWindow(r == 0 ? SW_SHOW : SW_HIDE);
  m_pumpLoadGrid.ShowWindow(r == 0 ? SW_SHOW : SW_HIDE);
  m_unitPumpGrid.ShowWindow(r == 2 ? SW_SHOW : SW_HIDE);
  m_heatLoadGrid.ShowWindow(r == 2 ? SW_SHOW : SW_HIDE);
  Show(IDC_PUMP_GROUP, r == 0 || r == 2);
  Show(IDC_LOAD_GROUP, r == 0 || r == 2);
  if (CWnd* group = GetDlgItem(IDC_LOAD_GROUP))
    group->SetWindowText(r == 0 ? "水泵运行策略" : "热泵机组运行策略");
  for (int id : {IDC_FUEL_LABEL, IDC_FUEL, IDC_EHR_LABEL, IDC_REF_EHR, IDC_PUMP_EHR})
    Enable(id, r != 3);
}

// Does nothing outside the total energy mode. In it, the fuel and the reference ratio disappear,
// and the shared label is renamed for the pump ratio, which is shown for boilers only. It depends
// on the source, so it runs again after each accepted switch.
void CHeatParaSetDlg::TotalEnergyLayout() {
  if (!m_bTotalEnergyMode)
    return;
  Show(IDC_FUEL_LABEL, false);
  Show(IDC_FUEL, false);
  Show(IDC_REF_EHR, false);
  const bool boilers = m_iHeatSource == 0;
  Show(IDC_PUMP_EHR, boilers);
  Show(IDC_EHR_LABEL, boilers);
  if (boilers)
    if (CWnd* label = GetDlgItem(IDC_EHR_LABEL))
      label->SetWindowText("供暖水泵耗电输热比");
  m_pumpLoadGrid.SetColWidth(1, 150);
  m_pumpLoadGrid.SetColWidth(2, 150);
  m_pumpLoadGrid.SetColWidth(3, 1);
}

// Runs after a source button was clicked. UpdateData puts the new choice into m_iHeatSource while
// the heat grid still holds the rows of the old one, and this difference allows the old rows to be
// saved first, or the choice to be undone.
void CHeatParaSetDlg::SwitchHeatSource() {
  UpdateData(true);
  // Closes an open cell editor so that its text is in the grid before the rows are read.
  m_heatGrid.EndEdit();
  // The rows of the source left are kept only when they read whole; else the source stays.
  CDornHeatProvider provider = m_para.HeatProvider;
  plantgrid::CellNumbers numbers;
  m_heatGrid.StoreTo(provider, numbers);
  if (numbers.Refused()) {
    RefuseCell(numbers.Joined().c_str());
    // The grid still knows the source it was filled for, so the radio button goes back to it; the
    // rows with the bad entry stay for correction.
    m_iHeatSource = m_heatGrid.GetIndex();
    UpdateData(false);
    return;
  }
  m_para.HeatProvider = provider;
  // StoreTo set the type to the source being left, so the new one has to be written after it.
  // Going from boilers (0) to heat pumps (2), the copy arrives here with 0 and leaves with 2.
  m_para.HeatProvider.HeatTypeVal = m_iHeatSource;
  Layout();
  TotalEnergyLayout();
  m_heatGrid.Fill(m_iHeatSource, m_para.HeatProvider);
  UpdateData(false);
}

bool CHeatParaSetDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  // The range test relies on the ids of the four source buttons being consecutive, from
  // IDC_BOILERS to IDC_NO_CENT_HEAT.
  if (HIWORD(wParam) == BN_CLICKED && id >= IDC_BOILERS && id <= IDC_NO_CENT_HEAT) {
    CDialog::OnCommand(wParam, lParam);
    SwitchHeatSource();
    return true;
  }
  return CDialog::OnCommand(wParam, lParam);
}

// Recalculates column 1 of the load rows after a change in the heat grid; the message tells which
// load grid is meant.
LRESULT CHeatParaSetDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_HEAT_PUMP_RECALC || message == WM_BOILER_RECALC) {
    const double total = m_heatGrid.TotalCapacity();
    CSGrid& grid = message == WM_HEAT_PUMP_RECALC ? static_cast<CSGrid&>(m_heatLoadGrid) : m_pumpLoadGrid;
    // Boiler capacities are in MW and the load rows in kW, hence the factor 1000; heat pumps are
    // in kW already.
    const double scale = message == WM_HEAT_PUMP_RECALC ? 1.0 : 1000.0;
    // Row i gets (i + 1) quarters of the total, by its position and not by the load rate in column
    // 0. A boiler total of 5.6 MW gives 1400, 2800, 4200 and 5600 kW.
    for (int i = 0; i < grid.GetRowCount(); ++i)
      grid.SetCellText(i, 1, G(total * scale * 0.25 * (i + 1)));
    if (grid.IsWindow())
      grid.Invalidate();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

// Stores all or nothing: every refused entry is collected and reported at once, and the dialog
// stays open because the base OnOK is not reached.
void CHeatParaSetDlg::OnOK() {
  UpdateData(true);
  // An editor may still be open in one of the grids; its text must reach the cell before StoreTo
  // reads it.
  for (CSGrid* grid : {static_cast<CSGrid*>(&m_heatGrid), static_cast<CSGrid*>(&m_pumpGrid),
                       static_cast<CSGrid*>(&m_unitPumpGrid), static_cast<CSGrid*>(&m_heatLoadGrid),
                       static_cast<CSGrid*>(&m_pumpLoadGrid)})
    grid->EndEdit();
  // The form is stored into a copy, taken only when every typed number reads whole.
  CDornHeatPara para = m_para;
  plantgrid::CellNumbers numbers;
  para.RefBudEHR = numbers.Number("比对建筑耗电输热比", m_strRefEhr);
  para.HeWaterPumpEHR = numbers.Number("供暖水泵耗电输热比", m_strPumpEhr);
  para.HeatProvider.FuelVal = m_iFuel;
  m_heatGrid.StoreTo(para.HeatProvider, numbers);
  // Needed after StoreTo, which does not touch the type when no central source is chosen.
  para.HeatProvider.HeatTypeVal = m_iHeatSource;
  // Both grids feed the one WaterPumps list. For municipal heat or no source, the hidden boiler
  // pump grid is stored, so its rows are kept.
  const CWaterPumpGrid& pumps =
      para.HeatProvider.HeatTypeVal == CDornHeatProvider::HeatPumpUnits ? m_unitPumpGrid : m_pumpGrid;
  pumps.StoreTo(para.WaterPumps, numbers);
  // Both sets of load rows are stored whichever is visible, so a bad number in a hidden grid also
  // stops the closing.
  m_heatLoadGrid.StoreTo(para.LoadParas, numbers);
  m_pumpLoadGrid.StoreTo(para.WaterPumpLoadParas, numbers);
  if (numbers.Refused()) {
    RefuseCell((numbers.Joined() + "\n请输入数值。").c_str());
    return;
  }
  m_para = para;
  if (TWorkSet* ws = GetCurWorkSetPtr())
    ws->m_dornOptions.HeatPara = m_para;
  CDialog::OnOK();
}

// The result of DoModal is not needed, since OnOK has already stored the parameters in the work
// set.
void CmdRyjf() {
  CHeatParaSetDlg dlg(acedGetAcadFrame());
  dlg.DoModal();
}
