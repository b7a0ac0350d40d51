// QelEntity.cpp - the joined entity base of the library's entities.
#include "draftkernel/QelEntity.h"

#include "cad/AcDbDeepCloneFiler.h"
#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"

VESK_DB_DEFINE_ABSTRACT_MEMBERS(QelEntity, AcDbEntity)

QelEntity::QelEntity() = default;
QelEntity::~QelEntity() = default;

Acad::ErrorStatus QelEntity::copyFrom(const AcDbObject* source) {
  if (source == nullptr)
    return Acad::eNullObjectPointer;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (source->isA() != isA())
    return Acad::eNotThatKindOfClass;
  AcDbDeepCloneFiler filer(database());
  Acad::ErrorStatus es = source->dwgOutFields(&filer);
  if (es == Acad::eOk) {
    filer.seek(0, AcDb::kSeekFromStart);
    es = dwgInFields(&filer);
  }
  InitDictPropFrom(source);
  return es;
}

Adesk::UInt32 QelEntity::setAttributes(AcGiDrawableTraits* traits) {
  return SetAttributes(traits, AcDbEntity::setAttributes(traits));
}

bool QelEntity::worldDraw(AcGiWorldDraw* wd) { return WorldDraw(wd); }

void QelEntity::viewportDraw(AcGiViewportDraw* vd) { ViewportDraw(vd); }

Adesk::UInt32 QelEntity::viewportDrawLogicalFlags(AcGiViewportDraw* vd) { return ViewportDrawLogicalFlags(vd, 0); }

Acad::ErrorStatus QelEntity::getGeomExtents(AcDbExtents& extents) const {
  AcGePoint3d lo, hi;
  if (!GetExtents(lo, hi))
    return Acad::eInvalidInput;
  extents.set(lo, hi);
  return Acad::eOk;
}

Acad::ErrorStatus QelEntity::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker gsSelectionMark,
                                            const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                            const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                            AcDbIntArray& geomIds) const {
  return GetOsnapPoints(mode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
}

void QelEntity::list() const { ListMe(); }

Acad::ErrorStatus QelEntity::explode(AcDbVoidPtrArray& entitySet) const { return Explode(entitySet); }

Acad::ErrorStatus QelEntity::setPropertiesFrom(const AcDbEntity* source, bool doSubents) {
  const Acad::ErrorStatus es = AcDbEntity::setPropertiesFrom(source, doSubents);
  if (es == Acad::eOk)
    CopyPropertiesFrom(source, 0);
  return es;
}

Acad::ErrorStatus QelEntity::subClose() {
  const Acad::ErrorStatus es = AcDbEntity::subClose();
  AddExProp2Dict();
  return es;
}

Acad::ErrorStatus QelEntity::dwgOutFields(AcDbDwgFiler* filer) const {
  const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  return es != Acad::eOk ? es : DwgOut(filer);
}

Acad::ErrorStatus QelEntity::dwgInFields(AcDbDwgFiler* filer) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  return es != Acad::eOk ? es : DwgIn(filer);
}

Acad::ErrorStatus QelEntity::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  return es != Acad::eOk ? es : DxfOut(filer);
}

Acad::ErrorStatus QelEntity::dxfInFields(AcDbDxfFiler* filer) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  const Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  return es != Acad::eOk ? es : DxfIn(filer);
}
