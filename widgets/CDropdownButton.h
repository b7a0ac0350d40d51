// CDropdownButton.h - a split push button: a main part that clicks as usual and an arrow part that
// drops a menu down.
//
// The arrow part is the right-hand strip of the button, as wide as three quarters of the button's
// height; the main part is the rest. A click over the main part reaches the parent as an ordinary
// button click. A click anywhere else pops the first submenu of the button's menu up at the
// button's lower-left corner, its commands going to the parent, and the parent hears no click; with
// no menu set such a click does nothing. The button draws itself (owner draw).
#pragma once

#include "ui/CButton.h"
#include "ui/CMenu.h"

class CDropdownButton : public CButton {
public:
  CDropdownButton() : CButton(kPush) {}

  // Loads menu resource `menuId` (the current module's, else the host's) as the drop-down menu;
  // false when no module has it.
  bool SetPopMenu(UINT menuId);
  CMenu* GetPopMenu() { return m_menu.GetSafeHmenu() ? &m_menu : nullptr; }

  // The button's window rectangle in its parent's client coordinates, split into the main part and
  // the arrow part.
  void GetButtonRect(CRect* mainPart, CRect* arrowPart) const;
  // 1 inside the main part, 2 inside the arrow part, 0 elsewhere (`point` in the parent's client
  // coordinates).
  int HitTest(CPoint point) const;

  bool IsHot() const { return m_hot; }
  bool IsTracking() const { return m_tracking; }

  void DrawItem(DRAWITEMSTRUCT* item) override;

protected:
  // Adds the owner-draw style.
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // The button's own click: true when it is handled here and the parent does not see it.
  bool OnClicked();
  void OnMouseMove(UINT flags, CPoint point);
  void OnMouseHover();
  void OnMouseLeave();

private:
  // The two parts of a rectangle.
  static void Split(const CRect& r, CRect* mainPart, CRect* arrowPart);

  CMenu m_menu;
  bool m_hot = false;
  bool m_tracking = false;
};
