// SEStoreyFloors.cpp - the storey's exterior floor area over the storey below and its roof floor area.
#include "model/SEStorey.h"

#include "model/SEBuilding.h"

#include "cad/AcDbRegion.h"
#include "foundation/RegionBoolean.h"
#include "settings/CVesStdSetting.h"

#include <memory>

namespace {

// The outlines as a list the polygon boolean takes (copies, owned by the list). Storey outlines
// run clockwise (courtyards counter-clockwise) and the boolean takes counter-clockwise rings as
// outers, so every ring is turned round.
void CopyOutlines(const XList<XPoly2D>& src, DList<XPoly2D>& dst) {
  for (int i = 0; i < src.Length(); ++i) {
    auto* p = new XPoly2D(src[i]);
    p->Reverse();
    dst.Append(p);
  }
}

} // namespace

double SEStorey::CalExtFloorArea() const {
  double a = 0.0;
  for (int i = 0; i < m_floors.Length(); ++i)
    if (m_floors[i].GetEnclosureType() == SEEnclosure::kOverhangFloor)
      a += m_floors[i].GetBaseArea();
  return a;
}

double SEStorey::CalRoofFloorArea() const {
  double a = 0.0;
  for (int i = 0; i < m_floors.Length(); ++i)
    if (m_floors[i].IsRoofEnclosure())
      a += m_floors[i].GetBaseArea();
  return a;
}

double SEStorey::CalExtFloorArea(const SEStorey* below) const {
  if (!m_pBuilding)
    return 0.0;
  if (m_pBuilding->IsHasRoofGeomEx())
    return CalExtFloorArea();
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  if (m_iIndex == 1) {
    if (std.HasBldgSurfAreaFlag(4))
      return 0.0;
    double a = 0.0;
    for (int i = 0; i < m_floors.Length(); ++i) {
      SEFloor& f = m_floors[i];
      if (f.GetEnclosureType() != SEEnclosure::kOverhangFloor)
        continue;
      const SESpace* s = f.GetUpSpace() ? f.GetUpSpace() : f.GetDownSpace();
      if (s && s->GetUsage().find("封闭阳台") != std::string::npos)
        a += f.GetBaseArea();
    }
    return a;
  }
  if (m_iIndex < 1)
    return 0.0;

  double a = 0.0;
  if (g_iNoDbRegion) {
    DList<XPoly2D> mine(1), other(1);
    CopyOutlines(m_outlines, mine);
    RegionBooleanInit(m_pBuilding->GetUnitMode() == SEBuilding::kUnitMeter ? 1000.0 : 1.0);
    RegionBoolean(mine, 0);
    if (below) {
      CopyOutlines(below->m_outlines, other);
      RegionBoolean(other, 2);
    }
    a = RegionBooleanArea();
    RegionBooleanInit(1.0); // releases the accumulated region
  } else {
    std::unique_ptr<AcDbRegion> mine(GetRegion());
    if (!mine)
      return 0.0;
    std::unique_ptr<AcDbRegion> other(below ? below->GetRegion() : nullptr);
    if (other && mine->booleanOper(AcDb::kBoolSubtract, other.get()) != Acad::eOk)
      return 0.0;
    if (mine->getArea(a) != Acad::eOk)
      a = 0.0;
  }
  int overhangs = 0, subtracted = 0;
  for (int i = 0; i < m_floors.Length(); ++i) {
    SEFloor& f = m_floors[i];
    if (f.GetEnclosureType() != SEEnclosure::kOverhangFloor)
      continue;
    ++overhangs;
    if (f.IsInsulate() || (f.GetEnclosureType2() == SEEnclosure::kBalconyBottomSlab && std.HasBldgSurfAreaFlag(4))) {
      a -= f.GetBaseArea();
      ++subtracted;
    }
  }
  return overhangs > 0 && subtracted == overhangs ? 0.0 : a;
}
