// CWnd.h - a headless window: id, text, state, rectangle, children, messages and timers.
//
// Nothing is drawn. A window is a node with the state code can read and set; messages are
// delivered to WindowProc, which asks the window's message map first and then the virtual hooks.
// Posted messages wait in one queue until the running modal loop (or PumpMessages) delivers them.
// Timers run on a virtual clock in milliseconds that only AdvanceTime moves, so runs are
// reproducible: a modal loop moves the clock when nobody acts (see CDialog::DoModal).
#pragma once

#include "ui/CMessageMap.h"
#include "ui/CUiAction.h"
#include "ui/UiDefs.h"

#include <string>
#include <vector>

class CWnd {
public:
  CWnd();
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  // Makes the window a live child of `parent` (may be null) with id and rectangle.
  bool CreateChild(CWnd* parent, int id, const CRect& rect = {}, std::string_view text = {});
  // Takes the place of the window with the same id under `parent`, taking over its text, state and
  // rectangle (a control member bound to a control of the dialog's template).
  void Attach(CWnd& placeholder);
  bool DestroyWindow();
  // Called after the window is destroyed; modeless windows that own themselves delete here.
  virtual void PostNcDestroy() {}
  bool IsWindow() const { return m_created; }
  CWnd* GetSafeHwnd() { return m_created ? this : nullptr; }

  int GetDlgCtrlID() const { return m_id; }
  void SetDlgCtrlID(int id) { m_id = id; }
  CWnd* GetParent() const { return m_parent; }
  const std::vector<CWnd*>& GetChildren() const { return m_children; }
  // The direct child with that id (null when none).
  CWnd* GetDlgItem(int id) const;
  // The first window with that id below this one, at any depth.
  CWnd* FindDescendant(int id) const;

  virtual void SetWindowText(std::string_view text);
  virtual std::string GetText() const { return m_text; }
  void GetWindowText(std::string& text) const { text = GetText(); }
  int GetWindowTextLength() const { return static_cast<int>(GetText().size()); }

  // Returns whether the window was disabled before.
  bool EnableWindow(bool enable = true);
  bool IsWindowEnabled() const { return m_enabled; }
  // Returns whether the window was visible before.
  bool ShowWindow(int command);
  bool IsWindowVisible() const { return m_visible; }
  // Moves the window; a change of size sends WM_SIZE to it.
  void MoveWindow(const CRect& rect, bool repaint = true);
  void GetWindowRect(CRect* rect) const { *rect = m_rect; }
  void GetClientRect(CRect* rect) const { *rect = CRect(0, 0, m_rect.Width(), m_rect.Height()); }
  // Z-order markers for SetWindowPos's `insertAfter`: the top or the bottom of the window's
  // band, the topmost band, or the top of the ordinary (non-topmost) band.
  static const CWnd wndTop;
  static const CWnd wndBottom;
  static const CWnd wndTopMost;
  static const CWnd wndNoTopMost;
  // Places a live window in the z-order, moves, sizes, shows or hides it (SWP_* flags). Nothing is
  // drawn; what is recorded is the window's band (IsTopMost), its place in the one z-order of the
  // windows placed so far (GetZOrderIndex), its rectangle and its visibility. `insertAfter` is a
  // marker above or a placed window to go directly below (which puts it in that window's band);
  // wndNoTopMost leaves a window that is not topmost where it is. False, changing nothing, for a
  // window that is not alive or an `insertAfter` that is neither a marker nor a placed window.
  bool SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  bool IsTopMost() const { return m_topMost; }
  // 0 for the window on top of all, -1 for a window never placed (or destroyed since).
  int GetZOrderIndex() const;
  void Invalidate(bool erase = true);
  int GetInvalidateCount() const { return m_invalidated; }
  CWnd* SetFocus();
  static CWnd* GetFocus();

  // Texts and checks of child controls by id.
  void SetDlgItemText(int id, std::string_view text);
  std::string GetDlgItemText(int id) const;
  void GetDlgItemText(int id, std::string& text) const { text = GetDlgItemText(id); }
  void SetDlgItemInt(int id, int value);
  int GetDlgItemInt(int id, bool* ok = nullptr) const;
  void CheckDlgButton(int id, int check);
  int IsDlgButtonChecked(int id) const;
  // Checks `checkId` and clears every other button with an id in [firstId, lastId].
  void CheckRadioButton(int firstId, int lastId, int checkId);
  // The id of the checked button in [firstId, lastId], 0 when none.
  int GetCheckedRadioButton(int firstId, int lastId) const;

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Queues the message; false when the window is not alive.
  bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Delivers queued messages until the queue is empty; returns how many were delivered.
  static int PumpMessages();
  static bool HasPostedMessages();

  // Starts (or restarts) timer `id` firing every `elapse` ms of the virtual clock.
  UINT SetTimer(UINT id, UINT elapse);
  bool KillTimer(UINT id);
  bool HasTimers() const;
  // The virtual clock (ms) and its movement: fires every due timer (WM_TIMER sent, in due order).
  static long long Now();
  static void AdvanceTime(long long ms);
  // Moves the clock to the next due timer and fires it; false when no timer is running.
  static bool FireNextTimer();

  CMessageMap& GetMessageMap() { return m_messageMap; }

  // A user action aimed at this window (a control); false with the reason when it cannot be done.
  virtual bool DoUserAction(const CUiAction& action, std::string& error);
  // One line naming the control and its state, for the terminal ("edit 211 \"text\"").
  virtual std::string Describe() const;

protected:
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual bool OnCommand(WPARAM wParam, LPARAM lParam);
  virtual bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual void OnTimer(UINT id) { (void)id; }
  virtual void OnSize(UINT type, int cx, int cy) { (void)type, (void)cx, (void)cy; }
  virtual void OnClose() { DestroyWindow(); }
  virtual void OnDestroy() {}

  // Sends WM_COMMAND with `code` to the parent, as a control does when the user acts on it.
  void NotifyParent(UINT code);
  // Sends WM_NOTIFY with `hdr` (code set by the caller) to the parent; returns its result.
  LRESULT NotifyParent(NMHDR& hdr);

private:
  void RemoveChild(CWnd* child);

  int m_id = 0;
  std::string m_text;
  bool m_enabled = true;
  bool m_visible = true;
  bool m_created = false;
  bool m_topMost = false;
  CRect m_rect;
  int m_invalidated = 0;
  CWnd* m_parent = nullptr;
  std::vector<CWnd*> m_children;
  CMessageMap m_messageMap;
};
