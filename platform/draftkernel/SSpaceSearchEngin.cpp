// SSpaceSearchEngin.cpp - space search over wall sides by tracing the faces of their curve graph.
#include "draftkernel/SSpaceSearchEngin.h"

#include "draftkernel/CurveGraph.h"
#include "draftkernel/XPushPrec.h"

void SSpaceSearchEngin::Reset() {
  m_sides.clear();
  m_regions.clear();
}

int SSpaceSearchEngin::SearchSpaces() {
  m_regions.clear();
  std::vector<XCurveSegment> curves;
  std::vector<int> tags;
  for (size_t i = 0; i < m_sides.size(); ++i) {
    curves.emplace_back(m_sides[i].StartPoint(), m_sides[i].EndPoint());
    tags.push_back(static_cast<int>(i));
  }
  CurveGraph g(_distSnap);
  g.Build(curves, tags);
  g.PruneToCycles();
  for (const auto& loop : g.TraceFaces()) {
    const XPoly2D outline = g.LoopPolygon(loop);
    if (outline.PathArea() >= -XAreaSnap())
      continue; // the outside of a group of walls, or nothing
    std::vector<SSpaceRegion::Edge> edges;
    for (int h : loop) {
      const CurveGraph::Half& e = g.halves[h];
      const SSpaceSide& side = m_sides[static_cast<size_t>(e.tag)];
      const XPoint sd = side.EndPoint() - side.StartPoint(), ed = e.curve.EndPoint() - e.curve.StartPoint();
      // The space lies left of its boundary: on the side's left when the edge runs with the side.
      const bool along = sd.x * ed.x + sd.y * ed.y > 0.0;
      edges.push_back({e.curve.StartPoint(), e.curve.EndPoint(), along ? side.LeftInset() : side.RightInset()});
    }
    m_regions.emplace_back(std::move(edges));
  }
  return static_cast<int>(m_regions.size());
}
