// CDlgExportTypeSel.h - the dialog "导出格式选择": which simulation program's input the model is
// exported for, as one index over four radio buttons.
#pragma once

#include "ui/CDialog.h"

class CDlgExportTypeSel : public CDialog {
public:
  static constexpr UINT IDD = 215;
  static constexpr int IDC_GBXML = 238;
  static constexpr int IDC_DOE21 = 239;
  static constexpr int IDC_DOE22 = 240;
  static constexpr int IDC_ENERGYPLUS = 241;

  explicit CDlgExportTypeSel(int index = 0) : CDialog(IDD), m_nIndex(index) {}
  // Shown with SceneViewer's own resources.
  int DoModal() override;

  // 0 gbXML, 1 DOE-2.1, 2 DOE-2.2, 3 EnergyPlus 7.1.
  int m_nIndex;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
