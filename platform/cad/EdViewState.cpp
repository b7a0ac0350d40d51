// EdViewState.cpp - user coordinate system, view and zoom of a document.
#include "cad/EdViewState.h"

#include "base/Text.h"

#include <algorithm>
#include <cmath>

std::string EdViewState::key(std::string_view name) { return AsciiUpper(Trim(name)); }

bool EdViewState::setUcs(const AcGePoint3d& origin, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis) {
  const AcGeVector3d x = xAxis.normal();
  if (x.isZeroLength())
    return false;
  const AcGeVector3d z = x.crossProduct(yAxis);
  if (z.isZeroLength())
    return false;
  m_ucs.origin = origin;
  m_ucs.xAxis = x;
  m_ucs.yAxis = z.normal().crossProduct(x).normal();
  return true;
}

bool EdViewState::isWorldUcs() const {
  return m_ucs.origin.isEqualTo(AcGePoint3d::kOrigin) && m_ucs.xAxis.isEqualTo(AcGeVector3d::kXAxis) &&
         m_ucs.yAxis.isEqualTo(AcGeVector3d::kYAxis);
}

AcGeMatrix3d EdViewState::ucsToWorld() const {
  AcGeMatrix3d m;
  m.setCoordSystem(m_ucs.origin, m_ucs.xAxis, m_ucs.yAxis, m_ucs.xAxis.crossProduct(m_ucs.yAxis));
  return m;
}

bool EdViewState::restoreUcs(std::string_view name) {
  auto it = m_namedUcs.find(key(name));
  if (it == m_namedUcs.end())
    return false;
  m_ucs = it->second;
  return true;
}

bool EdViewState::setViewDirection(const AcGeVector3d& direction) {
  if (direction.isZeroLength())
    return false;
  m_view.direction = direction.normal();
  return true;
}

AcGeMatrix3d EdViewState::dcsToWorld() const {
  AcGeMatrix3d m = AcGeMatrix3d::planeToWorld(m_view.direction);
  m.setTranslation(m_view.target.asVector());
  return m;
}

void EdViewState::planView(bool world) {
  m_view.direction = world ? AcGeVector3d::kZAxis : m_ucs.xAxis.crossProduct(m_ucs.yAxis).normal();
  m_view.target = AcGePoint3d::kOrigin;
}

bool EdViewState::restoreView(std::string_view name) {
  auto it = m_namedViews.find(key(name));
  if (it == m_namedViews.end())
    return false;
  pushZoom();
  m_view = it->second;
  return true;
}

void EdViewState::zoomWindow(const AcGePoint3d& a, const AcGePoint3d& b) {
  const AcGeMatrix3d toDcs = dcsToWorld().inverse();
  const AcGePoint3d da = toDcs * a;
  const AcGePoint3d db = toDcs * b;
  pushZoom();
  m_view.centre.set((da.x + db.x) / 2.0, (da.y + db.y) / 2.0, 0.0);
  m_view.height = std::max(std::fabs(da.y - db.y), std::fabs(da.x - db.x));
  if (m_view.height <= 0.0)
    m_view.height = 1.0;
}

void EdViewState::zoomCentre(const AcGePoint3d& centreWorld, double height) {
  const AcGePoint3d c = dcsToWorld().inverse() * centreWorld;
  pushZoom();
  m_view.centre.set(c.x, c.y, 0.0);
  if (height > 0.0)
    m_view.height = height;
}

bool EdViewState::zoomPrevious() {
  if (m_zoomHistory.empty())
    return false;
  m_view = m_zoomHistory.back();
  m_zoomHistory.pop_back();
  return true;
}
