// SEShadeGroupKey.h - the key of a group of windows that face the same way: the unit normal of the
// first window filed, and that normal's components times 10000 rounded half away from zero. Keys
// compare by the three integers alone, x then y then z.
#pragma once

#include "draftkernel/XPoint.h"

#include <array>
#include <cstdint>

struct SEShadeGroupKey {
  XPoint m_normal;                       // unit normal of the first window of the group
  std::array<std::int32_t, 3> m_code{};  // components x 10000, rounded half away from zero

  // The key of a unit normal (the caller normalises).
  static SEShadeGroupKey Of(const XPoint& unitNormal);

  bool operator<(const SEShadeGroupKey& o) const { return m_code < o.m_code; }
  bool operator==(const SEShadeGroupKey& o) const { return m_code == o.m_code; }
};
