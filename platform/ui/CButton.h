// CButton.h - push buttons, check boxes (two or three states) and radio buttons.
//
// A radio button belongs to the group of radio siblings that runs from the nearest sibling marked
// as a group start (at or before it) to the next group start; clicking it checks it and clears the
// others of its group, as automatic radio buttons do. A press of the left button pushes a button in
// and its release over the button clicks it; a button with the owner-draw style (BS_OWNERDRAW)
// paints through DrawItem.
#pragma once

#include "ui/CWnd.h"

constexpr UINT BST_PUSHED = 0x0004;
constexpr UINT BST_FOCUS = 0x0008;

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

  // Pushed in (the left button held on it) or not.
  void SetState(bool pushed);
  // The check state in the low two bits, BST_PUSHED while pushed, BST_FOCUS while focused.
  UINT GetState() const;
  // Owner drawing: what an owner-draw button draws when painted. The base draws nothing.
  virtual void DrawItem(DRAWITEMSTRUCT* item) { (void)item; }

  bool DoUserAction(const CUiAction& action, std::string& error) override;
  std::string Describe() const override;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  Kind m_kind;
  bool m_groupStart = false;
  bool m_pushed = false;
  int m_check = BST_UNCHECKED;
};
