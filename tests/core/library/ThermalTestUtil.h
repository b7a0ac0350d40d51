// ThermalTestUtil.h - a fixture for the thermal-value tests: the shipped starter library, linked,
// a fresh applied standard and global switches the test may change (all restored afterwards), and
// an optional current project.
#pragma once

#include "core/CoreTestContext.h"
#include "core/library/LibraryTestUtil.h"
#include "library/TMatLib.h"
#include "library/TStructLib.h"
#include "library/TThermalParams.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class ThermalFixture : public ::testing::Test {
protected:
  void SetUp() override {
    m_savedStd = CVesStdSetting::g_stdSet;
    m_savedEcf = veskSet.Is_ECF_Calcing_K();
    m_savedDoe2 = veskSet.IsDOE2Calcing();
    CVesStdSetting::g_stdSet = CVesStdSetting();
    const std::string root = std::string(VESK_SOURCE_DIR) + "/data/StrucLib/";
    ASSERT_TRUE(mats.OpenMatLib(root + "MATERIAL.DBF"));
    ASSERT_TRUE(structs.OpenStructLib(root + "STRUCTURE.DBF", mats));
    structs.FindMatPtrIn(mats, false);
  }
  void TearDown() override {
    CVesStdSetting::g_stdSet = m_savedStd;
    veskSet.Set_ECF_Calcing_K(m_savedEcf);
    veskSet.SetDOE2Calcing(m_savedDoe2);
    g_iCalcInsAttrib = 0;
    g_iK_Insulate_HaiNan = 1;
  }

  // The applied standard the library sees during the test.
  static CVesStdSetting& Std() { return CVesStdSetting::g_stdSet; }
  // Puts the surface resistances of `p` into the applied standard.
  static void SetResistances(const TThermalParams& p) {
    Std().SetSurfaceR(CVesStdSetting::R_VER_OUT, p.rVerOut);
    Std().SetSurfaceR(CVesStdSetting::R_VER_IN, p.rVerIn);
    Std().SetSurfaceR(CVesStdSetting::R_HOR_UP_OUT, p.rHorUpOut);
    Std().SetSurfaceR(CVesStdSetting::R_HOR_DOWN_OUT, p.rHorDownOut);
    Std().SetSurfaceR(CVesStdSetting::R_HOR_UP_IN, p.rHorUpIn);
    Std().SetSurfaceR(CVesStdSetting::R_HOR_DOWN_IN, p.rHorDownIn);
    Std().SetSurfaceR(CVesStdSetting::R_SLAB_UNDER, p.rSlabUnder);
    Std().SetRVerUnHeating(p.rVerUnHeating);
    Std().SetRHorUnHeating(p.rHorUnHeating);
    Std().SetROpeningGrdTopFlr(p.rOpeningGrdTopFlr);
  }
  // Makes `project` the current project for the rest of the test.
  void SetCurrentProject(CCurEnvSetting& env) { TestSettings().env = &env; }

  // A private copy of a shipped construction with the given usage name.
  std::unique_ptr<TMatStruct> Shipped(const char* id, const char* usage) {
    const TMatStruct* st = structs.FindStructByID(id);
    EXPECT_NE(st, nullptr) << id;
    auto copy = std::make_unique<TMatStruct>();
    if (st)
      copy->CopyFrom(*st, true);
    copy->SetUsageName(usage);
    return copy;
  }
  // A construction of shipped materials from a make-up text.
  std::unique_ptr<TMatStruct> Make(const std::string& makeUp, const char* usage) {
    auto st = std::make_unique<TMatStruct>("构造");
    st->SetIdText("900");
    st->GetLayers().Init(makeUp);
    st->FindMatPtrIn(mats, true);
    st->SetUsageName(usage);
    return st;
  }

  TMatLib mats{"材料库"};
  TStructLib structs{"构造库"};

private:
  CVesStdSetting m_savedStd;
  bool m_savedEcf = false;
  int m_savedDoe2 = 0;
};
