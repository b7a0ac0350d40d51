// BepuFixture.h - a project in a folder of its own for the tests of the end-use records: the
// working set is current, the applied standard and the global switches are the test's own and come
// back afterwards, and records are written where the program reads them.
#pragma once

#include "core/GlobalSettingsGuard.h"
#include "core/model/EngineDouble.h"

#include "model/CBEPUData.h"
#include "settings/CVesStdSetting.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <string>

class BepuFixture : public ::testing::Test {
protected:
  // Makes the standard read from `text` (an ini text) the applied one for the test.
  void LoadStd(const std::string& text) {
    const std::string path = m_project.Folder() + "t.std";
    std::string bytes;
    ASSERT_TRUE(Cp936FromUtf8(text, bytes));
    ASSERT_TRUE(WriteFileAtomic(path, bytes));
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(path));
  }

  // Saves the design (base false) or reference record with heating, second-meter heating, cooling
  // and lighting, to the file the program reads.
  void SaveRecord(bool base, double heat, double heat2, double cool, double light = 0.0) {
    CBEPUData r(base);
    r.SpaceHeat = heat;
    r.SpaceHeat2 = heat2;
    r.SpaceCool = cool;
    r.AreaLights = light;
    ASSERT_TRUE(r.SaveToFile());
  }

  // The building area of the project (entered, not computed from a building).
  void SetArea(double area) {
    m_project.Env().SetAutoCalBldgArea(0);
    m_project.Env().SetBuildingArea(area);
  }

  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet, CVesStdSetting()};
  GlobalSettingsGuard m_settings;
  CEngineTestProject m_project{"Demo"};
};
