// SEColumn.cpp - outline, units, copy and walk of a column.
#include "model/SEColumn.h"

#include "model/CBldgScanner.h"
#include "model/CPtrMap.h"
#include "model/SEBuilding.h"
#include "model/SEStorey.h"

#include "records/CPrColumn.h"

#include "cad/AcGeMatrix3d.h"
#include "draftkernel/TDbColumn.h"
#include "draftkernel/TDbWall.h"

#include <cmath>
#include <numbers>

void SEColumn::UnitConvert(double f) {
  // The product is formed in double and then narrowed to float; each call scales again, so a
  // height of 3000 with f = 0.001 becomes 3 once.
  m_fHeight = static_cast<float>(m_fHeight * f);
  AcGeMatrix3d s;
  s.setToScaling(f);
  m_outline.TransformBy(s);
}

void SEColumn::TransformBy(const AcGeMatrix3d& m) { m_outline.TransformBy(m); }

SEBuilding* SEColumn::GetBuilding() const { return m_pStorey ? m_pStorey->GetBuilding() : nullptr; }

TWorkSet* SEColumn::GetWorkSet() const {
  const SEBuilding* b = GetBuilding();
  return b ? b->GetWorkSet() : nullptr;
}

void SEColumn::CopyTo(SEColumn& dst, const CPtrMap& map) const {
  dst.SetID(GetID());
  dst.SetHandle(GetHandle());
  dst.SetStructId(GetStructureId());
  dst.m_fHeight = m_fHeight;
  dst.m_outline = m_outline;
  // The copy must belong to the copied storey; taking the pointer over directly would tie it to
  // the source building.
  dst.m_pStorey = map.MapPtr(m_pStorey);
}

XPoly2D SEColumn::WallColumnOutline(const XPoint& s, const XPoint& e) {
  constexpr double kLegTurn = 0.17453292519943295; // 10°
  const double a = (e - s).Angle2d();
  // A wall of 500 gets legs of 50, and from 1000 on they stay at 100.
  const double d = std::min(0.1 * s.Distance2d(e), 100.0);
  auto polar = [d](const XPoint& from, double angle) {
    // fmod keeps the sign of its argument, so -10° stays negative and needs a full turn added to
    // become 350°.
    angle = std::fmod(angle, 2.0 * std::numbers::pi);
    if (angle < 0.0)
      angle += 2.0 * std::numbers::pi;
    return XPoint(from.x + d * std::cos(angle), from.y + d * std::sin(angle), from.z);
  };
  XPoly2D p;
  p.SetClosed(true);
  // For s = (0, 0) and e = (1000, 0) the nodes are about (98.5, 17.4), s, (98.5, -17.4), (901.5,
  // -17.4), e, (901.5, 17.4): a counterclockwise hexagon with its tips on the base line.
  p.AppendNode(polar(s, a + kLegTurn));
  p.AppendNode(s);
  p.AppendNode(polar(s, a - kLegTurn));
  p.AppendNode(polar(e, a + std::numbers::pi + kLegTurn));
  p.AppendNode(e);
  p.AppendNode(polar(e, a + std::numbers::pi - kLegTurn));
  return p;
}

int SEColumn::HitTest(const XPoint& pt) const {
  if (m_outline.IsEmpty())
    return 0;
  XPoint lo, hi;
  m_outline.GetExtend(lo, hi);
  // The extents test spares the full outline test for points that are clearly outside.
  if (pt.x < lo.x || pt.y > hi.y || pt.x > hi.x || pt.y < lo.y)
    return 0;
  return pt & m_outline;
}

CScanner::TNextAction SEColumn::Scan(CBldgScanner& scanner) {
  // The chain stops at the first abort, so OnColumnEnd is not called for a column whose earlier
  // steps aborted.
  if (scanner.OnColumnBegin(*this) == CScanner::kAbort || SEObject::Scan(scanner) == CScanner::kAbort ||
      SEStructElement::Scan(scanner) == CScanner::kAbort || scanner.OnColumnEnd(*this) == CScanner::kAbort)
    return CScanner::kAbort;
  return CScanner::kContinue;
}

bool SEColumn::InitFrom(const TDbColumn* column) {
  if (!column || !SEObject::InitFrom(column))
    return false;
  const XPoly2D& outline = column->GetOutline2d();
  // Fewer than three nodes enclose no area. The object part is already filled at this point, so a
  // column that returns false is partly set.
  if (outline.GetCount() < 3)
    return false;
  m_outline = outline;
  m_fHeight = static_cast<float>(column->GetHeight());
  m_iFortify = column->GetFlag() & 1;
  CPrColumn rec;
  rec.GetDataFrom(column);
  SetStructId(static_cast<int>(rec.m_lStructID));
  m_iFireStructId = static_cast<int>(rec.m_lAntiFireStructID);
  m_sLTCorner = rec.m_sLTCorner;
  m_sLTTee = rec.m_sLTTee;
  return true;
}

bool SEColumn::InitFromWall(const TDbWall* wall) {
  if (!wall || !SEObject::InitFrom(wall))
    return false;
  m_outline = WallColumnOutline(wall->GetStartPoint(), wall->GetEndPoint());
  m_fHeight = static_cast<float>(wall->GetHeight());
  m_iFortify = 0;
  CPrColumn rec;
  rec.GetDataFrom(wall);
  // Only the construction is taken from the record; the fire construction and the two
  // thermal-bridge types keep their former values.
  SetStructId(static_cast<int>(rec.m_lStructID));
  return true;
}
