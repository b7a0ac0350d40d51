// QelLinearHeatTranBaseline.cpp - the baseline's geometry, setters and editing.
#include "QelLinearHeatTranBaseline.h"

#include "cad/AcDbCurve.h"
#include "cad/AcDbLine.h"
#include "cad/AcGePlane.h"
#include "cad/AcGeRay3d.h"

#include <cmath>

namespace {

// The line is stored in 2D; every 3D point handed out goes through here or is built from one that
// did, and so lies at z = 0.
AcGePoint3d On3d(const AcGePoint2d& p) { return {p.x, p.y, 0.0}; }

} // namespace

QelLinearHeatTranBaseline::QelLinearHeatTranBaseline() = default;
QelLinearHeatTranBaseline::~QelLinearHeatTranBaseline() = default;

AcGePoint3d QelLinearHeatTranBaseline::GetStartPoint3d() const { return On3d(m_line.startPoint()); }
AcGePoint3d QelLinearHeatTranBaseline::GetEndPoint3d() const { return On3d(m_line.endPoint()); }
AcGePoint3d QelLinearHeatTranBaseline::GetMidPoint3d() const { return On3d(m_line.midPoint()); }
// The reference point is kept as a fraction of the line, so it slides along when an end moves: at
// 0.5 on a line from (0,0) to (1000,0) it is (500,0), and (600,0) once the end is at (1200,0).
AcGePoint3d QelLinearHeatTranBaseline::GetRefPoint() const { return On3d(m_line.evalPoint(m_dRefParam)); }

// The sign rule makes the result independent of the drawing direction. A line running to -x has
// the perpendicular (0,-1), whose larger component is negative, so it is turned to (0,1), the same
// as for a line running to +x. Swapping start and end therefore doesn't swap the upper and lower
// range.
AcGeVector3d QelLinearHeatTranBaseline::GetUpperNormal() const {
  const AcGeVector2d d = m_line.direction();
  AcGeVector3d n = AcGeVector3d(d.x, d.y, 0.0).perpVector();
  const double dominant = std::fabs(n.x) >= std::fabs(n.y) ? n.x : n.y;
  if (dominant < 0.0)
    n = -n;
  return n;
}

AcGeVector3d QelLinearHeatTranBaseline::GetLowerNormal() const { return -GetUpperNormal(); }

AcGePoint3d QelLinearHeatTranBaseline::GetUpperBorderPoint() const {
  return GetRefPoint() + GetUpperNormal() * m_dUpperRange;
}

// The lower range is a positive distance too, hence the minus: with the reference point at (500,0)
// and both ranges 500, the borders are (500,500) and (500,-500).
AcGePoint3d QelLinearHeatTranBaseline::GetLowerBorderPoint() const {
  return GetRefPoint() - GetUpperNormal() * m_dLowerRange;
}

XLine QelLinearHeatTranBaseline::GetXLine() const { return XLine(GetStartPoint3d(), GetEndPoint3d()); }

// Write access is asked for before the field changes, as the host requires. The point's z is
// dropped, and the reference parameter and ranges stay.
Acad::ErrorStatus QelLinearHeatTranBaseline::SetStartPoint(const AcGePoint3d& point) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_line.set(AcGePoint2d(point.x, point.y), m_line.endPoint());
  return Acad::eOk;
}

Acad::ErrorStatus QelLinearHeatTranBaseline::SetEndPoint(const AcGePoint3d& point) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_line.set(m_line.startPoint(), AcGePoint2d(point.x, point.y));
  return Acad::eOk;
}

Acad::ErrorStatus QelLinearHeatTranBaseline::SetFromXLine(const XLine& line) {
  // Written as a negated comparison so that a NaN length is refused as well; the range and
  // parameter checks below do the same.
  if (!(line.Length() >= kMinLineLength))
    return Acad::eInvalidInput;
  // If the entity can't be changed, the first setter fails and its status is returned without
  // trying the end point.
  const Acad::ErrorStatus es = SetStartPoint(line.StartPoint().AsPoint());
  return es == Acad::eOk ? SetEndPoint(line.EndPoint().AsPoint()) : es;
}

Acad::ErrorStatus QelLinearHeatTranBaseline::SetUpperRange(double range) {
  if (!(range >= kMinRange))
    return Acad::eInvalidInput;
  return SetField(m_dUpperRange, range);
}

Acad::ErrorStatus QelLinearHeatTranBaseline::SetLowerRange(double range) {
  if (!(range >= kMinRange))
    return Acad::eInvalidInput;
  return SetField(m_dLowerRange, range);
}

Acad::ErrorStatus QelLinearHeatTranBaseline::SetRefPointFrom(const AcGePoint3d& point) {
  const double t = m_line.paramOf(AcGePoint2d(point.x, point.y));
  if (!(t >= kMinRefParam && t <= kMaxRefParam))
    return Acad::eInvalidInput;
  return SetField(m_dRefParam, t);
}

Acad::ErrorStatus QelLinearHeatTranBaseline::SetUpperRangeFrom(const AcGePoint3d& point) {
  return SetRangeFrom(point, true);
}

Acad::ErrorStatus QelLinearHeatTranBaseline::SetLowerRangeFrom(const AcGePoint3d& point) {
  return SetRangeFrom(point, false);
}

// Shared by both border grips. On the line (0,0) to (1000,0), the point (300,200) for the upper
// side first moves the reference point to (300,0) and then gives the range 200. The point
// (1200,200) projects beyond the end, so a reference point at (500,0) stays, and the range is
// again 200. Write access is checked here because the fields are assigned directly.
Acad::ErrorStatus QelLinearHeatTranBaseline::SetRangeFrom(const AcGePoint3d& point, bool upper) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  const double oldRefParam = m_dRefParam;
  SetRefPointFrom(point); // a point beyond the line's ends keeps the reference point
  const AcGePoint3d ref = GetRefPoint();
  const AcGePoint3d at(point.x, point.y, 0.0);
  // A ray, not a line: for a point on the wrong side the closest point is the ray's origin, so the
  // distance is 0 and the drag is refused instead of giving a mirrored range.
  const AcGeRay3d ray(ref, upper ? GetUpperNormal() : GetLowerNormal());
  const double d = ray.closestPointTo(at).distanceTo(ref);
  if (!(d >= kMinGripRange)) {
    // Needed because SetRefPointFrom may already have moved the reference point.
    m_dRefParam = oldRefParam; // a refused drag changes nothing
    return Acad::eInvalidInput;
  }
  (upper ? m_dUpperRange : m_dLowerRange) = d;
  return Acad::eOk;
}

Acad::ErrorStatus QelLinearHeatTranBaseline::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const {
  plane = AcGePlane(GetStartPoint3d(), AcGeVector3d::kZAxis);
  planarity = AcDb::kLinear;
  return Acad::eOk;
}

Acad::ErrorStatus QelLinearHeatTranBaseline::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker gsSelectionMark,
                                                            const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                            const AcGeMatrix3d& viewXform,
                                                            AcGePoint3dArray& snapPoints,
                                                            AcDbIntArray& geomIds) const {
  switch (mode) {
  case AcDb::kOsModeEnd:
    snapPoints.append(GetStartPoint3d());
    snapPoints.append(GetEndPoint3d());
    // The border points aren't ends of the line, but are offered under the same snap mode so that
    // the band can be snapped to.
    snapPoints.append(GetUpperBorderPoint());
    snapPoints.append(GetLowerBorderPoint());
    return Acad::eOk;
  case AcDb::kOsModeMid:
    snapPoints.append(GetMidPoint3d());
    return Acad::eOk;
  default:
    return TDbCurveEntity::getOsnapPoints(mode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints,
                                          geomIds);
  }
}

// The base goes first, and its refusal leaves the line untouched. The normal is worked out afresh
// from the new ends: after a half turn of a horizontal line the upper side is still +y, so the
// ranges don't turn with the line.
Acad::ErrorStatus QelLinearHeatTranBaseline::transformBy(const AcGeMatrix3d& xform) {
  const Acad::ErrorStatus es = TDbCurveEntity::transformBy(xform);
  if (es != Acad::eOk)
    return es;
  AcGePoint3d start = GetStartPoint3d(), end = GetEndPoint3d();
  start.transformBy(xform);
  end.transformBy(xform);
  m_line.set(AcGePoint2d(start.x, start.y), AcGePoint2d(end.x, end.y));
  return es;
}

Acad::ErrorStatus QelLinearHeatTranBaseline::TranslateBy(const AcGeVector3d& offset) {
  return transformBy(AcGeMatrix3d::translation(offset));
}

// The order of these points fixes the indices that moveGripPointsAt switches on; change both
// together.
Acad::ErrorStatus QelLinearHeatTranBaseline::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&,
                                                           AcDbIntArray&) const {
  gripPoints.append(GetStartPoint3d());
  gripPoints.append(GetEndPoint3d());
  gripPoints.append(GetRefPoint());
  gripPoints.append(GetUpperBorderPoint());
  gripPoints.append(GetLowerBorderPoint());
  return Acad::eOk;
}

Acad::ErrorStatus QelLinearHeatTranBaseline::moveGripPointsAt(const AcDbIntArray& indices,
                                                              const AcGeVector3d& offset) {
  if (indices.isEmpty() || offset.isZeroLength())
    return Acad::eOk;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  // Several grips at once move the baseline as a whole, keeping its length and band.
  if (indices.length() > 1)
    return TranslateBy(offset);
  switch (indices[0]) {
  case 0:
    return SetStartPoint(GetStartPoint3d() + offset);
  case 1:
    return SetEndPoint(GetEndPoint3d() + offset);
  case 3:
    // The part of the offset along the line shifts the reference point, the part across it changes
    // the range. From (500,500) on a 1000 long line, an offset of (100,50) gives the parameter 0.6
    // and the range 550. The other border shifts along with the reference point.
    return SetUpperRangeFrom(GetUpperBorderPoint() + offset);
  case 4:
    return SetLowerRangeFrom(GetLowerBorderPoint() + offset);
  default: // 2, the reference point, and any other grip move the whole baseline
    return TranslateBy(offset);
  }
}

Acad::ErrorStatus QelLinearHeatTranBaseline::getStretchPoints(AcGePoint3dArray& stretchPoints) const {
  stretchPoints.append(GetStartPoint3d());
  stretchPoints.append(GetEndPoint3d());
  return Acad::eOk;
}

// Indices follow getStretchPoints. With both ends caught there are two indices, so neither
// single-end case applies and the whole line moves.
Acad::ErrorStatus QelLinearHeatTranBaseline::moveStretchPointsAt(const AcDbIntArray& indices,
                                                                 const AcGeVector3d& offset) {
  if (indices.isEmpty() || offset.isZeroLength())
    return Acad::eOk;
  if (indices.length() == 1 && indices[0] == 0)
    return SetStartPoint(GetStartPoint3d() + offset);
  if (indices.length() == 1 && indices[0] == 1)
    return SetEndPoint(GetEndPoint3d() + offset);
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  return TranslateBy(offset);
}

Acad::ErrorStatus QelLinearHeatTranBaseline::getStartPoint(AcGePoint3d& point) const {
  point = GetStartPoint3d();
  return Acad::eOk;
}

Acad::ErrorStatus QelLinearHeatTranBaseline::getEndPoint(AcGePoint3d& point) const {
  point = GetEndPoint3d();
  return Acad::eOk;
}

// The line is newly allocated and not kept here, so it is the caller's to delete or hand on.
AcDbLine* QelLinearHeatTranBaseline::MakeHostLine() const { return new AcDbLine(GetStartPoint3d(), GetEndPoint3d()); }

// All tests come before the single write to the line, so a refused curve changes nothing. The
// reference parameter and the ranges are kept.
bool QelLinearHeatTranBaseline::SetFromCurve(const AcDbCurve* curve) {
  if (curve == nullptr || !assertWriteEnabled() || curve->isClosed() || curve->isPeriodic())
    return false;
  AcGePoint3d start, end;
  if (curve->getStartPoint(start) != Acad::eOk || curve->getEndPoint(end) != Acad::eOk)
    return false;
  if (std::fabs(start.z) > kCurveTolerance || std::fabs(end.z) > kCurveTolerance)
    return false;
  double endParam = 0.0, along = 0.0;
  if (curve->getEndParam(endParam) != Acad::eOk || curve->getDistAtParam(endParam, along) != Acad::eOk)
    return false;
  // Straight means that the length along the curve equals the distance between its ends. An L of
  // legs 3 and 4 has length 7 but ends 5 apart, so it is refused, while a polyline with all its
  // vertices in a row passes.
  if (!(std::fabs(along - start.distanceTo(end)) <= kCurveTolerance))
    return false;
  m_line.set(AcGePoint2d(start.x, start.y), AcGePoint2d(end.x, end.y));
  return true;
}
