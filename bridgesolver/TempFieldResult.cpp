// TempFieldResult.cpp - the record of a temperature-field run.
#include "TempFieldResult.h"

#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbObject.h"

#include <utility>

// Copies, moves and erases the record of a run, with CopyFrom as the one path that the copying and
// moving constructors and assignments share. Assignments and TakeBlocksFrom settle the blocks
// first: they compare both ids, erase owned blocks that are about to be replaced, and only then
// overwrite the ids. This constructor puts one region into m_polygons because CopyFrom uses
// front() on both records without a check.
TempFieldResult::TempFieldResult() { m_polygons.push_back(std::make_unique<CPolyData>(XPoly2D())); }

TempFieldResult::TempFieldResult(const TempFieldResult& other) : TempFieldResult() {
  m_nColorIntervals = other.m_nColorIntervals;
  CopyFrom(other);
  m_bOwnsBlocks = false;
}

TempFieldResult::TempFieldResult(TempFieldResult&& other) noexcept : TempFieldResult() {
  m_nColorIntervals = other.m_nColorIntervals;
  // The contents are copied even in a move; only the ownership flag passes over, so `other` keeps
  // its ids but no longer erases the blocks.
  CopyFrom(other);
  m_bOwnsBlocks = other.m_bOwnsBlocks;
  other.m_bOwnsBlocks = false;
}

TempFieldResult& TempFieldResult::operator=(const TempFieldResult& other) {
  if (this == &other)
    return *this;
  // Worked out before CopyFrom, which overwrites the ids and would make the two records match
  // every time.
  const bool keep = m_bOwnsBlocks && SameBlocks(other);
  if (m_bOwnsBlocks && !keep)
    EraseBlocks();
  CopyFrom(other);
  m_bOwnsBlocks = keep;
  return *this;
}

TempFieldResult& TempFieldResult::operator=(TempFieldResult&& other) noexcept {
  if (this == &other)
    return *this;
  const bool keep = m_bOwnsBlocks && SameBlocks(other);
  if (m_bOwnsBlocks && !keep)
    EraseBlocks();
  CopyFrom(other);
  m_bOwnsBlocks = keep || other.m_bOwnsBlocks;
  other.m_bOwnsBlocks = false;
  return *this;
}

bool TempFieldResult::SameBlocks(const TempFieldResult& other) const {
  return m_meshBlock == other.m_meshBlock && m_patternBlock == other.m_patternBlock;
}

TempFieldResult::~TempFieldResult() {
  if (m_bOwnsBlocks)
    EraseBlocks();
}

void TempFieldResult::TakeBlocksFrom(TempFieldResult& other) {
  if (this == &other)
    return;
  const bool keep = m_bOwnsBlocks && SameBlocks(other);
  if (m_bOwnsBlocks && !keep)
    EraseBlocks();
  m_meshBlock = other.m_meshBlock;
  m_patternBlock = other.m_patternBlock;
  m_bOwnsBlocks = keep || other.m_bOwnsBlocks;
  other.m_bOwnsBlocks = false;
}

void TempFieldResult::CopyFrom(const TempFieldResult& other) {
  m_rects += other.m_rects;
  m_baselines += other.m_baselines;
  m_origin = other.m_origin;
  m_size = other.m_size;
  m_lowerLeft = other.m_lowerLeft;
  m_upperRight = other.m_upperRight;
  m_meshBlock = other.m_meshBlock;
  m_patternBlock = other.m_patternBlock;
  m_text = other.m_text;
  m_title = other.m_title;
  m_dTmin = other.m_dTmin;
  m_tminPoint = other.m_tminPoint;
  m_bShowTmin = other.m_bShowTmin;
  m_grid = other.m_grid;
  CPolyData& mine = *m_polygons.front();
  const CPolyData& theirs = *other.m_polygons.front();
  mine.m_outline = theirs.m_outline;
  // Callers rule out self-assignment beforehand; here it would clear the very samples the loop is
  // about to read.
  mine.m_samples.clear();
  for (int i = 0; i < theirs.GetSampleCount(); ++i)
    mine.AddSample(new XPoint(theirs.GetSample(i)));
}

void TempFieldResult::EraseBlocks() {
  for (AcDbObjectId* id : {&m_meshBlock, &m_patternBlock}) {
    if (id->isNull())
      continue;
    AcDbObject* obj = nullptr;
    // An id that cannot be opened, or is no block table record, is still reset below, so the erase
    // is not tried again.
    if (acdbOpenObject(obj, *id, AcDb::kForWrite) == Acad::eOk) {
      if (AcDbBlockTableRecord::cast(obj) != nullptr)
        obj->erase();
      obj->close();
    }
    *id = AcDbObjectId();
  }
  m_bOwnsBlocks = false;
}
