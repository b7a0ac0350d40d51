// UpdateMsgDlg.cpp - the update question with the change log.
#include "update/UpdateMsgDlg.h"

#include "ui/CDataExchange.h"
#include "ui/CDialogTemplate.h"
#include "ui/CEdit.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

namespace {

// Registers the dialog's layout under its IDD on first use; a template already found under that id
// is kept, so later dialogs reuse it.
void EnsureUpdateMsgDlgTemplate() {
  if (CUiResources::Find(CUiResources::CurrentModule(), CDlgUpdateMsg::IDD))
    return;
  CDialogTemplate t;
  t.id = CDlgUpdateMsg::IDD;
  t.caption = "构造库更新";
  t.rect = DialogUnitsRect(0, 0, 300, 200);
  t.Add("static", CDlgUpdateMsg::IDC_LABEL, "构造库有以下新的修改，是否更新?", DialogUnitsRect(7, 7, 286, 10));
  t.Add("editmulti", CDlgUpdateMsg::IDC_MSG, "", DialogUnitsRect(7, 20, 286, 152));
  // The askUser callback takes only IDOK as consent; any other result of DoModal declines the
  // update.
  t.Add("button", IDOK, "更新(&U)", DialogUnitsRect(186, 178, 50, 14));
  t.Add("button", IDCANCEL, "不更新(&N)", DialogUnitsRect(243, 178, 50, 14));
  CUiResources::Register(CUiResources::CurrentModule(), t);
}

} // namespace

// The base constructor gets only the id and runs before the template is registered, so the body
// must register it before DoModal.
CDlgUpdateMsg::CDlgUpdateMsg(CWnd* parent) : CDialog(IDD, parent) { EnsureUpdateMsgDlgTemplate(); }

void CDlgUpdateMsg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_MSG, m_strMsg);
}

bool CDlgUpdateMsg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(IDC_MSG)))
    edit->SetReadOnly(true);
  // Baseline for OnSize, which moves nothing while m_cxLast is negative.
  CRect rc;
  GetClientRect(&rc);
  m_cxLast = rc.Width();
  m_cyLast = rc.Height();
  return true;
}

void CDlgUpdateMsg::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  // Minimizing leaves the stored size alone, so the next real size is compared with the last one
  // laid out.
  if (type == SIZE_MINIMIZED || m_cxLast < 0)
    return;
  // Growing from 600 to 650 wide gives dx = 50: the text box widens by 50, the buttons shift right
  // by 50 at unchanged size.
  const int dx = cx - m_cxLast;
  const int dy = cy - m_cyLast;
  if (CWnd* edit = GetDlgItem(IDC_MSG)) {
    CRect r;
    edit->GetWindowRect(&r);
    edit->MoveWindow(r.left, r.top, r.Width() + dx, r.Height() + dy);
  }
  for (int id : {IDOK, IDCANCEL})
    if (CWnd* button = GetDlgItem(id)) {
      CRect r;
      button->GetWindowRect(&r);
      button->MoveWindow(r.left + dx, r.top + dy, r.Width(), r.Height());
    }
  // Each change is relative to the previous call; without this the same difference would be
  // applied again.
  m_cxLast = cx;
  m_cyLast = cy;
}
