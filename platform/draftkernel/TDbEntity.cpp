// TDbEntity.cpp - filing and data codes of the architecture entities.
#include "draftkernel/TDbEntity.h"

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcDbExtents.h"
#include "draftkernel/ArchEntities.h"

ACRX_DXF_DEFINE_MEMBERS(TDbEntity, AcDbEntity, AcDb::kDHL_1800, AcDb::kMReleaseCurrent, 1, QEL_ENTITY, DraftKernel)

// The classes register with the first entity made, so that an entity never lacks its descriptor.
TDbEntity::TDbEntity() { RegisterArchEntities(); }
TDbEntity::~TDbEntity() = default;

void TDbEntity::FileFields(TDbFieldIO&) {}

bool TDbEntity::GetData(int code, AcDbResValue& value) const {
  if (!assertReadEnabled())
    return false;
  TDbFieldIO io = TDbFieldIO::Get(code);
  Walk(io);
  if (!io.Found())
    return false;
  value = *io.Found();
  return true;
}

Acad::ErrorStatus TDbEntity::SetData(const AcDbResValue& value) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  TDbFieldIO io = TDbFieldIO::Set(value);
  FileFields(io);
  if (!io.Matched())
    return Acad::eInvalidInput;
  FieldsChanged();
  return Acad::eOk;
}

Acad::ErrorStatus TDbEntity::transformBy(const AcGeMatrix3d& xform) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  TDbFieldIO io = TDbFieldIO::Transform(xform);
  FileFields(io);
  FieldsChanged();
  return Acad::eOk;
}

Acad::ErrorStatus TDbEntity::getGeomExtents(AcDbExtents& extents) const {
  TDbFieldIO io = TDbFieldIO::Extents();
  Walk(io);
  if (io.Positions().empty())
    return Acad::eInvalidExtents;
  extents = AcDbExtents();
  for (const XPoint& p : io.Positions())
    extents.addPoint(p.AsPoint());
  return Acad::eOk;
}

Acad::ErrorStatus TDbEntity::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeInt16(static_cast<Adesk::Int16>(Version()));
  TDbFieldIO io = TDbFieldIO::DwgOut(filer);
  Walk(io);
  return filer->filerStatus();
}

Acad::ErrorStatus TDbEntity::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  Adesk::Int16 version = 0;
  filer->readInt16(&version);
  if (version > Version())
    return Acad::eMakeMeProxy;
  TDbFieldIO io = TDbFieldIO::DwgIn(filer);
  FileFields(io);
  FieldsChanged();
  return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : io.Status();
}

Acad::ErrorStatus TDbEntity::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeSubclassMarker(FieldsMarker());
  filer->writeInt8(280, static_cast<Adesk::Int8>(Version()));
  TDbFieldIO io = TDbFieldIO::DxfOut(filer);
  Walk(io);
  return filer->filerStatus();
}

Acad::ErrorStatus TDbEntity::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  if (!filer->atSubclassData(FieldsMarker()))
    return filer->setError(Acad::eBadDxfSequence, "\nError: expected subclass %s", FieldsMarker());
  AcDbResValue version;
  if (filer->readValue(version) == Acad::eOk) {
    if (version.code() != 280) {
      filer->pushBackItem();
    } else if (version.intValue() > Version()) {
      return Acad::eMakeMeProxy;
    }
  }
  TDbFieldIO io = TDbFieldIO::DxfIn(filer);
  FileFields(io);
  if (io.Status() != Acad::eOk)
    return filer->setError(io.Status(), "\nError: a field of %s holds a value it cannot take", FieldsMarker());
  FieldsChanged();
  return filer->filerStatus();
}
