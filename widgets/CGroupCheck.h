// CGroupCheck.h - a check box that sits on a group box's top edge and switches the controls of the
// group on and off.
//
// The controls of the group are the parent's other children whose window rectangle meets the
// group box's. Checked enables them; unchecked and indeterminate disable them. With the hide flag
// they, and the group box, are also shown (checked or indeterminate) or hidden (unchecked).
#pragma once

#include "ui/CButton.h"

class CGroupCheck : public CButton {
public:
  CGroupCheck() : CButton(kCheckBox) {}

  // Takes over `groupBox` (a sibling): clears its caption, places the check box over its top edge
  // at (left + 10, top) as wide as its text + 25 pixels and as high as its text, directly after it
  // in the z-order, and applies the check state. False, with nothing changed, without a group box
  // or before the check box is a window.
  bool SetGroupbox(CWnd* groupBox, bool hide = false);
  bool SetGroupbox(int groupBoxId, bool hide = false);
  CWnd* GetGroupbox() const { return m_pGroupbox; }
  bool GetHide() const { return m_bHide; }

  // Sets the check state and applies it to the group.
  void SetCheck(int state);
  // Enables, and with the hide flag shows or hides, the group's controls by the check state.
  void CheckGroupboxControls();

protected:
  // A click: the new state is applied, and the parent still hears the click.
  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
  CWnd* m_pGroupbox = nullptr;
  bool m_bHide = false;
};
