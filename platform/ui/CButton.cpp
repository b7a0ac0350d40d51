// CButton.cpp - check states, radio groups and clicks.
#include "ui/CButton.h"

#include "ui/UiActionArgs.h"

void CButton::SetCheck(int check) {
  if (m_kind == kPush)
    return;
  if (check == BST_INDETERMINATE && m_kind != kThreeState)
    check = BST_CHECKED;
  m_check = check;
}

void CButton::Click() {
  switch (m_kind) {
  case kCheckBox:
    m_check = m_check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
    break;
  case kThreeState:
    m_check = (m_check + 1) % 3;
    break;
  case kRadio:
    if (CWnd* parent = GetParent()) {
      const auto& sib = parent->GetChildren();
      std::size_t self = 0;
      while (self < sib.size() && sib[self] != this)
        ++self;
      auto radio = [](CWnd* w) {
        auto* b = dynamic_cast<CButton*>(w);
        return b && b->m_kind == kRadio ? b : nullptr;
      };
      std::size_t first = self;
      while (first > 0 && !(radio(sib[first]) && radio(sib[first])->m_groupStart))
        --first;
      for (std::size_t i = first; i < sib.size(); ++i) {
        CButton* b = radio(sib[i]);
        if (!b)
          continue;
        if (i > self && b->m_groupStart)
          break;
        if (b != this)
          b->m_check = BST_UNCHECKED;
      }
    }
    m_check = BST_CHECKED;
    break;
  case kPush:
    break;
  }
  NotifyParent(BN_CLICKED);
}

bool CButton::DoUserAction(const CUiAction& action, std::string& error) {
  if (!IsWindowEnabled() || !IsWindowVisible()) {
    error = "button " + std::to_string(GetDlgCtrlID()) + " is disabled or hidden";
    return false;
  }
  if (action.verb == "press") {
    Click();
    return true;
  }
  if (action.verb == "check" && m_kind != kPush) {
    int state = BST_CHECKED;
    if (!action.args.empty() && !UiArgInt(action, 0, state)) {
      error = "check: state must be 0, 1 or 2";
      return false;
    }
    if (state < 0 || state > 2 || (state == BST_INDETERMINATE && m_kind != kThreeState)) {
      error = "check: button " + std::to_string(GetDlgCtrlID()) + " cannot take state " + std::to_string(state);
      return false;
    }
    if (m_kind == kRadio) {
      if (state == BST_CHECKED)
        Click();
      else
        m_check = BST_UNCHECKED;
      return true;
    }
    if (state != m_check) {
      m_check = state;
      NotifyParent(BN_CLICKED);
    }
    return true;
  }
  return CWnd::DoUserAction(action, error);
}

std::string CButton::Describe() const {
  static const char* kinds[] = {"button", "check", "check3", "radio"};
  std::string s = std::string(kinds[m_kind]) + " " + std::to_string(GetDlgCtrlID()) + " \"" + GetText() + "\"";
  if (m_kind != kPush)
    s += " [" + std::to_string(m_check) + "]";
  if (!IsWindowEnabled())
    s += " disabled";
  return s;
}

LRESULT CButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == BM_SETCHECK) {
    SetCheck(static_cast<int>(wParam));
    return 0;
  }
  if (message == BM_GETCHECK)
    return m_check;
  return CWnd::WindowProc(message, wParam, lParam);
}
