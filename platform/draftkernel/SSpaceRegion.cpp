// SSpaceRegion.cpp - the axis boundary and the inside polygon of a space.
#include "draftkernel/SSpaceRegion.h"

#include "draftkernel/XPushPrec.h"

#include <cmath>

XPoly2D SSpaceRegion::AxisPoly2D() const {
  XPoly2D p;
  for (const Edge& e : m_edges)
    p.AppendNode(e.start);
  return p;
}

int SSpaceRegion::InternalPoly2D(XPoly2D& poly) const {
  poly.Reset();
  const size_t n = m_edges.size();
  if (n < 3)
    return -5001;
  struct Line {
    XPoint p, d, nrm;
  };
  std::vector<Line> lines;
  for (const Edge& e : m_edges) {
    XPoint d = e.end - e.start;
    d.z = 0.0;
    d.Normalize();
    const XPoint left(-d.y, d.x); // the inside of a counter-clockwise boundary
    lines.push_back({e.start + left * e.inset, d, left});
  }
  for (size_t k = 0; k < n; ++k) {
    const Line& a = lines[(k + n - 1) % n];
    const Line& b = lines[k];
    const double cross = a.d.Cross2d(b.d);
    if (std::fabs(cross) > std::sin(_angSnap)) {
      // Where the moved edges meet.
      const double t = (b.p - a.p).Cross2d(b.d) / cross;
      poly.AppendNode(a.p + a.d * t);
      continue;
    }
    const XPoint& node = m_edges[k].start;
    const XPoint onA = node + a.nrm * m_edges[(k + n - 1) % n].inset;
    const XPoint onB = node + b.nrm * m_edges[k].inset;
    if (onA.IsEqual2d(onB))
      continue; // one straight run: no corner here
    poly.AppendNode(onA);
    poly.AppendNode(onB);
  }
  poly.SetElevation(m_edges.front().start.z);
  poly.Compress();
  return poly.IsValid() ? 5100 : -5001;
}
