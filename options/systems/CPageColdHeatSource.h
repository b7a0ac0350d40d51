// CPageColdHeatSource.h - the page "冷热源" of the whole-energy settings: heat and cold source type
// and its efficiency or performance value, for the design and for the reference building. The label
// of each value follows its type (CDornSimuPara::GetHeatRateName, GetColdRateName).
#pragma once

#include "ui/CPropertyPage.h"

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
