// AcDbLayerTableRecord.cpp - layer states and their filing.
#include "cad/AcDbLayerTableRecord.h"

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/DbDxfReader.h"

VESK_DB_DEFINE_MEMBERS(AcDbLayerTableRecord, AcDbSymbolTableRecord, "LAYER")

AcDbLayerTableRecord::AcDbLayerTableRecord() = default;
AcDbLayerTableRecord::~AcDbLayerTableRecord() = default;

Acad::ErrorStatus AcDbLayerTableRecord::setColorIndex(int index) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (index < 1 || index > 255)
    return Acad::eOutOfRange;
  m_color = index;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLayerTableRecord::setIsOff(bool off) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_off = off;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLayerTableRecord::setIsFrozen(bool frozen) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_frozen = frozen;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLayerTableRecord::setIsLocked(bool locked) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_locked = locked;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLayerTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
  AcDbSymbolTableRecord::dwgOutFields(filer);
  filer->writeInt16(static_cast<Adesk::Int16>(m_color));
  filer->writeBool(m_off);
  filer->writeBool(m_frozen);
  filer->writeBool(m_locked);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbLayerTableRecord::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  Adesk::Int16 color = 7;
  filer->readInt16(&color);
  filer->readBool(&m_off);
  filer->readBool(&m_frozen);
  filer->readBool(&m_locked);
  m_color = color;
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbLayerTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  AcDbSymbolTableRecord::dxfOutFields(filer);
  filer->writeInt16(AcDb::kDxfColor, static_cast<Adesk::Int16>(m_color));
  filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>((m_frozen ? 1 : 0) | (m_locked ? 4 : 0)));
  return filer->writeBool(AcDb::kDxfBool, m_off);
}

Acad::ErrorStatus AcDbLayerTableRecord::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  DbDxfReader r(filer);
  Adesk::Int16 color = 7, flags = 0;
  r.opt(AcDb::kDxfColor, color);
  r.opt(AcDb::kDxfInt16, flags);
  r.opt(AcDb::kDxfBool, m_off);
  if (r.status() != Acad::eOk)
    return r.status();
  if (color < 1 || color > 255)
    return filer->setError(Acad::eOutOfRange, "layer colour index %d is not 1 to 255", color);
  m_color = color;
  m_frozen = (flags & 1) != 0;
  m_locked = (flags & 4) != 0;
  return filer->filerStatus();
}
