// AcDbBlockReference.h - an insertion of a block ("INSERT"): the block, its insertion point, scale
// factors, rotation (radians about the normal) and normal.
//
// The block's entities appear transformed by blockTransform(): scale, then rotate, then place the
// block's base point at the position. Filed as the subclass marker "AcDbBlockReference", 2 the block
// name, 10 position, 41 to 43 scale factors, 50 rotation, 210 normal; a block name the drawing lacks
// is an error.
//
// An insertion in a drawing may own attributes (AcDbAttribute), in the order they were appended:
// they are erased and transformed with it, and the drawing file nests them under it. The walk of
// acdbEntNext (EdEntityWalk.h) passes through them right after the insertion.
#pragma once

#include "cad/AcDbEntity.h"

#include <vector>

class AcDbAttribute;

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

  // Adds a free-standing attribute to the database as this insertion's (which must be in a
  // database and open for write); the attribute is left open for write, the caller closes it.
  Acad::ErrorStatus appendAttribute(AcDbObjectId& id, AcDbAttribute* attribute);
  // The attributes in their order (erased ones left out unless asked for).
  std::vector<AcDbObjectId> attributeIds(bool includeErased = false) const;
  void ownedObjectIds(std::vector<AcDbObjectId>& ids) const override;
  // Used by the file reader: enters an attribute that already belongs to the database (its owner
  // is set by the reader).
  Acad::ErrorStatus attachAttribute(AcDbObjectId id);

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
  std::vector<AcDbObjectId> m_attributes;
};
