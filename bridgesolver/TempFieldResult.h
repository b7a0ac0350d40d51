// TempFieldResult.h - the record of one temperature-field run that a result window shows: the
// section's selections, the window, the two snapshot blocks, the texts, the minimum, the number of
// colour intervals and the gridded field with its first valued region.
//
// The two blocks have exactly one owner, which erases them when it is destroyed. A new record owns
// its blocks; a copy (construction or assignment) never owns the blocks it copied, so destroying a
// temporary copy never erases blocks that a window still shows. Ownership moves only explicitly:
// TakeBlocksFrom, or a move. Assigning other blocks over a record that owned its own erases those
// first (nothing refers to them any more); assigning the same blocks keeps the ownership.
#pragma once

#include "CPolyData.h"
#include "SurfaceGrid.h"

#include "draftkernel/PickSet.h"
#include "draftkernel/XPoint.h"

#include "cad/AcDbObjectId.h"

#include <memory>
#include <string>
#include <vector>

class TempFieldResult {
public:
  TempFieldResult();
  TempFieldResult(const TempFieldResult& other);
  TempFieldResult(TempFieldResult&& other) noexcept;
  // Adds the other's selections to this one's; copies the window, blocks (not their ownership),
  // texts, minimum, show flag and grid, and the first region's outline and samples; keeps this
  // record's colour intervals.
  TempFieldResult& operator=(const TempFieldResult& other);
  TempFieldResult& operator=(TempFieldResult&& other) noexcept;
  virtual ~TempFieldResult();

  // Takes over the other's blocks and their ownership (the other then owns nothing).
  void TakeBlocksFrom(TempFieldResult& other);
  bool OwnsBlocks() const { return m_bOwnsBlocks; }

  PickSet m_rects;
  PickSet m_baselines;
  XPoint m_origin;
  XPoint m_size;
  XPoint m_lowerLeft;
  XPoint m_upperRight;
  AcDbObjectId m_meshBlock;
  AcDbObjectId m_patternBlock;
  std::string m_text;
  std::string m_title;
  double m_dTmin = 0.0;
  XPoint m_tminPoint;
  int m_bShowTmin = 0;
  int m_nColorIntervals = 8;
  SurfaceGrid m_grid;
  std::vector<std::unique_ptr<CPolyData>> m_polygons; // never empty

private:
  void CopyFrom(const TempFieldResult& other);
  bool SameBlocks(const TempFieldResult& other) const;
  void EraseBlocks();
  bool m_bOwnsBlocks = true;
};
