// SettingsLinkTest.cpp - the application shell's answers to the settings' questions while neither
// the registry of working sets nor the building model is there: "none" for the working set, error
// values with a line on the command line for the model and the property records, never a number
// that could pass for a result.
#include "app/SettingsLink.h"

#include "settings/CCurEnvSetting.h"
#include "settings/SettingsContext.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Puts the shell's provider in force for one test (the test program's own comes back after it).
class SettingsLink : public ::testing::Test {
protected:
  void SetUp() override { m_previous = g_SettingsContext.Install(&CoreSettingsLink()); }
  void TearDown() override { g_SettingsContext.Install(m_previous); }
  ISettingsContext* m_previous = nullptr;
};

TEST_F(SettingsLink, no_working_set_is_current_before_the_registry_exists) {
  SCurWorkSetInfo info;
  info.iThermalMethod = 5;
  EXPECT_FALSE(GetCurWorkSetInfo(info));
  EXPECT_EQ(info.iThermalMethod, 0) << "the answer is cleared, not left as the caller filled it";
  EXPECT_EQ(GetCurEnvSettingPtr(), nullptr);
  EXPECT_EQ(CoreSettingsLink().WinStructTrans(7), nullptr);
}

TEST_F(SettingsLink, model_questions_answer_their_error_values_and_say_why) {
  // The model's class is not part of the program yet; the provider never looks at the building it
  // is handed, so any object stands for one.
  static const int kNoModel = 0;
  const SEBuilding& building = reinterpret_cast<const SEBuilding&>(kNoModel);
  struct Case {
    const char* what;
    double (*ask)(const SEBuilding&);
    const char* line;
  };
  const Case cases[] = {
      {"area", [](const SEBuilding& b) { return CoreSettingsLink().BuildingArea(b); },
       "\n 建筑模型尚未提供：无法计算建筑面积。"},
      {"storeys", [](const SEBuilding& b) { return double(CoreSettingsLink().StoreysAboveGround(b)); },
       "\n 建筑模型尚未提供：无法计算地上层数。"},
      {"height", [](const SEBuilding& b) { return CoreSettingsLink().HeightAboveGround(b); },
       "\n 建筑模型尚未提供：无法计算地上建筑高度。"},
  };
  for (const Case& c : cases) {
    AdsOutCapture out;
    const double v = c.ask(building);
    EXPECT_TRUE(std::isnan(v) || v == -1) << c.what << ": " << v;
    EXPECT_EQ(out.Text(), c.line) << c.what;
  }
  AdsOutCapture out;
  EXPECT_FALSE(CoreSettingsLink().SetOpeningRecord(nullptr, 3, "1.2", 0.5));
  EXPECT_EQ(out.Text(), "\n 构件属性记录尚未提供：门窗的属性未写入。");
}

} // namespace
