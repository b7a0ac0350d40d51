// AcDbXrecord.cpp - extended records and their filing.
#include "cad/AcDbXrecord.h"

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/DbDxfReader.h"
#include "cad/DbItemFiling.h"

VESK_DB_DEFINE_MEMBERS(AcDbXrecord, AcDbObject, "XRECORD")

AcDbXrecord::AcDbXrecord() = default;
AcDbXrecord::~AcDbXrecord() = default;

Acad::ErrorStatus AcDbXrecord::rbChain(resbuf** chain, AcDbDatabase*) const {
  if (chain == nullptr)
    return Acad::eNullPtr;
  *chain = AcDbResValue::toChain(m_items);
  return Acad::eOk;
}

static bool IsRecordCode(int code) {
  return code >= 0 && code < 1000 && code != AcDb::kDxfSubclass && AcDbResValue::isKnownCode(code);
}

Acad::ErrorStatus AcDbXrecord::setItems(std::vector<AcDbResValue> items) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  for (const auto& v : items)
    if (!IsRecordCode(v.code()))
      return Acad::eInvalidResBuf;
  m_items = std::move(items);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::setFromRbChain(const resbuf* chain, AcDbDatabase*) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  std::vector<AcDbResValue> items;
  if (!AcDbResValue::fromChain(chain, items))
    return Acad::eInvalidResBuf;
  return setItems(std::move(items));
}

Acad::ErrorStatus AcDbXrecord::dwgOutFields(AcDbDwgFiler* filer) const {
  AcDbObject::dwgOutFields(filer);
  return DbWriteItems(filer, m_items);
}

Acad::ErrorStatus AcDbXrecord::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
  return es != Acad::eOk ? es : DbReadItems(filer, m_items);
}

Acad::ErrorStatus AcDbXrecord::dxfOutFields(AcDbDxfFiler* filer) const {
  AcDbObject::dxfOutFields(filer);
  filer->writeSubclassMarker("AcDbXrecord");
  for (const auto& v : m_items)
    filer->writeItem(v);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbXrecord::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  DbDxfReader r(filer);
  if (!r.marker("AcDbXrecord"))
    return filer->filerStatus();
  std::vector<AcDbResValue> items;
  AcDbResValue v;
  while (filer->readValue(v) == Acad::eOk) {
    if (!IsRecordCode(v.code()))
      return filer->setError(Acad::eInvalidDxfCode, "group code %d cannot be stored in an extended record", v.code());
    items.push_back(v);
  }
  m_items = std::move(items);
  return filer->filerStatus();
}
