// CDlgWinRadCalc.h - the parameters of the window irradiation analysis "外窗辐照分析": which seasons
// are computed and the summer and winter periods (civil dates and times of the local clock).
#pragma once

#include "model/SEWinRadCalcPara.h"

#include "ui/CDialog.h"
#include "ui/UiDefs.h"

#include <cstdint>

class CDlgWinRadCalc : public CDialog {
public:
  static constexpr UINT IDD = 10272;
  static constexpr int IDC_TRANSITION = 10192;
  static constexpr int IDC_SUMMER = 10193;
  static constexpr int IDC_WINTER = 10194;
  static constexpr int IDC_SUMMER_START = 10268;
  static constexpr int IDC_SUMMER_END = 10269;
  static constexpr int IDC_WINTER_START = 10270;
  static constexpr int IDC_WINTER_END = 10271;

  // The dialog starts from `para` (its periods) with all three seasons on.
  explicit CDlgWinRadCalc(const SEWinRadCalcPara& para, CWnd* parent = nullptr);
  bool OnInitDialog() override;
  void OnOK() override;

  // The switches and periods as the user left them.
  const SEWinRadCalcPara& Para() const { return m_para; }

  static SYSTEMTIME ToSystemTime(std::int64_t civilSeconds);
  static std::int64_t FromSystemTime(const SYSTEMTIME& t);

private:
  SEWinRadCalcPara m_para;
};

void EnsureWinRadCalcTemplates();
