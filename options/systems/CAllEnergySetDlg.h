// CAllEnergySetDlg.h - the whole-energy settings "全能耗设置": cold and heat sources of the design and
// the reference building, lighting quantities, hot water and power equipment (CAllEnergySetDlg), or
// hot water and lifts (CAllEnergySetDlg2, command RSDL).
//
// Each sheet works on a copy of its record of the working set's energy-consumption options and
// writes it back on "应用" and OK (the cold and heat source values go straight to the simulation
// parameters at the same moments); Cancel writes nothing more. Pages never shown write nothing.
#pragma once

#include "systems/CDriveSysDlg.h"
#include "systems/CHeatWaterSysDlg.h"
#include "systems/CPageColdHeatSource.h"
#include "systems/CPageLightOfRoom.h"

#include "settings/CDornParaOther.h"

#include "ui/CAcUiDialog.h"
#include "ui/CPropertySheet.h"

#include <string>

class CAllEnergySetSheet : public CPropertySheet {
public:
  CAllEnergySetSheet();
  void ApplySettings();
  CDornParaOther m_record;
  CPageColdHeatSource m_coldHeat;
  CPageLightOfRoom m_light{&m_record};
  CHeatWaterSysDlg m_hotWater{&m_record};
  CDriveSysDlg m_drive{&m_record};
};

// Hot water and lifts on a copy of the "HotWaterElevator" record.
class CAllEnergySetSheet2 : public CPropertySheet {
public:
  CAllEnergySetSheet2();
  void ApplySettings();
  CDornParaOther m_record;
  CHeatWaterSysDlg m_hotWater{&m_record};
  CElevatorSysDlg m_lifts{&m_record};
};

class CAllEnergySetDlg : public CAcUiDialog {
public:
  static constexpr UINT IDD = 10046;
  static constexpr int IDC_APPLY = 10188, IDC_PLACE = 10039;

  explicit CAllEnergySetDlg(CWnd* parent = nullptr);
  int DoModal() override;
  CAllEnergySetSheet& Sheet() { return m_sheet; }

protected:
  bool OnInitDialog() override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  CWnd* FindActionTarget(int id) override;
  // "page N" shows a page of the sheet.
  bool ApplyAction(const CUiAction& action, std::string& error) override;

private:
  CAllEnergySetSheet m_sheet;
};

class CAllEnergySetDlg2 : public CAcUiDialog {
public:
  explicit CAllEnergySetDlg2(CWnd* parent = nullptr);
  int DoModal() override;
  CAllEnergySetSheet2& Sheet() { return m_sheet; }

protected:
  bool OnInitDialog() override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  CWnd* FindActionTarget(int id) override;
  bool ApplyAction(const CUiAction& action, std::string& error) override;

private:
  CAllEnergySetSheet2 m_sheet;
};

// The command RSDL: hot water and lifts.
void CmdHotWaterElevator();

// Asks the LISP function "IsLoadForYear" (which no part of this system defines): true only when it
// answers a non-zero integer.
bool IsLoadForYear();
