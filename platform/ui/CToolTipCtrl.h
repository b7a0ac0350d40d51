// CToolTipCtrl.h - tool tips: a text per window that the tip control shows while the mouse rests on
// it. Nothing pops up headless; the tips are kept so that the terminal and tests can read them.
#pragma once

#include "ui/CWnd.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CToolTipCtrl : public CWnd {
public:
  // Makes the tip control of `parent`.
  bool Create(CWnd* parent) { return CreateChild(parent, 0); }
  void Activate(bool active) { m_active = active; }
  bool IsActive() const { return m_active; }
  // The tip of `tool` (replaced when it has one).
  bool AddTool(const CWnd* tool, std::string_view text) {
    if (!tool)
      return false;
    for (auto& t : m_tools)
      if (t.first == tool) {
        t.second = std::string(text);
        return true;
      }
    m_tools.emplace_back(tool, std::string(text));
    return true;
  }
  // The tip of `tool`; empty when it has none.
  std::string GetToolText(const CWnd* tool) const {
    for (const auto& t : m_tools)
      if (t.first == tool)
        return t.second;
    return {};
  }
  // A message of the owner on its way to its window; the tip would show or hide on mouse moves.
  void RelayEvent(UINT message) { (void)message; }

private:
  bool m_active = false;
  std::vector<std::pair<const CWnd*, std::string>> m_tools;
};
