// CViewCamera.cpp - pan, orbit, wheel and key steps of the 3D view camera.
#include "camera/CViewCamera.h"

#include "ui/InputMessages.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

constexpr unsigned kVkHome = 0x24;

// A zero vector comes back unchanged instead of being divided by zero, so a caller can test the
// length of the result.
AcGeVector3d Unit(const AcGeVector3d& v) {
  const double len = v.length();
  return len > 0 ? v / len : v;
}

AcGeVector3d Rotated(AcGeVector3d v, double angle, const AcGeVector3d& axis) {
  if (axis.length() > 0)
    v.rotateBy(angle, Unit(axis));
  return v;
}

} // namespace

CViewCamera::CViewCamera(const CViewCameraOptions& options)
    : m_perspective(options.perspective), m_panDeadZone(std::max(0, options.panDeadZone)) {}

void CViewCamera::SetHome(const AcGePoint3d& eye, const AcGePoint3d& target) {
  m_eye = m_homeEye = eye;
  m_target = m_homeTarget = target;
}

void CViewCamera::Home() {
  m_eye = m_homeEye;
  m_target = m_homeTarget;
}

// Scale and matrix are reset together because PanStep and Wheel take m_viewScale to be the scale
// held in m_viewMatrix.
void CViewCamera::SetPerspective(bool perspective) {
  m_perspective = perspective;
  m_viewScale = 1.0;
  m_viewMatrix.setToIdentity();
}

void CViewCamera::FitOrtho(int cx, int cy, const AcGePoint3d& extMin, const AcGePoint3d& extMax) {
  if (cx < 1 || cy < 1)
    return;
  const double aspect = static_cast<double>(cx) / cy;
  m_eye.x = (extMin.x + extMax.x) / 2;
  m_eye.y = (extMin.y + extMax.y) / 2;
  double width = (extMax.x - extMin.x) + 10;
  double height = (extMax.y - extMin.y) + 10;
  // Only the side that is too short for the area grows: extents of 90 x 90 become 100 x 100, and
  // an 800 x 400 area widens that to 200 x 100, or 0.25 units per pixel.
  if (width / height > aspect)
    height = width / aspect;
  else
    width = height * aspect;
  m_target.x = width;
  m_target.y = height;
  m_unitsPerPixel = width / cx;
}

void CViewCamera::BeginDrag(int x, int y) {
  m_lastX = m_orbitRefX = x;
  m_lastY = m_orbitRefY = y;
}

// A refused move leaves the last position alone, so small moves add up: with a dead zone of 10, a
// move to 6 pixels is refused and going on to 12 applies all 12. The plan shift is divided by
// m_viewScale because post-multiplying applies it before the scale already in the matrix.
bool CViewCamera::PanStep(int x, int y, int clientHeight) {
  const double dx = m_lastX - x;
  const double dy = y - m_lastY;
  if (std::hypot(dx, dy) < m_panDeadZone)
    return false;
  // The plan view moves with the mouse.
  m_viewMatrix.postMultBy(AcGeMatrix3d::translation(
      AcGeVector3d(-m_unitsPerPixel * dx / m_viewScale, -m_unitsPerPixel * dy / m_viewScale, 0)));
  // The perspective camera slides in its view plane and turns a little with it.
  const AcGeVector3d n = m_eye - m_target;
  const double u = n.length();
  if (u > 0 && clientHeight > 0) {
    const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(n);
    const AcGeVector3d axisX = toWorld * AcGeVector3d(1, 0, 0);
    AcGeVector3d axisY = toWorld * AcGeVector3d(0, 1, 0);
    // A drag over the full client height slides the camera by its distance to the target; 40 of
    // 400 pixels at distance 20 give 2 units.
    const double mx = dx * u / clientHeight;
    const double my = dy * u / clientHeight;
    const double a1 = std::atan(my / u);
    const double a2 = std::atan(-mx / u) / 2;
    const AcGeVector3d move = toWorld * AcGeVector3d(mx, my, 0);
    m_eye += move;
    m_target += move;
    AcGeVector3d d = m_target - m_eye;
    d = Rotated(d, a1, axisX);
    // The second axis has to turn along with the look vector, otherwise it would no longer be
    // perpendicular to it for the sideways turn.
    axisY = Rotated(axisY, a1, axisX);
    d = Rotated(d, a2, axisY);
    m_eye = m_target - d;
  }
  // Only the last position moves on; the orbit reference stays where BeginDrag or the last orbit
  // step put it.
  m_lastX = x;
  m_lastY = y;
  return true;
}

bool CViewCamera::OrbitStep(int x, int y, int w, int h) {
  const int dx = x - m_orbitRefX;
  const int dy = y - m_orbitRefY;
  if (std::max(std::abs(dx), std::abs(dy)) < kOrbitDeadZone || w < 1 || h < 1)
    return false;
  // A drag over the whole height or width turns by 90 degrees; 100 of 400 pixels downwards give a
  // pitch of -pi/8.
  const double pitch = static_cast<double>(y - m_lastY) / h * (-std::numbers::pi) / 2;
  const double yaw = static_cast<double>(m_lastX - x) / w * std::numbers::pi / 2;
  const AcGeVector3d back = m_eye - m_target;
  const AcGeVector3d nb = Unit(back);
  if (nb.length() == 0)
    return false;
  const AcGeVector3d q = m_up * 10000.0; // eye + 10000 up, relative to the eye
  // Removes the part of up that lies along the view, leaving the up direction as seen on screen.
  // Its length shrinks towards 0 as the view lines up with m_up, where no stable right axis can be
  // formed.
  const AcGeVector3d proj = q - nb * q.dotProduct(nb);
  if (proj.length() < 0.1)
    return false; // looking along up
  AcGeVector3d screenUp = Unit(proj);
  const AcGeVector3d right = Unit(screenUp.crossProduct(back));
  AcGeVector3d look = m_target - m_eye;
  look = Rotated(look, pitch, right);
  screenUp = Rotated(screenUp, pitch, right);
  look = Rotated(look, yaw, screenUp);
  // The eye swings round a fixed target at an unchanged distance; m_up itself is not turned.
  m_eye = m_target - look;
  m_lastX = m_orbitRefX = x;
  m_lastY = m_orbitRefY = y;
  return true;
}

void CViewCamera::Wheel(bool forward) {
  if (m_perspective) {
    const AcGeVector3d v = m_target - m_eye;
    // Each notch covers a twentieth of the distance, so zooming in approaches the target without
    // reaching it. The minimum of 0.05 backwards lets a camera very close to the target get away
    // again.
    const double s = v.length() / 20;
    const AcGeVector3d dir = Unit(v);
    if (forward)
      m_eye += dir * s;
    else
      m_eye -= dir * std::max(s, 0.05);
    return;
  }
  const double f = forward ? 1.1 : 0.9;
  const AcGePoint3d c(m_eye.x, m_eye.y, 0);
  const double s = m_viewScale;
  const AcGePoint3d mc = m_viewMatrix * c;
  // q is the model point that the matrix currently maps to the view centre c, so scaling about it
  // keeps the centre still. With scale 2, no shift and c.x = 10, mc.x is 20 and q.x is 5, which
  // maps back to 10.
  const AcGePoint3d q = c - (mc - c) / s;
  m_viewScale = s * f;
  m_viewMatrix.postMultBy(AcGeMatrix3d::scaling(f, q));
}

double CViewCamera::GetLongitude() const {
  const AcGeVector3d v = m_target - m_eye;
  return std::atan2(v.y, v.x);
}

double CViewCamera::GetLatitude() const {
  const AcGeVector3d v = m_target - m_eye;
  return std::atan2(v.z, std::hypot(v.x, v.y));
}

bool CViewCamera::Key(unsigned vk, int repeat, bool shift, bool ctrl) {
  const int n = std::max(1, repeat);
  // The walk step is in millimetres and the view in metres: 1000 with three repeats moves 3 units.
  const double step = m_walkStep / 1000.0 * n;
  const double lon = GetLongitude();
  const double planDist = std::hypot(m_target.x - m_eye.x, m_target.y - m_eye.y);
  // Turns the view about the eye by moving the target on a circle in plan; its z and the plan
  // distance stay.
  auto turnTo = [&](double angle) {
    m_target.x = m_eye.x + planDist * std::cos(angle);
    m_target.y = m_eye.y + planDist * std::sin(angle);
  };
  auto move = [&](double angle, double dist) {
    const AcGeVector3d d(dist * std::cos(angle), dist * std::sin(angle), 0);
    m_eye += d;
    m_target += d;
  };
  if (vk == kVkHome) {
    Home();
    return true;
  }
  if (vk == VK_LEFT || vk == VK_RIGHT) {
    const double sign = vk == VK_LEFT ? 1.0 : -1.0;
    // Ctrl wins over Shift and makes one quarter turn however often the key repeated.
    if (ctrl)
      turnTo(lon + sign * std::numbers::pi / 2);
    else if (shift)
      turnTo(lon + sign * m_turnStep * n);
    else
      move(lon + sign * std::numbers::pi / 2, step);
    return true;
  }
  if (vk == VK_UP || vk == VK_DOWN) {
    const double sign = vk == VK_UP ? 1.0 : -1.0;
    if (ctrl) {
      m_eye.z += sign * step;
      m_target.z += sign * step;
    } else if (shift) {
      // Tilts by raising or lowering the target at a fixed plan distance: from a level view 10
      // units long, one default step lifts it by about 0.875.
      m_target.z = m_eye.z + std::tan(GetLatitude() + sign * m_turnStep * n) * planDist;
    } else {
      move(lon, sign * step);
    }
    return true;
  }
  return false;
}

// One camera is added at once so that the initial index 0 is valid.
CViewCameraList::CViewCameraList(const CViewCameraOptions& options) : m_options(options) { Add(); }

CViewCamera* CViewCameraList::Current() {
  if (m_current < 0 || m_current >= static_cast<int>(m_views.size()))
    return nullptr;
  return &m_views[static_cast<std::size_t>(m_current)];
}

// The new camera does not become the current one. Adding may move the vector's storage, so
// references and pointers from earlier calls must not be kept across it.
CViewCamera& CViewCameraList::Add() {
  m_views.emplace_back(m_options);
  return m_views.back();
}

void CViewCameraList::SetPerspective(bool perspective) {
  // Stored as well, so that cameras added later start in the same projection.
  m_options.perspective = perspective;
  for (CViewCamera& v : m_views)
    v.SetPerspective(perspective);
}
