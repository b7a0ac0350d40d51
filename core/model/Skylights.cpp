// Skylights.cpp - which of the windows facing up are skylights, and the skylights of each room.
#include "model/Skylights.h"

#include "model/SCalItem.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "model/SEDormer.h"
#include "model/SEFloor.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "settings/CVesStdSetting.h"

#include <algorithm>
#include <limits>
#include <map>

double KeepSkylights(SCalMeanValue& windows) {
  double removed = 0.0;
  for (int i = windows.Length() - 1; i >= 0; --i)
    if (windows[i]->m_iType != SCalItem::kElement) {
      removed += windows[i]->m_dWeight;
      windows.Remove(i);
    }
  return removed;
}

double CollectSkylights(const SEBuilding& building, SCalMeanValue& items, int kind, int season) {
  building.GetWinKSC(items, kind, Vesk::kUp, season);
  KeepSkylights(items);
  return items.CalTotalWeight();
}

double SkylightArea(const SEBuilding& building) {
  SCalMeanValue items;
  return CollectSkylights(building, items, 0);
}

namespace {

// The standard's other flag under which the dormers count as skylights of the room under them.
constexpr int kDormersAsSkylights = 8192;
// A roof area (m²) not above this is none; a window area not above kNoWindowArea is none.
constexpr double kNoRoofArea = 1e-6;
constexpr double kNoWindowArea = 1e-9;

} // namespace

std::optional<double> SRoomSkylights::Ratio() const {
  if (ceilingArea <= kNoRoofArea)
    return std::nullopt;
  return skyArea / ceilingArea;
}

std::vector<SRoomSkylights> RoomSkylights(SEBuilding& building) {
  std::vector<SRoomSkylights> rooms;
  XList<SEStorey>& storeys = building.GetStoreys();
  std::map<const SESpace*, std::vector<const SEDormer*>> dormers;
  if (CVesStdSetting::g_stdSet.HasOtherFlag(kDormersAsSkylights))
    for (int s = 0; s < storeys.Length(); ++s)
      if (const SEStorey* below = storeys[s].GetPrevStorey()) {
        const XList<SEDormer>& list = storeys[s].GetDormers();
        for (int d = 0; d < list.Length(); ++d)
          if (const SESpace* under = below->HitSpace(list[d].GetInnerLoc2D()))
            dormers[under].push_back(&list[d]);
      }
  for (int s = 0; s < storeys.Length(); ++s) {
    XList<SESpace>& spaces = storeys[s].GetSpaces();
    for (int i = 0; i < spaces.Length(); ++i) {
      SESpace& space = spaces[i];
      SRoomSkylights row;
      row.space = &space;
      row.code = space.GetCode();
      DStack<SEFloor>& ceilings = space.GetCeilings();
      for (int c = 0; c < ceilings.Length(); ++c) {
        SEFloor* ceiling = ceilings[c];
        if (!ceiling || ceiling->IsEmpty())
          continue;
        XList<SEOpening>& openings = ceiling->GetOpenings();
        for (int k = 0; k < openings.Length(); ++k) {
          const double area = openings[k].CalWinArea(Vesk::kUp);
          if (area <= kNoWindowArea)
            continue;
          row.labels += openings[k].GetLabel() + ",";
          row.skyArea += area;
        }
      }
      if (const auto it = dormers.find(&space); it != dormers.end())
        for (const SEDormer* d : it->second) {
          row.labels += d->GetLabel() + ",";
          row.skyArea += d->WinArea();
        }
      if (row.labels.empty())
        continue;
      row.ceilingArea = space.GetCeilingArea(0, true);
      rooms.push_back(row);
    }
  }
  return rooms;
}

int LargestRoomSkylightRatio(SEBuilding& building, double& ratio) {
  ratio = 0.0;
  const std::vector<SRoomSkylights> rooms = RoomSkylights(building);
  if (rooms.empty())
    return 0;
  for (const SRoomSkylights& r : rooms) {
    const std::optional<double> own = r.Ratio();
    if (!own) {
      ratio = std::numeric_limits<double>::quiet_NaN();
      return 1;
    }
    ratio = std::max(ratio, *own);
  }
  return 1;
}
