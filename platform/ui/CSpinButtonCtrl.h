// CSpinButtonCtrl.h - an up-down control: range and position, optionally written into a buddy
// control's text.
#pragma once

#include "ui/CWnd.h"

// WM_NOTIFY payload of UDN_DELTAPOS: a non-zero answer refuses the change.
struct NMUPDOWN {
  NMHDR hdr;
  int iPos = 0;
  int iDelta = 0;
};

class CSpinButtonCtrl : public CWnd {
public:
  void SetRange(int lower, int upper) { SetRange32(lower, upper); }
  void SetRange32(int lower, int upper);
  void GetRange32(int& lower, int& upper) const;
  int SetPos(int pos);
  int GetPos() const { return m_pos; }
  CWnd* SetBuddy(CWnd* buddy);
  CWnd* GetBuddy() const { return m_buddy; }

  // What the user does: moves to `pos` (kept in the range): UDN_DELTAPOS, then the buddy's text
  // and WM_VSCROLL to the parent.
  bool UserSetPos(int pos);

  bool DoUserAction(const CUiAction& action, std::string& error) override;
  std::string Describe() const override;

private:
  int m_lower = 0, m_upper = 100, m_pos = 0;
  CWnd* m_buddy = nullptr;
};
