// RecordsLink.cpp - the application shell's provider of the records' context: the functions of the
// model and rule layers the property records end in. Installed when the library loads.
#include "records/RecordsContext.h"

#include "model/NoFloorSpaces.h"
#include "model/SpaceLightUses.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SpaceStairWalls.h"
#include "model/StdPredicates.h"
#include "rules/framework/CReportRule.h"

namespace {

class CRecordsLink final : public IRecordsContext {
public:
  CRecordsLink() { g_RecordsContext.Install(this); }
  ~CRecordsLink() override {
    if (g_RecordsContext.Provider() == this)
      g_RecordsContext.Install(nullptr);
  }
  CRecordsLink(const CRecordsLink&) = delete;
  CRecordsLink& operator=(const CRecordsLink&) = delete;

  int IsAnHuiStd() override { return ::IsAnHuiStd(); }
  void SetSpaceWallsByStairUsage(AcDbEntity* space, const std::string& newUsage,
                                 const std::string& oldUsage) override {
    ::SetSpaceWallsByStairUsage(space, newUsage, oldUsage);
  }
  bool IsRuleCurrent() override { return CReportRule::g_pCurRule != nullptr; }
  // The trade-off item of the performance rule file is not read by this program yet (the
  // performance check brings it): no trade-off item is found, and the fixed types take 1.0.
  std::optional<double> PerfRuleRefAirChange() override { return std::nullopt; }
  void BuildingSpaceUsages(const SEBuilding& building, XStringList& usages) override {
    building.GetSpaceUsages(usages);
  }
  TWorkSet* BuildingWorkSet(const SEBuilding& building) override { return building.GetWorkSet(); }
  std::vector<std::pair<std::string, SESpace*>> NoFloorUsages(SEBuilding& building) override {
    return CollectNoFloorUsages(building);
  }
  void SetSpaceUsageNF(SESpace& space, const std::string& usage) override { space.SetUsageNF(usage); }
  std::vector<SSpaceLightUse> SpaceLightUses(SEBuilding& building, bool outerMinusArea) override {
    return CollectSpaceLightUses(building, outerMinusArea);
  }
};

CRecordsLink s_recordsLink;

} // namespace
