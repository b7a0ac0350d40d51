// SEApartment.cpp - copying a dwelling unit of a storey into a copied model; its geometry and
// which spaces it holds.
#include "model/SEApartment.h"

#include "model/CPtrMap.h"
#include "model/SESpace.h"

#include "cad/AcGeMatrix3d.h"

SEApartment::SEApartment(const SEApartment& other) : SEObject(other) { *this = other; }

SEApartment& SEApartment::operator=(const SEApartment& other) {
  if (this == &other)
    return *this;
  SEObject::operator=(other);
  m_pStorey = other.m_pStorey;
  m_sCode = other.m_sCode;
  m_boundary = other.m_boundary;
  m_location = other.m_location;
  m_spaces.Reset();
  for (int i = 0; i < other.m_spaces.Length(); ++i)
    m_spaces.Append(&other.m_spaces[i]);
  return *this;
}

void SEApartment::CopyTo(SEApartment& dst, const CPtrMap& map) const {
  dst = *this;
  dst.m_pStorey = map.MapPtr(m_pStorey);
  dst.m_spaces.Reset();
  for (int i = 0; i < m_spaces.Length(); ++i)
    dst.m_spaces.Append(map.MapPtr(&m_spaces[i]));
}

bool SEApartment::IsIn(const SESpace& space) const {
  // Any relation but "outside" counts: a label point on the outline belongs to the unit.
  XPoint p = space.GetLocation();
  return (p & m_boundary) != XPoly2D::kOutside;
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
