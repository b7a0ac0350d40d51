// AcDbEntity.h - a drawable object of a block: layer, colour index, extents, transformation and
// explosion into simpler entities.
//
// Filed (DXF) as the subclass marker "AcDbEntity", group 8 the layer name and group 62 the colour
// index (0 by block, 1-255 palette, 256 by layer). A layer named on reading that the drawing lacks
// is created with default settings, as drawing exchange readers do.
#pragma once

#include "cad/AcDbObject.h"
#include "cad/DbCurveIntersect.h"
#include "cad/DbGeometry.h"

#include <string>

class AcDbEntity : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbEntity);
  AcDbEntity();
  ~AcDbEntity() override;

  // The block table record that holds the entity.
  AcDbObjectId blockId() const { return ownerId(); }
  std::string layer() const;
  AcDbObjectId layerId() const { return m_layerId; }
  // Sets the layer by name (it must exist in the entity's database, or for a free-standing entity
  // in the working database) or by id.
  Acad::ErrorStatus setLayer(const char* name, bool doSubents = true);
  Acad::ErrorStatus setLayer(AcDbObjectId layerId, bool doSubents = true);
  int colorIndex() const { return m_color; }
  Acad::ErrorStatus setColorIndex(int index, bool doSubents = true);
  // Layer "0" (or the current layer) and colour by layer from the database.
  Acad::ErrorStatus setDatabaseDefaults(AcDbDatabase* db = nullptr);

  // Geometry. The base has none: transformBy succeeds and changes nothing, extents fail with
  // eInvalidExtents, explode with eNotApplicable.
  virtual Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);
  virtual Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
  // Adds new free-standing entities (the caller owns and deletes them) to entitySet.
  virtual Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const;
  // Points where this entity meets another (curves: lines, construction lines, arcs, circles and
  // polylines, in the XY plane; see DbCurveIntersect.h); eNotApplicable for other entities.
  virtual Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                          Adesk::IntPtr thisGsMarker = 0, Adesk::IntPtr otherGsMarker = 0) const;
  // A copy of the entity made through the binary filer (free-standing; same layer and colour).
  AcDbEntity* cloneEntity() const;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
  void subSetDatabaseDefaults(AcDbDatabase* db) override;
  // Copies layer and colour to an entity made by explode.
  void copyPropertiesTo(AcDbEntity* other) const;

private:
  AcDbObjectId m_layerId;
  std::string m_layerName; // for a free-standing entity without a database
  int m_color = 256;
};

// Opens an entity (eNotThatKindOfClass for another object).
inline Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& ent, AcDbObjectId id, AcDb::OpenMode mode,
                                            bool openErased = false) {
  return acdbOpenObject(ent, id, mode, openErased);
}
