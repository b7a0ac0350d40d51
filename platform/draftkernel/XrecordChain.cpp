// XrecordChain.cpp - the chain of an extended record of an object's extension dictionary.
#include "draftkernel/XrecordChain.h"

#include "cad/AcDbDictionary.h"
#include "cad/AcDbXrecord.h"
#include "cad/AcutResbuf.h"

resbuf* GetXrecordChain(const AcDbObject* obj, const char* key) {
  if (obj == nullptr || key == nullptr)
    return nullptr;
  const AcDbObjectId dictId = obj->extensionDictionary();
  if (dictId.isNull())
    return nullptr;
  AcDbDictionary* dict = nullptr;
  if (acdbOpenObject(dict, dictId, AcDb::kForRead) != Acad::eOk)
    return nullptr;
  AcDbObject* entry = nullptr;
  const Acad::ErrorStatus es = dict->getAt(key, entry, AcDb::kForRead);
  dict->close();
  if (es != Acad::eOk || entry == nullptr)
    return nullptr;
  resbuf* chain = nullptr;
  if (AcDbXrecord* xrec = AcDbXrecord::cast(entry))
    xrec->rbChain(&chain);
  entry->close();
  return chain;
}
