// XRegion.cpp - a region of a region search.
#include "draftkernel/XRegion.h"

int XRegion::CenterPoly2D(XPoly2D& poly) const {
  if (!m_boundary.IsValid())
    return -5001;
  poly = m_boundary;
  return 5100;
}
