// CAverageKDDlg.h - "平均KD": the external walls of one orientation construction by construction
// with their areas, K and D, the area-weighted "汇总平均", and, when the project counts linear
// thermal bridges, the bridges of those walls and the mean K with them. With the command "PJKZ"
// (this list with the keyword "Avg", or the K of one picked wall).
// Areas in m², K in W/(m²·K), ΨL in W/K.
#pragma once

#include "tools/CCalcWallLTKDlg.h"

#include "draftkernel/CSGrid.h"

#include "ui/CComboBox.h"
#include "ui/CDialog.h"

#include <string>

class SEBuilding;
struct SWallBridgeTreatment;

// Read-only: construction, area, area share, K, D.
class CAverageKDGrid : public CSGrid {
public:
  CAverageKDGrid() : CSGrid(0, 100) {}
  void SetupColumns();
};

class CAverageKDDlg : public CDialog {
public:
  static constexpr UINT IDD = 10032; // 10034 is the window-to-wall ratio dialog's
  static constexpr int IDC_ORIENT = 10001, IDC_GRID = 10002, IDC_BRIDGE_LABEL = 10180, IDC_FORMULA = 10181,
                       IDC_BRIDGE_GRID = 10182;

  // `building`: a model prepared for the tools, read here only.
  explicit CAverageKDDlg(SEBuilding* building, CWnd* parent = nullptr);
  // Runs the dialog with the bay-window slab mode of the applied standard, the former mode put back.
  int DoModal() override;

  // Fills both grids and the formula for a choice of the combo: 0 all, 1 east, 2 south, 3 west,
  // 4 north (any other: all).
  void Fill(int choice);
  // The formula text for mean K, ΨL and total area; "平均传热系数Km = －" without wall area.
  static std::string FormulaText(double meanK, double heat, double total);
  // The same where the applied standard's wall limit is a mean K with the structural thermal bridges
  // and none are entered (JGJ 26-2018 Appendix B): the mean K its wall check judges, with its
  // treatment ("平均传热系数Km = 0.67（热桥：…）"); empty where the treatment changes nothing.
  static std::string TreatedFormulaText(const SWallBridgeTreatment& treatment);

  CAverageKDGrid& Grid() { return m_grid; }
  CCalcWallLTKGrid& BridgeGrid() { return m_bridgeGrid; }
  // W/(m²·K); NaN when the orientation has no walls.
  double MeanK() const { return m_dMeanK; }
  double Heat() const { return m_dHeat; }
  double TotalArea() const { return m_dTotal; }

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  SEBuilding* m_pBuilding;
  CComboBox m_orient;
  CAverageKDGrid m_grid;
  CCalcWallLTKGrid m_bridgeGrid;
  std::string m_sFormula;
  double m_dMeanK = 0.0;
  double m_dHeat = 0.0;
  double m_dTotal = 0.0;
};

// True when the project counts linear thermal bridges as lines: a working set of thermal method 2
// or 5 whose bridges are not counted by parts.
bool UsesLinearBridgeMethod();
// "PJKZ": "Avg" opens the average dialog; a picked external wall its K dialog (with bridges under
// the linear bridge method); a wall that is not one is refused and the question asked again.
void CmdWallKD();
