// SWallBase.cpp - offsets of a wall's base curve and its exterior direction.
#include "draftkernel/SWallBase.h"

#include "draftkernel/StdAngle.h"

#include <cmath>
#include <numbers>

XCurveSegment SWallBase::OffsetCurve(double offset) const {
  if (!IsArc()) {
    XPoint dir = EndPoint() - StartPoint();
    dir.z = 0.0;
    if (!dir.Normalize())
      return *this;
    const XPoint left(-dir.y, dir.x, 0.0);
    return XCurveSegment(StartPoint() + left * offset, EndPoint() + left * offset, 0.0);
  }
  // An arc turning counter-clockwise has its centre on the left: moving left shrinks it.
  const XPoint c = Center();
  const double r = Radius();
  const double r2 = GetAngle() > 0.0 ? r - offset : r + offset;
  if (r2 <= 0.0)
    return XCurveSegment(c, c, 0.0);
  XPoint s = StartPoint() - c;
  XPoint e = EndPoint() - c;
  s.z = e.z = 0.0;
  s = s * (r2 / r);
  e = e * (r2 / r);
  return XCurveSegment(c + s, c + e, GetAngle());
}

double SWallBase::OffsetLength(double offset) const {
  if (!IsArc())
    return Length();
  const double r = Radius();
  const double r2 = GetAngle() > 0.0 ? r - offset : r + offset;
  return r2 <= 0.0 ? 0.0 : std::fabs(GetAngle()) * r2;
}

double SWallBase::ExtDirection(const XPoint& p) const {
  const XPoint t = TangentAt(ParamOf(p));
  // The left normal is the tangent turned a quarter counter-clockwise; the right one the opposite.
  const double left = std::atan2(t.x, -t.y);
  return AsStdAngle(m_extSide == 1 ? left + std::numbers::pi : left);
}

double SWallBase::GetAzimuth(int side) const {
  const XPoint t = TangentAt(ParamOf(MidPoint()));
  const double left = std::atan2(t.x, -t.y);
  return AsStdAngle(side == 1 ? left + std::numbers::pi : left);
}

std::string SWallBase::GetMaterString(int code) {
  switch (code) {
  case 20: return "玻璃幕墙";
  case 40: return "砖";
  case 50: return "石材";
  case 60: return "钢砼";
  case 70: return "金属";
  default: return std::to_string(code);
  }
}
