// CEmulateUI.h - the 3D view window's camera and its mouse and key navigation, independent of what
// is drawn.
//
// Left drag orbits in perspective and pans in the plan view, middle drag pans, the wheel moves the
// eye (perspective) or zooms (plan), the arrow keys walk and turn, Home goes back to the home view,
// right click picks (OnPick). After every change the view is sized again (OnViewSize) and redrawn.
#pragma once

#include "camera/CViewCamera.h"

#include "base/CObject.h"
#include "ui/CWnd.h"

// Mouse and key messages of the view besides those of the window layer.
constexpr UINT WM_SETCURSOR_VIEW = 0x0020;
constexpr UINT WM_MBUTTONDOWN_VIEW = 0x0207;
constexpr UINT WM_MBUTTONUP_VIEW = 0x0208;
constexpr UINT VK_HOME_VIEW = 0x24;

class CEmulateUI : public CWnd {
  DECLARE_DYNAMIC(CEmulateUI)

public:
  // The cursors of the view (resource ids of the module's cursors).
  static constexpr int kCursorNormal = 201;
  static constexpr int kCursorOrbit = 202;
  static constexpr int kCursorPan = 203;

  explicit CEmulateUI(const CViewCameraOptions& options = {});
  ~CEmulateUI() override;

  CViewCamera& Camera() { return m_camera; }
  const CViewCamera& Camera() const { return m_camera; }
  bool IsPanning() const { return m_panning; }
  bool IsOrbiting() const { return m_orbiting; }
  // The cursor shown last (kCursor...).
  int GetCursorId() const { return m_cursor; }

  // The client area was sized (and after every camera change).
  virtual void OnViewSize(int cx, int cy);
  // A right click at client point (x, y) with the message's key flags.
  virtual void OnPick(UINT flags, int x, int y);
  // Switches perspective and plan projection (view scale 1, view matrix identity).
  virtual void SetPerspective(bool perspective);

  bool PreTranslateMessage(MSG* msg) override;

protected:
  void OnSize(UINT type, int cx, int cy) override;
  // Sizes the view to the client area again and redraws it.
  void ResizeAndRedraw();
  // A key press; true when handled.
  bool OnKey(UINT vk, int repeat);

private:
  void OnButtonDown(bool middle, int x, int y);
  void OnButtonUp(bool middle);
  void OnMouseMove(int x, int y);

  CViewCamera m_camera;
  bool m_panning = false;
  bool m_orbiting = false;
  int m_cursor = kCursorNormal;
};
