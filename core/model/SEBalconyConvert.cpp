// SEBalconyConvert.cpp - a balcony turned into model elements: an enclosed one into a room with its
// walls, an open one into a slab with its rail walls.
#include "model/SEBalcony.h"

#include "model/SEBuilding.h"
#include "model/SEFloor.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"

namespace {
// The storey's building, which makes the new elements; null when the balcony has no storey.
const SEBuilding* BuildingOf(const SEStorey* storey) { return storey ? storey->GetBuilding() : nullptr; }

// A new wall along every rail edge of the balcony, in edge order, appended to `walls`; with a
// space, each wall has it on its left and joins its walls.
void AppendRailWalls(const SEBalcony& balcony, const SEBuilding* b, XList<SEWall>& walls, SESpace* space) {
  const int n = static_cast<int>(balcony.GetOutline2d().GetCount());
  for (int i = 0; i < n; ++i) {
    if (!balcony.HasRailAt(i))
      continue;
    SEWall* w = ::NewWall(b);
    w->MakeBalcWall(balcony, i);
    walls.Append(w);
    if (space) {
      w->SetLeftSpace(space);
      space->AddWall(w);
    }
  }
}
} // namespace

int SEBalcony::ToBalcSpaceWalls(XList<SEWall>& walls, SESpace*& space) const {
  space = nullptr;
  // Without a storey the balcony has no building to make elements for: nothing is made.
  if (!IsClosed() || !m_pStorey)
    return 0;
  walls.Reset();
  const SEBuilding* b = BuildingOf(m_pStorey);
  space = ::NewSpace(b);
  space->MakeBalcSpace(*this);
  AppendRailWalls(*this, b, walls, space);
  return 1;
}

int SEBalcony::ToFloorWalls(XList<SEWall>& walls, SEFloor*& floor) const {
  floor = nullptr;
  if (IsClosed() || !m_pStorey)
    return 0;
  walls.Reset();
  const SEBuilding* b = BuildingOf(m_pStorey);
  floor = ::NewFloor(b);
  floor->MakeBalcFloor(*this);
  AppendRailWalls(*this, b, walls, nullptr);
  return 1;
}
