// ExtWallKLimitTest.cpp - the external-wall K limit read from the standard's rule file in a rule
// set of its own, leaving the caller's rule set current; the limit item computes its figures from
// the building, and without a building the model's context is asked for one of the current drawing.
#include "rules/means/ExtWallKLimit.h"

#include "rules/framework/CReportRule.h"

#include "core/CoreTestContext.h"
#include "core/model/EngineDouble.h"
#include "core/rules/RuleStandardFixture.h"
#include "model/SEBuilding.h"

#include "buildings/BuildingBuilder.h"
#include "buildings/SampleBuildings.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "draftkernel/ArchEntities.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class ExtWallKLimit : public RuleStandardFixture {};

TEST_F(ExtWallKLimit, ReadsTheLimitItemAndKeepsTheCurrentRuleSet) {
  const struct {
    const char* body;
    double limit;
  } cases[] = {
      {"ITEM WallLimit \"外墙限值\" { DECLARE \"限值-外墙K\" KL PREC 2; KL = 0.55; }\n", 0.55},
      {"ITEM WallLimit \"外墙限值\" { DECLARE \"其他\" X; X = 1; }\n", 0.0},  // no such attribute
      {"ITEM Other \"屋顶限值\" { DECLARE \"限值-外墙K\" KL; KL = 0.4; }\n", 0.0}, // no such item
      {"ITEM WallLimit \"外墙限值\" { KL = ; }\n", 0.0},                      // the file does not parse
  };
  CReportRule mine;
  auto* marker = new CReportItem;
  marker->SetChsName("调用者的条目");
  mine.m_items.Append(marker);
  for (const auto& c : cases) {
    Standard(c.body);
    EXPECT_DOUBLE_EQ(GetTMScaleLTMethodKL(&m_building), c.limit) << c.body;
    EXPECT_EQ(CReportRule::g_pCurRule, &mine);
    ASSERT_EQ(mine.m_items.Length(), 1); // the caller's rule set was not loaded into
    EXPECT_EQ(mine.GetItemByChsKey("调用者的条目"), marker);
  }
}

// A limit by the number of storeys above ground, a figure of the model: 0.45 from two storeys on,
// none for a building that has no storeys (the case cannot be decided).
constexpr const char* kByStoreys = "ITEM WallLimit \"外墙限值\" { DECLARE \"地上层数\" AS NF PREC 0;"
                                   " DECLARE \"限值-外墙K\" KL PREC 2;"
                                   " VALUE_TAB { CASE (NF >= 2) KL = 0.45; CASE (NF < 2) KL = 0.6; } }\n";

// A drawing of two storeys made current with a project, for the limits that need a model.
class ExtWallKLimitOfDrawing : public ExtWallKLimit {
protected:
  void SetUp() override {
    ExtWallKLimit::SetUp();
    RegisterArchEntities();
    m_previous = acDocManager->curDocument();
    m_doc = acDocManager->newDocument();
    ASSERT_NE(m_doc, nullptr);
    // The project counts the model's storeys above ground.
    TestSettings().storeysAboveGround = [](const SEBuilding& b) { return b.CalNumStoreyAboveGround(); };
    BuildingBuilder b(*m_doc->database());
    DrawGridBuilding(b, 2, 2);
    Standard(kByStoreys);
  }
  void TearDown() override {
    acDocManager->closeDocument(m_doc);
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
    ExtWallKLimit::TearDown();
  }

  AcApDocument* m_previous = nullptr;
  AcApDocument* m_doc = nullptr;
  CEngineTestProject m_project;
  ScopedValue<double> m_lowStorey{g_dLowStoreyMaxH}; // the model's conversion scales it
};

TEST_F(ExtWallKLimitOfDrawing, TheLimitItemReadsTheFiguresOfTheBuilding) {
  SEBuilding building;
  ASSERT_TRUE(building.SetupModel(1, false));
  EXPECT_DOUBLE_EQ(GetTMScaleLTMethodKL(&building), 0.45);
  EXPECT_DOUBLE_EQ(GetTMScaleLTMethodKL(&m_building), 0.0) << "no storeys: no case applies";
}

TEST_F(ExtWallKLimitOfDrawing, WithoutABuildingTheModelsContextIsAskedForOne) {
  static SEBuilding* asked = &m_building; // anything but null
  TestModel().extWallKLimit = [](SEBuilding* b) {
    asked = b;
    return 0.7;
  };
  EXPECT_DOUBLE_EQ(GetTMScaleLTMethodKL(nullptr), 0.7);
  EXPECT_EQ(asked, nullptr);
  // A context without an answer (NaN) gives no limit.
  TestModel().extWallKLimit = [](SEBuilding*) { return std::numeric_limits<double>::quiet_NaN(); };
  EXPECT_EQ(GetTMScaleLTMethodKL(nullptr), 0.0);
}

} // namespace
