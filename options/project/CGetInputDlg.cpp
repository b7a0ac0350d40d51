// CGetInputDlg.cpp - the name input dialog and its checks.
#include "project/CGetInputDlg.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CEdit.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

namespace {

// Asks for one line of text and returns it in m_sText, closing with IDOK only once the text passes
// the checks in OnOK. The caller sets the text, caption and two-character rule before DoModal,
// which registers the template on first use.
void EnsureGetInputDlgTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CGetInputDlg::IDD))
    return;
  CDialogTemplate t;
  t.id = CGetInputDlg::IDD;
  t.caption = "输入";
  t.rect = DialogUnitsRect(0, 0, 186, 50);
  t.Add("edit", CGetInputDlg::IDC_TEXT, "", DialogUnitsRect(7, 8, 172, 14));
  t.Add("default", IDOK, "确定", DialogUnitsRect(70, 29, 50, 14));
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(129, 29, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

// Characters of a UTF-8 text (a wide string's length).
std::size_t CharCount(const std::string& text) {
  // Counts every byte except UTF-8 continuation bytes (10xxxxxx): "中a" is four bytes but two
  // characters.
  std::size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80)
      ++n;
  return n;
}

} // namespace

CGetInputDlg::CGetInputDlg(CWnd* parent) : CDialog(IDD, parent) {}
CGetInputDlg::CGetInputDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

int CGetInputDlg::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureGetInputDlgTemplate();
  return CDialog::DoModal();
}

void CGetInputDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_TEXT, m_sText);
}

bool CGetInputDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(m_sCaption);
  if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(IDC_TEXT))) {
    // Selects the whole initial text, so typing replaces it.
    edit->SetSel(0, -1);
    edit->SetFocus();
  }
  return false; // the focus is set here
}

void CGetInputDlg::OnOK() {
  if (!UpdateData(true))
    return;
  // Counted in characters, since a single Chinese character already takes three bytes. Each
  // refusal returns before EndDialog, which leaves the dialog open for another try.
  if (m_bTwoCharMin && CharCount(m_sText) < 2) {
    MessageBox("名称必须不少于两个字符！", "警告：", MB_ICONEXCLAMATION);
    return;
  }
  if (m_sText.find(' ') != std::string::npos) {
    MessageBox("名称不能有空格！", "警告：", MB_ICONEXCLAMATION);
    return;
  }
  EndDialog(IDOK);
}
