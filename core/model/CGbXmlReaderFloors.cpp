// CGbXmlReaderFloors.cpp - a BuildingStorey whose spaces stand on floors one above another, split
// into a storey per floor.
//
// Some exporters put every space of a building in one BuildingStorey, whatever floor it stands on.
// A storey of the model is one floor: its outline is where its spaces stand (the building area),
// and a drawing stands its walls on the storey's level. Left as one, the upper floor's plan would
// vanish in the lower one's and the walls of both floors would stand one above the other in a
// single storey.
#include "model/CGbXmlReader.h"

#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"

#include "base/StrFormat.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {
// A floor stands on the one below where it lies no more than this (model millimetres) under the top
// of that floor's lowest space: exporters write levels to a tenth of a millimetre or so.
constexpr double kFloorOnFloorTol = 1.0;
} // namespace

bool CGbXmlReader::SplitStoreysByFloors() {
  bool split = false;
  std::vector<SEStorey*> storeys;
  for (int i = 0; i < m_pBuilding->GetStoreys().Length(); ++i)
    storeys.push_back(&m_pBuilding->GetStoreys()[i]);
  for (SEStorey* storey : storeys) {
    XList<SESpace>& list = storey->GetSpaces();
    std::vector<SESpace*> spaces;
    for (int i = 0; i < list.Length(); ++i)
      spaces.push_back(&list[i]);
    if (spaces.size() < 2)
      continue;
    // Up from the lowest floor: a space starts a floor of its own where it stands at or above the
    // top of every space of the floor below (where that floor's rooms end), so that a split level
    // (rooms half a storey apart, each reaching past the other's floor) and a hall rising through the
    // floor above stay where they are. A space of no height tells no top: nothing is split then.
    std::stable_sort(spaces.begin(), spaces.end(),
                     [](const SESpace* a, const SESpace* b) { return a->GetLocation().z < b->GetLocation().z; });
    if (std::any_of(spaces.begin(), spaces.end(), [](const SESpace* s) { return !(s->GetHeight() > kGbXmlLevelTol); }))
      continue;
    std::vector<std::vector<SESpace*>> floors(1);
    double roomsEnd = HUGE_VAL;
    for (SESpace* sp : spaces) {
      const double z = sp->GetLocation().z;
      if (!floors.back().empty() && z >= roomsEnd - kFloorOnFloorTol &&
          z > floors.back().front()->GetLocation().z + kFloorOnFloorTol) {
        floors.emplace_back();
        roomsEnd = HUGE_VAL;
      }
      floors.back().push_back(sp);
      roomsEnd = std::min(roomsEnd, z + sp->GetHeight());
    }
    if (floors.size() < 2)
      continue;
    if (m_pBuilding->GetStoreys().Length() + static_cast<int>(floors.size()) - 1 > kGbXmlMaxStoreys)
      continue;
    // The lowest floor stays in the storey; each floor above gets a storey at its floor's level.
    std::string levels;
    for (size_t f = 0; f < floors.size(); ++f) {
      levels += StrFormat(f == 0 ? "%.3f" : ", %.3f", floors[f].front()->GetLocation().z * 0.001);
      if (f == 0)
        continue;
      SEStorey* up = MakeStorey(floors[f].front()->GetLocation().z, 0.0);
      list.SetDelFlag(0);
      for (SESpace* sp : floors[f]) {
        list.Remove(sp);
        sp->SetStorey(up);
        up->AddSpace(sp);
      }
      list.SetDelFlag(1);
    }
    split = true;
    // Named by the BuildingStorey the spaces name.
    std::string name;
    for (const auto& [id, s] : m_storeys)
      if (s == storey)
        name = id;
    m_floorSplits.push_back(StrFormat("BuildingStorey id=\"%s\"的空间立于%d层楼面上 (标高%s m), 一层立于另一层之上: 按楼面分为%d个楼层",
                                      name.c_str(), static_cast<int>(floors.size()), levels.c_str(),
                                      static_cast<int>(floors.size())));
  }
  return split;
}
