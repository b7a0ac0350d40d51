// CSliderCtrl.h - a slider (track bar): range, position and tick frequency.
#pragma once

#include "ui/CWnd.h"

class CSliderCtrl : public CWnd {
public:
  explicit CSliderCtrl(bool vertical = false) : m_vertical(vertical) {}

  void SetRange(int lower, int upper, bool redraw = false);
  void GetRange(int& lower, int& upper) const;
  void SetPos(int pos);
  int GetPos() const { return m_pos; }
  void SetTicFreq(int freq) { m_ticFreq = freq; }
  void SetPageSize(int size) { m_page = size; }
  int GetPageSize() const { return m_page; }
  void SetLineSize(int size) { m_line = size; }
  int GetLineSize() const { return m_line; }

  // What the user does: drags to `pos` (kept in the range), then WM_HSCROLL (WM_VSCROLL when
  // vertical) with SB_THUMBPOSITION and SB_ENDSCROLL to the parent.
  bool UserSetPos(int pos);

  bool DoUserAction(const CUiAction& action, std::string& error) override;
  std::string Describe() const override;

private:
  bool m_vertical;
  int m_lower = 0, m_upper = 100, m_pos = 0, m_ticFreq = 1, m_page = 10, m_line = 1;
};
