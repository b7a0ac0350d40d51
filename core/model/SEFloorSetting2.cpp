// SEFloorSetting2.cpp - the floor-table row of a storey frame and its outlines.
#include "model/SEFloorSetting2.h"

#include "model/CPtrMap.h"

#include "foundation/CadViewQueries.h"
#include "foundation/RegionBoolean.h"
#include "foundation/SVeskUtil.h"
#include "settings/CVesStdSetting.h"

#include "cad/AcDbObject.h"
#include "cad/AcGeMatrix3d.h"
#include "cad/AdsCodes.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/RBList.h"
#include "draftkernel/TDbSpace.h"

int g_iExFloorMinArea = 10000;
int g_iRoofMinArea = 10000;

namespace {

// The standard's arc precision is given in metres; outlines are in millimetres.
constexpr double kMetreToMm = 1000.0;
// Region boolean grid units per drawing unit.
constexpr double kRegionScale = 1.0;

// Area of `mine` less `other`, each outline taken as an outer boundary; none when the region boolean
// fails.
std::optional<double> ExcessArea(const XList<XPoly2D>& mine, const XList<XPoly2D>& other) {
  auto outers = [](const XList<XPoly2D>& src, DList<XPoly2D>& dst) {
    for (int i = 0; i < src.Length(); ++i) {
      auto* p = new XPoly2D(src[i]);
      if (p->PathArea() > 0.0) // clockwise; the boolean takes counter-clockwise rings as outers
        p->Reverse();
      dst.Append(p);
    }
  };
  DList<XPoly2D> a(1), b(1);
  outers(mine, a);
  outers(other, b);
  return RegionBooleanAreaOf(a, b, kRegionDifference, kRegionScale);
}

} // namespace

void SEFloorSetting2::UnitConvert(double f) {
  SEFloorSetting::UnitConvert(f);
  m_corner1 = m_corner1 * f;
  m_corner2 = m_corner2 * f;
  m_basePt = m_basePt * f;
  AcGeMatrix3d scale;
  scale.setToScaling(f);
  for (int i = 0; i < m_outlines.Length(); ++i) {
    m_outlines[i].TransformBy(scale);
    m_outlines[i].SetElevation(0.0);
  }
}

void SEFloorSetting2::AddOutline(const XPoly2D& outline) { m_outlines.Append(new XPoly2D(outline)); }

void SEFloorSetting2::AddOutline(const TDbSpace* space) {
  if (!space || space->GetKind() != TDbSpace::kStoreyOutline)
    return;
  XPoly2D outline = space->GetOutline();
  outline.Disperse1(CVesStdSetting::g_stdSet.GetArcPrecision() * kMetreToMm);
  if (outline.GetCount() < 3)
    return;
  AcGeMatrix3d move;
  move.setToTranslation(AcGeVector3d(-m_basePt.x, -m_basePt.y, -m_basePt.z));
  outline.TransformBy(move);
  outline.SetElevation(0.0);
  SVeskUtil::TrimSelfInter(outline);
  AddOutline(outline);
}

void SEFloorSetting2::GetOutlines() {
  ZoomToCorners(m_corner1, m_corner2);
  PickSet spaces;
  if (spaces.Get("W", m_corner1, m_corner2, RBList(RTDXF0, "QEL_SPACE", 71, TDbSpace::kStoreyOutline)) != RTNORM)
    return;
  for (int i = 0; i < spaces.GetCount(); ++i) {
    TDbSpace* space = nullptr;
    if (acdbOpenObject(space, spaces.GetAt(i), AcDb::kForRead) != Acad::eOk || !space)
      continue;
    AddOutline(space);
    space->close();
  }
}

// Where the boolean fails the answer is yes: a storey given a row of its own is measured right
// whether or not it stands out, while one left in its row would lose what stands out.
bool SEFloorSetting2::HasExFloor(const SEFloorSetting2& below) const {
  const std::optional<double> excess = ExcessArea(m_outlines, below.m_outlines);
  return !excess || *excess > g_iExFloorMinArea;
}

bool SEFloorSetting2::HasRoof(const SEFloorSetting2& above) const {
  const std::optional<double> excess = ExcessArea(m_outlines, above.m_outlines);
  return !excess || *excess > g_iRoofMinArea;
}

void SEFloorSetting2::CopyTo(SEFloorSetting2& dst, CPtrMap& map) const {
  dst.m_corner1 = m_corner1;
  dst.m_corner2 = m_corner2;
  dst.m_basePt = m_basePt;
  CopyRowTo(dst, map);
  dst.m_outlines.Reset();
  for (int i = 0; i < m_outlines.Length(); ++i)
    dst.m_outlines.Append(new XPoly2D(m_outlines[i]));
}

void SEFloorSetting2::CopyTo(SEFloorSetting2& dst) const {
  CPtrMap map;
  CopyTo(dst, map);
}
