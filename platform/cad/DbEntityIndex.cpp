// DbEntityIndex.cpp - kept extents of model-space entities and the grid that finds them by place.
#include "cad/DbEntityIndex.h"

#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbObjectStub.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace {

// An entity whose box covers more cells than this is checked at every query instead of being listed
// in each of them (a storey frame, an outline around the whole drawing).
constexpr long long kMaxCellsPerEntry = 64;
// The grid has at most this many cells along an axis.
constexpr int kMaxCellsPerAxis = 4096;
// Changed entries are checked one by one at every query until the grid is built again; that happens
// once more of them changed since the last build than this count plus an eighth of the entries, so
// that rebuilding costs no more, spread over the changes, than checking them. (Entries measured at
// every query, whose extents follow other objects, do not count: a build would not place them.)
constexpr std::size_t kLooseFloor = 64;

// A box the grid can place: finite, and holding something. (An entity may answer with an empty box,
// whose minimum lies above its maximum; it is checked at every query, as measured.)
bool Finite(const AcDbExtents& e) {
  const AcGePoint3d lo = e.minPoint(), hi = e.maxPoint();
  return std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(hi.x) && std::isfinite(hi.y) && lo.x <= hi.x &&
         lo.y <= hi.y;
}

bool Meets(const AcDbExtents& e, double x0, double y0, double x1, double y1) {
  return e.minPoint().x <= x1 && e.maxPoint().x >= x0 && e.minPoint().y <= y1 && e.maxPoint().y >= y0;
}

#ifndef NDEBUG
bool Same(const AcGePoint3d& a, const AcGePoint3d& b) {
  auto eq = [](double u, double v) { return u == v || (std::isnan(u) && std::isnan(v)); };
  return eq(a.x, b.x) && eq(a.y, b.y) && eq(a.z, b.z);
}
#endif

} // namespace

DbEntityIndex::DbEntityIndex(AcDbDatabase& db) : m_db(db) {}

DbEntityIndex::~DbEntityIndex() {
  // The stubs outlive the index (the database drops its index before its objects).
  for (const Entry& e : m_entries)
    e.stub->indexSlot = -1;
  for (AcDbObjectStub* s : m_notes)
    s->indexNoted = false;
}

void DbEntityIndex::noteChanged(AcDbObjectStub* stub) {
  if (stub == nullptr || stub->indexNoted)
    return;
  stub->indexNoted = true;
  m_notes.push_back(stub);
}

bool DbEntityIndex::isModelSpaceEntity(const Entry& e) const {
  const AcDbObject* obj = e.stub->object;
  return !m_ms.isNull() && obj != nullptr && !obj->isErased() && obj->ownerId() == m_ms;
}

bool DbEntityIndex::extentsOf(Entry& e) {
  if (e.known) {
#ifndef NDEBUG
    // Builds with assertions (the sanitizer build the tests run on) check that what is kept is what
    // the entity measures now: a change that bypassed the open rules would show here.
    AcDbEntity* check = nullptr;
    if (acdbOpenObject(check, AcDbObjectId(e.stub), AcDb::kForRead) == Acad::eOk) {
      AcDbExtents now;
      const bool has = check->getGeomExtents(now) == Acad::eOk;
      check->close();
      assert(has == e.has && "an entity's extents changed without a write open");
      assert((!has || (Same(now.minPoint(), e.extents.minPoint()) && Same(now.maxPoint(), e.extents.maxPoint()))) &&
             "an entity's extents changed without a write open");
    }
#endif
    return e.has;
  }
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, AcDbObjectId(e.stub), AcDb::kForRead) != Acad::eOk)
    return false; // not kept: the entity may open again later (see the file comment)
  ++m_measured;
  AcDbExtents ext;
  e.has = ent->getGeomExtents(ext) == Acad::eOk;
  if (e.has)
    e.extents = ext;
  e.known = ent->extentsFollowOwnData();
  ent->close();
  return e.has;
}

bool DbEntityIndex::makeLoose(std::int32_t slot) {
  Entry& e = m_entries[static_cast<std::size_t>(slot)];
  if (e.loose)
    return false;
  e.loose = true;
  m_loose.push_back(slot);
  return true;
}

void DbEntityIndex::settle() {
  m_ms = m_db.modelSpaceId();
  if (!m_built) {
    build();
    return;
  }
  for (AcDbObjectStub* s : m_notes) {
    s->indexNoted = false;
    if (s->indexSlot >= 0) {
      m_entries[static_cast<std::size_t>(s->indexSlot)].known = false;
      m_changed += makeLoose(s->indexSlot) ? 1 : 0;
    } else if (!m_ms.isNull() && s->object != nullptr && AcDbEntity::cast(s->object) != nullptr &&
               s->object->ownerId() == m_ms) {
      s->indexSlot = static_cast<std::int32_t>(m_entries.size());
      Entry e;
      e.stub = s;
      m_entries.push_back(e);
      m_changed += makeLoose(s->indexSlot) ? 1 : 0;
    }
  }
  m_notes.clear();
  if (m_changed > kLooseFloor + m_entries.size() / 8)
    build();
}

void DbEntityIndex::build() {
  m_built = true;
  ++m_builds;
  m_changed = 0;
  for (AcDbObjectStub* s : m_notes) {
    s->indexNoted = false;
    if (s->indexSlot >= 0)
      m_entries[static_cast<std::size_t>(s->indexSlot)].known = false;
  }
  m_notes.clear();
  // Every entity of model space has an entry; entries of entities that left it stay (an unerased
  // entity comes back to the same entry) but are listed nowhere.
  AcDbBlockTableRecord* msRecord = nullptr;
  if (acdbOpenObject(msRecord, m_ms, AcDb::kForRead) == Acad::eOk) {
    for (const AcDbObjectId& id : msRecord->entityIds(false)) {
      AcDbObjectStub* s = id.stub();
      if (s->indexSlot < 0 && AcDbEntity::cast(s->object) != nullptr) {
        s->indexSlot = static_cast<std::int32_t>(m_entries.size());
        Entry e;
        e.stub = s;
        m_entries.push_back(e);
      }
    }
    msRecord->close();
  }
  m_loose.clear();
  std::vector<std::int32_t> gridded;
  double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    Entry& e = m_entries[i];
    e.inGrid = false;
    e.loose = false;
    if (!isModelSpaceEntity(e))
      continue;
    const bool has = extentsOf(e);
    if (!e.known) {
      // Measured at every query: its extents follow other objects, or it could not be opened.
      makeLoose(static_cast<std::int32_t>(i));
      continue;
    }
    if (!has)
      continue;
    if (!Finite(e.extents)) {
      makeLoose(static_cast<std::int32_t>(i));
      continue;
    }
    gridded.push_back(static_cast<std::int32_t>(i));
    x0 = std::min(x0, e.extents.minPoint().x);
    y0 = std::min(y0, e.extents.minPoint().y);
    x1 = std::max(x1, e.extents.maxPoint().x);
    y1 = std::max(y1, e.extents.maxPoint().y);
  }
  m_cellStart.clear();
  m_items.clear();
  m_nx = m_ny = 0;
  if (gridded.empty())
    return;
  // About one cell per entry over the box of them all.
  const double w = x1 - x0, h = y1 - y0;
  const double n = static_cast<double>(gridded.size());
  double cell = std::sqrt(std::max(w * h, 0.0) / n);
  cell = std::max({cell, w / kMaxCellsPerAxis, h / kMaxCellsPerAxis});
  if (!(cell > 0.0) || !std::isfinite(cell))
    cell = std::max({w, h, 1.0});
  m_x0 = x0;
  m_y0 = y0;
  m_cell = cell;
  m_nx = std::clamp(static_cast<int>(w / cell) + 1, 1, kMaxCellsPerAxis);
  m_ny = std::clamp(static_cast<int>(h / cell) + 1, 1, kMaxCellsPerAxis);
  auto col = [this](double x) { return std::clamp(static_cast<int>((x - m_x0) / m_cell), 0, m_nx - 1); };
  auto row = [this](double y) { return std::clamp(static_cast<int>((y - m_y0) / m_cell), 0, m_ny - 1); };
  const std::size_t cells = static_cast<std::size_t>(m_nx) * static_cast<std::size_t>(m_ny);
  m_cellStart.assign(cells + 1, 0);
  // Two passes: count the entries of each cell, then place them.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::int32_t slot : gridded) {
      Entry& e = m_entries[static_cast<std::size_t>(slot)];
      const int c0 = col(e.extents.minPoint().x), c1 = col(e.extents.maxPoint().x);
      const int r0 = row(e.extents.minPoint().y), r1 = row(e.extents.maxPoint().y);
      if (static_cast<long long>(c1 - c0 + 1) * (r1 - r0 + 1) > kMaxCellsPerEntry) {
        if (pass == 0)
          makeLoose(slot);
        continue;
      }
      e.inGrid = true;
      for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
          const std::size_t cellIndex = static_cast<std::size_t>(r) * static_cast<std::size_t>(m_nx) + static_cast<std::size_t>(c);
          if (pass == 0)
            ++m_cellStart[cellIndex + 1];
          else
            m_items[m_cellStart[cellIndex]++] = slot;
        }
    }
    if (pass == 0) {
      for (std::size_t c = 0; c < cells; ++c)
        m_cellStart[c + 1] += m_cellStart[c];
      m_items.resize(m_cellStart[cells]);
    } else {
      // Placing moved each start to the next cell's; shift them back.
      for (std::size_t c = cells; c > 0; --c)
        m_cellStart[c] = m_cellStart[c - 1];
      m_cellStart[0] = 0;
    }
  }
}

void DbEntityIndex::consider(Entry& e, double x0, double y0, double x1, double y1, std::vector<Hit>& hits) {
  if (!isModelSpaceEntity(e) || !extentsOf(e))
    return;
  if (Finite(e.extents) && !Meets(e.extents, x0, y0, x1, y1))
    return;
  hits.push_back({AcDbObjectId(e.stub), e.extents});
}

void DbEntityIndex::sortByHandle(std::vector<Hit>& hits) {
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    return a.id.stub()->handle.value() < b.id.stub()->handle.value();
  });
}

void DbEntityIndex::query(double x0, double y0, double x1, double y1, std::vector<Hit>& hits) {
  hits.clear();
  settle();
  if (++m_stamp == 0) {
    for (Entry& e : m_entries)
      e.stamp = 0;
    m_stamp = 1;
  }
  if (m_nx > 0 && x0 <= x1 && y0 <= y1) {
    const double gx1 = m_x0 + m_cell * m_nx, gy1 = m_y0 + m_cell * m_ny;
    if (x1 >= m_x0 && y1 >= m_y0 && x0 <= gx1 && y0 <= gy1) {
      auto col = [this](double x) { return std::clamp(static_cast<int>((x - m_x0) / m_cell), 0, m_nx - 1); };
      auto row = [this](double y) { return std::clamp(static_cast<int>((y - m_y0) / m_cell), 0, m_ny - 1); };
      const int c0 = col(x0), c1 = col(x1), r0 = row(y0), r1 = row(y1);
      for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
          const std::size_t cell = static_cast<std::size_t>(r) * static_cast<std::size_t>(m_nx) + static_cast<std::size_t>(c);
          for (std::uint32_t k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k) {
            Entry& e = m_entries[static_cast<std::size_t>(m_items[k])];
            if (e.loose || e.stamp == m_stamp)
              continue;
            e.stamp = m_stamp;
            consider(e, x0, y0, x1, y1, hits);
          }
        }
    }
  }
  for (std::int32_t slot : m_loose)
    consider(m_entries[static_cast<std::size_t>(slot)], x0, y0, x1, y1, hits);
  sortByHandle(hits);
}

void DbEntityIndex::all(std::vector<Hit>& hits) {
  hits.clear();
  settle();
  for (Entry& e : m_entries)
    if (isModelSpaceEntity(e) && extentsOf(e))
      hits.push_back({AcDbObjectId(e.stub), e.extents});
  sortByHandle(hits);
}
