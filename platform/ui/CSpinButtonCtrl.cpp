// CSpinButtonCtrl.cpp - range, position and buddy of an up-down control.
#include "ui/CSpinButtonCtrl.h"

#include "ui/UiActionArgs.h"

#include <algorithm>

void CSpinButtonCtrl::SetRange32(int lower, int upper) {
  m_lower = lower;
  m_upper = upper;
  SetPos(m_pos);
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const {
  lower = m_lower;
  upper = m_upper;
}

int CSpinButtonCtrl::SetPos(int pos) {
  const int old = m_pos;
  m_pos = std::clamp(pos, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
  if (m_buddy)
    m_buddy->SetWindowText(std::to_string(m_pos));
  return old;
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy) {
  CWnd* old = m_buddy;
  m_buddy = buddy;
  return old;
}

bool CSpinButtonCtrl::UserSetPos(int pos) {
  if (!IsWindowEnabled())
    return false;
  pos = std::clamp(pos, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
  NMUPDOWN nm;
  nm.hdr.code = UDN_DELTAPOS;
  nm.iPos = m_pos;
  nm.iDelta = pos - m_pos;
  if (NotifyParent(nm.hdr) != 0)
    return true;
  SetPos(pos);
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<UINT>(m_pos)), reinterpret_cast<LPARAM>(this));
  return true;
}

bool CSpinButtonCtrl::DoUserAction(const CUiAction& action, std::string& error) {
  if (action.verb == "set") {
    int pos = 0;
    if (!UiArgInt(action, 0, pos) || !UserSetPos(pos)) {
      error = "spin " + std::to_string(GetDlgCtrlID()) + ": a whole number is wanted";
      return false;
    }
    return true;
  }
  return CWnd::DoUserAction(action, error);
}

std::string CSpinButtonCtrl::Describe() const { return "spin " + std::to_string(GetDlgCtrlID()) + " " + std::to_string(m_pos); }
