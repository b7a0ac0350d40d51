// SEComplexObject3d.cpp - copying a 3D shading obstacle.
#include "model/SEComplexObject3d.h"

SEComplexObject3d::SEComplexObject3d(const SEComplexObject3d& other) : SEObject(other) { *this = other; }

SEComplexObject3d& SEComplexObject3d::operator=(const SEComplexObject3d& other) {
  if (this == &other)
    return *this;
  SEObject::operator=(other);
  m_faces.Reset();
  for (int i = 0; i < other.m_faces.Length(); ++i)
    m_faces.Append(new X3DFace(other.m_faces[i]));
  m_iBalcony = other.m_iBalcony;
  return *this;
}
