// StructIdXrec.cpp - construction ids kept as xrecords of an entity's extension dictionary.
#include "records/StructIdXrec.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "cad/AcDbDictionary.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbXrecord.h"
#include "cad/AcutResbuf.h"
#include "draftkernel/RBList.h"
#include "draftkernel/XrecordChain.h"

void SetStructIDToXrec(AcDbEntity* entity, const char* key, long id) {
  if (entity == nullptr || key == nullptr || !entity->assertWriteEnabled())
    return;
  if (entity->extensionDictionary().isNull()) {
    if (id < 0)
      return; // nothing to remove
    entity->createExtensionDictionary();
  }
  AcDbDictionary* dict = nullptr;
  if (acdbOpenObject(dict, entity->extensionDictionary(), AcDb::kForWrite) != Acad::eOk)
    return;
  if (id < 0) {
    if (dict->has(key))
      dict->remove(key);
    const bool empty = dict->numEntries() == 0;
    dict->close();
    if (empty)
      entity->releaseExtensionDictionary();
    return;
  }
  auto* xrec = new AcDbXrecord();
  AcDbObjectId xrecId;
  if (dict->setAt(key, xrec, xrecId) != Acad::eOk) {
    dict->close();
    delete xrec;
    return;
  }
  dict->close();
  const std::string text = StrFormat("%d", static_cast<int>(id));
  const RBList chain(301, "", 302, text.c_str());
  xrec->setFromRbChain(chain.Head());
  xrec->close();
}

long GetStructIDFromXrec(const AcDbEntity* entity, const char* key) {
  resbuf* chain = GetXrecordChain(entity, key);
  long id = -1;
  for (const resbuf* rb = chain; rb != nullptr; rb = rb->rbnext) {
    if (rb->restype == 302) {
      // A stored id that is not one whole number names no construction: -1, as for none.
      int whole = 0;
      if (rb->resval.rstring && ParseWholeInt(rb->resval.rstring, whole))
        id = whole;
      break;
    }
  }
  acutRelRb(chain);
  return id;
}
