// ModelBuildersTest.cpp - the set-up mode of an energy kind and the model builders of the energy
// calculations: the working set each copies, the kind it calculates, and the failure texts.
#include "simulation/ModelBuilders.h"

#include "core/model/EngineDouble.h"
#include "model/SEBuilding.h"
#include "support/ScopedGlobals.h"

#include "buildings/BuildingBuilder.h"
#include "buildings/SampleBuildings.h"

#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "draftkernel/ArchEntities.h"

#include <gtest/gtest.h>

namespace {

TEST(GetSetupModelFlag, storey_by_storey_kinds_expand_the_standard_storeys) {
  CEngineTestProject project; // no engine for kind 33: the kind alone decides
  for (int kind : {1, 2, 3, 10, 15, 20, 33})
    EXPECT_EQ(GetSetupModelFlag(kind), 2) << kind;
  for (int kind : {0, 4, 5, 9, 21, 32, 34, 35})
    EXPECT_EQ(GetSetupModelFlag(kind), 1) << kind;
}

TEST(GetSetupModelFlag, dwelling_heating_follows_its_engine) {
  CEngineTestProject project;
  // A heat-pump project calls for the DOE-2 engine by its key.
  project.WorkSet().m_dornOptions.HeatPara.HeatProvider.HeatTypeVal = CDornHeatProvider::HeatPumpUnits;
  struct Case {
    const char* desc;
    int flag;
  } cases[] = {{"", 1}, {"doe-2 engine", 1}, {"采暖耗热量计算器", 2}};
  for (const Case& c : cases) {
    CEngineDouble engine("DOE2.1E", c.desc);
    engine.Register();
    EXPECT_EQ(GetSetupModelFlag(33), c.flag) << c.desc;
    EXPECT_EQ(GetSetupModelFlag(1), 2) << "other kinds ignore the engine";
  }
}

// A fresh drawing of the host made current for a test, closed afterwards.
class ModelBuilders : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterArchEntities();
    m_previous = acDocManager->curDocument();
    m_doc = acDocManager->newDocument();
    ASSERT_NE(m_doc, nullptr);
  }
  void TearDown() override {
    acDocManager->closeDocument(m_doc);
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
  }

  AcApDocument* m_previous = nullptr;
  AcApDocument* m_doc = nullptr;
};

TEST_F(ModelBuilders, each_builder_copies_the_current_working_set_and_builds_in_metres) {
  BuildingBuilder b(*m_doc->database());
  DrawGridBuilding(b, 2, 2);
  CEngineTestProject project;
  project.WorkSet().SetEnType(1);
  ScopedValue<double> lowStorey{g_dLowStoreyMaxH}; // scaled with the model's units
  int storeys = 0;
  {
    SEBuilding plain;
    ASSERT_TRUE(plain.SetupModel(1, true));
    storeys = plain.GetStoreys().Length();
    ASSERT_GT(storeys, 1);
  }
  struct Case {
    const char* what;
    bool vesk;
    int enType; // of the copy
  } cases[] = {{"InitBuilding", false, 1}, {"InitVeskBuilding", true, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SEBuilding building;
    TWorkSet ws;
    AdsOutCapture out;
    ASSERT_TRUE(c.vesk ? InitVeskBuilding(building, ws) : InitBuilding(building, ws));
    EXPECT_TRUE(out.Text().ends_with("\n 获取建筑模型...")) << out.Text();
    EXPECT_EQ(building.GetWorkSet(), &ws);
    EXPECT_EQ(ws.GetEnType(), c.enType);
    EXPECT_EQ(project.WorkSet().GetEnType(), 1) << "the project's own kind stays";
    EXPECT_EQ(building.GetUnitMode(), SEBuilding::kUnitMeter);
    EXPECT_EQ(building.GetStoreys().Length(), storeys);
  }
}

TEST_F(ModelBuilders, a_drawing_without_floor_table_is_a_model_error) {
  CEngineTestProject project;
  SEBuilding building;
  TWorkSet ws;
  AdsOutCapture out;
  EXPECT_FALSE(InitVeskBuilding(building, ws));
  EXPECT_TRUE(out.Text().ends_with("\n 获取建筑模型...\n楼层表不正确!\n模型错误!")) << out.Text();
  EXPECT_EQ(ws.GetEnType(), 5);
}

} // namespace
