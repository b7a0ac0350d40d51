// CDialogCtrl.cpp - creating and placing a hosted dialog, and its notifications.
#include "CDialogCtrl.h"

#include "ui/CUiResources.h"

CRect CDialogCtrl::m_rectForGroupBox(0, 0, 0, 0);

bool CDialogCtrl::MakeAt(CWnd* parent, CPoint at, UINT notifyId) {
  if (!parent || IsWindow() || !CUiResources::Find(GetDlgTemplateId()))
    return false;
  if (!Create(GetDlgTemplateId(), parent))
    return false;
  m_pParent = parent;
  m_nNotifyId = notifyId;
  CRect client;
  GetClientRect(&client);
  MoveWindow(at.x, at.y, client.Width(), client.Height(), true);
  return true;
}

bool CDialogCtrl::CreateDialogCtrl(CWnd* parent, int placeholderId, UINT notifyId, const CRect* margins) {
  const CRect& m = margins ? *margins : m_rectForGroupBox;
  CWnd* placeholder = parent ? parent->GetDlgItem(placeholderId) : nullptr;
  if (!placeholder)
    return false;
  CRect frame;
  placeholder->GetWindowRect(&frame); // already in the parent's client coordinates
  if (!MakeAt(parent, CPoint(frame.left + m.left, frame.top + m.top), notifyId))
    return false;
  CRect client;
  GetClientRect(&client);
  placeholder->SetWindowPos(nullptr, 0, 0, client.Width() + m.left + m.right, client.Height() + m.top + m.bottom,
                            SWP_NOMOVE | SWP_NOZORDER);
  SetWindowPos(placeholder, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  return true;
}

bool CDialogCtrl::CreateDialogCtrl(CWnd* parent, const CRect& position, UINT notifyId, const CRect* margins) {
  const CRect& m = margins ? *margins : m_rectForGroupBox;
  return MakeAt(parent, CPoint(position.left + m.left, position.top + m.top), notifyId);
}

bool CDialogCtrl::PostMessageToParent(UINT message, LPARAM lParam) {
  return m_pParent && m_pParent->PostMessage(message, m_nNotifyId, lParam);
}
