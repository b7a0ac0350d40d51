// CGroupCheck.cpp - placing the group check box and applying its state to the group.
#include "CGroupCheck.h"

#include "ui/CDC.h"

bool CGroupCheck::SetGroupbox(int groupBoxId, bool hide) {
  CWnd* parent = GetParent();
  return SetGroupbox(parent ? parent->GetDlgItem(groupBoxId) : nullptr, hide);
}

bool CGroupCheck::SetGroupbox(CWnd* groupBox, bool hide) {
  if (!groupBox || groupBox == this || !IsWindow())
    return false;
  m_pGroupbox = groupBox;
  m_bHide = hide;
  groupBox->SetWindowText("");
  CRect box;
  groupBox->GetWindowRect(&box); // the parent's client coordinates
  CClientDC dc(this);
  CFont* old = dc.SelectObject(GetFont());
  const CSize text = dc.GetTextExtent(GetText());
  dc.SelectObject(old);
  SetWindowPos(groupBox, box.left + 10, box.top, text.cx + 25, text.cy, 0);
  CheckGroupboxControls();
  return true;
}

void CGroupCheck::SetCheck(int state) {
  CButton::SetCheck(state);
  CheckGroupboxControls();
}

void CGroupCheck::CheckGroupboxControls() {
  CWnd* parent = GetParent();
  if (!m_pGroupbox || !parent)
    return;
  const int state = GetCheck();
  CRect box;
  m_pGroupbox->GetWindowRect(&box);
  const std::vector<CWnd*> children = parent->GetChildren(); // a copy: showing may reach handlers
  for (CWnd* child : children) {
    if (child == this || child == m_pGroupbox)
      continue;
    CRect r;
    child->GetWindowRect(&r);
    if (!RectsIntersect(r, box))
      continue;
    child->EnableWindow(state == BST_CHECKED);
    if (m_bHide)
      child->ShowWindow(state == BST_UNCHECKED ? SW_HIDE : SW_SHOW);
  }
  if (m_bHide)
    m_pGroupbox->ShowWindow(state == BST_UNCHECKED ? SW_HIDE : SW_SHOW);
}

bool CGroupCheck::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
    CheckGroupboxControls(); // and the parent hears the click as well
  return CButton::OnChildNotify(message, wParam, lParam, result);
}
