// AcDbAttribute.cpp - attributes of block insertions.
#include "cad/AcDbAttribute.h"

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/DbDxfReader.h"
#include "cad/DbMallocText.h"

VESK_DB_DEFINE_MEMBERS(AcDbAttribute, AcDbText, "ATTRIB")

AcDbAttribute::AcDbAttribute() = default;
AcDbAttribute::AcDbAttribute(const AcGePoint3d& position, const char* text, const char* tag, AcDbObjectId style)
    : AcDbText(position, text, style), m_tag(tag ? tag : "") {}
AcDbAttribute::~AcDbAttribute() = default;

char* AcDbAttribute::tag() const { return DbMallocText(m_tag); }

Acad::ErrorStatus AcDbAttribute::setTag(const char* tag) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_tag = tag ? tag : "";
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAttribute::dwgOutFields(AcDbDwgFiler* filer) const {
  AcDbText::dwgOutFields(filer);
  filer->writeString(m_tag);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbAttribute::dwgInFields(AcDbDwgFiler* filer) {
  const Acad::ErrorStatus es = AcDbText::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->readString(m_tag);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbAttribute::dxfOutFields(AcDbDxfFiler* filer) const {
  AcDbText::dxfOutFields(filer);
  filer->writeSubclassMarker("AcDbAttribute");
  return filer->writeString(2, m_tag);
}

Acad::ErrorStatus AcDbAttribute::dxfInFields(AcDbDxfFiler* filer) {
  const Acad::ErrorStatus es = AcDbText::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  DbDxfReader r(filer);
  if (!r.marker("AcDbAttribute"))
    return filer->filerStatus();
  r.opt(2, m_tag);
  return r.status();
}
