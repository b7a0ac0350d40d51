// Doe2Surfaces.cpp - the SPACE block of a room and the blocks of its surfaces (exterior,
// interior and underground walls, ground floors, roofs and exterior floors as rectangles,
// polygons or triangle pieces, doors), and the geometry rules that give their DOE-2 values.
#include "simlink/CDoe2File.h"

#include "simlink/CDoe2.h"
#include "simlink/Doe2Geometry.h"
#include "simlink/Doe2Names.h"
#include "simlink/Doe2Switches.h"

#include "app/ToleranceHelpers.h"
#include "model/SEFloor.h"
#include "model/SEMainEnclosure.h"
#include "model/SEOpening.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "records/CPrRoomType.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/DornOptionQueries.h"
#include "settings/TWorkSet.h"

#include "draftkernel/CoordFrame.h"
#include "draftkernel/PolyConvert.h"
#include "draftkernel/XPoly2D.h"
#include "draftkernel/XPolygonEx.h"
#include "draftkernel/XPushPrec.h"

#include "cad/AcGeMatrix3d.h"
#include "cad/AcGePlane.h"

#include "base/AdsOut.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kDeg = 180.0 / std::numbers::pi;
constexpr double kMinSide = 0.001;  // m: shorter sides are left out
constexpr double kMaxSide = 610.0;  // m: the largest side DOE-2 takes
constexpr double kMinPolyArea = 0.01;
constexpr double kMinSpaceArea = kDoe2MinSpaceArea;
constexpr double kTrianglePrec = 1e-6;
constexpr const char* kBreak = "\n          "; // a line break and ten blanks

// Written as a negated range test so that a NaN side also counts as out of range.
bool OutOfRange(double v) { return !(v >= kMinSide && v <= kMaxSide); }

// π/2 - a brought into [0, 2π] by whole turns (2π stays), its magnitude.
double TurnToDoe2(double planAngle) {
  // The plan angle runs counterclockwise from the x axis and the result clockwise from the y axis:
  // 0 gives π/2, and π gives -π/2, which one turn brings to 3π/2.
  double a = kPi / 2.0 - planAngle;
  // An infinite angle would keep the loops below running for ever, so anything not finite goes
  // back as it came.
  if (!std::isfinite(a))
    return a;
  while (a < 0)
    a += kTwoPi;
  while (a > kTwoPi)
    a -= kTwoPi;
  return std::fabs(a);
}

// Tilt is in radians here. Both 0 (facing up) and π (facing down) count as horizontal.
bool IsHorizontal(double tilt) { return std::fabs(tilt) < _angSnap || std::fabs(tilt - kPi) < _angSnap; }

// The outline as a plan polygon in its own plane, repeated points removed.
XPoly2D PlanOf(const SEEnclosure& e) {
  XPoly2D p;
  e.GetFacePoly(p);
  p.Compress();
  return p;
}

// The world points of the outline's vertices, in outline order.
std::vector<XPoint> WorldVertices(const AcDbPolyline& pl) {
  std::vector<XPoint> out;
  for (unsigned i = 0; i < pl.numVerts(); ++i) {
    AcGePoint3d p;
    pl.getPointAt(i, p);
    out.emplace_back(p);
  }
  return out;
}

// The room on the other side of the current one, when the file defines its SPACE block: DOE-2
// takes no NEXT-TO a space it does not know.
SESpace* WrittenNeighbour(SEEnclosure& e, const SESpace* current) {
  auto* main = dynamic_cast<SEMainEnclosure*>(&e);
  SESpace* next = main ? main->GetNeighbour(current) : nullptr;
  // The area limit is the one WriteSpace applies before it writes a SPACE block. The two tests
  // must change together, or a wall could name a space that the file does not hold.
  return next && next->GetBaseArea() >= kMinSpaceArea ? next : nullptr;
}

} // namespace

// ---- Geometry ----

XPoint Doe2EcsToWorld(const XPoint& p, const XPoint& normal) {
  XPoint w = p;
  return w.TransformBy(GetEcs2WcsMatrix(normal));
}

// The inverse of Doe2EcsToWorld for the same normal, so a point taken through both comes back to
// itself.
XPoint Doe2WorldToEcs(const XPoint& p, const XPoint& normal) {
  XPoint e = p;
  return e.TransformBy(GetEcs2WcsMatrix(normal).inverse());
}

std::string GetSurfaceConsName(SEEnclosure& e) {
  switch (e.GetEnclosureType()) {
  case 2:
  case 10:
    return MakeWallConsName(e);
  case 9:
    // The type number alone does not prove the class, so an enclosure of type 9 that is no SEFloor
    // falls back to the general name.
    if (auto* floor = dynamic_cast<SEFloor*>(&e))
      return MakeFloorConsName(*floor);
    return MakeConsName(e);
  default:
    return MakeConsName(e);
  }
}

// Collects the elements whose construction is not in m_setDefinedCons. An entry carries the handle
// when the enclosure has one, which tells apart elements of equal name. Each entry is kept once,
// however many pieces of the surface ask for it.
void CDoe2File::NoteConsName(SEEnclosure& e, const std::string& elementName, const std::string& cons) {
  if (m_setDefinedCons.count(cons))
    return;
  const std::string entry = elementName + (e.IsEmptyHandle() ? std::string() : "（句柄 " + e.GetHandle() + "）");
  if (std::find(m_lstNoConstruction.begin(), m_lstNoConstruction.end(), entry) == m_lstNoConstruction.end())
    m_lstNoConstruction.push_back(entry);
}

// The name is returned even when the construction is not defined; the element is then only noted
// in the list and its block is still written.
std::string CDoe2File::SurfaceConsName(SEEnclosure& e, const std::string& elementName) {
  const std::string cons = GetSurfaceConsName(e);
  NoteConsName(e, elementName, cons);
  return cons;
}

double GetRectAzimuth(SEEnclosure& e) { return TurnToDoe2(e.GetAzimuth()); }

// The azimuth for surfaces given by a polygon. A horizontal face has no direction in plan and gets
// the fixed value π, whichever way it faces; WriteRoofPolygon replaces that value for faces turned
// down.
double GetPolygonAzimuth(SEEnclosure& e) {
  if (IsHorizontal(e.GetTilt()))
    return kPi;
  double a = e.GetAzimuth();
  KeepInCyc(a, 0.0, kTwoPi);
  // The same change of direction as in TurnToDoe2, but with the whole turn added first: an azimuth
  // of π gives 2π - π + π/2 = 3π/2.
  double r = kTwoPi - a + kPi / 2.0;
  return KeepInCyc(r, 0.0, kTwoPi);
}

// An exterior floor drawn flat has tilt 0, like a roof, but its outside is below. It is reported
// as π, so callers that need the drawn tilt, such as IsFlatExtFloor, must ask the enclosure
// itself.
double GetSurfaceTilt(SEEnclosure& e) {
  const double tilt = e.GetTilt();
  if (e.GetEnclosureType() == kDoe2ExtFloorKind && std::fabs(tilt) < _angSnap)
    return kPi;
  return tilt;
}

// The two vertical cases come first because the plan projection of such a normal has no length and
// so no angle. Up gives π and down gives 0. Any other normal goes by its projection: (1, 0, 0) has
// plan angle 0 and gives π/2.
double GetNormalAzimuth(const XPoint& v) {
  const double up = v.AsVector().angleTo(AcGeVector3d::kZAxis);
  if (up < _angSnap)
    return kPi;
  if (std::fabs(up - kPi) < _angSnap)
    return 0.0;
  return TurnToDoe2(XPoint(v.x, v.y, 0.0).Angle2d());
}

// Finds the corner of the rectangle that has the face's area and the proportions of its bounding
// box, with the box's upper corner held fixed. A triangle of area 12 in a 6 by 4 box has s = √(24
// / 12) = 1.414, so the rectangle is 4.243 by 2.828 and the corner lies that far back from hi. For
// a true rectangle along the plane's axes s is 1 and the corner is lo.
XPoint GetRectOrigin(SEEnclosure& e, bool toWorld) {
  XPoly2D p;
  e.GetFacePoly(p);
  const double area = p.Area();
  XPoint lo, hi;
  p.GetExtend(lo, hi);
  const XPoint d = hi - lo;
  const double s = std::sqrt(std::fabs(d.x * d.y) / area);
  // A face without area has no equivalent rectangle; its writers leave it out by its size.
  XPoint c = area > 0 && std::isfinite(s) && s > 0 ? hi - d / s : lo;
  // Both corners are transformed, because the step below may mix a coordinate of hi into the
  // result and the two must be in the same system.
  if (toWorld) {
    const XPoint n = e.GetNormal();
    c = Doe2EcsToWorld(c, n);
    hi = Doe2EcsToWorld(hi, n);
  }
  // A face with tilt 0 takes its x from the upper corner. The test uses GetSurfaceTilt, so a flat
  // exterior floor, reported as π, keeps the x of the lower corner.
  if (std::fabs(GetSurfaceTilt(e)) < _angSnap)
    c.x = hi.x;
  return c;
}

// Gives the opening's offset from its host's corner. Both corners are taken in plane coordinates
// rather than world ones, and only the magnitudes are kept. Without a host the opening's own
// corner is the result. On a face with tilt 0 the x and y offsets change places.
XPoint GetOpeningPosition(SEOpening& opening) {
  XPoint d = GetRectOrigin(opening, false);
  if (SEMainEnclosure* host = opening.GetHost())
    d = d - GetRectOrigin(*host, false);
  if (std::fabs(GetSurfaceTilt(opening)) < _angSnap)
    return XPoint(std::fabs(d.y), std::fabs(d.x), std::fabs(d.z));
  return XPoint(std::fabs(d.x), std::fabs(d.y), std::fabs(d.z));
}

// Tests four points for a rectangle in any plan direction; the outputs are optional and stay
// untouched when the answer is false. For (0,0), (4,0), (4,3), (0,3) the width is 4, the height 3,
// and the azimuth π, since the side from point 0 to point 1 looks along negative y.
bool IsRectangleOutline(const XPoly2D& poly, XPoint* corner, double* width, double* height, double* azimuth) {
  if (poly.GetCount() != 4)
    return false;
  double dir[4], len[4];
  for (size_t i = 0; i < 4; ++i) {
    const XPoint side = poly[(i + 1) % 4] - poly[i];
    dir[i] = std::atan2(side.y, side.x);
    len[i] = side.Length2d();
  }
  // Cosines near zero mean right angles at two corners and a sine near zero means that sides 0 and
  // 2 are parallel. Using cosine and sine avoids trouble where atan2 jumps between -π and π. The
  // negated comparisons also reject NaN coordinates.
  if (!(std::fabs(std::cos(dir[0] - dir[1])) < _angSnap) || !(std::fabs(std::cos(dir[2] - dir[3])) < _angSnap) ||
      !(std::fabs(std::sin(dir[0] - dir[2])) < _angSnap) || !(std::fabs(len[0] - len[2]) < _distSnap) ||
      !(std::fabs(len[1] - len[3]) < _distSnap))
    return false;
  // The vector from point 3 to point 0 is square to side 0 and points out of the rectangle across
  // it, so this is the azimuth of that side's outward normal.
  if (azimuth)
    *azimuth = GetNormalAzimuth(XPoint(poly[0].x - poly[3].x, poly[0].y - poly[3].y, 0.0));
  if (corner)
    *corner = poly[0];
  if (width)
    *width = len[0];
  if (height)
    *height = len[1];
  return true;
}

bool IsFlatExtFloor(SEEnclosure& e) {
  return e.GetEnclosureType() == kDoe2ExtFloorKind && std::fabs(e.GetTilt()) < _angSnap;
}

// Fills target with a copy of the outline. For a flat exterior floor the copy is mirrored in its
// own plane, which turns its normal over while the world points stay where they are. On false the
// target must not be used.
bool MakeTurnedOutline(SEEnclosure& e, AcDbPolyline& target) {
  if (!CopyObjectFields(e.GetPolygon(), target))
    return false;
  if (IsFlatExtFloor(e)) {
    const XPoint n = e.GetNormal();
    // The mirror plane has to pass through the outline's own elevation; a plane through the world
    // origin would move the floor to the other side of it.
    const XPoint origin = Doe2EcsToWorld(XPoint(0, 0, target.elevation()), n);
    target.transformBy(AcGeMatrix3d::mirroring(AcGePlane(origin.AsPoint(), n.AsVector())));
  }
  return true;
}

// Triangles of the outline's vertices (world points), the outline turned clockwise in plan first.
std::vector<XTriangle> TriangulateOutline(SEEnclosure& e) {
  std::vector<XPoint> q = WorldVertices(e.GetPolygon());
  XPoly2D plan;
  PolyConvert(&e.GetPolygon(), plan);
  // A positive path area means counterclockwise. Giving all outlines the same direction lets the
  // piece writers decide the facing by the order of the points alone.
  if (plan.PathArea() > 0)
    std::reverse(q.begin(), q.end());
  XPolygonEx poly;
  for (const XPoint& p : q)
    poly.AppendNode(p);
  std::vector<XTriangle> triangles;
  // The finer tolerance has to be in force while Trianglize runs, so this object must be declared
  // before the call.
  XPushPrec prec(kTrianglePrec, _angSnap);
  poly.Trianglize(triangles);
  return triangles;
}

// ---- SPACE ----

void CDoe2File::WriteSpace(SESpace& space) {
  // The negated test also refuses a NaN area. A room left out here is also no NEXT-TO target,
  // because WrittenNeighbour uses the same limit.
  if (!(space.GetBaseArea() >= kMinSpaceArea)) {
    adsout << "\n房间面积过小:" << space.GetCode() << "[" << space.GetDesc() << "]";
    return;
  }
  m_strElement = space.GetSpaceName();
  WriteLine(StrFormat("$ Room %s %s**********", space.GetCode(), space.GetDesc()));
  WriteLine(space.GetSpaceName() + " SPACE");
  WriteLine("    SPACE-CONDITIONS " + space.GetSpaceCondition());
  const SEStorey* storey = space.GetStorey();
  if (storey && storey->GetStoreyCount() > 1)
    WriteLine(StrFormat("    FLOOR-MULTIPLIER=%d", storey->GetStoreyCount()));
  const double area = CVesStdSetting::g_stdSet.IsDoe2AreaEx() ? space.GetOuterMinusAreaM2() : space.GetBaseArea();
  // Four significant digits, not four decimals: 123.456 is written as 123.5.
  WriteLine(Fmt("    AREA= %.4g", area));
  double volume = space.GetVolume();
  // A volume under 0.001 could print as 0.000, so a small positive one takes its place.
  if (volume < 0.001)
    volume = 0.1;
  WriteLine(Fmt("    VOLUME= %.3f", volume));
  // A room type that supplies fresh air takes the place of infiltration, unless its fresh air is
  // given as the same air changes as the run's winter infiltration.
  bool infiltration = true;
  if (const CPrRoomType* rt = space.GetRoomType()) {
    const bool design = (m_pDoe2 && m_pDoe2->m_iBldgKind == 0) || IsRefBudSpaceParaFromDesigned();
    const double fresh = rt->GetFreshAirFlow2(design);
    const double winter = m_pDoe2 ? m_pDoe2->m_dAirChange : 0.0;
    // With a winter rate of 1.0, fresh air of 1.0 air changes keeps infiltration, while fresh air
    // of 2.0 air changes or a positive flow in another unit turns it off. A room type without
    // fresh air keeps it as well.
    if (rt->FAFUnit == tagPrRoomType::UT_AIR_CHANGE && std::fabs(fresh - winter) < 0.001)
      infiltration = true;
    else if (fresh > 0.000001)
      infiltration = false;
  }
  if (IsCalSpaceNR() && infiltration && !m_strInfSch.empty()) {
    WriteLine("    INF-METHOD=AIR-CHANGE");
    // The figure written is the height without the slab, held between 0 and 370: a height of 3.0
    // with a slab of 0.12 gives 2.880.
    const double flow = std::clamp(space.GetHeight() - GetSlabThickness(), 0.0, 370.0);
    WriteLine(Fmt("    INF-FLOW/AREA=%.3f", flow));
    WriteLine("    INF-SCHEDULE=" + m_strInfSch);
  }
  WriteLine("   ..");
  WriteBlankLine();
}

// ---- Rectangles ----

std::string CDoe2File::ShadingSuffix(SEEnclosure& e, double width, bool noSelfShade) const {
  std::string s;
  if (g_bDoe2Improved) {
    // Whole metres from 1 to 40: a width of 0.3 rounds to 0 and becomes 1, and 55 becomes 40. A
    // NaN width passes through the clamp, hence the finite test before the conversion to int.
    const double rounded = std::clamp(std::round(width), 1.0, 40.0);
    s += StrFormat(" S-D=%d", std::isfinite(rounded) ? static_cast<int>(rounded) : 1);
  }
  s += e.HasFeature(SEEnclosure::kShadeSimFace) || noSelfShade ? " S-S=NO" : " S-S=YES";
  // The suffix carries the terminator of the block, so it must be the last text a writer adds.
  return s + "  ..";
}

// Gathers what the rectangle writers share and tells whether the sides are within limits. The
// construction is noted even when the answer is false. Callers ask this before they count the
// surface, so a rejected one uses up no place in the count.
bool CDoe2File::RectValues(SEEnclosure& e, bool exchange, SRectValues& v) {
  v.name = MakeSurfaceName(e);
  m_strElement = v.name;
  v.cons = SurfaceConsName(e, v.name);
  v.w = e.GetWidth();
  if (!(v.w > 0))
    return false; // no width: no rectangle (and no division by zero)
  // The height comes from the area, so a face that is no rectangle keeps its area: width 4 and
  // area 10 give 2.5.
  v.h = e.GetBaseArea() / v.w;
  v.az = GetRectAzimuth(e) * kDeg;
  v.tilt = GetSurfaceTilt(e) * kDeg;
  // For horizontal faces width and height change places when the caller asks for it.
  // WriteGroundFloor does not, as it writes only the area.
  if (exchange && (std::fabs(v.tilt) < _angSnap || std::fabs(v.tilt - 180.0) < _angSnap))
    std::swap(v.w, v.h);
  v.corner = GetRectOrigin(e, true);
  return !OutOfRange(v.w) && !OutOfRange(v.h);
}

void CDoe2File::WriteExtWall(SEEnclosure& e) {
  SRectValues v;
  if (!RectValues(e, true, v) || !CountExtSurface())
    return;
  WriteLine(Fmt("%s E-W CONS %s X=%.3f Y=%.3f Z=%.3f", v.name, v.cons, v.corner.x, v.corner.y, v.corner.z));
  WriteLine(Fmt("    WIDTH= %.3f HEIGHT=%.3f AZ=%.1f TILT=%.1f", v.w, v.h, v.az, v.tilt) + ShadingSuffix(e, v.w));
}

void CDoe2File::WriteIntWall(SEEnclosure& e) {
  SRectValues v;
  if (!RectValues(e, true, v))
    return;
  SESpace* next = WrittenNeighbour(e, m_pCurSpace);
  // The neighbour is looked up before the count, so a wall with nothing to adjoin is dropped
  // uncounted. This holds for adiabatic walls too, although their block names no neighbour.
  if (!next || !CountIntSurface())
    return;
  WriteLine(Fmt("%s I-W CONS %s X= %.3f Y= %.3f Z=%.3f", v.name, v.cons, v.corner.x, v.corner.y, v.corner.z));
  WriteLine(Fmt("    WIDTH= %.3f HEIGHT=%.3f AZ=%.1f TILT=%.1f", v.w, v.h, v.az, v.tilt));
  if (e.IsInsulate())
    WriteLine("    I-W-TYPE=ADIABATIC");
  else
    WriteLine(" NEXT-TO " + next->GetSpaceName());
  WriteLine("  ..");
}

void CDoe2File::WriteUndergroundWall(SEEnclosure& e) {
  SRectValues v;
  if (!RectValues(e, true, v) || !CountGndSurface())
    return;
  WriteLine(Fmt("%s U-W CONS %s X= %.3f Y= %.3f Z=%.3f", v.name, v.cons, v.corner.x, v.corner.y, v.corner.z));
  WriteLine(Fmt("    WIDTH= %.3f HEIGHT=%.3f AZ=%.1f TILT=%.1f  ..", v.w, v.h, v.az, v.tilt));
}

void CDoe2File::WriteGroundFloor(SEEnclosure& e) {
  SRectValues v;
  if (!RectValues(e, false, v))
    return;
  WriteLine(Fmt("%s U-W CONS %s AREA= %.3f ..", v.name, v.cons, e.GetBaseArea()));
}

// True only when the block was written. The sides kept in m_dRectRoofW and m_dRectRoofH are those
// after the exchange in RectValues, and a rejected surface leaves the earlier values standing.
bool CDoe2File::WriteRectSurface(SEEnclosure& e, int roof) {
  SRectValues v;
  if (!RectValues(e, true, v) || !CountExtSurface())
    return false;
  WriteLine(Fmt("%s %s CONS %s X=%.3f Y=%.3f Z=%.3f", v.name, roof == 1 ? "ROOF" : "E-W", v.cons, v.corner.x,
                v.corner.y, v.corner.z));
  m_dRectRoofW = v.w;
  m_dRectRoofH = v.h;
  WriteLine(Fmt("    WIDTH= %.3f HEIGHT=%.3f AZ=%.1f TILT=%.1f", v.w, v.h, v.az, v.tilt) +
            ShadingSuffix(e, v.w, veskSet.GetRectRoofNoSD()));
  return true;
}

void CDoe2File::WriteDoor(SEOpening& door) {
  const std::string name = MakeSurfaceName(door), cons = SurfaceConsName(door, name);
  m_strElement = name;
  double w = door.GetWidth();
  if (!(w > 0))
    return;
  double h = door.GetBaseArea() / w;
  const XPoint pos = GetOpeningPosition(door);
  if (OutOfRange(w) || OutOfRange(h))
    return;
  // When the host's CalMainArea is practically zero, the door gives up a millimetre of height:
  // 2.100 is written as 2.099.
  if (SEMainEnclosure* host = door.GetHost(); host && std::fabs(host->CalMainArea()) < 0.001)
    h -= 0.001;
  WriteLine(Fmt("    %s DOOR CONS %s", name, cons));
  WriteLine(Fmt("    X= %.3f Y= %.3f WIDTH= %.3f HEIGHT= %.3f", pos.x, pos.y, w, h));
  WriteLine("  ..");
}

// ---- Polygons ----

void CDoe2File::WriteTrianglePolygon(const std::string& name, const XTriangle& t, bool reversed) {
  // The polygon starts at the vertex with the lowest y, and among equals at the one with the
  // smallest x. For (4,0), (0,3), (0,0) that is the third vertex.
  int s = 0;
  for (int k = 1; k < 3; ++k) {
    const double dy = t[k].y - t[s].y;
    if (dy <= -0.000001 || (std::fabs(dy) < 0.000001 && t[k].x < t[s].x))
      s = k;
  }
  std::string text = name + "=POLYGON ";
  for (int k = 0; k < 3; ++k) {
    // The index runs from -2 to 4, so this relies on XTriangle wrapping its index round the three
    // vertices. Going backwards keeps the starting vertex and turns the piece over.
    const XPoint& p = t[reversed ? s - k : s + k];
    text += Fmt("( %.3f, %.3f, %.3f)", p.x, p.y, p.z);
    if (k == 0 || k == 2)
      text += kBreak;
  }
  WriteRaw(text + " ..");
}

XPoint CDoe2File::WritePlanPolygon(SEEnclosure& e, const XPoly2D& plan, const std::string& name) {
  // The plan polygon holds the outline's own plane coordinates: its world points come from the
  // outline's own normal. (Turning the normal of an upward-facing exterior floor over before this
  // transform would mirror the points and negate their height; the turned outline has the same
  // world points, so they are taken from the outline as it stands.)
  const XPoint n = e.GetNormal();
  // The first vertex becomes the polygon's own origin. It is returned so that the caller can place
  // the surface there with X, Y and Z.
  const XPoint o = plan.GetCount() ? Doe2EcsToWorld(plan[0], n) : XPoint();
  std::string text = name + "=POLYGON ";
  for (size_t k = 0; k < plan.GetCount(); ++k) {
    const XPoint q = Doe2EcsToWorld(plan[k], n);
    // Only differences in plan are written: world points (10,5) and (14,5) become (0,0) and (4,0).
    text += Fmt("( %.6f, %.6f)", q.x - o.x, q.y - o.y);
    if (k % 2 == 0)
      text += kBreak;
  }
  WriteRaw(text + " ..");
  return o;
}

void CDoe2File::WriteIntPolygon(SEEnclosure& e) {
  XPoly2D p = PlanOf(e);
  if (p.GetCount() < 3)
    return;
  // Brings the outline to clockwise order in its own plane, whichever way it was drawn.
  if (p.PathArea() > 0)
    p.Reverse();
  if (!(p.Area() >= kMinPolyArea))
    return;
  const std::string name = MakeSurfaceName(e), poly = MakePolygonName(e), cons = SurfaceConsName(e, name);
  m_strElement = name;
  SESpace* next = WrittenNeighbour(e, m_pCurSpace);
  // Both tests come before the polygon is written, so that no POLYGON block is left without a wall
  // using it.
  if (!next || !CountIntSurface())
    return;
  const XPoint o = WritePlanPolygon(e, p, poly);
  WriteBlankLine();
  WriteLine(Fmt("%s I-W CONS %s", name, cons));
  WriteLine("    POLYGON= " + poly);
  WriteLine(Fmt("    X=%.3f Y=%.3f Z=%.3f", o.x, o.y, o.z));
  WriteLine(Fmt("    AZ=%.1f TILT=%.1f", GetPolygonAzimuth(e) * kDeg, GetSurfaceTilt(e) * kDeg));
  WriteLine(" NEXT-TO " + next->GetSpaceName() + "  ..", " ");
}

void CDoe2File::WriteIntTriangle(SEEnclosure& e, const XTriangle& t, int index) {
  const std::string name = MakeSurfaceName(e) + StrFormat("P%d", index);
  m_strElement = name;
  const std::string poly = MakePolygonName(e) + StrFormat("P%d", index);
  // The construction is looked up under the name of the whole surface, so all its pieces share one
  // entry in the list of undefined constructions.
  const std::string cons = SurfaceConsName(e, MakeSurfaceName(e));
  SESpace* next = WrittenNeighbour(e, m_pCurSpace);
  if (!next || !CountIntSurface())
    return;
  WriteTrianglePolygon(poly, t, false);
  WriteBlankLine();
  WriteLine(Fmt("%s I-W CONS %s", name, cons));
  // A piece needs no X, Y, Z, azimuth or tilt, because its polygon holds world points.
  WriteLine("    POLYGON= " + poly + " NEXT-TO " + next->GetSpaceName() + "  ..", " ");
}

void CDoe2File::WriteRoofPieces(SEEnclosure& e) {
  int i = 0;
  for (const XTriangle& t : TriangulateOutline(e))
    WriteRoofTriangle(e, t, ++i);
}

void CDoe2File::WriteRoofTriangle(SEEnclosure& e, const XTriangle& t, int index) {
  const std::string name = MakeSurfaceName(e) + StrFormat("P%d", index);
  m_strElement = name;
  const std::string poly = MakePolygonName(e) + StrFormat("P%d", index);
  const std::string cons = SurfaceConsName(e, MakeSurfaceName(e));
  if (!CountExtSurface())
    return;
  // Pieces of an exterior floor are written in reverse order, so they face the opposite way from
  // those of a roof.
  WriteTrianglePolygon(poly, t, e.GetEnclosureType() == kDoe2ExtFloorKind);
  WriteBlankLine();
  WriteLine(Fmt("%s ROOF CONS %s", name, cons));
  WriteLine("    POLYGON= " + poly + ShadingSuffix(e, e.GetWidth()));
}

void CDoe2File::WriteRoofPolygon(SEEnclosure& e) {
  const XPoly2D p = PlanOf(e);
  if (p.GetCount() < 3 || !(p.Area() >= kMinPolyArea))
    return;
  const std::string name = MakeSurfaceName(e), poly = MakePolygonName(e), cons = SurfaceConsName(e, name);
  m_strElement = name;
  if (!CountExtSurface())
    return;
  AcDbPolyline turned;
  if (!MakeTurnedOutline(e, turned)) {
    Fail("无法复制面的轮廓：" + name);
    return;
  }
  XPoly2D plan;
  PolyConvertInPlane(turned, plan);
  std::string text;
  AppendPolygon(plan, poly, text);
  WriteRaw(text);
  WriteBlankLine();
  // The polygon is written in the plane of the turned outline, and its first vertex as a world
  // point places the surface.
  AcGePoint3d first;
  turned.getPointAt(0, first);
  const double tilt = GetSurfaceTilt(e) * kDeg;
  // GetPolygonAzimuth gives 180 for every horizontal face; one facing down must get 0 here, as
  // GetNormalAzimuth also has it.
  const double az = std::fabs(tilt - 180.0) < 0.0001 ? 0.0 : GetPolygonAzimuth(e) * kDeg;
  WriteLine(Fmt("%s ROOF CONS %s", name, cons));
  WriteLine("    POLYGON= " + poly);
  WriteLine(Fmt("    X=%.3f Y=%.3f Z=%.3f", first.x, first.y, first.z));
  WriteLine(Fmt("    AZ=%.1f TILT=%.1f", az, tilt));
  WriteLine(ShadingSuffix(e, e.GetWidth()));
}
