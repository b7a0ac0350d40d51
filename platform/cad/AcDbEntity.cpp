// AcDbEntity.cpp - layer and colour of entities, and their filing.
#include "cad/AcDbEntity.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbDeepCloneFiler.h"
#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcDbLayerTable.h"
#include "cad/AcGePlane.h"
#include "cad/AcGiViewportDraw.h"
#include "cad/AcGiWorldDraw.h"
#include "cad/DbDxfReader.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"

#include <memory>

VESK_DB_DEFINE_ABSTRACT_MEMBERS(AcDbEntity, AcDbObject)

AcDbEntity::AcDbEntity() = default;
AcDbEntity::~AcDbEntity() = default;

std::string AcDbEntity::layer() const {
  AcDbLayerTableRecord* rec = nullptr;
  if (m_layerId.isValid() && acdbOpenObject(rec, m_layerId, AcDb::kForRead, true) == Acad::eOk) {
    std::string name = rec->name();
    rec->close();
    return name;
  }
  return m_layerName;
}

static AcDbObjectId FindLayer(AcDbDatabase* db, const char* name) {
  AcDbLayerTable* table = nullptr;
  AcDbObjectId id;
  if (db && db->getLayerTable(table, AcDb::kForRead) == Acad::eOk) {
    table->getAt(name, id);
    table->close();
  }
  return id;
}

Acad::ErrorStatus AcDbEntity::setLayer(const char* name, bool) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (name == nullptr || *name == '\0')
    return Acad::eInvalidInput;
  AcDbDatabase* db = database() ? database() : acdbWorkingDatabase();
  if (db == nullptr) {
    m_layerName = name;
    return Acad::eOk;
  }
  const AcDbObjectId id = FindLayer(db, name);
  if (id.isNull())
    return Acad::eKeyNotFound;
  m_layerId = id;
  m_layerName = name;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId layerId, bool) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (layerId.isNull())
    return Acad::eNullObjectId;
  AcDbLayerTableRecord* rec = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(rec, layerId, AcDb::kForRead);
  if (es != Acad::eOk)
    return es;
  m_layerName = rec->name();
  rec->close();
  if (database() && layerId.database() != database())
    return Acad::eWrongDatabase;
  m_layerId = layerId;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setColorIndex(int index, bool) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (index < 0 || index > 256)
    return Acad::eOutOfRange;
  m_color = index;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::recordGraphicsModified(bool) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  ++m_graphicsModified;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setDatabaseDefaults(AcDbDatabase* db) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (db == nullptr)
    db = database() ? database() : acdbWorkingDatabase();
  if (db == nullptr)
    return Acad::eNotInDatabase;
  subSetDatabaseDefaults(db);
  return Acad::eOk;
}

void AcDbEntity::subSetDatabaseDefaults(AcDbDatabase* db) {
  // An entity keeps its layer when the new database has one of that name; otherwise it goes to the
  // current layer.
  AcDbObjectId id;
  if (m_layerId.database() == db)
    id = m_layerId;
  else if (!m_layerName.empty())
    id = FindLayer(db, m_layerName.c_str());
  if (id.isNull())
    id = db->clayer();
  m_layerId = id;
}

void AcDbEntity::copyPropertiesTo(AcDbEntity* other) const {
  other->m_layerId = m_layerId;
  other->m_layerName = layer();
  other->m_color = m_color;
}

Acad::ErrorStatus AcDbEntity::transformBy(const AcGeMatrix3d&) {
  return isWriteEnabled() ? Acad::eOk : Acad::eNotOpenForWrite;
}

Acad::ErrorStatus AcDbEntity::getGeomExtents(AcDbExtents&) const { return Acad::eInvalidExtents; }

Acad::ErrorStatus AcDbEntity::explode(AcDbVoidPtrArray&) const { return Acad::eNotApplicable; }

Acad::ErrorStatus AcDbEntity::getPlane(AcGePlane&, AcDb::Planarity& planarity) const {
  planarity = AcDb::kNonPlanar;
  return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                            Adesk::IntPtr, Adesk::IntPtr) const {
  if (other == nullptr)
    return Acad::eNullObjectPointer;
  return DbIntersectCurves(this, other, type, points);
}

Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& projPlane,
                                            AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                            Adesk::GsMarker otherGsMarker) const {
  if (other == nullptr)
    return Acad::eNullObjectPointer;
  // Both are seen in the plane's own coordinates, where the curve meeting works in its XY plane;
  // the points found lie on this entity and go back to world coordinates.
  std::unique_ptr<AcDbEntity> self(cloneEntity()), arg(other->cloneEntity());
  if (!self || !arg)
    return Acad::eNotApplicable;
  const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(projPlane);
  self->transformBy(toPlane);
  arg->transformBy(toPlane);
  // The points already given go along, so that a point met again is reported once, as in the
  // form without a plane.
  AcGePoint3dArray found;
  for (int i = 0; i < points.length(); ++i)
    found.append(AcGePoint3d(points[i]).transformBy(toPlane));
  const int given = found.length();
  const Acad::ErrorStatus es = self->intersectWith(arg.get(), type, found, thisGsMarker, otherGsMarker);
  const AcGeMatrix3d back = AcGeMatrix3d::planeToWorld(projPlane);
  for (int i = given; i < found.length(); ++i)
    points.append(AcGePoint3d(found[i]).transformBy(back));
  return es;
}

bool AcDbEntity::worldDraw(AcGiWorldDraw* wd) {
  if (wd != nullptr)
    wd->geometry().draw(this);
  return true;
}

void AcDbEntity::viewportDraw(AcGiViewportDraw*) {}

Adesk::UInt32 AcDbEntity::viewportDrawLogicalFlags(AcGiViewportDraw*) { return 0; }

Adesk::UInt32 AcDbEntity::setAttributes(AcGiDrawableTraits* traits) {
  if (traits != nullptr) {
    traits->setLayer(m_layerId);
    traits->setColor(m_color);
  }
  return 0;
}

Acad::ErrorStatus AcDbEntity::getGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const {
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d&) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  return indices.isEmpty() ? Acad::eOk : Acad::eInvalidIndex;
}

Acad::ErrorStatus AcDbEntity::getStretchPoints(AcGePoint3dArray& stretchPoints) const {
  AcDbIntArray modes, ids;
  return getGripPoints(stretchPoints, modes, ids);
}

Acad::ErrorStatus AcDbEntity::moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  return moveGripPointsAt(indices, offset);
}

Acad::ErrorStatus AcDbEntity::getOsnapPoints(AcDb::OsnapMode, Adesk::GsMarker, const AcGePoint3d&, const AcGePoint3d&,
                                             const AcGeMatrix3d&, AcGePoint3dArray&, AcDbIntArray&) const {
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setPropertiesFrom(const AcDbEntity* source, bool) {
  if (source == nullptr)
    return Acad::eNullObjectPointer;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (source->m_layerId.isNull() || database() == nullptr || source->m_layerId.database() == database())
    m_layerId = source->m_layerId;
  m_layerName = source->layer();
  m_color = source->m_color;
  return Acad::eOk;
}

void AcDbEntity::list() const {
  adsout << StrFormat("\n%s  图层: \"%s\"\n句柄 = %s", fileClassName(), layer(), getAcDbHandle().ascii());
}

AcDbEntity* AcDbEntity::cloneEntity() const {
  auto* copy = static_cast<AcDbEntity*>(isA() ? isA()->create() : nullptr);
  if (copy == nullptr)
    return nullptr;
  AcDbDeepCloneFiler filer(database());
  dwgOutFields(&filer);
  filer.seek(0, AcDb::kSeekFromStart);
  if (copy->dwgInFields(&filer) != Acad::eOk) {
    delete copy;
    return nullptr;
  }
  copyPropertiesTo(copy);
  return copy;
}

Acad::ErrorStatus AcDbEntity::dwgOutFields(AcDbDwgFiler* filer) const {
  AcDbObject::dwgOutFields(filer);
  filer->writeHardPointerId(m_layerId);
  filer->writeString(layer());
  filer->writeInt16(static_cast<Adesk::Int16>(m_color));
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbEntity::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  AcDbObjectId layerId;
  std::string name;
  Adesk::Int16 color = 256;
  filer->readHardPointerId(&layerId);
  filer->readString(name);
  filer->readInt16(&color);
  if (filer->filerStatus() == Acad::eOk) {
    m_layerId = layerId;
    m_layerName = name;
    m_color = color;
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbEntity::dxfOutFields(AcDbDxfFiler* filer) const {
  AcDbObject::dxfOutFields(filer);
  filer->writeSubclassMarker("AcDbEntity");
  filer->writeString(AcDb::kDxfLayerName, layer());
  return filer->writeInt16(AcDb::kDxfColor, static_cast<Adesk::Int16>(m_color));
}

Acad::ErrorStatus AcDbEntity::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  DbDxfReader r(filer);
  if (!r.marker("AcDbEntity"))
    return filer->filerStatus();
  std::string name = "0";
  Adesk::Int16 color = 256;
  r.opt(AcDb::kDxfLayerName, name);
  r.opt(AcDb::kDxfColor, color);
  if (r.status() != Acad::eOk)
    return r.status();
  if (color < 0 || color > 256)
    return filer->setError(Acad::eOutOfRange, "colour index %d is not 0 to 256", color);
  m_color = color;
  m_layerName = name;
  m_layerId.setNull();
  if (AcDbDatabase* db = filer->database()) {
    AcDbObjectId id = FindLayer(db, name.c_str());
    if (id.isNull()) {
      if (!AcDbSymbolTableRecord::isValidName(name.c_str()))
        return filer->setError(Acad::eInvalidSymbolTableName, "invalid layer name \"%s\"", name.c_str());
      AcDbLayerTable* table = nullptr;
      if (db->getLayerTable(table, AcDb::kForWrite) == Acad::eOk) {
        auto* rec = new AcDbLayerTableRecord();
        rec->setName(name.c_str());
        if (table->add(id, rec) == Acad::eOk)
          rec->close();
        else
          delete rec;
        table->close();
      }
    }
    m_layerId = id;
  }
  return filer->filerStatus();
}
