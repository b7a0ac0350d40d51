// CGroupControl.cpp - the controls of a group box and what the group carries over to them.
#include "CGroupControl.h"

namespace {

int EnableControl(CWnd* control, LPARAM enable) {
  control->EnableWindow(enable != 0);
  return 1;
}

int ShowControl(CWnd* control, LPARAM show) {
  control->ShowWindow(show ? SW_SHOW : SW_HIDE);
  return 1;
}

// `offset` points at the CPoint by which the controls move.
int MoveControl(CWnd* control, LPARAM offset) {
  const CPoint* d = reinterpret_cast<const CPoint*>(offset);
  CRect r;
  control->GetWindowRect(&r);
  control->MoveWindow(r.left + d->x, r.top + d->y, r.Width(), r.Height(), true);
  return 1;
}

} // namespace

bool CGroupControl::Create(std::string_view caption, unsigned style, const CRect& rect, CWnd* parent, int id) {
  if (IsWindow())
    return false;
  ModifyStyle(~0u, (style & ~BS_TYPEMASK) | BS_GROUPBOX);
  return CreateChild(parent, id, rect, caption);
}

int CGroupControl::IsInGroup(const CWnd* wnd, bool& overlapped) const {
  overlapped = false;
  if (!wnd)
    return 0;
  CRect frame, r;
  GetWindowRect(&frame);
  wnd->GetWindowRect(&r);
  const bool topLeft = PtInRect(frame, CPoint(r.left, r.top));
  const bool bottomRight = PtInRect(frame, CPoint(r.right, r.bottom));
  if (topLeft && bottomRight)
    return 1;
  if (topLeft || bottomRight) {
    overlapped = true;
    return 1;
  }
  return 0;
}

int CGroupControl::DoGroupControlAction(ActionFunc action, LPARAM value) {
  if (!action || m_bIgnoreControls || (GetStyle() & 0x7) == 0)
    return 0;
  bool overlapped = false;
  if (m_bUseTabOrder) {
    for (CWnd* w = GetNextWindow(GW_HWNDNEXT); w; w = w->GetNextWindow(GW_HWNDNEXT)) {
      if (!IsInGroup(w, overlapped))
        break;
      if ((!overlapped || m_bAllowOverlap) && !action(w, value))
        return 0;
    }
    return 1;
  }
  CWnd* parent = GetParent();
  if (!parent)
    return 1;
  const std::vector<CWnd*> children = parent->GetChildren(); // a copy: actions may reorder them
  for (CWnd* w : children)
    if (w != this && IsInGroup(w, overlapped) && (!overlapped || m_bAllowOverlap) && !action(w, value))
      return 0;
  return 1;
}

LRESULT CGroupControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_LBUTTONDOWN:
  case WM_LBUTTONUP:
    return 0; // a frame takes no clicks
  case WM_ENABLE:
    DoGroupControlAction(EnableControl, static_cast<LPARAM>(wParam));
    break;
  case WM_SHOWWINDOW:
    DoGroupControlAction(ShowControl, static_cast<LPARAM>(wParam));
    break;
  case WM_WINDOWPOSCHANGING: {
    const WINDOWPOS* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
    CRect r;
    GetWindowRect(&r);
    if (pos && !m_bIgnoreControls && !(pos->flags & SWP_NOMOVE) && (pos->x != r.left || pos->y != r.top)) {
      CPoint offset(pos->x - r.left, pos->y - r.top);
      DoGroupControlAction(MoveControl, reinterpret_cast<LPARAM>(&offset));
      Invalidate(true);
    }
    break;
  }
  default:
    break;
  }
  return CButton::WindowProc(message, wParam, lParam);
}
