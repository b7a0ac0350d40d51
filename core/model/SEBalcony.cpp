// SEBalcony.cpp - a balcony of a storey: reading it from the drawing, its rail edges, areas,
// conversion and placing, and copying it into a copied model.
#include "model/SEBalcony.h"

#include "model/CPtrMap.h"
#include "model/SEBuilding.h"
#include "model/SEStorey.h"

#include "cad/AcGeMatrix3d.h"
#include "draftkernel/TDbBalcony.h"
#include "records/CPrBalcony.h"

namespace {
// An outline of 3000 by 1500 mm has 4,500,000 mm², which this factor turns into 4.5 m².
constexpr double kMM2ToM2 = 1e-6;
}

void SEBalcony::CopyTo(SEBalcony& dst, const CPtrMap& map) const {
  // The assignment also brings over the source's storey pointer, so the mapped one has to be set
  // after it. The drawing entity pointer stays shared with the source.
  dst = *this;
  dst.m_pStorey = map.MapPtr(m_pStorey);
}

int SEBalcony::InitFrom(const TDbBalcony* balcony) {
  const int bound = SEObject::InitFrom(balcony);
  // Leaving here comes before any read through the pointer and keeps the fields below at their
  // earlier values.
  if (bound == 0)
    return 0;
  m_outline = balcony->GetOutline();
  m_outline.SetElevation(0.0);
  m_uFlags = static_cast<std::uint32_t>(balcony->GetStyle().m_nFlags);
  m_dWallHeight = balcony->GetWallHeight();
  m_dWinHeight = balcony->GetWindowHeight();
  m_dRailHeight = balcony->GetRailHeight();
  m_dRailWidth = balcony->GetRailWidth();
  m_dSlabThickness = balcony->GetSlabThickness();
  m_uOpenEdges = static_cast<std::uint32_t>(balcony->GetOpenEdgeMask());
  m_sWinText = balcony->GetWindowText();
  m_pEntity = balcony;
  CPrBalcony record;
  record.GetDataFrom(balcony);
  m_rail.SetStructId(static_cast<int>(record.m_lStructID));
  m_win.SetStructId(static_cast<int>(record.m_lWinStructID));
  m_iRecessed = record.m_iAOFlag;
  m_iFloorSlabId = static_cast<int>(record.m_lFloorStructID);
  m_iTopSlabId = static_cast<int>(record.m_lTopTopRoofStructID);
  m_iBottomSlabId = static_cast<int>(record.m_lOneBottomFloorStructID);
  return bound;
}

TDbEntity* SEBalcony::GetEntity() { return const_cast<TDbBalcony*>(m_pEntity); }
const TDbEntity* SEBalcony::GetEntity() const { return m_pEntity; }

bool SEBalcony::HasRailAt(int i) const {
  if (i < 0 || i >= static_cast<int>(m_outline.GetCount()))
    return false;
  // The mask has 32 bits and a shift by 32 or more is undefined, so edges from 32 on count as
  // railed. Mask 5 (binary 101) leaves edges 0 and 2 open and edge 1 railed.
  return i >= 32 || ((m_uOpenEdges >> i) & 1u) == 0;
}

double SEBalcony::EdgeLength(int i) const {
  if (static_cast<size_t>(i) < m_outline.GetSegmentCount())
    return m_outline.GetSegment(static_cast<size_t>(i)).Length();
  const size_t n = m_outline.GetCount();
  // Reached for an edge that is not a stored segment, such as the closing one of an open outline.
  // The modulo wraps it: with 4 vertices, edge 3 runs from vertex 3 to vertex 0.
  return (m_outline[(static_cast<size_t>(i) + 1) % n] - m_outline[static_cast<size_t>(i)]).Length();
}

double SEBalcony::GetLinearLength() const {
  double len = 0.0;
  const int n = static_cast<int>(m_outline.GetCount());
  for (int i = 0; i < n; ++i)
    if (!HasRailAt(i))
      len += EdgeLength(i);
  return len;
}

void SEBalcony::GetVirtualEdges(XList<XLine>& lines) const {
  lines.Reset();
  const size_t n = m_outline.GetCount();
  for (size_t i = 0; i < n; ++i)
    if (!HasRailAt(static_cast<int>(i)))
      lines.Append(new XLine(m_outline[i], m_outline[(i + 1) % n]));
}

double SEBalcony::AreaFactor() const {
  const SEBuilding* b = m_pStorey != nullptr ? m_pStorey->GetBuilding() : nullptr;
  // The condition spans both tests, so a missing storey or building falls through to millimetres.
  return b != nullptr && b->GetUnitMode() == SEBuilding::kUnitMeter ? 1.0 : kMM2ToM2;
}

double SEBalcony::GetBalcSpaceAxisArea() const { return m_outline.Area() * AreaFactor(); }

double SEBalcony::GetBalcSpaceUseArea() const {
  // Closing a copy brings the last edge into the perimeter and leaves the member unchanged. For
  // 3000 by 1500 mm and a 100 mm rail: 4,500,000 - 9000 * 100 = 3,600,000 mm², or 3.6 m².
  XPoly2D closed = m_outline;
  closed.SetClosed(true);
  return (m_outline.Area() - closed.Length() * m_dRailWidth) * AreaFactor();
}

// The areas take their factor from the building's unit mode, so that mode must change together
// with these lengths.
void SEBalcony::UnitConvert(double factor) {
  m_dRailHeight *= factor;
  m_dWinHeight *= factor;
  m_dWallHeight *= factor;
  m_dRailWidth *= factor;
  m_dSlabThickness *= factor;
  m_outline.TransformBy(AcGeMatrix3d::scaling(factor));
}

void SEBalcony::TransformBy(const AcGeMatrix3d& m) { m_outline.TransformBy(m); }
