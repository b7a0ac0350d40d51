// CAllEnergySetDlg.h - the whole-energy settings "全能耗设置": cold and heat sources of the design and
// the reference building, lighting quantities, hot water and power equipment (CAllEnergySetDlg), or
// hot water and lifts (CAllEnergySetDlg2, command RSDL).
//
// Each sheet works on a copy of its record of the working set's energy-consumption options and
// writes it back on "应用" and OK (the cold and heat source values go straight to the simulation
// parameters at the same moments); Cancel writes nothing more. Pages never shown write nothing.
#pragma once

#include "systems/CDriveSysDlg.h"

#include "settings/CDornParaOther.h"

#include "ui/CAcUiDialog.h"
#include "ui/CComboBox.h"
#include "ui/CLabel.h"
#include "ui/CPropertyPage.h"
#include "ui/CPropertySheet.h"
#include "ui/CToolTipCtrl.h"

#include <memory>
#include <string>

class CPageColdHeatSource : public CPropertyPage {
public:
  static constexpr UINT IDD = 10049;
  static constexpr int IDC_HEAT_TYPE = 10230, IDC_HEAT_TYPE_REF = 10224;
  static constexpr int IDC_HEAT_LABEL = 10228, IDC_HEAT_LABEL_REF = 10226;
  static constexpr int IDC_HEAT_VALUE = 271, IDC_HEAT_VALUE_REF = 269;
  static constexpr int IDC_COLD_TYPE = 10231, IDC_COLD_TYPE_REF = 10225;
  static constexpr int IDC_COLD_LABEL = 10229, IDC_COLD_LABEL_REF = 10227;
  static constexpr int IDC_COLD_VALUE = 272, IDC_COLD_VALUE_REF = 270;

  // Copies the types and values of both buildings from the current working set (types -1 and values
  // 0 without one).
  CPageColdHeatSource();
  // Writes the four values of each building into the current working set (nothing without one).
  void Store();

  int m_iHeatType = -1, m_iHeatTypeRef = -1, m_iColdType = -1, m_iColdTypeRef = -1;
  double m_dHeatValue = 0, m_dHeatValueRef = 0, m_dColdValue = 0, m_dColdValueRef = 0;
  std::string m_sHeatLabel, m_sHeatLabelRef, m_sColdLabel, m_sColdLabelRef;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void UpdateLabels();
};

class CPageLightOfRoom : public CPropertyPage {
public:
  static constexpr UINT IDD = 10045;
  static constexpr int IDC_LIH = 10046, IDC_PV = 10047, IDC_ZONE = 10205, IDC_ZONE_LINK = 10206;

  explicit CPageLightOfRoom(CDornParaOther* record);
  // Takes the zone, the count and the generation from the record.
  void Load();
  void Store();

  int m_iZone = 1; // combo index: the zone - 1
  int m_iNumOfLIH = 0;
  float m_fPhotPowerGen = 0;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  CDornParaOther* m_pRecord;
  CLabel m_zoneLink;
  CToolTipCtrl m_toolTip;
};

class CHeatWaterSysDlg : public CPropertyPage {
public:
  static constexpr UINT IDD = 10041;
  static constexpr int IDC_RATION = 10043, IDC_AREA_PER_PERSON = 10049, IDC_INITIAL_TEMP = 10044,
                       IDC_SOLAR_RATIO = 10047, IDC_SOLAR_CONVERSION = 10045, IDC_GROUND_TEMP = 10048,
                       IDC_GRADE = 10204, IDC_USE_SOLAR = 10192, IDC_GROUND_SOURCE = 10193;
  static constexpr int IDC_LINK_RATION = 10197, IDC_LINK_INITIAL = 10199, IDC_LINK_GRADE = 10200,
                       IDC_LINK_SOLAR_RATIO = 10201, IDC_LINK_SOLAR_CONVERSION = 10202,
                       IDC_LINK_GROUND = 10203;

  explicit CHeatWaterSysDlg(CDornParaOther* record);
  // Takes the grade from the record.
  void Load() { m_iGrade = m_pRecord->nHeatWaterElecEnergyCoLevel - 1; }
  // The grade from the combo into the record (the other fields exchange with it directly).
  void Store();

  int m_iGrade = 2; // combo index: the grade - 1

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void SolarRule();
  void GroundRule();

  CDornParaOther* m_pRecord;
  CLabel m_links[6];
  CToolTipCtrl m_toolTip;
};

// The four pages on a copy of the working set's first other-parameters record.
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
