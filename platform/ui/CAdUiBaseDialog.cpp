// CAdUiBaseDialog.cpp - controls following the dialog's size.
#include "ui/CAdUiBaseDialog.h"

CAdUiBaseDialog::Anchor& CAdUiBaseDialog::Follow(int id) {
  for (Anchor& a : m_anchors)
    if (a.id == id)
      return a;
  m_anchors.push_back(Anchor{id});
  return m_anchors.back();
}

void CAdUiBaseDialog::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  if (m_lastCx < 0) {
    // Changes count from the size the dialog was created with.
    m_lastCx = GetInitialRect().Width();
    m_lastCy = GetInitialRect().Height();
  }
  const int dx = cx - m_lastCx, dy = cy - m_lastCy;
  m_lastCx = cx;
  m_lastCy = cy;
  if (!m_elastic || (dx == 0 && dy == 0))
    return;
  for (const Anchor& a : m_anchors) {
    CWnd* c = GetDlgItem(a.id);
    if (!c)
      continue;
    CRect r;
    c->GetWindowRect(&r);
    r.OffsetRect(dx * a.moveX / 100, dy * a.moveY / 100);
    r.right += dx * a.stretchX / 100;
    r.bottom += dy * a.stretchY / 100;
    c->MoveWindow(r);
  }
}
