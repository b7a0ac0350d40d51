// AcDbArc.cpp - circular arcs.
#include "cad/AcDbArc.h"

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/DbCircleFiling.h"
#include "cad/DbDxfReader.h"
#include "cad/DbXform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

VESK_DB_DEFINE_MEMBERS(AcDbArc, AcDbCurve, "ARC")

AcDbArc::AcDbArc() = default;
AcDbArc::AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle,
                 double endAngle)
    : m_center(center), m_radius(radius > 0 ? radius : 1.0), m_start(startAngle), m_end(endAngle),
      m_normal(DbNormalized(normal)) {}
AcDbArc::~AcDbArc() = default;

Acad::ErrorStatus AcDbArc::setCenter(const AcGePoint3d& p) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_center = p;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::setRadius(double r) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (!(r > 0.0))
    return Acad::eInvalidInput;
  m_radius = r;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::setNormal(const AcGeVector3d& n) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  return DbSetNormal(m_normal, n);
}
Acad::ErrorStatus AcDbArc::setStartAngle(double a) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_start = a;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::setEndAngle(double a) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_end = a;
  return Acad::eOk;
}

AcGePoint3d AcDbArc::pointAt(double angle) const {
  const AcGePoint3d c = DbWorldToEcs(m_normal, m_center);
  return DbEcsToWorldPoint(m_normal, AcGePoint3d(c.x + m_radius * std::cos(angle), c.y + m_radius * std::sin(angle), c.z));
}
AcGePoint3d AcDbArc::startPoint() const { return pointAt(m_start); }
AcGePoint3d AcDbArc::endPoint() const { return pointAt(m_end); }

double DbArcSweep(double startAngle, double endAngle) {
  constexpr double kTurn = 2 * std::numbers::pi;
  double s = std::fmod(endAngle - startAngle, kTurn);
  if (s < 0)
    s += kTurn;
  // What is left of whole turns is the rounding of the difference: a full circle, not a sliver.
  const double rounding = 8 * std::numeric_limits<double>::epsilon() *
                          std::max({kTurn, std::fabs(startAngle), std::fabs(endAngle)});
  if (s <= rounding || kTurn - s <= rounding)
    s = kTurn;
  return s;
}

double AcDbArc::sweep() const { return DbArcSweep(m_start, m_end); }

Acad::ErrorStatus AcDbArc::getArea(double& area) const {
  const double t = sweep();
  area = 0.5 * m_radius * m_radius * (t - std::sin(t));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::transformBy(const AcGeMatrix3d& xform) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  AcGePoint3d s = DbXformPoint(xform, startPoint());
  AcGePoint3d e = DbXformPoint(xform, endPoint());
  const bool mirrored = DbXformDeterminant(xform) < 0;
  m_center = DbXformPoint(xform, m_center);
  m_radius *= DbXformScale(xform);
  m_normal = DbNormalized(DbXformVector(xform, m_normal));
  if (mirrored) // a mirror reverses the sweep: the image of the end point starts the new arc
    std::swap(s, e);
  const AcGePoint3d c = DbWorldToEcs(m_normal, m_center);
  const AcGePoint3d ls = DbWorldToEcs(m_normal, s), le = DbWorldToEcs(m_normal, e);
  m_start = std::atan2(ls.y - c.y, ls.x - c.x);
  m_end = std::atan2(le.y - c.y, le.x - c.x);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getGeomExtents(AcDbExtents& extents) const {
  extents = AcDbExtents();
  const double turn = sweep();
  constexpr int kSteps = 64; // the box of a fine polygon of the arc: within r(1-cos(pi/64)) of exact
  for (int i = 0; i <= kSteps; ++i)
    extents.addPoint(pointAt(m_start + turn * i / kSteps));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::dwgOutFields(AcDbDwgFiler* filer) const {
  AcDbCurve::dwgOutFields(filer);
  DbWriteCircleFields(filer, m_center, m_radius, m_thickness, m_normal);
  filer->writeDouble(m_start);
  filer->writeDouble(m_end);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbArc::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  DbReadCircleFields(filer, m_center, m_radius, m_thickness, m_normal);
  filer->readDouble(&m_start);
  filer->readDouble(&m_end);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbArc::dxfOutFields(AcDbDxfFiler* filer) const {
  AcDbCurve::dxfOutFields(filer);
  DbWriteCircleDxf(filer, m_center, m_radius, m_thickness, m_normal);
  filer->writeSubclassMarker("AcDbArc");
  filer->writeDouble(50, m_start);
  return filer->writeDouble(51, m_end);
}

Acad::ErrorStatus AcDbArc::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  DbDxfReader r(filer);
  double radius = m_radius;
  if (!DbReadCircleDxf(r, m_center, radius, m_thickness, m_normal))
    return filer->filerStatus();
  if (!r.marker("AcDbArc"))
    return filer->filerStatus();
  r.opt(50, m_start);
  r.opt(51, m_end);
  if (r.status() == Acad::eOk && !(radius > 0.0))
    return filer->setError(Acad::eInvalidInput, "radius %g is not positive", radius);
  m_radius = radius;
  return r.status();
}

// The parameter is the angle: from the start angle up to the start angle plus the sweep.
Acad::ErrorStatus AcDbArc::getStartParam(double& param) const {
  param = m_start;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getEndParam(double& param) const {
  param = m_start + sweep();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getStartPoint(AcGePoint3d& point) const {
  point = startPoint();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getEndPoint(AcGePoint3d& point) const {
  point = endPoint();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getDistAtParam(double param, double& dist) const {
  const double swept = param - m_start;
  if (!(swept >= 0.0 && swept <= sweep()))
    return Acad::eInvalidInput;
  dist = m_radius * swept;
  return Acad::eOk;
}
