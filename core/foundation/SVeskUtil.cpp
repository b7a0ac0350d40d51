// SVeskUtil.cpp - display texts of the shared enumerations, planes and projections, regions,
// doors and windows.
#include "foundation/SVeskUtil.h"

#include "foundation/FaceMerge.h"
#include "foundation/RoofOutline.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "cad/AcDbFace.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcDbRegion.h"
#include "cad/DbXform.h"
#include "draftkernel/PolyConvert.h"
#include "draftkernel/QelLouver.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbCornerWin.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/XPushPrec.h"
#include "draftkernel/XSearchRegionFromCurve.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Names of the energy-consumption kinds, indexed by their code.
const char* const kEnergyKinds[] = {
    "自动",                   "采暖空调耗电指数",       "空调耗电指数",   "采暖耗电指数",
    "采暖空调耗电量",         "空调耗电量",             "采暖耗电量",     "耗冷耗热量",
    "耗冷量",                 "耗热量",                 "耗热量指标",     "耗煤量指标",
    "限值法",                 "耗热量耗冷量指标",       "采暖耗热量指标", "空调耗冷量指标",
    "耗热量耗冷量耗电量指标", "采暖空调耗电量指标",     "采暖耗电量指标", "空调耗电量指标",
    "瓦度值",                 "标准煤",                 "总能耗",         "全能耗（云南）",
    "全年供暖和空调总耗电量", "供冷耗电量",             "供暖耗电量",     "空调供暖和照明能耗",
    "空调和照明能耗",         "供暖和照明能耗",         "空调能耗",       "供暖能耗",
    "照明能耗",               "采暖能耗",               "空调供暖能耗",   "总能耗指标",
};

// Units of the energy-consumption kinds, indexed by their code ("" for none).
const char* const kEnergyUnits[] = {
    "",      "",      "",      "",      "kWh/㎡", "kWh/㎡", "kWh/㎡", "kWh/㎡", "kWh/㎡", "kWh/㎡",
    "W/㎡",  "kg/㎡", "",      "W/㎡",  "W/㎡",   "W/㎡",   "W/㎡",   "kWh/㎡", "kWh/㎡", "kWh/㎡",
    "W/K",   "吨",    "kWh/㎡", "kWh/㎡", "kWh/㎡", "kWh/㎡", "kWh/㎡", "kWh/㎡", "kWh/㎡", "kWh/㎡",
    "kWh/㎡", "kWh/㎡", "kWh/㎡", "kWh/㎡", "kWh/㎡", "kWh/㎡",
};
// One code indexes both tables, so a kind added to one table only stops the build here. The order
// of the entries is not checked: a new name and its unit must stand at the same index.
static_assert(std::size(kEnergyUnits) == std::size(kEnergyKinds));

// Thermal-bridge methods, indexed by their code.
const char* const kThermalMethods[] = {
    "详细加权平均",     "简化加权平均",     "按线性热桥计算", "按防火分仓",
    "系数法线性热桥", "温度场法线性热桥", "系数法线性热桥", "系数法线性热桥",
};

// Orientation texts from -1 (undetermined) to 5 (down).
const char* const kOrients[] = {"待定", "东", "南", "西", "北", "上", "下"};

} // namespace

// The two failed states share one text, so a caller that must tell a trade-off failure apart needs
// the status itself. A value outside the enumeration falls through the switch and gives an empty
// string.
const char* SVeskUtil::GetCheckStatus(Vesk::CheckStatus status) {
  switch (status) {
  case Vesk::kCheckSatisfied:
    return "满足";
  case Vesk::kCheckNotNeeded:
    return "不需要";
  case Vesk::kCheckFailed:
  case Vesk::kCheckFailedTradeOff:
    return "不满足";
  case Vesk::kCheckUnknown:
    return "未知结论";
  }
  return "";
}

// A code outside the table reads as code 0, "自动". GetECKindUnitStr gives "" for the same code,
// which is also the unit of code 0, so name and unit still agree.
const char* SVeskUtil::GetECKindStr(int energyType) {
  if (energyType < 0 || energyType >= static_cast<int>(std::size(kEnergyKinds)))
    energyType = 0;
  return kEnergyKinds[energyType];
}

const char* SVeskUtil::GetOriDesc(int orient) {
  // The table starts at -1, so the index is the code plus one: 5 reads entry 6, "下". Codes such as
  // -2 or 6 give a null pointer, not an empty text, and callers must test for it.
  if (orient < -1 || orient + 1 >= static_cast<int>(std::size(kOrients)))
    return nullptr;
  return kOrients[orient + 1];
}

// Codes 4, 6 and 7 share one text, so a method cannot be recovered from its display text.
const char* SVeskUtil::GetThermalMethodStr(int method) {
  if (method < 0 || method >= static_cast<int>(std::size(kThermalMethods)))
    return "未知";
  return kThermalMethods[method];
}

const char* SVeskUtil::GetECKindUnitStr(int energyType) {
  if (energyType < 0 || energyType >= static_cast<int>(std::size(kEnergyUnits)))
    return "";
  return kEnergyUnits[energyType];
}

std::string SVeskUtil::GetECKindStrWithUnit(int energyType) {
  std::string text = GetECKindStr(energyType);
  const std::string unit = GetECKindUnitStr(energyType);
  // Kinds without a unit get no empty brackets: code 11 gives "耗煤量指标(kg/㎡)", code 12 just "限值法".
  if (!unit.empty())
    text += "(" + unit + ")";
  return text;
}

namespace {

// Distance of p from the line through a and b (a != b).
double DistanceToLine(const XPoint& p, const XPoint& a, const XPoint& b) {
  const XPoint d = b - a;
  // The cross product's length is the area of the parallelogram on both vectors; divided by its
  // base it leaves the height. With a at the origin, b = (10, 0, 0) and p = (3, 4, 0) this is 40 /
  // 10 = 4.
  return (p - a).Cross(d).Length() / d.Length();
}

// The z at which the vertical through (x, y) meets the plane; false for a vertical plane.
bool VerticalOnto(const AcGePlane& plane, XPoint& p) {
  const AcGeVector3d n = plane.normal();
  if (std::fabs(n.z) < AcGeContext::gTol.equalVector())
    return false;
  const AcGePoint3d o = plane.pointOnPlane();
  // Solves n · (p - o) = 0 for z while x and y stay fixed. With o at the origin and n = (-0.6, 0,
  // 0.8), a point at x = 4 gets z = 2.4 / 0.8 = 3. The division is why near-zero n.z is refused
  // above.
  p.z = o.z - (n.x * (p.x - o.x) + n.y * (p.y - o.y)) / n.z;
  return true;
}

// Appends the points as vertices of the polyline in the object system of its normal; elevation
// from the first point.
void FillPolyline(const std::vector<XPoint>& pts, const AcGeVector3d& normal, AcDbPolyline& pline) {
  pline.reset(false, 0);
  pline.setNormal(normal);
  for (size_t i = 0; i < pts.size(); ++i) {
    // In a plane with this normal all points share one e.z, so the first can supply the elevation
    // for the whole polyline. A point off that plane loses its offset, as only e.x and e.y are
    // stored.
    const AcGePoint3d e = DbWorldToEcs(normal, pts[i].AsPoint());
    if (i == 0)
      pline.setElevation(e.z);
    pline.addVertexAt(static_cast<unsigned>(i), AcGePoint2d(e.x, e.y), 0.0, -1.0, -1.0);
  }
}

// A flat (z 0) closed polyline of the polygon, bulges kept.
AcDbPolyline* FlatPolyline(const XPoly2D& poly) {
  auto* pl = new AcDbPolyline();
  for (size_t i = 0; i < poly.GetCount(); ++i)
    pl->addVertexAt(static_cast<unsigned>(i), AcGePoint2d(poly[i].x, poly[i].y), poly.GetBulge(i));
  pl->setClosed(true);
  return pl;
}

// The first region of the curves; the others are deleted.
AcDbRegion* FirstRegion(const AcDbVoidPtrArray& curves) {
  AcDbVoidPtrArray regions;
  if (AcDbRegion::createFromCurves(curves, regions) != Acad::eOk)
    return nullptr;
  AcDbRegion* first = nullptr;
  // The created regions belong to the caller, so the surplus ones are deleted here and the first
  // is handed on for the caller to delete. The curves are only borrowed.
  for (void* r : regions) {
    if (first == nullptr)
      first = static_cast<AcDbRegion*>(r);
    else
      delete static_cast<AcDbRegion*>(r);
  }
  return first;
}

AcDbRegion* RegionOf(const XPoly2D& poly) {
  // A low count alone does not refuse the polygon, because two nodes joined by arcs can already
  // enclose an area.
  if (poly.GetCount() < 3 && !poly.IsValid())
    return nullptr;
  // The array holds a bare pointer, so this owner must live until FirstRegion has returned.
  std::unique_ptr<AcDbPolyline> pl(FlatPolyline(poly));
  AcDbVoidPtrArray curves;
  curves.append(pl.get());
  return FirstRegion(curves);
}

} // namespace

// Builds the plane from the first point, the next one away from it and the next one off their
// line. For (0,0,0), (0,0,0), (10,0,0), (20,0,0), (20,10,0) these are points 0, 2 and 4, and the
// normal is (0,0,1). The order of those three points decides the normal's side; the remaining
// points are not tested against the plane.
bool SVeskUtil::GetPlane(const XPointList& pts, AcGePlane& plane) {
  const size_t n = pts.GetCount();
  if (n < 3)
    return false;
  const XPoint& p0 = pts[0];
  size_t i1 = 1;
  // Written as a negation so that a distance that is not a number is skipped too. Finding i1 first
  // also keeps DistanceToLine from dividing by zero.
  while (i1 < n && !(pts[i1].Distance(p0) > _distSnap))
    ++i1;
  if (i1 >= n)
    return false;
  size_t i2 = i1 + 1;
  while (i2 < n && DistanceToLine(pts[i2], p0, pts[i1]) <= _distSnap)
    ++i2;
  if (i2 >= n)
    return false;
  XPoint normal = (pts[i1] - p0).Cross(pts[i2] - p0);
  if (!normal.Normalize())
    return false;
  plane.set(p0.AsPoint(), normal.AsVector());
  return true;
}

bool SVeskUtil::GetPlanePlyExtent(const XPointList& pts, const AcGePlane& plane, AcGePoint2d& lowerLeft,
                                  AcGePoint2d& upperRight) {
  if (pts.IsEmpty())
    return false;
  // The box is taken in the plane's own coordinates: corners of a world box turned into a sloping
  // plane's coordinates need not be its lower left and upper right.
  for (size_t i = 0; i < pts.GetCount(); ++i) {
    // Each point counts by its perpendicular foot on the plane, unlike the vertical projection of
    // PolyPrj2Plane.
    const AcGePoint2d uv = plane.paramOf(plane.closestPointTo(pts[i].AsPoint()));
    if (i == 0) {
      // The first point seeds both corners, so no artificial start values are needed; a single
      // point gives a box of zero size.
      lowerLeft = upperRight = uv;
      continue;
    }
    lowerLeft.x = std::min(lowerLeft.x, uv.x);
    lowerLeft.y = std::min(lowerLeft.y, uv.y);
    upperRight.x = std::max(upperRight.x, uv.x);
    upperRight.y = std::max(upperRight.y, uv.y);
  }
  return true;
}

// Moves the points vertically, so the plan shape is kept. The result is built aside and `out`
// stays empty when the plane is vertical. `pts` must not be the same list as `out`, which is
// emptied before it is read. An empty input succeeds here but fails in the polyline overloads.
bool SVeskUtil::PolyPrj2Plane(const XPointList& pts, const AcGePlane& plane, XPointList& out) {
  out.Reset();
  XPointList result;
  for (XPoint p : pts) {
    if (!VerticalOnto(plane, p))
      return false;
    result.Append(p);
  }
  out = std::move(result);
  return true;
}

// Takes only the normal from the plane: there is no vertical shift, the elevation comes from the
// first point, and a vertical plane is accepted.
bool SVeskUtil::PolyPrj2Plane(const XPointList& pts, const AcGePlane& plane, AcDbPolyline& pline) {
  pline.reset(false, 0);
  if (pts.IsEmpty())
    return false;
  FillPolyline(std::vector<XPoint>(pts.begin(), pts.end()), plane.normal(), pline);
  pline.setClosed(true);
  return true;
}

bool SVeskUtil::PolyPrj2Plane(const XPoly2D& poly, const AcGePlane& plane, AcDbPolyline& pline) {
  pline.reset(false, 0);
  if (poly.IsEmpty())
    return false;
  std::vector<XPoint> pts;
  for (size_t i = 0; i < poly.GetCount(); ++i) {
    XPoint p = poly[i];
    if (!VerticalOnto(plane, p))
      return false;
    pts.push_back(p);
  }
  // Reached only when every point was projected, so a failure leaves the polyline empty.
  // FillPolyline writes zero bulges, so arcs of the polygon become their chords.
  FillPolyline(pts, plane.normal(), pline);
  pline.setClosed(poly.IsClosed());
  return true;
}

// The sign of PathArea sorts the polygons: negative (counter-clockwise) adds area, anything else
// cuts it. A 100 x 100 outer with a 20 x 20 hole inside gives a region of 9600. The caller owns
// the result; without an outer it is null.
AcDbRegion* SVeskUtil::AsRegion2d(const std::vector<XPoly2D>& polys) {
  const XPoly2D* main = nullptr;
  std::vector<const XPoly2D*> outers, holes;
  for (const XPoly2D& p : polys) {
    if (p.PathArea() < 0.0) {
      if (main == nullptr)
        main = &p;
      else
        outers.push_back(&p);
    } else {
      holes.push_back(&p);
    }
  }
  if (main == nullptr)
    return nullptr;
  AcDbRegion* region = RegionOf(*main);
  if (region == nullptr)
    return nullptr;
  // Holes go last so that all unions come before the first subtraction; otherwise an outer united
  // later could fill a hole already cut.
  outers.insert(outers.end(), holes.begin(), holes.end());
  for (const XPoly2D* p : outers) {
    std::unique_ptr<AcDbRegion> piece(RegionOf(*p));
    if (!piece)
      continue; // a polygon without inside adds and takes nothing
    const AcDb::BoolOperType op = p->PathArea() < 0.0 ? AcDb::kBoolUnite : AcDb::kBoolSubtract;
    if (region->booleanOper(op, piece.get()) != Acad::eOk) {
      // A failed operation discards the whole region, so a half-combined shape is never returned.
      delete region;
      return nullptr;
    }
  }
  return region;
}

AcDbRegion* SVeskUtil::AsRegion(const AcDbPolyline& pline) {
  AcDbVoidPtrArray curves;
  // The array takes non-const pointers, hence the cast; the polyline stays the caller's.
  curves.append(const_cast<AcDbPolyline*>(&pline));
  return FirstRegion(curves);
}

AcDbRegion* SVeskUtil::AsRegion(const XPointList& pts) {
  // Owns the lines until FirstRegion is done. Growth of the vector moves the owners, not the
  // lines, so the pointers in `curves` stay valid.
  std::vector<std::unique_ptr<AcDbLine>> lines;
  AcDbVoidPtrArray curves;
  const size_t n = pts.GetCount();
  for (size_t i = 0; i < n; ++i) {
    const XPoint& a = pts[i];
    // The index wraps to close the outline: with four points, edge 3 runs back to point 0. If the
    // list already repeats its first point, that closing edge has no length and is skipped below.
    const XPoint& b = pts[(i + 1) % n];
    if (!(a.Distance(b) > _distSnap))
      continue;
    lines.push_back(std::make_unique<AcDbLine>(a.AsPoint(), b.AsPoint()));
    curves.append(lines.back().get());
  }
  return FirstRegion(curves);
}

int SVeskUtil::GetOpeningKind(const AcDbEntity* ent) {
  if (TDbCornerWin::cast(ent) != nullptr)
    return 2;
  const TDbOpening* op = TDbOpening::cast(ent);
  if (op == nullptr)
    return 0;
  switch (op->GetKind()) {
  case 0:
  case 7:
    return 1;
  case 1:
  case 3:
  case 4:
  case 5:
    return 2;
  case 6:
  case 8:
    return 3;
  // Zero means both "no opening" and a kind without a group, such as 2, so callers cannot tell
  // these apart.
  default:
    return 0;
  }
}

// Yields the parts of a composite opening as separate objects owned by `out`. `out` stays empty
// for other kinds and after a failed conversion. `opening` must not be owned by `out`, which is
// cleared first.
void SVeskUtil::ParseCompositeOpening(const TDbOpening& opening, std::vector<std::unique_ptr<TDbOpening>>& out) {
  out.clear();
  const TDbOpening* composite = &opening;
  // Declared outside the branch because `composite` may point into it until the last part has been
  // read.
  std::unique_ptr<AcDbEntity> clone;
  if (opening.GetKind() == TDbOpening::kDoorWithWindow || opening.GetKind() == TDbOpening::kDoorWindow) {
    clone.reset(opening.cloneEntity());
    TDbOpening* converted = TDbOpening::cast(clone.get());
    if (converted == nullptr || !converted->ToComposite())
      return;
    composite = converted;
  }
  if (composite->GetKind() != TDbOpening::kComposite)
    return;
  // Parts that give no opening are skipped, so positions in `out` need not match the part indices.
  for (size_t i = 0; i < composite->GetParts().size(); ++i)
    if (TDbOpening* part = composite->PartToOpening(i))
      out.emplace_back(part);
}

bool SVeskUtil::IsLouver(const AcDbEntity* ent) {
  if (ent == nullptr)
    return false;
  XPoly2D outline;
  if (const QelLouver* louver = QelLouver::cast(ent))
    outline = louver->GetOutline2d();
  else if (const AcDbPolyline* pl = AcDbPolyline::cast(ent))
    PolyConvert(pl, outline);
  else
    return false;
  // The layer is required of both entity types: a plain closed polyline on this layer counts as a
  // louver, while a QelLouver on another layer does not.
  if (!EqualsNoCase(ent->layer(), LayerKey2Name("建筑-门窗-天窗")))
    return false;
  return !outline.IsEmpty() && outline.IsClosed() && !outline.IsSelfIntersect();
}

bool SVeskUtil::MatchHandle(const AcDbEntity* ent, const char* text) {
  if (ent == nullptr || text == nullptr)
    return false;
  // Handles are hexadecimal text, so "1a2f" must match "1A2F". The comparison is textual, not
  // numeric: a leading zero makes a difference.
  return EqualsNoCase(ent->getAcDbHandle().ascii(), text);
}

namespace {

// Projects each plan outline onto the roof face above it and appends it to `out`.
void ProjectRoofPieces(const std::vector<XPoly2D>& pieces, const std::vector<AcDbEntity*>& entities,
                       DList<XPointList>& out) {
  // Faces and grid are prepared once for all pieces; each piece then tries only the faces near its
  // inside point.
  const std::vector<SRoofFace> faces = PrepareRoofFaces(entities);
  const PlanBoxGrid grid = RoofFaceGrid(faces);
  // Iterates over copies, so turning a clockwise piece round leaves the caller's outlines as they
  // were.
  for (XPoly2D poly : pieces) {
    if (poly.PathArea() > 0.0)
      poly.Reverse();
    AcGePlane plane;
    auto pts = std::make_unique<XPointList>();
    // The order matters: FindRoofPlane fills the plane that the projection reads, and a failed
    // search skips the projection. A piece that fails is reported and left out while the others go
    // on.
    if (!FindRoofPlane(poly, faces, grid, plane) || !SVeskUtil::PolyPrj2Plane(poly.ToPointList(), plane, *pts)) {
      adsout << "\n找不出屋顶板平面!";
      continue;
    }
    out.Append(pts.release());
  }
}

} // namespace

// Takes every region as it is, without cutting holes. True means that regions were found, not that
// each got a roof plane, so `out` may receive fewer outlines than there are regions.
bool SVeskUtil::CalRoofOutline3d(const std::vector<AcDbEntity*>& entities, DList<XPointList>& out, double tolerance) {
  XSearchRegionFromCurve search;
  if (!CollectRoofRegions(entities, search, tolerance))
    return false;
  std::vector<XPoly2D> pieces;
  for (const XRegion& region : search.GetRegions()) {
    XPoly2D poly;
    if (region.CenterPoly2D(poly) == 5100)
      pieces.push_back(std::move(poly));
  }
  ProjectRoofPieces(pieces, entities, out);
  return true;
}

bool SVeskUtil::CalRoofOutline3dEx(const std::vector<AcDbEntity*>& entities, DList<XPointList>& out,
                                   double tolerance) {
  XSearchRegionFromCurve search;
  if (!CollectRoofRegions(entities, search, tolerance))
    return false;
  std::vector<XPoly2D> pieces;
  // An outer with one hole comes back as two hole-free pieces, so one region can give several
  // outlines. With false, a region that exactly fills a hole is dropped rather than roofed.
  GroupOutlinesWithHoles(search, pieces, false);
  ProjectRoofPieces(pieces, entities, out);
  return true;
}

// True only when a self-crossing was found and removed. False covers both an outline that had none
// and one that still crosses itself after trimming; the polygon may have changed in either case,
// since Compress runs first.
bool SVeskUtil::TrimSelfInter(XPoly2D& poly) {
  poly.Compress();
  if (!poly.IsSelfIntersect())
    return false;
  adsout << "\n 发现轮廓自交!";
  poly.AutoTrimSelf();
  if (poly.IsSelfIntersect())
    return false;
  adsout << "已经自动裁剪.";
  return true;
}

// Merges faces directly instead of searching plan regions, so vertical and downward faces are not
// filtered out here. The result is true even when no face was found.
bool SVeskUtil::CalRoofOutline3d2(const std::vector<AcDbEntity*>& entities, DList<SPoly3d>& out, double) {
  std::vector<SFaceGroup> groups;
  for (AcDbEntity* ent : entities)
    if (const AcDbFace* face = AcDbFace::cast(ent))
      AddFaceToGroups(groups, face);
  CPoly3dReceiver receiver(out);
  MergeFaceGroups(groups, receiver);
  // The counts are read from the receiver, so this must follow the merge that feeds it.
  adsout << StrFormat("\n已经把%ld个面转换成了%ld个多边形", receiver.faceTotal, receiver.accepted);
  return true;
}
