// CGetInputDlgEx.cpp - the name and kind input of the external shading types.
#include "tools/CGetInputDlgEx.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

namespace {

void EnsureGetInputDlgExTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CGetInputDlgEx::IDD))
    return;
  CDialogTemplate t;
  t.id = CGetInputDlgEx::IDD;
  t.caption = "输入";
  t.rect = DialogUnitsRect(0, 0, 186, 104);
  t.Add("static", 10050, "名称：", DialogUnitsRect(7, 10, 28, 10));
  t.Add("edit", CGetInputDlgEx::IDC_TEXT, "", DialogUnitsRect(37, 8, 142, 14));
  t.Add("frame", 10055, "遮阳类型", DialogUnitsRect(7, 28, 172, 48));
  const char* kinds[] = {"无外遮阳", "平板遮阳", "百叶遮阳", "自定义遮阳"};
  for (int k = 0; k < 4; ++k) {
    t.Add("radio", CGetInputDlgEx::IDC_KIND + k, kinds[k], DialogUnitsRect(15 + (k % 2) * 80, 40 + (k / 2) * 16, 70, 12));
    if (k == 0)
      t.Group();
  }
  t.Add("default", IDOK, "确定", DialogUnitsRect(70, 83, 50, 14));
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(129, 83, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

} // namespace

CGetInputDlgEx::CGetInputDlgEx(CWnd* parent) : CGetInputDlg(IDD, parent) {}

int CGetInputDlgEx::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureGetInputDlgExTemplate();
  return CDialog::DoModal();
}

void CGetInputDlgEx::DoDataExchange(CDataExchange* pDX) {
  CGetInputDlg::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_KIND, m_iKind);
}

bool CGetInputDlgEx::OnInitDialog() {
  CGetInputDlg::OnInitDialog();
  UpdateData(false);
  return false; // the name edit keeps the focus
}

void CGetInputDlgEx::OnOK() {
  // No length or blank check: the shading type list refuses what it cannot hold.
  if (!UpdateData(true))
    return;
  EndDialog(IDOK);
}
