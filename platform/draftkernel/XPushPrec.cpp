// XPushPrec.cpp - the global tolerances and their scoped push.
#include "draftkernel/XPushPrec.h"

#include <cmath>

double _distSnap = 0.001;
double _angSnap = 1e-5;

XPushPrec::XPushPrec(double dist, double ang) : m_oldDist(_distSnap), m_oldAng(_angSnap) {
  if (std::isfinite(dist) && dist >= 0.0)
    _distSnap = dist;
  if (std::isfinite(ang) && ang >= 0.0)
    _angSnap = ang;
}

XPushPrec::~XPushPrec() {
  _distSnap = m_oldDist;
  _angSnap = m_oldAng;
}
