// AcDbExtents.h - an axis-aligned box of space that grows to hold points (drawing units).
//
// A new box holds nothing: its minimum lies above its maximum until the first point is added.
#pragma once

#include "cad/AcGePoint3d.h"

class AcGeMatrix3d;

class AcDbExtents {
public:
  AcDbExtents();
  AcDbExtents(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint);

  AcGePoint3d minPoint() const { return m_min; }
  AcGePoint3d maxPoint() const { return m_max; }
  // Sets both corners; refused (false, nothing changed) when min exceeds max on some axis.
  bool set(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint);
  void addPoint(const AcGePoint3d& pt);
  void addExt(const AcDbExtents& other);
  void expandBy(const AcGeVector3d& v); // grows the box to hold both corners moved by v
  // The box of the eight transformed corners.
  void transformBy(const AcGeMatrix3d& m);
  bool isEmpty() const { return m_min.x > m_max.x; }
  bool contains(const AcGePoint3d& pt) const;

private:
  AcGePoint3d m_min;
  AcGePoint3d m_max;
};
