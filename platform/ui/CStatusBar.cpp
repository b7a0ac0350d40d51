// CStatusBar.cpp - the headless status bar's parts.
#include "ui/CStatusBar.h"

bool CStatusBar::Create(CWnd* parent, int id) { return CreateChild(parent, id); }

bool CStatusBar::SetIndicators(const UINT* ids, int count) {
  if (count < 1 || ids == nullptr)
    return false;
  m_parts.clear();
  for (int i = 0; i < count; ++i)
    m_parts.push_back({ids[i], {}});
  return true;
}

UINT CStatusBar::GetItemID(int index) const {
  return index >= 0 && index < GetCount() ? m_parts[static_cast<std::size_t>(index)].id : 0;
}

bool CStatusBar::SetPaneText(int index, std::string_view text) {
  if (index < 0 || index >= GetCount())
    return false;
  m_parts[static_cast<std::size_t>(index)].text.assign(text);
  Invalidate();
  return true;
}

std::string CStatusBar::GetPaneText(int index) const {
  return index >= 0 && index < GetCount() ? m_parts[static_cast<std::size_t>(index)].text : std::string();
}

LRESULT CStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == SB_SETTEXT) {
    const char* text = reinterpret_cast<const char*>(lParam);
    return SetPaneText(static_cast<int>(wParam & 0xFF), text != nullptr ? std::string_view(text) : std::string_view()) ? 1 : 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
