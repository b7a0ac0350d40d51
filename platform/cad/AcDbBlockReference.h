// AcDbBlockReference.h - an insertion of a block ("INSERT"): the block, its insertion point, scale
// factors, rotation (radians about the normal) and normal.
//
// The block's entities appear transformed by blockTransform(): scale, then rotate, then place the
// block's base point at the position. Filed as the subclass marker "AcDbBlockReference", 2 the block
// name, 10 position, 41 to 43 scale factors, 50 rotation, 210 normal; a block name the drawing lacks
// is an error.
#pragma once

#include "cad/AcDbEntity.h"

class AcDbBlockReference : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(AcDbBlockReference);
  AcDbBlockReference();
  AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRecord);
  ~AcDbBlockReference() override;

  AcDbObjectId blockTableRecord() const { return m_block; }
  Acad::ErrorStatus setBlockTableRecord(AcDbObjectId block);
  const AcGePoint3d& position() const { return m_pos; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& p);
  const AcGePoint3d& scaleFactors() const { return m_scale; }
  // Scale factors may not be 0.
  Acad::ErrorStatus setScaleFactors(const AcGePoint3d& scale);
  double rotation() const { return m_rotation; }
  Acad::ErrorStatus setRotation(double angle);
  const AcGeVector3d& normal() const { return m_normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& n);
  AcGeMatrix3d blockTransform() const;

  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  // Copies of the block's entities, transformed by blockTransform().
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  AcDbObjectId m_block;
  AcGePoint3d m_pos;
  AcGePoint3d m_scale{1.0, 1.0, 1.0};
  double m_rotation = 0.0;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
};
