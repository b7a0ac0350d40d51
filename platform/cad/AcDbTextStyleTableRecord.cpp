// AcDbTextStyleTableRecord.cpp - text style fields and their filing.
#include "cad/AcDbTextStyleTableRecord.h"

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/DbDxfReader.h"

VESK_DB_DEFINE_MEMBERS(AcDbTextStyleTableRecord, AcDbSymbolTableRecord, "STYLE")

AcDbTextStyleTableRecord::AcDbTextStyleTableRecord() = default;
AcDbTextStyleTableRecord::~AcDbTextStyleTableRecord() = default;

Acad::ErrorStatus AcDbTextStyleTableRecord::setFileName(const char* font) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_font = font ? font : "";
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setBigFontFileName(const char* font) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_bigFont = font ? font : "";
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setTextSize(double size) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (!(size >= 0.0))
    return Acad::eOutOfRange;
  m_size = size;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::setXScale(double scale) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (!(scale > 0.0))
    return Acad::eOutOfRange;
  m_xScale = scale;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
  AcDbSymbolTableRecord::dwgOutFields(filer);
  filer->writeString(m_font);
  filer->writeString(m_bigFont);
  filer->writeDouble(m_size);
  filer->writeDouble(m_xScale);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->readString(m_font);
  filer->readString(m_bigFont);
  filer->readDouble(&m_size);
  filer->readDouble(&m_xScale);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  AcDbSymbolTableRecord::dxfOutFields(filer);
  filer->writeString(3, m_font);
  filer->writeString(4, m_bigFont);
  filer->writeDouble(40, m_size);
  return filer->writeDouble(41, m_xScale);
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  DbDxfReader r(filer);
  r.opt(3, m_font);
  r.opt(4, m_bigFont);
  r.opt(40, m_size);
  r.opt(41, m_xScale);
  return r.status();
}
