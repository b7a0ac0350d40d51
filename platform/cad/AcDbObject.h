// AcDbObject.h - the base of everything a drawing database holds.
//
// An object is either free-standing (made with new and not yet added to a database: the caller
// owns it and may change it freely) or resident (added to a database, which owns it from then on,
// names it by a handle and an id, and hands it out only through opens). A resident object is changed
// only while it is open for write; setters of such an object that is open for read or notify change
// nothing and return eNotOpenForWrite. Opens follow these rules, checked by AcDbDatabase::openObject:
//   - any number of readers (up to kMaxReaders), or one writer, not both;
//   - an erased object opens only when asked for (openErased);
//   - upgradeOpen turns a single reader into the writer, downgradeOpen the writer into a reader;
//   - every open is ended by one close().
// Objects carry extended data per registered application name and may own an extension dictionary.
#pragma once

#include "cad/AcDbConstants.h"
#include "cad/AcDbObjectId.h"
#include "cad/AcDbResValue.h"
#include "cad/AcRxClass.h"
#include "cad/AcadErrorStatus.h"
#include "cad/AdsCodes.h"
#include "cad/Adesk.h"

#include <string>
#include <utility>
#include <vector>

class AcDbDatabase;
class AcDbDwgFiler;
class AcDbDxfFiler;
struct resbuf;

class AcDbObject : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbObject);
  static constexpr int kMaxReaders = 256;

  AcDbObject();
  ~AcDbObject() override;
  AcDbObject(const AcDbObject&) = delete;
  AcDbObject& operator=(const AcDbObject&) = delete;

  AcDbObjectId objectId() const { return m_id; }
  AcDbObjectId id() const { return m_id; }
  AcDbObjectId ownerId() const { return m_ownerId; }
  Acad::ErrorStatus setOwnerId(AcDbObjectId owner);
  AcDbHandle getAcDbHandle() const;
  void getAcDbHandle(AcDbHandle& h) const { h = getAcDbHandle(); }
  AcDbDatabase* database() const;
  bool isDatabaseResident() const { return !m_id.isNull(); }

  // Open state.
  Acad::ErrorStatus close();
  Acad::ErrorStatus upgradeOpen();
  Acad::ErrorStatus downgradeOpen();
  bool isReadEnabled() const;
  bool isWriteEnabled() const;
  bool isNotifyEnabled() const { return m_notify; }
  int openReaderCount() const { return m_readers; }
  // True when the object may be read (or changed); setters use assertWriteEnabled and refuse
  // when it answers false.
  bool assertReadEnabled() const { return isReadEnabled(); }
  bool assertWriteEnabled() const { return isWriteEnabled(); }

  // Erasing keeps the object in its database (and its id valid) until the database goes; owned
  // objects (the extension dictionary, a dictionary's entries) are erased and unerased with it.
  Acad::ErrorStatus erase(bool erasing = true);
  bool isErased() const { return m_erased; }

  // Extended data. xData(app) gives (1001 app)(items...) for that application, xData() all of
  // them; null when there is none. The caller frees the chain (acutRelRb).
  resbuf* xData(const char* regappName = nullptr) const;
  // Replaces the data of each application named in the chain; an application item with no items
  // after it removes that application's data. Names must be registered in the object's database.
  Acad::ErrorStatus setXData(const resbuf* xdata);
  const std::vector<std::pair<std::string, std::vector<AcDbResValue>>>& xDataItems() const { return m_xdata; }
  Acad::ErrorStatus setXDataItems(const std::string& app, std::vector<AcDbResValue> items);

  AcDbObjectId extensionDictionary() const { return m_xdict; }
  Acad::ErrorStatus createExtensionDictionary();
  // Removes an empty extension dictionary.
  Acad::ErrorStatus releaseExtensionDictionary();

  // Filing. The base files nothing of its own: handle, owner, extended data and extension
  // dictionary travel with the drawing file's structure.
  virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  virtual Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);
  virtual Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

  // True for a class whose DXF filing holds only part of its data: the drawing file then keeps the
  // object's whole binary (DWG) record beside its DXF items and reads the object back from it.
  virtual bool dxfFormIsPartial() const { return false; }
  // The class name written to files (proxies give the name of the class they stand for).
  virtual const char* fileClassName() const;
  // The objects this one owns as a container (dictionary entries, table records, block entities),
  // in their order; the extension dictionary is not among them.
  virtual void ownedObjectIds(std::vector<AcDbObjectId>& ids) const;

protected:
  friend class AcDbDatabase;
  friend class DwxFile;
  friend class AcDbDictionary;
  friend class AcDbSymbolTable;
  friend class AcDbBlockTableRecord;
  // Called when the object joins a database (after its id is set).
  virtual void subSetDatabaseDefaults(AcDbDatabase*) {}
  // Lets a class refuse being erased or unerased (proxies whose class does not allow it).
  virtual Acad::ErrorStatus subErase(bool) { return Acad::eOk; }
  // Called by close() of a write open while the object is still open for write (a class files
  // what it keeps aside); close() ends the open whatever it answers and returns its status.
  virtual Acad::ErrorStatus subClose() { return Acad::eOk; }

private:
  void setErasedTree(bool erasing);

  AcDbObjectId m_id;
  AcDbObjectId m_ownerId;
  AcDbObjectId m_xdict;
  std::vector<std::pair<std::string, std::vector<AcDbResValue>>> m_xdata;
  int m_readers = 0;
  bool m_writer = false;
  bool m_notify = false;
  bool m_erased = false;
};

using AcDbVoidPtrArray = AcArray<void*>;

// Opens the object of an id (rules above). On success obj points to it; on failure obj is null.
Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);
// Opens and checks the class: an object of another class is closed again and eNotThatKindOfClass
// returned.
template <class T>
Acad::ErrorStatus acdbOpenObject(T*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) {
  obj = nullptr;
  AcDbObject* p = nullptr;
  Acad::ErrorStatus es = acdbOpenAcDbObject(p, id, mode, openErased);
  if (es != Acad::eOk)
    return es;
  obj = T::cast(p);
  if (obj == nullptr) {
    p->close();
    return Acad::eNotThatKindOfClass;
  }
  return Acad::eOk;
}
// Entity names and ids.
Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name);
Acad::ErrorStatus acdbGetAdsName(ads_name name, AcDbObjectId id);
