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

#include "cad/AcDbObject.h"

class AcDbEntity;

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
