// TDbCurveEntity.h - the base of architecture entities drawn as curves (roofs, rectangles) and of
// the suite's own curve entities, which derive from it and register themselves.
//
// It joins the entity with the library side (SRootEntity): its drawing scale (drawing units per
// paper mm, 100 unless set) is the output scale that annotations of such entities are drawn at,
// filed among the fields. Data code: 48 output scale.
//
// The curve operations of the library's curve entities: the end points (none for the base), a host
// line between them, taking the geometry of a host curve, the mark of the middle drawn for a curve
// too short to show, and a polyline drawn with the entity's properties.
#pragma once

#include "draftkernel/SRootEntity.h"
#include "draftkernel/TDbEntity.h"

class AcDbCurve;
class AcDbLine;
class AcDbPolyline;
class XOutputDevice;

class TDbCurveEntity : public TDbEntity, public SRootEntity {
public:
  ACRX_DECLARE_MEMBERS(TDbCurveEntity);
  TDbCurveEntity();
  ~TDbCurveEntity() override;

  AcDbEntity* GetHostEntity() override { return this; }
  const char* GetRootClassName() const override { return "TDbCurveEntity"; }

  // eInvalidInput for a scale not above 0; eNotOpenForWrite for a resident entity not open for
  // write. (SRootEntity::SetPScale sets it unchecked.)
  Acad::ErrorStatus SetPScale(double s);

  // The end points (drawing units); the base has none: eNotApplicable.
  virtual Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const;
  virtual Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const;

  // A new host line from the start to the end point, owned by the caller; null for a curve without
  // ends.
  virtual AcDbLine* MakeHostLine() const;
  // Takes its geometry from a host curve; the base takes none (false).
  virtual bool SetFromCurve(const AcDbCurve* curve);
  // A point midway between the ends (nothing for a curve without ends).
  void OutputMidPointMark(XOutputDevice& device) const override;
  // Draws the polyline with this entity's layer and colour, then the device's current colour and
  // layer (the device's linetype applies as it draws), every vertex `width` wide at both ends.
  virtual void OutputPolyline(XOutputDevice& device, double width, AcDbPolyline& polyline) const;

protected:
  void FileFields(TDbFieldIO& io) override;
};
