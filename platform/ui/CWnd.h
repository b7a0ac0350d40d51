// CWnd.h - a headless window: id, text, state, rectangle, children, messages and timers.
//
// Nothing is drawn. A window is a node with the state code can read and set; messages are
// delivered to WindowProc, which asks the window's message map first and then the virtual hooks.
// Posted messages wait in one queue until the running modal loop (or PumpMessages) delivers them;
// PostMessage and SendMessageFromThread may be called from another thread (a worker asking for a
// repaint, a child process's reader handing over output), nothing else may.
// Timers run on a virtual clock in milliseconds that only AdvanceTime moves, so runs are
// reproducible: a modal loop moves the clock when nobody acts (see CDialog::DoModal).
//
// Coordinates: a window's rectangle (GetWindowRect, MoveWindow) is in its parent's client
// coordinates, and a top-level window's rectangle is its place on the screen; a window's client
// area is its whole rectangle. ClientToScreen and ScreenToClient convert through the chain of
// parents. The z-order of siblings is their order among the parent's children (first on top), which
// is also the tab order. The mouse has one cursor position on the screen; SendMouse moves it to a
// point of a window and sends the mouse message there, and TrackMouseEvent's hover and leave
// messages come from the virtual clock and from the cursor leaving the window.
#pragma once

#include "base/CRuntimeClass.h"
#include "ui/CMessageMap.h"
#include "ui/CUiAction.h"
#include "ui/UiDefs.h"

#include <memory>
#include <string>
#include <vector>

class CDCRecording;
class CFont;

class CWnd {
public:
  CWnd();
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  // The window's class as the run-time class information of the window classes tells it.
  static const CRuntimeClass classCWnd;
  virtual const CRuntimeClass* GetRuntimeClass() const { return &classCWnd; }
  bool IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

  // Makes the window a live child of `parent` (may be null) with id and rectangle.
  bool CreateChild(CWnd* parent, int id, const CRect& rect = {}, std::string_view text = {});
  // Takes the place of the window with the same id under `parent`, taking over its text, state,
  // style and rectangle (a control member bound to a control of the dialog's template).
  void Attach(CWnd& placeholder);
  // Called when the window has just been made (CreateChild) or has taken a template control's
  // place (Attach): the moment a control class adjusts its style and state.
  virtual void PreSubclassWindow() {}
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

  // Returns whether the window was disabled before. A change sends WM_ENABLE.
  bool EnableWindow(bool enable = true);
  bool IsWindowEnabled() const { return m_enabled; }
  // Returns whether the window was visible before. A change sends WM_SHOWWINDOW.
  bool ShowWindow(int command);
  bool IsWindowVisible() const { return m_visible; }
  // Moves the window (WM_WINDOWPOSCHANGING first); a change of size sends WM_SIZE to it.
  void MoveWindow(const CRect& rect, bool repaint = true);
  void MoveWindow(int x, int y, int cx, int cy, bool repaint = true) { MoveWindow(CRect(x, y, x + cx, y + cy), repaint); }
  void GetWindowRect(CRect* rect) const { *rect = m_rect; }
  void GetClientRect(CRect* rect) const { *rect = CRect(0, 0, m_rect.Width(), m_rect.Height()); }
  // Z-order markers for SetWindowPos's `insertAfter`: the top or the bottom of the window's
  // band, the topmost band, or the top of the ordinary (non-topmost) band.
  static const CWnd wndTop;
  static const CWnd wndBottom;
  static const CWnd wndTopMost;
  static const CWnd wndNoTopMost;
  bool IsTopMost() const { return m_topMost; }
  // 0 for the window on top of all, -1 for a window never placed (or destroyed since).
  int GetZOrderIndex() const;
  void Invalidate(bool erase = true);
  int GetInvalidateCount() const { return m_invalidated; }
  // Gives the window the keyboard focus: WM_KILLFOCUS goes to the window that had it (wParam: the
  // window taking it, already the focus then), WM_SETFOCUS to this one (wParam: the previous one).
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
  // From another thread: has the thread that pumps messages deliver the message to this window and
  // waits until it was handled (the result in *result). False, at once or while waiting, when the
  // window is not alive or dies before its turn; the message is then dropped.
  bool SendMessageFromThread(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result = nullptr);
  // From now on messages from other threads are refused (a window about to be torn down while a
  // thread may still send to it); waiting senders are released.
  void CloseToThreads();
  // Work on other threads that will send messages (a child process run): while any is registered,
  // a modal loop with nothing else to do waits for their messages instead of letting time pass.
  static void BeginThreadWork();
  static void EndThreadWork();
  // Blocks until a message from another thread or a posted one waits, or no thread work remains;
  // false at once when no thread work is registered and nothing was sent.
  static bool WaitForThreadMessages();
  // Delivers queued messages (those sent from other threads first) until none is left; returns how
  // many were delivered.
  static int PumpMessages();
  // Every message a loop delivers - posted ones and the timer messages of the virtual clock, in a
  // modal loop or anywhere else - is offered first to the PreTranslateMessage of the window it goes
  // to, then of each of its parents in turn; the first that answers true keeps it from being
  // delivered. Messages sent directly (SendMessage) are not offered. The base answers false.
  virtual bool PreTranslateMessage(MSG* msg) {
    (void)msg;
    return false;
  }
  // Offers `msg` as a loop does (see above) and delivers it unless a window kept it; true when it
  // was delivered.
  static bool DispatchLoopMessage(const MSG& msg);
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

  // Style bits (UiDefs.h); WS_VISIBLE and WS_DISABLED reflect the window's state.
  unsigned GetStyle() const;
  // Clears `remove`, then sets `add`; true when the style changed.
  bool ModifyStyle(unsigned remove, unsigned add);

  // Places the window: position (x, y), size (cx, cy), shown or hidden (SWP_* flags) and, unless
  // SWP_NOZORDER, its z-order place: `insertAfter` is a marker above (null: the top) or a window to
  // go directly below. WM_WINDOWPOSCHANGING goes to the window first; nothing is drawn.
  // A child is ordered among its siblings. A window without parent is placed in the one z-order of
  // the screen, where what is recorded is its band (IsTopMost) and its place (GetZOrderIndex); a
  // placed window as `insertAfter` puts it in that window's band, and wndNoTopMost leaves a window
  // that is not topmost where it is. False, changing nothing, when a window without parent is not
  // alive or `insertAfter` is neither a marker nor a placed window other than itself.
  bool SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  // A sibling, the first child (GW_CHILD) or the first or last sibling; null when there is none.
  CWnd* GetWindow(UINT relation) const;
  CWnd* GetNextWindow(UINT relation = GW_HWNDNEXT) const { return GetWindow(relation); }
  void ClientToScreen(CPoint* point) const;
  void ClientToScreen(CRect* rect) const;
  void ScreenToClient(CPoint* point) const;
  void ScreenToClient(CRect* rect) const;

  // Painting: Invalidate and InvalidateRect mark the window (the last rectangle and erase flag are
  // kept for inspection); UpdateWindow sends WM_PAINT when it is marked; RedrawWindow does both as
  // its flags say. The device context of the last paint records what was drawn (CDC.h).
  void InvalidateRect(const CRect* rect, bool erase = true);
  // The rectangle of the last invalidation (the client rectangle for a whole-window one) and
  // whether it asked for erasing.
  const CRect& GetLastInvalidRect() const { return m_lastInvalid; }
  bool GetLastInvalidErase() const { return m_lastErase; }
  void UpdateWindow();
  void RedrawWindow(const CRect* rect, UINT flags);
  const CDCRecording* GetLastPaint() const { return m_lastPaint.get(); }
  void SetLastPaint(std::shared_ptr<const CDCRecording> recording) { m_lastPaint = std::move(recording); }
  // The font the window draws its text with; null: the system font.
  void SetFont(CFont* font, bool redraw = true);
  CFont* GetFont() const { return m_font; }

  // Mouse capture: the window that gets the mouse messages while a button is held.
  CWnd* SetCapture();
  static bool ReleaseCapture();
  static CWnd* GetCapture();
  // Moves the cursor to `point` of this window's client area and sends a mouse message there
  // (wParam: the buttons and keys held, MK_...).
  LRESULT SendMouse(UINT message, CPoint point, UINT keys = 0);
  // Removes this window's posted messages in [first, last]; returns how many.
  int RemovePostedMessages(UINT first, UINT last);

  // The tool-tip tool at `point` (client coordinates): its identifier, or -1 for none.
  virtual std::intptr_t OnToolHitTest(CPoint point, TOOLINFO* info) const {
    (void)point, (void)info;
    return -1;
  }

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
  virtual void OnPaint() {}
  // A notification this window sent to its parent (WM_COMMAND or WM_NOTIFY), offered back to it
  // before the parent sees it; true keeps it from the parent, with *result as the answer.
  virtual bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    (void)message, (void)wParam, (void)lParam, (void)result;
    return false;
  }

  // Sends WM_COMMAND with `code` to the parent, as a control does when the user acts on it.
  void NotifyParent(UINT code);
  // Sends WM_NOTIFY with `hdr` (code set by the caller) to the parent; returns its result.
  LRESULT NotifyParent(NMHDR& hdr);

private:
  // The z-order places of SetWindowPos: among the screen's windows, or among the siblings.
  bool CanTakeTopLevelPlace(const CWnd* insertAfter) const;
  void TakeTopLevelPlace(const CWnd* insertAfter);
  void TakeSiblingPlace(const CWnd* insertAfter);

  void RemoveChild(CWnd* child);

  int m_id = 0;
  std::string m_text;
  bool m_enabled = true;
  bool m_visible = true;
  bool m_created = false;
  bool m_topMost = false;
  CRect m_rect;
  int m_invalidated = 0;
  bool m_needsPaint = false;
  CRect m_lastInvalid;
  bool m_lastErase = false;
  unsigned m_style = 0;
  CFont* m_font = nullptr;
  std::shared_ptr<const CDCRecording> m_lastPaint;
  CWnd* m_parent = nullptr;
  std::vector<CWnd*> m_children;
  CMessageMap m_messageMap;
};

// A message id for `name`, the same for every caller of the run (0xC000 and up); thread-safe.
UINT RegisterWindowMessage(std::string_view name);

// The cursor's position on the screen. Moving it out of a window that tracks the mouse's leaving
// sends that window WM_MOUSELEAVE.
bool GetCursorPos(CPoint* point);
bool SetCursorPos(int x, int y);
// Asks for WM_MOUSEHOVER (once the cursor has rested dwHoverTime ms of the virtual clock inside
// the window) and WM_MOUSELEAVE (when the cursor leaves it); TME_CANCEL withdraws the request.
// Each request is kept in a log (TrackedMouseEvents) that tests read.
bool TrackMouseEvent(TRACKMOUSEEVENT* request);
const std::vector<TRACKMOUSEEVENT>& TrackedMouseEvents();
void ClearTrackedMouseEvents();
