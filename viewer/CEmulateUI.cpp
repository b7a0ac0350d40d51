// CEmulateUI.cpp - mouse and key navigation of the 3D view.
#include "viewer/CEmulateUI.h"

#include "camera/ViewSteps.h"

#include "ui/CDC.h"
#include "ui/InputMessages.h"
#include "ui/KeyState.h"

// Turns window messages into camera steps and redraws. The constructor maps each message to a
// small handler; a button press takes the capture, sets a pan or orbit flag and starts the drag,
// moves then step the camera according to that flag, and the release clears it. Wheel, key and
// drag changes end in ResizeAndRedraw, which lets the derived view size itself through OnViewSize
// before it paints.
IMPLEMENT_DYNAMIC(CEmulateUI, CWnd)

CEmulateUI::CEmulateUI(const CViewCameraOptions& options) : m_camera(options) {
  LoadWalkSteps(m_camera);
  CMessageMap& map = GetMessageMap();
  map.OnMessage(WM_ERASEBKGND, [](WPARAM, LPARAM) -> LRESULT { return 1; });
  map.OnMessage(WM_MOUSEWHEEL, [this](WPARAM w, LPARAM) -> LRESULT {
    // The high word holds a signed distance, so it must be narrowed to 16 bits before the test:
    // 0xFF88 becomes -120 and counts as backward. Only the sign is used, not the size of the turn.
    const auto delta = static_cast<std::int16_t>(HIWORD(w));
    m_camera.Wheel(delta > 0);
    ResizeAndRedraw();
    return 0;
  });
  map.OnMessage(WM_LBUTTONDOWN, [this](WPARAM, LPARAM l) -> LRESULT {
    const CPoint p = PointOfLParam(l);
    OnButtonDown(false, p.x, p.y);
    return 0;
  });
  map.OnMessage(WM_MBUTTONDOWN_VIEW, [this](WPARAM, LPARAM l) -> LRESULT {
    const CPoint p = PointOfLParam(l);
    OnButtonDown(true, p.x, p.y);
    return 0;
  });
  map.OnMessage(WM_LBUTTONUP, [this](WPARAM, LPARAM) -> LRESULT {
    OnButtonUp(false);
    return 0;
  });
  map.OnMessage(WM_MBUTTONUP_VIEW, [this](WPARAM, LPARAM) -> LRESULT {
    OnButtonUp(true);
    return 0;
  });
  map.OnMessage(WM_RBUTTONDOWN, [this](WPARAM w, LPARAM l) -> LRESULT {
    const CPoint p = PointOfLParam(l);
    OnPick(static_cast<UINT>(w), p.x, p.y);
    return 0;
  });
  map.OnMessage(WM_MOUSEMOVE, [this](WPARAM, LPARAM l) -> LRESULT {
    const CPoint p = PointOfLParam(l);
    OnMouseMove(p.x, p.y);
    return 0;
  });
  map.OnMessage(WM_SETCURSOR_VIEW, [this](WPARAM, LPARAM l) -> LRESULT {
    // The low word is the hit-test code. Outside the client area the answer is 0, which leaves
    // borders and caption to show their own cursors.
    if (static_cast<LRESULT>(LOWORD(static_cast<WPARAM>(l))) != HTCLIENT)
      return 0;
    m_cursor = kCursorNormal;
    return 1;
  });
  map.OnMessage(WM_KEYDOWN, [this](WPARAM w, LPARAM l) -> LRESULT {
    OnKey(static_cast<UINT>(w), static_cast<int>(l & 0xFFFF));
    return 0;
  });
}

CEmulateUI::~CEmulateUI() = default;

void CEmulateUI::OnViewSize(int, int) {}

void CEmulateUI::OnPick(UINT, int, int) {}

void CEmulateUI::SetPerspective(bool perspective) { m_camera.SetPerspective(perspective); }

// Takes the arrow keys before they are dispatched. Returning true ends the message here, so the
// WM_KEYDOWN handler does not step the camera a second time for the same press.
bool CEmulateUI::PreTranslateMessage(MSG* msg) {
  if (msg && msg->hwnd == this && msg->message == WM_KEYDOWN &&
      (msg->wParam == VK_LEFT || msg->wParam == VK_RIGHT || msg->wParam == VK_UP || msg->wParam == VK_DOWN)) {
    OnKey(static_cast<UINT>(msg->wParam), static_cast<int>(msg->lParam & 0xFFFF));
    return true;
  }
  return CWnd::PreTranslateMessage(msg);
}

void CEmulateUI::OnSize(UINT, int cx, int cy) { OnViewSize(cx, cy); }

void CEmulateUI::ResizeAndRedraw() {
  CRect rc;
  GetClientRect(&rc);
  // The size goes first, so that the paint forced by UpdateWindow already uses the projection for
  // the changed camera.
  OnViewSize(rc.Width(), rc.Height());
  Invalidate(false);
  UpdateWindow();
}

bool CEmulateUI::OnKey(UINT vk, int repeat) {
  // GetKeyState sets the high bit while a key is down, which makes the result negative.
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  if (!m_camera.Key(vk, repeat, shift, ctrl))
    return false;
  ResizeAndRedraw();
  return true;
}

void CEmulateUI::OnButtonDown(bool middle, int x, int y) {
  if (!middle) {
    SetFocus();
    // A left drag starts only once the window really holds the focus; a middle drag needs no
    // focus, and OnButtonUp makes the same distinction.
    if (CWnd::GetFocus() != this)
      return;
  }
  // With the capture, moves and the release still arrive here when the pointer leaves the window.
  SetCapture();
  if (middle || !m_camera.m_perspective) {
    m_panning = true;
    m_cursor = kCursorPan;
  } else {
    m_orbiting = true;
    m_cursor = kCursorOrbit;
  }
  m_camera.BeginDrag(x, y);
}

void CEmulateUI::OnButtonUp(bool middle) {
  if (CWnd::GetFocus() != this && !middle)
    return;
  if (CWnd::GetCapture() == this)
    CWnd::ReleaseCapture();
  m_cursor = kCursorNormal;
  if (middle)
    m_panning = false;
  else if (m_camera.m_perspective)
    m_orbiting = false;
  else
    m_panning = false;
}

void CEmulateUI::OnMouseMove(int x, int y) {
  CRect rc;
  GetClientRect(&rc);
  bool changed = false;
  if (m_panning)
    changed = m_camera.PanStep(x, y, rc.Height());
  else if (m_orbiting)
    changed = m_camera.OrbitStep(x, y, rc.Width(), rc.Height());
  if (changed)
    ResizeAndRedraw();
}
