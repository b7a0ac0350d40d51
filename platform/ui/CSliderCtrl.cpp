// CSliderCtrl.cpp - range and position of a slider.
#include "ui/CSliderCtrl.h"

#include "ui/UiActionArgs.h"

#include <algorithm>

void CSliderCtrl::SetRange(int lower, int upper, bool) {
  m_lower = std::min(lower, upper);
  m_upper = std::max(lower, upper);
  SetPos(m_pos);
}

void CSliderCtrl::GetRange(int& lower, int& upper) const {
  lower = m_lower;
  upper = m_upper;
}

void CSliderCtrl::SetPos(int pos) { m_pos = std::clamp(pos, m_lower, m_upper); }

bool CSliderCtrl::UserSetPos(int pos) {
  if (!IsWindowEnabled())
    return false;
  SetPos(pos);
  if (CWnd* parent = GetParent()) {
    const UINT msg = m_vertical ? WM_VSCROLL : WM_HSCROLL;
    parent->SendMessage(msg, MAKEWPARAM(SB_THUMBPOSITION, static_cast<UINT>(m_pos)), reinterpret_cast<LPARAM>(this));
    parent->SendMessage(msg, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(this));
  }
  return true;
}

bool CSliderCtrl::DoUserAction(const CUiAction& action, std::string& error) {
  if (action.verb == "set") {
    int pos = 0;
    if (!UiArgInt(action, 0, pos) || !UserSetPos(pos)) {
      error = "slider " + std::to_string(GetDlgCtrlID()) + ": a whole number is wanted";
      return false;
    }
    return true;
  }
  return CWnd::DoUserAction(action, error);
}

std::string CSliderCtrl::Describe() const {
  return "slider " + std::to_string(GetDlgCtrlID()) + " " + std::to_string(m_pos) + " of [" + std::to_string(m_lower) + "," +
         std::to_string(m_upper) + "]";
}
