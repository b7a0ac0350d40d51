// CDlgDornParaPub.h - the public energy-consumption parameters (dialog 214 "能效参数设置"): the
// design building's fan power, transport ratios and cold and heat sources, and the reference
// building's five values, edited on a copy and written back by the caller after OK.
#pragma once

#include "ui/CDialog.h"

class CDornOptions;

class CDlgDornParaPub : public CDialog {
public:
  static constexpr UINT IDD = 214;
  enum {
    IDC_DES_ENPERUSF = 13004, IDC_DES_ENPEREHW = 262, IDC_DES_ENPERECW = 263, IDC_BOILER_BE = 264,
    IDC_DES_CSCOP = 265, IDC_REF_ENPERUSF = 266, IDC_REF_ENPEREHW = 267, IDC_REF_ENPERECW = 268,
    IDC_REF_BE = 269, IDC_REF_CSCOP = 270, IDC_UNIT_COP = 271, IDC_HEATPUMP_COP = 272,
    IDC_CSSTR = 13006, IDC_HSSTR = 13007, IDC_CHILLER_TYPE = 13008, IDC_CHILLER_CAP = 13009,
    IDC_CHILLER_COUNT = 13010, IDC_CHILLER = 13011, IDC_UNIT_TYPE = 13012, IDC_UNIT_CAP = 13013,
    IDC_UNIT_COUNT = 13014, IDC_UNIT = 13015, IDC_BOILER_TYPE = 13016, IDC_BOILER_COUNT = 13017,
    IDC_BOILER = 13018, IDC_HEATPUMP = 13021,
  };

  explicit CDlgDornParaPub(CWnd* parent = nullptr);
  int DoModal() override;

  // Field by field from and to the options; a count is stored as its list index + 1.
  void LoadFrom(const CDornOptions& options);
  void StoreTo(CDornOptions& options) const;

  // Design building.
  double m_dEnPerUSF = 0, m_dEnPerEHW = 0, m_dEnPerECW = 0, m_dBE = 0, m_dCSCOP = 0;
  // Reference building.
  double m_dRefEnPerUSF = 0, m_dRefEnPerEHW = 0, m_dRefEnPerECW = 0, m_dRefBE = 0, m_dRefCSCOP = 0;
  bool m_bHSSTR = false, m_bCSSTR = false;
  bool m_bChiller = false, m_bUnitChiller = false, m_bBoiler = false, m_bHeatPump = false;
  int m_iChillerT = 0, m_iChillerC = 0; // list indices
  double m_dChillerCAP = 0;
  int m_iUnitChillerT = 0, m_iUnitChillerC = 0;
  double m_dUnitChillerCAP = 0, m_dUnitChillerCOP = 0;
  int m_iBoilerT = 0, m_iBoilerC = 0;
  double m_dHeatPumpCOP = 0;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void EnableHeatSource();
  void EnableColdSource();
  void EnableChiller();
  void EnableUnit();
  void EnableBoiler();
  void EnableHeatPump();
  void Enable(int id, bool on);
};
