// XSearchRegionFromCurve.h - the regions enclosed by a set of plan curves (walls, outlines,
// lines and arcs): the faces of the network the curves make.
//
// InitStart takes the curves with the tolerance _distSnap in force at that moment: curves are
// cut where they meet, ends closer than the tolerance are joined, duplicates dropped. SearchRegions
// then drops dangling curves (dead ends, and curves that only join two loops) and traces the
// faces: one bounded region per enclosed face, plus one outside region per connected group.
// A group lying inside a face is not a hole of that face's region; pair them by nesting if needed.
#pragma once

#include "draftkernel/XCurveSegment.h"
#include "draftkernel/XRegion.h"

#include <memory>
#include <vector>

class CurveGraph;

class XSearchRegionFromCurve {
public:
  XSearchRegionFromCurve();
  ~XSearchRegionFromCurve();
  XSearchRegionFromCurve(const XSearchRegionFromCurve&) = delete;
  XSearchRegionFromCurve& operator=(const XSearchRegionFromCurve&) = delete;

  // 5100 (normal), or -5001 when no curve is longer than the tolerance.
  int InitStart(const std::vector<XCurveSegment>& curves);
  // Searches the regions; returns how many were found (bounded and outside), 0 for none.
  int SearchRegions();

  size_t GetRegionCount() const { return m_regions.size(); }
  const XRegion& GetRegion(size_t i) const { return m_regions[i]; }
  const std::vector<XRegion>& GetRegions() const { return m_regions; }
  void RemoveRegion(size_t i);
  // Drops the outside regions; returns how many.
  int RemoveOutsideRegions();
  // The outside regions (copies, in search order). Returns how many.
  int GetOutsideRegions(std::vector<XRegion>& out) const;
  // The outside regions whose outline can be taken (CenterPoly2D succeeds). Every region of this
  // search has one, so the list is that of GetOutsideRegions. Returns how many.
  int GetOutsideRegions1(std::vector<XRegion>& out) const;

private:
  std::unique_ptr<CurveGraph> m_graph;
  std::vector<XRegion> m_regions;
  double m_tol = 0.0;
};
