// CPageLightOfRoom.h - the page "照明参数" of the whole-energy settings: the count of light-inducing
// openings, the photovoltaic generation (kWh) and the daylight climate zone (a hidden row: it keeps
// its value), on the sheet's copy of the record.
#pragma once

#include "settings/CDornParaOther.h"

#include "ui/CLabel.h"
#include "ui/CPropertyPage.h"
#include "ui/CToolTipCtrl.h"

#include <string>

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
