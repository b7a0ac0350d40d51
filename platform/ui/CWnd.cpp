// CWnd.cpp - window state, the posted-message queue and the virtual-clock timers.
#include "ui/CWnd.h"

#include "base/NumberText.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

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

} // namespace

const CWnd CWnd::wndTop;
const CWnd CWnd::wndBottom;
const CWnd CWnd::wndTopMost;
const CWnd CWnd::wndNoTopMost;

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
  std::erase_if(Queue(), [this](const Posted& p) { return p.wnd == this; });
  std::erase_if(Timers(), [this](const Timer& t) { return t.wnd == this; });
  std::erase(ZOrder(), this);
  if (g_focus == this)
    g_focus = nullptr;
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
  return true;
}

void CWnd::Attach(CWnd& placeholder) {
  if (&placeholder == this)
    return;
  m_id = placeholder.m_id;
  m_rect = placeholder.m_rect;
  m_enabled = placeholder.m_enabled;
  m_visible = placeholder.m_visible;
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
  m_created = true;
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
  std::erase_if(Queue(), [this](const Posted& p) { return p.wnd == this; });
  std::erase_if(Timers(), [this](const Timer& t) { return t.wnd == this; });
  if (g_focus == this)
    g_focus = nullptr;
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
  return wasDisabled;
}

bool CWnd::ShowWindow(int command) {
  const bool was = m_visible;
  m_visible = command != SW_HIDE;
  return was;
}

void CWnd::MoveWindow(const CRect& rect, bool repaint) {
  const bool resized = rect.Width() != m_rect.Width() || rect.Height() != m_rect.Height();
  m_rect = rect;
  if (repaint)
    Invalidate();
  if (resized && m_created)
    SendMessage(WM_SIZE, SIZE_RESTORED, (static_cast<LPARAM>(rect.Height() & 0xFFFF) << 16) | (rect.Width() & 0xFFFF));
}

void CWnd::Invalidate(bool) { ++m_invalidated; }

bool CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  if (!m_created)
    return false;
  if (!(flags & SWP_NOZORDER)) {
    std::vector<CWnd*>& order = ZOrder();
    const CWnd* after = nullptr; // a window placed in the z-order to go directly below
    if (insertAfter != nullptr && insertAfter != &wndTop && insertAfter != &wndBottom &&
        insertAfter != &wndTopMost && insertAfter != &wndNoTopMost) {
      if (insertAfter == this || std::find(order.begin(), order.end(), insertAfter) == order.end())
        return false;
      after = insertAfter;
    }
    // Leaving the topmost band (or entering the other band) places the window at the top of
    // the band it is in then; a non-topmost window asked to leave the topmost band stays where it is.
    const bool wasPlaced = std::find(order.begin(), order.end(), this) != order.end();
    const bool staysPut = insertAfter == &wndNoTopMost && !m_topMost && wasPlaced;
    if (!staysPut) {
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
  }
  CRect rect = m_rect;
  if (!(flags & SWP_NOMOVE))
    rect = CRect(x, y, x + rect.Width(), y + rect.Height());
  if (!(flags & SWP_NOSIZE)) {
    rect.right = rect.left + cx;
    rect.bottom = rect.top + cy;
  }
  if (rect != m_rect)
    MoveWindow(rect, !(flags & SWP_NOREDRAW));
  if (flags & SWP_SHOWWINDOW)
    m_visible = true;
  else if (flags & SWP_HIDEWINDOW)
    m_visible = false;
  return true;
}

int CWnd::GetZOrderIndex() const {
  const std::vector<CWnd*>& order = ZOrder();
  const auto it = std::find(order.begin(), order.end(), this);
  return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}


CWnd* CWnd::SetFocus() {
  CWnd* previous = g_focus;
  g_focus = this;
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
  Queue().push_back({this, message, wParam, lParam});
  return true;
}

int CWnd::PumpMessages() {
  int n = 0;
  while (!Queue().empty()) {
    const Posted p = Queue().front();
    Queue().pop_front();
    p.wnd->SendMessage(p.message, p.wParam, p.lParam);
    ++n;
  }
  return n;
}

bool CWnd::HasPostedMessages() { return !Queue().empty(); }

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
  wnd->SendMessage(WM_TIMER, id, 0); // may kill timers or destroy the window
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
  default:
    return 0;
  }
}

bool CWnd::OnCommand(WPARAM, LPARAM) { return false; }

bool CWnd::OnNotify(WPARAM, LPARAM, LRESULT*) { return false; }

void CWnd::NotifyParent(UINT code) {
  if (m_parent)
    m_parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<UINT>(m_id), code), reinterpret_cast<LPARAM>(this));
}

LRESULT CWnd::NotifyParent(NMHDR& hdr) {
  hdr.hwndFrom = this;
  hdr.idFrom = m_id;
  return m_parent ? m_parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(m_id), reinterpret_cast<LPARAM>(&hdr)) : 0;
}
