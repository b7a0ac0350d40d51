// SRoofGeom.cpp - transformation of a roof record.
#include "model/SRoofGeom.h"

#include "cad/AcGeMatrix3d.h"

void SRoofGeom::TransformBy(const AcGeMatrix3d& m) {
  m_outline.TransformBy(m);
  // A zero normal means "unknown" and stays zero; a scaling keeps the direction.
  if (m_normal.Length() > 0.0) {
    m_normal.TransformVecBy(m);
    m_normal.Normalize();
  }
}
