// CMDIFrameWnd.cpp - the MDI frame, its client window and its child frames.
#include "ui/CMDIFrameWnd.h"

#include <algorithm>

CMDIFrameWnd::CMDIFrameWnd() = default;

CMDIFrameWnd::~CMDIFrameWnd() {
  for (CMDIChildWnd* child : MDIChildren())
    child->m_frame = nullptr;
}

bool CMDIFrameWnd::CreateFrame(std::string_view caption, const CRect& rect) {
  if (!CreateChild(nullptr, 0, rect, caption))
    return false;
  CRect client;
  GetClientRect(&client);
  return m_client.CreateChild(this, 0, client);
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::MDIChildren() const {
  std::vector<CMDIChildWnd*> children;
  for (CWnd* w : m_client.GetChildren())
    if (auto* child = dynamic_cast<CMDIChildWnd*>(w); child != nullptr && child->IsWindow())
      children.push_back(child);
  return children;
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd* child) {
  if (child == m_active || (child != nullptr && child->GetMDIFrame() != this))
    return;
  CMDIChildWnd* previous = m_active;
  m_active = child;
  const auto wp = reinterpret_cast<WPARAM>(previous);
  const auto lp = reinterpret_cast<LPARAM>(child);
  if (previous != nullptr)
    previous->SendMessage(WM_MDIACTIVATE, wp, lp);
  if (child != nullptr)
    child->SendMessage(WM_MDIACTIVATE, wp, lp);
}

void CMDIFrameWnd::MDITile() {
  const std::vector<CMDIChildWnd*> children = MDIChildren();
  if (children.empty())
    return;
  CRect client;
  m_client.GetClientRect(&client);
  const int n = static_cast<int>(children.size());
  const int width = client.Width() / n;
  for (int i = 0; i < n; ++i) {
    const int left = i * width;
    const int right = i == n - 1 ? client.Width() : left + width;
    children[static_cast<std::size_t>(i)]->MoveWindow(CRect(left, 0, right, client.Height()));
  }
}

void CMDIFrameWnd::ChildDestroyed(CMDIChildWnd* child) {
  if (child != m_active)
    return;
  std::vector<CMDIChildWnd*> children = MDIChildren();
  const auto at = std::find(children.begin(), children.end(), child);
  CMDIChildWnd* next = nullptr;
  if (at != children.end()) {
    if (at != children.begin())
      next = *(at - 1);
    else if (at + 1 != children.end())
      next = *(at + 1);
  }
  m_active = nullptr;
  if (next != nullptr)
    MDIActivate(next);
}

CMDIChildWnd::~CMDIChildWnd() {
  // Gone without DestroyWindow (a member or a local going out of scope): not active any more.
  if (m_frame != nullptr && m_frame->m_active == this)
    m_frame->ChildDestroyed(this);
}

bool CMDIChildWnd::Create(std::string_view title, const CRect& rect, CMDIFrameWnd* frame) {
  if (frame == nullptr || !frame->m_client.IsWindow())
    return false;
  m_frame = frame;
  if (!CreateChild(frame->MDIGetClient(), 0, rect, title)) {
    m_frame = nullptr;
    return false;
  }
  frame->MDIActivate(this);
  return true;
}

void CMDIChildWnd::MDIActivate() {
  if (m_frame != nullptr)
    m_frame->MDIActivate(this);
}

void CMDIChildWnd::OnDestroy() {
  CWnd::OnDestroy();
  if (m_frame != nullptr)
    m_frame->ChildDestroyed(this);
}
