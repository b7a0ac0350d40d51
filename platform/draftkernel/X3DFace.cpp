// X3DFace.cpp - normals, areas, clean-up and plane sections of four-corner faces.
#include "draftkernel/X3DFace.h"

#include "cad/AcGePlane.h"
#include "draftkernel/XPushPrec.h"

#include <algorithm>
#include <cmath>

X3DFace::X3DFace(const XPoint& a, const XPoint& b, const XPoint& c, const XPoint& d) : m_pt{a, b, c, d} {}

X3DFace::X3DFace(const XPoint& a, const XPoint& b, const XPoint& c) : m_pt{a, b, c, a}, m_flags(kTriangle) {}

bool X3DFace::IsTriangle(int tolerant) const {
  if (m_flags & kTriangle)
    return true;
  for (int i = 0; i < 4; ++i) {
    const XPoint& a = m_pt[i];
    const XPoint& b = m_pt[(i + 1) & 3];
    if (tolerant ? a.IsEqual(b) : (a.x == b.x && a.y == b.y && a.z == b.z))
      return true;
  }
  return false;
}

XPoint X3DFace::GetNormal() const {
  XPoint n;
  const int count = (m_flags & kTriangle) ? 3 : 4;
  for (int i = 0; i < count; ++i) {
    const XPoint& a = m_pt[i];
    const XPoint& b = m_pt[(i + 1) % count];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  if (!n.Normalize())
    return XPoint();
  return n;
}

double X3DFace::Area() const {
  auto tri = [](const XPoint& a, const XPoint& b, const XPoint& c) { return (b - a).Cross(c - a).Length() / 2.0; };
  double area = tri(m_pt[0], m_pt[1], m_pt[2]);
  if (!IsTriangle(0))
    area += tri(m_pt[0], m_pt[2], m_pt[3]);
  return area;
}

int X3DFace::DistinctCorners(XPoint out[4]) const {
  const int count = (m_flags & kTriangle) ? 3 : 4;
  int n = 0;
  for (int i = 0; i < count; ++i)
    if (n == 0 || !m_pt[i].IsEqual(out[n - 1]))
      out[n++] = m_pt[i];
  while (n > 1 && out[n - 1].IsEqual(out[0]))
    --n;
  return n;
}

void X3DFace::MakeBetter() {
  XPoint c[4];
  const int n = DistinctCorners(c);
  if (n == 3) {
    *this = X3DFace(c[0], c[1], c[2]);
  } else if (n == 4) {
    m_flags &= ~kTriangle;
  }
}

bool X3DFace::IsPoint() const {
  for (int i = 1; i < 4; ++i)
    if (!m_pt[i].IsEqual(m_pt[0]))
      return false;
  return true;
}

bool X3DFace::IsLinear() const {
  if (IsPoint())
    return false;
  // The line through the two corners farthest apart; every corner must lie near it.
  int ia = 0, ib = 1;
  double best = -1.0;
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j)
      if (m_pt[i].Distance(m_pt[j]) > best) {
        best = m_pt[i].Distance(m_pt[j]);
        ia = i;
        ib = j;
      }
  const XPoint d = (m_pt[ib] - m_pt[ia]) / best;
  for (int i = 0; i < 4; ++i)
    if ((m_pt[i] - m_pt[ia]).Cross(d).Length() > _distSnap)
      return false;
  return true;
}

void X3DFace::Reverse() {
  if (m_flags & kTriangle) {
    std::swap(m_pt[1], m_pt[2]);
    m_pt[3] = m_pt[0];
  } else {
    std::swap(m_pt[1], m_pt[3]);
  }
  // Edge i ran from corner i to i + 1. Reversed, a quadrilateral's edge k is the old edge 3 - k,
  // a triangle's edge k (k < 3) the old edge 2 - k.
  const bool tri = (m_flags & kTriangle) != 0;
  unsigned v = m_visible & (tri ? 0x8u : 0x0u);
  for (int k = 0; k < (tri ? 3 : 4); ++k)
    if ((m_visible >> ((tri ? 2 : 3) - k)) & 1u)
      v |= 1u << k;
  m_visible = v;
}

void X3DFace::SetVisible(int edge, int on) {
  const unsigned bit = 1u << (edge & 3);
  m_visible = on ? (m_visible | bit) : (m_visible & ~bit);
}

void X3DFace::TransformBy(const AcGeMatrix3d& m) {
  for (XPoint& p : m_pt)
    p.TransformBy(m);
}

int X3DFace::SectByPlane(const AcGePlane& plane, std::vector<X3DFace>& pieces) const {
  XPoint c[4];
  const int n = DistinctCorners(c);
  if (n < 3)
    return 0;
  // Sutherland-Hodgman against one half-space; points within _distSnap of the plane are on it.
  std::vector<XPoint> kept;
  for (int i = 0; i < n; ++i) {
    const XPoint& a = c[i];
    const XPoint& b = c[(i + 1) % n];
    const double da = plane.signedDistanceTo(a.AsPoint()), db = plane.signedDistanceTo(b.AsPoint());
    if (da >= -_distSnap)
      kept.push_back(a);
    if ((da > _distSnap && db < -_distSnap) || (da < -_distSnap && db > _distSnap))
      kept.push_back(a + (b - a) * (da / (da - db)));
  }
  std::vector<XPoint> poly;
  for (const XPoint& p : kept)
    if (poly.empty() || !p.IsEqual(poly.back()))
      poly.push_back(p);
  while (poly.size() > 1 && poly.back().IsEqual(poly.front()))
    poly.pop_back();
  if (poly.size() < 3)
    return 0;
  int added = 0;
  // A convex piece of at most five corners: a quadrilateral and, for the fifth, a triangle.
  size_t i = 1;
  while (i + 1 < poly.size()) {
    X3DFace f = (i + 2 < poly.size()) ? X3DFace(poly[0], poly[i], poly[i + 1], poly[i + 2])
                                      : X3DFace(poly[0], poly[i], poly[i + 1]);
    if (f.Area() > XAreaSnap()) {
      pieces.push_back(f);
      ++added;
    }
    i += (i + 2 < poly.size()) ? 2 : 1;
  }
  return added;
}
