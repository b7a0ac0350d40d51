// CEmulateUI.cpp - navigation of the temperature-field view.
#include "CEmulateUI.h"

#include "camera/ViewSteps.h"

#include "ui/CDC.h"
#include "ui/InputMessages.h"
#include "ui/KeyState.h"

#include <cstdint>

// Turns mouse, wheel and key messages into camera moves of the current view. The constructor adds
// a first view and routes the messages to virtual handlers; a button press sets the pan or orbit
// flag and starts the camera's drag, and mouse moves then step it until the button is released.
// Handlers that change the camera finish with Refit, which lets the owner fit the view through
// OnViewSize and then redraws. Each handler asks CurrentView first, as the index may lie outside
// the list.
CViewCameraOptions CEmulateUI::FieldViewOptions() {
  CViewCameraOptions o;
  o.panDeadZone = 0;
  o.perspective = false;
  return o;
}

CEmulateUI::CEmulateUI() : CGsPreviewCtrl(6) {
  AddView();
  CMessageMap& map = GetMessageMap();
  // Answering 1 claims the background as erased, which avoids a flash before each redraw.
  map.OnMessage(WM_ERASEBKGND, [](WPARAM, LPARAM) -> LRESULT { return 1; });
  map.OnMessage(WM_MOUSEWHEEL, [this](WPARAM w, LPARAM) -> LRESULT {
    // The high word is unsigned, so a backward turn of -120 arrives as 65416; the cast to 16 bits
    // restores the sign.
    OnMouseWheel(static_cast<std::int16_t>(HIWORD(w)));
    return 1;
  });
  auto mouse = [&map](UINT message, auto handler) {
    // The handler is captured by value because the map keeps it after this local helper is gone.
    map.OnMessage(message, [handler](WPARAM w, LPARAM l) -> LRESULT {
      const CPoint p = PointOfLParam(l);
      handler(static_cast<UINT>(w), p.x, p.y);
      return 0;
    });
  };
  mouse(WM_LBUTTONDOWN, [this](UINT f, int x, int y) { OnLButtonDown(f, x, y); });
  mouse(WM_LBUTTONUP, [this](UINT f, int x, int y) { OnLButtonUp(f, x, y); });
  mouse(WM_MBUTTONDOWN_FIELD, [this](UINT f, int x, int y) { OnMButtonDown(f, x, y); });
  mouse(WM_MBUTTONUP_FIELD, [this](UINT f, int x, int y) { OnMButtonUp(f, x, y); });
  mouse(WM_MOUSEMOVE, [this](UINT f, int x, int y) { OnMouseMove(f, x, y); });
  mouse(WM_RBUTTONDOWN, [this](UINT f, int x, int y) { OnRButtonDown(f, x, y); });
  // The window shows its class cursor: a request for the client area is answered without setting one.
  map.OnMessage(WM_SETCURSOR_FIELD, [](WPARAM, LPARAM l) -> LRESULT {
    return LOWORD(static_cast<WPARAM>(l)) == HTCLIENT ? 1 : 0;
  });
  map.OnMessage(WM_KEYDOWN, [this](WPARAM w, LPARAM l) -> LRESULT {
    OnKeyDown(static_cast<UINT>(w), static_cast<int>(l & 0xFFFF));
    return 0;
  });
}

CEmulateUI::~CEmulateUI() = default;

SEmulateView* CEmulateUI::CurrentView() {
  if (m_nCurrentView < 0 || m_nCurrentView >= static_cast<int>(m_views.size()))
    return nullptr;
  return m_views[static_cast<std::size_t>(m_nCurrentView)].get();
}

SEmulateView& CEmulateUI::AddView() {
  auto view = std::make_unique<SEmulateView>(FieldViewOptions());
  // A view added later takes over the projection in force, so it matches those already in the
  // list.
  view->m_perspective = m_bPerspective;
  LoadWalkSteps(*view);
  m_views.push_back(std::move(view));
  // The reference stays good when the list grows, since the vector moves only the owning pointers.
  return *m_views.back();
}

void CEmulateUI::OnViewSize(int, int) {}

void CEmulateUI::OnPick(UINT, int, int) {}

void CEmulateUI::SetPerspective(bool perspective) {
  m_bPerspective = perspective;
  for (auto& v : m_views)
    v->SetPerspective(perspective);
}

bool CEmulateUI::PreTranslateMessage(MSG* msg) {
  if (msg && msg->hwnd == this && msg->message == WM_KEYDOWN &&
      (msg->wParam == VK_LEFT || msg->wParam == VK_RIGHT || msg->wParam == VK_UP || msg->wParam == VK_DOWN)) {
    // The arrow keys are handled here, before the base class could use them for something else,
    // and are always reported as consumed.
    OnKeyDown(static_cast<UINT>(msg->wParam), static_cast<int>(msg->lParam & 0xFFFF));
    return true;
  }
  return CGsPreviewCtrl::PreTranslateMessage(msg);
}

void CEmulateUI::OnSize(UINT type, int cx, int cy) {
  CGsPreviewCtrl::OnSize(type, cx, cy);
  OnViewSize(cx, cy);
  Invalidate(false);
}

void CEmulateUI::Refit() {
  CRect rc;
  GetClientRect(&rc);
  OnViewSize(rc.Width(), rc.Height());
  Invalidate(false);
  UpdateWindow();
}

void CEmulateUI::EndDrag() {
  m_bPanning = false;
  m_bOrbiting = false;
  if (CWnd::GetCapture() == this)
    CWnd::ReleaseCapture();
}

void CEmulateUI::OnLButtonDown(UINT, int x, int y) {
  SetFocus();
  // The mouse is captured only when the focus was really obtained; the release handlers also check
  // the focus.
  if (CWnd::GetFocus() == this)
    SetCapture();
  SEmulateView* v = CurrentView();
  if (!v)
    return;
  if (m_bPerspective) {
    m_bOrbiting = true;
    // Keeps the target as it was before the orbit, for use while the drag changes the camera.
    v->m_orbitStartTarget = v->m_target;
  } else {
    m_bPanning = true;
  }
  v->BeginDrag(x, y);
}

void CEmulateUI::OnMButtonDown(UINT, int x, int y) {
  SetFocus();
  if (CWnd::GetFocus() == this)
    SetCapture();
  if (SEmulateView* v = CurrentView()) {
    m_bPanning = true;
    v->BeginDrag(x, y);
  }
}

void CEmulateUI::OnLButtonUp(UINT, int, int) {
  if (CWnd::GetFocus() != this)
    return;
  if (CWnd::GetCapture() == this)
    CWnd::ReleaseCapture();
  if (!CurrentView())
    return;
  // Ends the drag that the left button starts in this projection: an orbit in perspective,
  // otherwise a pan.
  if (m_bPerspective)
    m_bOrbiting = false;
  else
    m_bPanning = false;
}

void CEmulateUI::OnMButtonUp(UINT, int, int) {
  if (CWnd::GetFocus() != this)
    return;
  m_bPanning = false;
  if (CWnd::GetCapture() == this)
    CWnd::ReleaseCapture();
}

void CEmulateUI::OnMouseMove(UINT, int x, int y) {
  SEmulateView* v = CurrentView();
  if (!v || (!m_bPanning && !m_bOrbiting))
    return;
  CRect rc;
  GetClientRect(&rc);
  // A pan wins if both flags are set, as when the middle button goes down during an orbit. A step
  // that changes nothing causes no refit.
  const bool changed = m_bPanning ? v->PanStep(x, y, rc.Height()) : v->OrbitStep(x, y, rc.Width(), rc.Height());
  if (changed)
    Refit();
}

void CEmulateUI::OnRButtonDown(UINT flags, int x, int y) { OnPick(flags, x, y); }

void CEmulateUI::OnMouseWheel(int delta) {
  SEmulateView* v = CurrentView();
  if (!v)
    return;
  // Only the direction counts: 120 and 240 both make one forward call.
  v->Wheel(delta > 0);
  Refit();
}

bool CEmulateUI::OnKeyDown(UINT vk, int repeat) {
  SEmulateView* v = CurrentView();
  if (!v)
    return true; // ignored entirely
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  // A key the camera does not use returns false and leaves the view as it is, without a redraw.
  if (!v->Key(vk, repeat, shift, ctrl))
    return false;
  Refit();
  return true;
}
