// XPointList.h - an ordered list of points (drawing units): outlines in space, sample lists.
#pragma once

#include "draftkernel/XPoint.h"

#include <cstddef>
#include <vector>

class AcGeMatrix3d;

class XPointList {
public:
  XPointList() = default;
  XPointList(std::initializer_list<XPoint> pts) : m_pts(pts) {}

  size_t GetCount() const { return m_pts.size(); }
  size_t size() const { return m_pts.size(); }
  bool IsEmpty() const { return m_pts.empty(); }
  XPoint& operator[](size_t i) { return m_pts[i]; }
  const XPoint& operator[](size_t i) const { return m_pts[i]; }
  void Append(const XPoint& p) { m_pts.push_back(p); }
  void Insert(size_t at, const XPoint& p);
  void RemoveAt(size_t i);
  void Reset() { m_pts.clear(); }
  void Reverse();
  // The mean of the points (not the centroid of the area they enclose); the origin when empty.
  XPoint Center() const;
  void SetElevation(double z);
  void TransformBy(const AcGeMatrix3d& m);
  // Carries every point by the matrix of a coordinate system (for example a storey's frame).
  void TransUCS(const AcGeMatrix3d& m) { TransformBy(m); }
  void GetExtend(XPoint& minPt, XPoint& maxPt) const;

  std::vector<XPoint>::iterator begin() { return m_pts.begin(); }
  std::vector<XPoint>::iterator end() { return m_pts.end(); }
  std::vector<XPoint>::const_iterator begin() const { return m_pts.begin(); }
  std::vector<XPoint>::const_iterator end() const { return m_pts.end(); }

private:
  std::vector<XPoint> m_pts;
};
