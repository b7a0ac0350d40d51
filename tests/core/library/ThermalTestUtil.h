// ThermalTestUtil.h - a fixture for the thermal-value tests: the shipped starter library, linked,
// and thermal settings the test chooses (the library services restored afterwards).
#pragma once

#include "core/library/LibraryTestUtil.h"
#include "library/LibraryServices.h"
#include "library/TMatLib.h"
#include "library/TStructLib.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class ThermalFixture : public ::testing::Test {
protected:
  void SetUp() override {
    m_saved = g_LibServices;
    Params() = TThermalParams{};
    g_LibServices.thermalParams = [](TThermalParams& p) { p = Params(); };
    const std::string root = std::string(VESK_SOURCE_DIR) + "/data/StrucLib/";
    ASSERT_TRUE(mats.OpenMatLib(root + "MATERIAL.DBF"));
    ASSERT_TRUE(structs.OpenStructLib(root + "STRUCTURE.DBF", mats));
    structs.FindMatPtrIn(mats, false);
  }
  void TearDown() override {
    g_LibServices = m_saved;
    g_iCalcInsAttrib = 0;
    g_iK_Insulate_HaiNan = 1;
  }

  // The thermal settings the library sees during the test.
  static TThermalParams& Params() {
    static TThermalParams p;
    return p;
  }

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
  TLibraryServices m_saved;
};
