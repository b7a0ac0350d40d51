// CResizeCtrl.cpp - the size grip and the minimum tracking size.
#include "ui/CResizeCtrl.h"

#include <algorithm>

bool CResizeCtrl::Create(CWnd* parent, bool enable, int maxPart) {
  if (!parent || !parent->IsWindow())
    return false;
  m_parent = parent;
  m_enabled = enable;
  m_maxPart = maxPart;
  return true;
}

void CResizeCtrl::SetMinimumTrackingSize() {
  if (!m_parent)
    return;
  CRect r;
  m_parent->GetWindowRect(&r);
  m_minimum = CSize(r.Width(), r.Height());
}

CSize CResizeCtrl::Track(CSize size) const { return CSize(std::max(size.cx, m_minimum.cx), std::max(size.cy, m_minimum.cy)); }

bool CResizeCtrl::Add(int id, int left, int top, int width, int height) {
  CWnd* c = m_parent ? m_parent->GetDlgItem(id) : nullptr;
  if (!c)
    return false;
  CRect r, client;
  c->GetWindowRect(&r);
  m_parent->GetClientRect(&client);
  m_items.push_back({id, left, top, width, height, r, CSize(client.Width(), client.Height())});
  return true;
}

void CResizeCtrl::Layout(int cx, int cy) {
  if (!m_parent || !m_enabled || m_maxPart <= 0)
    return;
  for (const Item& it : m_items) {
    CWnd* c = m_parent->GetDlgItem(it.id);
    if (!c)
      continue;
    const int dx = cx - it.client.cx, dy = cy - it.client.cy;
    const int x = it.start.left + dx * it.left / m_maxPart;
    const int y = it.start.top + dy * it.top / m_maxPart;
    const int w = std::max(0, it.start.Width() + dx * it.width / m_maxPart);
    const int h = std::max(0, it.start.Height() + dy * it.height / m_maxPart);
    c->MoveWindow(x, y, w, h, true);
  }
}
