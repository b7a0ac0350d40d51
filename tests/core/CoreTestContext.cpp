// CoreTestContext.cpp - the provider of the settings' context in the core test program.
#include "core/CoreTestContext.h"

#include "model/CWorkSetAcSystems.h"
#include "model/NoFloorSpaces.h"
#include "rules/items/DewPointCalc.h"
#include "model/SpaceLightUses.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SpaceStairWalls.h"
#include "model/StdPredicates.h"
#include "records/CWorkSetExtShades.h"
#include "records/CWorkSetRoomTypes.h"
#include "records/RecordsContext.h"
#include "settings/TWorkSet.h"
#include "simulation/CPrMgr.h"
#include "simulation/CWorkSetSimDocs.h"

#include <gtest/gtest.h>

namespace {

class CTestSettingsContext final : public ISettingsContext {
public:
  CTestSettingsAnswers answers;

  bool CurWorkSetInfo(SCurWorkSetInfo& info) override { return answers.workSetInfo && answers.workSetInfo(info); }
  TWorkSet* CurWorkSet() override { return answers.workSet; }
  CCurEnvSetting* CurEnvSetting() override { return answers.env; }
  std::unique_ptr<IWorkSetRoomTypes> NewRoomTypes() override {
    return answers.noRoomTypeList ? nullptr : std::make_unique<CWorkSetRoomTypes>();
  }
  std::unique_ptr<IWorkSetExtShades> NewExtShades() override {
    return answers.noExtShadeList ? nullptr : std::make_unique<CWorkSetExtShades>();
  }
  std::unique_ptr<IWorkSetSimDocs> NewSimDocs() override {
    if (answers.noSimDocs)
      return nullptr;
    return std::make_unique<CWorkSetSimDocs>(answers.systemSchema ? *answers.systemSchema : g_SystemPrMgr,
                                             answers.plantSchema ? *answers.plantSchema : g_PlantPrMgr);
  }
  std::unique_ptr<IWorkSetAcSystems> NewAcSystems() override {
    return answers.noAcSystemList ? nullptr : std::make_unique<CWorkSetAcSystems>();
  }
  bool SetCurWorkSetEnType(int kind) override { return answers.setEnType && answers.setEnType(kind); }
  // The project settings follow the working set when the test answered them from it.
  bool MakeCurWorkSet(TWorkSet* workSet) override {
    if (answers.workSet && answers.env == &answers.workSet->m_curEnvSetting)
      answers.env = workSet ? &workSet->m_curEnvSetting : nullptr;
    answers.workSet = workSet;
    return true;
  }
  const CWinStructTrans* WinStructTrans(long id) override {
    return answers.winStructTrans ? answers.winStructTrans(id) : nullptr;
  }
  double BuildingArea(const SEBuilding& b) override {
    if (!answers.buildingArea)
      ADD_FAILURE() << "the test asked for the building area without giving one";
    return answers.buildingArea ? answers.buildingArea(b) : 0.0;
  }
  int StoreysAboveGround(const SEBuilding& b) override {
    if (!answers.storeysAboveGround)
      ADD_FAILURE() << "the test asked for the storeys above ground without giving them";
    return answers.storeysAboveGround ? answers.storeysAboveGround(b) : 0;
  }
  double HeightAboveGround(const SEBuilding& b) override {
    if (!answers.heightAboveGround)
      ADD_FAILURE() << "the test asked for the height above ground without giving it";
    return answers.heightAboveGround ? answers.heightAboveGround(b) : 0.0;
  }
  bool SetOpeningRecord(AcDbEntity* entity, int structId, const std::string& gapLen, double gapCo) override {
    return answers.setOpeningRecord && answers.setOpeningRecord(entity, structId, gapLen, gapCo);
  }
};

class CTestModelContext final : public IModelContext {
public:
  CTestModelAnswers answers;

  double ExtWallKLimit(SEBuilding* building) override {
    if (!answers.extWallKLimit)
      ADD_FAILURE() << "the test asked for the external-wall K limit without giving one";
    return answers.extWallKLimit ? answers.extWallKLimit(building) : 0.0;
  }
  bool ClosedBalcPerformValues(SEBuilding& building, std::vector<SBalcPerformValue>& values) override {
    return answers.closedBalcPerform && answers.closedBalcPerform(building, values);
  }
  IShadeCache* NewShadeCache() override { return answers.newShadeCache ? answers.newShadeCache() : nullptr; }
  double IndoorDewPoint() override { return answers.indoorDewPoint ? answers.indoorDewPoint() : ::IndoorDewPoint(); }
  std::unique_ptr<IRoomNameFilter> NewOpenAreaFilter() override {
    class CFilter final : public IRoomNameFilter {
    public:
      explicit CFilter(bool (*accepts)(const std::string&)) : m_accepts(accepts) {}
      bool Accepts(const std::string& name) const override { return m_accepts(name); }

    private:
      bool (*m_accepts)(const std::string&);
    };
    return answers.openAreaFilter ? std::make_unique<CFilter>(answers.openAreaFilter) : nullptr;
  }
};

CTestModelContext& ModelProvider() {
  static CTestModelContext provider;
  return provider;
}

// The records' questions go to the model layer's functions, as in the program; the rule layer's
// answers are the running test's.
class CTestRecordsContext final : public IRecordsContext {
public:
  int IsAnHuiStd() override { return ::IsAnHuiStd(); }
  void SetSpaceWallsByStairUsage(AcDbEntity* space, const std::string& newUsage,
                                 const std::string& oldUsage) override {
    ::SetSpaceWallsByStairUsage(space, newUsage, oldUsage);
  }
  bool IsRuleCurrent() override { return TestSettings().ruleCurrent; }
  std::optional<double> PerfRuleRefAirChange() override { return TestSettings().refAirChange; }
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

CTestRecordsContext& RecordsProvider() {
  static CTestRecordsContext provider;
  return provider;
}

CTestSettingsContext& Provider() {
  static CTestSettingsContext provider;
  return provider;
}

// Every test starts with the provider installed and answering "no drawing active".
class CResetContext final : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    Provider().answers = CTestSettingsAnswers{};
    g_SettingsContext.Install(&Provider());
    ModelProvider().answers = CTestModelAnswers{};
    g_ModelContext.Install(&ModelProvider());
    g_RecordsContext.Install(&RecordsProvider());
  }
};

const bool s_coreTestContextRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new CResetContext);
  g_SettingsContext.Install(&Provider());
  g_ModelContext.Install(&ModelProvider());
  g_RecordsContext.Install(&RecordsProvider());
  return true;
}();

} // namespace

CTestSettingsAnswers& TestSettings() { return Provider().answers; }
CTestModelAnswers& TestModel() { return ModelProvider().answers; }
