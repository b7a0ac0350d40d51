// CTemplateChoiceDlg.cpp - the template choice of the review forms.
#include "forms/CTemplateChoiceDlg.h"

#include "settings/CAuditTabItem.h"
#include "settings/CVesStdSetting.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/MessageBoxService.h"

#include <vector>

namespace {

void EnsureTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CTemplateChoiceDlg::IDD))
    return;
  CDialogTemplate t;
  t.id = CTemplateChoiceDlg::IDD;
  t.caption = "选择模版";
  t.rect = DialogUnitsRect(0, 0, 220, 170);
  t.Add("list", CTemplateChoiceDlg::IDC_LIST, "", DialogUnitsRect(7, 7, 206, 110));
  t.Add("static", CTemplateChoiceDlg::IDC_HINT, "提示：", DialogUnitsRect(7, 122, 206, 20));
  t.Add("default", IDOK, "确定", DialogUnitsRect(100, 149, 50, 14));
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(163, 149, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

const std::vector<CAuditTabItem>& AuditItems() { return CVesStdSetting::g_stdSet.GetAuditItems(); }

} // namespace

CTemplateChoiceDlg::CTemplateChoiceDlg(CWnd* parent) : CDialog(IDD, parent) {}

int CTemplateChoiceDlg::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureTemplate();
  return CDialog::DoModal();
}

void CTemplateChoiceDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LIST, m_list);
}

bool CTemplateChoiceDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_list.ResetContent();
  for (const CAuditTabItem& item : AuditItems())
    m_list.AddString(item.m_sName);
  if (m_list.GetCount() > 0)
    m_list.SetCurSel(0);
  UpdateHint();
  UpdateData(false);
  return true;
}

void CTemplateChoiceDlg::UpdateHint() {
  std::string hint = "提示：";
  const int sel = m_list.GetCurSel();
  const std::vector<CAuditTabItem>& items = AuditItems();
  if (sel >= 0 && sel < static_cast<int>(items.size()))
    hint += items[static_cast<std::size_t>(sel)].m_sText2;
  SetDlgItemText(IDC_HINT, hint);
}

bool CTemplateChoiceDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_LIST) {
    if (HIWORD(wParam) == LBN_SELCHANGE) {
      UpdateHint();
      return true;
    }
    if (HIWORD(wParam) == LBN_DBLCLK) {
      OnOK();
      return true;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CTemplateChoiceDlg::OnOK() {
  if (!UpdateData(true))
    return;
  const int count = m_list.GetCount();
  const int sel = m_list.GetCurSel();
  const std::vector<CAuditTabItem>& items = AuditItems();
  if (count == 0) {
    AfxMessageBox("没有模板可被选择!", MB_ICONSTOP);
    return;
  }
  if (sel == -1) {
    AfxMessageBox("没有模板被选择!", MB_ICONSTOP);
    return;
  }
  if (sel >= count || sel >= static_cast<int>(items.size())) {
    AfxMessageBox("模板选择不合适!", MB_ICONSTOP);
    return;
  }
  m_sTemplate = items[static_cast<std::size_t>(sel)].m_sTmplFile;
  EndDialog(IDOK);
}
