// AcDbBlockTableRecord.h - a block: an ordered set of entities with a base point. "*Model_Space"
// holds the drawing; names starting with "*U" are anonymous blocks, numbered when added.
//
// Filed as group 10 the base point (drawing units); the entities travel with the drawing file's
// structure.
#pragma once

#include "cad/AcDbSymbolTableRecord.h"
#include "cad/DbGeometry.h"

#include <cstddef>
#include <map>
#include <vector>

class AcDbEntity;
class AcDbBlockTableRecordIterator;

class AcDbBlockTableRecord : public AcDbSymbolTableRecord {
public:
  ACRX_DECLARE_MEMBERS(AcDbBlockTableRecord);
  AcDbBlockTableRecord();
  ~AcDbBlockTableRecord() override;

  // Adds a free-standing entity (left open for write; the caller closes it) at the end.
  Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity);
  Acad::ErrorStatus appendAcDbEntity(AcDbEntity* entity);
  Acad::ErrorStatus newIterator(AcDbBlockTableRecordIterator*& it, bool atBeginning = true,
                                bool skipDeleted = true) const;
  std::vector<AcDbObjectId> entityIds(bool includeErased = false) const;
  // The first entity after `id` (an erased one too) that is not erased; with a null `id` the first
  // entity not erased. Null at the end or when `id` is not an entity of this block.
  AcDbObjectId entityAfter(AcDbObjectId id) const;
  void ownedObjectIds(std::vector<AcDbObjectId>& ids) const override;

  bool isAnonymous() const;
  bool isLayout() const;
  const AcGePoint3d& origin() const { return m_origin; }
  Acad::ErrorStatus setOrigin(const AcGePoint3d& p);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // Used by the file reader: enters an entity that already belongs to the database.
  Acad::ErrorStatus attachEntity(AcDbObjectId id);

private:
  std::vector<AcDbObjectId> m_entities;
  std::map<AcDbObjectId, std::size_t> m_positions; // index of each entity in m_entities
  AcGePoint3d m_origin;
};

class AcDbBlockTableRecordIterator {
public:
  AcDbBlockTableRecordIterator(std::vector<AcDbObjectId> ids, bool atBeginning)
      : m_ids(std::move(ids)), m_pos(atBeginning ? 0 : (m_ids.empty() ? 0 : m_ids.size() - 1)) {}
  void start(bool atBeginning = true) { m_pos = atBeginning ? 0 : (m_ids.empty() ? 0 : m_ids.size() - 1); }
  bool done() const { return m_pos >= m_ids.size(); }
  void step(bool forward = true) {
    if (forward)
      ++m_pos;
    else
      m_pos = m_pos == 0 ? m_ids.size() : m_pos - 1;
  }
  Acad::ErrorStatus getEntityId(AcDbObjectId& id) const {
    if (done())
      return Acad::eOutOfRange;
    id = m_ids[m_pos];
    return Acad::eOk;
  }
  Acad::ErrorStatus getEntity(AcDbEntity*& ent, AcDb::OpenMode mode, bool openErased = false) const;

private:
  std::vector<AcDbObjectId> m_ids;
  std::size_t m_pos;
};
