// SEShadeGroupKey.cpp - the facing key of a window group.
#include "shading/SEShadeGroupKey.h"

#include <cmath>

namespace {
// Resolution of the facing: normals that round to the same ten-thousandths face the same way.
constexpr double kNormalCodeScale = 10000.0;
} // namespace

SEShadeGroupKey SEShadeGroupKey::Of(const XPoint& unitNormal) {
  SEShadeGroupKey k;
  k.m_normal = unitNormal;
  // std::lround rounds halves away from zero; a unit component stays within +-10000.
  k.m_code = {static_cast<std::int32_t>(std::lround(unitNormal.x * kNormalCodeScale)),
              static_cast<std::int32_t>(std::lround(unitNormal.y * kNormalCodeScale)),
              static_cast<std::int32_t>(std::lround(unitNormal.z * kNormalCodeScale))};
  return k;
}
