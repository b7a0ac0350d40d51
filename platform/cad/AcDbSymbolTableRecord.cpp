// AcDbSymbolTableRecord.cpp - record names.
#include "cad/AcDbSymbolTableRecord.h"

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcDbSymbolTable.h"
#include "cad/DbDxfReader.h"

#include <cstring>

VESK_DB_DEFINE_ABSTRACT_MEMBERS(AcDbSymbolTableRecord, AcDbObject)

AcDbSymbolTableRecord::AcDbSymbolTableRecord() = default;
AcDbSymbolTableRecord::~AcDbSymbolTableRecord() = default;

Acad::ErrorStatus AcDbSymbolTableRecord::getName(const char*& name) const {
  name = m_name.c_str();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::getName(std::string& name) const {
  name = m_name;
  return Acad::eOk;
}

bool AcDbSymbolTableRecord::isValidName(const char* name) {
  if (name == nullptr)
    return false;
  // Block names of the database's own blocks start with '*' ("*Model_Space", "*U3").
  const char* rest = name[0] == '*' ? name + 1 : name;
  return *rest != '\0' && std::strpbrk(rest, "<>/\\\":;?*|=`") == nullptr;
}

Acad::ErrorStatus AcDbSymbolTableRecord::setName(const char* name) {
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (!isValidName(name))
    return Acad::eInvalidSymbolTableName;
  if (!ownerId().isNull()) {
    AcDbSymbolTable* table = nullptr;
    if (acdbOpenObject(table, ownerId(), AcDb::kForRead) == Acad::eOk) {
      AcDbObjectId other;
      const bool clash = table->getAt(name, other) == Acad::eOk && other != objectId();
      table->close();
      if (clash)
        return Acad::eDuplicateRecordName;
    }
  }
  m_name = name;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
  AcDbObject::dwgOutFields(filer);
  filer->writeString(m_name);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbSymbolTableRecord::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->readString(m_name);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbSymbolTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  AcDbObject::dxfOutFields(filer);
  return filer->writeString(AcDb::kDxfSymbolTableName, m_name);
}

Acad::ErrorStatus AcDbSymbolTableRecord::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  DbDxfReader r(filer);
  std::string name;
  if (!r.opt(AcDb::kDxfSymbolTableName, name)) {
    if (filer->filerStatus() == Acad::eOk)
      filer->setError(Acad::eBadDxfSequence, "expected the record name (group code 2)");
    return filer->filerStatus();
  }
  if (!isValidName(name.c_str()))
    return filer->setError(Acad::eInvalidSymbolTableName, "invalid record name \"%s\"", name.c_str());
  m_name = name;
  return filer->filerStatus();
}
