// CMDIFrameWnd.cpp - the MDI frame, its client window and its child frames.
#include "ui/CMDIFrameWnd.h"

#include "ui/UiActionArgs.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The frames with a menu, while their windows live.
std::vector<CMDIFrameWnd*>& FramesWithMenus() {
  static std::vector<CMDIFrameWnd*> frames;
  return frames;
}

// Visits every command of `menu` and its submenus in menu order.
template <class Visit> void ForEachCommand(const CMenu& menu, Visit&& visit) {
  for (int pos = 0; pos < menu.GetMenuItemCount(); ++pos) {
    if (const CMenu* sub = menu.GetSubMenu(pos)) {
      ForEachCommand(*sub, visit);
      continue;
    }
    const UINT id = menu.GetMenuItemID(pos);
    if (id != 0 && id != 0xFFFFFFFFu)
      visit(id, menu.GetMenuString(pos), menu.IsItemGrayed(pos));
  }
}

bool ParseId(const std::string& word, UINT& id) {
  char* end = nullptr;
  const unsigned long v = std::strtoul(word.c_str(), &end, 10);
  if (word.empty() || *end != '\0' || v == 0 || v > 0xFFFFu)
    return false;
  id = static_cast<UINT>(v);
  return true;
}

} // namespace

CMDIFrameWnd::CMDIFrameWnd() = default;

CMDIFrameWnd::~CMDIFrameWnd() {
  std::erase(FramesWithMenus(), this);
  for (CMDIChildWnd* child : MDIChildren())
    child->m_frame = nullptr;
}

void CMDIFrameWnd::OnDestroy() {
  std::erase(FramesWithMenus(), this);
  CWnd::OnDestroy();
}

void CMDIFrameWnd::SetFrameMenu(std::unique_ptr<CMenu> menu, UINT id) {
  m_menu = std::move(menu);
  m_menuId = m_menu ? id : 0;
  std::erase(FramesWithMenus(), this);
  if (m_menu && IsWindow())
    FramesWithMenus().push_back(this);
}

void CMDIFrameWnd::GetCommandState(UINT, bool& enabled, bool& checked) const {
  enabled = true;
  checked = false;
}

bool CMDIFrameWnd::ChooseMenuCommand(UINT id, std::string& error) {
  bool found = false, grayed = false;
  if (m_menu)
    ForEachCommand(*m_menu, [&](UINT cmd, const std::string&, bool g) {
      if (cmd == id && !found) {
        found = true;
        grayed = g;
      }
    });
  if (!found) {
    error = "the frame's menu has no command " + std::to_string(id);
    return false;
  }
  bool enabled = true, checked = false;
  GetCommandState(id, enabled, checked);
  if (grayed || !enabled) {
    error = "command " + std::to_string(id) + " is disabled";
    return false;
  }
  SendMessage(WM_COMMAND, id, 0);
  return true;
}

std::string CMDIFrameWnd::DescribeCommandStates() const {
  std::string out;
  if (!m_menu)
    return out;
  ForEachCommand(*m_menu, [&](UINT id, const std::string& text, bool grayed) {
    bool enabled = true, checked = false;
    GetCommandState(id, enabled, checked);
    out += std::to_string(id) + " " + text + ((enabled && !grayed) ? " enabled" : " disabled") +
           (checked ? " checked" : "") + "\n";
  });
  return out;
}

CMDIFrameWnd* CMDIFrameWnd::FindOpenFrame(UINT menuId) {
  for (CMDIFrameWnd* f : FramesWithMenus())
    if (f->m_menuId == menuId && f->IsWindow())
      return f;
  return nullptr;
}

CMDIFrameWnd* CMDIFrameWnd::TargetOf(std::string_view line) {
  const std::vector<std::string> words = UiSplitWords(line);
  UINT id = 0;
  if (words.size() < 3 || words[0] != "in" || !ParseId(words[1], id))
    return nullptr;
  return FindOpenFrame(id);
}

bool CMDIFrameWnd::ApplyScriptLine(std::string_view line, std::string& output, std::string& error) {
  CMDIFrameWnd* frame = TargetOf(line);
  if (!frame) {
    error = "no frame with that menu is open: " + std::string(line);
    return false;
  }
  const std::vector<std::string> words = UiSplitWords(line);
  if (words.size() == 3 && words[2] == "states") {
    output = frame->DescribeCommandStates();
    return true;
  }
  UINT id = 0;
  if (words.size() == 4 && words[2] == "command" && ParseId(words[3], id))
    return frame->ChooseMenuCommand(id, error);
  error = "not a frame action: " + std::string(line);
  return false;
}

bool CMDIFrameWnd::CreateFrame(std::string_view caption, const CRect& rect) {
  if (!CreateChild(nullptr, 0, rect, caption))
    return false;
  if (m_menu)
    SetFrameMenu(std::move(m_menu), m_menuId);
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
