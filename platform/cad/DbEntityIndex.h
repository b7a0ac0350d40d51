// DbEntityIndex.h - the entities of a drawing's model space by where they lie: each entity's extents
// computed once and kept until the entity changes, and a grid over the x-y plane that finds the
// entities meeting a box without looking at the others.
//
// Internal to the database layer and the selection (EdSelection.cpp); a database makes its index on
// the first selection by place and keeps it while it lives. The database tells the index of every
// object that may have changed: opened for write, upgraded to write, closed after a write, replaced
// by another object, or attached to a block. Such an entity's extents are computed again when it is
// next asked for. An entity whose extents follow other objects too (a block insertion follows its
// block's entities) says so (AcDbEntity::extentsFollowOwnData answers false) and is measured at
// every query. Erasure and ownership are read at query time, so an entity erased with its owner, or
// unerased, is seen as it stands.
//
// An entity that cannot be opened for read (open for write elsewhere, erased) has no extents, as
// when it is measured directly. Answers list entities in handle order, as a walk of model space
// sorted by handle does.
#pragma once

#include "cad/AcDbExtents.h"
#include "cad/AcDbObjectId.h"

#include <cstdint>
#include <vector>

class AcDbDatabase;
struct AcDbObjectStub;

class DbEntityIndex {
public:
  explicit DbEntityIndex(AcDbDatabase& db);
  ~DbEntityIndex();
  DbEntityIndex(const DbEntityIndex&) = delete;
  DbEntityIndex& operator=(const DbEntityIndex&) = delete;

  struct Hit {
    AcDbObjectId id;
    AcDbExtents extents; // world, drawing units
  };
  // The unerased model-space entities with extents whose x-y box meets the closed box
  // [x0, x1] x [y0, y1] (world), with their extents, in handle order. Entities whose extents are not
  // finite, or empty, are always among the answers.
  void query(double x0, double y0, double x1, double y1, std::vector<Hit>& hits);
  // Every unerased model-space entity that has extents, in handle order.
  void all(std::vector<Hit>& hits);

  // From the database: the object of `stub` may have changed (see the file comment).
  void noteChanged(AcDbObjectStub* stub);

  // For tests: how many times entities were measured since the index was made, and how many times
  // the grid was built.
  std::uint64_t measureCount() const { return m_measured; }
  int buildCount() const { return m_builds; }

private:
  struct Entry {
    AcDbObjectStub* stub = nullptr;
    AcDbExtents extents;
    std::uint32_t stamp = 0; // the query that last looked at the entry
    bool known = false;      // extents measured since the entity last changed
    bool has = false;        // the entity had extents when measured
    bool inGrid = false;     // listed in the grid's cells by the box it had at the last build
    bool loose = false;      // in m_loose: changed since the build, or outside the grid
  };

  // Applies the notes taken since the last query; rebuilds the grid when many entries changed.
  void settle();
  void build();
  // The entry's extents, measured when not known (or when they follow other objects).
  bool extentsOf(Entry& e);
  // The entry's entity is a live, unerased entity of model space.
  bool isModelSpaceEntity(const Entry& e) const;
  void consider(Entry& e, double x0, double y0, double x1, double y1, std::vector<Hit>& hits);
  static void sortByHandle(std::vector<Hit>& hits);
  // Puts the entry in m_loose; false when it was there.
  bool makeLoose(std::int32_t slot);

  AcDbDatabase& m_db;
  AcDbObjectId m_ms; // model space, read at each query
  std::vector<Entry> m_entries;
  std::vector<AcDbObjectStub*> m_notes;  // changed objects not yet applied
  std::vector<std::int32_t> m_loose;     // entries checked at every query
  // The grid: m_nx x m_ny cells of m_cell units from (m_x0, m_y0); the entries of cell c are
  // m_items[m_cellStart[c] .. m_cellStart[c + 1]).
  double m_x0 = 0.0, m_y0 = 0.0, m_cell = 1.0;
  int m_nx = 0, m_ny = 0;
  std::vector<std::uint32_t> m_cellStart;
  std::vector<std::int32_t> m_items;
  std::size_t m_changed = 0; // entries made loose by a change since the last build
  std::uint32_t m_stamp = 0;
  std::uint64_t m_measured = 0;
  int m_builds = 0;
  bool m_built = false;
};
