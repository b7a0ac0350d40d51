// QelPrBase.h - the custom drawing object at the root of the object store of property records.
//
// The object store keeps a whole record as one custom object in the entity's extension dictionary,
// under the entry named after the object's class (GetXDicName). It is selected only while the
// storage switch CPrBase::g_iOldVer is false, which nothing in the suite sets; drawings may still
// carry such objects, so their filing is kept exact. Every class of the family is registered with
// QelPrBase as its host parent, drawing version 25, proxy flags 1 (a proxy may be erased) and files
// version 2: DWG as one unsigned byte after its parent's fields, DXF as its subclass marker and a
// 280 item. A newer version leaves the object a proxy.
#pragma once

#include "records/CPrBase.h"

#include "cad/AcDbObject.h"

#include <functional>

class AcDbEntity;

// The own part of a DXF reading of a drawing object filed under `className`: the subclass marker,
// the version item (code 280; eMakeMeProxy above `version`), then the items `take` accepts
// (answering true); stops at the first other item, which is pushed back.
Acad::ErrorStatus ReadDxfOwnItems(AcDbDxfFiler* filer, const char* className, int version,
                                  const std::function<bool(const AcDbResValue& item)>& take);

class QelPrBase : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(QelPrBase);
  // The version every class of the family files.
  static constexpr Adesk::UInt8 kVersion = 2;

  QelPrBase() = default;
  static const char* GetXDicName() { return "QelPrBase"; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // The object of class T in the entity's extension dictionary, opened for read or write; a missing
  // one is made with cleared data first (under the document lock, the entity's open raised to write
  // for the insertion and lowered again). `use` is called with the object when there is one.
  template <class T, class F>
  static void UseStore(const AcDbEntity* entity, AcDb::OpenMode mode, F use) {
    AcDbObject* obj = OpenStore(entity, T::GetXDicName(), &MakeStoreObject<T>, mode);
    if (obj == nullptr)
      return;
    if (T* t = T::cast(obj)) {
      if (mode == AcDb::kForRead)
        use(*t);
      else if (t->assertWriteEnabled())
        use(*t);
    }
    obj->close();
  }

protected:
  // The own part of a class's DWG reading: the version byte (eMakeMeProxy above kVersion).
  static Acad::ErrorStatus DwgInVersion(AcDbDwgFiler* filer);
  // The own part of a class's DXF reading: the subclass marker, the version item, then the items
  // whose codes `take` accepts (answering true); stops at the first other code, which is pushed back.
  static Acad::ErrorStatus DxfInOwn(AcDbDxfFiler* filer, const char* className,
                                    bool (*take)(void* self, const AcDbResValue& item), void* self);
  static void DxfOutOwn(AcDbDxfFiler* filer, const char* className);

private:
  template <class T>
  static AcDbObject* MakeStoreObject() {
    return new T();
  }
  static AcDbObject* OpenStore(const AcDbEntity* entity, const char* name, AcDbObject* (*make)(), AcDb::OpenMode mode);
};

// The static access of a record object class T to its object in an entity's extension dictionary
// (made with a cleared record when missing); the class derives from QelPrStore<T>.
template <class T>
class QelPrStore {
public:
  template <class F>
  static void ReadField(const AcDbEntity* entity, F use) {
    QelPrBase::UseStore<T>(entity, AcDb::kForRead, [&](const T& o) { use(o); });
  }
  template <class F>
  static void WriteField(const AcDbEntity* entity, F use) {
    QelPrBase::UseStore<T>(entity, AcDb::kForWrite, [&](T& o) { use(o); });
  }
};

// The whole record Tag of an entity from the store in force: the object Q while the object store
// is selected, the per-key store otherwise.
template <class Q, class Tag>
Tag ReadRecord(const AcDbEntity* entity) {
  Tag data;
  if (!CPrBase::g_iOldVer) {
    Q::ReadField(entity, [&](const Q& o) { data = o; });
    return data;
  }
  data._GetDataFrom(entity);
  return data;
}

// Changes the whole record Tag of an entity in the store in force (see ReadRecord).
template <class Q, class Tag, class F>
void ChangeRecord(AcDbEntity* entity, F change) {
  if (!CPrBase::g_iOldVer) {
    Q::WriteField(entity, [&](Q& o) { change(o); });
    return;
  }
  Tag data;
  data._GetDataFrom(entity);
  change(data);
  data._SetDataTo(entity);
}
