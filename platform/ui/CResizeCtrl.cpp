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
