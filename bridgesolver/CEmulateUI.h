// CEmulateUI.h - pan, zoom and orbit of the temperature-field view over a list of cameras.
//
// The view keeps several cameras (SEmulateView) and navigates the current one; an index outside the
// list switches navigation off (the buttons still take the focus and the mouse). The views start in
// the orthographic projection, a pan applies every mouse move however small, an orbit waits for
// its 10-pixel steps, and the window never changes the cursor. After every camera change the owner
// fits the view again (OnViewSize) and the window is redrawn.
#pragma once

#include "camera/CViewCamera.h"

#include "cad/AcGePoint3d.h"
#include "draftkernel/CGsPreviewCtrl.h"

#include <memory>
#include <vector>

// Mouse messages of the view besides those of the window layer.
constexpr UINT WM_SETCURSOR_FIELD = 0x0020;
constexpr UINT WM_MBUTTONDOWN_FIELD = 0x0207;
constexpr UINT WM_MBUTTONUP_FIELD = 0x0208;

// One camera of the view with what the owner's fitting needs.
struct SEmulateView : CViewCamera {
  explicit SEmulateView(const CViewCameraOptions& options) : CViewCamera(options) {}
  // Client width / client height at the last fitting.
  double m_aspect = 1.0;
  // The region the fitting frames (set by the owner).
  AcGePoint3d m_extMin{0, 0, 0};
  AcGePoint3d m_extMax{0, 0, 0};
  // The target point when the orbit drag started.
  AcGePoint3d m_orbitStartTarget{0, 0, 0};
};

class CEmulateUI : public CGsPreviewCtrl {
public:
  // The cameras' navigation: no pan dead zone, orthographic start.
  static CViewCameraOptions FieldViewOptions();

  CEmulateUI();
  ~CEmulateUI() override;

  // The view list, owned; the owner reads and writes it and the current index directly.
  std::vector<std::unique_ptr<SEmulateView>> m_views;
  int m_nCurrentView = 0;

  // The current view; null when the index is outside the list.
  SEmulateView* CurrentView();
  SEmulateView& AddView();
  bool IsPanning() const { return m_bPanning; }
  bool IsOrbiting() const { return m_bOrbiting; }
  bool IsPerspective() const { return m_bPerspective; }

  // The client area was sized, and after every camera change: fits the current view (nothing here).
  virtual void OnViewSize(int cx, int cy);
  // A right click with the message's key flags (nothing here).
  virtual void OnPick(UINT flags, int x, int y);
  // The projection of every view; each goes back to scale 1 and the identity view matrix.
  virtual void SetPerspective(bool perspective);

  bool PreTranslateMessage(MSG* msg) override;

protected:
  void OnSize(UINT type, int cx, int cy) override;
  // The message handlers of the navigation; a derived view routes its messages through them.
  virtual void OnLButtonDown(UINT flags, int x, int y);
  virtual void OnLButtonUp(UINT flags, int x, int y);
  virtual void OnMButtonDown(UINT flags, int x, int y);
  virtual void OnMButtonUp(UINT flags, int x, int y);
  virtual void OnMouseMove(UINT flags, int x, int y);
  virtual void OnRButtonDown(UINT flags, int x, int y);
  // A wheel turn of `delta` (positive: forward); always handled.
  virtual void OnMouseWheel(int delta);
  // A key press; true when handled.
  virtual bool OnKeyDown(UINT vk, int repeat);
  // Fits the current view to the client area again and redraws.
  void Refit();
  // Ends a pan or orbit under way and gives the mouse back (a change of what the view shows).
  void EndDrag();

private:
  bool m_bPanning = false;
  bool m_bOrbiting = false;
  bool m_bPerspective = false;
};
