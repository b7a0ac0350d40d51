// AcDbSymbolTable.h - a table of uniquely named records in the order they were added.
#pragma once

#include "cad/AcDbSymbolTableRecord.h"

#include <vector>

class AcDbSymbolTableIterator;

class AcDbSymbolTable : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbSymbolTable);
  AcDbSymbolTable();
  ~AcDbSymbolTable() override;

  Acad::ErrorStatus getAt(const char* name, AcDbObjectId& id, bool getErasedRecord = false) const;
  Acad::ErrorStatus getAt(const char* name, AcDbSymbolTableRecord*& rec, AcDb::OpenMode mode,
                          bool openErasedRecord = false) const;
  bool has(const char* name) const;
  bool has(AcDbObjectId id) const;
  // Adds a free-standing record (left open for write; the caller closes it). A record of a wrong
  // class for the table, a name in use or an invalid name is refused.
  Acad::ErrorStatus add(AcDbObjectId& id, AcDbSymbolTableRecord* rec);
  Acad::ErrorStatus add(AcDbSymbolTableRecord* rec);
  Acad::ErrorStatus newIterator(AcDbSymbolTableIterator*& it, bool atBeginning = true, bool skipDeleted = true) const;
  // Live record ids in the order they were added.
  std::vector<AcDbObjectId> recordIds(bool includeErased = false) const;
  void ownedObjectIds(std::vector<AcDbObjectId>& ids) const override;

  // The record class the table holds.
  virtual AcRxClass* recordClass() const = 0;

protected:
  // Lets a table adjust a record before it is added (anonymous block names).
  virtual Acad::ErrorStatus prepareNewRecord(AcDbSymbolTableRecord*) { return Acad::eOk; }

public:
  // Used by the file reader: enters a record that already belongs to the database.
  Acad::ErrorStatus attachRecord(AcDbObjectId id);

private:
  std::vector<AcDbObjectId> m_records;
};

class AcDbSymbolTableIterator {
public:
  AcDbSymbolTableIterator(std::vector<AcDbObjectId> ids, bool atBeginning)
      : m_ids(std::move(ids)), m_pos(atBeginning ? 0 : (m_ids.empty() ? 0 : m_ids.size() - 1)) {}
  void start(bool atBeginning = true) { m_pos = atBeginning ? 0 : (m_ids.empty() ? 0 : m_ids.size() - 1); }
  bool done() const { return m_pos >= m_ids.size(); }
  void step(bool forward = true) {
    if (forward)
      ++m_pos;
    else
      m_pos = m_pos == 0 ? m_ids.size() : m_pos - 1;
  }
  Acad::ErrorStatus getRecordId(AcDbObjectId& id) const {
    if (done())
      return Acad::eOutOfRange;
    id = m_ids[m_pos];
    return Acad::eOk;
  }
  template <class R> Acad::ErrorStatus getRecord(R*& rec, AcDb::OpenMode mode, bool openErased = false) const {
    rec = nullptr;
    if (done())
      return Acad::eOutOfRange;
    return acdbOpenObject(rec, m_ids[m_pos], mode, openErased);
  }

private:
  std::vector<AcDbObjectId> m_ids;
  std::size_t m_pos;
};
