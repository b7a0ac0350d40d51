// SSpaceRegion.h - one space found by the space search: its boundary along the wall axes, each
// edge with the distance the space keeps from it.
#pragma once

#include "draftkernel/XPoint.h"
#include "draftkernel/XPoly2D.h"

#include <vector>

class SSpaceRegion {
public:
  struct Edge {
    XPoint start;
    XPoint end;
    double inset; // distance kept from this edge, towards the inside (drawing units)
  };

  SSpaceRegion() = default;
  explicit SSpaceRegion(std::vector<Edge> edges) : m_edges(std::move(edges)) {}

  const std::vector<Edge>& GetEdges() const { return m_edges; }
  // The boundary along the axes (counter-clockwise).
  XPoly2D AxisPoly2D() const;
  // The inside polygon: every edge moved inwards by its distance, neighbours joined where the
  // moved edges meet (a step where parallel neighbours keep different distances). Thick insets in
  // narrow spaces may make it cross itself; trim it (XPoly2D::AutoTrimSelf) when that matters.
  // 5100 (normal), or -5001 for a region without edges.
  int InternalPoly2D(XPoly2D& poly) const;

private:
  std::vector<Edge> m_edges;
};
