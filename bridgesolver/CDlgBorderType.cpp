// CDlgBorderType.cpp - the boundary kind dialog of RQBJ.
#include "CDlgBorderType.h"

#include "draftkernel/CRegProperty.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CDialogTemplate.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

namespace {

// Shows four radio buttons for the boundary kind of a material rectangle and remembers the choice
// in the stored settings. OnInitDialog loads the stored kind and SaveKind writes it back, both
// under this one value name.
constexpr const char* kValue = "CBorderType";

void EnsureBorderTypeTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CDlgBorderType::IDD))
    return;
  CDialogTemplate t;
  t.id = CDlgBorderType::IDD;
  t.caption = "矩形材料块边界类型";
  t.rect = DialogUnitsRect(0, 0, 200, 30);
  static const char* const kNames[4] = {"材料", "绝热", "室内", "室外"};
  for (int i = 0; i < 4; ++i) {
    // DDX_Radio needs consecutive ids and a group mark on the first button only; the button's
    // offset, 0 to 3, then becomes m_nKind.
    t.Add("radio", CDlgBorderType::IDC_FIRST_KIND + i, kNames[i], DialogUnitsRect(10 + 45 * i, 10, 40, 10));
    if (i == 0)
      t.Group();
  }
  CUiResources::Register(VESK_MODULE_NAME, t);
}

ArchReg::CRegProperty Settings() { return ArchReg::CRegProperty(DialogSettingsKey("CDlgBorderType")); }

} // namespace

CDlgBorderType::CDlgBorderType(CWnd* parent) : CModelessDialog(IDD, parent) { SetFeature(7); }

bool CDlgBorderType::Create(UINT templateId, CWnd* parent) {
  CAcModuleResourceOverride resources;
  EnsureBorderTypeTemplate();
  return CModelessDialog::Create(templateId, parent);
}

bool CDlgBorderType::OnInitDialog() {
  CModelessDialog::OnInitDialog();
  int kind = m_nKind;
  // A missing or out-of-range stored value leaves m_nKind unchanged, so 4 is ignored.
  if (Settings().Read(kValue, kind) && kind >= 0 && kind <= 3) {
    m_nKind = kind;
    UpdateData(false);
  }
  return true;
}

void CDlgBorderType::DoDataExchange(CDataExchange* pDX) {
  CModelessDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_FIRST_KIND, m_nKind);
}

// Without a window there are no controls to read, so the current m_nKind is stored as it stands.
void CDlgBorderType::SaveKind() {
  if (GetSafeHwnd() != nullptr)
    UpdateData(true);
  Settings().Write(kValue, m_nKind);
}
