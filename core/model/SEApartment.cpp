// SEApartment.cpp - copying a dwelling unit of a storey into a copied model; its geometry and
// which spaces it holds.
#include "model/SEApartment.h"

#include "model/CPtrMap.h"
#include "model/SESpace.h"

#include "cad/AcGeMatrix3d.h"

void SEApartment::CopyTo(SEApartment& dst, const CPtrMap& map) const {
  dst = *this;
  dst.m_pStorey = map.MapPtr(m_pStorey);
}

bool SEApartment::IsIn(const SESpace& space) const {
  XPoint p = space.GetLocation();
  return (p & m_boundary) == XPoly2D::kInside;
}

void SEApartment::UnitConvert(double f) {
  m_location *= f;
  AcGeMatrix3d s;
  s.setToScaling(f);
  m_boundary.TransformBy(s);
}

void SEApartment::TransformBy(const AcGeMatrix3d& m) {
  m_location.TransformBy(m);
  m_boundary.TransformBy(m);
}
