// XSearchRegionFromCurve.cpp - region search by tracing the faces of the curve graph.
#include "draftkernel/XSearchRegionFromCurve.h"

#include "draftkernel/CurveGraph.h"
#include "draftkernel/XPushPrec.h"

XSearchRegionFromCurve::XSearchRegionFromCurve() = default;
XSearchRegionFromCurve::~XSearchRegionFromCurve() = default;

int XSearchRegionFromCurve::InitStart(const std::vector<XCurveSegment>& curves) {
  m_regions.clear();
  m_tol = _distSnap;
  m_graph = std::make_unique<CurveGraph>(m_tol);
  m_graph->Build(curves);
  return m_graph->halves.empty() ? -5001 : 5100;
}

int XSearchRegionFromCurve::SearchRegions() {
  m_regions.clear();
  if (!m_graph)
    return 0;
  m_graph->PruneToCycles();
  for (const auto& loop : m_graph->TraceFaces()) {
    XPoly2D p = m_graph->LoopPolygon(loop);
    {
      XPushPrec prec(m_tol, _angSnap);
      p.Compress();
    }
    if (!p.IsValid() || p.Area() <= m_tol * m_tol)
      continue;
    // A loop with its face on the left runs clockwise only around the outside of its group.
    m_regions.emplace_back(p, p.PathArea() > 0.0);
  }
  return static_cast<int>(m_regions.size());
}

void XSearchRegionFromCurve::RemoveRegion(size_t i) {
  if (i < m_regions.size())
    m_regions.erase(m_regions.begin() + static_cast<std::ptrdiff_t>(i));
}

int XSearchRegionFromCurve::RemoveOutsideRegions() {
  const size_t before = m_regions.size();
  std::erase_if(m_regions, [](const XRegion& r) { return r.IsOutside(); });
  return static_cast<int>(before - m_regions.size());
}

int XSearchRegionFromCurve::GetOutsideRegions(std::vector<XRegion>& out) const {
  out.clear();
  for (const XRegion& r : m_regions)
    if (r.IsOutside())
      out.push_back(r);
  return static_cast<int>(out.size());
}

int XSearchRegionFromCurve::GetOutsideRegions1(std::vector<XRegion>& out) const {
  out.clear();
  for (const XRegion& r : m_regions)
    if (r.IsOutside() && r.Area() > m_tol * m_tol)
      out.push_back(r);
  return static_cast<int>(out.size());
}
