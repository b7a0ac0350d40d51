// CGroupControl.h - a group box that carries enabling, showing and moving over to the controls
// inside its frame.
//
// Inside the frame means: the control's window rectangle has both its top-left and its bottom-right
// corner inside the group box's rectangle (right and bottom edges of the frame count as outside);
// with exactly one corner inside, the control overlaps the frame and counts only when overlap is
// allowed. The group's controls are found among all the parent's children, or, with the tab order,
// among the windows following the group box up to the first one that is not inside.
#pragma once

#include "ui/CButton.h"

class CGroupControl : public CButton {
public:
  // What the group applies to each of its controls; 0 ends the walk.
  using ActionFunc = int (*)(CWnd* control, LPARAM value);

  CGroupControl() : CButton(kPush) {}

  // Makes the group box as child `id` of `parent`; the group-box style is forced on `style`.
  bool Create(std::string_view caption, unsigned style, const CRect& rect, CWnd* parent, int id);

  // 1 when `wnd` lies inside the frame, also with `overlapped` set when only one corner does; 0
  // for a null window or one outside.
  int IsInGroup(const CWnd* wnd, bool& overlapped) const;
  // Applies `action` with `value` to every control of the group (see above); 0 when there is no
  // action, the controls are ignored, the window is no group box or an action answered 0, else 1.
  int DoGroupControlAction(ActionFunc action, LPARAM value);

  void SetUseTabOrder(bool use = true) { m_bUseTabOrder = use; }
  bool GetUseTabOrder() const { return m_bUseTabOrder; }
  void IgnoreControls(bool ignore = true) { m_bIgnoreControls = ignore; }
  bool ControlsIgnored() const { return m_bIgnoreControls; }
  void SetAllowOverlap(bool allow = true) { m_bAllowOverlap = allow; }
  bool GetAllowOverlap() const { return m_bAllowOverlap; }

protected:
  // Enabling, showing and moving the group box carry over to its controls.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  bool m_bAllowOverlap = false;
  bool m_bUseTabOrder = false;
  bool m_bIgnoreControls = false;
};
