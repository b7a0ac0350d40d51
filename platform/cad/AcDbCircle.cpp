// AcDbCircle.cpp - circles.
#include "cad/AcDbCircle.h"

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/DbCircleFiling.h"
#include "cad/DbDxfReader.h"
#include "cad/DbXform.h"

#include <cmath>
#include <numbers>

VESK_DB_DEFINE_MEMBERS(AcDbCircle, AcDbCurve, "CIRCLE")

AcDbCircle::AcDbCircle() = default;
AcDbCircle::AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius)
    : m_center(center), m_radius(radius > 0 ? radius : 1.0), m_normal(DbNormalized(normal)) {}
AcDbCircle::~AcDbCircle() = default;

Acad::ErrorStatus AcDbCircle::setCenter(const AcGePoint3d& p) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_center = p;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::setRadius(double r) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (!(r > 0.0))
    return Acad::eInvalidInput;
  m_radius = r;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::setNormal(const AcGeVector3d& n) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  return DbSetNormal(m_normal, n);
}

Acad::ErrorStatus AcDbCircle::setThickness(double t) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_thickness = t;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getArea(double& area) const {
  area = std::numbers::pi * m_radius * m_radius;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::transformBy(const AcGeMatrix3d& xform) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_center = DbXformPoint(xform, m_center);
  m_radius *= DbXformScale(xform);
  m_normal = DbNormalized(DbXformVector(xform, m_normal));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getGeomExtents(AcDbExtents& extents) const {
  // The circle's box: along each world axis the half extent is r * sqrt(1 - n_i^2).
  extents = AcDbExtents();
  const double n[3] = {m_normal.x, m_normal.y, m_normal.z};
  double h[3];
  for (int i = 0; i < 3; ++i)
    h[i] = m_radius * std::sqrt(std::fmax(0.0, 1.0 - n[i] * n[i]));
  extents.addPoint(AcGePoint3d(m_center.x - h[0], m_center.y - h[1], m_center.z - h[2]));
  extents.addPoint(AcGePoint3d(m_center.x + h[0], m_center.y + h[1], m_center.z + h[2]));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::dwgOutFields(AcDbDwgFiler* filer) const {
  AcDbCurve::dwgOutFields(filer);
  DbWriteCircleFields(filer, m_center, m_radius, m_thickness, m_normal);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbCircle::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  DbReadCircleFields(filer, m_center, m_radius, m_thickness, m_normal);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbCircle::dxfOutFields(AcDbDxfFiler* filer) const {
  AcDbCurve::dxfOutFields(filer);
  return DbWriteCircleDxf(filer, m_center, m_radius, m_thickness, m_normal);
}

Acad::ErrorStatus AcDbCircle::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  DbDxfReader r(filer);
  double radius = m_radius;
  if (!DbReadCircleDxf(r, m_center, radius, m_thickness, m_normal))
    return filer->filerStatus();
  if (r.status() == Acad::eOk && !(radius > 0.0))
    return filer->setError(Acad::eInvalidInput, "radius %g is not positive", radius);
  m_radius = radius;
  return r.status();
}

// The parameter is the angle from the entity system's x axis, 0 to 2π; start and end are the point
// at angle 0.
Acad::ErrorStatus AcDbCircle::getStartParam(double& param) const {
  param = 0.0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getEndParam(double& param) const {
  param = 2.0 * std::numbers::pi;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getStartPoint(AcGePoint3d& point) const {
  const AcGePoint3d c = DbWorldToEcs(m_normal, m_center);
  point = DbEcsToWorldPoint(m_normal, AcGePoint3d(c.x + m_radius, c.y, c.z));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getEndPoint(AcGePoint3d& point) const { return getStartPoint(point); }

Acad::ErrorStatus AcDbCircle::getDistAtParam(double param, double& dist) const {
  if (!(param >= 0.0 && param <= 2.0 * std::numbers::pi))
    return Acad::eInvalidInput;
  dist = m_radius * param;
  return Acad::eOk;
}
