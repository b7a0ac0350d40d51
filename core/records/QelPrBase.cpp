// QelPrBase.cpp - the root of the object store: registration, version filing and the opening of a
// record object in an entity's extension dictionary.
#include "records/QelPrBase.h"

#include "cad/AcAxDocLock.h"
#include "cad/AcDbDictionary.h"
#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcDbEntity.h"

ACRX_DXF_DEFINE_MEMBERS(QelPrBase, AcDbObject, AcDb::kDHL_1800, 0, 1, QEL_PR_BASE, "缺少核心解释器")

namespace {
constexpr int kVersionCode = 280;
}

Acad::ErrorStatus QelPrBase::DwgInVersion(AcDbDwgFiler* filer) {
  Adesk::UInt8 version = 0;
  filer->readUInt8(&version);
  if (version > kVersion)
    return Acad::eMakeMeProxy;
  return filer->filerStatus();
}

Acad::ErrorStatus ReadDxfOwnItems(AcDbDxfFiler* filer, const char* className, int version,
                                  const std::function<bool(const AcDbResValue& item)>& take) {
  if (!filer->atSubclassData(className))
    return Acad::eBadDxfSequence;
  AcDbResValue item;
  const Acad::ErrorStatus read = filer->readValue(item);
  if (read != Acad::eOk || item.code() != kVersionCode) {
    if (read == Acad::eOk)
      filer->pushBackItem();
    filer->setError(Acad::eInvalidDxfCode, "\nError: expected group code %d (version)", kVersionCode);
    return filer->filerStatus();
  }
  if (item.intValue() > version)
    return Acad::eMakeMeProxy;
  for (;;) {
    const Acad::ErrorStatus es = filer->readValue(item);
    if (es == Acad::eEndOfFile)
      return filer->filerStatus();
    if (es != Acad::eOk)
      return Acad::eInvalidResBuf;
    if (!take || !take(item)) {
      filer->pushBackItem();
      return filer->filerStatus();
    }
  }
}

Acad::ErrorStatus QelPrBase::DxfInOwn(AcDbDxfFiler* filer, const char* className,
                                      bool (*take)(void* self, const AcDbResValue& item), void* self) {
  return ReadDxfOwnItems(filer, className, kVersion, [take, self](const AcDbResValue& item) {
    return take != nullptr && take(self, item);
  });
}

void QelPrBase::DxfOutOwn(AcDbDxfFiler* filer, const char* className) {
  filer->writeSubclassMarker(className);
  filer->writeUInt8(kVersionCode, kVersion);
}

Acad::ErrorStatus QelPrBase::dwgOutFields(AcDbDwgFiler* filer) const {
  const Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeUInt8(kVersion);
  return filer->filerStatus();
}

Acad::ErrorStatus QelPrBase::dwgInFields(AcDbDwgFiler* filer) {
  const Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  return DwgInVersion(filer);
}

Acad::ErrorStatus QelPrBase::dxfOutFields(AcDbDxfFiler* filer) const {
  const Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  DxfOutOwn(filer, "QelPrBase");
  return filer->filerStatus();
}

Acad::ErrorStatus QelPrBase::dxfInFields(AcDbDxfFiler* filer) {
  const Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  return DxfInOwn(filer, "QelPrBase", nullptr, nullptr);
}

AcDbObject* QelPrBase::OpenStore(const AcDbEntity* entity, const char* name, AcDbObject* (*make)(),
                                 AcDb::OpenMode mode) {
  if (entity == nullptr || !entity->isDatabaseResident())
    return nullptr;
  auto lookUp = [&](AcDbObject*& obj) {
    obj = nullptr;
    AcDbDictionary* dict = nullptr;
    if (entity->extensionDictionary().isNull() ||
        acdbOpenObject(dict, entity->extensionDictionary(), AcDb::kForRead) != Acad::eOk)
      return false;
    const bool found = dict->getAt(name, obj, mode) == Acad::eOk;
    dict->close();
    return found;
  };
  AcDbObject* obj = nullptr;
  if (lookUp(obj))
    return obj;
  // Missing: made with cleared data under the document lock; the entity's open is raised for the
  // insertion and lowered again when it was open for read.
  AcAxDocLock lock(entity->database());
  auto* writable = const_cast<AcDbEntity*>(entity);
  const bool raised = !writable->isWriteEnabled();
  if (raised && writable->upgradeOpen() != Acad::eOk)
    return nullptr;
  bool added = false;
  if (!writable->extensionDictionary().isNull() || writable->createExtensionDictionary() == Acad::eOk) {
    AcDbDictionary* dict = nullptr;
    if (acdbOpenObject(dict, writable->extensionDictionary(), AcDb::kForWrite) == Acad::eOk) {
      AcDbObject* fresh = make();
      AcDbObjectId freshId;
      if (dict->setAt(name, fresh, freshId) == Acad::eOk) {
        fresh->close();
        added = true;
      } else {
        delete fresh; // refused by the dictionary
      }
      dict->close();
    }
  }
  if (raised)
    writable->downgradeOpen();
  if (!added)
    return nullptr;
  return lookUp(obj) ? obj : nullptr;
}
