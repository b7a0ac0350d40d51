// XSector.cpp - ranges of directions and their overlaps.
#include "draftkernel/XSector.h"

#include "draftkernel/StdAngle.h"
#include "draftkernel/XPushPrec.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
}

XSector::XSector(double startAngle, double sweep) {
  if (sweep < 0.0) {
    startAngle += sweep;
    sweep = -sweep;
  }
  m_start = AsStdAngle(startAngle);
  m_sweep = std::min(sweep, kTwoPi);
}

double XSector::EndAngle() const { return AsStdAngle(m_start + m_sweep); }

bool XSector::Contains(double angle) const {
  const double rel = std::fmod(angle - m_start + _angSnap, kTwoPi);
  return (rel < 0.0 ? rel + kTwoPi : rel) <= m_sweep + 2.0 * _angSnap;
}

int XSector::IntersectWith(const XSector& other, std::vector<XSector>& out) const {
  // In angles relative to this start, this sector is [0, m_sweep]; the other one starts at d and
  // may wrap past a full turn.
  double d = std::fmod(other.m_start - m_start, kTwoPi);
  if (d < 0.0)
    d += kTwoPi;
  std::vector<std::pair<double, double>> parts;
  const double end = d + other.m_sweep;
  if (end <= kTwoPi) {
    parts.push_back({d, end});
  } else {
    parts.push_back({0.0, end - kTwoPi});
    parts.push_back({d, kTwoPi});
  }
  int added = 0;
  for (const auto& [a, b] : parts) {
    const double lo = std::max(a, 0.0), hi = std::min(b, m_sweep);
    if (hi - lo > 0.0) {
      out.emplace_back(m_start + lo, hi - lo);
      ++added;
    }
  }
  return added;
}
