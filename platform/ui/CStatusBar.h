// CStatusBar.h - a headless status bar: a row of text parts along the bottom of a frame.
//
// The parts are set with SetIndicators and read back with GetPaneText. A part's text can also be
// set by message: SB_SETTEXT with the part in the low byte of wParam and a pointer to a
// NUL-terminated UTF-8 text in lParam (what a control writes into its frame's status bar).
#pragma once

#include "ui/CWnd.h"

#include <string>
#include <vector>

constexpr UINT SB_SETTEXT = WM_USER + 1;

class CStatusBar : public CWnd {
public:
  // Makes the bar a child of `parent` with id `id`.
  bool Create(CWnd* parent, int id);
  // One part per id, every text empty. False when count < 1.
  bool SetIndicators(const UINT* ids, int count);
  int GetCount() const { return static_cast<int>(m_parts.size()); }
  UINT GetItemID(int index) const;
  // False for a part that does not exist.
  bool SetPaneText(int index, std::string_view text);
  // Empty for a part that does not exist.
  std::string GetPaneText(int index) const;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  struct Part {
    UINT id = 0;
    std::string text;
  };
  std::vector<Part> m_parts;
};
