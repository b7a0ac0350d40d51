// CDialogCtrl.h - a dialog template hosted as a child control inside another window.
//
// The hosted dialog takes the place of a placeholder control of the parent (typically a group box
// whose caption needs room at the top) or a given position. Margins are thicknesses: the space kept
// on the left, top, right and bottom of the dialog inside the placeholder (CRect's left, top,
// right and bottom); the placeholder is resized around the dialog. All sizes are pixels of the
// parent's client area. The hosted dialog tells its parent what happens by posting messages that
// carry its notification id.
#pragma once

#include "ui/CDialog.h"

class CDialogCtrl : public CDialog {
public:
  // The default margins: none on any side.
  static CRect m_rectForGroupBox;

  // Makes the dialog (template GetDlgTemplateId()) a child of `parent` inside placeholder control
  // `placeholderId`: the dialog goes to the placeholder's top-left corner moved by the left and top
  // margins, keeping its own size; the placeholder is resized to the dialog's size plus the margins
  // (its place and z-order kept), and the dialog comes directly after it in the z-order. Null
  // margins mean m_rectForGroupBox. False, with nothing made or moved, when there is no parent, no
  // such placeholder or no template, or the dialog already exists.
  bool CreateDialogCtrl(CWnd* parent, int placeholderId, UINT notifyId, const CRect* margins = nullptr);
  // The same at `position`'s top-left corner moved by the margins, with no placeholder.
  bool CreateDialogCtrl(CWnd* parent, const CRect& position, UINT notifyId, const CRect* margins = nullptr);
  // Posts `message` to the parent with the notification id as wParam; false when there is no live
  // parent.
  bool PostMessageToParent(UINT message, LPARAM lParam);

  CWnd* GetParentCtrl() const { return m_pParent; }
  UINT GetNotifyId() const { return m_nNotifyId; }

protected:
  CDialogCtrl() { SetChildDialog(true); }
  // The template the deriving class hosts.
  virtual UINT GetDlgTemplateId() const = 0;

private:
  // Makes the window and moves it to `at`; false when it cannot be made.
  bool MakeAt(CWnd* parent, CPoint at, UINT notifyId);

  CWnd* m_pParent = nullptr;
  UINT m_nNotifyId = 0;
};
