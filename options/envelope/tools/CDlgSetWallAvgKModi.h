// CDlgSetWallAvgKModi.h - "外围护平均传热系数修正": whether the average K of the external walls and
// of the roofs is corrected for a reflective heat-insulating coating used as the outer finish, with
// the regional rule of the standard that allows it. Rules 1-4 cover the walls only.
#pragma once

#include "ui/CButton.h"
#include "ui/CDialog.h"

#include <string>

class CVesStdSetting;

class CDlgSetWallAvgKModi : public CDialog {
public:
  static constexpr UINT IDD = 10019;
  static constexpr int IDC_WALL = 10102, IDC_ROOF = 10103, IDC_RULE = 10114, IDC_PICTURE = 10115;

  // `standard`: null stands for the applied standard.
  explicit CDlgSetWallAvgKModi(CWnd* parent = nullptr, const CVesStdSetting* standard = nullptr);
  int DoModal() override;

  // The rule text of a rule number; empty outside 1..6.
  static std::string RuleText(int rule);
  // True when the rule allows the roof correction.
  static bool RuleAllowsRoof(int rule) { return rule >= 5; }

  // Set by the opener, read back after OK.
  int m_iWall = 0;
  int m_iRoof = 0;
  std::string m_sRule;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

private:
  CButton m_roofBox;
  const CVesStdSetting* m_pStd;
};
