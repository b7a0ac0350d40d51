// SEStoreyShade.cpp - the storey's walls and floors through the steps of an environment-shading
// calculation, when the building has no shading cache.
#include "model/SEStorey.h"

#include "model/SEFloor.h"
#include "model/SEWall.h"

namespace {

// The operation on every wall, then every floor.
template <class Op> void ForEachEnclosure(XList<SEWall>& walls, XList<SEFloor>& floors, Op op) {
  for (int i = 0; i < walls.Length(); ++i)
    op(walls[i]);
  for (int i = 0; i < floors.Length(); ++i)
    op(floors[i]);
}

} // namespace

void SEStorey::RefreshGeoCache() {
  ForEachEnclosure(m_walls, m_floors, [](SEMainEnclosure& e) { e.RefreshGeoCache(); });
}

void SEStorey::ClearGeoCache() {
  ForEachEnclosure(m_walls, m_floors, [](SEMainEnclosure& e) { e.ClearGeoCache(); });
}

void SEStorey::ClearGrids() {
  ForEachEnclosure(m_walls, m_floors, [](SEMainEnclosure& e) { e.ClearGrids(); });
}

void SEStorey::ClearHistoryShadeRatioValues() {
  ForEachEnclosure(m_walls, m_floors, [](SEMainEnclosure& e) { e.ClearHistoryShadeRatioValues(); });
}

int SEStorey::SetupGrids() {
  ForEachEnclosure(m_walls, m_floors, [](SEMainEnclosure& e) { e.SetupGrids(); });
  return 1;
}

void SEStorey::CalShadeRatio(const XPoint& sun, bool keepHistory) {
  ForEachEnclosure(m_walls, m_floors, [&](SEMainEnclosure& e) { e.CalShadeRatio(sun, keepHistory); });
}

void SEStorey::CalEnvShadeCoef() {
  ForEachEnclosure(m_walls, m_floors, [](SEMainEnclosure& e) { e.CalEnvShadeCoef(); });
}

int SEStorey::IsPointShadowed(const XPoint& p, const XPoint& light) const {
  for (int i = 0; i < m_shades.Length(); ++i)
    if (m_shades[i].IsPointShadowed(p, light))
      return 1;
  for (int i = 0; i < m_walls.Length(); ++i)
    if (m_walls[i].IsPointShadowed(p, light))
      return 1;
  for (int i = 0; i < m_floors.Length(); ++i)
    if (m_floors[i].IsPointShadowed(p, light))
      return 1;
  return 0;
}
