// CDlgEnergyCalc.h - the energy calculation dialog of "NHJS": which buildings to calculate and which
// kinds of energy to include, read from and written back to the current working set's label
// calculation options (DB, RB, LE, HE, CE).
//
// The boxes the project's climate region and project type prescribe are disabled; at least one of
// the two buildings stays chosen. OK writes the choices and applies the options to the working set
// (CDornCalcOpt::SetWorkSet); Cancel changes nothing.
#pragma once

#include "ui/CAcUiDialog.h"

class CDlgEnergyCalc : public CAcUiDialog {
public:
  static constexpr UINT IDD = 10046;
  static constexpr int IDC_DESIGN = 320;
  static constexpr int IDC_REFERENCE = 321;
  static constexpr int IDC_LIGHTING = 322;
  static constexpr int IDC_HEATING = 323;
  static constexpr int IDC_COOLING = 324;
  static constexpr int IDC_FRESH_AIR = 328;
  static constexpr int IDC_ENERGY_FRAME = 329;
  static constexpr int IDC_LOAD_FRAME = 330;

  explicit CDlgEnergyCalc(CWnd* parent);
  ~CDlgEnergyCalc() override = default;

  // Shows the dialog with this module's resources (the command runs it from the command line).
  int DoModal() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnInitDialog() override;
  void OnOK() override;

  // The boxes' members (0 or 1).
  int m_design = 0;
  int m_reference = 0;
  int m_lighting = 0;
  int m_heating = 0;
  int m_cooling = 0;
  int m_freshAir = 1;

  // Registers the template 10046 with this module's resources (once).
  static void EnsureTemplate();

private:
  // A click on one building box: when neither is checked afterwards, `other` is checked again.
  void OnBuildingClicked(int other);
  void Show(int id, bool show);
  void Disable(int id);
};
