// SpaceLightUses.cpp - the spaces of a building with their room type, repeat count and area.
#include "model/SpaceLightUses.h"

#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"

#include "draftkernel/DrawingUnits.h"

std::vector<SSpaceLightUse> CollectSpaceLightUses(SEBuilding& building, bool outerMinusArea) {
  std::vector<SSpaceLightUse> uses;
  const bool metres = building.GetUnitMode() == SEBuilding::kUnitMeter;
  XList<SEStorey>& storeys = building.GetStoreys();
  for (int i = 0; i < storeys.Length(); ++i) {
    XList<SESpace>& spaces = storeys[i].GetSpaces();
    for (int k = 0; k < spaces.Length(); ++k) {
      SESpace& s = spaces[k];
      CPrRoomType* rt = s.GetRoomType();
      if (!rt)
        continue;
      const double outline = s.GetOutline().Area();
      const double area = outerMinusArea ? s.GetOuterMinusAreaM2() : metres ? outline : dbMU2M_SQ(outline);
      uses.push_back({rt, s.GetUsage(), storeys[i].GetStoreyCount(), area});
    }
  }
  return uses;
}
