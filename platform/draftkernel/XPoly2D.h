// XPoly2D.h - a plan polygon of nodes joined by straight segments or circular arcs.
//
// Node i carries the included angle of the curve from node i to node i + 1 (the closing curve from
// the last node back to the first for a closed polygon): positive turns counter-clockwise, 0 is
// straight (bulge = tan(angle / 4), XCurveSegment.h). Coordinates are drawing units (mm); nodes keep
// their z, and SetElevation lays them all at one z. The polygon also remembers the normal of the
// plane it was taken from (default +z); plan operations ignore it.
//
// Sign convention of the signed area (y up, x right):
//   PathArea() < 0  for a counter-clockwise polygon,
//   PathArea() > 0  for a clockwise polygon,
// and Area() is its absolute value. Code that wants counter-clockwise outlines reverses a polygon
// whose PathArea is positive.
//
// Relation of a point to a polygon (operator&), tested in plan with the tolerance _distSnap:
//   3 inside, 0 outside, 1 on a node, 2 on a straight segment, 5 on an arc.
// Relation of a point to a line (operator& of XPoint and XLine, XLine.h) uses 3 for "on it".
#pragma once

#include "draftkernel/XCurveSegment.h"
#include "draftkernel/XPoint.h"
#include "draftkernel/XPointList.h"

#include <cstddef>
#include <vector>

class AcGeMatrix3d;

class XPoly2D {
public:
  enum Relation { kOutside = 0, kOnNode = 1, kOnLine = 2, kInside = 3, kOnArc = 5 };

  XPoly2D() = default;
  explicit XPoly2D(const XPointList& pts, bool closed = true);

  // Nodes.
  size_t GetCount() const { return m_pts.size(); }
  size_t size() const { return m_pts.size(); }
  bool IsEmpty() const { return m_pts.empty(); }
  XPoint& Nth(size_t i) { return m_pts[i]; }
  const XPoint& Nth(size_t i) const { return m_pts[i]; }
  XPoint& operator[](size_t i) { return m_pts[i]; }
  const XPoint& operator[](size_t i) const { return m_pts[i]; }
  double GetAngle(size_t i) const { return m_angles[i]; }
  void SetAngle(size_t i, double angle) { m_angles[i] = angle; }
  double GetBulge(size_t i) const;
  void AppendNode(const XPoint& pt, double angle = 0.0);
  void InsertNode(size_t at, const XPoint& pt, double angle = 0.0);
  void RemoveNode(size_t i);
  void Reset();
  bool IsClosed() const { return m_closed; }
  void SetClosed(bool closed) { m_closed = closed; }
  const XPoint& GetNormal() const { return m_normal; }
  void SetNormal(const XPoint& n) { m_normal = n; }
  double GetElevation() const { return m_pts.empty() ? 0.0 : m_pts.front().z; }
  void SetElevation(double z);
  bool HasArc() const;
  // At least three nodes, or two joined by an arc when closed (a disc-like outline).
  bool IsValid() const;

  // Curves between nodes: GetCount() of them when closed, one fewer when open.
  size_t GetSegmentCount() const;
  XCurveSegment GetSegment(size_t i) const;
  std::vector<XCurveSegment> GetSegments() const;
  // Reads curve `i` into `seg`: 5100 (normal), or -5001 (seg unchanged) when the polygon has no
  // curve `i`.
  int Nth(size_t i, XCurveSegment& seg) const;

  // Signed area (drawing units^2), arcs included; see the sign convention above. An open polygon
  // counts as closed by a straight segment.
  double PathArea() const;
  double Area() const;
  double Length() const; // perimeter, arcs included; an open polygon without its closing curve
  // Plan box of the polygon, arcs' bulges included; z from the nodes.
  void GetExtend(XPoint& minPt, XPoint& maxPt) const;
  XPoint Center() const; // mean of the nodes
  XPointList ToPointList() const;

  // Removes repeated nodes (closer than _distSnap, the closing repeat of the first node included),
  // nodes between two straight segments running on in the same direction within _angSnap, and
  // nodes between two arcs of one circle turning the same way.
  // Spikes (a run doubling back on itself) are kept: they change what the outline means.
  void Compress();
  // Compress, then also removes every node between two straight segments that lies within
  // _distSnap of the straight line joining its neighbours, between them.
  void Compress1();
  void Reverse();
  void TransformBy(const AcGeMatrix3d& m);
  // Arcs replaced by `n` straight pieces each (n >= 1).
  void Disperse(int n);
  // Arcs replaced by straight pieces no farther than `chordTol` from the arc (drawing units).
  void Disperse1(double chordTol);
  void MapToPolygon(int n) { Disperse(n); }
  // The nodes of the polygon with arcs cut into `n` pieces, as a point list.
  XPointList Polygon(int n) const;

  // Winding number of the plan point (arcs included): +1 inside a counter-clockwise polygon,
  // -1 inside a clockwise one, 0 outside. Exact; no tolerance. Undefined on the boundary.
  int Winding(const XPoint& p) const;
  // A point strictly inside (at the polygon's elevation); false for a polygon without inside.
  bool GetInsidePoint(XPoint& pt) const;
  // True when two curves that are not neighbours meet, or two neighbours run back over each other.
  bool IsSelfIntersect() const;
  // Moves every curve to its left (seen along the polygon's direction) by `dist` (drawing units;
  // negative: to the right): a counter-clockwise polygon shrinks for dist > 0, a clockwise one
  // grows. Arcs stay concentric; straight neighbours meet where their moved lines cross, other
  // neighbours are joined by a straight piece. The result may cross itself (trim it with
  // TrimSelf). 5100 (normal), or -5001 (polygon unchanged) when an arc would shrink to nothing or
  // the polygon has no curve.
  int Offset(double dist);
  // Cuts a self-intersecting polygon into simple pieces covering the points about which it winds
  // (non-zero rule), counter-clockwise when `ccw`, else clockwise. Returns their number.
  int TrimSelf(std::vector<XPoly2D>& pieces, bool ccw) const;
  // When the polygon intersects itself, replaces it by its largest simple piece (same sense of
  // turning) and answers true; a simple polygon is left as it is (false).
  bool AutoTrimSelf();
  // Index of the first curve that the point lies on within `tol` (tol < 0: _distSnap), else -1.
  int HitTestOnCurve(const XPoint& p, double tol = -1.0) const;

private:
  std::vector<XPoint> m_pts;
  std::vector<double> m_angles;
  bool m_closed = true;
  XPoint m_normal{0.0, 0.0, 1.0};
};

// Relation of a point to a polygon: 3 inside, 0 outside, 1 on a node, 2 on a straight segment,
// 5 on an arc (plan, tolerance _distSnap).
int operator&(const XPoint& p, const XPoly2D& poly);
