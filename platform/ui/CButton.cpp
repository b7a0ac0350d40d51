// CButton.cpp - check states, radio groups and clicks.
#include "ui/CButton.h"

#include "ui/CDC.h"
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

void CButton::SetState(bool pushed) {
  if (pushed != m_pushed) {
    m_pushed = pushed;
    Invalidate(false);
  }
}

UINT CButton::GetState() const {
  return static_cast<UINT>(m_check & 3) | (m_pushed ? BST_PUSHED : 0) | (GetFocus() == this ? BST_FOCUS : 0);
}

bool CButton::DoUserAction(const CUiAction& action, std::string& error) {
  if (!IsWindowEnabled() || !IsWindowVisible()) {
    error = "button " + std::to_string(GetDlgCtrlID()) + " is disabled or hidden";
    return false;
  }
  if (action.verb == "press") {
    // "press ID [X Y]": the click lands at (X, Y) of the button, by default its middle.
    CRect client;
    GetClientRect(&client);
    CPoint at = CenterOf(client);
    if (!action.args.empty() && (action.args.size() != 2 || !UiArgInt(action, 0, at.x) || !UiArgInt(action, 1, at.y))) {
      error = "press: a point X Y of the button wanted";
      return false;
    }
    ClientToScreen(&at);
    SetCursorPos(at.x, at.y);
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
  switch (message) {
  case WM_LBUTTONDOWN:
    if (IsWindowEnabled()) {
      SetState(true);
      SetCapture();
      SetFocus();
    }
    return 0;
  case WM_LBUTTONUP:
    if (m_pushed) {
      SetState(false);
      if (GetCapture() == this)
        ReleaseCapture();
      CRect client;
      GetClientRect(&client);
      if (PtInRect(client, PointOfLParam(lParam)))
        Click();
    }
    return 0;
  case WM_PAINT:
    if ((GetStyle() & BS_TYPEMASK) == BS_OWNERDRAW) {
      CPaintDC dc(this);
      DRAWITEMSTRUCT item;
      item.CtlType = ODT_BUTTON;
      item.CtlID = static_cast<UINT>(GetDlgCtrlID());
      item.itemAction = ODA_DRAWENTIRE;
      item.itemState = (m_pushed ? ODS_SELECTED : 0) | (GetFocus() == this ? ODS_FOCUS : 0) |
                       (IsWindowEnabled() ? 0 : ODS_DISABLED);
      item.hwndItem = this;
      item.hDC = &dc;
      GetClientRect(&item.rcItem);
      DrawItem(&item);
      return 0;
    }
    break;
  default:
    break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
