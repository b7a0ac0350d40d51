// SEEnclosure.cpp - face geometry, kind, group key, orientation, copy and walk of an enclosure.
#include "model/SEEnclosure.h"

#include "model/CBldgScanner.h"
#include "model/CPtrMap.h"
#include "model/SEBuilding.h"
#include "model/SEStorey.h"

#include "foundation/ObjectCopy.h"
#include "settings/CVesStdSetting.h"
#include "settings/SStdBuildingInfo.h"

#include "cad/AcGeMatrix3d.h"
#include "cad/AcGePoint3d.h"
#include "cad/AcGeVector3d.h"
#include "draftkernel/PolyConvert.h"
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

} // namespace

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

bool SEEnclosure::SetPolygon(const AcDbPolyline& pline) {
  if (&pline == &m_polygon)
    return true;
  AcDbPolyline fresh;
  if (!CopyObjectData(&pline, &fresh))
    return false;
  return CopyObjectData(&fresh, &m_polygon);
}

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

void SEEnclosure::ScaleExtEnclosure(double f) {
  switch (GetEnclosureType()) {
  case 1: case 3: case 5: case 7: case 12: case 14: case 21:
    break;
  default:
    return;
  }
  XPoly2D poly;
  PolyConvert(&m_polygon, poly);
  if (poly.IsEmpty())
    return;
  const XPoint c = poly.Center();
  AcGeMatrix3d s;
  s.setToScaling(f, AcGePoint3d(c.x, c.y, c.z));
  m_polygon.transformBy(s);
  m_fWidth = static_cast<float>(m_fWidth * f);
}

CScanner::TNextAction SEEnclosure::Scan(CBldgScanner& scanner) {
  if (scanner.OnEnclosureBegin(*this) == CScanner::kAbort || SEObject::Scan(scanner) == CScanner::kAbort ||
      SEStructElement::Scan(scanner) == CScanner::kAbort || scanner.OnEnclosureEnd(*this) == CScanner::kAbort)
    return CScanner::kAbort;
  return CScanner::kContinue;
}

SEEnclosure::EnclosureType SEEnclosure::GetEnclosureType2() {
  if (m_cachedType2 == kNoEnclosureType)
    m_cachedType2 = GetEnclosureType();
  return m_cachedType2;
}

std::string SEEnclosure::GetGroupKey() const {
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
  case 2:
    // The keys between two spaces depend on the spaces' stair, air-control and balcony state,
    // which the spaces answer once their room records are read; with a side missing it is fixed.
    return (!GetLeftSpace() || !GetRightSpace()) ? "内墙" : std::string();
  case 9:
    return (!GetLeftSpace() || !GetRightSpace()) ? "楼板" : std::string();
  case 22: return "周边屋顶";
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

double SEEnclosure::GetBaseArea() const {
  if (IsEmpty())
    return 0.0;
  XPoly2D poly;
  PolyConvert(&m_polygon, poly);
  const double a = poly.Area();
  return std::isnan(a) ? 0.0 : a;
}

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
  // Left-space feature bit 1 is read with the spaces' room state; the reversal waits for it.
  if (GetLeftSpace() && GetRightSpace() && (t == 18 || t == 15 || t == 19))
    n = -n;
  double a = std::atan2(n.y, n.x);
  if (a < 0)
    a += 2 * std::numbers::pi;
  return a;
}

Vesk::OrientType SEEnclosure::CalOrientType1() {
  if (m_orientType == Vesk::kOrientUndetermined)
    m_orientType = CalOrientType2();
  return m_orientType;
}

Vesk::OrientType SEEnclosure::CalOrientType2() {
  const int t = GetEnclosureType();
  if (t == 12 || t == 8 || t == 20)
    return Vesk::kDown;
  constexpr double kDeg = 180.0 / std::numbers::pi;
  const Vesk::OrientType byTilt = CVesStdSetting::g_stdSet.CalTiltType(GetTilt() * kDeg);
  if (byTilt != Vesk::kOrientUndetermined)
    return byTilt;
  const SEBuilding* b = GetBuilding();
  const CNorthOfBuilding north(b ? b->GetNorthAngle() : std::numbers::pi / 2);
  return CVesStdSetting::g_stdSet.CalAzimuthType(GetAzimuth() * kDeg, b ? &north : nullptr);
}
