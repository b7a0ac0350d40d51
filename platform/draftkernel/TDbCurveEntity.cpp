// TDbCurveEntity.cpp - the curve-entity base.
#include "draftkernel/TDbCurveEntity.h"

#include "cad/AcDbLine.h"
#include "cad/AcDbPolyline.h"
#include "draftkernel/XOutputDevice.h"

ACRX_DXF_DEFINE_MEMBERS(TDbCurveEntity, TDbEntity, AcDb::kDHL_1800, AcDb::kMReleaseCurrent, 1, QEL_CURVE_ENTITY,
                        DraftKernel)

TDbCurveEntity::TDbCurveEntity() { SRootEntity::SetPScale(100.0); }
TDbCurveEntity::~TDbCurveEntity() = default;

Acad::ErrorStatus TDbCurveEntity::SetPScale(double s) {
  if (!(s > 0.0))
    return Acad::eInvalidInput;
  return SetField(PScaleField(), s);
}

Acad::ErrorStatus TDbCurveEntity::getStartPoint(AcGePoint3d&) const { return Acad::eNotApplicable; }
Acad::ErrorStatus TDbCurveEntity::getEndPoint(AcGePoint3d&) const { return Acad::eNotApplicable; }

AcDbLine* TDbCurveEntity::MakeHostLine() const {
  AcGePoint3d start, end;
  if (getStartPoint(start) != Acad::eOk || getEndPoint(end) != Acad::eOk)
    return nullptr;
  return new AcDbLine(start, end);
}

bool TDbCurveEntity::SetFromCurve(const AcDbCurve*) { return false; }

void TDbCurveEntity::OutputMidPointMark(XOutputDevice& device) const {
  AcGePoint3d start, end;
  if (getStartPoint(start) == Acad::eOk && getEndPoint(end) == Acad::eOk)
    device.Point(start + (end - start) * 0.5);
}

void TDbCurveEntity::OutputPolyline(XOutputDevice& device, double width, AcDbPolyline& polyline) const {
  polyline.setPropertiesFrom(this);
  polyline.setColorIndex(device.GetColorIndex());
  if (!device.GetLayer().isNull())
    polyline.setLayer(device.GetLayer());
  for (unsigned i = 0; i < polyline.numVerts(); ++i)
    polyline.setWidthsAt(i, width, width);
  device.Entity(&polyline);
}

void TDbCurveEntity::FileFields(TDbFieldIO& io) { io.Real(48, PScaleField()); }
