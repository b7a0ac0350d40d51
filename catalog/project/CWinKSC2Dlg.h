// CWinKSC2Dlg.h - the page "铝塑共挤节能门窗" of the window reference dialog: a series and glass
// configuration of the co-extruded window table (project/WinKSCTable.h), its frame, glass and
// window values.
#pragma once

#include "project/WinKSCTable.h"

#include "settings/CWinStructTrans.h"

#include "ui/CAdUiTabChildDialog.h"
#include "ui/CComboBox.h"

#include <string>

class CWinKSC2Dlg : public CAdUiTabChildDialog {
public:
  static constexpr UINT IDD = 1063;
  static constexpr int IDC_SERIES = 1230, IDC_GLASS = 1231, IDC_FRAME_K = 1232, IDC_FRAME_RATIO = 1233,
                       IDC_GLAZING = 1234, IDC_WIN_K = 1235, IDC_WIN_SC = 1236, IDC_TRANS = 1237,
                       IDC_AVG_K = 1238, IDC_AVG_SC = 1239, IDC_SOURCE = 1240;

  // Takes its fields from `trans` (not owned), which it writes on OK when it is the active page. The
  // table is read here when it is still empty.
  explicit CWinKSC2Dlg(CWinStructTrans* trans, CWnd* parent = nullptr);

  // Fields from the composition (data mode 2), else from the first row of the first series.
  void ReadTrans();
  // Data mode 2 and the fields into the composition; the series becomes the frame material's name.
  void WriteTrans(CWinStructTrans& trans) const;
  void FillFromRow(const TWinKSCRow& row);

  // "计 算": a row of the chosen series with the fields' name and values gives the averages and the
  // transmittance; otherwise the averages are area-weighted (false when a field is refused).
  bool Recalc();
  void OnSeriesChange();
  void OnGlassChange();
  void OnGlazingRatioChange();

  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnMainDialogOK() override;

  const TWinKSCTable& Table() const { return m_table; }

  int m_nSeries = -1; // index in the table
  std::string m_sGlass;
  double m_dFrameK = 0.0;
  double m_dFrameAreaRatio = 0.35;
  double m_dGlazingRatio = 0.0;
  double m_dWinK = 0.0;
  double m_dWinSc = 0.0;
  double m_dTrans = 0.89;
  double m_dAvgK = 4.4;
  double m_dAvgSc = 0.62;
  // Set while the frame area ratio derived from the glazing ratio is shown: the glazing ratio field
  // being typed is left alone.
  bool m_bKeepGlazingRatio = false;

  CComboBox m_seriesCombo;
  CComboBox m_glassCombo;

private:
  void FindAndFill();

  CWinStructTrans* m_pTrans;
  const TWinKSCTable& m_table;
};
