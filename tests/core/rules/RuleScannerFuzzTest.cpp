// RuleScannerFuzzTest.cpp - random bytes and damaged copies of a rule file through the scanner: no
// crash or hang, and every scan ends at the end of the input or with a line of the input.
#include "RuleScanTestUtil.h"

#include "base/FileIO.h"
#include "platform/base/MutatedInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

constexpr int kRounds = 4000;

// Scans to the end; the line of an error, 0 at the end of input. Fails the test on a hang (more
// tokens than bytes).
int ScanToEnd(const std::string& bytes) {
  AdsOutCapture quiet;
  CRuleScanner s;
  std::string echo;
  s.SetEcho(&echo);
  s.SetInput(bytes);
  try {
    for (size_t n = 0; n <= bytes.size() + 1; ++n)
      if (s.Lex() == RuleTok::END)
        return 0;
    ADD_FAILURE() << "no end after " << bytes.size() + 2 << " tokens";
    return -1;
  } catch (int line) {
    return line;
  }
}

void CheckLine(const std::string& bytes, int line) {
  if (line == 0)
    return;
  const int lines = 1 + static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
  EXPECT_GE(line, 1);
  EXPECT_LE(line, lines);
}

TEST(RuleScannerFuzz, SampleRuleFileScansToTheEnd) {
  std::string utf8;
  ASSERT_TRUE(ReadFileBytes((std::string(VESK_TEST_DATA_DIR) + "/rules/data/SampleRule.txt"), utf8));
  EXPECT_EQ(ScanToEnd(ToCp936(utf8)), 0);
}

TEST(RuleScannerFuzz, DamagedCopiesAndRandomBytesEndCleanly) {
  std::string utf8;
  ASSERT_TRUE(ReadFileBytes((std::string(VESK_TEST_DATA_DIR) + "/rules/data/SampleRule.txt"), utf8));
  const std::string seed = ToCp936(utf8);
  std::mt19937 rng(53);
  int errors = 0;
  for (int i = 0; i < kRounds; ++i) {
    std::string bytes;
    if (i % 4 == 0) {
      bytes.resize(rng() % 600);
      for (char& c : bytes)
        c = static_cast<char>(rng() % 256);
    } else {
      bytes = Mutate(seed, rng);
    }
    const int line = ScanToEnd(bytes);
    ASSERT_GE(line, 0);
    CheckLine(bytes, line);
    errors += line > 0;
  }
  EXPECT_GT(errors, 0); // the damage is met, not only passed over
}

} // namespace

#include "rules/framework/CReportRule.h"
#include "rules/language/RuleLex.h"
#include "rules/language/RuleParse.h"

namespace {

TEST(RuleParserFuzz, DamagedRuleFilesLoadOrReportALine) {
  std::string utf8;
  ASSERT_TRUE(ReadFileBytes((std::string(VESK_TEST_DATA_DIR) + "/rules/data/SampleRule.txt"), utf8));
  const std::string seed = ToCp936(utf8);
  std::mt19937 rng(54);
  int loaded = 0;
  for (int i = 0; i < kRounds; ++i) {
    const std::string bytes = Mutate(seed, rng);
    AdsOutCapture quiet;
    CReportRule rule;
    RuleLexSetInput(bytes);
    RuleLexReset();
    try {
      RuleParse();
      rule.AllItmInitAttribsFromStatement();
      CRItemCheckList rows;
      rule.Validate(rows, nullptr);
      ++loaded;
    } catch (int line) {
      CheckLine(bytes, line);
      EXPECT_EQ(rule.m_items.Length(), 0);
    }
    RuleLexSetText("");
  }
  EXPECT_GT(loaded, 0);
}

} // namespace
