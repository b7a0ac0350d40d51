// ClauseLedgerTest.cpp - the ledger of clauses: every clause of a shipped prescriptive rule file's
// standard that sets a requirement on the envelope is judged by a row of the file, or named by a row
// that reads "未知结论" and says why; a project concludes "满足" only when every row does.
//
// The ledger's clauses are the test's own reading of the clause column of the repository's sources
// (data/sys/src: GB55015-2021-ResidentialLimits.csv and GB55015-2021-PublicLimits.csv by building
// type, JGJ26-2018-Limits.csv, GB50189-2005-Limits.csv), and of each rule file's header paragraph
// "Not judged here": its clause numbers, and the row titles it quotes (the Shenzhen files, whose
// references name the book, not a clause). Each shipped prescriptive rule file is run over the model
// of a sample of its building type, as the check command runs it; a row names the clauses its item's
// reference gives ("GB 55015-2021 第3.1.14条"), a row without a reference of its own those of the
// nearest item above it that has one. A clause is judged when a row naming it concludes ("满足",
// "不满足", "不需要", "无", or "未知结论" with the reason in its requirement) and counts in the
// conclusion (an item of requirement kind 1 or 3, or under one, does not).
#include "ItemTestUtil.h"

#include "../GlobalSettingsGuard.h"
#include "core/SourceCsvTestUtil.h"
#include "core/model/SampleModel.h"
#include "support/ScopedGlobals.h"

#include "rules/framework/CReportRule.h"
#include "settings/CVesStdSetting.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using SClause = std::pair<std::string, std::string>; // the standard's code as the references write it, the clause

// Clauses of the sources that set no requirement on a design the prescriptive rule file could judge,
// each with its reason.
const std::map<SClause, const char*> kNoDesignRequirement = {
    {{"JGJ 26-2018", "4.3.2"},
     "the bounds of a design that is judged by the trade-off route: the performance rule file judges them"},
    {{"JGJ 26-2018", "4.3.6"}, "the settings of the trade-off calculation (room temperature, air changes, schedules)"},
};

// One shipped prescriptive rule file: its standard file, the sample of its building type, its
// standard's code as its references write it ("" for the Shenzhen files, whose references name the
// book), the source of its clauses and the building types of the rows it holds (none: every row).
// For a standard without such a source, the clauses (or, without clause numbers, the row titles) its
// header says it does not judge: the ledger holds at least those.
struct SLedgerFile {
  const char* stdFile;
  const char* sample; // "residential" or "public"
  const char* code;
  const char* csv;
  std::set<std::string> types;
  std::set<std::string> namedClauses;
  std::set<std::string> namedTitles;
};

const SLedgerFile kFiles[] = {
    {"居住建筑2021.std", "residential", "GB 55015-2021", "GB55015-2021-ResidentialLimits.csv", {"居住建筑"}, {}, {}},
    {"公共建筑2021.std", "public", "GB 55015-2021", "GB55015-2021-PublicLimits.csv", {"公共建筑", "甲类公共建筑"}, {}, {}},
    {"公共建筑2021乙类.std", "public", "GB 55015-2021", "GB55015-2021-PublicLimits.csv", {"公共建筑", "乙类公共建筑"}, {}, {}},
    {"严寒和寒冷区居建2018.std", "residential", "JGJ 26-2018", "JGJ26-2018-Limits.csv", {}, {}, {}},
    {"公共建筑2005.std", "public", "GB 50189-2005", "GB50189-2005-Limits.csv", {}, {}, {}},
    {"严寒和寒冷区居建2010.std", "residential", "JGJ 26-2010", "", {}, {"4.1.3", "4.1.4", "4.1.5", "4.2.2", "4.2.6"}, {}},
    {"深圳居建2005.std", "residential", "", "", {}, {}, {"可见光透射比", "外窗气密性"}},
    {"深圳公建2007.std", "public", "", "", {}, {}, {}},
    {"深圳公建细则（SZJG 29—2009）.std", "public", "", "", {}, {}, {"可见光透射比", "外窗气密性", "幕墙可开启面积"}},
};

const char* const kSampleDrawings[][2] = {{"residential", "residential-2storey.dwx"}, {"public", "public-small.dwx"}};

// The standards and clauses a reference names: each "第<clause>条" belongs to the standard code
// written last before it ("GB 55015-2021 第3.1.11条; GB 50176-2016 第4.1.2条").
std::vector<SClause> ClausesOf(const std::string& ref) {
  static const std::regex token("((GB/T|GB|JGJ|DBJ)\\s*[0-9]+(\\.[0-9]+)?(-|—)[0-9]{4})|第([0-9]+(\\.[0-9]+)+)条");
  std::vector<SClause> out;
  std::string code;
  for (auto it = std::sregex_iterator(ref.begin(), ref.end(), token); it != std::sregex_iterator(); ++it) {
    if ((*it)[1].matched)
      code = (*it)[1].str();
    else if (!code.empty())
      out.push_back({code, (*it)[5].str()});
  }
  return out;
}

// The texts a finding can conclude with.
bool Concludes(const std::string& result) {
  return result == "满足" || result == "不满足" || result == "不需要" || result == "无" || result == "未知结论";
}

// One row of a run, with what the ledger needs of its item.
struct SLedgerRow {
  std::string title, value, require, result;
  std::string ref;             // the reference of its item, or of the nearest item above that has one
  std::vector<SClause> clauses; // the clauses that reference names
  bool counted = false;        // in the rule set's conclusion: no requirement kind 1 or 3 on its path
};

// The row judges or names a clause: it concludes, and an undetermined row says why.
bool JudgesOrNames(const SLedgerRow& r) {
  return r.counted && Concludes(r.result) && (r.result != "未知结论" || !Trim(r.require).empty());
}

struct SLedgerRun {
  std::string messages; // what loading and running said
  int status = 0;       // the rule set's conclusion
  std::vector<SLedgerRow> rows;
};

SLedgerRow Snapshot(const CRItemCheck& check) {
  SLedgerRow r;
  r.title = check.m_sTitle;
  r.value = check.m_sValue;
  r.require = check.m_sRequire;
  r.result = check.m_sResult;
  for (const CReportItem* item = check.m_pItem; item; item = item->GetParent()) {
    const int req = item->GetValidation().m_iReq;
    if (req == 1 || req == 3)
      return r; // shown, not counted
    if (r.ref.empty())
      r.ref = item->GetValidation().m_sRef;
  }
  r.counted = check.m_pItem != nullptr;
  r.clauses = ClausesOf(r.ref);
  return r;
}

// The prescriptive (or performance) rule file of `stdFile` run over the model of the sample, as the
// check command runs it; each file is run once.
const SLedgerRun& LedgerRun(const std::string& stdFile, const std::string& sample, bool performance = false) {
  static std::map<std::string, SLedgerRun> runs;
  const std::string key = stdFile + (performance ? "|性能" : "|规定");
  if (const auto it = runs.find(key); it != runs.end())
    return it->second;
  SLedgerRun& run = runs[key];
  std::string drawing;
  for (const auto& d : kSampleDrawings)
    if (sample == d[0])
      drawing = d[1];
  AdsOutCapture out;
  // The project's figures of the building as the program answers them: the model's own (in metres).
  ScopedValue area{TestSettings().buildingArea};
  ScopedValue storeys{TestSettings().storeysAboveGround};
  ScopedValue height{TestSettings().heightAboveGround};
  TestSettings().buildingArea = [](const SEBuilding& b) { return b.CalBuildingArea(); };
  TestSettings().storeysAboveGround = [](const SEBuilding& b) { return b.CalNumStoreyAboveGround(); };
  TestSettings().heightAboveGround = [](const SEBuilding& b) { return b.CalHeightAboveGround(); };
  SampleModel model(sample + "/", drawing, stdFile);
  model.WithCalcModel([&](SEBuilding& building) {
    CReportRuleScope scope;
    EXPECT_TRUE(InitReportRule(performance)) << stdFile;
    CReportRule& rule = *CReportRule::g_pCurRule;
    rule.Evaluate(building);
    CRItemCheckList checks;
    run.status = rule.Validate(checks, &building);
    for (int i = 0; i < checks.Length(); ++i)
      run.rows.push_back(Snapshot(checks[i]));
  });
  run.messages = out.Text();
  return run;
}

const SLedgerRun& LedgerRun(const SLedgerFile& f) { return LedgerRun(f.stdFile, f.sample); }

// The rows that judge or name the clause.
std::vector<const SLedgerRow*> RowsNaming(const SLedgerRun& run, const SClause& clause) {
  std::vector<const SLedgerRow*> out;
  for (const SLedgerRow& r : run.rows)
    for (const SClause& c : r.clauses)
      if (c == clause && JudgesOrNames(r))
        out.push_back(&r);
  return out;
}

// A row of that title (or a row under an item of that title) that judges or names its part.
bool HasTitledRow(const SLedgerRun& run, const std::string& title) {
  for (const SLedgerRow& r : run.rows)
    if ((r.title == title || (r.title.size() > title.size() &&
                              r.title.compare(r.title.size() - title.size() - 1, std::string::npos, "\\" + title) == 0)) &&
        JudgesOrNames(r))
      return true;
  return false;
}

// The header's paragraph "Not judged here" of the rule file the standard names: the clause numbers
// (x.y.z; a table number x.y.z-n names its clause) and the quoted row titles it gives (the quoted
// conclusion words are none).
struct SNotJudged {
  bool found = false;
  std::set<std::string> clauses, titles;
};

SNotJudged NotJudgedParagraph(const std::string& stdFile) {
  SNotJudged out;
  ScopedValue<CVesStdSetting> std{CVesStdSetting::g_stdSet};
  EXPECT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(std::string(VESK_SOURCE_DIR) + "/data/sys/STD/" + stdFile));
  const std::string ruleFile = CVesStdSetting::g_stdSet.GetRuleFile();
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes(std::string(VESK_SOURCE_DIR) + "/data/sys/STD/" + ruleFile, bytes)) << ruleFile;
  const std::string text = Utf8FromCp936(bytes);
  std::string paragraph;
  bool in = false;
  for (const std::string& raw : Split(text, "\n")) {
    const std::string line = TrimRight(raw);
    if (line.rfind("//", 0) != 0) {
      if (line.rfind("RK-VESK-STD", 0) == 0)
        continue;
      break; // the header ends at the first line that is no comment
    }
    const std::string body = Trim(line.substr(2));
    if (!in && body.rfind("Not judged here", 0) == 0)
      in = out.found = true;
    else if (in && body.empty())
      in = false;
    if (in)
      paragraph += " " + body;
  }
  static const std::regex clause("[0-9]+\\.[0-9]+\\.[0-9]+");
  for (auto it = std::sregex_iterator(paragraph.begin(), paragraph.end(), clause); it != std::sregex_iterator(); ++it)
    out.clauses.insert(it->str());
  static const std::regex quoted("\"([^\"]+)\"");
  for (auto it = std::sregex_iterator(paragraph.begin(), paragraph.end(), quoted); it != std::sregex_iterator(); ++it)
    if (!Concludes((*it)[1].str()) && (*it)[1].str() != "不限制")
      out.titles.insert((*it)[1].str());
  return out;
}


class ClauseLedger : public ::testing::Test {
protected:
  GlobalSettingsGuard m_globals;
};

} // namespace

// Every clause the source names for the file's building type is judged by a row or named by a row
// that says why it is not; a clause that sets no requirement on a design is listed above with its
// reason.
TEST_F(ClauseLedger, every_clause_of_the_sources_is_judged_or_named) {
  for (const SLedgerFile& f : kFiles) {
    if (std::string(f.csv).empty())
      continue;
    SCOPED_TRACE(f.stdFile);
    const SLedgerRun& run = LedgerRun(f);
    ASSERT_FALSE(run.rows.empty()) << run.messages;
    std::set<std::string> clauses;
    for (const SourceCsvRow& r : ReadSourceRows(f.csv))
      if (f.types.empty() || f.types.count(r.at("building_type")))
        clauses.insert(r.at("clause"));
    ASSERT_FALSE(clauses.empty());
    for (const std::string& clause : clauses) {
      const SClause c{f.code, clause};
      if (kNoDesignRequirement.count(c))
        continue;
      EXPECT_FALSE(RowsNaming(run, c).empty()) << f.code << " 第" << clause << "条: no row judges or names it";
    }
  }
}

// A row the source says the file does not judge (GB 55015-2021's "not_judged" cells) is named by a
// row whose reference gives its clause and its part as the source writes it (the whole building,
// "建筑", by any row of the clause).
TEST_F(ClauseLedger, every_part_the_sources_leave_unjudged_is_named) {
  for (const SLedgerFile& f : kFiles) {
    if (std::string(f.code) != "GB 55015-2021")
      continue;
    SCOPED_TRACE(f.stdFile);
    const SLedgerRun& run = LedgerRun(f);
    int unjudged = 0;
    for (const SourceCsvRow& r : ReadSourceRows(f.csv)) {
      if (!f.types.count(r.at("building_type")) || r.at("not_judged").empty())
        continue;
      const SClause c{f.code, r.at("clause")};
      ++unjudged;
      const std::string& part = r.at("element");
      bool named = false;
      for (const SLedgerRow* row : RowsNaming(run, c))
        named = named || part == "建筑" || row->ref.find(part) != std::string::npos;
      EXPECT_TRUE(named) << "第" << r.at("clause") << "条 " << r.at("table") << " " << part << ": " << r.at("not_judged");
    }
    EXPECT_GT(unjudged, 0);
  }
}

// What a file's header says it does not judge has its row: each clause it names, each row title it
// quotes; and the ledger of a standard without a source of its clauses holds at least those.
TEST_F(ClauseLedger, what_a_header_says_is_not_judged_has_its_row) {
  for (const SLedgerFile& f : kFiles) {
    SCOPED_TRACE(f.stdFile);
    const SNotJudged header = NotJudgedParagraph(f.stdFile);
    const SLedgerRun& run = LedgerRun(f);
    for (const std::string& clause : header.clauses) {
      const SClause c{f.code, clause};
      ASSERT_FALSE(std::string(f.code).empty()) << "a clause number in a file whose references name no clause";
      EXPECT_FALSE(RowsNaming(run, c).empty()) << "第" << clause << "条: the header says it is not judged; no row names it";
    }
    for (const std::string& title : header.titles)
      EXPECT_TRUE(HasTitledRow(run, title)) << title << ": the header names it; no row of that title";
    if (std::string(f.csv).empty()) {
      for (const std::string& clause : header.clauses)
        EXPECT_TRUE(f.namedClauses.count(clause)) << clause << ": the header names it, the ledger does not";
      for (const std::string& title : header.titles)
        EXPECT_TRUE(f.namedTitles.count(title)) << title << ": the header names it, the ledger does not";
    }
    for (const std::string& clause : f.namedClauses)
      EXPECT_FALSE(RowsNaming(run, {f.code, clause}).empty()) << "第" << clause << "条";
    for (const std::string& title : f.namedTitles)
      EXPECT_TRUE(HasTitledRow(run, title)) << title;
  }
}

// The bounds of a trade-off design (JGJ 26-2018 4.3.2) are judged by the performance rule file.
TEST_F(ClauseLedger, the_trade_off_bounds_are_judged_by_the_performance_rule_file) {
  const SLedgerRun& run = LedgerRun("严寒和寒冷区居建2018.std", "residential", true);
  EXPECT_FALSE(RowsNaming(run, {"JGJ 26-2018", "4.3.2"}).empty()) << run.messages;
}

// The rows that name a requirement no check can judge, over the samples (北京, 2B; no floors over
// unheated spaces, stairwell walls or joints): each reads "未知结论" with its reason where the building
// may have the part, "无" where the building has none, and the rule set concludes nothing better than
// "未知结论".
TEST_F(ClauseLedger, the_named_rows_conclude_over_the_samples) {
  const struct {
    const char* stdFile;
    const char* title;
    const char* result;
  } cases[] = {
      {"居住建筑2021.std", "供暖设计温度温差大于5K的隔墙、楼板", "未知结论"},
      {"严寒和寒冷区居建2018.std", "供暖设计温度温差大于5K的隔墙、楼板", "未知结论"},
      {"公共建筑2021.std", "地下车库与供暖房间之间的楼板", "无"},
      {"公共建筑2021.std", "非供暖楼梯间与供暖房间之间的隔墙", "无"},
      {"公共建筑2021.std", "变形缝", "无"},
      // The samples have no glass curtain wall, so no lobby of one.
      {"公共建筑2021.std", "入口大堂全玻幕墙中非中空玻璃", "不需要"},
      {"公共建筑2021乙类.std", "地下车库和供暖房间之间的楼板", "无"},
      {"公共建筑2021乙类.std", "入口大堂全玻幕墙中非中空玻璃", "不需要"},
      {"深圳公建细则（SZJG 29—2009）.std", "幕墙可开启面积", "未知结论"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.stdFile) + " " + c.title);
    const SLedgerFile* file = nullptr;
    for (const SLedgerFile& f : kFiles)
      if (std::string(f.stdFile) == c.stdFile)
        file = &f;
    ASSERT_NE(file, nullptr);
    const SLedgerRun& run = LedgerRun(*file);
    const SLedgerRow* row = nullptr;
    for (const SLedgerRow& r : run.rows)
      if (r.title == c.title)
        row = &r;
    ASSERT_NE(row, nullptr) << run.messages;
    EXPECT_TRUE(row->counted);
    EXPECT_EQ(row->result, c.result) << row->require;
    EXPECT_NE(row->require.find("不作判定"), std::string::npos) << row->require;
    if (std::string(c.result) == "未知结论") {
      EXPECT_NE(run.status, Vesk::kCheckSatisfied);
    }
  }
}

namespace {

// The shipped installation with one standard applied and a building whose figures the test gives.
class NamedLedgerRows : public ::testing::Test {
protected:
  // The rows of the standard's prescriptive rule file over a building answering `answers` (every
  // other figure it does not have), by title.
  std::map<std::string, SLedgerRow> RowsOver(const char* stdFile, const std::map<std::string, std::pair<int, double>>& answers) {
    EXPECT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(std::string(VESK_SOURCE_DIR) + "/data/sys/STD/" + stdFile));
    CReportRuleScope scope;
    AdsOutCapture out;
    EXPECT_TRUE(InitReportRule(false)) << stdFile << ": " << out.Text();
    TableBuilding building;
    building.answers = answers;
    CReportRule& rule = *CReportRule::g_pCurRule;
    rule.Evaluate(building);
    CRItemCheckList checks;
    rule.Validate(checks, &building);
    std::map<std::string, SLedgerRow> rows;
    for (int i = 0; i < checks.Length(); ++i)
      rows[checks[i].m_sTitle] = Snapshot(checks[i]);
    return rows;
  }

  GlobalSettingsGuard m_globals;
  ScopedAppRoot m_root{std::string(VESK_SOURCE_DIR) + "/data"};
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet};
};

} // namespace

// A row that names a requirement no check can judge reads "未知结论" where the building may have the
// part and its zone's table limits it (also where the zone is not known), "不需要" where the zone's
// table has no such row, and "无" where the building has none of the group the part belongs to; it
// counts in the conclusion and its requirement says why it is not judged. Zones by the GB 50176-2016
// code the weather record gives (22: 寒冷B区, 31: 夏热冬冷A区, 42: 夏热冬暖B区, 51: 温和A区; 0: none).
TEST_F(NamedLedgerRows, read_unknown_where_the_part_may_be_and_not_needed_where_no_table_limits_it) {
  struct Case {
    const char* stdFile;
    const char* title;
    int zone;
    const char* partK; // the key of the part's group K, or none
    bool hasPart;
    const char* result;
  };
  const Case cases[] = {
      {"居住建筑2021.std", "供暖设计温度温差大于5K的隔墙、楼板", 22, nullptr, true, "未知结论"},
      {"居住建筑2021.std", "供暖设计温度温差大于5K的隔墙、楼板", 0, nullptr, true, "未知结论"},
      {"居住建筑2021.std", "供暖设计温度温差大于5K的隔墙、楼板", 31, nullptr, true, "不需要"},
      {"居住建筑2021.std", "供暖设计温度温差大于5K的隔墙、楼板", 42, nullptr, true, "不需要"},
      {"严寒和寒冷区居建2018.std", "供暖设计温度温差大于5K的隔墙、楼板", 22, nullptr, true, "未知结论"},
      {"公共建筑2021.std", "地下车库与供暖房间之间的楼板", 22, "采暖与非采暖楼板K", true, "未知结论"},
      {"公共建筑2021.std", "地下车库与供暖房间之间的楼板", 0, "采暖与非采暖楼板K", true, "未知结论"},
      {"公共建筑2021.std", "地下车库与供暖房间之间的楼板", 22, "采暖与非采暖楼板K", false, "无"},
      {"公共建筑2021.std", "地下车库与供暖房间之间的楼板", 31, "采暖与非采暖楼板K", true, "不需要"},
      {"公共建筑2021.std", "非供暖楼梯间与供暖房间之间的隔墙", 22, "户墙K", true, "未知结论"},
      {"公共建筑2021.std", "非供暖楼梯间与供暖房间之间的隔墙", 22, "户墙K", false, "无"},
      {"公共建筑2021.std", "非供暖楼梯间与供暖房间之间的隔墙", 51, "户墙K", true, "不需要"},
      {"公共建筑2021.std", "变形缝", 22, "变形缝K", true, "未知结论"},
      {"公共建筑2021.std", "变形缝", 22, "变形缝K", false, "无"},
      {"公共建筑2021.std", "变形缝", 42, "变形缝K", true, "不需要"},
      {"公共建筑2021.std", "入口大堂全玻幕墙中非中空玻璃", 31, nullptr, true, "未知结论"},
      {"公共建筑2021乙类.std", "地下车库和供暖房间之间的楼板", 22, "采暖与非采暖楼板K", true, "未知结论"},
      {"公共建筑2021乙类.std", "地下车库和供暖房间之间的楼板", 42, "采暖与非采暖楼板K", true, "未知结论"},
      {"公共建筑2021乙类.std", "地下车库和供暖房间之间的楼板", 22, "采暖与非采暖楼板K", false, "无"},
      {"公共建筑2021乙类.std", "入口大堂全玻幕墙中非中空玻璃", 42, nullptr, true, "未知结论"},
      {"深圳公建细则（SZJG 29—2009）.std", "幕墙可开启面积", 42, nullptr, true, "未知结论"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stdFile << " " << c.title << ", zone " << c.zone << (c.hasPart ? ", the part" : ", no part"));
    std::map<std::string, std::pair<int, double>> answers;
    if (c.zone > 0)
      answers["气候区划代码"] = {1, static_cast<double>(c.zone)};
    if (c.partK)
      answers[c.partK] = c.hasPart ? std::pair<int, double>{1, 0.8} : std::pair<int, double>{0, 0.0};
    const auto rows = RowsOver(c.stdFile, answers);
    const auto it = rows.find(c.title);
    ASSERT_NE(it, rows.end());
    const SLedgerRow& row = it->second;
    EXPECT_EQ(row.result, c.result) << row.value << " | " << row.require;
    EXPECT_TRUE(row.counted);
    EXPECT_NE(row.require.find("不作判定"), std::string::npos) << row.require;
    if (c.partK && c.hasPart && std::string(c.result) == "未知结论") {
      EXPECT_EQ(row.value, "K=0.80"); // the group's figure, beside the requirement it is not judged by
    }
  }
}

// Clause 3.1.13 over what the model tells of the curtain walls: none, no lobby of one ("不需要"); the
// single-glazed curtain walls of every facade within the limit, the lobby's are too ("满足"); one
// facade's above it, or a curtain wall whose glass layers are not known, the lobby's share is not
// told ("未知结论"), never "不满足" (that facade's curtain walls need not be the lobby's). The limit is
// the source's row (15 %), read by the test.
TEST_F(NamedLedgerRows, the_entrance_lobbys_single_glazing_is_judged_as_far_as_the_curtain_walls_tell_it) {
  double limit = -1.0;
  for (const SourceCsvRow& r : ReadSourceRows("GB55015-2021-PublicLimits.csv"))
    if (r.at("clause") == "3.1.13")
      limit = SourceNum(r.at("value")) / 100.0;
  ASSERT_GT(limit, 0.0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double curtain;     // m² of glass curtain wall
    double east, south; // single-glazed curtain wall over the facade's transparent area
    const char* result;
  } cases[] = {
      {0.0, 0.0, 0.0, "不需要"},
      {120.0, 0.0, 0.0, "满足"},
      {120.0, limit, limit - 0.01, "满足"},
      {120.0, limit + 0.01, 0.0, "未知结论"},
      {120.0, nan, 0.0, "未知结论"},
  };
  for (const char* stdFile : {"公共建筑2021.std", "公共建筑2021乙类.std"})
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << stdFile << " curtain " << c.curtain << " east " << c.east << " south " << c.south);
      const std::map<std::string, std::pair<int, double>> answers = {
          {"气候区划代码", {1, 31}},
          {"幕墙面积", {1, c.curtain}},
          {"幕墙非中空玻璃比-东向", {1, c.east}},
          {"幕墙非中空玻璃比-南向", {1, c.south}},
          {"幕墙非中空玻璃比-西向", {1, 0.0}},
          {"幕墙非中空玻璃比-北向", {1, 0.0}},
      };
      const auto rows = RowsOver(stdFile, answers);
      const auto it = rows.find("入口大堂全玻幕墙中非中空玻璃");
      ASSERT_NE(it, rows.end());
      EXPECT_EQ(it->second.result, c.result) << it->second.require;
      EXPECT_TRUE(it->second.counted);
    }
}
