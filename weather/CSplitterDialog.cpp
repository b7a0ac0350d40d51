// CSplitterDialog.cpp - splitter layout and drag.
#include "weather/CSplitterDialog.h"

#include "ui/CMessageMap.h"

#include <algorithm>

// Turns mouse drags and dialog resizes into calls of LayoutAt, which clamps the bar, moves the
// panes and stores the bar's rectangle. That rectangle feeds back: a button press is tested
// against it, and a resize takes the bar's position from it. A resize also rereads the pane
// margins first, so the layout works with the controls' current distances to the edges.
CSplitterDialog::CSplitterDialog(UINT templateId, CWnd* parent) : CAcUiDialog(templateId, parent) {
  CMessageMap& map = GetMessageMap();
  map.OnMessage(WM_LBUTTONDOWN, [this](WPARAM, LPARAM l) {
    OnLButtonDown(PointOfLParam(l));
    return LRESULT(0);
  });
  map.OnMessage(WM_MOUSEMOVE, [this](WPARAM, LPARAM l) {
    OnMouseMove(PointOfLParam(l));
    return LRESULT(0);
  });
  map.OnMessage(WM_LBUTTONUP, [this](WPARAM, LPARAM l) {
    OnLButtonUp(PointOfLParam(l));
    return LRESULT(0);
  });
}

void CSplitterDialog::SetBarMargins(int top, int bottom) {
  if (top >= 0 && bottom >= 0) {
    m_barTop = top;
    m_barBottom = bottom;
  }
}

int CSplitterDialog::ClampBar(int x) const {
  CRect client;
  GetClientRect(&client);
  // Right limits come first and the left one last, so in a dialog too narrow for both the left
  // minimum wins: at width 300 a right margin of 10 and minimum of 150 give 140, then 10 and 200
  // on the left give 210.
  for (const CTRLINFO& p : m_panes)
    if (p.side == kRight)
      x = std::min(x, client.Width() - p.margin - p.minWidth);
  for (const CTRLINFO& p : m_panes)
    if (p.side == kLeft) {
      x = std::max(x, p.margin + p.minWidth);
      break;
    }
  return x;
}

void CSplitterDialog::LayoutAt(int x) {
  x = ClampBar(x);
  CRect client;
  GetClientRect(&client);
  for (const CTRLINFO& p : m_panes) {
    if (!p.control || !p.control->IsWindow())
      continue;
    CRect r;
    p.control->GetWindowRect(&r);
    if (p.side == kLeft)
      r = CRect(p.margin, r.top, x - kBarWidth / 2, r.bottom);
    else
      r = CRect(x + kBarWidth / 2, r.top, client.Width() - p.margin, r.bottom);
    p.control->MoveWindow(r, true);
  }
  m_bar = CRect(x - kBarWidth / 2, m_barTop, x + kBarWidth / 2, client.Height() - m_barBottom);
  OnSplitterMoved();
}

void CSplitterDialog::ReadPanes() {
  CRect client;
  GetClientRect(&client);
  for (CTRLINFO& p : m_panes) {
    if (!p.control || !p.control->IsWindow())
      continue;
    CRect r;
    p.control->GetWindowRect(&r);
    p.margin = p.side == kLeft ? r.left : client.Width() - r.right;
    p.top = r.top;
  }
}

void CSplitterDialog::OnSize(UINT type, int cx, int cy) {
  CAcUiDialog::OnSize(type, cx, cy);
  if (type == SIZE_MINIMIZED || m_panes.empty())
    return;
  ReadPanes();
  // The middle of the bar is the x it was laid out at: edges 198 and 202 give 200.
  LayoutAt((m_bar.left + m_bar.right) / 2);
}

void CSplitterDialog::OnLButtonDown(CPoint p) {
  if (m_bar.PtInRect(p.x, p.y)) {
    // With the capture, mouse moves keep coming when the pointer leaves the dialog.
    SetCapture();
    m_dragging = true;
  }
}

void CSplitterDialog::OnMouseMove(CPoint p) {
  if (m_dragging)
    LayoutAt(p.x);
}

void CSplitterDialog::OnLButtonUp(CPoint p) {
  if (!m_dragging)
    return;
  LayoutAt(p.x);
  ReleaseCapture();
  m_dragging = false;
}
