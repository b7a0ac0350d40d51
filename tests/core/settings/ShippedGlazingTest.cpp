// ShippedGlazingTest.cpp - the glazing the window make-ups read is the published one: every glass of
// data/sys/src/Glazing.csv stands in the make-up's glass table with its centre-of-glass U as K, its
// shading coefficient and visible transmittance; the starter windows take shading coefficient and
// visible transmittance from their glass (STRUCTURE.DBF, default working set) and keep no K of
// their own. The oracle is the source file, read here on its own.
#include "../GlobalSettingsGuard.h"
#include "../SourceCsvTestUtil.h"
#include "support/ScopedGlobals.h"

#include "library/TMatLib.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/CWinStructTrans.h"
#include "settings/TWorkSet.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kShippedGlazingDataRoot = std::string(VESK_SOURCE_DIR) + "/data/";

std::map<std::string, SourceCsvRow> GlassByName() {
  std::map<std::string, SourceCsvRow> out;
  for (const SourceCsvRow& r : ReadSourceRows("Glazing.csv"))
    EXPECT_TRUE(out.emplace(r.at("name"), r).second) << "named twice: " << r.at("name");
  return out;
}

} // namespace

TEST(ShippedGlazing, glass_table_holds_every_published_glass) {
  const auto glasses = GlassByName();
  ASSERT_EQ(glasses.size(), 24u);
  std::vector<std::string> names;
  CWinStructTrans::GetWinMatList(names);
  const std::set<std::string> listed(names.begin(), names.end());
  for (const auto& [name, r] : glasses) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(listed.count(name));
    const std::string& c = r.at("confidence");
    EXPECT_TRUE(c == "high" || c == "medium" || c == "medium-low") << c;
    CWinStructTrans make;
    ASSERT_TRUE(make.SetWinMat(name));
    EXPECT_DOUBLE_EQ(make.m_dWinK, SourceNum(r.at("centre_of_glass_U_W_m2K")));
    EXPECT_DOUBLE_EQ(make.m_dWinSc, SourceNum(r.at("shading_coefficient_SC")));
    EXPECT_DOUBLE_EQ(make.m_dTrans, SourceNum(r.at("visible_transmittance_Tv")));
    EXPECT_EQ(make.m_iGlassLayerNum, static_cast<int>(SourceNum(r.at("panes"))));
  }
  // The default make-up is 3 mm clear glass, with that glass's transmittance.
  CWinStructTrans plain;
  plain.Reset();
  EXPECT_EQ(plain.m_sWinMat, "3mm透明玻璃");
  EXPECT_DOUBLE_EQ(plain.m_dTrans, SourceNum(glasses.at("3mm透明玻璃").at("visible_transmittance_Tv")));
}

// A starter window naming a glass has that glass's shading coefficient in the library table and a
// make-up of that glass (its visible transmittance, no frame share) in the default working set; its
// K stays the product's (none). A window without a glass has neither.
TEST(ShippedGlazing, starter_windows_take_their_values_from_their_glass) {
  const auto glasses = GlassByName();
  GlobalSettingsGuard globals;
  ScopedAppRoot installed(kShippedGlazingDataRoot);
  TMatLib mats("材料库");
  TStructLib structs("构造库");
  ASSERT_TRUE(mats.OpenMatLib(kShippedGlazingDataRoot + "StrucLib/MATERIAL.DBF"));
  ASSERT_TRUE(structs.OpenStructLib(kShippedGlazingDataRoot + "StrucLib/STRUCTURE.DBF", mats));
  TWorkSet ws;
  ASSERT_TRUE(ws.LoadDefault());
  int windows = 0, glazed = 0;
  for (const SourceCsvRow& r : ReadSourceRows("Constructions.csv")) {
    TMatStruct* st = structs.FindStructByID(r.at("id"));
    ASSERT_NE(st, nullptr) << r.at("path");
    // The group is the first part of the path (the library table itself names no usage).
    if (r.at("path").rfind("外窗\\", 0) != 0) {
      EXPECT_EQ(r.at("glass"), "") << r.at("path");
      continue;
    }
    ++windows;
    SCOPED_TRACE(r.at("path"));
    EXPECT_DOUBLE_EQ(st->OnlyGetUValue(), 0.0);
    const CWinStructTrans* make = ws.GetWinStructTrans(st->GetId());
    if (r.at("glass").empty()) {
      EXPECT_DOUBLE_EQ(st->GetStoredSC(), 0.0);
      EXPECT_EQ(make, nullptr);
      continue;
    }
    ++glazed;
    const auto glass = glasses.find(r.at("glass"));
    ASSERT_NE(glass, glasses.end());
    const double sc = SourceNum(glass->second.at("shading_coefficient_SC"));
    EXPECT_DOUBLE_EQ(st->GetStoredSC(), sc);
    ASSERT_NE(make, nullptr);
    EXPECT_EQ(make->m_sWinMat, r.at("glass"));
    EXPECT_DOUBLE_EQ(make->m_dTrans, SourceNum(glass->second.at("visible_transmittance_Tv")));
    EXPECT_DOUBLE_EQ(make->m_dFrameAreaRatio, 0.0);
    // Window and glass shading coefficients are one and the same.
    EXPECT_DOUBLE_EQ(make->CalcScValue(), sc);
    EXPECT_DOUBLE_EQ(make->CalcGlsScValue(sc), sc);
    // The working set's copy of the construction carries the same shading coefficient.
    TMatStruct* own = ws.m_structLib.FindStructByID(r.at("id"));
    ASSERT_NE(own, nullptr);
    EXPECT_DOUBLE_EQ(own->GetStoredSC(), sc);
  }
  EXPECT_EQ(windows, 2);
  EXPECT_EQ(glazed, 1);
  EXPECT_EQ(ws.m_winStructTrans.Length(), glazed);
}
