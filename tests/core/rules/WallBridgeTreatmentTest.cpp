// WallBridgeTreatmentTest.cpp - the structural thermal bridges of the external walls' mean K: the
// shipped correction factors of JGJ 26-2018 Table B.0.1 against their source rows, the look-up at
// the wall's K limit of Table 4.2.1 (whichever rule is current), and the treatment chosen for entered
// bridges, weighted columns, a coefficient method, none entered, and a factor the table does not give.
#include "rules/means/WallBridgeTreatment.h"

#include "ItemTestUtil.h"
#include "core/SourceCsvTestUtil.h"

#include "model/SCalItem.h"
#include "model/SCalMeanValue.h"
#include "model/SELinearThermal.h"
#include "rules/framework/CReportRule.h"

#include "library/CLinearThermalLib.h"
#include "library/CLinearThermalType.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"
#include "support/ScopedGlobals.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace {

const std::string kData = std::string(VESK_SOURCE_DIR) + "/data";
const std::string kShippedStd = kData + "/sys/STD/";

// The shipped JGJ 26-2018 standard applied, the installation at the clone's data folder.
class WallBridgeTreatment : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(kShippedStd + "严寒和寒冷区居建2018.std"));
    building.SetWorkSet(&ws);
  }
  // A wall item of `area` m² and K (W/(m²·K)), with a linear bridge of ψ over `length` m when ψ > 0.
  void AddWall(double area, double k, double psi = 0.0, double length = 0.0, int type = SCalItem::kElement) {
    auto* item = new SCalItem;
    item->m_iType = type;
    item->m_dK = k;
    item->m_dWeight = area;
    if (psi > 0.0) {
      auto* bridge = new SELinearThermal;
      bridge->SetTran(psi);
      bridge->SetLine(XLine(XPoint(0, 0), XPoint(length, 0)));
      item->m_linearThermals.Append(bridge);
    }
    walls.Append(item);
  }

  ScopedAppRoot root{kData};
  ScopedValue<CVesStdSetting> savedStd{CVesStdSetting::g_stdSet};
  TWorkSet ws;
  TableBuilding building;
  SCalMeanValue walls;
};

// The factor of a source row: its Km limit, its window column.
struct SFactorRow {
  double limit;
  bool bay;
  double phi;
};

std::vector<SFactorRow> SourceFactors() {
  std::vector<SFactorRow> out;
  for (const SourceCsvRow& r : ReadSourceRows("JGJ26-2018-WallKCorrection.csv")) {
    EXPECT_EQ(r.at("table"), "B.0.1");
    EXPECT_EQ(r.at("insulation"), "外保温");
    EXPECT_NE(r.at("source").find("JGJ_26-2018.jsonl#"), std::string::npos);
    EXPECT_NE(r.at("evidence").find("表 B.0.1"), std::string::npos) << r.at("evidence");
    out.push_back({SourceNum(r.at("Km_limit_W_m2K")), r.at("window") == "凸窗", SourceNum(r.at("phi"))});
  }
  return out;
}

} // namespace

// The coefficient file the standard names holds every source cell, in the group of external
// insulation, and nothing else.
TEST_F(WallBridgeTreatment, the_shipped_factors_are_the_source_cells_of_table_b01) {
  const std::vector<SFactorRow> rows = SourceFactors();
  ASSERT_EQ(rows.size(), 16u) << "eight K limits, ordinary and bay windows";
  EXPECT_EQ(CVesStdSetting::g_stdSet.GetLTCoefFileName(), "线性热桥修正系数_严寒寒冷2018.xml");
  CLinearThermalLib lib;
  ASSERT_TRUE(lib.LoadFrom(CLinearThermalLib::kCorrectionCoefficients, nullptr)) << lib.GetError();
  ASSERT_EQ(lib.GetGroups().Length(), 1);
  const CLinearThermalGroup* group = lib.FindGroup(CLinearThermalType::HeatOutside);
  ASSERT_NE(group, nullptr);
  int cells = 0;
  for (int i = 0; i < group->GetItems().Length(); ++i)
    cells += group->GetItems()[i].GetRows().Length();
  EXPECT_EQ(cells, static_cast<int>(rows.size()));
  for (const SFactorRow& r : rows) {
    SCOPED_TRACE(StrFormat("Km %.2f %s", r.limit, r.bay ? "凸窗" : "普通窗"));
    std::string why;
    const std::optional<double> phi = WallPlaneFactor(CLinearThermalType::HeatOutside, r.bay, r.limit, why);
    ASSERT_TRUE(phi.has_value()) << why;
    EXPECT_DOUBLE_EQ(*phi, r.phi);
  }
}

// A limit between the table's rows, another insulation, or a standard without the file: no factor,
// and the reason names what is missing.
TEST_F(WallBridgeTreatment, a_factor_the_table_does_not_give_is_none_with_its_reason) {
  std::string why;
  EXPECT_FALSE(WallPlaneFactor(CLinearThermalType::HeatOutside, false, 0.33, why));
  EXPECT_NE(why.find("0.33"), std::string::npos) << why;
  EXPECT_FALSE(WallPlaneFactor(CLinearThermalType::HeatInside, false, 0.35, why));
  EXPECT_NE(why.find("内保温"), std::string::npos) << why;
  ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(kShippedStd + "严寒和寒冷区居建2010.std"));
  EXPECT_FALSE(WallBridgeTreatmentApplies());
  EXPECT_FALSE(WallPlaneFactor(CLinearThermalType::HeatOutside, false, 0.35, why));
  EXPECT_NE(why.find("线性热桥修正系数文件"), std::string::npos) << why;
}

// What the walls carry decides the treatment; only walls without any bridge take φ·K, in the window
// column of the building's windows, and a wall that passes on its layers may then fail.
TEST_F(WallBridgeTreatment, the_treatment_follows_what_the_walls_carry) {
  ASSERT_TRUE(WallBridgeTreatmentApplies());
  const double layersK = 0.32; // passes the 2B limit 0.35 (<= 3 storeys) on its layers alone
  const auto phiAt = [](double limit, bool bay) {
    for (const SFactorRow& r : SourceFactors())
      if (std::fabs(r.limit - limit) < 1e-9 && r.bay == bay)
        return r.phi;
    return std::nan("");
  };

  AddWall(100.0, layersK);
  SWallBridgeTreatment t = TreatWallBridges(building, walls, layersK, 0.35);
  EXPECT_EQ(t.kind, SWallBridgeTreatment::kSimplified);
  EXPECT_FALSE(t.bayWindows);
  ASSERT_TRUE(t.meanK.has_value());
  EXPECT_DOUBLE_EQ(*t.meanK, phiAt(0.35, false) * layersK);
  EXPECT_GT(*t.meanK, 0.35) << "fails with its bridges";
  EXPECT_NE(t.note.find("未输入线性热桥"), std::string::npos) << t.note;
  EXPECT_NE(t.note.find("普通窗"), std::string::npos) << t.note;

  building.answers["有凸窗"] = {1, 1.0};
  t = TreatWallBridges(building, walls, layersK, 0.45);
  EXPECT_TRUE(t.bayWindows);
  EXPECT_DOUBLE_EQ(t.meanK.value_or(0.0), phiAt(0.45, true) * layersK);
  EXPECT_NE(t.note.find("凸窗"), std::string::npos) << t.note;

  // No limit, or a limit the table has no row for: the mean K is unknown, and the row says why.
  t = TreatWallBridges(building, walls, layersK, std::nullopt);
  EXPECT_EQ(t.kind, SWallBridgeTreatment::kNoFactor);
  EXPECT_FALSE(t.meanK.has_value());
  EXPECT_NE(t.note.find("外墙K限值未知"), std::string::npos) << t.note;
  ws.m_linearThermalSet.SetHeatType(CLinearThermalType::HeatSandwich);
  t = TreatWallBridges(building, walls, layersK, 0.35);
  EXPECT_EQ(t.kind, SWallBridgeTreatment::kNoFactor);
  EXPECT_NE(t.note.find("夹心保温"), std::string::npos) << t.note;
  ws.m_linearThermalSet.SetHeatType(CLinearThermalType::HeatOutside);

  // A column drawn in the wall: the model weighs it by its area; no factor on top.
  AddWall(2.0, 1.5, 0.0, 0.0, SCalItem::kColumnStart);
  t = TreatWallBridges(building, walls, 0.4, 0.35);
  EXPECT_EQ(t.kind, SWallBridgeTreatment::kWeightedParts);
  EXPECT_DOUBLE_EQ(t.meanK.value_or(0.0), 0.4);

  // Entered linear bridges (0.5 W/(m·K) over 20 m): the model's mean already holds ΣψL/A.
  AddWall(10.0, layersK, 0.5, 20.0);
  t = TreatWallBridges(building, walls, 0.42, 0.35);
  EXPECT_EQ(t.kind, SWallBridgeTreatment::kEnteredBridges);
  EXPECT_DOUBLE_EQ(t.bridgeHeat, 10.0);
  EXPECT_DOUBLE_EQ(t.meanK.value_or(0.0), 0.42);
  EXPECT_NE(t.note.find("ΣψL=10.00"), std::string::npos) << t.note;

  // A coefficient method of the working set has scaled the model's mean itself.
  ws.SetThermalMethod(4);
  t = TreatWallBridges(building, walls, 0.42, 0.35);
  EXPECT_EQ(t.kind, SWallBridgeTreatment::kCoefficientMethod);
  EXPECT_DOUBLE_EQ(t.meanK.value_or(0.0), 0.42);
}

namespace {

// The wall's limit of Table 4.2.1 by sub-zone code and storeys, read from the standard's source rows.
std::map<std::pair<int, bool>, double> SourceWallLimits() {
  static const std::pair<const char*, int> kZones[] = {{"1A", 11}, {"1B", 12}, {"1C", 13}, {"2A", 21}, {"2B", 22}};
  std::map<std::pair<int, bool>, double> limits; // (zone, four storeys or more) -> K
  for (const SourceCsvRow& r : ReadSourceRows("JGJ26-2018-Limits.csv")) {
    if (r.at("clause") != "4.2.1" || r.at("element") != "外墙" || r.at("table").rfind("4.2.1-", 0) != 0)
      continue;
    for (const auto& [name, code] : kZones)
      if (r.at("zone").find(name) != std::string::npos) {
        limits[{code, false}] = SourceNum(r.at("value_le3_storeys"));
        limits[{code, true}] = SourceNum(r.at("value_ge4_storeys"));
      }
  }
  return limits;
}

// Degree days inside a sub-zone, from its source row: its lower HDD18 bound, one past its lower
// CDD26 bound.
std::pair<double, double> DegreeDaysIn(int zone) {
  for (const SourceCsvRow& r : ReadSourceRows("JGJ26-2018-ClimateSubzones.csv"))
    if (static_cast<int>(SourceNum(r.at("zone_code"))) == zone) {
      const std::string& cdd = r.at("cdd26_min_exclusive");
      return {SourceNum(r.at("hdd18_min")), cdd.empty() ? 0.0 : SourceNum(cdd) + 1.0};
    }
  ADD_FAILURE() << "no source row of zone " << zone;
  return {0.0, 0.0};
}

} // namespace

// φ is read at the wall's limit of Table 4.2.1 for the project's sub-zone and storeys, also while the
// trade-off rule (whose wall bound of Table 4.3.2-2 is another figure) is the current one: every zone
// and storey band of the source rows, the limit and the treatment's Km = φ·K as the source rows give
// them; the current rule set stays current.
TEST_F(WallBridgeTreatment, phi_is_read_at_the_limit_of_table_4_2_1_whichever_rule_is_current) {
  const auto limits = SourceWallLimits();
  ASSERT_EQ(limits.size(), 10u) << "five sub-zones, two storey bands";
  CReportRuleScope current;
  {
    AdsOutCapture out;
    ASSERT_TRUE(InitReportRule(true)) << out.Text();
  }
  CReportRule* const performance = CReportRule::g_pCurRule;
  const double layersK = 0.48;
  AddWall(100.0, layersK);
  for (const auto& [key, limit] : limits) {
    const auto [zone, tall] = key;
    SCOPED_TRACE(StrFormat("zone %d, %s storeys", zone, tall ? ">=4" : "<=3"));
    const auto [hdd, cdd] = DegreeDaysIn(zone);
    building.answers = {{"采暖度日数", {1, hdd}}, {"空调度日数", {1, cdd}}, {"地上层数", {1, tall ? 6.0 : 2.0}}};
    const std::optional<double> got = WallTableLimitK(building);
    ASSERT_TRUE(got.has_value());
    EXPECT_DOUBLE_EQ(*got, limit);
    EXPECT_EQ(CReportRule::g_pCurRule, performance);
    const SWallBridgeTreatment t = TreatWallBridges(building, walls, layersK);
    ASSERT_EQ(t.kind, SWallBridgeTreatment::kSimplified) << t.note;
    double phi = std::nan("");
    for (const SFactorRow& r : SourceFactors())
      if (std::fabs(r.limit - limit) < 1e-9 && !r.bay)
        phi = r.phi;
    EXPECT_DOUBLE_EQ(t.meanK.value_or(0.0), phi * layersK);
    EXPECT_DOUBLE_EQ(t.limitK.value_or(0.0), limit);
  }
  // No sub-zone (HDD18 below the standard's): no limit, so no φ, and the mean K is unknown.
  building.answers = {{"采暖度日数", {1, 1500.0}}, {"空调度日数", {1, 100.0}}, {"地上层数", {1, 2.0}}};
  EXPECT_FALSE(WallTableLimitK(building).has_value());
  const SWallBridgeTreatment t = TreatWallBridges(building, walls, layersK);
  EXPECT_EQ(t.kind, SWallBridgeTreatment::kNoFactor);
  EXPECT_EQ(WallMeanKFigure(t, 2), "－");
}

// The figure every page prints: the treatment's Km at the check's decimals, with more where a figure
// above the limit would read as the limit.
TEST_F(WallBridgeTreatment, the_printed_km_never_reads_as_its_limit_when_above_it) {
  const struct {
    double meanK, limit;
    const char* printed;
  } cases[] = {{0.672, 0.35, "0.67"}, {0.3504, 0.35, "0.3504"}, {0.352, 0.35, "0.352"}, {0.3496, 0.35, "0.35"}, {0.3, 0.35, "0.30"}};
  for (const auto& c : cases) {
    SWallBridgeTreatment t;
    t.kind = SWallBridgeTreatment::kSimplified;
    t.meanK = c.meanK;
    t.limitK = c.limit;
    EXPECT_EQ(WallMeanKFigure(t, 2), c.printed) << c.meanK;
  }
}
