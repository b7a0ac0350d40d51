// ZoneCandidatesTest.cpp - a check whose limit depends on a figure the building leaves open (the
// climate sub-zone of a city whose record names only its zone, or no zone at all) is judged under
// every value the rule file says the figure may take, and concludes what it concludes under all of
// them: "满足" when it meets every candidate's limit, "不满足" when it fails every one, otherwise
// "未知结论" naming each candidate's limit and verdict. The oracle is the test's own comparison of
// the figure with each candidate's limit: the limits of a small rule of the test's, and for 南通
// under GB 55015-2021 the cells of Tables 3.1.8-6 and -7 read here from
// data/sys/src/GB55015-2021-ResidentialLimits.csv (never from the rule file).
#include "ItemTestUtil.h"
#include "RuleStandardFixture.h"

#include "../GlobalSettingsGuard.h"
#include "../SourceCsvTestUtil.h"
#include "support/ScopedGlobals.h"

#include "rules/framework/CRFigureCandidates.h"
#include "rules/framework/CReportRule.h"
#include "rules/language/CRItemCheck.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "base/NumberText.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// ---- A small rule of the test's: a code naming a zone alone (30, 40) leaves two sub-zones open; the
// wall's table gives 42 no limit ----

// The limits the rule gives the wall's K by sub-zone; 42 is a candidate its table gives none.
const std::map<int, double> kWallLimits = {{31, 1.00}, {32, 1.20}, {41, 1.50}};
const std::map<int, std::vector<std::pair<int, std::string>>> kCandidates = {
    {30, {{31, "甲区"}, {32, "乙区"}}}, {40, {{41, "丙区"}, {42, "丁区"}}}};

std::string TestRule() {
  std::string rule = R"(ITEM GlbRptItm "全局" {
    DECLARE "气候区划代码" AS ZC PREC 0;
    DECLARE "气候分区" ZONE PREC 0;
    DECLARE "候选-气候分区" ZCAND;
    VALUE_TAB { CASE (ZC > 0) ZONE = ZC; }
    VALUE_TAB {
)";
  for (const auto& [zone, candidates] : kCandidates) {
    std::string list;
    for (const auto& [code, name] : candidates)
      list += (list.empty() ? "" : ", ") + std::to_string(code) + " " + name;
    rule += "        CASE (ZC == " + std::to_string(zone) + ") ZCAND = \"" + list + "\";\n";
  }
  rule += R"(    }
}
ITEM TextNote "气候分区" {
    TabContent = "@气候区划代码=[ZONE]";
    VALIDATE { REQ = 3; DESC = "分区"; VALUE = "[ZONE]"; }
}
ITEM Check "外墙" {
    DECLARE "外墙K" AS K PREC 2;
    DECLARE "限值-外墙K" LK PREC 2;
    VALUE_TAB {
)";
  for (const auto& [zone, limit] : kWallLimits)
    rule += "        CASE (ZONE == " + std::to_string(zone) + ") LK = " + FormatFixed(limit, 2) + ";\n";
  rule += R"(    }
    VALIDATE { REQ = 2; DESC = "@外墙K"; VALUE = K <= LK; }
}
)";
  return rule;
}

class FigureCandidates : public RuleStandardFixture {
protected:
  void SetUp() override {
    RuleStandardFixture::SetUp();
    Standard(TestRule());
  }
  // The rows the rule file, freshly read (an evaluation keeps what the rule assigned before), gives
  // the building with the zone code `zone` (none for 0) and the wall's K.
  std::vector<Row> Judge(int zone, double k) {
    AdsOutCapture quiet;
    EXPECT_TRUE(InitReportRule(false)) << quiet.Text();
    m_table.answers.clear();
    m_table.answers["气候区划代码"] = zone ? std::pair<int, double>{1, zone} : std::pair<int, double>{0, 0.0};
    m_table.answers["外墙K"] = {1, k};
    m_scope.Get()->Evaluate(m_table);
    CRItemCheckList rows;
    m_status = m_scope.Get()->Validate(rows, &m_table);
    return Rows(rows);
  }

  CReportRuleScope m_scope;
  TableBuilding m_table;
  Vesk::CheckStatus m_status = Vesk::kCheckNotNeeded;
};

const Row* Find(const std::vector<Row>& rows, const std::string& title) {
  for (const Row& r : rows)
    if (r.title == title)
      return &r;
  return nullptr;
}

// The oracle: the verdict of every candidate by the test's own comparison, then what they share.
struct Expected {
  std::string result;
  std::vector<std::string> named; // "甲区 K≤1.00 满足" for each candidate with a limit
};

Expected Expect(int zone, double k) {
  Expected e;
  const auto open = kCandidates.find(zone);
  if (open == kCandidates.end()) {
    const auto limit = kWallLimits.find(zone);
    e.result = limit == kWallLimits.end() ? "未知结论" : k <= limit->second + 1e-9 ? "满足" : "不满足";
    return e;
  }
  bool allPass = true, allFail = true;
  for (const auto& [code, name] : open->second) {
    const auto limit = kWallLimits.find(code);
    if (limit == kWallLimits.end()) {
      allPass = allFail = false;
      continue;
    }
    const bool ok = k <= limit->second + 1e-9;
    allPass = allPass && ok;
    allFail = allFail && !ok;
    e.named.push_back(name + " K≤" + FormatFixed(limit->second, 2) + " " + (ok ? "满足" : "不满足"));
  }
  e.result = allPass ? "满足" : allFail ? "不满足" : "未知结论";
  return e;
}

} // namespace

// The wall's row for zone codes that name a sub-zone, name the zone alone, or name none, and K on,
// between and beyond the candidates' limits: the verdict every candidate shares, else "未知结论" with
// each candidate's limit and verdict in the requirement; a candidate without a limit keeps the row
// unknown; a known or missing zone is judged as before (no candidate named).
TEST_F(FigureCandidates, a_row_concludes_what_every_candidate_concludes) {
  const struct {
    int zone;
    double k;
  } cases[] = {{30, 0.48}, {30, 1.00}, {30, 1.10}, {30, 1.20}, {30, 5.60}, {40, 0.48},
               {40, 1.60}, {31, 1.10}, {32, 1.10}, {0, 0.48}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "zone " << c.zone << ", K " << c.k);
    const std::vector<Row> rows = Judge(c.zone, c.k);
    const Row* wall = Find(rows, "外墙");
    ASSERT_NE(wall, nullptr);
    const Expected want = Expect(c.zone, c.k);
    EXPECT_EQ(wall->result, want.result) << wall->require;
    for (const std::string& named : want.named)
      EXPECT_NE(wall->require.find(named), std::string::npos) << wall->require;
    const bool open = kCandidates.count(c.zone) > 0;
    EXPECT_EQ(wall->require.find("气候分区未定") != std::string::npos, open) << wall->require;
    // The overall verdict folds the row.
    EXPECT_EQ(SVeskUtil::GetCheckStatus(m_status), want.result);
  }
}

// The zone's own row reads no limit: it is not judged per candidate, and still prints the code the
// record names (the zone alone), not a candidate's.
TEST_F(FigureCandidates, the_zone_row_keeps_the_code_the_record_names) {
  const std::vector<Row> rows = Judge(30, 0.48);
  const Row* zone = Find(rows, "气候分区");
  ASSERT_NE(zone, nullptr);
  EXPECT_NE(zone->value.find("气候区划代码=30"), std::string::npos) << zone->value;
  for (const char* candidate : {"31", "32", "未定"}) {
    EXPECT_EQ(zone->value.find(candidate), std::string::npos) << zone->value;
    EXPECT_EQ(zone->require.find(candidate), std::string::npos) << zone->require;
  }
}

// The value a candidate fixes stays whatever the rule assigns, also when the assignments are forced
// (as a room-by-room evaluation forces them): else the global table's "ZONE = ZC" would put the
// zone's own code back and every candidate would be judged as the zone.
TEST_F(FigureCandidates, a_fixed_figure_survives_forced_assignments) {
  Judge(30, 0.48);
  CReportItem* wall = m_scope.Get()->GetItemByChsKey("外墙");
  ASSERT_NE(wall, nullptr);
  CRFigureCandidates::Fix(*wall, "气候分区", 31, true);
  CRVarableList vars;
  wall->AppendParameters(vars);
  wall->EvaluateAttribBySet(vars, true);
  const CRItemAttrib* zone = wall->FindAttribByKey("气候分区");
  ASSERT_NE(zone, nullptr);
  EXPECT_DOUBLE_EQ(zone->m_dValue, 31.0);
}

// The verdicts of the candidates together: a failure anywhere beside a pass or no requirement, or any
// unknown, leaves it open; "不满足" needs every candidate to fail (-3 only when each may be offset).
TEST(FigureCandidateStatus, folds_as_every_candidate_concludes) {
  using S = Vesk::CheckStatus;
  const struct {
    std::vector<S> in;
    S out;
  } cases[] = {
      {{Vesk::kCheckSatisfied, Vesk::kCheckSatisfied}, Vesk::kCheckSatisfied},
      {{Vesk::kCheckSatisfied, Vesk::kCheckNotNeeded}, Vesk::kCheckSatisfied},
      {{Vesk::kCheckNotNeeded, Vesk::kCheckNotNeeded}, Vesk::kCheckNotNeeded},
      {{Vesk::kCheckFailed, Vesk::kCheckFailedTradeOff}, Vesk::kCheckFailed},
      {{Vesk::kCheckFailedTradeOff, Vesk::kCheckFailedTradeOff}, Vesk::kCheckFailedTradeOff},
      {{Vesk::kCheckSatisfied, Vesk::kCheckFailed}, Vesk::kCheckUnknown},
      {{Vesk::kCheckNotNeeded, Vesk::kCheckFailed}, Vesk::kCheckUnknown},
      {{Vesk::kCheckFailed, Vesk::kCheckUnknown}, Vesk::kCheckUnknown},
      {{Vesk::kCheckSatisfied, Vesk::kCheckUnknown}, Vesk::kCheckUnknown},
      {{}, Vesk::kCheckUnknown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::vector<int>(c.in.begin(), c.in.end())));
    EXPECT_EQ(CRFigureCandidates::FoldStatus(c.in), c.out);
  }
}

namespace {

// ---- 南通 under the shipped GB 55015-2021 residential rule file ----

// The cell of Table 3.1.8-6 (夏热冬冷A区) or -7 (B区) for an element and the part's D, from the source.
double ResidentialCell(const std::string& zone, const std::string& element, double d) {
  std::optional<double> cell;
  for (const SourceCsvRow& r : ReadSourceRows("GB55015-2021-ResidentialLimits.csv")) {
    if (r.at("zone") != zone || r.at("element") != element || r.at("table").rfind("3.1.8-", 0) != 0 || r.at("value").empty())
      continue;
    const std::string& c = r.at("column_condition");
    const bool holds = c.find("D≤2.5") != std::string::npos ? d <= 2.5 : c.find("D>2.5") != std::string::npos ? d > 2.5 : true;
    if (holds)
      cell = SourceNum(r.at("value"));
  }
  EXPECT_TRUE(cell.has_value()) << zone << " " << element;
  return cell.value_or(0.0);
}

class NantongResidential : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(std::string(VESK_SOURCE_DIR) + "/data/sys/STD/居住建筑2021.std"));
    AdsOutCapture out;
    ASSERT_TRUE(InitReportRule(false)) << out.Text();
  }
  // The row of the item `name` for the building of 南通 (zone 3, no sub-zone: code 30).
  Row Judge(const char* name, const std::map<std::string, double>& figures) {
    m_building.answers = {{"气候区划代码", {1, 30}}, {"地上层数", {1, 2}}};
    for (const auto& [key, value] : figures)
      m_building.answers[key] = {1, value};
    AdsOutCapture quiet;
    CReportRule& rule = *m_scope.Get();
    rule.Evaluate(m_building);
    CReportItem* item = rule.GetItemByChsKey(name);
    EXPECT_NE(item, nullptr) << name;
    CRItemCheckList rows;
    if (item)
      rule.ValidateItem(*item, rows, &m_building);
    return rows.Length() ? Rows(rows)[0] : Row{};
  }

  GlobalSettingsGuard m_globals;
  ScopedAppRoot m_root{std::string(VESK_SOURCE_DIR) + "/data"};
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet};
  CReportRuleScope m_scope;
  TableBuilding m_building;
};

} // namespace

// 南通's wall (K 0.48, D 3.86) meets the wall cells of both 3A and 3B; its floor over outdoor air (K
// 5.60) fails both; a wall between the two cells meets one and fails the other: "未知结论" naming
// both limits. The sample's figures; the cells from the source.
TEST_F(NantongResidential, wall_meets_both_sub_zones_floor_over_air_fails_both) {
  const double d = 3.86;
  const double wallA = ResidentialCell("夏热冬冷A区", "外墙", d), wallB = ResidentialCell("夏热冬冷B区", "外墙", d);
  const std::string floorPart = "底面接触室外空气的架空或外挑楼板";
  const double floorA = ResidentialCell("夏热冬冷A区", floorPart, d), floorB = ResidentialCell("夏热冬冷B区", floorPart, d);
  ASSERT_LT(wallA, wallB) << "the sub-zones' cells differ";
  const double between = (wallA + wallB) / 2;
  const struct {
    const char* item;
    const char* figure;
    double k, limitA, limitB;
  } cases[] = {{"外墙构造", "外墙K", 0.48, wallA, wallB},
               {"外墙构造", "外墙K", between, wallA, wallB},
               {"挑空楼板", "挑空楼板K", 5.60, floorA, floorB}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.item << " K " << c.k);
    const Row row = Judge(c.item, {{c.figure, c.k}, {"外墙D", d}});
    const bool okA = c.k <= c.limitA + 1e-9, okB = c.k <= c.limitB + 1e-9;
    EXPECT_EQ(row.result, okA && okB ? "满足" : !okA && !okB ? "不满足" : "未知结论") << row.require;
    for (const auto& [name, limit, ok] : {std::tuple{"夏热冬冷A区(3A)", c.limitA, okA}, std::tuple{"夏热冬冷B区(3B)", c.limitB, okB}})
      EXPECT_NE(row.require.find(std::string(name) + " K≤" + FormatFixed(limit, 2) + " " + (ok ? "满足" : "不满足")),
                std::string::npos)
          << row.require;
  }
}
