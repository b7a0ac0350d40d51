// DbGeometry.h - the geometry types the drawing database uses, in one include.
//
// Points, vectors, matrices and extents come from the geometry layer of platform/cad. Until its
// headers are in this tree this file holds minimal stand-ins with the same names and members (x, y,
// z; entry[4][4]; minPoint/maxPoint/addPoint), which the database code restricts itself to; the
// stand-ins are removed when the geometry layer arrives and this file then only includes it.
#pragma once

#include <cmath>

class AcGePoint2d {
public:
  AcGePoint2d() = default;
  AcGePoint2d(double xx, double yy) : x(xx), y(yy) {}
  bool operator==(const AcGePoint2d& o) const { return x == o.x && y == o.y; }
  double x = 0.0, y = 0.0;
};

class AcGeVector3d {
public:
  AcGeVector3d() = default;
  AcGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
  static const AcGeVector3d kZAxis;
  double length() const { return std::sqrt(x * x + y * y + z * z); }
  bool operator==(const AcGeVector3d& o) const { return x == o.x && y == o.y && z == o.z; }
  double x = 0.0, y = 0.0, z = 0.0;
};
inline const AcGeVector3d AcGeVector3d::kZAxis{0.0, 0.0, 1.0};

class AcGePoint3d {
public:
  AcGePoint3d() = default;
  AcGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
  static const AcGePoint3d kOrigin;
  bool operator==(const AcGePoint3d& o) const { return x == o.x && y == o.y && z == o.z; }
  double x = 0.0, y = 0.0, z = 0.0;
};
inline const AcGePoint3d AcGePoint3d::kOrigin{0.0, 0.0, 0.0};

class AcGeMatrix3d {
public:
  AcGeMatrix3d() {
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        entry[i][j] = i == j ? 1.0 : 0.0;
  }
  double entry[4][4];
};

class AcDbExtents {
public:
  AcDbExtents() = default;
  AcDbExtents(const AcGePoint3d& mn, const AcGePoint3d& mx) : m_min(mn), m_max(mx), m_empty(false) {}
  const AcGePoint3d& minPoint() const { return m_min; }
  const AcGePoint3d& maxPoint() const { return m_max; }
  void addPoint(const AcGePoint3d& p) {
    if (m_empty) {
      m_min = m_max = p;
      m_empty = false;
      return;
    }
    m_min = AcGePoint3d(std::fmin(m_min.x, p.x), std::fmin(m_min.y, p.y), std::fmin(m_min.z, p.z));
    m_max = AcGePoint3d(std::fmax(m_max.x, p.x), std::fmax(m_max.y, p.y), std::fmax(m_max.z, p.z));
  }
  void addExt(const AcDbExtents& e) {
    if (!e.m_empty) {
      addPoint(e.m_min);
      addPoint(e.m_max);
    }
  }

private:
  AcGePoint3d m_min, m_max;
  bool m_empty = true;
};
