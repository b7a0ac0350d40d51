// CViewCamera.h - the camera of a 3D view and the steps of its mouse and key navigation.
//
// Lengths are model units (metres). In perspective the camera looks from the eye point at the
// target point, keeping `m_up` upright. In the orthographic (plan) view the eye's x and y are the
// view centre and the target's x and y the view width and height; pan and zoom then go into the view
// matrix that is applied to the model. Each navigation step answers whether it changed the view; the
// window then sizes the projection again and redraws.
#pragma once

#include "cad/AcGeMatrix3d.h"
#include "cad/AcGePoint3d.h"
#include "cad/AcGeVector3d.h"

#include <vector>

// How a view navigates: SceneViewer's view and the temperature-field view differ here.
struct CViewCameraOptions {
  // A pan drag applies a step only once the mouse moved this many pixels from where the last step
  // was applied (0: every move applies). An orbit always waits for kOrbitDeadZone pixels.
  int panDeadZone = 10;
  // The projection a new camera starts in.
  bool perspective = true;
};

class CViewCamera {
public:
  // Step lengths when the drawing names none (LoadWalkSteps): one metre a key press and five degrees
  // a turn.
  static constexpr double kDefaultWalkStep = 1000.0; // millimetres
  static constexpr double kDefaultTurnStep = 0.087266462599716474; // radians (5 degrees)
  static constexpr int kOrbitDeadZone = 10;

  explicit CViewCamera(const CViewCameraOptions& options = {});

  // Sets eye and target and makes them the home view too.
  void SetHome(const AcGePoint3d& eye, const AcGePoint3d& target);
  // Back to the home view.
  void Home();
  // Switches the projection; the view scale goes back to 1 and the view matrix to identity.
  void SetPerspective(bool perspective);

  // Orthographic fit of the model extents into a cx x cy pixel area: the view centre is the centre of
  // the extents, the view size the extents plus 10 units each way, widened or heightened to the
  // area's aspect; units per pixel follow. Nothing for an empty area.
  void FitOrtho(int cx, int cy, const AcGePoint3d& extMin, const AcGePoint3d& extMax);

  // Drag steps. BeginDrag sets the last position and the orbit reference.
  void BeginDrag(int x, int y);
  // Pan to mouse point (x, y) in a client area `clientHeight` pixels high.
  bool PanStep(int x, int y, int clientHeight);
  // Orbit to mouse point (x, y) in a client area of w x h pixels. Refused (false) while the view looks
  // along the up direction.
  bool OrbitStep(int x, int y, int w, int h);
  // One wheel notch forward (towards the target, zoom in) or backward.
  void Wheel(bool forward);
  // An arrow key (VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN) or Home pressed `repeat` times with the
  // modifiers held; false for any other key.
  bool Key(unsigned vk, int repeat, bool shift, bool ctrl);

  // Plan angle of the line eye-target from the x axis and its elevation angle (radians).
  double GetLongitude() const;
  double GetLatitude() const;

  AcGePoint3d m_eye{0, 0, 0};
  AcGePoint3d m_target{0, 0, 0};
  AcGePoint3d m_homeEye{0, 0, 0};
  AcGePoint3d m_homeTarget{0, 0, 0};
  AcGeVector3d m_up{0, 0, 1};
  double m_viewScale = 1.0;
  double m_unitsPerPixel = 1.0;
  AcGeMatrix3d m_viewMatrix;
  int m_lastX = 0;
  int m_lastY = 0;
  int m_orbitRefX = 0;
  int m_orbitRefY = 0;
  double m_walkStep = kDefaultWalkStep; // millimetres
  double m_turnStep = kDefaultTurnStep; // radians
  bool m_perspective = true;
  int m_panDeadZone = 10;
};

// Several cameras of one window with the one navigation works on: an index outside the list
// switches navigation off.
class CViewCameraList {
public:
  explicit CViewCameraList(const CViewCameraOptions& options = {});
  // The camera navigation works on, null when the current index is outside the list.
  CViewCamera* Current();
  CViewCamera& Add();
  // Projection of every camera (each back at scale 1 and the identity view matrix).
  void SetPerspective(bool perspective);

  std::vector<CViewCamera> m_views;
  int m_current = 0;

private:
  CViewCameraOptions m_options;
};
