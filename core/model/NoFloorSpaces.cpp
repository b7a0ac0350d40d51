// NoFloorSpaces.cpp - the usages of a building's spaces without floor.
#include "model/NoFloorSpaces.h"

#include "model/CBldgScanner.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"

#include "settings/TWorkSet.h"

#include <algorithm>

namespace {

class CNoFloorScanner final : public CBldgScanner {
public:
  explicit CNoFloorScanner(const TWorkSet* workSet) : m_workSet(workSet) {}

  R OnSpaceBegin(SESpace& space) override {
    if (!space.HasFeature(SESpace::kNoFloor))
      return CScanner::kContinue;
    std::string usage = space.GetUsage();
    if (usage.empty() && m_workSet)
      usage = m_workSet->GetSpaceType("");
    const bool known = std::any_of(m_found.begin(), m_found.end(), [&](const auto& f) { return f.first == usage; });
    if (!known)
      m_found.emplace_back(usage, &space);
    return CScanner::kContinue;
  }

  std::vector<std::pair<std::string, SESpace*>> m_found;

private:
  const TWorkSet* m_workSet;
};

} // namespace

std::vector<std::pair<std::string, SESpace*>> CollectNoFloorUsages(SEBuilding& building) {
  CNoFloorScanner scanner(building.GetWorkSet());
  building.Scan(scanner);
  return std::move(scanner.m_found);
}
