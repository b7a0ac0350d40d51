// ModelLinkTest.cpp - the application shell's answers to the building model's rule questions: the
// closed-balcony item's values, asked in a rule set of their own, and the external-wall K limit for a
// building of the current drawing prepared for the question.
#include "app/ModelLink.h"

#include "core/rules/RuleStandardFixture.h"
#include "model/ModelContext.h"
#include "model/SEBuilding.h"
#include "rules/framework/CReportRule.h"

#include "core/CoreTestContext.h"
#include "core/model/EngineDouble.h"
#include "support/ScopedGlobals.h"

#include "buildings/BuildingBuilder.h"
#include "buildings/SampleBuildings.h"

#include "base/AdsOut.h"
#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "draftkernel/ArchEntities.h"

#include <gtest/gtest.h>

namespace {

class ModelLinkBalcPerform : public RuleStandardFixture {};

// A rule file naming the item answers its values (all 0 for a building without closed balconies);
// one without it gives none; either way the caller's rule set stays current and untouched.
TEST_F(ModelLinkBalcPerform, ValuesOnlyWithTheItemAndTheCurrentRuleSetKept) {
  CReportRule mine;
  const struct {
    const char* body;
    bool answered;
  } cases[] = {{"ITEM ClosedBalcPerform \"封闭阳台\" { DECLARE \"X\" X; X = 1; }\n", true},
               {"ITEM Other \"其他\" { DECLARE \"X\" X; X = 1; }\n", false}};
  for (const auto& c : cases) {
    Standard(c.body);
    std::vector<SBalcPerformValue> values = BalcPerformValueTable();
    EXPECT_EQ(CoreModelLink().ClosedBalcPerformValues(m_building, values), c.answered) << c.body;
    for (const SBalcPerformValue& v : values)
      EXPECT_EQ(v.value, 0.0) << v.name;
    EXPECT_EQ(CReportRule::g_pCurRule, &mine);
    EXPECT_EQ(mine.m_items.Length(), 0) << "the caller's rule set was not loaded into";
  }
}

class ModelLinkExtWallKLimit : public RuleStandardFixture {
protected:
  void SetUp() override {
    RuleStandardFixture::SetUp();
    RegisterArchEntities();
    m_previous = acDocManager->curDocument();
    m_doc = acDocManager->newDocument();
    ASSERT_NE(m_doc, nullptr);
    // The project counts the model's storeys above ground.
    TestSettings().storeysAboveGround = [](const SEBuilding& b) { return b.CalNumStoreyAboveGround(); };
    // A limit by the number of storeys above ground, which only a model of the drawing gives.
    Standard("ITEM WallLimit \"外墙限值\" { DECLARE \"地上层数\" AS NF PREC 0; DECLARE \"限值-外墙K\" KL PREC 2;"
             " VALUE_TAB { CASE (NF >= 2) KL = 0.45; CASE (NF < 2) KL = 0.6; } }\n");
  }
  void TearDown() override {
    acDocManager->closeDocument(m_doc);
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
    RuleStandardFixture::TearDown();
  }

  AcApDocument* m_previous = nullptr;
  AcApDocument* m_doc = nullptr;
  CEngineTestProject m_project;
  ScopedValue<double> m_lowStorey{g_dLowStoreyMaxH}; // the model's conversion scales it
};

// Asked without a building, the shell prepares one of the current drawing for the rules: the
// two-storey drawing's limit; a drawing that gives no model has none, and says why.
TEST_F(ModelLinkExtWallKLimit, WithoutABuildingOneOfTheCurrentDrawingIsPrepared) {
  {
    AdsOutCapture out;
    EXPECT_EQ(CoreModelLink().ExtWallKLimit(nullptr), 0.0);
    EXPECT_NE(out.Text().find("\n模型错误!"), std::string::npos) << out.Text();
  }
  BuildingBuilder b(*m_doc->database());
  DrawGridBuilding(b, 2, 2);
  AdsOutCapture out;
  EXPECT_DOUBLE_EQ(CoreModelLink().ExtWallKLimit(nullptr), 0.45) << out.Text();
}

} // namespace
