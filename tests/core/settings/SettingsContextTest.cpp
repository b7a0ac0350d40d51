// SettingsContextTest.cpp - the settings' questions to the working set and the building model: with
// no provider installed the fault is reported and no answer can pass for a result.
#include "settings/SettingsContext.h"

#include "core/CoreTestContext.h"
#include "library/TMatStruct.h"
#include "settings/CCurEnvSetting.h"
#include "settings/COpeningType.h"
#include "support/MissingProviderCheck.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Removes the provider for the scope and puts it back.
class NoSettingsProvider {
public:
  NoSettingsProvider() : m_saved(g_SettingsContext.Install(nullptr)) {}
  ~NoSettingsProvider() { g_SettingsContext.Install(m_saved); }
  NoSettingsProvider(const NoSettingsProvider&) = delete;
  NoSettingsProvider& operator=(const NoSettingsProvider&) = delete;

private:
  ISettingsContext* m_saved;
};

TEST(SettingsContext, QuestionsWithoutAProviderAreReportedAndAnsweredAsErrors) {
  ExpectMissingProvider expect;
  NoSettingsProvider none;
  SCurWorkSetInfo info;
  info.iProjectType = 7;
  EXPECT_FALSE(GetCurWorkSetInfo(info));
  EXPECT_EQ(info.iProjectType, 0); // cleared, not left over
  EXPECT_EQ(GetCurEnvSettingPtr(), nullptr);

  TMatStruct window;
  window.SetUsageName("外窗");
  window.SetSC(0.6);
  EXPECT_TRUE(std::isnan(window.GetGlassSC()));

  CCurEnvSetting env;
  const SEBuilding* model = reinterpret_cast<const SEBuilding*>(&env); // never looked into
  EXPECT_TRUE(std::isnan(env.GetBuildingArea(model)));
  EXPECT_EQ(env.GetNumStoreyAboveGround(model), -1);
  EXPECT_TRUE(std::isnan(env.GetHeightAboveGround(model)));

  const COpeningType door;
  EXPECT_FALSE(door.Upd2Opm(nullptr));

  ASSERT_EQ(expect.Reports().size(), 7u);
  for (const std::string& r : expect.Reports())
    EXPECT_EQ(r.rfind("no provider of the settings context is installed (asked for ", 0), 0u) << r;
}

TEST(SettingsContext, AProviderAnswersTheWorkingSetAndTheModel) {
  CCurEnvSetting env;
  TestSettings().env = &env;
  TestSettings().workSetInfo = [](SCurWorkSetInfo& info) {
    info.iProjectType = 2;
    return true;
  };
  TestSettings().buildingArea = [](const SEBuilding&) { return 1234.5; };
  SCurWorkSetInfo info;
  EXPECT_TRUE(GetCurWorkSetInfo(info));
  EXPECT_EQ(info.iProjectType, 2);
  EXPECT_EQ(GetCurEnvSettingPtr(), &env);
  const SEBuilding* model = reinterpret_cast<const SEBuilding*>(&env);
  EXPECT_DOUBLE_EQ(env.GetBuildingArea(model), 1234.5);
}

} // namespace
