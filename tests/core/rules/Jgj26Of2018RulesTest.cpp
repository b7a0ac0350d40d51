// Jgj26Of2018RulesTest.cpp - the shipped JGJ 26-2018 standard and rule files held against their
// readable sources (data/sys/src/JGJ26-2018-*.csv), which the tests read on their own: the sub-zone
// at and around every bound of the zoning rows, every limit of every zone and storey band (and of
// every window-to-wall ratio band) equal to its source row, no limit where the source has none or
// only an empty cell, the orientation sectors of note 2 to Table 4.1.4, and the verdicts at the limits.
// The sources in turn carry nothing invented: every row names its source and quotes its evidence,
// and a low row is used only in the cell a second table confirms.
#include "ItemTestUtil.h"

#include "../GlobalSettingsGuard.h"
#include "../SourceCsvTestUtil.h"
#include "../CoreTestContext.h"
#include "support/ScopedGlobals.h"

#include "base/SaidOnce.h"

#include "rules/framework/CReportRule.h"
#include "settings/CVesStdSetting.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CQxcsItemEx.h"
#include "settings/TWorkSet.h"

#include "draftkernel/Ftoa.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const kJgj26Of2018 = "严寒和寒冷区居建2018.std";
const char* const kLimitsSource = "JGJ26-2018-Limits.csv";
const char* const kZonesSource = "JGJ26-2018-ClimateSubzones.csv";
const char* const kNoLimitText = "不限制";

// The sub-zones by the rule file's codes.
const int kZoneCodes[] = {11, 12, 13, 21, 22};

// The zone codes a source row holds for, read from its zone text: the sub-zones it names ("1A" ...),
// else the zone ("严寒" 1A-1C, "寒冷" 2A-2B, both for "严寒和寒冷").
std::set<int> ZonesOf(const std::string& text) {
  static const std::pair<const char*, int> kNamed[] = {{"1A", 11}, {"1B", 12}, {"1C", 13}, {"2A", 21}, {"2B", 22}};
  std::set<int> zones;
  for (const auto& [name, code] : kNamed)
    if (text.find(name) != std::string::npos)
      zones.insert(code);
  if (!zones.empty())
    return zones;
  if (text.find("严寒和寒冷") != std::string::npos)
    return {11, 12, 13, 21, 22};
  if (text.find("严寒") != std::string::npos)
    return {11, 12, 13};
  if (text.find("寒冷") != std::string::npos)
    return {21, 22};
  ADD_FAILURE() << "no zone in \"" << text << "\"";
  return zones;
}

std::optional<double> Cell(const SourceCsvRow& row, const char* column) {
  const std::string& text = row.at(column);
  if (text.empty())
    return std::nullopt;
  return SourceNum(text);
}

// The value a source row gives for a building of `storeys` (none: the count is not known), or none:
// the cell of its storey band where it has storey columns, else its single value; a low row only in
// the cell its confirming table gives the same value.
std::optional<double> RowValue(const SourceCsvRow& row, std::optional<int> storeys) {
  const bool banded = !row.at("value_le3_storeys").empty() || !row.at("value_ge4_storeys").empty();
  std::optional<double> v;
  if (!banded)
    v = Cell(row, "value");
  else if (storeys)
    v = Cell(row, *storeys <= 3 ? "value_le3_storeys" : "value_ge4_storeys");
  if (v && row.at("confidence") != "medium") {
    const std::optional<double> confirmed = Cell(row, "confirmed_value");
    if (!confirmed || std::fabs(*confirmed - *v) > 1e-9)
      v = std::nullopt;
  }
  return v;
}

// A window-to-wall ratio band of a source condition, "窗墙面积比≤0.30", "0.30<窗墙面积比≤0.45" or
// "30%<窗墙面积比≤40%": exclusive lower and inclusive upper bound (none: open).
struct RatioBand {
  std::optional<double> low, high;
  bool Holds(double r) const {
    // Full-value comparison (GB/T 8170-2008 4.3.1): 0.304 lies above a bound of 0.30.
    return (!low || r > *low + 1e-12) && (!high || r <= *high + 1e-12);
  }
};

double BandNumber(const std::string& text) {
  const bool percent = text.find('%') != std::string::npos;
  std::string digits;
  for (char c : text)
    if ((c >= '0' && c <= '9') || c == '.')
      digits += c;
  const double v = SourceNum(digits);
  return percent ? v / 100.0 : v;
}

RatioBand BandOf(const std::string& condition) {
  const std::string name = "窗墙面积比";
  const size_t at = condition.find(name);
  EXPECT_NE(at, std::string::npos) << condition;
  RatioBand b;
  if (at == std::string::npos)
    return b;
  const std::string before = condition.substr(0, at), after = condition.substr(at + name.size());
  if (!before.empty())
    b.low = BandNumber(before);
  if (!after.empty())
    b.high = BandNumber(after);
  return b;
}

// The limit an attribute of the rule file ended with: a number, the text "不限制", or nothing.
struct Given {
  bool has = false;
  std::optional<double> number;
  std::string text;
};

class Jgj26Of2018Rules : public ::testing::Test {
public:
  // The standard file, then its prescriptive or (`performance`) its performance rule file.
  void Load(bool performance = false) {
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(std::string(VESK_SOURCE_DIR) + "/data/sys/STD/" + kJgj26Of2018));
    EXPECT_TRUE(CVesStdSetting::g_stdSet.GetLoadProblems().empty());
    AdsOutCapture out;
    ASSERT_TRUE(InitReportRule(performance)) << out.Text();
    ASSERT_EQ(out.Text(), "");
  }
  CReportItem& Item(const std::string& chsName) {
    CReportItem* item = CReportRule::g_pCurRule->GetItemByChsKey(chsName.c_str());
    EXPECT_NE(item, nullptr) << chsName;
    return *item;
  }
  Given Limit(const std::string& item, const std::string& key) {
    const CRItemAttrib* a = Item(item).Find1stAttribByKey(key.c_str(), true);
    EXPECT_NE(a, nullptr) << item << ": " << key;
    Given g;
    if (!a || !a->HasValue())
      return g;
    g.has = true;
    if (a->GetExtVal() && a->GetExtVal()->GetKind() == CROperand::kText)
      g.text = a->GetExtVal()->GetText();
    else
      g.number = a->m_dValue;
    return g;
  }
  // Degree days inside a sub-zone's row of the source (its lower bounds, one past the exclusive).
  void PlaceIn(int zone) {
    for (const SourceCsvRow& r : ReadSourceRows(kZonesSource))
      if (static_cast<int>(SourceNum(r.at("zone_code"))) == zone) {
        m_building.answers["采暖度日数"] = {1, SourceNum(r.at("hdd18_min"))};
        const std::optional<double> cdd = Cell(r, "cdd26_min_exclusive");
        m_building.answers["空调度日数"] = {1, cdd ? *cdd + 1 : 0.0};
        return;
      }
    ADD_FAILURE() << "no source row of zone " << zone;
  }
  void SetStoreys(std::optional<int> storeys) {
    m_building.answers["地上层数"] = storeys ? std::make_pair(1, static_cast<double>(*storeys)) : std::make_pair(0, 0.0);
  }
  // Loads a rule file and evaluates it for a building in `zone` (0: HDD18 below the standard's) of
  // `storeys` storeys (none: not known).
  void Evaluate(bool performance, int zone, std::optional<int> storeys) {
    Load(performance);
    m_building.answers.clear();
    if (zone)
      PlaceIn(zone);
    else
      m_building.answers = {{"采暖度日数", {1, 1500}}, {"空调度日数", {1, 100}}};
    SetStoreys(storeys);
    CReportRule::g_pCurRule->Evaluate(m_building);
  }
  Vesk::CheckStatus Status(const std::string& item) {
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

// The source rows the rule file judges with one limit per zone and storey band: the row's clause (or
// table) and element, the item and the limit attribute that carries it.
struct ScalarTarget {
  const char* clause;
  const char* table; // "" for a row without a table
  const char* element;
  const char* item;
  const char* key;
  const char* condition = ""; // a part of the row's condition ("" any)
};
const ScalarTarget kScalarTargets[] = {
    {"4.1.3", "4.1.3", "建筑", "体形系数", "体形系数限值"},
    {"4.1.5", "", "屋面天窗", "屋面天窗面积比", "天窗屋顶比限值"},
    {"4.2.1", "4.2.1-", "屋面", "屋顶构造", "限值-屋顶K"},
    {"4.2.1", "4.2.1-", "外墙", "外墙构造", "限值-外墙K"},
    {"4.2.1", "4.2.1-", "架空或外挑楼板", "挑空楼板", "限值-挑空楼板K"},
    {"4.2.1", "4.2.1-", "屋面天窗", "屋面天窗", "限值-天窗K"},
    {"4.2.1", "4.2.1-", "周边地面", "周边地面", "限值-周边地面保温层R"},
    {"4.2.1", "4.2.1-", "地下室外墙(与土壤接触的外墙)", "采暖地下室外墙", "限值-采暖地下室外墙保温层R"},
    {"4.2.2", "4.2.2-1", "阳台门下部门芯板", "阳台门", "限值-阳台门K"},
    {"4.2.2", "4.2.2-1", "非供暖地下室顶板(上部为供暖房间时)", "不采暖地下室上部地板", "限值-不采暖地下室上部地板K"},
    {"4.2.2", "4.2.2-1", "分隔供暖与非供暖空间的隔墙、楼板", "采暖与非采暖隔墙", "限值-采暖与非采暖隔墙K"},
    {"4.2.2", "4.2.2-1", "分隔供暖与非供暖空间的隔墙、楼板", "采暖与非采暖楼板", "限值-采暖与非采暖楼板K"},
    {"4.2.2", "4.2.2-1", "分隔供暖非供暖空间的户门", "不采暖楼梯间户门", "限值-不采暖楼梯间户门K"},
    {"4.2.2", "", "屋面天窗", "屋面天窗", "限值-天窗SHGC"},
    {"4.2.6", "", "外窗及敞开式阳台门", "外窗气密性", "外窗气密性等级限值"},
    // Bay windows (4.2.5): the projection's limit and the share by which the bay's K limit lies below
    // the window's (the item works the bay's limit out of it, tested on a model building).
    {"4.2.5", "", "凸窗", "凸窗", "限值-单樘凸窗凸出长度", "从外墙面"},
    {"4.2.5", "", "凸窗", "凸窗", "凸窗K限值降低比例", "相对普通窗"},
    // Enclosed balconies (4.2.7): the balcony windows' K and the outer surface's ratio; the 120 % of
    // the Table 4.2.1 limits has a test of its own.
    {"4.2.7", "", "阳台窗", "封闭阳台", "限值-封闭阳台窗K"},
    {"4.2.7", "", "阳台外表面", "封闭阳台", "限值-阳台窗墙比"},
    // The balcony's partition held to the external wall's row and the balcony door's.
    {"4.2.1", "4.2.1-", "外墙", "封闭阳台", "限值-外墙K"},
    {"4.2.2", "4.2.2-1", "阳台门下部门芯板", "封闭阳台", "限值-阳台门K"},
    // The bays' opaque panels held to the external wall's row (4.2.5).
    {"4.2.1", "4.2.1-", "外墙", "凸窗", "限值-凸窗顶板K"},
    {"4.2.1", "4.2.1-", "外墙", "凸窗", "限值-凸窗底板K"},
    {"4.2.1", "4.2.1-", "外墙", "凸窗", "限值-凸窗侧板K"},
};

// The performance rule file: the bounds of a trade-off design (clause 4.3.2), and the roof, ground
// and basement walls held to Table 4.2.1 (its item 2).
const ScalarTarget kTradeOffTargets[] = {
    {"4.3.2", "4.3.2-1", "外窗", "窗墙面积比最大值", "限值-窗墙比-北向", "朝向: 北"},
    {"4.3.2", "4.3.2-1", "外窗", "窗墙面积比最大值", "限值-窗墙比-东向", "朝向: 东、西"},
    {"4.3.2", "4.3.2-1", "外窗", "窗墙面积比最大值", "限值-窗墙比-西向", "朝向: 东、西"},
    {"4.3.2", "4.3.2-1", "外窗", "窗墙面积比最大值", "限值-窗墙比-南向", "朝向: 南"},
    {"4.3.2", "4.3.2-2", "外墙", "外墙构造", "限值-外墙K"},
    {"4.3.2", "4.3.2-2", "架空或外挑楼板", "挑空楼板", "限值-挑空楼板K"},
    {"4.3.2", "4.3.2-2", "外窗", "外窗", "限值-外窗K-东向"},
    {"4.3.2", "4.3.2-2", "外窗", "外窗", "限值-外窗K-南向"},
    {"4.3.2", "4.3.2-2", "外窗", "外窗", "限值-外窗K-西向"},
    {"4.3.2", "4.3.2-2", "外窗", "外窗", "限值-外窗K-北向"},
    {"4.2.1", "4.2.1-", "屋面", "屋顶构造", "限值-屋顶K"},
    {"4.2.1", "4.2.1-", "周边地面", "周边地面", "限值-周边地面保温层R"},
    {"4.2.1", "4.2.1-", "地下室外墙(与土壤接触的外墙)", "采暖地下室外墙", "限值-采暖地下室外墙保温层R"},
};

// Source rows no limit of either rule file is taken as it stands from: the partitions between heated
// rooms whose design temperatures differ by more than 5 K (no check item finds them; the prescriptive
// file names the requirement in a row of its own), the 120 % of clause 4.2.7 (the enclosed balcony's
// limits worked out from Table 4.2.1: enclosed_balcony_envelope_limits_are_120_percent_of_table_4_2_1),
// and the settings of the trade-off calculation (4.3.6), which set no requirement on a design.
// ClauseLedgerTest.cpp holds every clause against the rows of the files.
bool NoLimitTaken(const SourceCsvRow& r) {
  const std::string& clause = r.at("clause");
  return (r.at("table") == "4.2.2-1" && r.at("element") == "分隔供暖设计温度温差大于5K的隔墙、楼板") ||
         (clause == "4.2.7" && r.at("unit") == "%") || clause == "4.3.6";
}

bool IsTarget(const SourceCsvRow& r, const ScalarTarget& t) {
  const std::string& table = r.at("table");
  const bool tableFits = std::string(t.table).empty() ? table.empty() : table.rfind(t.table, 0) == 0;
  return r.at("clause") == t.clause && tableFits && r.at("element") == t.element &&
         r.at("condition").find(t.condition) != std::string::npos;
}

} // namespace

// The source files themselves: every row names its source and quotes its evidence (the table's
// caption, the sector's text, or the clause sentence holding the value); rows are medium, or low with
// their used cell confirmed by a second table (and the empty cell left empty); the 4.1.3 rows show
// their values in the table string they quote.
TEST_F(Jgj26Of2018Rules, the_sources_hold_only_sourced_rows) {
  const auto limits = ReadSourceRows(kLimitsSource);
  ASSERT_GT(limits.size(), 0u);
  for (const SourceCsvRow& r : limits) {
    SCOPED_TRACE(r.at("table") + " " + r.at("zone") + " " + r.at("element") + " " + r.at("condition"));
    EXPECT_EQ(r.at("standard"), "JGJ 26-2018");
    EXPECT_EQ(r.at("source").rfind("github:EXCEED2050/building-code-kb@", 0), 0u);
    EXPECT_NE(r.at("source").find("JGJ_26-2018.jsonl#"), std::string::npos);
    // A table's row quotes the table's caption; a sector of note 2 quotes its text; a clause's value
    // stands in the clause's quoted sentence.
    const std::string& table = r.at("table");
    if (table.find("note") != std::string::npos)
      EXPECT_NE(r.at("evidence").find(r.at("value")), std::string::npos) << r.at("evidence");
    else if (!table.empty())
      EXPECT_NE(r.at("evidence").find(table), std::string::npos) << r.at("evidence");
    else
      EXPECT_TRUE(EvidenceShows(r.at("evidence"), {r.at("value")}));
    if (r.at("confidence") == "medium") {
      EXPECT_EQ(r.at("confirmed_by"), "");
      continue;
    }
    EXPECT_EQ(r.at("confidence"), "low");
    // A low row: its <=3-storey cell confirmed by the second table, its >=4-storey cell empty.
    EXPECT_EQ(r.at("value_ge4_storeys"), "");
    EXPECT_NE(r.at("confirmed_by").find("GB 55015-2021"), std::string::npos);
    ASSERT_FALSE(r.at("confirmed_value").empty());
    EXPECT_DOUBLE_EQ(SourceNum(r.at("confirmed_value")), SourceNum(r.at("value_le3_storeys")));
    EXPECT_NE(r.at("confirmed_by").find(r.at("confirmed_value")), std::string::npos);
  }
  for (const SourceCsvRow& r : limits) {
    if (r.at("table") == "4.1.3") {
      EXPECT_TRUE(EvidenceShows(r.at("notes"), {r.at("value_le3_storeys"), r.at("value_ge4_storeys")})) << r.at("zone");
    }
  }
  for (const SourceCsvRow& r : ReadSourceRows(kZonesSource)) {
    EXPECT_TRUE(r.at("confidence") == "medium" || r.at("confidence") == "high") << r.at("subzone");
    EXPECT_TRUE(EvidenceShows(r.at("evidence"), {r.at("hdd18_min"), r.at("hdd18_max_exclusive")})) << r.at("subzone");
  }
}

// The cold zone's rows are JGJ 26-2010 Table 3.0.1's, as the sub-zone source says: the same bounds,
// except 2A's lower CDD26 bound "0 <", which GB 50176-2016 does not have: its city table (and JGJ
// 26-2018 Appendix A) zone the cold-zone towns whose CDD26 is 0 as 2A (拉萨 3425/0, read here).
TEST_F(Jgj26Of2018Rules, cold_zone_rows_are_those_of_jgj26_2010) {
  std::map<int, SourceCsvRow> of2010;
  for (const SourceCsvRow& r : ReadSourceRows("JGJ26-2010-ClimateSubzones.csv"))
    of2010[static_cast<int>(SourceNum(r.at("zone_code")))] = r;
  for (const SourceCsvRow& r : ReadSourceRows(kZonesSource)) {
    const int code = static_cast<int>(SourceNum(r.at("zone_code")));
    ASSERT_TRUE(of2010.count(code)) << code;
    for (const char* c : {"hdd18_min", "hdd18_max_exclusive", "cdd26_min_exclusive", "cdd26_max_inclusive"}) {
      if (code == 21 && std::string(c) == "cdd26_min_exclusive") {
        EXPECT_EQ(of2010.at(code).at(c), "0");
        EXPECT_EQ(r.at(c), "") << "2A has no lower CDD26 bound";
        continue;
      }
      EXPECT_EQ(r.at(c), of2010.at(code).at(c)) << code << " " << c;
    }
  }
  bool lhasa = false;
  for (const SourceCsvRow& r : ReadSourceRows("GB50176-2016-CityClimate.csv"))
    if (r.at("province") == "西藏" && r.at("city") == "拉萨") {
      lhasa = true;
      EXPECT_EQ(r.at("zone"), "2A");
      EXPECT_EQ(SourceNum(r.at("cdd26")), 0.0);
    }
  EXPECT_TRUE(lhasa);
  for (const SourceCsvRow& r : ReadSourceRows("JGJ26-2018-AppendixA.csv")) {
    if (r.at("city") == "拉萨") {
      EXPECT_EQ(r.at("zone"), "2A");
    }
  }
}

// Every bound of the zoning rows probed one degree-day below, at and above it, with CDD26 around its
// split and unknown: the rule file's zone (its code and its name) is the source's everywhere, and
// none outside every row.
TEST_F(Jgj26Of2018Rules, sub_zone_follows_the_source_rows_at_every_bound) {
  const auto rows = ReadSourceRows(kZonesSource);
  ASSERT_EQ(rows.size(), 5u);
  std::set<double> hdds = {0, 1000, 9000}, cdds = {0, 300};
  for (const SourceCsvRow& r : rows) {
    for (const char* c : {"hdd18_min", "hdd18_max_exclusive"})
      if (const auto b = Cell(r, c))
        hdds.insert({*b - 1, *b, *b + 1});
    for (const char* c : {"cdd26_min_exclusive", "cdd26_max_inclusive"})
      if (const auto b = Cell(r, c))
        cdds.insert({*b - 1, *b, *b + 1});
  }
  std::vector<std::optional<double>> cddCases(cdds.begin(), cdds.end());
  cddCases.push_back(std::nullopt);
  for (double hdd : hdds)
    for (const std::optional<double>& cdd : cddCases) {
      SCOPED_TRACE(testing::Message() << "HDD18 " << hdd << ", CDD26 " << (cdd ? std::to_string(*cdd) : "unknown"));
      std::optional<int> expected;
      std::string expectedName; // "2B 寒冷B区" for the source's "寒冷B区(2B)"
      for (const SourceCsvRow& r : rows) {
        const auto hMin = Cell(r, "hdd18_min"), hMax = Cell(r, "hdd18_max_exclusive");
        const auto cMin = Cell(r, "cdd26_min_exclusive"), cMax = Cell(r, "cdd26_max_inclusive");
        if ((hMin && hdd < *hMin) || (hMax && hdd >= *hMax))
          continue;
        if ((cMin || cMax) && (!cdd || (cMin && *cdd <= *cMin) || (cMax && *cdd > *cMax)))
          continue;
        EXPECT_FALSE(expected.has_value()) << "two rows hold it";
        expected = static_cast<int>(SourceNum(r.at("zone_code")));
        const std::string& sub = r.at("subzone");
        const size_t open = sub.find('(');
        expectedName = sub.substr(open + 1, sub.size() - open - 2) + " " + sub.substr(0, open);
      }
      Load();
      m_building.answers = {{"采暖度日数", {1, hdd}}, {"空调度日数", cdd ? std::make_pair(1, *cdd) : std::make_pair(0, 0.0)},
                            {"地上层数", {1, 3}}};
      CReportRule::g_pCurRule->Evaluate(m_building);
      const Given zone = Limit("体形系数", "气候子区");
      ASSERT_EQ(zone.has, expected.has_value());
      if (expected) {
        EXPECT_EQ(zone.number, std::optional<double>(*expected));
        EXPECT_EQ(Limit("体形系数", "气候子区名称").text, expectedName);
      }
      EXPECT_EQ(Status("气候子区"), expected ? Vesk::kCheckNotNeeded : Vesk::kCheckUnknown);
    }
}

// A city whose record names its sub-zone (GB 50176-2016 Table A.0.1, JGJ 26-2018 Appendix A) but
// whose degree days are not printed takes that sub-zone; a record naming only the first level, another
// zone or none leaves it to the degree days, and where both are known they decide alike. In both rule
// files.
TEST_F(Jgj26Of2018Rules, sub_zone_from_the_city_records_zone_where_degree_days_are_missing) {
  const std::pair<int, const char*> named[] = {
      {11, "1A 严寒A区"}, {12, "1B 严寒B区"}, {13, "1C 严寒C区"}, {21, "2A 寒冷A区"}, {22, "2B 寒冷B区"}};
  for (bool performance : {false, true}) {
    const char* item = performance ? "外墙构造" : "体形系数"; // an item of each file that reads the zone
    for (const auto& [code, name] : named) {
      SCOPED_TRACE(testing::Message() << (performance ? "性能指标 " : "规定指标 ") << code);
      Load(performance);
      m_building.answers = {{"采暖度日数", {0, 0.0}}, {"空调度日数", {0, 0.0}}, {"气候区划代码", {1, double(code)}},
                            {"地上层数", {1, 3}}};
      CReportRule::g_pCurRule->Evaluate(m_building);
      const Given zone = Limit(item, "气候子区");
      ASSERT_TRUE(zone.has);
      EXPECT_EQ(zone.number, std::optional<double>(code));
      EXPECT_EQ(Limit(item, "气候子区名称").text, name);
    }
    // A zone of the first level only (20), of another zone (31) or none: the degree days decide
    // (拉萨 3425/0: 2A), else nothing.
    for (double zc : {20.0, 31.0, -1.0}) {
      for (bool degreeDays : {true, false}) {
        SCOPED_TRACE(testing::Message() << (performance ? "性能指标 " : "规定指标 ") << zc << (degreeDays ? " 3425/0" : ""));
        Load(performance);
        m_building.answers = {{"采暖度日数", {degreeDays ? 1 : 0, 3425.0}}, {"空调度日数", {degreeDays ? 1 : 0, 0.0}},
                              {"地上层数", {1, 3}}};
        if (zc > 0)
          m_building.answers["气候区划代码"] = {1, zc};
        CReportRule::g_pCurRule->Evaluate(m_building);
        const Given zone = Limit(item, "气候子区");
        ASSERT_EQ(zone.has, degreeDays);
        if (degreeDays) {
          EXPECT_EQ(zone.number, std::optional<double>(21));
        }
      }
    }
  }
}

// Every limit of `targets` in the prescriptive (or the performance) rule file: in every sub-zone, at 1,
// 3, 4 and 30 storeys and with the storey count unknown, the rule file's limit is the source row's
// cell (none where the row's cell is empty, where no row holds the zone, or where the row needs the
// storeys and they are not known); without a zone every limit is none. The rows looked at go to
// `used`.
namespace {

template <size_t N>
void ExpectScalarLimits(Jgj26Of2018Rules& test, bool performance, const ScalarTarget (&targets)[N],
                        std::set<const SourceCsvRow*>& used, const std::vector<SourceCsvRow>& limits) {
  std::vector<std::optional<int>> storeyCases = {1, 3, 4, 30, std::nullopt};
  std::vector<int> zones(std::begin(kZoneCodes), std::end(kZoneCodes));
  zones.push_back(0); // no zone: HDD18 below the standard's
  for (int zone : zones)
    for (const std::optional<int>& storeys : storeyCases) {
      SCOPED_TRACE(testing::Message() << (performance ? "性能指标" : "规定指标") << ", zone " << zone << ", storeys "
                                      << (storeys ? std::to_string(*storeys) : "unknown"));
      test.Evaluate(performance, zone, storeys);
      for (const ScalarTarget& t : targets) {
        SCOPED_TRACE(std::string(t.item) + ": " + t.key);
        std::optional<double> expected;
        int holding = 0;
        for (const SourceCsvRow& r : limits) {
          if (!IsTarget(r, t))
            continue;
          used.insert(&r);
          if (!zone || !ZonesOf(r.at("zone")).count(zone))
            continue;
          ++holding;
          expected = RowValue(r, storeys);
        }
        EXPECT_LE(holding, 1) << "two rows hold the zone";
        const Given g = test.Limit(t.item, t.key);
        EXPECT_EQ(g.text, "");
        EXPECT_EQ(g.number, expected);
      }
    }
}

} // namespace

// The limits that are one value per zone and storey band, of both rule files; every source row of
// such a limit is one of them (the rest are the window rows and the sectors).
TEST_F(Jgj26Of2018Rules, limits_of_every_zone_and_storey_band_are_the_source_rows) {
  const auto limits = ReadSourceRows(kLimitsSource);
  std::set<const SourceCsvRow*> used;
  ExpectScalarLimits(*this, false, kScalarTargets, used, limits);
  ExpectScalarLimits(*this, true, kTradeOffTargets, used, limits);
  for (const SourceCsvRow& r : limits) {
    const bool window = r.at("table") == "4.1.4" || r.at("table") == "4.1.4 note 2" || r.at("table") == "4.2.2-2" ||
                        (r.at("table").rfind("4.2.1-", 0) == 0 && r.at("element") == "外窗");
    EXPECT_TRUE(window || used.count(&r) || NoLimitTaken(r)) << "row not checked: " << r.at("table") << " " << r.at("element");
  }
}

// The window limits by orientation and ratio: Table 4.1.4's ratio limit of each orientation, Table
// 4.2.1's window K of the orientation's ratio band (none above the top band), and in 2B Table
// 4.2.2-2's summer SHGC of the east and west windows ("不限制" where its row reads "—", below its
// lowest band and outside 2B; none above its top band). Every ratio is probed in and around each band.
TEST_F(Jgj26Of2018Rules, window_limits_follow_orientation_and_ratio_band) {
  const auto limits = ReadSourceRows(kLimitsSource);
  const std::pair<const char*, const char*> orients[] = {{"东向", "东"}, {"南向", "南"}, {"西向", "西"}, {"北向", "北"}};
  const double ratios[] = {0.10, 0.20, 0.21, 0.30, 0.31, 0.35, 0.40, 0.41, 0.45, 0.46, 0.50, 0.51};
  for (int zone : kZoneCodes)
    for (int storeys : {3, 4})
      for (double ratio : ratios) {
        SCOPED_TRACE(testing::Message() << "zone " << zone << ", " << storeys << " storeys, ratio " << ratio);
        Load();
        PlaceIn(zone);
        SetStoreys(storeys);
        for (const auto& [orient, sector] : orients)
          m_building.answers[std::string("窗墙比-") + orient] = {1, ratio};
        CReportRule::g_pCurRule->Evaluate(m_building);
        for (const auto& [orient, sector] : orients) {
          SCOPED_TRACE(orient);
          std::optional<double> ratioLimit, kLimit, shgcLimit;
          bool shgcRow = false, shgcBandBelow = true;
          for (const SourceCsvRow& r : limits) {
            if (!ZonesOf(r.at("zone")).count(zone))
              continue;
            const std::string& cond = r.at("condition");
            if (r.at("table") == "4.1.4" && cond.find(sector) != std::string::npos)
              ratioLimit = RowValue(r, storeys);
            if (r.at("table").rfind("4.2.1-", 0) == 0 && r.at("element") == "外窗" && BandOf(cond).Holds(ratio))
              kLimit = RowValue(r, storeys);
            if (r.at("table") == "4.2.2-2" && r.at("element").find(sector) != std::string::npos) {
              const RatioBand band = BandOf(cond);
              if (band.low && ratio > *band.low + 1e-9)
                shgcBandBelow = false;
              if (band.Holds(ratio)) {
                shgcRow = true;
                shgcLimit = RowValue(r, storeys);
              }
            }
          }
          EXPECT_EQ(Limit("窗墙面积比", std::string("限值-窗墙比-") + orient).number, ratioLimit);
          EXPECT_EQ(Limit("外窗", std::string("限值-外窗K-") + orient).number, kLimit);
          if (std::string(sector) != "东" && std::string(sector) != "西")
            continue;
          // The SHGC limit: the band's value; "不限制" for a band printed "—", for a ratio below the
          // lowest band (less window than an unlimited band) and for a zone the table does not name;
          // none above the top band.
          const Given g = Limit("外窗", std::string("限值-外窗SHGC-") + orient);
          const bool tableZone = zone == 22;
          if (shgcLimit) {
            EXPECT_EQ(g.number, shgcLimit);
          } else if (!tableZone || shgcRow || shgcBandBelow) {
            EXPECT_EQ(g.text, kNoLimitText);
          } else {
            EXPECT_FALSE(g.has);
          }
        }
      }
}

// Note 2 of Table 4.1.4 read from its three source rows ("小于等于 30°" includes the border, "小于 60°"
// leaves it out): every whole degree of azimuth falls in exactly one sector, and the standard file's
// orientation classes it so.
// The per-bay window item ("开间外窗热工性能", clause 4.2.3) takes each room's K limit from the same rows
// of Tables 4.2.1-1 to -5 by the room's own ratio: its two limits are those of the zone's and storey
// band's rows for a ratio up to 0.30 and above it, and its top bound that of the upper row.
TEST_F(Jgj26Of2018Rules, per_bay_window_k_bands_are_the_source_rows) {
  const auto limits = ReadSourceRows(kLimitsSource);
  for (int zone : kZoneCodes)
    for (int storeys : {3, 4}) {
      SCOPED_TRACE(testing::Message() << "zone " << zone << ", " << storeys << " storeys");
      Evaluate(false, zone, storeys);
      std::optional<double> low, high, top;
      for (const SourceCsvRow& r : limits) {
        if (!ZonesOf(r.at("zone")).count(zone) || r.at("table").rfind("4.2.1-", 0) != 0 || r.at("element") != "外窗")
          continue;
        const RatioBand band = BandOf(r.at("condition"));
        if (band.low) {
          high = RowValue(r, storeys);
          top = band.high;
        } else {
          low = RowValue(r, storeys);
        }
      }
      // The item stands among the windows' items ("外窗").
      CReportItem* bays = nullptr;
      for (int i = 0; i < Item("外窗").GetChildren().Length(); ++i)
        if (Item("外窗").GetChildren()[i].GetTitle() == "开间外窗热工性能")
          bays = &Item("外窗").GetChildren()[i];
      ASSERT_NE(bays, nullptr);
      const auto value = [&](const char* key) -> std::optional<double> {
        const CRItemAttrib* a = bays->FindAttribByKey(key);
        EXPECT_NE(a, nullptr) << key;
        return a && a->HasValue() ? std::optional<double>(a->m_dValue) : std::nullopt;
      };
      EXPECT_EQ(value("外窗K限值-窗墙比0.30及以下"), low);
      EXPECT_EQ(value("外窗K限值-窗墙比0.30以上"), high);
      EXPECT_EQ(value("外窗K限值-窗墙比上限"), top);
    }
}

// The window row of Tables 4.2.1-1 to -5 that the bay windows' K limit (clause 4.2.5) and the enclosed
// balcony's partition windows (clause 4.2.7) are lowered from or held to: the same two limits and top
// bound as the per-bay window item, in every zone and storey band.
TEST_F(Jgj26Of2018Rules, bay_and_balcony_window_bands_are_the_source_rows) {
  const auto limits = ReadSourceRows(kLimitsSource);
  for (int zone : kZoneCodes)
    for (int storeys : {3, 4}) {
      SCOPED_TRACE(testing::Message() << "zone " << zone << ", " << storeys << " storeys");
      Evaluate(false, zone, storeys);
      std::optional<double> low, high, top;
      for (const SourceCsvRow& r : limits) {
        if (!ZonesOf(r.at("zone")).count(zone) || r.at("table").rfind("4.2.1-", 0) != 0 || r.at("element") != "外窗")
          continue;
        const RatioBand band = BandOf(r.at("condition"));
        if (band.low) {
          high = RowValue(r, storeys);
          top = band.high;
        } else {
          low = RowValue(r, storeys);
        }
      }
      ASSERT_TRUE(low && high && top);
      for (const char* item : {"凸窗", "封闭阳台"}) {
        SCOPED_TRACE(item);
        EXPECT_EQ(Limit(item, "外窗K限值-窗墙比0.30及以下").number, low);
        EXPECT_EQ(Limit(item, "外窗K限值-窗墙比0.30以上").number, high);
        EXPECT_EQ(Limit(item, "外窗K限值-窗墙比上限").number, top);
      }
    }
}

// Clause 4.2.7: the enclosed balcony's top slab, outer walls and floor slab touching outdoor air at most
// 120 % (the source row's figure) of the Table 4.2.1 limits of the roof, the external wall and the
// floor over outdoor air, in every zone and storey band (written out in the rule file, worked out here),
// and none without a zone.
TEST_F(Jgj26Of2018Rules, enclosed_balcony_envelope_limits_are_120_percent_of_table_4_2_1) {
  const auto limits = ReadSourceRows(kLimitsSource);
  std::optional<double> percent;
  for (const SourceCsvRow& r : limits)
    if (r.at("clause") == "4.2.7" && r.at("unit") == "%") {
      EXPECT_FALSE(percent.has_value()) << "one row";
      percent = Cell(r, "value");
      EXPECT_NE(r.at("element").find("墙板、顶板、地板"), std::string::npos) << r.at("element");
    }
  ASSERT_EQ(percent, 120.0);
  const std::pair<const char*, const char*> parts[] = {
      {"屋面", "限值-屋顶K2"}, {"外墙", "限值-外墙K2"}, {"架空或外挑楼板", "限值-挑空楼板K2"}};
  std::vector<int> zones(std::begin(kZoneCodes), std::end(kZoneCodes));
  zones.push_back(0);
  for (int zone : zones)
    for (int storeys : {1, 3, 4, 30}) {
      SCOPED_TRACE(testing::Message() << "zone " << zone << ", " << storeys << " storeys");
      Evaluate(false, zone, storeys);
      for (const auto& [element, key] : parts) {
        SCOPED_TRACE(key);
        std::optional<double> cell;
        for (const SourceCsvRow& r : limits)
          if (zone && r.at("table").rfind("4.2.1-", 0) == 0 && r.at("element") == element && ZonesOf(r.at("zone")).count(zone))
            cell = RowValue(r, storeys);
        const Given g = Limit("封闭阳台", key);
        if (!cell) {
          EXPECT_FALSE(g.has);
          continue;
        }
        ASSERT_TRUE(g.number.has_value());
        EXPECT_NEAR(*g.number, *cell * *percent / 100.0, 1e-9);
      }
    }
}

TEST_F(Jgj26Of2018Rules, orientations_follow_the_sectors_of_note_2) {
  // The angles of a sector text in order, each with whether its border belongs to the sector.
  struct Bound {
    double degrees;
    bool inclusive;
  };
  const auto bounds = [](const std::string& text) {
    std::vector<Bound> out;
    const std::string less = "小于", equal = "等于";
    for (size_t at = text.find(less); at != std::string::npos; at = text.find(less, at + less.size())) {
      size_t p = at + less.size();
      const bool inclusive = text.compare(p, equal.size(), equal) == 0;
      if (inclusive)
        p += equal.size();
      while (p < text.size() && text[p] == ' ')
        ++p;
      std::string digits;
      for (; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p)
        digits += text[p];
      out.push_back({SourceNum(digits), inclusive});
    }
    return out;
  };
  std::map<std::string, std::vector<Bound>> sectors;
  for (const SourceCsvRow& r : ReadSourceRows(kLimitsSource))
    if (r.at("table") == "4.1.4 note 2")
      sectors[r.at("condition")] = bounds(r.at("value"));
  ASSERT_EQ(sectors.size(), 3u);
  const auto& north = sectors.at("朝向: 北");
  const auto& eastWest = sectors.at("朝向: 东、西");
  const auto& south = sectors.at("朝向: 南");
  ASSERT_EQ(north.size(), 2u);
  ASSERT_EQ(eastWest.size(), 2u);
  ASSERT_EQ(south.size(), 2u);
  // An offset within a bound: d from the sector's axis toward the bound's side.
  const auto within = [](double d, const Bound& b) { return b.inclusive ? d <= b.degrees + 1e-9 : d < b.degrees - 1e-9; };
  Load();
  // Whole degrees: the standard compares azimuths at its orientation precision, 0 decimals.
  for (int degree = 0; degree < 360; ++degree) {
    const double a = degree; // degrees counter-clockwise from east: 90 north, 270 south
    SCOPED_TRACE(testing::Message() << "azimuth " << a);
    const double east = a > 180.0 ? a - 360.0 : a; // toward north positive
    const double west = 180.0 - a;                  // toward north positive
    std::vector<Vesk::OrientType> in;
    if ((a - 90.0 >= 0 ? within(a - 90.0, north[1]) : within(90.0 - a, north[0])))
      in.push_back(Vesk::kNorth);
    if (east >= 0 ? within(east, eastWest[0]) : within(-east, eastWest[1]))
      in.push_back(Vesk::kEast);
    if (west >= 0 ? within(west, eastWest[0]) : within(-west, eastWest[1]))
      in.push_back(Vesk::kWest);
    if (a - 270.0 >= 0 ? within(a - 270.0, south[0]) : within(270.0 - a, south[1]))
      in.push_back(Vesk::kSouth);
    ASSERT_EQ(in.size(), 1u);
    EXPECT_EQ(CVesStdSetting::g_stdSet._CalAzimuthType(a), in[0]);
  }
}

// The verdicts at the limits, in 2B at 3 storeys (the residential sample's case) and in the severe-cold
// zone at 4: a figure at its limit passes, one a hundredth beyond fails, on the side each limit sets (K
// at most, R at least); the failure may be offset by the trade-off only for what clause 4.3.2 bounds
// for it (external walls, floors over outdoor air, windows and their ratios), not for the roof, the
// ground, the basement walls (its item 2), the shape coefficient or the internal envelope.
TEST_F(Jgj26Of2018Rules, figures_at_the_limit_pass_and_beyond_it_fail) {
  struct Case {
    int zone, storeys;
    const char* item;     // the check
    const char* figure;   // the model's key of the judged figure
    const char* limitKey; // the limit attribute
    double step;          // the direction of a failure
    const char* group;    // the key by which the building has the part ("" the figure's own)
    Vesk::CheckStatus failed;
  };
  constexpr Vesk::CheckStatus kNo = Vesk::kCheckFailed, kTradeOff = Vesk::kCheckFailedTradeOff;
  const Case cases[] = {
      {22, 3, "体形系数", "体形系数", "体形系数限值", +0.01, "", kNo},
      {11, 4, "体形系数", "体形系数", "体形系数限值", +0.01, "", kNo},
      {22, 3, "屋顶构造", "屋顶K", "限值-屋顶K", +0.01, "", kNo},
      {22, 3, "外墙构造", "外墙K", "限值-外墙K", +0.01, "", kTradeOff},
      {11, 4, "外墙构造", "外墙K", "限值-外墙K", +0.01, "", kTradeOff},
      {21, 4, "挑空楼板", "挑空楼板K", "限值-挑空楼板K", +0.01, "", kTradeOff},
      {22, 3, "周边地面", "周边地面保温层R", "限值-周边地面保温层R", -0.01, "周边地面K", kNo},
      {12, 4, "采暖地下室外墙", "采暖地下室外墙保温层R", "限值-采暖地下室外墙保温层R", -0.01, "采暖地下室外墙K", kNo},
      {22, 3, "采暖与非采暖隔墙", "采暖与非采暖隔墙K", "限值-采暖与非采暖隔墙K", +0.01, "", kNo},
      {13, 3, "不采暖地下室上部地板", "不采暖地下室上部地板K", "限值-不采暖地下室上部地板K", +0.01, "", kNo},
      {22, 3, "不采暖楼梯间户门", "不采暖楼梯间户门K", "限值-不采暖楼梯间户门K", +0.01, "", kNo},
  };
  // The project's figures were computed: it stores the building area, the external surface and
  // the volume with the shape coefficient.
  m_ws.m_curEnvSetting.SetBuildingArea(1000.0);
  m_ws.m_curEnvSetting.SetBuildingExtSurfArea(400.0);
  m_ws.m_curEnvSetting.SetBuildingVolumn(3000.0);
  m_building.SetWorkSet(&m_ws);
  for (const Case& c : cases)
    for (double excess : {0.0, c.step}) {
      SCOPED_TRACE(testing::Message() << c.item << ", zone " << c.zone << ", " << c.storeys << " storeys, beyond " << excess);
      Load();
      PlaceIn(c.zone);
      SetStoreys(c.storeys);
      CReportRule::g_pCurRule->Evaluate(m_building);
      const Given limit = Limit(c.item, c.limitKey);
      ASSERT_TRUE(limit.number.has_value());
      Load();
      PlaceIn(c.zone);
      SetStoreys(c.storeys);
      m_building.answers[c.figure] = {1, *limit.number + excess};
      if (*c.group)
        m_building.answers[c.group] = {1, 0.5};
      CReportRule::g_pCurRule->Evaluate(m_building);
      EXPECT_EQ(Status(c.item), excess == 0.0 ? Vesk::kCheckSatisfied : c.failed);
    }
}

// The window row of an orientation in 2B at 3 storeys: K against the band's limit and, east and west,
// SHGC against Table 4.2.2-2 (a failure the trade-off may offset, Table 4.3.2-2); a ratio up to 0.30
// shows the SHGC as not limited and leaves the verdict to K; the skylight K of a 4-storey building,
// whose source cell is empty, concludes nothing.
TEST_F(Jgj26Of2018Rules, window_rows_judge_k_and_shgc_and_an_empty_cell_judges_nothing) {
  struct Case {
    double ratio, k, shgc;
    Vesk::CheckStatus east;
    const char* require;
  };
  const Case cases[] = {
      {0.25, 1.80, 0.70, Vesk::kCheckSatisfied, "K≤1.80, SHGC(不限制)"},
      {0.25, 1.81, 0.30, Vesk::kCheckFailedTradeOff, "K≤1.80, SHGC(不限制)"},
      {0.35, 1.50, 0.55, Vesk::kCheckSatisfied, "K≤1.50, SHGC≤0.55"},
      {0.35, 1.50, 0.56, Vesk::kCheckFailedTradeOff, "K≤1.50, SHGC≤0.55"},
      {0.45, 1.20, 0.51, Vesk::kCheckFailedTradeOff, "K≤1.50, SHGC≤0.50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ratio " << c.ratio << ", K " << c.k << ", SHGC " << c.shgc);
    Load();
    PlaceIn(22);
    SetStoreys(3);
    m_building.answers["窗墙比-东向"] = {1, c.ratio};
    m_building.answers["外窗K-东向"] = {1, c.k};
    m_building.answers["外窗SHGC-东向"] = {1, c.shgc};
    CReportRule::g_pCurRule->Evaluate(m_building);
    CRItemCheckList rows;
    Item("外窗").Validate(rows, &m_building);
    bool found = false;
    for (const Row& r : Rows(rows))
      if (r.title == "外窗\\外窗热工性能\\东向") {
        found = true;
        EXPECT_EQ(r.status, c.east);
        EXPECT_EQ(r.require, c.require);
      }
    EXPECT_TRUE(found);
  }
  // The skylights of a 4-storey building in 2B: no K limit (an empty cell), so no verdict; at 3
  // storeys the same skylight is judged.
  for (int storeys : {4, 3}) {
    Load();
    PlaceIn(22);
    SetStoreys(storeys);
    m_building.answers["天窗K"] = {1, 1.5};
    m_building.answers["天窗SHGC"] = {1, 0.40};
    CReportRule::g_pCurRule->Evaluate(m_building);
    EXPECT_EQ(Status("屋面天窗"), storeys == 4 ? Vesk::kCheckUnknown : Vesk::kCheckSatisfied) << storeys;
  }
}

namespace {

// Judged by full value (GB/T 8170-2008 4.3.1), never at the two decimals the figures are declared
// with: a building in 2B (北京) whose shape coefficient is 0.5739 is above the ≤3-storey limit of Table
// 4.1.3 (0.57, which reads the same at two decimals), its row prints the figure with the decimals
// that tell it from the limit, and the rule set concludes "不满足" even though most checks have no
// figures and conclude nothing. A facade at 0.304 takes the window K of the band above 0.30.
TEST_F(Jgj26Of2018Rules, figures_beyond_a_limit_by_less_than_the_declared_decimals_fail) {
  const auto limits = ReadSourceRows(kLimitsSource);
  std::optional<double> shapeLimit, kLow, kHigh;
  const double facade = 0.304;
  for (const SourceCsvRow& r : limits) {
    if (!ZonesOf(r.at("zone")).count(22))
      continue;
    if (r.at("table") == "4.1.3")
      shapeLimit = RowValue(r, 3);
    if (r.at("table").rfind("4.2.1-", 0) == 0 && r.at("element") == "外窗") {
      (BandOf(r.at("condition")).Holds(facade) ? kHigh : kLow) = RowValue(r, 3);
    }
  }
  ASSERT_TRUE(shapeLimit && kLow && kHigh);
  ASSERT_EQ(ftoa(0.5739, 2), ftoa(*shapeLimit, 2)) << "the hazard: both read the same at two decimals";
  ASSERT_NE(*kLow, *kHigh);

  m_ws.m_curEnvSetting.SetBuildingArea(1000.0); // the project's figures were computed
  m_ws.m_curEnvSetting.SetBuildingExtSurfArea(400.0);
  m_ws.m_curEnvSetting.SetBuildingVolumn(3000.0);
  m_building.SetWorkSet(&m_ws);
  Load();
  PlaceIn(22);
  SetStoreys(3);
  m_building.answers["体形系数"] = {1, 0.5739};
  m_building.answers["窗墙比-东向"] = {1, facade};
  CReportRule::g_pCurRule->Evaluate(m_building);

  CRItemCheckList shapeRows;
  EXPECT_EQ(Item("体形系数").Validate(shapeRows, &m_building), Vesk::kCheckFailed);
  const auto rows = Rows(shapeRows);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].value, "0.574") << testing::PrintToString(rows);
  EXPECT_EQ(rows[0].result, "不满足");

  EXPECT_EQ(Limit("外窗", "限值-外窗K-东向").number, kHigh);

  CRItemCheckList all;
  EXPECT_EQ(CReportRule::g_pCurRule->Validate(all, &m_building), Vesk::kCheckFailed);
}

// A city record whose degree days contradict the zone it names (HDD18 1500, below the cold zone's
// band, with the zone text 2B) gives the rule file no sub-zone, through the model as a project has it:
// neither the degree days (below 2000: no zone) nor the record's zone decide, every zone-dependent row
// reads "未知结论", and the city, its figures and its zone are named. The same record with degree days
// of 2B is zoned 2B.
TEST_F(Jgj26Of2018Rules, a_city_record_whose_degree_days_contradict_its_zone_gives_no_sub_zone) {
  for (const char* hdd : {"1500", "2699"}) {
    SCOPED_TRACE(hdd);
    const bool contradicts = std::string(hdd) == "1500";
    CCurEnvSetting env;
    env.SetCityText("测试省-暖城");
    CQxcsItemEx& record = env.GetMemberQXCS();
    ASSERT_TRUE(record.SetFieldText("region", "寒冷"));
    ASSERT_TRUE(record.SetFieldText("sub_region", "B区"));
    ASSERT_TRUE(record.SetFieldText("HDD18", hdd));
    ASSERT_TRUE(record.SetFieldText("CDD26", "94"));
    TestSettings().env = &env;
    TestSettings().storeysAboveGround = [](const SEBuilding&) { return 3; };
    TestSettings().buildingArea = [](const SEBuilding&) { return 300.0; };
    TestSettings().heightAboveGround = [](const SEBuilding&) { return 9.0; };
    Load();
    SEBuilding building; // the climate figures come from the project's record, through the model
    CSaidOnceScope once;
    AdsOutCapture said;
    CReportRule::g_pCurRule->Evaluate(building);
    const Given zone = Limit("体形系数", "气候子区");
    EXPECT_EQ(zone.has, !contradicts);
    if (!contradicts) {
      EXPECT_EQ(zone.number, std::optional<double>(22));
    }
    CRItemCheckList rows;
    Item("气候子区").Validate(rows, &building);
    ASSERT_FALSE(rows.Length() == 0);
    EXPECT_EQ(rows[0].m_sResult == "未知结论", contradicts) << rows[0].m_sResult;
    CRItemCheckList ratio;
    Item("窗墙面积比").Validate(ratio, &building);
    EXPECT_EQ(Limit("窗墙面积比", "限值-窗墙比-东向").has, !contradicts);
    EXPECT_EQ(said.Text().find("城市“测试省-暖城”的气象记录自相矛盾：采暖度日数HDD18=1500、空调度日数CDD26=94与其气候区“寒冷B区”不符") !=
                  std::string::npos,
              contradicts)
        << said.Text();
    TestSettings().env = nullptr;
  }
}

} // namespace

// Clause 4.1.5 room by room: the least favourable room's skylights over its roof against the zone's
// limit as the source gives it (严寒 0.10, 寒冷 0.15). A room at 4.50/48 = 0.09 meets both; one at
// 0.12 meets the cold zone's and fails the severe-cold one's; a building above the limit fails
// whatever its rooms; a room with skylights and no roof area, or skylights in no room, leave the
// check without verdict.
TEST_F(Jgj26Of2018Rules, room_skylight_ratio_is_judged_room_by_room) {
  std::map<int, double> limits;
  for (const SourceCsvRow& r : ReadSourceRows(kLimitsSource))
    if (r.at("clause") == "4.1.5")
      for (int zone : ZonesOf(r.at("zone")))
        limits[zone] = *RowValue(r, 2);
  ASSERT_EQ(limits.size(), 5u);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double building;
    std::optional<double> room; // none: no room has skylights
  };
  const Case cases[] = {{0.05, 4.50 / 48}, {0.05, 0.12}, {0.16, 0.09}, {0.05, nan}, {0.05, std::nullopt}};
  for (int zone : {11, 22})
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "zone " << zone << ", building " << c.building << ", room "
                                      << (c.room ? *c.room : -1));
      Load();
      PlaceIn(zone);
      SetStoreys(2);
      m_building.answers["天窗K"] = {1, 1.5}; // the building has skylights
      m_building.answers["天窗屋顶比"] = {1, c.building};
      m_building.answers["房间天窗屋顶比"] = c.room ? std::make_pair(1, *c.room) : std::make_pair(0, 0.0);
      CReportRule::g_pCurRule->Evaluate(m_building);
      const double limit = limits.at(zone);
      const bool known = c.room && !std::isnan(*c.room);
      const Vesk::CheckStatus want = c.building > limit || (known && *c.room > limit) ? Vesk::kCheckFailed
                                     : known                                          ? Vesk::kCheckSatisfied
                                                                                      : Vesk::kCheckUnknown;
      CRItemCheckList rows;
      EXPECT_EQ(Item("屋面天窗面积比").Validate(rows, &m_building), want);
      ASSERT_GE(rows.Length(), 1);
      if (known) {
        EXPECT_NE(rows[0].m_sValue.find("最不利房间=" + ftoa(*c.room, 2)), std::string::npos) << rows[0].m_sValue;
      }
    }
}
