// ApplyStdStructsToDwg.cpp - construction ids of copied groups written back to the drawing.
#include "simulation/ApplyStdStructsToDwg.h"

#include "simulation/ModelBuilders.h"

#include "model/SEBuilding.h"

#include "cad/AdsCodes.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/RBList.h"

#include <memory>

void ApplyStdStructsToDwg(CopiedGroupIdMap& idMap) {
  PickSet walls;
  if (walls.Get("X", RBList(RTDXF0, "QEL_WALL")) != RTNORM || walls.IsEmpty())
    return;
  auto building = std::make_unique<SEBuilding>();
  if (!InitRuleAndBud(*building))
    return;
  CCopiedGroupIdScanner remap(idMap);
  building->Scan(remap);
}
