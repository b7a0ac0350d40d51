// SEShadePlaneBand.h - the windows of a group that lie in one plane, and the obstacles registered
// with them (an obstacle registered here stands for the bands of lower elevation as well).
#pragma once

#include "shading/SEShadeObstacle.h"

#include <cstdint>
#include <vector>

class SEWindow;

struct SEShadePlaneBand {
  // Elevation of the plane along the group's normal (model units): that of the first window filed.
  double m_elevation = 0.0;
  // The elevation x 1000 rounded half away from zero (planes 0.0005 apart share a band, 0.002
  // apart do not). Held in 64 bits: a drawing placed in survey coordinates has planes millions of
  // metres from the origin, beyond 32 bits once counted in thousandths.
  std::int64_t m_key = 0;
  std::vector<SEShadeObstacle> m_obstacles;
  std::vector<SEWindow*> m_windows; // not owned
};
