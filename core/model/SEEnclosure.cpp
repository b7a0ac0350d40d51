// SEEnclosure.cpp - face geometry, kind, group key, orientation, copy and walk of an enclosure.
#include "model/SEEnclosure.h"

#include "draftkernel/PolyConvert.h"

#include "model/CBldgScanner.h"
#include "model/CPtrMap.h"
#include "model/FaceGeometry.h"
#include "model/ModelModes.h"
#include "model/PolygonShape.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"

#include "foundation/ObjectCopy.h"
#include "records/CPrEnclose.h"
#include "records/StructGroupKeys.h"
#include "settings/CVesStdSetting.h"
#include "settings/SStdBuildingInfo.h"
#include "settings/TWorkSet.h"

#include "cad/AcGeMatrix3d.h"
#include "cad/AcGePoint3d.h"
#include "cad/AcGeVector3d.h"
#include "draftkernel/CoordFrame.h"
#include "draftkernel/Entity.h"
#include "draftkernel/FaceVolume.h"
#include "draftkernel/XPoly2D.h"
#include "draftkernel/XPushPrec.h"

#include <cmath>
#include <numbers>

namespace {

// The standard's azimuth classes read only the building's north; the model answers that alone
// here (the absorptance means of the same interface are not asked by the orientation test).
class CNorthOfBuilding final : public SStdBuildingInfo {
public:
  explicit CNorthOfBuilding(double north) : m_north(north) {}
  double GetNorthAngle() const override { return m_north; }
  double GetMeanExWallAbsorbCo(int) const override { return std::nan(""); }
  double GetMeanExWallAbsorbCoNoModi(int) const override { return std::nan(""); }

private:
  double m_north;
};

// Inner wall between two spaces: a staircase on one side makes it an apartment wall, else the
// spaces' air control decides.
std::string InnerWallGroupKey(const SESpace* l, const SESpace* r) {
  if (!l || !r)
    return "内墙";
  // The staircase test goes first: a wall between a stair and another space is named by it even
  // when both sides share the same air control.
  if (l->IsStairSpace() != r->IsStairSpace())
    return "户墙";
  const bool la = l->IsAirControl();
  const bool ra = r->IsAirControl();
  if (la && ra)
    return "内墙";
  if (!la && !ra)
    return "非控温隔墙";
  return "控温与非控温空间隔墙";
}

std::string FloorSlabGroupKey(const SESpace* l, const SESpace* r) {
  if (!l || !r)
    return "楼板";
  const bool la = l->IsAirControl();
  const bool ra = r->IsAirControl();
  if (la && ra)
    return "楼板";
  if (!la && !ra)
    return l->IsClosedBalc() && r->IsClosedBalc() ? "中间层阳台底板" : "楼板";
  // Just one side is controlled at this point, so la is enough to pick the other.
  const SESpace* uncontrolled = la ? r : l;
  if (CVesStdSetting::g_stdSet.IfShowOpeningGrdTopFlr() && uncontrolled->GetIfOpeningRoom())
    return "与室外连通的地下室顶板";
  return "控温与非控温空间楼板";
}

// Polygon area and extents below this differ by rounding only (model units squared).
constexpr double kRectangleAreaTol = 1e-5;
// Width below which a face is a strip (metres; the model is converted when it is asked).
constexpr double kStripWidth = 0.08;

} // namespace

// The assignment does the copying and leaves m_cachedType2 at its initial 0, so the copy works out
// its refined kind for itself.
SEEnclosure::SEEnclosure(const SEEnclosure& other) : SEObject(other), SEStructElement(other) { *this = other; }

SEEnclosure& SEEnclosure::operator=(const SEEnclosure& other) {
  if (this == &other)
    return *this;
  SEObject::operator=(other);
  SEStructElement::operator=(other);
  m_uFeatures = other.m_uFeatures;
  SetPolygon(other.m_polygon);
  m_fWidth = other.m_fWidth;
  m_orientType = other.m_orientType;
  m_pStorey = other.m_pStorey;
  return *this;
}

// The data goes through a scratch polyline so that a source that cannot be read leaves the old
// face in place. Handing in the element's own face succeeds without work.
bool SEEnclosure::SetPolygon(const AcDbPolyline& pline) {
  if (&pline == &m_polygon)
    return true;
  AcDbPolyline fresh;
  if (!CopyObjectData(&pline, &fresh))
    return false;
  return CopyObjectData(&fresh, &m_polygon);
}

// The assignment brings over the source's storey, so the mapped pointer has to be written after
// it.
void SEEnclosure::CopyTo(SEEnclosure& dst, const CPtrMap& map) const {
  dst = *this;
  dst.m_pStorey = map.MapPtr(m_pStorey);
}

void SEEnclosure::UnitConvert(double f) {
  AcGeMatrix3d s;
  s.setToScaling(f);
  m_polygon.transformBy(s);
  m_fWidth = static_cast<float>(m_fWidth * f);
}

void SEEnclosure::TransformBy(const AcGeMatrix3d& m) { m_polygon.transformBy(m); }

// Kinds 16 and 17 are missing here although IsExterior counts them, so the two lists cannot stand
// in for each other.
bool SEEnclosure::IsScaledExterior(int kind) {
  switch (kind) {
  case 1: case 3: case 5: case 7: case 12: case 14: case 21: return true;
  default: return false;
  }
}

// Center answers in the plane's own coordinates, so the matrix of the same normal carries the
// point to world space, where ScaleAbout needs it.
bool SEEnclosure::GetFaceCentre(XPoint& centre) const {
  XPoly2D poly;
  GetFacePoly(poly);
  if (poly.IsEmpty())
    return false;
  centre = poly.Center();
  centre.TransformBy(GetEcs2WcsMatrix(poly.GetNormal()));
  return true;
}

void SEEnclosure::ScaleAbout(double f, const XPoint& centre) {
  // Scaling in space about a point of the face's plane is the in-plane scaling about it.
  AcGeMatrix3d s;
  s.setToScaling(f, AcGePoint3d(centre.x, centre.y, centre.z));
  m_polygon.transformBy(s);
  m_fWidth = static_cast<float>(m_fWidth * f);
}

// The kind comes from the virtual GetEnclosureType, which yields 0 in this class, so only derived
// elements of a listed kind scale. A face without vertices has no centre and keeps its width too.
void SEEnclosure::ScaleExtEnclosure(double f) {
  XPoint c;
  if (IsScaledExterior(GetEnclosureType()) && GetFaceCentre(c))
    ScaleAbout(f, c);
}

// The chain stops at the first abort, so OnEnclosureEnd is not called once the begin call or a
// part has aborted. A scanner cannot count on paired calls then.
CScanner::TNextAction SEEnclosure::Scan(CBldgScanner& scanner) {
  if (scanner.OnEnclosureBegin(*this) == CScanner::kAbort || SEObject::Scan(scanner) == CScanner::kAbort ||
      SEStructElement::Scan(scanner) == CScanner::kAbort || scanner.OnEnclosureEnd(*this) == CScanner::kAbort)
    return CScanner::kAbort;
  return CScanner::kContinue;
}

// 0 doubles as the mark for not computed, so an element of kind 0 asks again on each call. A
// nonzero kind is held from the first call on, even if GetEnclosureType would later answer
// differently.
SEEnclosure::EnclosureType SEEnclosure::GetEnclosureType2() {
  if (m_cachedType2 == kNoEnclosureType)
    m_cachedType2 = GetEnclosureType();
  return m_cachedType2;
}

std::string SEEnclosure::GetGroupKey() const {
  // Filling the cache of the refined kind changes the element, hence the cast in a const method.
  auto* self = const_cast<SEEnclosure*>(this);
  switch (self->GetEnclosureType2()) {
  case 1: case 16: case 17: case 21: return "外墙";
  case 3:
    if (HasFeature(kCurtainWall))
      return "幕墙";
    return HasFeature(kLouver) ? "天窗" : "外窗";
  case 4: return "内窗";
  case 5: return "外门";
  case 6: return "内门";
  case 7: return "屋顶";
  case 8: return "非周边地面";
  case 11: return "户门";
  case 12: return "挑空楼板";
  case 13: return "地下墙";
  case 14: return "开敞阳台外门";
  case 15: return "封闭阳台门";
  case 18: return "阳台隔墙";
  case 19: return "阳台隔窗";
  case 20: return "周边地面";
  case 23: return "栏板";
  case 24: return "阳台外窗";
  case 25: return "接触室外底板";
  case 26: return "接触室外顶板";
  case 2: return InnerWallGroupKey(GetLeftSpace(), GetRightSpace());
  case 9: return FloorSlabGroupKey(GetLeftSpace(), GetRightSpace());
  // Two stairs give an inner wall, one stair gives 户墙 and none 分户墙. With a space missing the
  // stairs cannot be counted and 户墙 stands.
  case 10: {
    const SESpace* l = GetLeftSpace();
    const SESpace* r = GetRightSpace();
    if (!l || !r)
      return "户墙";
    const int stairs = int(l->IsStairSpace()) + int(r->IsStairSpace());
    return stairs == 2 ? "内墙" : stairs == 1 ? "户墙" : "分户墙";
  }
  case 22: {
    TWorkSet* ws = GetWorkSet();
    return ws && ws->IfUseAntiFireBar(1) ? "屋顶防火隔离带" : "周边屋顶";
  }
  default:
    return std::string();
  }
}

TWorkSet* SEEnclosure::GetWorkSet() const {
  SEBuilding* b = GetBuilding();
  return b ? b->GetWorkSet() : nullptr;
}

SEBuilding* SEEnclosure::GetBuilding() const { return m_pStorey ? m_pStorey->GetBuilding() : nullptr; }

XPoint SEEnclosure::GetNormal() const {
  const AcGeVector3d& n = m_polygon.normal();
  return XPoint(n.x, n.y, n.z);
}

double SEEnclosure::GetTilt() const { return m_polygon.normal().angleTo(AcGeVector3d::kZAxis); }

void SEEnclosure::GetFacePoly(XPoly2D& poly) const {
  PolyConvertInPlane(m_polygon, poly);
  poly.SetNormal(XPoint(m_polygon.normal()));
}

// Empty is judged by the bits kNoBody and kEmpty, not by the vertex count. A NaN becomes 0 so that
// it does not spread into GetHeight and other results built on the area.
double SEEnclosure::GetBaseArea() const {
  if (IsEmpty())
    return 0.0;
  XPoly2D poly;
  GetFacePoly(poly);
  const double a = poly.Area();
  return std::isnan(a) ? 0.0 : a;
}

// Compares the outline with its bounding box along the face's own axes: a 3 by 2 rectangle along
// them fills 6 of 6 and gives 1, a triangle in the same box fills 3 and gives 0.
int SEEnclosure::IsRectangle() const {
  if (IsEmpty())
    return 1;
  XPoly2D poly;
  GetFacePoly(poly);
  XPoint lo, hi;
  poly.GetExtend(lo, hi);
  return std::fabs(poly.Area() - (hi.x - lo.x) * (hi.y - lo.y)) < kRectangleAreaTol ? 1 : 0;
}

bool SEEnclosure::IsStrip(double) const {
  XPoly2D poly;
  GetFacePoly(poly);
  return IsStripPoly(poly, kStripWidth);
}

double SEEnclosure::GetPathVolume(double baseZ) const {
  XPoly2D poly;
  GetFacePoly(poly);
  if (poly.IsEmpty() || !poly.IsClosed())
    return 0.0;
  return CalFaceVolumeToPlane(poly, poly.GetNormal(), baseZ);
}

// The base call must run first, as the handle tested next is the one it binds. A missing handle
// returns 0 with the construction id untouched; otherwise the base's result is passed on.
int SEEnclosure::InitFrom(const AcDbEntity* entity) {
  if (!entity)
    return 0;
  const int result = SEObject::InitFrom(entity);
  if (IsEmptyHandle())
    return 0;
  CPrEnclose rec;
  rec.GetDataFrom(entity);
  SetStructId(static_cast<int>(rec.m_lStructID));
  return result;
}

int SEEnclosure::InitFrom(const AcDbObjectId& id) {
  return WithEntity(id, [this](const AcDbEntity* e) { return InitFrom(e); });
}

// Mode 0 and unlisted modes accept every wall, and mode 5 has its own test. The flag drops a wall
// in mode 1 and is required in mode 2. Modes 3 and 4 judge walls with a space on just one side:
// these need the flag and a heated space (3) or an unheated one (4). Walls with two spaces or none
// pass whatever the flag says.
int SEEnclosure::JudgeBalcExtWallMode(const Entity& entity) const {
  const int mode = g_iBalcExtWallMode;
  if (mode == 0)
    return 1;
  if (mode == 5)
    return IsClosedBalcExtWall(entity.GetId()) ? 1 : 0;
  const bool flag = HasClosedBalcExtWallFlagExtWall(entity.GetId()) != 0;
  if (mode == 1)
    return flag ? 0 : 1;
  if (mode == 2)
    return flag ? 1 : 0;
  if (mode == 3 || mode == 4) {
    const SESpace* l = GetLeftSpace();
    const SESpace* r = GetRightSpace();
    if ((l != nullptr) == (r != nullptr))
      return 1;
    const bool heated = (l ? l : r)->HasFeature(SESpace::kHeated);
    return flag && (mode == 3 ? heated : !heated) ? 1 : 0;
  }
  return 1;
}

// This is a mean height: a gable face of 6 m² and 3 m width gives 2, though its peak is higher.
double SEEnclosure::GetHeight() const { return m_fWidth != 0.0f ? GetBaseArea() / m_fWidth : 0.0; }

bool SEEnclosure::IsWall() {
  switch (GetEnclosureType()) {
  case 1: case 2: case 10: case 13: case 16: case 17: case 18: case 21: return true;
  default: return false;
  }
}

bool SEEnclosure::IsExterior() {
  switch (GetEnclosureType()) {
  case 1: case 3: case 5: case 7: case 12: case 14: case 16: case 17: case 21: return true;
  case 18: return !GetLeftSpace() || !GetRightSpace();
  case 15: case 19: return ExteriorOfHost();
  default: return false;
  }
}

double SEEnclosure::GetAzimuth() {
  const double tilt = GetTilt();
  if (std::fabs(tilt) < _angSnap || std::fabs(tilt - std::numbers::pi) < _angSnap)
    return 0.0;
  AcGeVector3d n = m_polygon.normal();
  const int t = GetEnclosureType();
  const SESpace* l = GetLeftSpace();
  if (l && GetRightSpace() && !l->HasFeature(SESpace::kHeated) && (t == 18 || t == 15 || t == 19))
    n = -n;
  // atan2 answers between -pi and pi: a normal along -Y gives -pi/2, which the shift turns into
  // 3pi/2.
  double a = std::atan2(n.y, n.x);
  if (a < 0)
    a += 2 * std::numbers::pi;
  // A normal a hair below +X gives -1e-17, which the shift rounds to 2pi itself: that is east.
  if (a >= 2 * std::numbers::pi)
    a = 0.0;
  return a;
}

// A value put in by SetOrientType is returned as it stands. An undetermined result is not held, so
// the next call computes it again.
Vesk::OrientType SEEnclosure::CalOrientType1() {
  if (m_orientType == Vesk::kOrientUndetermined)
    m_orientType = CalOrientType2();
  return m_orientType;
}

// The order matters. Kinds 12, 8 and 20 look down whichever way their normal points, so they go
// before the tilt test. The tilt classes go before the azimuth, which is a mere 0 for level faces.
// Both settings calls take degrees, hence kDeg.
Vesk::OrientType SEEnclosure::CalOrientType2() {
  const int t = GetEnclosureType();
  if (t == 12 || t == 8 || t == 20)
    return Vesk::kDown;
  constexpr double kDeg = 180.0 / std::numbers::pi;
  const Vesk::OrientType byTilt = CVesStdSetting::g_stdSet.CalTiltType(GetTilt() * kDeg);
  if (byTilt != Vesk::kOrientUndetermined)
    return byTilt;
  return CalAzimuthClass(GetAzimuth() * kDeg);
}

// The adapter lives only for this call. Without a building a null pointer is passed in its place,
// so the pi / 2 given to its constructor is not read.
Vesk::OrientType SEEnclosure::CalAzimuthClass(double degrees) const {
  const SEBuilding* b = GetBuilding();
  const CNorthOfBuilding north(b ? b->GetNorthAngle() : std::numbers::pi / 2);
  return CVesStdSetting::g_stdSet.CalAzimuthType(degrees, b ? &north : nullptr);
}
