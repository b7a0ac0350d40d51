// CDropdownButton.cpp - parts, clicks, mouse tracking and drawing of the split push button.
#include "CDropdownButton.h"

#include "ui/CDC.h"

void CDropdownButton::PreSubclassWindow() {
  ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
  CButton::PreSubclassWindow();
}

bool CDropdownButton::SetPopMenu(UINT menuId) {
  m_menu.DestroyMenu();
  return m_menu.LoadMenu(menuId);
}

void CDropdownButton::Split(const CRect& r, CRect* mainPart, CRect* arrowPart) {
  const int arrow = r.Height() * 3 / 4;
  if (arrowPart)
    *arrowPart = CRect(r.right - arrow, r.top, r.right, r.bottom);
  if (mainPart)
    *mainPart = CRect(r.left, r.top, r.right - arrow, r.bottom);
}

void CDropdownButton::GetButtonRect(CRect* mainPart, CRect* arrowPart) const {
  CRect r;
  GetWindowRect(&r); // the window layer keeps it in the parent's client coordinates
  Split(r, mainPart, arrowPart);
}

int CDropdownButton::HitTest(CPoint point) const {
  CRect mainPart, arrowPart;
  GetButtonRect(&mainPart, &arrowPart);
  if (PtInRect(mainPart, point))
    return 1;
  if (PtInRect(arrowPart, point))
    return 2;
  return 0;
}

bool CDropdownButton::OnClicked() {
  CPoint cursor;
  GetCursorPos(&cursor);
  if (CWnd* parent = GetParent())
    parent->ScreenToClient(&cursor);
  if (HitTest(cursor) == 1)
    return false; // the main part: an ordinary click for the parent
  if (CMenu* popup = m_menu.GetSafeHmenu() ? m_menu.GetSubMenu(0) : nullptr) {
    CRect r;
    GetWindowRect(&r);
    if (CWnd* parent = GetParent())
      parent->ClientToScreen(&r);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, r.left, r.bottom, GetParent());
  }
  return true;
}

bool CDropdownButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && OnClicked()) {
    *result = 1;
    return true;
  }
  return CButton::OnChildNotify(message, wParam, lParam, result);
}

void CDropdownButton::OnMouseMove(UINT, CPoint) {
  if (m_tracking)
    return;
  TRACKMOUSEEVENT request;
  request.dwFlags = TME_HOVER | TME_LEAVE;
  request.hwndTrack = this;
  request.dwHoverTime = 1;
  m_tracking = TrackMouseEvent(&request);
}

void CDropdownButton::OnMouseHover() {
  m_hot = true;
  Invalidate(true);
}

void CDropdownButton::OnMouseLeave() {
  m_hot = false;
  m_tracking = false;
  Invalidate(false);
}

LRESULT CDropdownButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_MOUSEMOVE:
    OnMouseMove(static_cast<UINT>(wParam), PointOfLParam(lParam));
    break; // then as usual
  case WM_MOUSEHOVER:
    OnMouseHover();
    return 0;
  case WM_MOUSELEAVE:
    OnMouseLeave();
    return 0;
  default:
    break;
  }
  return CButton::WindowProc(message, wParam, lParam);
}

void CDropdownButton::DrawItem(DRAWITEMSTRUCT* item) {
  if (!item || !item->hDC)
    return;
  CDC& dc = *item->hDC;
  CRect mainPart, arrowPart;
  Split(item->rcItem, &mainPart, &arrowPart);
  UINT mainState = DFCS_BUTTONPUSH;
  UINT arrowState = DFCS_SCROLLDOWN;
  const bool disabled = (item->itemState & ODS_DISABLED) != 0;
  if (disabled) {
    mainState |= DFCS_INACTIVE;
    arrowState |= DFCS_INACTIVE;
  } else if ((item->itemState & ODS_SELECTED) && (item->itemState & ODS_FOCUS)) {
    // Pressed: the part under the cursor is drawn pushed.
    CPoint cursor;
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    if (PtInRect(mainPart, cursor))
      mainState |= DFCS_PUSHED;
    else if (PtInRect(arrowPart, cursor))
      arrowState |= DFCS_PUSHED;
  }
  dc.DrawFrameControl(arrowPart, DFC_SCROLL, arrowState);
  dc.DrawFrameControl(mainPart, DFC_BUTTON, mainState);
  CRect textRect = mainPart;
  textRect.right += 1;
  dc.SetTextColor(GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
  dc.DrawText(GetText(), textRect, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
  if (item->itemState & ODS_FOCUS)
    dc.DrawFocusRect(DeflatedRect(item->rcItem, 3, 3, 3, 3));
}
