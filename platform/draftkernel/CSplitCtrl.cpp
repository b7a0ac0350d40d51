// CSplitCtrl.cpp - moving the splitter and its panes.
#include "draftkernel/CSplitCtrl.h"

#include "ui/UiActionArgs.h"

#include <algorithm>
#include <climits>

bool CSplitCtrl::Create(CWnd* parent, int id, const CRect& rect, Orientation orientation) {
  m_orientation = orientation;
  return CreateChild(parent, id, rect);
}

void CSplitCtrl::AddPane(int pane, CWnd* wnd) {
  if (!wnd)
    return;
  (pane == 1 ? m_pane1 : m_pane2).push_back(wnd);
}

int CSplitCtrl::MoveBy(int delta) {
  const bool vertical = m_orientation == kVertical;
  auto extent = [&](const CWnd* w) {
    CRect r;
    w->GetWindowRect(&r);
    return vertical ? r.Width() : r.Height();
  };
  // Keep every pane window at least kMinPane wide (or high).
  int low = INT_MIN, high = INT_MAX;
  for (const CWnd* w : m_pane1)
    low = std::max(low, kMinPane - extent(w));
  for (const CWnd* w : m_pane2)
    high = std::min(high, extent(w) - kMinPane);
  delta = std::clamp(delta, std::min(low, 0), std::max(high, 0));
  if (delta == 0)
    return 0;
  auto shift = [&](CWnd* w, bool grow) {
    CRect r;
    w->GetWindowRect(&r);
    if (vertical) {
      if (grow)
        r.right += delta;
      else
        r.left += delta;
    } else {
      if (grow)
        r.bottom += delta;
      else
        r.top += delta;
    }
    w->MoveWindow(r);
  };
  for (CWnd* w : m_pane1)
    shift(w, true);
  for (CWnd* w : m_pane2)
    shift(w, false);
  CRect bar;
  GetWindowRect(&bar);
  if (vertical)
    bar.left += delta, bar.right += delta;
  else
    bar.top += delta, bar.bottom += delta;
  MoveWindow(bar);
  return delta;
}

bool CSplitCtrl::DoUserAction(const CUiAction& action, std::string& error) {
  if (action.verb == "set") {
    int delta = 0;
    if (!UiArgInt(action, 0, delta)) {
      error = "splitter " + std::to_string(GetDlgCtrlID()) + ": an offset in pixels wanted";
      return false;
    }
    MoveBy(delta);
    return true;
  }
  return CWnd::DoUserAction(action, error);
}

std::string CSplitCtrl::Describe() const {
  CRect r;
  GetWindowRect(&r);
  return "splitter " + std::to_string(GetDlgCtrlID()) + (m_orientation == kVertical ? " vertical at x " + std::to_string(r.left)
                                                                                     : " horizontal at y " + std::to_string(r.top));
}
