// CWinKSC1Dlg.h - the page "典型建筑门窗热工参数" of the window reference dialog: a typical window of
// a frame material and a glass material from the core's built-in lists, its K and shading
// coefficient averaged by area.
#pragma once

#include "settings/CWinStructTrans.h"

#include "ui/CAdUiTabChildDialog.h"
#include "ui/CComboBox.h"

#include <string>

class CWinKSC1Dlg : public CAdUiTabChildDialog {
public:
  static constexpr UINT IDD = 1062;
  static constexpr int IDC_FRAME_MAT = 1210, IDC_FRAME_K = 1211, IDC_FRAME_SC = 1212, IDC_FRAME_RATIO = 1213,
                       IDC_WIN_MAT = 1214, IDC_WIN_K = 1215, IDC_WIN_SC = 1216, IDC_TRANS = 1217,
                       IDC_LAYERS = 1218, IDC_AVG_K = 1219, IDC_AVG_SC = 1220, IDC_SOURCE = 1221;

  // Takes its fields from `trans` (not owned), which it writes on OK when it is the active page.
  explicit CWinKSC1Dlg(CWinStructTrans* trans, CWnd* parent = nullptr);

  // Fields from the composition: with data mode 1 all but the averages; otherwise those of the first
  // frame and the first glass of the built-in lists, with their averages.
  void ReadTrans();
  // The fields into the composition (data mode 1).
  void WriteTrans(CWinStructTrans& trans) const;
  // A composition of data mode 1 made of the fields.
  CWinStructTrans FieldsToTrans() const;
  void TransToFields(const CWinStructTrans& trans);

  // "计 算": the averages of the fields shown (false when a field is refused).
  bool Recalc();
  void OnFrameMatChange();
  void OnWinMatChange();

  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnMainDialogOK() override;

  std::string m_sFrameMat;
  double m_dFrameK = 0.0;
  double m_dFrameSc = 0.0;
  double m_dFrameAreaRatio = 0.0;
  std::string m_sWinMat;
  double m_dWinK = 0.0;
  double m_dWinSc = 0.0;
  double m_dTrans = 0.0;
  double m_dGlassLayerNum = 1.0;
  double m_dAvgK = 0.0;
  double m_dAvgSc = 0.0;

  CComboBox m_frameCombo;
  CComboBox m_winCombo;

private:
  void OnMatChange(bool frame);

  CWinStructTrans* m_pTrans;
};
