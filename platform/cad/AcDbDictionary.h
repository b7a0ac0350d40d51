// AcDbDictionary.h - a container of objects by text key: the named-object dictionary, its
// sub-dictionaries, extension dictionaries and the group dictionary.
//
// Keys compare with ASCII letters folded (Chinese keys compare as themselves) and keep the case
// they were given. The dictionary owns its entries: setAt adds a free-standing object to the
// database (left open for write, as addAcDbObject does); an entry replaced by setAt is erased.
// Erased entries are skipped by lookups and iteration.
#pragma once

#include "cad/AcDbObject.h"

#include <map>
#include <string>

class AcDbDictionaryIterator;

class AcDbDictionary : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbDictionary);
  AcDbDictionary();
  ~AcDbDictionary() override;

  Acad::ErrorStatus getAt(const char* key, AcDbObjectId& id) const;
  Acad::ErrorStatus getAt(const char* key, AcDbObject*& obj, AcDb::OpenMode mode) const;
  Acad::ErrorStatus nameAt(AcDbObjectId id, std::string& key) const;
  bool has(const char* key) const;
  bool has(AcDbObjectId id) const;
  int numEntries() const;
  Acad::ErrorStatus setAt(const char* key, AcDbObject* value, AcDbObjectId& id);
  Acad::ErrorStatus setAt(const char* key, AcDbObject* value);
  // Removing gives up ownership: the object stays in the database without owner.
  Acad::ErrorStatus remove(const char* key);
  Acad::ErrorStatus remove(const char* key, AcDbObjectId& id);
  Acad::ErrorStatus remove(AcDbObjectId id);
  Acad::ErrorStatus setName(const char* oldKey, const char* newKey);
  AcDbDictionaryIterator* newIterator() const;

  // Live entries (key, id) in key order.
  std::vector<std::pair<std::string, AcDbObjectId>> entries() const;
  void ownedObjectIds(std::vector<AcDbObjectId>& ids) const override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // Used by the file reader: enters an object that already belongs to the database.
  Acad::ErrorStatus attachEntry(const std::string& key, AcDbObjectId id);

private:
  struct KeyLess {
    bool operator()(const std::string& a, const std::string& b) const;
  };
  std::map<std::string, AcDbObjectId, KeyLess> m_entries;
};

class AcDbDictionaryIterator {
public:
  explicit AcDbDictionaryIterator(std::vector<std::pair<std::string, AcDbObjectId>> entries)
      : m_entries(std::move(entries)) {}
  bool done() const { return m_pos >= m_entries.size(); }
  bool next() {
    if (!done())
      ++m_pos;
    return !done();
  }
  const char* name() const { return done() ? "" : m_entries[m_pos].first.c_str(); }
  AcDbObjectId objectId() const { return done() ? AcDbObjectId() : m_entries[m_pos].second; }
  Acad::ErrorStatus getObject(AcDbObject*& obj, AcDb::OpenMode mode) const {
    return acdbOpenAcDbObject(obj, objectId(), mode);
  }

private:
  std::vector<std::pair<std::string, AcDbObjectId>> m_entries;
  std::size_t m_pos = 0;
};
