// CDlgColorSpaceNumSetting.cpp - the colour interval count dialog.
#include "CDlgColorSpaceNumSetting.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CDialogTemplate.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

namespace {

// Asks for one whole number from 1 to 20 and reports it to the owner. DoModal registers the
// template on first use and runs the dialog; OnOK reads and checks the edit through
// DoDataExchange, sends the number, then closes.
void EnsureColorSpaceNumSettingTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CDlgColorSpaceNumSetting::IDD))
    return;
  CDialogTemplate t;
  t.id = CDlgColorSpaceNumSetting::IDD;
  t.caption = "颜色区间数";
  t.rect = DialogUnitsRect(0, 0, 150, 56);
  t.Add("static", -1, "颜色区间数", DialogUnitsRect(10, 12, 50, 8));
  t.Add("edit", CDlgColorSpaceNumSetting::IDC_NUMBER, "", DialogUnitsRect(65, 10, 70, 12));
  t.Add("default", IDOK, "确定", DialogUnitsRect(25, 34, 50, 14));
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(85, 34, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

} // namespace

int CDlgColorSpaceNumSetting::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureColorSpaceNumSettingTemplate();
  return CDialog::DoModal();
}

void CDlgColorSpaceNumSetting::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_NUMBER, m_nNum);
  DDV_MinMaxInt(pDX, m_nNum, 1, 20);
}

void CDlgColorSpaceNumSetting::OnOK() {
  // A number that fails the range check keeps the dialog open and sends nothing.
  if (!UpdateData(true))
    return;
  // The number itself travels in WPARAM; without an owner the choice is found only in m_nNum.
  if (CWnd* owner = GetParentWnd())
    owner->SendMessage(WM_COLOR_SPACE_NUM, static_cast<WPARAM>(m_nNum), 0);
  EndDialog(IDOK);
}
