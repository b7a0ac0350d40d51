// CToolTipDialog.cpp - the tool tips of a dialog's controls.
#include "draftkernel/CToolTipDialog.h"

bool CToolTipDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_tips.Create(this);
  m_tips.Activate(true);
  return true;
}

bool CToolTipDialog::AddToolTip(int id, std::string_view text) {
  CWnd* control = GetDlgItem(id);
  return control && m_tips.AddTool(control, text);
}

std::string CToolTipDialog::GetToolTip(int id) const {
  const CWnd* control = GetDlgItem(id);
  return control ? m_tips.GetToolText(control) : std::string();
}

LRESULT CToolTipDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  m_tips.RelayEvent(message);
  return CDialog::WindowProc(message, wParam, lParam);
}
