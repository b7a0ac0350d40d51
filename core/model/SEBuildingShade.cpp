// SEBuildingShade.cpp - the building's environment-shading drivers: its shading cache filled from
// the model, the calculation steps with or without the cache, the ray test over the whole model and
// the removal of the site's obstacles.
#include "model/SEBuilding.h"

#include "model/CBldgScanner.h"
#include "model/ModelContext.h"
#include "model/SEFloor.h"
#include "model/SEMainEnclosure.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "cad/AcGeVector3d.h"

namespace {

// Exactly one side of the element has a space: the other side is outside.
bool IsOneSided(const SEEnclosure& e) { return (e.GetLeftSpace() != nullptr) != (e.GetRightSpace() != nullptr); }

// Files the exterior windows.
class CShadeCacheWindowScanner : public CBldgScanner {
public:
  explicit CShadeCacheWindowScanner(IShadeCache& cache) : m_cache(cache) {}
  R OnWindowBegin(SEWindow& w) override {
    if (IsOneSided(w))
      m_cache.AddWindow(&w);
    return CScanner::kContinue;
  }

private:
  IShadeCache& m_cache;
};

// Registers the obstacles: the site's buildings and shades, each storey's 3D objects, the
// one-sided walls and roofs, the shading devices.
class CShadeCacheObstacleScanner : public CBldgScanner {
public:
  explicit CShadeCacheObstacleScanner(IShadeCache& cache) : m_cache(cache) {}
  R OnBuildingBegin(SEBuilding& b) override {
    m_cache.AddBuildingOutlines(b.GetOtherBuildings());
    m_cache.AddComplexObjects(b.GetOtherShades());
    return CScanner::kContinue;
  }
  R OnStoreyBegin(SEStorey& s) override {
    m_cache.AddComplexObjects(s.GetShades());
    return CScanner::kContinue;
  }
  R OnMainEnclosureBegin(SEMainEnclosure& e) override {
    if (IsOneSided(e) && e.GetPolygon().numVerts() > 0) {
      const XPoint n = e.GetNormal();
      m_cache.AddEnclosureFace(e.GetGeoCach(), AcGeVector3d(n.x, n.y, n.z));
    }
    return CScanner::kContinue;
  }
  // A window's shading device shades through its solids, which the window keeps.
  R OnWindowBegin(SEWindow& w) override {
    if (w.GetShading())
      m_cache.AddComplexObject(w.GetGeoCach());
    return CScanner::kContinue;
  }

private:
  IShadeCache& m_cache;
};

} // namespace

void SEBuilding::SetupShadeCache() {
  if (!m_pShadeCache)
    m_pShadeCache.reset(NewModelShadeCache());
  if (!m_pShadeCache)
    return;
  m_pShadeCache->Clear();
  CShadeCacheWindowScanner windows(*m_pShadeCache);
  Scan(windows);
  CShadeCacheObstacleScanner obstacles(*m_pShadeCache);
  Scan(obstacles);
}

void SEBuilding::ClearShadeCache() { m_pShadeCache.reset(); }

void SEBuilding::RefreshGeoCache() {
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].RefreshGeoCache();
}

void SEBuilding::ClearGeoCache() {
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].ClearGeoCache();
}

void SEBuilding::ClearGrids() {
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].ClearGrids();
}

void SEBuilding::ClearHistoryShadeRatioValues() {
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].ClearHistoryShadeRatioValues();
}

int SEBuilding::SetupGrids(const char* name) {
  if (m_pShadeCache)
    return m_pShadeCache->SetupWindowShadeGrids(name) ? 1 : 0;
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].SetupGrids();
  return 1;
}

void SEBuilding::CalShadeRatio(const XPoint& sun, bool keepHistory) {
  if (m_pShadeCache) {
    m_pShadeCache->CalcPointShadeRatio(sun, keepHistory);
    return;
  }
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].CalShadeRatio(sun, keepHistory);
}

// The runs below give the windows new environment shading coefficients: answers cached from the old
// ones are dropped.
void SEBuilding::CalEnvShadeCoef(const char* name) {
  DropCachedList();
  if (m_pShadeCache) {
    m_pShadeCache->CalcWindowEnvShadeCoef(name);
    return;
  }
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].CalEnvShadeCoef();
}

bool SEBuilding::CalEnvShadeCoef3(const char* name) {
  if (!m_pShadeCache)
    return true;
  DropCachedList();
  return m_pShadeCache->CalcEnvShadeCoefProtocol(name);
}

void SEBuilding::CalEnvShadeCoef3_3(const SEWinRadCalcPara& para) {
  if (!m_pShadeCache)
    return;
  DropCachedList();
  m_pShadeCache->CalcWinIrradiationProtocol(para);
}

int SEBuilding::IsPointShadowed(const XPoint& p, const XPoint& light) const {
  for (int i = 0; i < m_otherBuildings.Length(); ++i)
    if (m_otherBuildings[i].IsPointShadowed(p, light))
      return 1;
  for (int i = 0; i < m_otherShades.Length(); ++i)
    if (m_otherShades[i].IsPointShadowed(p, light))
      return 1;
  for (int i = 0; i < m_storeys.Length(); ++i)
    if (m_storeys[i].IsPointShadowed(p, light))
      return 1;
  return 0;
}

void SEBuilding::DeleteAllEnvShading() {
  // A filled cache points at the obstacles about to go: its registrations go with them.
  if (m_pShadeCache)
    m_pShadeCache->Clear();
  m_otherBuildings.Reset();
  m_otherShades.Reset();
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].GetShades().Reset();
}
