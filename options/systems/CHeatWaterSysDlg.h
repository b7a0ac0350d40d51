// CHeatWaterSysDlg.h - the page "热水系统": hot-water ration, occupancy, water temperatures, the
// grade of the electric water heaters (1 to 5) and the solar and ground-source options, on a copy
// of an other-parameters record. Six link labels show the tables the values come from.
#pragma once

#include "settings/CDornParaOther.h"

#include "ui/CLabel.h"
#include "ui/CPropertyPage.h"
#include "ui/CToolTipCtrl.h"

#include <string>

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
