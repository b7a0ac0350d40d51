// QelEntity.h - the entity base of the library's own entity classes: the host's entity joined with
// the library side (SRootEntity), registered as the class "QelEntity" (abstract, parent AcDbEntity).
//
// The host's drawing, explode, extents, snap, listing and attribute calls go to the library side;
// copying from another object takes the library's extended properties too; closing after a change
// files them; filing writes the host part, then the library part. A derived class draws itself in
// Output2d and overrides the editing operations it has.
#pragma once

#include "cad/AcDbEntity.h"
#include "draftkernel/SRootEntity.h"

class QelEntity : public AcDbEntity, public SRootEntity {
public:
  ACRX_DECLARE_MEMBERS(QelEntity);
  QelEntity();
  ~QelEntity() override;

  AcDbEntity* GetHostEntity() override { return this; }

  // Copies the host data through the binary filer, then the source's extended properties.
  Acad::ErrorStatus copyFrom(const AcDbObject* source);
  Adesk::UInt32 setAttributes(AcGiDrawableTraits* traits) override;
  bool worldDraw(AcGiWorldDraw* wd) override;
  void viewportDraw(AcGiViewportDraw* vd) override;
  Adesk::UInt32 viewportDrawLogicalFlags(AcGiViewportDraw* vd) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker gsSelectionMark, const AcGePoint3d& pickPoint,
                                   const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewXform,
                                   AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const override;
  void list() const override;
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
  // The host's properties, then the library's (CopyPropertiesFrom with flags 0); the host's status.
  Acad::ErrorStatus setPropertiesFrom(const AcDbEntity* source, bool doSubents = true) override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
  Acad::ErrorStatus subClose() override;
};
