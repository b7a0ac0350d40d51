// CWnd.cpp - window state, the posted-message queue and the virtual-clock timers.
#include "ui/CWnd.h"
#include "ui/WindowFromHandle.h"
#include "ui/MessageLoop.h"

#include "base/NumberText.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <unordered_set>

namespace {

struct Posted {
  CWnd* wnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

struct Timer {
  CWnd* wnd;
  UINT id;
  UINT elapse;
  long long due;
  long long order; // ties on `due` fire in the order the timers were set
};

// The queue, the timers and the z-order outlive every window (never destroyed), so that a window
// that is itself a static object - the z-order markers below - may be destroyed at exit in any order.
std::deque<Posted>& Queue() {
  static auto* queue = new std::deque<Posted>;
  return *queue;
}

// The queue is the one window state another thread may touch (a worker posting to a window, as a
// picture's frame thread does): every use of it holds this lock.
std::mutex& QueueLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

// A message another thread sends and waits for (SendMessageFromThread): the sender's call sits in
// this list until the pumping thread has handled it, or until its window dies.
struct SentCall {
  CWnd* wnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT result = 0;
  bool done = false;
  bool delivered = false;
};

std::deque<SentCall*>& SentCalls() {
  static auto* calls = new std::deque<SentCall*>;
  return *calls;
}

// Windows another thread may send to: the live ones. Kept under QueueLock so that a sender never
// queues a call for a window that is already gone.
std::unordered_set<const CWnd*>& LiveWindows() {
  static auto* live = new std::unordered_set<const CWnd*>;
  return *live;
}

// Signalled when a sent call is done (senders wait) and when a call, a posted message or the end of
// thread work arrives (a modal loop waiting for threads).
std::condition_variable& SentDone() {
  static auto* cv = new std::condition_variable;
  return *cv;
}
std::condition_variable& ThreadEvent() {
  static auto* cv = new std::condition_variable;
  return *cv;
}
int g_threadWork = 0; // under QueueLock

// Takes the window off the list of those threads may send to; the lock is held.
void ForgetSent(const CWnd* wnd) {
  LiveWindows().erase(wnd);
  // Senders waiting on this window get their answer now: not delivered.
  bool released = false;
  std::erase_if(SentCalls(), [&](SentCall* c) {
    if (c->wnd != wnd)
      return false;
    c->done = true;
    released = true;
    return true;
  });
  if (released)
    SentDone().notify_all();
}

void ForgetPosted(const CWnd* wnd) {
  std::lock_guard<std::mutex> hold(QueueLock());
  std::erase_if(Queue(), [wnd](const Posted& p) { return p.wnd == wnd; });
  ForgetSent(wnd);
}

void MarkLive(const CWnd* wnd) {
  std::lock_guard<std::mutex> hold(QueueLock());
  LiveWindows().insert(wnd);
}

std::vector<Timer>& Timers() {
  static auto* timers = new std::vector<Timer>;
  return *timers;
}

// Windows placed with SetWindowPos, top first: every topmost window before every other one.
std::vector<CWnd*>& ZOrder() {
  static auto* order = new std::vector<CWnd*>;
  return *order;
}

long long g_now = 0;
long long g_timerOrder = 0;
CWnd* g_focus = nullptr;
CWnd* g_capture = nullptr;
CPoint g_cursor;
std::vector<CWnd*> g_leaveTracking;          // windows waiting for the cursor to leave them
std::vector<TRACKMOUSEEVENT> g_trackLog;     // every request, for inspection
// The timer that stands for a hover request (a window has at most one).
constexpr UINT kHoverTimerId = 0xFFFF0001u;

// Whether the screen point lies in the window (its whole rectangle on the screen).
bool CursorIn(const CWnd* w, CPoint screen) {
  CRect r;
  w->GetClientRect(&r);
  w->ClientToScreen(&r);
  return r.PtInRect(screen.x, screen.y);
}

} // namespace

const CWnd CWnd::wndTop;
const CWnd CWnd::wndBottom;
const CWnd CWnd::wndTopMost;
const CWnd CWnd::wndNoTopMost;
const CRuntimeClass CWnd::classCWnd = {"CWnd", 0xFFFF, nullptr, nullptr};

CWnd::CWnd() = default;

CWnd::~CWnd() {
  if (m_created) {
    // Destroyed without DestroyWindow (a member going out of scope): forget it everywhere.
    m_created = false;
    if (m_parent)
      m_parent->RemoveChild(this);
  }
  for (CWnd* child : m_children)
    child->m_parent = nullptr;
  ForgetPosted(this);
  std::erase_if(Timers(), [this](const Timer& t) { return t.wnd == this; });
  std::erase(ZOrder(), this);
  if (g_focus == this)
    g_focus = nullptr;
  if (g_capture == this)
    g_capture = nullptr;
  std::erase(g_leaveTracking, this);
}

CWnd* CWndFromHandle(const void* handle) {
  std::lock_guard<std::mutex> hold(QueueLock());
  const auto* wnd = static_cast<const CWnd*>(handle);
  return wnd && LiveWindows().contains(wnd) ? const_cast<CWnd*>(wnd) : nullptr;
}

bool CWnd::CreateChild(CWnd* parent, int id, const CRect& rect, std::string_view text) {
  if (m_created)
    return false;
  m_id = id;
  m_rect = rect;
  if (!text.empty())
    SetWindowText(text);
  m_parent = parent;
  if (parent)
    parent->m_children.push_back(this);
  m_created = true;
  MarkLive(this);
  PreSubclassWindow();
  return true;
}

void CWnd::Attach(CWnd& placeholder) {
  if (&placeholder == this)
    return;
  m_id = placeholder.m_id;
  m_rect = placeholder.m_rect;
  m_enabled = placeholder.m_enabled;
  m_visible = placeholder.m_visible;
  m_style = placeholder.m_style;
  SetWindowText(placeholder.GetText());
  m_parent = placeholder.m_parent;
  if (m_parent) {
    auto it = std::find(m_parent->m_children.begin(), m_parent->m_children.end(), &placeholder);
    if (it != m_parent->m_children.end())
      *it = this;
    else
      m_parent->m_children.push_back(this);
  }
  placeholder.m_parent = nullptr;
  placeholder.m_created = false;
  ForgetPosted(&placeholder);
  m_created = true;
  MarkLive(this);
  PreSubclassWindow();
}

bool CWnd::DestroyWindow() {
  if (!m_created)
    return false;
  OnDestroy();
  // Children first, last created first.
  while (!m_children.empty()) {
    CWnd* child = m_children.back();
    if (!child->DestroyWindow())
      RemoveChild(child); // never left in the list, whatever state it is in
  }
  m_created = false;
  std::erase(ZOrder(), this);
  if (m_parent)
    m_parent->RemoveChild(this);
  m_parent = nullptr;
  ForgetPosted(this);
  std::erase_if(Timers(), [this](const Timer& t) { return t.wnd == this; });
  if (g_focus == this)
    g_focus = nullptr;
  if (g_capture == this)
    g_capture = nullptr;
  std::erase(g_leaveTracking, this);
  PostNcDestroy();
  return true;
}

void CWnd::RemoveChild(CWnd* child) {
  std::erase(m_children, child);
  if (child->m_created)
    child->m_parent = nullptr;
}

CWnd* CWnd::GetDlgItem(int id) const {
  for (CWnd* c : m_children)
    if (c->m_id == id)
      return c;
  return nullptr;
}

CWnd* CWnd::FindDescendant(int id) const {
  if (CWnd* c = GetDlgItem(id))
    return c;
  for (CWnd* c : m_children)
    if (CWnd* d = c->FindDescendant(id))
      return d;
  return nullptr;
}

void CWnd::SetWindowText(std::string_view text) { m_text = std::string(text); }

bool CWnd::EnableWindow(bool enable) {
  const bool wasDisabled = !m_enabled;
  m_enabled = enable;
  if (wasDisabled == enable && m_created)
    SendMessage(WM_ENABLE, enable ? 1 : 0);
  return wasDisabled;
}

bool CWnd::ShowWindow(int command) {
  const bool was = m_visible;
  m_visible = command != SW_HIDE;
  if (was != m_visible && m_created)
    SendMessage(WM_SHOWWINDOW, m_visible ? 1 : 0);
  return was;
}

void CWnd::MoveWindow(const CRect& rect, bool repaint) {
  SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

void CWnd::Invalidate(bool erase) { InvalidateRect(nullptr, erase); }

namespace {

bool IsZOrderMarker(const CWnd* w) {
  return w == &CWnd::wndTop || w == &CWnd::wndBottom || w == &CWnd::wndTopMost || w == &CWnd::wndNoTopMost;
}

} // namespace

bool CWnd::CanTakeTopLevelPlace(const CWnd* insertAfter) const {
  if (insertAfter == nullptr || IsZOrderMarker(insertAfter))
    return true;
  const std::vector<CWnd*>& order = ZOrder();
  return insertAfter != this && std::find(order.begin(), order.end(), insertAfter) != order.end();
}

void CWnd::TakeTopLevelPlace(const CWnd* insertAfter) {
  std::vector<CWnd*>& order = ZOrder();
  const CWnd* after = insertAfter != nullptr && !IsZOrderMarker(insertAfter) && CanTakeTopLevelPlace(insertAfter)
                          ? insertAfter
                          : nullptr; // a placed window to go directly below
  // Leaving the topmost band (or entering the other band) places the window at the top of the band
  // it is in then; a non-topmost window asked to leave the topmost band stays where it is.
  const bool wasPlaced = std::find(order.begin(), order.end(), this) != order.end();
  if (insertAfter == &wndNoTopMost && !m_topMost && wasPlaced)
    return;
  std::erase(order, this);
  auto firstOrdinary = [&order] {
    return std::find_if(order.begin(), order.end(), [](const CWnd* w) { return !w->m_topMost; });
  };
  if (after != nullptr) {
    m_topMost = after->m_topMost;
    order.insert(std::find(order.begin(), order.end(), after) + 1, this);
  } else if (insertAfter == &wndBottom) {
    m_topMost = false;
    order.push_back(this);
  } else if (insertAfter == &wndTopMost) {
    m_topMost = true;
    order.insert(order.begin(), this);
  } else if (insertAfter == &wndNoTopMost) {
    m_topMost = false;
    order.insert(firstOrdinary(), this);
  } else {
    // The top of the window's own band.
    order.insert(m_topMost ? order.begin() : firstOrdinary(), this);
  }
}

void CWnd::TakeSiblingPlace(const CWnd* insertAfter) {
  auto& sib = m_parent->m_children;
  std::erase(sib, this);
  auto at = sib.begin(); // null and the top markers: first among the siblings
  if (insertAfter == &wndBottom) {
    at = sib.end();
  } else if (insertAfter && !IsZOrderMarker(insertAfter)) {
    auto it = std::find(sib.begin(), sib.end(), insertAfter);
    at = it == sib.end() ? sib.end() : it + 1;
  }
  sib.insert(at, this);
}

int CWnd::GetZOrderIndex() const {
  const std::vector<CWnd*>& order = ZOrder();
  const auto it = std::find(order.begin(), order.end(), this);
  return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}


CWnd* CWnd::SetFocus() {
  CWnd* previous = g_focus;
  if (previous == this)
    return previous;
  g_focus = this;
  if (previous)
    previous->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(this));
  if (g_focus == this) // the window losing the focus may have moved it elsewhere
    SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(previous));
  return previous;
}

CWnd* CWnd::GetFocus() { return g_focus; }

void CWnd::SetDlgItemText(int id, std::string_view text) {
  if (CWnd* c = GetDlgItem(id))
    c->SetWindowText(text);
}

std::string CWnd::GetDlgItemText(int id) const {
  const CWnd* c = GetDlgItem(id);
  return c ? c->GetText() : std::string();
}

void CWnd::SetDlgItemInt(int id, int value) { SetDlgItemText(id, std::to_string(value)); }

int CWnd::GetDlgItemInt(int id, bool* ok) const {
  // A whole number within int, blanks around it allowed; a larger one is no value, not a wrapped one.
  int v = 0;
  const bool good = ParseInt(GetDlgItemText(id), v);
  if (ok)
    *ok = good;
  return good ? v : 0;
}

void CWnd::CheckDlgButton(int id, int check) {
  if (CWnd* c = GetDlgItem(id))
    c->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
}

int CWnd::IsDlgButtonChecked(int id) const {
  CWnd* c = GetDlgItem(id);
  return c ? static_cast<int>(c->SendMessage(BM_GETCHECK)) : BST_UNCHECKED;
}

void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) {
  for (CWnd* c : m_children)
    if (c->m_id >= firstId && c->m_id <= lastId)
      CheckDlgButton(c->m_id, c->m_id == checkId ? BST_CHECKED : BST_UNCHECKED);
}

int CWnd::GetCheckedRadioButton(int firstId, int lastId) const {
  for (CWnd* c : m_children)
    if (c->m_id >= firstId && c->m_id <= lastId && IsDlgButtonChecked(c->m_id) == BST_CHECKED)
      return c->m_id;
  return 0;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) { return WindowProc(message, wParam, lParam); }

bool CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_created)
    return false;
  std::lock_guard<std::mutex> hold(QueueLock());
  Queue().push_back({this, message, wParam, lParam});
  ThreadEvent().notify_all();
  return true;
}

bool CWnd::SendMessageFromThread(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  SentCall call{this, message, wParam, lParam};
  std::unique_lock<std::mutex> hold(QueueLock());
  if (!LiveWindows().contains(this)) {
    if (result)
      *result = 0;
    return false;
  }
  SentCalls().push_back(&call);
  ThreadEvent().notify_all();
  SentDone().wait(hold, [&] { return call.done; });
  if (result)
    *result = call.result;
  return call.delivered;
}

void CWnd::CloseToThreads() {
  std::lock_guard<std::mutex> hold(QueueLock());
  ForgetSent(this);
}

UINT RegisterWindowMessage(std::string_view name) {
  static std::mutex lock;
  static auto* names = new std::vector<std::string>;
  std::lock_guard<std::mutex> hold(lock);
  for (size_t i = 0; i < names->size(); ++i)
    if ((*names)[i] == name)
      return static_cast<UINT>(0xC000 + i);
  names->emplace_back(name);
  return static_cast<UINT>(0xC000 + names->size() - 1);
}

void CWnd::BeginThreadWork() {
  std::lock_guard<std::mutex> hold(QueueLock());
  ++g_threadWork;
}

void CWnd::EndThreadWork() {
  std::lock_guard<std::mutex> hold(QueueLock());
  if (g_threadWork > 0)
    --g_threadWork;
  ThreadEvent().notify_all();
}

bool CWnd::WaitForThreadMessages() {
  std::unique_lock<std::mutex> hold(QueueLock());
  if (g_threadWork == 0 && SentCalls().empty())
    return false;
  ThreadEvent().wait(hold, [] { return g_threadWork == 0 || !SentCalls().empty() || !Queue().empty(); });
  return true;
}

int CWnd::PumpMessages() {
  int n = 0;
  for (;;) {
    Posted p{};
    SentCall* call = nullptr;
    {
      std::lock_guard<std::mutex> hold(QueueLock());
      if (!SentCalls().empty()) {
        call = SentCalls().front();
        SentCalls().pop_front();
      } else if (!Queue().empty()) {
        p = Queue().front();
        Queue().pop_front();
      } else {
        break;
      }
    }
    if (call) {
      // The window was live when the call was queued and its death would have taken the call out
      // of the list, so it is still there to handle it.
      const LRESULT r = call->wnd->SendMessage(call->message, call->wParam, call->lParam);
      std::lock_guard<std::mutex> hold(QueueLock());
      call->result = r;
      call->delivered = true;
      call->done = true;
      SentDone().notify_all();
    } else {
      DispatchLoopMessage(MSG{p.wnd, p.message, p.wParam, p.lParam});
    }
    ++n;
  }
  return n;
}

bool CWnd::DispatchLoopMessage(const MSG& msg) {
  if (!msg.hwnd)
    return false;
  MSG m = msg;
  for (CWnd* w = msg.hwnd; w; w = w->GetParent())
    if (w->PreTranslateMessage(&m))
      return false;
  msg.hwnd->SendMessage(m.message, m.wParam, m.lParam);
  return true;
}

bool TakeNextPostedMessage(MSG* msg) {
  std::lock_guard<std::mutex> hold(QueueLock());
  if (Queue().empty())
    return false;
  const Posted p = Queue().front();
  Queue().pop_front();
  if (msg)
    *msg = MSG{p.wnd, p.message, p.wParam, p.lParam};
  return true;
}

bool CWnd::HasPostedMessages() {
  std::lock_guard<std::mutex> hold(QueueLock());
  return !Queue().empty() || !SentCalls().empty();
}

UINT CWnd::SetTimer(UINT id, UINT elapse) {
  if (!m_created)
    return 0;
  KillTimer(id);
  Timers().push_back({this, id, std::max(elapse, 1u), g_now + std::max(elapse, 1u), g_timerOrder++});
  return id;
}

bool CWnd::KillTimer(UINT id) {
  return std::erase_if(Timers(), [&](const Timer& t) { return t.wnd == this && t.id == id; }) > 0;
}

bool CWnd::HasTimers() const {
  return std::any_of(Timers().begin(), Timers().end(), [this](const Timer& t) { return t.wnd == this; });
}

long long CWnd::Now() { return g_now; }

namespace {

// The timer that fires next, or end().
std::vector<Timer>::iterator NextDue() {
  auto& t = Timers();
  return std::min_element(t.begin(), t.end(), [](const Timer& a, const Timer& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
}

void Fire(std::vector<Timer>::iterator it) {
  CWnd* wnd = it->wnd;
  const UINT id = it->id;
  g_now = std::max(g_now, it->due);
  it->due += it->elapse;
  it->order = g_timerOrder++;
  CWnd::DispatchLoopMessage(MSG{wnd, WM_TIMER, id, 0}); // may kill timers or destroy the window
}

} // namespace

void CWnd::AdvanceTime(long long ms) {
  const long long end = g_now + std::max(ms, 0LL);
  for (;;) {
    auto it = NextDue();
    if (it == Timers().end() || it->due > end)
      break;
    Fire(it);
    PumpMessages();
  }
  g_now = end;
}

bool CWnd::FireNextTimer() {
  auto it = NextDue();
  if (it == Timers().end())
    return false;
  Fire(it);
  return true;
}

bool CWnd::DoUserAction(const CUiAction& action, std::string& error) {
  error = "control " + std::to_string(m_id) + " cannot take \"" + action.verb + "\"";
  return false;
}

std::string CWnd::Describe() const { return "window " + std::to_string(m_id) + " \"" + GetText() + "\""; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (message == WM_TIMER && wParam == kHoverTimerId) {
    // A hover request comes due: WM_MOUSEHOVER once, when the cursor is still inside.
    KillTimer(kHoverTimerId);
    if (CursorIn(this, g_cursor)) {
      CPoint p = g_cursor;
      ScreenToClient(&p);
      SendMessage(WM_MOUSEHOVER, 0, MAKELPARAM(p.x, p.y));
    }
    return 0;
  }
  // A child's notification is offered back to the child first (reflection); the pointer is only
  // compared with the children, never followed, unless it is one of them.
  if (message == WM_COMMAND || message == WM_NOTIFY) {
    const CWnd* from = nullptr;
    if (message == WM_COMMAND)
      from = reinterpret_cast<const CWnd*>(lParam);
    else if (lParam)
      from = reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
    for (CWnd* c : m_children)
      if (c == from) {
        LRESULT own = 0; // the sender's answer counts only when it keeps the notification
        if (c->OnChildNotify(message, wParam, lParam, &own))
          return own;
        break;
      }
  }
  if (m_messageMap.Dispatch(message, wParam, lParam, result))
    return result;
  switch (message) {
  case WM_COMMAND:
    return OnCommand(wParam, lParam) ? 1 : 0;
  case WM_NOTIFY:
    OnNotify(wParam, lParam, &result);
    return result;
  case WM_TIMER:
    OnTimer(static_cast<UINT>(wParam));
    return 0;
  case WM_SIZE:
    OnSize(static_cast<UINT>(wParam), static_cast<int>(lParam & 0xFFFF), static_cast<int>((lParam >> 16) & 0xFFFF));
    return 0;
  case WM_CLOSE:
    OnClose();
    return 0;
  case WM_PAINT:
    m_needsPaint = false;
    OnPaint();
    return 0;
  default:
    return 0;
  }
}

bool CWnd::OnCommand(WPARAM, LPARAM) { return false; }

bool CWnd::OnNotify(WPARAM, LPARAM, LRESULT*) { return false; }

// A control without a parent still hears its own notification (reflection), as it would through one.
void CWnd::NotifyParent(UINT code) {
  const WPARAM w = MAKEWPARAM(static_cast<UINT>(m_id), code);
  if (m_parent) {
    m_parent->SendMessage(WM_COMMAND, w, reinterpret_cast<LPARAM>(this));
  } else {
    LRESULT ignored = 0;
    OnChildNotify(WM_COMMAND, w, reinterpret_cast<LPARAM>(this), &ignored);
  }
}

LRESULT CWnd::NotifyParent(NMHDR& hdr) {
  hdr.hwndFrom = this;
  hdr.idFrom = m_id;
  if (m_parent)
    return m_parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(m_id), reinterpret_cast<LPARAM>(&hdr));
  LRESULT result = 0;
  return OnChildNotify(WM_NOTIFY, static_cast<WPARAM>(m_id), reinterpret_cast<LPARAM>(&hdr), &result) ? result : 0;
}

// ---- style, placement and coordinates

unsigned CWnd::GetStyle() const {
  return (m_style & ~(WS_VISIBLE | WS_DISABLED)) | (m_visible ? WS_VISIBLE : 0) | (m_enabled ? 0 : WS_DISABLED);
}

bool CWnd::ModifyStyle(unsigned remove, unsigned add) {
  const unsigned before = m_style;
  m_style = (m_style & ~remove) | add;
  return m_style != before;
}

bool CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  // A window without parent takes its place in the one z-order of the screen: it must be alive,
  // and `insertAfter` a marker or a placed window other than itself.
  if (!(flags & SWP_NOZORDER) && !m_parent && (!m_created || !CanTakeTopLevelPlace(insertAfter)))
    return false;
  WINDOWPOS pos;
  pos.hwnd = this;
  pos.hwndInsertAfter = insertAfter;
  pos.x = x;
  pos.y = y;
  pos.cx = cx;
  pos.cy = cy;
  pos.flags = flags;
  if (m_created)
    SendMessage(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  CRect r = m_rect;
  if (!(pos.flags & SWP_NOMOVE))
    r = CRect(pos.x, pos.y, pos.x + r.Width(), pos.y + r.Height());
  if (!(pos.flags & SWP_NOSIZE))
    r = CRect(r.left, r.top, r.left + pos.cx, r.top + pos.cy);
  const bool resized = r.Width() != m_rect.Width() || r.Height() != m_rect.Height();
  const bool changed = r != m_rect;
  m_rect = r;
  if (!(pos.flags & SWP_NOZORDER) && pos.hwndInsertAfter != this) {
    if (m_parent)
      TakeSiblingPlace(pos.hwndInsertAfter);
    else
      TakeTopLevelPlace(pos.hwndInsertAfter);
  }
  if (pos.flags & SWP_SHOWWINDOW)
    ShowWindow(SW_SHOW);
  else if (pos.flags & SWP_HIDEWINDOW)
    ShowWindow(SW_HIDE);
  if (changed && !(pos.flags & SWP_NOREDRAW))
    Invalidate();
  if (resized && m_created)
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(r.Width(), r.Height()));
  return true;
}

CWnd* CWnd::GetWindow(UINT relation) const {
  if (relation == GW_CHILD)
    return m_children.empty() ? nullptr : m_children.front();
  if (!m_parent)
    return nullptr;
  const auto& sib = m_parent->m_children;
  const auto it = std::find(sib.begin(), sib.end(), this);
  switch (relation) {
  case GW_HWNDFIRST:
    return sib.front();
  case GW_HWNDLAST:
    return sib.back();
  case GW_HWNDNEXT:
    return it == sib.end() || it + 1 == sib.end() ? nullptr : *(it + 1);
  case GW_HWNDPREV:
    return it == sib.end() || it == sib.begin() ? nullptr : *(it - 1);
  default:
    return nullptr;
  }
}

void CWnd::ClientToScreen(CPoint* point) const {
  for (const CWnd* w = this; w; w = w->m_parent) {
    point->x += w->m_rect.left;
    point->y += w->m_rect.top;
  }
}

void CWnd::ClientToScreen(CRect* rect) const {
  CPoint origin;
  ClientToScreen(&origin);
  rect->OffsetRect(origin.x, origin.y);
}

void CWnd::ScreenToClient(CPoint* point) const {
  CPoint origin;
  ClientToScreen(&origin);
  point->x -= origin.x;
  point->y -= origin.y;
}

void CWnd::ScreenToClient(CRect* rect) const {
  CPoint origin;
  ClientToScreen(&origin);
  rect->OffsetRect(-origin.x, -origin.y);
}

// ---- painting

void CWnd::InvalidateRect(const CRect* rect, bool erase) {
  ++m_invalidated;
  m_needsPaint = true;
  if (rect)
    m_lastInvalid = *rect;
  else
    GetClientRect(&m_lastInvalid);
  m_lastErase = erase;
}

void CWnd::UpdateWindow() {
  if (m_needsPaint && m_created) {
    m_needsPaint = false;
    SendMessage(WM_PAINT);
  }
}

void CWnd::RedrawWindow(const CRect* rect, UINT flags) {
  if (flags & RDW_INVALIDATE)
    InvalidateRect(rect, (flags & RDW_ERASE) != 0);
  if (flags & RDW_UPDATENOW)
    UpdateWindow();
}

void CWnd::SetFont(CFont* font, bool redraw) {
  m_font = font;
  if (redraw)
    Invalidate();
}

// ---- mouse

CWnd* CWnd::SetCapture() {
  CWnd* previous = g_capture;
  g_capture = this;
  return previous;
}

bool CWnd::ReleaseCapture() {
  g_capture = nullptr;
  return true;
}

CWnd* CWnd::GetCapture() { return g_capture; }

LRESULT CWnd::SendMouse(UINT message, CPoint point, UINT keys) {
  CPoint screen = point;
  ClientToScreen(&screen);
  SetCursorPos(screen.x, screen.y);
  return SendMessage(message, keys, MAKELPARAM(point.x, point.y));
}

int CWnd::RemovePostedMessages(UINT first, UINT last) {
  std::lock_guard<std::mutex> hold(QueueLock());
  return static_cast<int>(std::erase_if(
      Queue(), [&](const Posted& p) { return p.wnd == this && p.message >= first && p.message <= last; }));
}

bool GetCursorPos(CPoint* point) {
  if (!point)
    return false;
  *point = g_cursor;
  return true;
}

bool SetCursorPos(int x, int y) {
  g_cursor = CPoint(x, y);
  // Windows the cursor has left hear of it once, and stop listening.
  const std::vector<CWnd*> tracking = g_leaveTracking;
  for (CWnd* w : tracking)
    if (std::find(g_leaveTracking.begin(), g_leaveTracking.end(), w) != g_leaveTracking.end() && !CursorIn(w, g_cursor)) {
      std::erase(g_leaveTracking, w);
      w->SendMessage(WM_MOUSELEAVE);
    }
  return true;
}

bool TrackMouseEvent(TRACKMOUSEEVENT* request) {
  if (!request || !request->hwndTrack || !request->hwndTrack->IsWindow())
    return false;
  g_trackLog.push_back(*request);
  CWnd* w = request->hwndTrack;
  if (request->dwFlags & TME_CANCEL) {
    if (request->dwFlags & TME_LEAVE)
      std::erase(g_leaveTracking, w);
    if (request->dwFlags & TME_HOVER)
      w->KillTimer(kHoverTimerId);
    return true;
  }
  if ((request->dwFlags & TME_LEAVE) && std::find(g_leaveTracking.begin(), g_leaveTracking.end(), w) == g_leaveTracking.end())
    g_leaveTracking.push_back(w);
  if (request->dwFlags & TME_HOVER)
    w->SetTimer(kHoverTimerId, request->dwHoverTime);
  return true;
}

const std::vector<TRACKMOUSEEVENT>& TrackedMouseEvents() { return g_trackLog; }

void ClearTrackedMouseEvents() { g_trackLog.clear(); }
