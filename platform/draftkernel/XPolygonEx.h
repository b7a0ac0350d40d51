// XPolygonEx.h - a planar polygon of space with holes, for triangulation.
//
// The outline's nodes each carry a flag: non-zero makes the outline edge leaving that node a
// visible edge of the triangles along it. Holes are whole rings whose edges are all visible.
// The polygon may lie in any plane; it is triangulated in the coordinate plane it faces most.
#pragma once

#include "draftkernel/XPoint.h"
#include "draftkernel/XPointList.h"
#include "draftkernel/XTriangle.h"

#include <vector>

class XPoly2D;

class XPolygonEx {
public:
  void AppendNode(const XPoint& pt, int flag = 1);
  void AddHole(const XPointList& hole);
  void AddHole(const XPoly2D& hole); // its nodes; arcs are taken as chords
  void Reset();
  size_t GetCount() const { return m_outline.size(); }
  size_t GetHoleCount() const { return m_holes.size(); }

  // Ear-clipping triangulation of the outline less its holes. The list is emptied first and gets
  // triangles turning the same way as the outline (so their normals agree with the outline's),
  // their corners being the polygon's own points. `flag` is reserved (0). Repeated nodes and
  // nodes on a straight run are absorbed; degenerate slivers give no triangle. Returns the number
  // of triangles; 0 for an outline with fewer than three distinct nodes.
  int Trianglize(std::vector<XTriangle>& triangles, int flag = 0) const;

private:
  struct Node {
    XPoint pt;
    int flag;
  };
  std::vector<Node> m_outline;
  std::vector<std::vector<XPoint>> m_holes;
};
