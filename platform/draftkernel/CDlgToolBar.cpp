// CDlgToolBar.cpp - the dialog toolbar's buttons and their commands.
#include "draftkernel/CDlgToolBar.h"

#include <algorithm>

CDlgToolBar::~CDlgToolBar() = default;

bool CDlgToolBar::Create(CWnd* parent, int id, const CRect& rect, const std::vector<UINT>& commands,
                         const std::vector<std::string>& tips) {
  if (!CreateChild(parent, id, rect))
    return false;
  m_commands = commands;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (commands[i] == 0)
      continue;
    auto button = std::make_unique<CButton>();
    const std::string tip = i < tips.size() ? tips[i] : std::string();
    button->CreateChild(this, static_cast<int>(commands[i]), CRect(0, 0, kButtonSize + 7, kButtonSize + 6), tip);
    m_buttons.push_back(std::move(button));
  }
  Layout();
  return true;
}

void CDlgToolBar::Layout() {
  int x = 0;
  for (UINT c : m_commands) {
    if (c == 0) {
      x += kButtonSize / 2;
      continue;
    }
    CButton* b = FindButton(c);
    if (!b || !b->IsWindowVisible())
      continue;
    b->MoveWindow(CRect(x, 0, x + kButtonSize + 7, kButtonSize + 6));
    x += kButtonSize + 7;
  }
}

void CDlgToolBar::HideButton(UINT command, bool hide) {
  CButton* b = FindButton(command);
  if (!b)
    return;
  b->ShowWindow(hide ? SW_HIDE : SW_SHOW);
  Layout();
}

bool CDlgToolBar::IsButtonHidden(UINT command) const {
  const CButton* b = FindButton(command);
  return b && !b->IsWindowVisible();
}

CButton* CDlgToolBar::FindButton(UINT command) const {
  for (const auto& b : m_buttons)
    if (static_cast<UINT>(b->GetDlgCtrlID()) == command)
      return b.get();
  return nullptr;
}

void CDlgToolBar::UpdateButtons(const std::function<bool(UINT)>& isEnabled) {
  for (const auto& b : m_buttons)
    b->EnableWindow(isEnabled(static_cast<UINT>(b->GetDlgCtrlID())));
}

bool CDlgToolBar::IsButtonEnabled(UINT command) const {
  const CButton* b = FindButton(command);
  return b && b->IsWindowEnabled();
}

void CDlgToolBar::CheckButton(UINT command, bool pressed) {
  if (!FindButton(command))
    return;
  if (pressed && m_checkGroup)
    m_pressed.clear();
  std::erase(m_pressed, command);
  if (pressed)
    m_pressed.push_back(command);
}

bool CDlgToolBar::IsButtonChecked(UINT command) const {
  return std::find(m_pressed.begin(), m_pressed.end(), command) != m_pressed.end();
}

std::string CDlgToolBar::GetToolTip(UINT command) const {
  const CButton* b = FindButton(command);
  return b ? b->GetText() : std::string();
}

bool CDlgToolBar::OnCommand(WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  const UINT command = LOWORD(wParam);
  if (!FindButton(command) || !GetParent())
    return false;
  if (IsButtonHidden(command))
    return true; // not on the bar
  if (m_checkGroup)
    CheckButton(command, true);
  GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
  return true;
}

std::string CDlgToolBar::Describe() const {
  std::string s = "toolbar " + std::to_string(GetDlgCtrlID()) + ":";
  for (UINT c : m_commands) {
    if (c == 0) {
      s += " |";
      continue;
    }
    const CButton* b = FindButton(c);
    if (b && !b->IsWindowVisible())
      continue;
    s += " [" + std::to_string(c) + " " + (b ? b->GetText() : std::string()) + (b && !b->IsWindowEnabled() ? " (disabled)" : "") +
         (IsButtonChecked(c) ? " (pressed)" : "") + "]";
  }
  return s;
}
