// ShippedLimitSourcesTest.cpp - the limits and climate zones the shipped rule and standard files
// judge with are those of their readable sources (data/sys/src): the JGJ 26-2010 sub-zones of
// Table 3.0.1, the GB 50189-2005 zones of its listed cities (rule file and the standard file's
// [气候区] section), and every GB 50189-2005 limit the rule file gives, each held against its row of
// the source at and around its bounds. The oracle is the source file, read here on its own.
#include "ItemTestUtil.h"

#include "../GlobalSettingsGuard.h"
#include "../SourceCsvTestUtil.h"
#include "support/ScopedGlobals.h"

#include "rules/framework/CReportRule.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const kJgj26 = "严寒和寒冷区居建2010.std";
const char* const kGb50189 = "公共建筑2005.std";

// The zone codes of the GB 50189-2005 rule file (its variable ZONE).
const std::map<std::string, int> kGbZoneCodes = {
    {"严寒地区A区", 11}, {"严寒地区B区", 12}, {"寒冷地区", 20}, {"夏热冬冷地区", 30}, {"夏热冬暖地区", 40}};

class ShippedLimitSources : public ::testing::Test {
protected:
  void Load(const char* stdFile) {
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(std::string(VESK_SOURCE_DIR) + "/data/sys/STD/" + stdFile));
    AdsOutCapture out;
    ASSERT_TRUE(InitReportRule(false)) << stdFile << ": " << out.Text();
    ASSERT_EQ(out.Text(), "");
  }
  CReportItem& Item(const char* chsName) {
    CReportItem* item = CReportRule::g_pCurRule->GetItemByChsKey(chsName);
    EXPECT_NE(item, nullptr) << chsName;
    return *item;
  }
  // The value the file gave the attribute `key` of the item `item`, or none.
  std::optional<double> Given(const char* item, const char* key) {
    const CRItemAttrib* a = Item(item).FindAttribByKey(key);
    EXPECT_NE(a, nullptr) << item << ": " << key;
    if (!a || !a->HasValue())
      return std::nullopt;
    return a->m_dValue;
  }
  Vesk::CheckStatus Status(const char* item) {
    CRItemCheckList rows;
    return Item(item).Validate(rows, &m_building);
  }

  GlobalSettingsGuard m_globals;
  ScopedAppRoot m_root{std::string(VESK_SOURCE_DIR) + "/data"};
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet};
  CReportRuleScope m_scope;
  TWorkSet m_ws; // outlives the building that may point to it
  TableBuilding m_building;
};

std::optional<double> Bound(const SourceCsvRow& row, const char* column) {
  const std::string& text = row.at(column);
  if (text.empty())
    return std::nullopt;
  return SourceNum(text);
}

// The sub-zone code the source gives HDD18 `hdd` and CDD26 `cdd` (none when CDD26 is not known and
// the row needs it, or when no row holds the figures); two rows holding them fail the test.
std::optional<int> SourceSubzone(const std::vector<SourceCsvRow>& rows, double hdd, std::optional<double> cdd) {
  std::optional<int> zone;
  for (const SourceCsvRow& r : rows) {
    const auto hMin = Bound(r, "hdd18_min"), hMax = Bound(r, "hdd18_max_exclusive");
    const auto cMin = Bound(r, "cdd26_min_exclusive"), cMax = Bound(r, "cdd26_max_inclusive");
    if ((hMin && hdd < *hMin) || (hMax && hdd >= *hMax))
      continue;
    if (cMin || cMax) {
      if (!cdd || (cMin && *cdd <= *cMin) || (cMax && *cdd > *cMax))
        continue;
    }
    EXPECT_FALSE(zone.has_value()) << "two rows hold HDD18 " << hdd;
    zone = static_cast<int>(SourceNum(r.at("zone_code")));
  }
  return zone;
}

} // namespace

// Every bound of Table 3.0.1 probed one degree-day below, at and above it, with CDD26 around its
// split (and unknown): the rule file's sub-zone is the source's everywhere.
TEST_F(ShippedLimitSources, jgj26_sub_zones_are_those_of_table_3_0_1) {
  const auto rows = ReadSourceRows("JGJ26-2010-ClimateSubzones.csv");
  ASSERT_EQ(rows.size(), 5u);
  std::set<double> hdds = {0, 1000, 9000}, cdds = {0, 200};
  for (const SourceCsvRow& r : rows) {
    EXPECT_TRUE(r.at("confidence") == "high" || r.at("confidence") == "medium") << r.at("subzone");
    for (const char* c : {"hdd18_min", "hdd18_max_exclusive"})
      if (const auto b = Bound(r, c))
        hdds.insert({*b - 1, *b, *b + 1});
    for (const char* c : {"cdd26_min_exclusive", "cdd26_max_inclusive"})
      if (const auto b = Bound(r, c))
        cdds.insert({*b - 1, *b, *b + 1});
  }
  std::vector<std::optional<double>> cddCases(cdds.begin(), cdds.end());
  cddCases.push_back(std::nullopt);
  for (double hdd : hdds) {
    for (const std::optional<double>& cdd : cddCases) {
      SCOPED_TRACE(testing::Message() << "HDD18 " << hdd << ", CDD26 " << (cdd ? std::to_string(*cdd) : "unknown"));
      Load(kJgj26);
      m_building.answers = {{"采暖度日数", {1, hdd}}, {"地上层数", {1, 6}}};
      if (cdd)
        m_building.answers["空调度日数"] = {1, *cdd};
      else
        m_building.answers["空调度日数"] = {0, 0.0};
      CReportRule::g_pCurRule->Evaluate(m_building);
      const CRItemAttrib* zone = Item("体形系数").FindAttribByKey("气候子区");
      ASSERT_NE(zone, nullptr);
      const std::optional<int> expected = SourceSubzone(rows, hdd, cdd);
      ASSERT_EQ(zone->HasValue(), expected.has_value());
      if (expected) {
        EXPECT_EQ(zone->m_dValue, *expected);
      }
    }
  }
}

// Every city of the weather library: the rule file gives the zone the source lists for it, by the
// city's number, and none to a city the source does not list; the standard file's [气候区] holds
// every city of the source with its region and sub-region, and nothing else.
TEST_F(ShippedLimitSources, gb50189_zones_of_the_listed_cities_are_those_of_the_source) {
  const auto zones = ReadSourceRows("GB50189-2005-CityZones.csv");
  ASSERT_EQ(zones.size(), 21u);
  std::map<std::string, const SourceCsvRow*> byCity;
  for (const SourceCsvRow& z : zones) {
    EXPECT_EQ(z.at("confidence"), "medium-low") << z.at("city");
    EXPECT_TRUE(kGbZoneCodes.count(z.at("zone"))) << z.at("zone");
    byCity[z.at("province") + "-" + z.at("city")] = &z;
  }
  int judged = 0;
  for (const SourceCsvRow& city : ReadSourceRows("WeaData.csv")) {
    const std::string name = city.at("v1") + "-" + city.at("v2");
    SCOPED_TRACE(name);
    Load(kGb50189);
    m_building.answers = {{"城市编号", {1, SourceNum(city.at("编号"))}}};
    CReportRule::g_pCurRule->Evaluate(m_building);
    const auto zone = Given("体形系数", "气候分区");
    const auto listed = byCity.find(name);
    if (listed == byCity.end()) {
      EXPECT_FALSE(zone.has_value());
      EXPECT_EQ(Status("气候分区"), Vesk::kCheckUnknown);
      continue;
    }
    ++judged;
    ASSERT_TRUE(zone.has_value());
    EXPECT_EQ(*zone, kGbZoneCodes.at(listed->second->at("zone")));
    EXPECT_EQ(Status("气候分区"), Vesk::kCheckNotNeeded);
  }
  EXPECT_EQ(judged, static_cast<int>(zones.size())); // the weather library holds every listed city

  Load(kGb50189);
  EXPECT_EQ(CVesStdSetting::g_stdSet.GetSiteClimaticZones().size(), zones.size());
  for (const SourceCsvRow& z : zones) {
    const SiteClimaticZone* found = CVesStdSetting::g_stdSet.GetSiteClimaticZone(z.at("province") + "-" + z.at("city"));
    ASSERT_NE(found, nullptr) << z.at("city");
    EXPECT_EQ(found->m_sRegion, z.at("region")) << z.at("city");
    EXPECT_EQ(found->m_sSubRegion, z.at("sub_region")) << z.at("city");
  }
}

// The zone-dependent limits: for a city of every zone and a shape coefficient in and around every
// band, the rule file's shape-coefficient limit and external-wall K limit are the source's (or none
// where the source has no row), and the checks judge at the limit as the source says ("满足" at it,
// "不满足" just above it, "未知结论" without a limit). A shape coefficient of 0 was not measured.
TEST_F(ShippedLimitSources, gb50189_zone_dependent_limits_are_those_of_the_source) {
  const auto limits = ReadSourceRows("GB50189-2005-Limits.csv");
  std::map<int, double> cityOfZone; // a weather-library city number per zone code
  const auto zones = ReadSourceRows("GB50189-2005-CityZones.csv");
  for (const SourceCsvRow& city : ReadSourceRows("WeaData.csv"))
    for (const SourceCsvRow& z : zones)
      if (z.at("province") == city.at("v1") && z.at("city") == city.at("v2"))
        cityOfZone.emplace(kGbZoneCodes.at(z.at("zone")), SourceNum(city.at("编号")));
  ASSERT_EQ(cityOfZone.size(), kGbZoneCodes.size());
  // The project's figures were computed: it stores the building area, the external surface and
  // the volume with the shape coefficient.
  m_ws.m_curEnvSetting.SetBuildingArea(1000.0);
  m_ws.m_curEnvSetting.SetBuildingExtSurfArea(400.0);
  m_ws.m_curEnvSetting.SetBuildingVolumn(3000.0);
  m_building.SetWorkSet(&m_ws);

  const auto holds = [](const SourceCsvRow& row, const std::string& zone) {
    if (row.at("zones") == "all")
      return true;
    for (const std::string& z : Split(row.at("zones"), ";"))
      if (z == zone)
        return true;
    return false;
  };
  for (const auto& [zoneName, code] : kGbZoneCodes) {
    for (double s : {0.0, 0.25, 0.30, 0.31, 0.35, 0.40, 0.41, 0.48}) {
      SCOPED_TRACE(testing::Message() << zoneName << ", shape coefficient " << s);
      std::optional<double> shapeLimit, wallLimit;
      bool shapeAsked = false;
      for (const SourceCsvRow& r : limits) {
        if (!holds(r, zoneName))
          continue;
        if (r.at("check") == "shape_coefficient_max") {
          shapeAsked = true;
          if (s > 0)
            shapeLimit = SourceNum(r.at("value"));
        } else if (r.at("check") == "external_wall_k_max") {
          const auto lo = Bound(r, "shape_min_exclusive"), hi = Bound(r, "shape_max_inclusive");
          const bool banded = lo || hi;
          if (banded && (s <= 0 || (lo && s <= *lo) || (hi && s > *hi)))
            continue;
          EXPECT_FALSE(wallLimit.has_value()) << "two wall rows";
          wallLimit = SourceNum(r.at("value"));
        }
      }
      for (double excess : {0.0, 0.01}) {
        Load(kGb50189);
        const double k = (wallLimit ? *wallLimit : 0.5) + excess;
        m_building.answers = {{"城市编号", {1, cityOfZone.at(code)}}, {"体形系数", {1, s}}, {"外墙K", {1, k}}};
        CReportRule::g_pCurRule->Evaluate(m_building);
        EXPECT_EQ(Given("体形系数", "体形系数限值"), shapeLimit);
        EXPECT_EQ(Given("外墙构造", "外墙K限值"), wallLimit);
        // Where the source asks nothing of the shape coefficient it is satisfied.
        const Vesk::CheckStatus shape = !shapeAsked  ? Vesk::kCheckSatisfied
                                        : !shapeLimit ? Vesk::kCheckUnknown
                                        : s <= *shapeLimit ? Vesk::kCheckSatisfied
                                                           : Vesk::kCheckFailed;
        EXPECT_EQ(Status("体形系数"), shape);
        const Vesk::CheckStatus wall = !wallLimit ? Vesk::kCheckUnknown
                                       : excess > 0 ? Vesk::kCheckFailed
                                                    : Vesk::kCheckSatisfied;
        EXPECT_EQ(Status("外墙构造"), wall);
      }
    }
  }
  // A city the source does not list (石家庄): no zone, no limit, no verdict.
  Load(kGb50189);
  m_building.answers = {{"城市编号", {1, 3001}}, {"体形系数", {1, 0.35}}, {"外墙K", {1, 0.3}}};
  CReportRule::g_pCurRule->Evaluate(m_building);
  EXPECT_EQ(Status("体形系数"), Vesk::kCheckUnknown);
  EXPECT_EQ(Status("外墙构造"), Vesk::kCheckUnknown);
}

// The limits that hold in every zone: the window-to-wall ratio of each orientation, the visible
// transmittance where the ratio is below the source's bound, and the transparent roof share.
TEST_F(ShippedLimitSources, gb50189_limits_of_every_zone_are_those_of_the_source) {
  std::map<std::string, const SourceCsvRow*> byCheck;
  const auto limits = ReadSourceRows("GB50189-2005-Limits.csv");
  for (const SourceCsvRow& r : limits) {
    const std::string& c = r.at("confidence");
    EXPECT_TRUE(c == "high" || c == "medium" || c == "medium-low") << r.at("check") << ": " << c;
    if (r.at("zones") == "all")
      byCheck[r.at("check")] = &r;
  }
  ASSERT_EQ(byCheck.size(), 3u);
  const double ratio = SourceNum(byCheck.at("window_wall_ratio_max")->at("value"));
  const double vtBelow = SourceNum(byCheck.at("visible_transmittance_min")->at("ratio_below"));
  const double vt = SourceNum(byCheck.at("visible_transmittance_min")->at("value"));
  const double roof = SourceNum(byCheck.at("roof_transparent_share_max")->at("value"));

  const char* const orients[] = {"东向", "南向", "西向", "北向"};
  for (double r : {vtBelow - 0.01, vtBelow}) {
    SCOPED_TRACE(testing::Message() << "ratio " << r);
    Load(kGb50189);
    m_building.answers = {{"天窗屋顶比", {1, 0.1}}};
    for (const char* o : orients) {
      m_building.answers[std::string("窗墙比-") + o] = {1, r};
      m_building.answers[std::string("可见光透射比-") + o] = {1, 0.9};
    }
    CReportRule::g_pCurRule->Evaluate(m_building);
    for (const char* o : orients) {
      EXPECT_EQ(Given("窗墙面积比", (std::string("限值-窗墙比-") + o).c_str()), ratio) << o;
      const std::optional<double> expected = r < vtBelow ? std::optional<double>(vt) : std::nullopt;
      EXPECT_EQ(Given("可见光透射比", (std::string("限值-可见光透射比-") + o).c_str()), expected) << o;
    }
    EXPECT_EQ(Given("屋顶透明部分", "天窗屋顶比限值"), roof);
  }
  // The ratio limit judges at its bound: allowed at it, not above it.
  for (double excess : {0.0, 0.01}) {
    Load(kGb50189);
    for (const char* o : orients)
      m_building.answers[std::string("窗墙比-") + o] = {1, ratio + excess};
    CReportRule::g_pCurRule->Evaluate(m_building);
    EXPECT_EQ(Status("窗墙面积比"), excess > 0 ? Vesk::kCheckFailed : Vesk::kCheckSatisfied);
  }
}
