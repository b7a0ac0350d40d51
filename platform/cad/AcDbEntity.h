// AcDbEntity.h - a drawable object of a block: layer, colour index, extents, transformation and
// explosion into simpler entities.
//
// Filed (DXF) as the subclass marker "AcDbEntity", group 8 the layer name and group 62 the colour
// index (0 by block, 1-255 palette, 256 by layer). A layer named on reading that the drawing lacks
// is created with default settings, as drawing exchange readers do.
//
// Drawing and editing protocol, which custom entities override: drawing into a world or viewport
// draw context, grips and what dragging them does, stretch points, object snaps, intersections
// (also projected onto a plane), copying properties from another entity and listing itself on the
// command line. The base's answers are those of an entity without geometry of its own.
#pragma once

#include "cad/AcDbObject.h"
#include "cad/AcGiSubEntityTraits.h"
#include "cad/DbCurveIntersect.h"
#include "cad/DbGeometry.h"

#include <string>

class AcGePlane;
class AcGiViewportDraw;
class AcGiWorldDraw;

using AcDbIntArray = AcArray<int>;

namespace AcDb {
// Object snap modes asked of getOsnapPoints.
enum OsnapMode {
  kOsModeEnd = 1, kOsModeMid = 2, kOsModeCen = 3, kOsModeNode = 4, kOsModeQuad = 5,
  kOsModeIns = 7, kOsModePerp = 8, kOsModeTan = 9, kOsModeNear = 10,
};
// How an entity lies in a plane: not at all, in one plane, or along a line (in every plane
// through it).
enum Planarity { kNonPlanar = 0, kPlanar = 1, kLinear = 2 };
} // namespace AcDb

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
  // True when getGeomExtents reads nothing but the entity's own data, so that the extents stay as
  // they are until the entity is changed (opened for write): the drawing's entity index keeps them
  // (DbEntityIndex.h). False (the base's answer) measures the entity at every selection by place; a
  // class whose extents follow other objects (a block, a style, parts drawn elsewhere) must answer
  // false, also when it derives from a class that answers true.
  virtual bool extentsFollowOwnData() const { return false; }
  // Adds new free-standing entities (the caller owns and deletes them) to entitySet.
  virtual Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const;
  // Points where this entity meets another (curves: lines, construction lines, arcs, circles and
  // polylines, in the XY plane; see DbCurveIntersect.h); eNotApplicable for other entities.
  virtual Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                          Adesk::IntPtr thisGsMarker = 0, Adesk::IntPtr otherGsMarker = 0) const;
  // The same projected along the plane's normal onto the plane; the points lie on this entity.
  // eNullObjectPointer for a null other entity (also in the form above).
  virtual Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& projPlane,
                                          AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker = 0,
                                          Adesk::GsMarker otherGsMarker = 0) const;
  // Whether the entity lies in one plane, and that plane with its planarity. The base lies in no
  // known plane: false, and getPlane answers eNotApplicable with kNonPlanar.
  virtual bool isPlanar() const { return false; }
  virtual Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const;
  // A copy of the entity made through the binary filer (free-standing; same layer and colour).
  AcDbEntity* cloneEntity() const;

  // Drawing. worldDraw answers true when the entity drew all of itself, false when viewportDraw
  // should be asked too; the base draws itself as one whole piece and answers true.
  virtual bool worldDraw(AcGiWorldDraw* wd);
  virtual void viewportDraw(AcGiViewportDraw* vd);
  virtual Adesk::UInt32 viewportDrawLogicalFlags(AcGiViewportDraw* vd);
  // Sets the traits the entity is drawn with (its layer and colour) and returns flags for the
  // drawing (0).
  virtual Adesk::UInt32 setAttributes(AcGiDrawableTraits* traits);

  // Editing. The base has no grips and no snap points (eOk with none); stretching uses the grips.
  virtual Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                          AcDbIntArray& geomIds) const;
  // Moves the grips of the indices by the offset; eInvalidIndex for an index the entity lacks.
  virtual Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);
  virtual Acad::ErrorStatus getStretchPoints(AcGePoint3dArray& stretchPoints) const;
  virtual Acad::ErrorStatus moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);
  virtual Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker gsSelectionMark,
                                           const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                           const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                           AcDbIntArray& geomIds) const;
  // Takes layer and colour from another entity (eNotOpenForWrite on a resident entity not open for
  // write, eNullObjectPointer for no source).
  virtual Acad::ErrorStatus setPropertiesFrom(const AcDbEntity* source, bool doSubents = true);
  // Writes the entity's class, layer and handle to the command line.
  virtual void list() const;

  // Asks for the entity to be drawn again at the next regeneration (an entity open for write;
  // eNotOpenForWrite otherwise). This host has no display to redraw, so it keeps the requests:
  // graphicsModifiedCount tells how many were recorded since the entity was made or read (not
  // filed). setModified is kept for callers that pass it.
  Acad::ErrorStatus recordGraphicsModified(bool setModified = true);
  int graphicsModifiedCount() const { return m_graphicsModified; }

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
  int m_graphicsModified = 0;
};

// Opens an entity (eNotThatKindOfClass for another object).
inline Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& ent, AcDbObjectId id, AcDb::OpenMode mode,
                                            bool openErased = false) {
  return acdbOpenObject(ent, id, mode, openErased);
}
