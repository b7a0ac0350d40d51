// SESpaceDrawing.cpp - a space set up from its room entity: record, usage, walls and boundary; the
// inside region, the drawing-level outer-minus areas and the apartment test.
#include "model/SESpace.h"

#include "model/SEApartment.h"
#include "model/SEBuilding.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/ModelSetupSettings.h"

#include "records/CPrRoom.h"
#include "settings/CEGlobalSetting.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "draftkernel/DrawingUnits.h"
#include "draftkernel/Entity.h"
#include "draftkernel/SSpaceSearchEngin.h"
#include "draftkernel/TDbSpace.h"
#include "draftkernel/TDbWall.h"
#include "draftkernel/XLine.h"
#include "draftkernel/XPushPrec.h"
#include "draftkernel/XSearchRegionFromCurve.h"

#include <algorithm>
#include <vector>

namespace {
// The region searches' success code.
constexpr int kSearchOk = 5100;
// The entity's flag byte bit of a space without floor (it continues through the storeys above).
constexpr int kNoFloorFlag = 8;

template <class T, class F> void WithOpen(AcDbObjectId id, F f) {
  T* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk || !obj)
    return;
  f(*obj);
  obj->close();
}

// The snap the wall curves are joined with, in model units.
double WallSnap(const SEBuilding* b) {
  const double snap = veskSet.GetWallSnap();
  return b && b->GetUnitMode() == SEBuilding::kUnitMeter ? snap * 0.001 : snap;
}

// The bounded region holding `at`; else the first bounded one; null when there is none.
const XRegion* PickRegion(const XSearchRegionFromCurve& search, const XPoint& at) {
  const XRegion* first = nullptr;
  for (const XRegion& r : search.GetRegions()) {
    if (r.IsOutside())
      continue;
    if ((at & r.Boundary()) == XPoly2D::kInside)
      return &r;
    if (!first)
      first = &r;
  }
  return first;
}
} // namespace

int SESpace::InitFrom(const TDbSpace* entity, SEStorey* storey) {
  m_pStorey = storey;
  int result = SEObject::InitFrom(entity);
  if (!entity)
    return 0;
  const bool qualify = storey && storey->IsRepeated();
  const std::string storeySuffix = storey ? "@" + std::to_string(storey->GetStoreyIndex()) : std::string();

  m_outline = entity->GetOutline();
  m_location = entity->GetLabelPoint();
  // The room outline is the region of the walls' axes, so its area is the axis area.
  m_dAxisArea = dbMU2M_SQ(entity->GetArea());
  m_dUseArea = dbMU2M_SQ(m_outline.Area());
  m_dHeight = storey && CPrRoom::IsHeightByStorey(entity) ? storey->GetHeight() : entity->GetHeight();
  m_sDesc = entity->GetName();
  m_sCode = entity->GetNumber();
  if (qualify)
    m_sCode += storeySuffix;

  CPrRoom rec;
  rec.GetDataFrom(entity);
  m_iFloorStructId = static_cast<int>(rec.m_lFloorStructID);
  m_iUnHtFloorStructId = static_cast<int>(rec.m_lUnHtFloorStructID);
  m_iExFloorStructId = static_cast<int>(rec.m_lExFloorStructID);
  m_iExGroundStructId = static_cast<int>(rec.m_lExGroundStructID);
  m_iInsideGroundStructId = static_cast<int>(rec.m_lInsideGroundStructID);
  m_iOpeningGrdTopFlrStructId = static_cast<int>(rec.m_lOpeningGrdTopFlrStructID);
  m_iTopTopRoofStructId = static_cast<int>(rec.m_lTopTopRoofStructID);
  m_iOneFloorBottomStructId = static_cast<int>(rec.m_lOneFloorBottomStructID);
  m_iAoBalc = rec.m_bAOBalcFlag ? 1 : 0;
  m_iIfOpeningRoom = rec.m_bIfOpeningRoomFlag ? 1 : 0;
  m_sSysLabel = rec.m_sAcSys;
  if (qualify && !m_sSysLabel.empty() && m_sSysLabel.find('@') == std::string::npos)
    m_sSysLabel += storeySuffix;

  SetFeature(kHeated, rec.m_bIsHeating);
  SetFeature(kCooled, rec.m_bIsAC);
  SetFeature(kNoFloor, (entity->GetFlag() & kNoFloorFlag) != 0);
  SetFeature(kExtFloorInsulated, CPrRoom::GetExtFloorIsInsulate(entity) != 0);
  SetFeature(kHourlyReport, CPrRoom::GetHourlyReport(entity) != 0);

  m_sUsage = rec.m_sUsing;
  if (m_sUsage.empty())
    if (TWorkSet* ws = GetWorkSet())
      m_sUsage = ws->GetDefaultSpaceTypeForOpm();
  ApplyUsageFeatures();

  const AcDbObjectId self = entity->objectId();
  for (AcDbObjectId wallId : entity->GetWallIds()) {
    DStack<SEWall> found;
    if (!storey || !storey->LookupWall(Entity(wallId).GetHandle(), found)) {
      adsout << "\n 房间" << m_sCode << "的墙关系错误，请重新搜索房间!";
      result = 0;
      break;
    }
    AcDbObjectId left, right;
    WithOpen<TDbWall>(wallId, [&](TDbWall& w) {
      left = w.GetLeftSpace();
      right = w.GetRightSpace();
    });
    for (int i = 0; i < found.Length(); ++i) {
      SEWall* w = found[i];
      m_walls.Append(w);
      if (!self.isNull() && left == self)
        w->SetLeftSpace(this);
      if (!self.isNull() && right == self)
        w->SetRightSpace(this);
    }
  }
  if (result) {
    XPoly2D boundary;
    if (SearchBoundaryFromWall(boundary)) {
      m_boundary = boundary;
      return result;
    }
    adsout << "\n 请重新搜索房间，" << entity->GetNumber() << "的围合墙体不封闭!";
    result = 0;
  }
  for (int i = 0; i < m_walls.Length(); ++i) {
    SEWall* w = m_walls[i];
    if (w && w->GetLeftSpace() == this)
      w->SetLeftSpace(nullptr);
    if (w && w->GetRightSpace() == this)
      w->SetRightSpace(nullptr);
  }
  return 0;
}

bool SESpace::SearchBoundaryFromWall(XPoly2D& boundary) const {
  std::vector<XCurveSegment> curves;
  for (int i = 0; i < m_walls.Length(); ++i) {
    const SEWall* w = const_cast<DStack<SEWall>&>(m_walls)[i];
    if (!w)
      continue;
    XPoint a = w->GetStartPoint(), b = w->GetEndPoint();
    a.z = 0.0;
    b.z = 0.0;
    if (a.Distance2d(b) > _distSnap)
      curves.emplace_back(a, b);
  }
  XPushPrec prec(WallSnap(GetBuilding()), -1.0);
  XSearchRegionFromCurve search;
  if (curves.empty() || search.InitStart(curves) != kSearchOk || search.SearchRegions() == 0)
    return false;
  const XRegion* region = PickRegion(search, m_location);
  if (!region)
    return false;
  boundary = XPoly2D();
  return region->CenterPoly2D(boundary) == kSearchOk;
}

namespace {

// Trims the side a-b against the collected sides it overlaps on their common line: an end lying on
// such a side moves to that side's end towards the other end. False when what is left is shorter
// than the point tolerance (the side lies within those already collected).
bool TrimAgainstCollected(XPoint& a, XPoint& b, const std::vector<std::pair<XPoint, XPoint>>& sides) {
  for (const auto& [c, d] : sides) {
    // Only a side on the same line: sides meeting at a corner share an end and trim nothing.
    const XLine own(a, b);
    if ((c & own) == 0 || (d & own) == 0)
      continue;
    const XLine line(c, d);
    if ((a & line) != 3 && (b & line) != 3)
      continue;
    const XPoint dir = b - a;
    // The end of c-d farther along a -> b, and the one nearer.
    const bool cFirst = (c - a).Dot(dir) <= (d - a).Dot(dir);
    const XPoint& nearEnd = cFirst ? c : d;
    const XPoint& farEnd = cFirst ? d : c;
    const bool aOn = (a & line) == 3, bOn = (b & line) == 3;
    if (aOn && bOn)
      return false;
    if (aOn)
      a = farEnd;
    else if (bOn)
      b = nearEnd;
    if (a.Distance2d(b) < _distSnap || (b - a).Dot(dir) <= 0.0)
      return false;
  }
  return a.Distance2d(b) >= _distSnap;
}

} // namespace

bool SESpace::CalInsideRgn(double offset, XPoly2D& out) const {
  SSpaceSearchEngin engine;
  std::vector<std::pair<XPoint, XPoint>> collected;
  for (int i = 0; i < m_walls.Length(); ++i) {
    const SEWall* w = const_cast<DStack<SEWall>&>(m_walls)[i];
    if (!w)
      continue;
    XPoint a = w->GetStartPoint(), b = w->GetEndPoint();
    // Surfaces of an imported file may repeat or overlap one another along a space's side.
    if (g_bReadingGbXml) {
      if (!TrimAgainstCollected(a, b, collected))
        continue;
      collected.emplace_back(a, b);
    }
    // A side keeps the offset only towards the outside: a wall with a space beyond keeps none.
    engine.AddSide(SSpaceSide(a, b, w->GetRightSpace() ? 0.0 : offset, w->GetLeftSpace() ? 0.0 : offset));
  }
  if (engine.SearchSpaces() == 0)
    return false;
  bool found = false;
  double best = -1.0;
  for (const SSpaceRegion& r : engine.GetRegions()) {
    XPoly2D poly;
    if (r.InternalPoly2D(poly) != kSearchOk)
      continue;
    poly.AutoTrimSelf();
    if (poly.Area() > best) {
      best = poly.Area();
      out = poly;
      found = true;
    }
  }
  return found;
}

bool SESpace::CalInsideRegion() { return CalInsideRegion(0.0); }

bool SESpace::CalInsideRegion(double offset) {
  XPoly2D region;
  if (!CalInsideRgn(offset, region))
    return false;
  m_insideRgn = region;
  return true;
}

namespace {
// The region that the boundary walls' lines of a room entity enclose, in m²; -1 when the entity
// does not open or no region is found. withAxis: walls other than exterior ones by their axis.
double OuterMinusArea(AcDbObjectId spaceId, bool withAxis) {
  double area = -1.0;
  WithOpen<AcDbEntity>(spaceId, [&](AcDbEntity& e) {
    const TDbSpace* sp = TDbSpace::cast(&e);
    if (!sp)
      return;
    std::vector<XCurveSegment> curves;
    double reach = 0.0;
    for (AcDbObjectId wallId : sp->GetWallIds())
      WithOpen<TDbWall>(wallId, [&](TDbWall& w) {
        const SWallBase& base = w.GetBaseCurve();
        // Side on which this room lies: the left one when the wall names it there.
        const bool left = w.GetLeftSpace() == spaceId;
        const double towards = left ? w.GetLeftWidth() : -w.GetRightWidth();
        const double away = left ? -w.GetRightWidth() : w.GetLeftWidth();
        if (w.GetCatalog() == TDbWall::kExterior)
          curves.push_back(base.OffsetCurve(away));
        else if (withAxis)
          curves.push_back(base);
        else
          curves.push_back(base.OffsetCurve(towards));
        reach = std::max(reach, w.GetWidth());
      });
    // Wall faces end square at the wall's own ends, so faces of walls meeting at a corner stop
    // short of each other by up to a wall width: straight faces are extended by the widest wall
    // and the overhanging ends are dropped as dangling by the search.
    for (XCurveSegment& c : curves) {
      if (c.IsArc() || c.Length() <= _distSnap)
        continue;
      const XPoint dir = c.TangentAt(0.0);
      c.Set(c.StartPoint() - dir * reach, c.EndPoint() + dir * reach);
    }
    XSearchRegionFromCurve search;
    if (curves.empty() || search.InitStart(curves) != kSearchOk || search.SearchRegions() == 0)
      return;
    const XRegion* region = PickRegion(search, sp->GetLabelPoint());
    XPoly2D poly;
    if (region && region->CenterPoly2D(poly) == kSearchOk)
      area = dbMU2M_SQ(poly.Area());
  });
  return area;
}
} // namespace

double SESpace::GetOuterMinusAreaM() const {
  const double a = OuterMinusArea(Entity::FromHandle(GetHandle()).GetId(), false);
  return a >= 0.0 ? a : m_dUseArea;
}

double SESpace::GetOuterMinusAreaM2() const {
  const double a = OuterMinusArea(Entity::FromHandle(GetHandle()).GetId(), true);
  if (a >= 0.0)
    return a;
  const SEBuilding* b = GetBuilding();
  return b && b->GetUnitMode() == SEBuilding::kUnitMeter ? GetBaseArea() : dbMU2M_SQ(GetBaseArea());
}

bool SESpace::IsInApartment() const {
  if (!m_pStorey)
    return false;
  XList<SEApartment>& units = m_pStorey->GetApartments();
  for (int i = 0; i < units.Length(); ++i)
    if (units[i].IsIn(*this))
      return true;
  return false;
}
