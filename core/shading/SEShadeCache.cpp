// SEShadeCache.cpp - the shade cache's groups: filing windows, registering obstacles, counting.
#include "shading/SEShadeCache.h"

#include "model/SEBuildingOutline.h"
#include "model/SEComplexObject3d.h"
#include "model/SEPoly3dWithGrids.h"
#include "model/SEWindow.h"

#include "cad/AcDbPolyline.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
// Band resolution: planes whose elevations round to the same thousandth share a band.
constexpr double kBandKeyScale = 1000.0;

bool IsFinite(const XPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
} // namespace

SEShadeCache::~SEShadeCache() {
  m_mesh.Release();
  m_groups.clear();
}

void SEShadeCache::Clear() { m_groups.clear(); }

void SEShadeCache::AddWindow(SEWindow* window) {
  if (!window)
    return;
  const AcDbPolyline& outline = window->GetPolygon();
  XPoint n(outline.normal().x, outline.normal().y, outline.normal().z);
  const double e = outline.elevation();
  if (!IsFinite(n) || !n.Normalize() || !std::isfinite(e) || !(std::fabs(e * kBandKeyScale) < 9e18))
    return;
  const SEShadeGroupKey key = SEShadeGroupKey::Of(n);
  BandMap& bands = m_groups.try_emplace(key).first->second;
  const auto bandKey = static_cast<std::int64_t>(std::llround(e * kBandKeyScale));
  auto [it, made] = bands.try_emplace(bandKey);
  if (made) {
    it->second.m_elevation = e;
    it->second.m_key = bandKey;
  }
  it->second.m_windows.push_back(window);
}

void SEShadeCache::Register(const SEShadeObstacle& obstacle, double reach, const XPoint* faceNormal) {
  for (auto& [key, bands] : m_groups) {
    const XPoint& n = key.m_normal;
    if (faceNormal && faceNormal->Dot(n) < -kFacingTol)
      continue;
    double low = 0.0, high = 0.0;
    const bool extent = obstacle.m_kind == SEShadeObstacle::kOutlinePrism
                            ? obstacle.m_pOutline->GetMinMaxElevOn(n, low, high)
                            : obstacle.m_pObject->GetMinMaxElevOn(n, low, high);
    if (!extent)
      continue;
    const double threshold = high - reach;
    // From the highest plane down: the first one below the obstacle's reach takes it.
    for (auto it = bands.rbegin(); it != bands.rend(); ++it)
      if (it->second.m_elevation < threshold) {
        it->second.m_obstacles.push_back(obstacle);
        break;
      }
  }
}

void SEShadeCache::AddBuildingOutlines(DList<SEBuildingOutline>& outlines) {
  for (int i = 0; i < outlines.Length(); ++i)
    if (outlines[i])
      AddBuildingOutline(*outlines[i]);
}

void SEShadeCache::AddBuildingOutline(const SEBuildingOutline& outline) {
  SEShadeObstacle o;
  o.m_kind = SEShadeObstacle::kOutlinePrism;
  o.m_pOutline = &outline;
  Register(o, 0.0, nullptr);
}

void SEShadeCache::AddComplexObjects(DList<SEComplexObject3d>& objects) {
  for (int i = 0; i < objects.Length(); ++i)
    if (objects[i])
      AddComplexObject(*objects[i]);
}

void SEShadeCache::AddComplexObject(SEComplexObject3d& object) {
  SEShadeObstacle o;
  o.m_kind = SEShadeObstacle::kObject3d;
  o.m_pObject = &object;
  Register(o, kObjectReachTol, nullptr);
}

void SEShadeCache::AddEnclosureFace(SEComplexObject3d& faces, const AcGeVector3d& normal) {
  SEShadeObstacle o;
  o.m_kind = SEShadeObstacle::kObject3d;
  o.m_pObject = &faces;
  XPoint m(normal.x, normal.y, normal.z);
  m.Normalize(); // a zero normal faces against no group
  Register(o, kObjectReachTol, &m);
}

unsigned SEShadeCache::CountWindows() const {
  std::uint64_t n = 0;
  for (const auto& [key, bands] : m_groups)
    for (const auto& [bk, band] : bands)
      n += band.m_windows.size();
  return static_cast<unsigned>(std::min<std::uint64_t>(n, UINT_MAX));
}

unsigned SEShadeCache::CountGridCells() const {
  std::uint64_t n = 0;
  for (const auto& [key, bands] : m_groups)
    for (const auto& [bk, band] : bands)
      for (const SEWindow* w : band.m_windows)
        if (const SEPoly3dWithGrids* g = w->GetGrids())
          n += g->GetCells().size();
  return static_cast<unsigned>(std::min<std::uint64_t>(n, UINT_MAX));
}

bool SEShadeCache::ForEachWindow(const std::function<bool(const SEShadeGroupKey&, SEShadePlaneBand&, SEWindow&)>& visit) {
  for (auto& [key, bands] : m_groups)
    for (auto& [bk, band] : bands)
      for (SEWindow* w : band.m_windows)
        if (!visit(key, band, *w))
          return false;
  return true;
}

bool SEShadeCache::IsSelected(const char* name, const SEWindow& window) { return !name || window.GetHandle() == name; }
