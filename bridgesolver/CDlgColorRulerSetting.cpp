// CDlgColorRulerSetting.cpp - the colour ruler dialog.
#include "CDlgColorRulerSetting.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CDialogTemplate.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Builds the colour ruler dialog in code, checks its four numbers and hands them to the owner.
// DoModal makes sure the template is registered before the base class looks for it, and
// DoDataExchange moves m_setting to and from the edits, testing each value as it is read. OnOK
// sends the values only after that reading succeeds, and closes the dialog last.
void EnsureColorRulerSettingTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CDlgColorRulerSetting::IDD))
    return;
  CDialogTemplate t;
  t.id = CDlgColorRulerSetting::IDD;
  t.caption = "颜色标尺";
  t.rect = DialogUnitsRect(0, 0, 170, 104);
  const struct {
    int id;
    const char* label;
  } rows[] = {{CDlgColorRulerSetting::IDC_HEIGHT, "高度"},
              {CDlgColorRulerSetting::IDC_WIDTH, "宽度"},
              {CDlgColorRulerSetting::IDC_MAXIMUM, "最大值"},
              {CDlgColorRulerSetting::IDC_MINIMUM, "最小值"}};
  // The rows start at 10, 28, 46 and 64, which leaves top at 82; the buttons then sit at 86 and
  // end at 100, inside the height of 104.
  int top = 10;
  for (const auto& row : rows) {
    t.Add("static", -1, row.label, DialogUnitsRect(10, top + 2, 50, 8));
    t.Add("edit", row.id, "", DialogUnitsRect(65, top, 90, 12));
    top += 18;
  }
  t.Add("default", IDOK, "确定", DialogUnitsRect(30, top + 4, 50, 14));
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(90, top + 4, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

} // namespace

int CDlgColorRulerSetting::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureColorRulerSettingTemplate();
  return CDialog::DoModal();
}

void CDlgColorRulerSetting::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_HEIGHT, m_setting.height);
  DDV_MinMaxInt(pDX, m_setting.height, 1, 1000);
  DDX_Text(pDX, IDC_WIDTH, m_setting.width);
  DDV_MinMaxInt(pDX, m_setting.width, 1, 300);
  // The maximum has to be exchanged before the minimum, whose upper limit is computed from it.
  DDX_Text(pDX, IDC_MAXIMUM, m_setting.maximum);
  DDV_MinMaxDouble(pDX, m_setting.maximum, 0.0, 100.0);
  DDX_Text(pDX, IDC_MINIMUM, m_setting.minimum);
  // The scale divides by its span: the minimum must lie below the maximum, not only in its range.
  DDV_MinMaxDouble(pDX, m_setting.minimum, -100.0,
                   std::min(100.0, std::nextafter(m_setting.maximum, -std::numeric_limits<double>::infinity())));
}

void CDlgColorRulerSetting::OnOK() {
  if (!UpdateData(true))
    return;
  // The message carries the address of a member, so an owner that needs the values after this
  // dialog is gone must copy them.
  if (CWnd* owner = GetParentWnd())
    owner->SendMessage(WM_COLOR_RULER, 1, reinterpret_cast<LPARAM>(&m_setting));
  EndDialog(IDOK);
}
