// CDlgPlusEnergyPara.h - the energy-efficiency parameters (dialog "能效参数设置"): for the design and
// the reference building the heat-source type, the heat-source efficiency and the cold-source COP.
#pragma once

#include "ui/CDialog.h"

class CDornOptions;

class CDlgPlusEnergyPara : public CDialog {
public:
  static constexpr UINT IDD = 215;
  enum {
    IDC_DES_HST = 1001, IDC_DES_BE = 1002, IDC_DES_CSCOP = 1003,
    IDC_REF_HST = 1011, IDC_REF_BE = 1012, IDC_REF_CSCOP = 1013,
  };

  explicit CDlgPlusEnergyPara(CWnd* parent = nullptr);
  int DoModal() override;

  // The six values from and to the design and reference simulation parameters.
  void LoadFrom(const CDornOptions& options);
  void StoreTo(CDornOptions& options) const;

  int m_iDesHST = -1, m_iRefHST = -1; // index of "燃煤锅炉", "燃气锅炉", "燃油锅炉", "热泵"
  double m_dDesBE = 0, m_dRefBE = 0;
  double m_dDesCSCOP = 0, m_dRefCSCOP = 0;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
