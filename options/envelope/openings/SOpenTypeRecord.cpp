// SOpenTypeRecord.cpp - the tallies of one opening type's objects.
#include "openings/SOpenTypeRecord.h"

#include <algorithm>
#include <cmath>

void SOpenTypeRecord::AddObject(double objectArea, long structId, const std::vector<int>& objectOrients) {
  auto area = std::find_if(areas.begin(), areas.end(),
                           [&](const AreaCount& e) { return std::fabs(e.area - objectArea) <= kSameArea; });
  if (area != areas.end())
    ++area->count;
  else
    areas.push_back({objectArea, 1});
  auto st = std::find_if(structs.begin(), structs.end(), [&](const StructCount& e) { return e.id == structId; });
  if (st != structs.end())
    ++st->count;
  else
    structs.push_back({structId, 1});
  // Negative classes are dropped, and a class already held is not added again.
  for (int o : objectOrients)
    if (o >= 0 && !HasOrient(o))
      orients.push_back(o);
}

double SOpenTypeRecord::RepresentativeArea() const {
  const AreaCount* best = nullptr;
  // The strict comparison keeps the earlier entry on a tie: counts 2, 3, 3 pick the second.
  for (const AreaCount& e : areas)
    if (!best || e.count > best->count)
      best = &e;
  return best ? best->area : 0.0;
}

bool SOpenTypeRecord::HasOrient(int orient) const {
  return std::find(orients.begin(), orients.end(), orient) != orients.end();
}
