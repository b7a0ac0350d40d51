// CSpcWinRatioDatFill.cpp - filling the room window-to-wall ratio records from the building model
// and dealing them out by orientation.
#include "rules/items/CSpcWinRatioDat.h"

#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"

#include "base/StrFormat.h"

#include <memory>
#include <string>

namespace {

// A room's ratio must exceed this to be dealt into an orientation array.
constexpr double kMinRatio = 1e-5;

} // namespace

void FillSpcWinRatioDatStorey(const DList<const SESpace>& spaces, CSpcWinRatioDat_Storey* dat) {
  if (!dat)
    return;
  for (int i = 0; i < spaces.Length(); ++i) {
    const SESpace& space = spaces[i];
    if (!SpcIfCalcWinRatio(space))
      continue;
    auto record = std::make_unique<CSpcWinRatioDat_Space>();
    const Vesk::OrientType o = space.CalMainOrient();
    if (o >= Vesk::kEast && o <= Vesk::kNorth) {
      auto* orient = new CSpcWinRatioDat_Orient;
      orient->m_orient = o;
      orient->m_dWinArea = space.CalWinArea(o);
      orient->m_dEnvelopArea = space.CalEnvelopArea2(o);
      record->m_orients.Append(orient);
    }
    record->m_sCode = space.GetCode();
    record->m_sUsage = space.GetUsage();
    // The records borrow the model's rooms for the report, which shows and selects them.
    record->m_pSpace = const_cast<SESpace*>(&space);
    dat->m_spaces.Append(record.release());
  }
}

void SortSpaceWinRatioByOrient(CSpcWinRatioDat_Bld& bld, PArrSpcWinRatioDat_Space* arrays) {
  if (!arrays)
    return;
  for (int o = 0; o < 4; ++o)
    arrays[o].removeAll();
  for (int i = 0; i < bld.m_storeys.Length(); ++i) {
    CSpcWinRatioDat_Storey& storey = bld.m_storeys[i];
    for (int j = 0; j < storey.m_spaces.Length(); ++j) {
      CSpcWinRatioDat_Space* space = &storey.m_spaces[j];
      const CSpcWinRatioDat_Orient* first = space->First();
      if (first && first->GetWinRatio() > kMinRatio && first->m_orient >= Vesk::kEast &&
          first->m_orient <= Vesk::kNorth)
        arrays[first->m_orient].append(space);
    }
  }
}

void FillSpcWinRatioDatBld(CSpcWinRatioDat_Bld& bld, SEBuilding* building) {
  if (!building)
    return;
  bld.m_storeys.Reset();
  bld.m_labels.Reset();
  XList<SEStorey>& storeys = building->GetStoreys();
  for (int i = 0; i < storeys.Length(); ++i) {
    SEStorey& storey = storeys[i];
    DList<const SESpace> spaces(0);
    for (int j = 0; j < storey.GetSpaces().Length(); ++j)
      spaces.Append(&storey.GetSpaces()[j]);
    auto record = std::make_unique<CSpcWinRatioDat_Storey>();
    FillSpcWinRatioDatStorey(spaces, record.get());
    if (record->Count() == 0)
      continue;
    const int n = storey.GetStoreyIndex();
    record->m_sName = StrFormat("第%d层", n);
    bld.m_storeys.Append(record.release());
    bld.m_labels.Append(new std::string(storey.GetStoreyCount() >= 2
                                            ? StrFormat("%d~%d", n, n + storey.GetStoreyCount() - 1)
                                            : StrFormat("%d", n)));
  }
}
