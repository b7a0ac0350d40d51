// TextXrecord.cpp - xrecords of several texts in an entity's extension dictionary.
#include "records/TextXrecord.h"

#include "cad/AcDbDictionary.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbXrecord.h"
#include "cad/AcutResbuf.h"
#include "draftkernel/XrecordChain.h"

#include <cstdlib>
#include <cstring>

namespace {
constexpr int kTextCode = 301;
}

STextXrecord ReadTextXrecord(const AcDbEntity* entity, const char* key) {
  STextXrecord out;
  resbuf* chain = GetXrecordChain(entity, key);
  out.found = chain != nullptr;
  for (const resbuf* rb = chain; rb != nullptr; rb = rb->rbnext) {
    if (rb->restype != kTextCode) {
      out.malformed = true;
      break;
    }
    out.texts.emplace_back(rb->resval.rstring ? rb->resval.rstring : "");
  }
  acutRelRb(chain);
  return out;
}

bool WriteTextXrecord(AcDbEntity* entity, const char* key, const std::vector<std::string>& texts) {
  if (entity == nullptr || !entity->assertWriteEnabled())
    return false;
  if (entity->extensionDictionary().isNull())
    entity->createExtensionDictionary();
  AcDbDictionary* dict = nullptr;
  if (acdbOpenObject(dict, entity->extensionDictionary(), AcDb::kForWrite) != Acad::eOk)
    return false;
  auto* xrec = new AcDbXrecord();
  AcDbObjectId id;
  if (dict->setAt(key, xrec, id) != Acad::eOk) {
    dict->close();
    delete xrec;
    return false;
  }
  dict->close();
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const std::string& text : texts) {
    resbuf* rb = acutNewRb(kTextCode);
    rb->resval.rstring = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(rb->resval.rstring, text.c_str(), text.size() + 1);
    *tail = rb;
    tail = &rb->rbnext;
  }
  xrec->setFromRbChain(head);
  acutRelRb(head);
  xrec->close();
  return true;
}
