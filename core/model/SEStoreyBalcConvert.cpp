// SEStoreyBalcConvert.cpp - the storey's enclosed balconies turned into spaces with walls.
#include "model/SEStorey.h"

#include "model/SEBalcony.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEWall.h"

#include <vector>

void SEStorey::TurnBalc2SpaceWalls() {
  bool changed = false;
  // Balconies are walked by index: the list does not change, the walls and spaces do.
  for (int k = 0; k < m_balconies.Length(); ++k) {
    const SEBalcony& b = m_balconies[k];
    if (!b.IsClosed())
      continue;
    DStack<SEWall> facing;
    SplitClosedBalcWall(b, facing);
    XList<SEWall> made(1);
    SESpace* space = nullptr;
    if (!b.ToBalcSpaceWalls(made, space) || !space)
      continue;
    for (int i = 0; i < facing.Length(); ++i) {
      SEWall* w = facing[i];
      space->AddWall(w);
      w->SetCatalog(SEWall::kCatalogOther);
      if (w->GetLeftSpace() && !w->GetRightSpace())
        w->SetRightSpace(space);
      else if (!w->GetLeftSpace())
        w->SetLeftSpace(space);
    }
    XPoly2D outline;
    if (space->SearchBoundaryFromWall(outline))
      space->SetOutline(outline);
    // The storey takes the new walls and the space over.
    made.SetDelFlag(0);
    std::vector<SEWall*> walls;
    for (int i = 0; i < made.Length(); ++i)
      walls.push_back(&made[i]);
    SwapWalls({}, walls);
    m_spaces.Append(space);
    changed = true;
  }
  if (changed && m_pBuilding)
    m_pBuilding->DropCachedList();
}
