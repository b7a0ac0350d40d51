// CDlgWinRadCalc.cpp - the parameter dialog of the window irradiation analysis.
#include "tools/CDlgWinRadCalc.h"

#include "foundation/CivilTime.h"

#include "ui/CButton.h"
#include "ui/CDateTimeCtrl.h"
#include "ui/CUiResources.h"

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

void SetCheck(CWnd* dlg, int id, bool on) {
  if (auto* b = dynamic_cast<CButton*>(dlg->GetDlgItem(id)))
    b->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
}
bool GetCheck(CWnd* dlg, int id) {
  auto* b = dynamic_cast<CButton*>(dlg->GetDlgItem(id));
  return b && b->GetCheck() == BST_CHECKED;
}

} // namespace

SYSTEMTIME CDlgWinRadCalc::ToSystemTime(std::int64_t civilSeconds) {
  std::int64_t days = civilSeconds / kSecondsPerDay;
  std::int64_t rest = civilSeconds % kSecondsPerDay;
  if (rest < 0) {
    rest += kSecondsPerDay;
    --days;
  }
  SYSTEMTIME t;
  CivilDate(days, t.wYear, t.wMonth, t.wDay);
  t.wHour = static_cast<int>(rest / 3600);
  t.wMinute = static_cast<int>(rest / 60 % 60);
  t.wSecond = static_cast<int>(rest % 60);
  return t;
}

std::int64_t CDlgWinRadCalc::FromSystemTime(const SYSTEMTIME& t) {
  return CivilSeconds(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
}

CDlgWinRadCalc::CDlgWinRadCalc(const SEWinRadCalcPara& para, CWnd* parent) : CDialog(IDD, parent), m_para(para) {
  m_para.m_i1 = m_para.m_i2 = m_para.m_i3 = 1;
}

bool CDlgWinRadCalc::OnInitDialog() {
  CDialog::OnInitDialog();
  SetCheck(this, IDC_SUMMER, m_para.m_i1 != 0);
  SetCheck(this, IDC_WINTER, m_para.m_i2 != 0);
  SetCheck(this, IDC_TRANSITION, m_para.m_i3 != 0);
  const struct {
    int id;
    std::int64_t value;
  } times[] = {{IDC_SUMMER_START, m_para.m_tSummerStart},
               {IDC_SUMMER_END, m_para.m_tSummerEnd},
               {IDC_WINTER_START, m_para.m_tWinterStart},
               {IDC_WINTER_END, m_para.m_tWinterEnd}};
  for (const auto& t : times)
    if (auto* picker = dynamic_cast<CDateTimeCtrl*>(GetDlgItem(t.id))) {
      picker->SetFormat("yyyy-MM-dd HH:mm:ss");
      picker->SetTime(ToSystemTime(t.value));
    }
  return true;
}

void CDlgWinRadCalc::OnOK() {
  m_para.m_i1 = GetCheck(this, IDC_SUMMER) ? 1 : 0;
  m_para.m_i2 = GetCheck(this, IDC_WINTER) ? 1 : 0;
  m_para.m_i3 = GetCheck(this, IDC_TRANSITION) ? 1 : 0;
  const struct {
    int id;
    std::int64_t* value;
  } times[] = {{IDC_SUMMER_START, &m_para.m_tSummerStart},
               {IDC_SUMMER_END, &m_para.m_tSummerEnd},
               {IDC_WINTER_START, &m_para.m_tWinterStart},
               {IDC_WINTER_END, &m_para.m_tWinterEnd}};
  for (const auto& t : times)
    if (auto* picker = dynamic_cast<CDateTimeCtrl*>(GetDlgItem(t.id))) {
      SYSTEMTIME st;
      if (picker->GetTime(st))
        *t.value = FromSystemTime(st);
    }
  CDialog::OnOK();
}
