// CCalcWallLTKDlg.cpp - one wall's K with its linear thermal bridges, and the bridge list grid.
#include "tools/CCalcWallLTKDlg.h"

#include "tools/ModelWallLookup.h"

#include "library/CLinearThermalType.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "rules/means/CLinTherItems.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include "base/NumberText.h"
#include "base/Text.h"
#include "base/StrFormat.h"

#include <cmath>

namespace {

void EnsureCalcWallLTKDlgTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CCalcWallLTKDlg::IDD))
    return;
  CDialogTemplate t;
  t.id = CCalcWallLTKDlg::IDD;
  t.caption = "单墙K值";
  t.rect = DialogUnitsRect(0, 0, 300, 250);
  t.Add("static", 10032, "", DialogUnitsRect(7, 7, 286, 20)); // picture at the top
  t.Add("group", 0, "墙主体", DialogUnitsRect(7, 30, 286, 38));
  t.Add("static", 0, "传热系数K", DialogUnitsRect(14, 42, 50, 10));
  t.Add("edit", CCalcWallLTKDlg::IDC_K, "", DialogUnitsRect(66, 40, 50, 12));
  t.Add("static", 0, "[W/(㎡.K)]", DialogUnitsRect(120, 42, 40, 10));
  t.Add("static", 0, "面积A", DialogUnitsRect(170, 42, 30, 10));
  t.Add("edit", CCalcWallLTKDlg::IDC_AREA, "", DialogUnitsRect(202, 40, 50, 12));
  t.Add("static", 0, "㎡", DialogUnitsRect(256, 42, 20, 10));
  t.Add("group", 0, "热桥", DialogUnitsRect(7, 72, 286, 110));
  // This only reserves the place. The grid itself is created on this id in OnInitDialog.
  t.Add("custom", CCalcWallLTKDlg::IDC_GRID, "", DialogUnitsRect(14, 84, 272, 92));
  t.Add("group", 0, "外墙平均传热系数", DialogUnitsRect(7, 186, 286, 34));
  t.Add("static", 10031, "", DialogUnitsRect(14, 198, 80, 14)); // formula picture
  t.Add("static", 0, "＝", DialogUnitsRect(98, 200, 10, 10));
  t.Add("edit", CCalcWallLTKDlg::IDC_MEAN_K, "", DialogUnitsRect(110, 198, 60, 12));
  t.Add("static", 0, "[W/(㎡.K)]", DialogUnitsRect(174, 200, 40, 10));
  t.Add("button", CCalcWallLTKDlg::IDC_PICK, "选取单个墙体", DialogUnitsRect(7, 228, 70, 14));
  t.Add("button", IDCANCEL, "关  闭", DialogUnitsRect(236, 228, 57, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

// The product is passed in unrounded instead of being formed from the two rounded cells, so it may
// differ in the last digit from what the shown Ψ and L give.
void AddLine(CSGrid& grid, const std::string& type, const std::string& form, double psi, double length, double psiL) {
  const int row = grid.IndexOf(grid.AppendRow());
  grid.SetCellText(row, 0, type);
  grid.SetCellText(row, 1, form);
  grid.SetCellText(row, 2, StrFormatC("%.2f", psi));
  grid.SetCellText(row, 3, StrFormatC("%.2f", length));
  grid.SetCellText(row, 4, StrFormatC("%.2f", psiL));
}

void AddSumLine(CSGrid& grid, double psiL) {
  const int row = grid.IndexOf(grid.AppendRow());
  grid.SetCellText(row, 0, "合计");
  grid.SetCellText(row, 4, StrFormatC("%.2f", psiL));
}

} // namespace

// The column order is fixed by AddLine and AddSumLine, which write by the indexes 0 to 4.
void CCalcWallLTKGrid::SetupColumns() {
  AppendColumn("热桥类型", 110);
  AppendColumn("热桥形式", 65);
  AppendColumn("Ψ", 55);
  AppendColumn("L", 55);
  AppendColumn("L*Ψ", 55);
  SetReadOnly(true);
  SetAutoFillRight(true);
}

CCalcWallLTKDlg::CCalcWallLTKDlg(SEBuilding* building, CWnd* parent) : CDialog(IDD, parent), m_pBuilding(building) {}

int CCalcWallLTKDlg::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureCalcWallLTKDlgTemplate();
  return CDialog::DoModal();
}

void CCalcWallLTKDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_MEAN_K, m_sMeanK);
  DDX_Text(pDX, IDC_AREA, m_sArea);
  DDX_Text(pDX, IDC_K, m_sK);
}

bool CCalcWallLTKDlg::OnInitDialog() {
  // The mean and area edits are filled before the K edit. Without the flag the area's EN_CHANGE
  // would run UpdateMeanK, which would read the still empty K edit back over m_sK.
  m_bFilling = true;
  CDialog::OnInitDialog();
  m_grid.Create(this, IDC_GRID);
  m_grid.SetupColumns();
  SCalMeanValue mean;
  // A wall loaded before the dialog opened could not fill the grid, which had no columns yet. It
  // is collected again from the remembered handle; with no handle the grid stays empty.
  if (CollectWall(m_sHandle, mean))
    FillFromMeanValue(m_grid, mean);
  m_bFilling = false;
  return true;
}

// Each wall of a storey with this handle is added, so a wall that the model holds in several
// pieces is taken whole. The search ends at the first storey where the handle occurs, even if the
// wall there is not of the wanted kind, so the same handle in later storeys is not counted again.
bool CCalcWallLTKDlg::CollectWall(const std::string& handle, SCalMeanValue& mean) const {
  if (!m_pBuilding || handle.empty())
    return false;
  auto& storeys = m_pBuilding->GetStoreys();
  for (int s = 0; s < storeys.Length(); ++s) {
    bool met = false;
    auto& walls = storeys[s].GetWalls();
    for (int w = 0; w < walls.Length(); ++w) {
      if (walls[w].GetHandle() != handle)
        continue;
      met = true;
      if (IsKWall(walls[w]))
        walls[w].AddCalKD(mean);
    }
    if (met)
      break;
  }
  mean.SumList(false, true);
  return mean.Length() > 0;
}

bool CCalcWallLTKDlg::LoadWall(AcDbObjectId id) {
  const std::string handle = PickedWallHandle(id);
  SCalMeanValue mean;
  // Nothing is stored until the wall has been collected, so a failed load keeps the previous wall.
  if (!CollectWall(handle, mean))
    return false;
  m_sHandle = handle;
  m_sArea = StrFormatC("%.3f", mean.CalTotalWeight());
  m_sK = StrFormatC("%.3f", mean.CalMeanValue());
  m_dPsiL = mean.GetLinearThermalHeat();
  if (m_grid.GetColumnCount() > 0)
    FillFromMeanValue(m_grid, mean);
  // The mean is computed from the three-decimal texts, not from the exact values, so that
  // UpdateMeanK gives the same figure for unchanged fields. The bridges' heat stays a number in
  // m_dPsiL, as no edit holds it.
  m_sMeanK = MeanKText(ParseFiniteDouble(m_sK).value_or(0.0), ParseFiniteDouble(m_sArea).value_or(0.0), m_dPsiL);
  return true;
}

std::string CCalcWallLTKDlg::MeanKText(double k, double area, double psiL) {
  // A wall without area has no mean: the text stays empty rather than showing a division by 0.
  if (std::fabs(area) <= 0.001)
    return {};
  // The bridges' heat is spread over the wall's area: K 0.45, area 20 and a heat of 1.6 give 0.45
  // + 0.08 = "0.530".
  return StrFormatC("%.3f", k + psiL / area);
}

void CCalcWallLTKDlg::UpdateMeanK() {
  if (GetSafeHwnd())
    UpdateData(true);
  // The typed K and area read whole (an empty one gives no mean); a refused one shows in the mean's
  // place, named.
  FieldNumberReader read;
  // An empty field is kept apart from a typed 0: an empty K leaves the mean empty, while a K of 0
  // still gives the share of the bridges alone.
  const bool kEmpty = Trim(m_sK).empty(), areaEmpty = Trim(m_sArea).empty();
  const double k = kEmpty ? 0.0 : read.Number("传热系数K", m_sK);
  const double area = areaEmpty ? 0.0 : read.Number("面积A", m_sArea);
  m_sMeanK = read.Refused() ? read.Joined() : kEmpty || areaEmpty ? std::string() : MeanKText(k, area, m_dPsiL);
  if (GetSafeHwnd()) {
    // All three strings go back to their edits, including the one being typed in, so the flag is
    // needed to keep this from calling the method again.
    m_bFilling = true;
    UpdateData(false);
    m_bFilling = false;
  }
}

// The lines list the bridges of the first item, while the sum is taken from the whole list. L is
// the length times the count: 1.50 with a count of 3 shows 4.50.
void CCalcWallLTKDlg::FillFromMeanValue(CSGrid& grid, const SCalMeanValue& mean) {
  grid.DeleteAll();
  if (mean.Length() == 0)
    return;
  const auto& bridges = mean[0].m_linearThermals;
  for (int i = 0; i < bridges.Length(); ++i) {
    const SELinearThermal& b = bridges[i];
    AddLine(grid, CLinearThermalType(b.GetType()).GetTypeChsStr(), b.GetIndexName(), b.GetTran(),
            b.GetLength() * b.GetCount(), b.GetLinearThermalHeat());
  }
  AddSumLine(grid, mean.GetLinearThermalHeat());
}

// The bridges are first gathered into a CLinTherItems, which receives the merge choice, and both
// lines and sum come from it. With no bridges the grid is left empty, without a sum line.
void CCalcWallLTKDlg::FillFromBridgeSummary(CSGrid& grid, const SCalMeanValue& mean, bool merge) {
  CLinTherItems items;
  items.Add(mean, merge);
  grid.DeleteAll();
  if (items.Length() == 0)
    return;
  for (int i = 0; i < items.Length(); ++i) {
    const CLinTherItem& item = *items[i];
    AddLine(grid, CLinearThermalType(item.m_type).GetTypeChsStr(), item.m_sName, item.m_dPsi, item.m_dLength,
            item.Heat());
  }
  AddSumLine(grid, items.TolTran());
}

// The merge choice matters only for the summary; the list of a single wall ignores it.
void CCalcWallLTKDlg::FillBridgeGrid(CSGrid& grid, const SCalMeanValue& mean, bool summary, bool merge) {
  if (summary)
    FillFromBridgeSummary(grid, mean, merge);
  else
    FillFromMeanValue(grid, mean);
}

void CCalcWallLTKDlg::OnPick() {
  ShowWindow(SW_HIDE);
  const bool taken = PickKWall([this](AcDbObjectId id) { return LoadWall(id); });
  ShowWindow(SW_SHOW);
  // LoadWall has already filled the grid and computed the mean, so only the edits are refreshed,
  // with no recalculation.
  if (taken) {
    m_bFilling = true;
    UpdateData(false);
    m_bFilling = false;
  }
}

bool CCalcWallLTKDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = static_cast<int>(LOWORD(wParam));
  if (id == IDC_PICK && HIWORD(wParam) == BN_CLICKED) {
    OnPick();
    return true;
  }
  // Only K and area start a recalculation. The mean edit is an output, and its own changes go on
  // to the base class.
  if (HIWORD(wParam) == EN_CHANGE && (id == IDC_K || id == IDC_AREA)) {
    if (!m_bFilling)
      UpdateMeanK();
    return true;
  }
  return CDialog::OnCommand(wParam, lParam);
}
