// CButton.h - push buttons, check boxes (two or three states) and radio buttons.
//
// A radio button belongs to the group of radio siblings that runs from the nearest sibling marked
// as a group start (at or before it) to the next group start; clicking it checks it and clears the
// others of its group, as automatic radio buttons do.
#pragma once

#include "ui/CWnd.h"

class CButton : public CWnd {
public:
  enum Kind { kPush, kCheckBox, kThreeState, kRadio };

  explicit CButton(Kind kind = kPush) : m_kind(kind) {}

  Kind GetKind() const { return m_kind; }
  void SetKind(Kind kind) { m_kind = kind; }
  // Marks the first button of a radio group.
  void SetGroupStart(bool start = true) { m_groupStart = start; }
  bool IsGroupStart() const { return m_groupStart; }

  void SetCheck(int check);
  int GetCheck() const { return m_check; }

  // What a user's click does: toggles a check box (three-state: unchecked, checked,
  // indeterminate), checks a radio button and clears its group, then sends BN_CLICKED.
  void Click();

  bool DoUserAction(const CUiAction& action, std::string& error) override;
  std::string Describe() const override;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  Kind m_kind;
  bool m_groupStart = false;
  int m_check = BST_UNCHECKED;
};
