// CLTCoefDlg.h - "线性热桥修正系数": the insulation type of the external walls for a project that
// counts linear thermal bridges through correction coefficients. CLTCoefDlg shows the standard's
// coefficient table of the chosen type beside the choice; CLTCoef2Dlg only the choice.
//
// The coefficient file of the standard keys its groups by insulation type (200 + the type); in a
// group the items "普通窗" and "凸窗" carry pairs (external wall K limit, coefficient).
#pragma once

#include "library/CLinearThermalLib.h"

#include "draftkernel/CSGrid.h"

#include "ui/CComboBox.h"
#include "ui/CDialog.h"

class CVesStdSetting;

// What both dialogs share: the library, the combo of the insulation types it has and OK.
class CLTCoefDlgBase : public CDialog {
public:
  static constexpr int IDC_HEAT_TYPE = 10139;

  CLTCoefDlgBase(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

  // Set by the opener before DoModal; on OK the type chosen (the type given when nothing could be
  // chosen, e.g. without a coefficient file).
  int m_iHeatType = 0;
  const CVesStdSetting* m_pStd = nullptr;

  const CLinearThermalLib& Lib() const { return m_lib; }
  CComboBox& HeatTypeCombo() { return m_cbHeatType; }

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  // Loads the library (the standard's coefficient file) and fills the combo.
  void LoadAndFillCombo();

  CComboBox m_cbHeatType;
  int m_iHeatTypeIndex = -1;
  CLinearThermalLib m_lib;
};

class CLTCoefDlg : public CLTCoefDlgBase {
public:
  static constexpr UINT IDD = 10036;
  static constexpr int IDC_TABLE = 10159;

  explicit CLTCoefDlg(CWnd* parent = nullptr) : CLTCoefDlgBase(IDD, parent), m_grid(0, 100) {}
  int DoModal() override;

  CSGrid& Grid() { return m_grid; }
  // The table of the insulation type the combo shows: one row per pair when "普通窗" and "凸窗"
  // both exist with the same number of pairs, else none.
  void FillTable();

protected:
  bool OnInitDialog() override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  CSGrid m_grid;
};

class CLTCoef2Dlg : public CLTCoefDlgBase {
public:
  static constexpr UINT IDD = 12023;

  explicit CLTCoef2Dlg(CWnd* parent = nullptr) : CLTCoefDlgBase(IDD, parent) {}
  int DoModal() override;

protected:
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
};
