// RefusedRuleLimitsTest.cpp - rule-file limits that are not numbers ("abc", "nan", "2699abc", a
// number beyond what the file's numbers hold, a quoted text such as "0.35"): each is refused with the file, the line and the reason,
// and the row it would feed says "未知结论" instead of judging by a 0 the file never gave. Every shipped
// rule file reads without a refusal.
#include "ItemTestUtil.h"

#include "../GlobalSettingsGuard.h"
#include "../app/AppTestUtil.h"
#include "support/ScopedGlobals.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "rules/framework/CReportRule.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const kJgj26Std = "严寒和寒冷区居建2018.std";
const char* const kJgj26Rules = "严寒和寒冷区居建2018规定指标.rul";
// The east window-to-wall limit of the cold zone (2A, 2B) in the shipped file: JGJ 26-2018 Table 4.1.4.
const std::string kEastLimit2 = "LE = 0.35;";

// A copy of the installation's data whose JGJ 26-2018 prescriptive rule file gives the cold zone's
// east window-to-wall limit as `value`; a building of sub-zone 2B, 3 storeys, with an east ratio of
// 0.02 and a north ratio of 0.20.
class RefusedRuleLimits : public ::testing::Test {
protected:
  void Install(const std::string& value) {
    fs::copy(std::string(VESK_SOURCE_DIR) + "/data", m_dir.Path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const std::string rules = m_dir.Path() + "sys/STD/" + kJgj26Rules;
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(rules, bytes));
    const size_t at = bytes.find(kEastLimit2);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(bytes.find(kEastLimit2, at + 1), std::string::npos) << "one place only";
    m_line = 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    bytes.replace(at, kEastLimit2.size(), "LE = " + value + ";"); // ASCII: the same bytes in code page 936
    ASSERT_TRUE(WriteFileAtomic(rules, bytes));
    m_rulesPath = rules;
  }
  // Loads the standard and its rule file; the command line's text.
  std::string Load() {
    EXPECT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(m_dir.Path() + "sys/STD/" + kJgj26Std));
    AdsOutCapture out;
    EXPECT_TRUE(InitReportRule(false)) << out.Text();
    return out.Text();
  }
  std::vector<Row> WindowRatioRows() {
    m_building.answers = {{"采暖度日数", {1, 3000}}, {"空调度日数", {1, 100}}, {"地上层数", {1, 3}},
                          {"窗墙比-东向", {1, 0.02}}, {"窗墙比-北向", {1, 0.20}}};
    CReportRule::g_pCurRule->Evaluate(m_building);
    CReportItem* item = CReportRule::g_pCurRule->GetItemByChsKey("窗墙面积比");
    EXPECT_NE(item, nullptr);
    CRItemCheckList rows;
    if (item)
      CReportRule::g_pCurRule->Validate(rows, &m_building); // every item's rows, as the report has them
    return Rows(rows);
  }
  static const Row* Find(const std::vector<Row>& rows, const std::string& title) {
    for (const Row& r : rows)
      if (r.title == title)
        return &r;
    return nullptr;
  }

  CScratchFolder m_dir;
  int m_line = 0;
  std::string m_rulesPath;
  GlobalSettingsGuard m_globals;
  ScopedAppRoot m_root{m_dir.Path()};
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet};
  CReportRuleScope m_scope;
  TWorkSet m_ws;
  TableBuilding m_building;
};

// The limit as shipped: the east row is judged by it (the oracle that the building reaches the row).
TEST_F(RefusedRuleLimits, the_shipped_limit_judges_the_row) {
  Install("0.35");
  EXPECT_EQ(Load(), "");
  const std::vector<Row> rows = WindowRatioRows();
  const Row* east = Find(rows, "窗墙面积比\\东向");
  ASSERT_NE(east, nullptr);
  EXPECT_EQ(east->status, Vesk::kCheckSatisfied);
  EXPECT_NE(east->require.find("0.35"), std::string::npos) << east->require;
}

// Each hostile limit: refused at reading with the file, the line and the reason; the file still
// loads, the east row says "未知结论" with no limit of 0 and says why, and the other rows keep their
// limits.
TEST_F(RefusedRuleLimits, a_limit_that_is_no_number_is_refused_and_its_row_judges_nothing) {
  const struct {
    const char* value;
    const char* reason;
  } cases[] = {
      {"abc", "规则文件中没有这个名字的变量"},
      {"nan", "不是有限的数"},
      {"inf", "不是有限的数"},
      {"1e308", "数字后紧跟着字母"},   // the integer 1 and the word e308: never the prefix 1
      {"2699abc", "数字后紧跟着字母"}, // never the prefix 2699
      {"2147483648", "整数超出32位整数的范围"},
      {"1.0e999", "实数超出范围"},
      {"\"abc\"", "加了引号的是文本"},  // a quantity's text value: never read as 0
      {"\"0.35\"", "加了引号的是文本"}, // a number in quotes is a text all the same
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Install(c.value);
    const std::string said = Load();
    EXPECT_NE(said.find("规则文件 " + m_rulesPath + " 第" + std::to_string(m_line) + "行：LE 的值“" + c.value +
                        "”不是数（" + c.reason),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("“未知结论”"), std::string::npos) << said;
    const std::vector<Row> rows = WindowRatioRows();
    const Row* east = Find(rows, "窗墙面积比\\东向");
    ASSERT_NE(east, nullptr);
    EXPECT_EQ(east->status, Vesk::kCheckUnknown);
    EXPECT_EQ(east->require.find("0.00"), std::string::npos) << east->require;
    // The row says why it has no limit.
    EXPECT_NE(east->require.find("规则文件第" + std::to_string(m_line) + "行 LE 的值“" + c.value + "”不是数（" + c.reason),
              std::string::npos)
        << east->require;
    const Row* north = Find(rows, "窗墙面积比\\北向");
    ASSERT_NE(north, nullptr);
    EXPECT_EQ(north->status, Vesk::kCheckSatisfied);
    EXPECT_NE(north->require.find("0.30"), std::string::npos) << north->require;
  }
}

// A limit that has no value when it is worked out - the limit itself, one of a cycle, a name the same
// case assigns only after it - or a negative limit of a quantity that cannot be negative: refused
// when the file is read, with the file, the line and the reason, and the east row says "未知结论" and
// why, never judged by a 0 ("≤0.00 不满足") or by the negative number.
TEST_F(RefusedRuleLimits, a_limit_without_a_value_when_worked_out_or_below_zero_is_refused) {
  const struct {
    const char* value;   // written in place of the shipped 0.35
    const char* written; // the value the refusal names
    const char* what;
    const char* reason;
  } cases[] = {
      {"LE", "LE", "没有值", "由它自身求出，而它此前没有值"},
      // The same case assigns LWE = 0.35 after LE.
      {"LWE", "LWE", "没有值", "“LWE”在此之后才赋值，此时还没有值"},
      // A cycle: LE = LWE; LWE = LE; (then the shipped LWE = 0.35 gives the west limit again).
      {"LWE; LWE = LE", "LWE", "没有值", "“LWE”在此之后才赋值，此时还没有值"},
      {"-0.35", "-0.35", "不能作限值", "该限值的量不能为负"},
      {"-1", "-1", "不能作限值", "该限值的量不能为负"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Install(c.value);
    const std::string said = Load();
    EXPECT_NE(said.find("规则文件 " + m_rulesPath + " 第" + std::to_string(m_line) + "行：LE 的值“" + c.written + "”" +
                        c.what + "（" + c.reason + "），未取"),
              std::string::npos)
        << said;
    const std::vector<Row> rows = WindowRatioRows();
    const Row* east = Find(rows, "窗墙面积比\\东向");
    ASSERT_NE(east, nullptr);
    EXPECT_EQ(east->status, Vesk::kCheckUnknown);
    EXPECT_EQ(east->require.find("0.00"), std::string::npos) << east->require;
    EXPECT_EQ(east->require.find("≤-"), std::string::npos) << east->require;
    EXPECT_NE(east->require.find("规则文件第" + std::to_string(m_line) + "行 LE 的值“" + c.written + "”" + c.what),
              std::string::npos)
        << east->require;
    const Row* north = Find(rows, "窗墙面积比\\北向");
    ASSERT_NE(north, nullptr);
    EXPECT_EQ(north->status, Vesk::kCheckSatisfied);
  }
  // The cycle's other half is refused as well: LE had no value when LWE = LE was read.
  Install("LWE; LWE = LE");
  EXPECT_NE(Load().find("LWE 的值“LE”没有值（“LE”在此之后才赋值"), std::string::npos);
}

// A formula that cannot be worked out when its case is taken (it reads a limit the case assigns
// only afterwards) or that works out below zero is read (a formula is checked when it is worked
// out), and gives the limit no value: the row says "未知结论" and why, never "≤0.00".
TEST_F(RefusedRuleLimits, a_formula_limit_without_a_number_judges_nothing) {
  const struct {
    const char* value;
    const char* why;
  } cases[] = {
      {"\"LWE*0.9\"", "规则文件中 LE 的值“LWE*0.9”求不出数"},
      {"\"LN-0.5\"", "该限值的量不能为负"}, // 0.30 - 0.5 in the cold zone
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Install(c.value);
    const std::string said = Load();
    EXPECT_EQ(said.find("不是数"), std::string::npos) << said;
    const std::vector<Row> rows = WindowRatioRows();
    const Row* east = Find(rows, "窗墙面积比\\东向");
    ASSERT_NE(east, nullptr);
    EXPECT_EQ(east->status, Vesk::kCheckUnknown);
    EXPECT_EQ(east->require.find("0.00"), std::string::npos) << east->require;
    EXPECT_NE(east->require.find(c.why), std::string::npos) << east->require;
  }
}

// Every rule file a shipped standard names reads through the loader without a refusal: the names
// they use as values are variables of their own files.
TEST(ShippedRuleLimits, every_shipped_rule_file_reads_without_a_refusal) {
  GlobalSettingsGuard globals;
  ScopedAppRoot root{std::string(VESK_SOURCE_DIR) + "/data"};
  ScopedValue<CVesStdSetting> std{CVesStdSetting::g_stdSet};
  CReportRuleScope scope;
  int files = 0;
  std::vector<fs::path> standards;
  for (const auto& e : fs::directory_iterator(std::string(VESK_SOURCE_DIR) + "/data/sys/STD"))
    if (e.path().extension() == ".std")
      standards.push_back(e.path());
  std::sort(standards.begin(), standards.end());
  for (const fs::path& standard : standards) {
    SCOPED_TRACE(standard.filename().string());
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(standard.string()));
    for (const bool performance : {false, true}) {
      const std::string file = performance ? CVesStdSetting::g_stdSet.GetPerfRuleFile() : CVesStdSetting::g_stdSet.GetRuleFile();
      if (file.empty())
        continue;
      AdsOutCapture out;
      EXPECT_TRUE(InitReportRule(performance)) << file << out.Text();
      EXPECT_EQ(out.Text().find("不是数"), std::string::npos) << file << out.Text();
      EXPECT_EQ(out.Text().find("有误"), std::string::npos) << file << out.Text();
      ++files;
    }
  }
  EXPECT_GE(files, 10);
}

} // namespace
