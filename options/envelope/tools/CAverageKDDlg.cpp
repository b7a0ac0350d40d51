// CAverageKDDlg.cpp - the average K and D of the external walls and the command "PJKZ".
#include "tools/CAverageKDDlg.h"

#include "tools/CCalWallKDlg.h"
#include "tools/ModelWallLookup.h"
#include "tools/SetupBuildingForCalc.h"

#include "app/CurWorkSet.h"
#include "library/TMatStruct.h"
#include "model/CWorkSetAcSystems.h"
#include "model/ModelModes.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "rules/means/WallBridgeTreatment.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "cad/EdPrompts.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"

#include <cmath>
#include <iterator>
#include <optional>
#include <utility>

namespace {

// Shows the mean K and D of the external walls, for all orientations or one, as a grid of
// constructions with a total row, a bridge grid and a formula line. CmdWallKD sets up the building
// and prompts in a loop; the keyword opens this dialog, a picked wall opens one of two single-wall
// dialogs. DoModal puts the slab mode and resources in place and registers the template before the
// base class runs the window. OnInitDialog prepares the grids and calls Fill, which OnCommand
// calls again whenever the orientation changes. The dialog uses the command's building throughout
// without owning it.
void EnsureAverageKDDlgTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CAverageKDDlg::IDD))
    return;
  CDialogTemplate t;
  t.id = CAverageKDDlg::IDD;
  t.caption = "平均KD";
  t.rect = DialogUnitsRect(0, 0, 320, 330);
  t.Add("static", 0, "朝向：", DialogUnitsRect(7, 9, 26, 10));
  t.Add("combo", CAverageKDDlg::IDC_ORIENT, "", DialogUnitsRect(36, 7, 60, 80));
  t.Add("custom", CAverageKDDlg::IDC_GRID, "", DialogUnitsRect(7, 26, 306, 150));
  t.Add("static", CAverageKDDlg::IDC_FORMULA, "", DialogUnitsRect(7, 182, 306, 10));
  t.Add("static", CAverageKDDlg::IDC_BRIDGE_LABEL, "热桥：", DialogUnitsRect(7, 198, 40, 10));
  t.Add("custom", CAverageKDDlg::IDC_BRIDGE_GRID, "", DialogUnitsRect(7, 210, 306, 112));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

// Fill casts the index less one to Vesk::OrientType, so this order must match that enumeration,
// with the first entry standing for -1.
const char* const kChoices[] = {"全部", "东", "南", "西", "北"};

// EnergyModel's bay-window slab mode for a scope, put back whatever happens.
class CBaySlabModeScope {
public:
  // The former mode is saved in the initializer, before the body overwrites the global; the
  // destructor puts it back on every way out of the scope.
  explicit CBaySlabModeScope(int mode) : m_former(g_iBaySlabMode) { g_iBaySlabMode = mode; }
  ~CBaySlabModeScope() { g_iBaySlabMode = m_former; }
  // A copy would write the former mode back a second time, perhaps after the global had been
  // changed again.
  CBaySlabModeScope(const CBaySlabModeScope&) = delete;
  CBaySlabModeScope& operator=(const CBaySlabModeScope&) = delete;

private:
  int m_former;
};

// m²: below this total wall area an orientation has no walls to average.
constexpr double kNoWallArea = 0.001;

} // namespace

// Fill writes its cells by position, 0 to 4, so a column inserted or moved here needs the same
// change there.
void CAverageKDGrid::SetupColumns() {
  AppendColumn("构造名称", 180);
  AppendColumn("面积(m2)", 60);
  AppendColumn("面积所占比例", 73);
  AppendColumn("传热系数K", 70);
  AppendColumn("热惰性指标D", 70);
  SetReadOnly(true);
}

// True only for thermal method 2 or 5 with GetConsiderRQ at 0; method 2 with a value of 1 gives
// false, as does having no work set. The answer decides both whether the dialog shows its bridge
// part and which single-wall dialog the command opens.
bool UsesLinearBridgeMethod() {
  const TWorkSet* ws = GetCurWorkSet();
  if (!ws)
    return false;
  const int method = ws->GetThermalMethod();
  return (method == 2 || method == 5) && ws->m_curEnvSetting.GetConsiderRQ() == 0;
}

CAverageKDDlg::CAverageKDDlg(SEBuilding* building, CWnd* parent) : CDialog(IDD, parent), m_pBuilding(building) {}

int CAverageKDDlg::DoModal() {
  // The mode has to last until the modal loop ends, because each change of orientation makes Fill
  // measure the walls again.
  const CBaySlabModeScope slabs(CVesStdSetting::g_stdSet.IsBayBoards() ? 1 : 0);
  CAcModuleResourceOverride resources;
  EnsureAverageKDDlgTemplate();
  return CDialog::DoModal();
}

void CAverageKDDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ORIENT, m_orient);
}

bool CAverageKDDlg::OnInitDialog() {
  // The base call runs the data exchange that binds m_orient, so it must come before the choices
  // are added.
  CDialog::OnInitDialog();
  m_grid.Create(this, IDC_GRID);
  m_grid.SetupColumns();
  m_bridgeGrid.Create(this, IDC_BRIDGE_GRID);
  m_bridgeGrid.SetupColumns();
  for (const char* choice : kChoices)
    m_orient.AddString(choice);
  m_orient.SetCurSel(0);
  Fill(0);
  if (!UsesLinearBridgeMethod()) {
    // Without bridges counted as lines the dialog ends at the bridge label.
    CWnd* label = GetDlgItem(IDC_BRIDGE_LABEL);
    if (label) {
      CRect at;
      label->GetWindowRect(&at);
      label->ShowWindow(SW_HIDE);
      if (CWnd* bridges = GetDlgItem(IDC_BRIDGE_GRID))
        bridges->ShowWindow(SW_HIDE);
      CRect whole;
      GetWindowRect(&whole);
      MoveWindow(whole.left, whole.top, whole.Width(), at.bottom);
    }
  }
  return true;
}

// Writes the mean K as the walls' own mean plus the bridge heat spread over the wall area. The
// area test is negated so that a NaN total also ends in the dash.
std::string CAverageKDDlg::FormulaText(double meanK, double heat, double total) {
  // Without wall area there is no mean and nothing to spread the bridges over: no number.
  if (!(std::fabs(total) > kNoWallArea) || !std::isfinite(meanK))
    return "平均传热系数Km = －";
  // For instance a mean of 0.5, a heat of 12 and an area of 100 read "0.500 + 12.00/100.00 =
  // 0.620".
  return StrFormatC("平均传热系数Km = %.3f + %.2f/%.2f = %.3f", meanK, heat, total, meanK + heat / total);
}

// An empty result means the treatment is of neither kind handled here, and Fill then keeps the
// plain formula.
std::string CAverageKDDlg::TreatedFormulaText(const SWallBridgeTreatment& treatment) {
  if (treatment.kind != SWallBridgeTreatment::kSimplified && treatment.kind != SWallBridgeTreatment::kNoFactor)
    return {};
  return "平均传热系数Km = " + WallMeanKFigure(treatment, 2) + "（" + treatment.note + "）";
}

// Recomputes everything shown for one entry of the orientation list and keeps the sums in members.
// An index out of range, such as the -1 of an empty selection, counts as the first entry.
void CAverageKDDlg::Fill(int choice) {
  if (choice < 0 || choice >= static_cast<int>(std::size(kChoices)))
    choice = 0;
  // "南" is entry 2 and becomes 1, while "全部" is entry 0 and becomes -1.
  const Vesk::OrientType orient = static_cast<Vesk::OrientType>(choice - 1);
  m_grid.DeleteAll();
  SCalMeanValue mean;
  if (m_pBuilding)
    m_pBuilding->GetExtWallK(mean, orient);
  mean.SumList(false, false);
  m_dTotal = mean.CalTotalWeight();
  m_dMeanK = mean.CalMeanValue();
  TWorkSet* ws = GetCurWorkSet();
  for (int i = 0; i < mean.Length(); ++i) {
    const SCalItem& item = *mean[i];
    // A construction not found in the library still gets its row and figures; only its name stays
    // blank.
    const TMatStruct* st = ws ? ws->m_structLib.GetStruct(item.m_iStructId, nullptr) : nullptr;
    const int row = m_grid.IndexOf(m_grid.AppendRow());
    m_grid.SetCellText(row, 0, st ? st->GetName() : std::string());
    m_grid.SetCellText(row, 1, StrFormatC("%.2f", item.m_dWeight));
    m_grid.SetCellText(row, 2, StrFormatC("%.2f", m_dTotal != 0.0 ? item.m_dWeight / m_dTotal : 0.0));
    // The share is a fraction, not a percentage: 30 m² of 120 m² shows 0.25. A total of exactly 0
    // would divide by zero, so it shows 0.00.
    m_grid.SetCellText(row, 3, StrFormatC("%.3f", item.m_dK));
    m_grid.SetCellText(row, 4, StrFormatC("%.3f", item.m_dValue2));
  }
  const int sum = m_grid.IndexOf(m_grid.AppendRow());
  m_grid.SetCellText(sum, 0, "汇总平均");
  m_grid.SetCellText(sum, 1, StrFormatC("%.2f", m_dTotal));
  // At 0.001 m² or less the total row shows dashes, and the mean becomes NaN so that FormulaText
  // writes a dash too.
  if (m_dTotal > kNoWallArea) {
    m_grid.SetCellText(sum, 2, "1.00");
    m_grid.SetCellText(sum, 3, StrFormatC("%.3f", m_dMeanK));
    m_grid.SetCellText(sum, 4, StrFormatC("%.3f", mean.CalMeanValueEx()));
  } else {
    // No walls of that orientation: no mean K or D.
    m_dMeanK = std::nan("");
    for (int c = 2; c <= 4; ++c)
      m_grid.SetCellText(sum, c, "－");
  }
  CCalcWallLTKDlg::FillBridgeGrid(m_bridgeGrid, mean, true, true);
  m_dHeat = mean.GetLinearThermalHeat();
  // The plain formula is set first and stands unless the treatment below supplies a text of its
  // own.
  m_sFormula = FormulaText(m_dMeanK, m_dHeat, m_dTotal);
  // The walls' mean K as their check judges it, where that is not the figure above.
  if (m_pBuilding && m_dTotal > kNoWallArea)
    if (const std::optional<SWallBridgeTreatment> t = TreatBuildingWalls(*m_pBuilding, orient))
      if (std::string treated = TreatedFormulaText(*t); !treated.empty())
        m_sFormula = std::move(treated);
  // Without a window only the members are updated, so Fill does not depend on the dialog being
  // open.
  if (GetSafeHwnd())
    SetDlgItemText(IDC_FORMULA, m_sFormula);
}

bool CAverageKDDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_ORIENT && HIWORD(wParam) == CBN_SELCHANGE) {
    Fill(m_orient.GetCurSel());
    return true;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CmdWallKD() {
  // The model built for the figures initialises the systems: kept as stored.
  CStoredAcSystems stored;
  // Being declared after the stored systems, the building is destroyed before them.
  SEBuilding building;
  if (!SetupBuildingForCalc(building))
    return;
  for (;;) {
    // acedInitGet holds for the next prompt only, so the keyword is set again on each pass. The
    // capital in "Avg" lets the user type just A.
    acedInitGet(0, "Avg");
    AcDbObjectId id;
    std::string keyword;
    const WallPick pick = PickDrawingWall("\n选择外墙或 [计算平均KD(A)]<退出>:", id, &keyword);
    // The ended result covers both the keyword and leaving the prompt; either way the command
    // finishes, and only the keyword opens the average dialog first.
    if (pick == WallPick::kEnded) {
      if (keyword == "Avg") {
        CAverageKDDlg dlg(&building);
        dlg.DoModal();
      }
      return;
    }
    if (pick == WallPick::kMissed)
      continue;
    if (UsesLinearBridgeMethod()) {
      CCalcWallLTKDlg dlg(&building);
      // A wall the dialog refuses is not shown: control drops to the message at the end of the
      // loop and the user is asked again.
      if (dlg.LoadWall(id)) {
        dlg.DoModal();
        return;
      }
    } else {
      CCalWallKDlg dlg(&building);
      if (dlg.SetWall(id)) {
        dlg.DoModal();
        return;
      }
    }
    adsout << "\n选择的不是外墙！";
  }
}
