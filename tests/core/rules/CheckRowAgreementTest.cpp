// CheckRowAgreementTest.cpp - the rows of one check agree with the check's own row: under a check
// that is undetermined because a limit it compares with was never given, no row of it concludes on
// a figure without a requirement (as the Shenzhen books' visible transmittance rows read "不需要"
// under a check of an unsourced limit); a check's own row does not stay "未知结论" over rows that
// all need nothing.
#include "ItemTestUtil.h"

#include "rules/framework/CheckRowAgreement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A check of two facades' figures against limits the rule declares; `assigned` gives them values.
std::string FacadeCheck(bool assigned) {
  return std::string("ITEM A \"可见光\" { DECLARE \"东\" AS TE PREC 2; DECLARE \"西\" AS TW PREC 2;"
                     " DECLARE \"限值东\" LTE PREC 2; DECLARE \"限值西\" LTW PREC 2;") +
         (assigned ? " LTE = 0.40; LTW = 0.40;" : "") +
         " VALIDATE { REQ = 2; DESC = \"要求\"; VALUE = (TE >= LTE) && (TW >= LTW); } }\n";
}

struct FacadeRow {
  const char* value;
  const char* require;
  Vesk::CheckStatus status;
  const char* result;
};

// The item's own row (as it validated) and one row per facade, as an item that lists its facades
// itself writes them.
std::vector<Row> Agree(bool assigned, Vesk::CheckStatus own, const std::vector<FacadeRow>& facades,
                       Vesk::CheckStatus& status) {
  CReportRule rule;
  EXPECT_EQ(LoadItems(FacadeCheck(assigned)), "");
  TableBuilding building;
  building.answers = {{"东", {1, 0.62}}, {"西", {1, 0.62}}};
  rule.Evaluate(building);
  CReportItem& item = rule.m_items[0];
  CRItemCheckList rows;
  auto* head = new CRItemCheck;
  head->m_sTitle = "可见光";
  head->m_status = own;
  head->m_sResult = SVeskUtil::GetCheckStatus(own);
  head->m_pItem = &item;
  rows.Append(head);
  for (const FacadeRow& f : facades) {
    auto* row = new CRItemCheck;
    row->m_sTitle = "可见光\\东";
    row->m_sValue = f.value;
    row->m_sRequire = f.require;
    row->m_status = f.status;
    row->m_sResult = f.result;
    row->m_pItem = &item;
    rows.Append(row);
  }
  status = AgreeCheckRows(item, rows, 0, own);
  return Rows(rows);
}

} // namespace

TEST(CheckRowAgreement, rows_under_a_check_of_a_limit_never_given_do_not_conclude_on_their_own) {
  constexpr auto kUnknown = Vesk::kCheckUnknown, kNone = Vesk::kCheckNotNeeded, kMet = Vesk::kCheckSatisfied;
  const struct {
    const char* what;
    bool assigned;
    std::vector<FacadeRow> facades;
    std::vector<std::pair<Vesk::CheckStatus, std::string>> rows; // own row first
    Vesk::CheckStatus status;
  } cases[] = {
      {"a figure and no requirement: no limit to conclude by",
       false,
       {{"0.62", "", kNone, "不需要"}, {"0.62", "", kMet, "满足"}},
       {{kUnknown, "未知结论"}, {kUnknown, "未知结论"}, {kUnknown, "未知结论"}},
       kUnknown},
      {"a facade without windows keeps \"无\"; its own row concludes what all its rows do",
       false,
       {{"无", "", kNone, "无"}, {"无", "", kNone, "无"}},
       {{kNone, "无"}, {kNone, "无"}, {kNone, "无"}},
       kNone},
      {"a row that states its own requirement stands",
       false,
       {{"0.62", "大于等于0.40", kMet, "满足"}},
       {{kUnknown, "未知结论"}, {kMet, "满足"}},
       kUnknown},
      {"limits given: the rows stand, and the own row, unknown for a reason of its own, agrees with rows needing nothing",
       true,
       {{"0.62", "", kNone, "不需要"}},
       {{kNone, "不需要"}, {kNone, "不需要"}},
       kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Vesk::CheckStatus status = kUnknown;
    const std::vector<Row> rows = Agree(c.assigned, kUnknown, c.facades, status);
    ASSERT_EQ(rows.size(), c.rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].status, c.rows[i].first) << i;
      EXPECT_EQ(rows[i].result, c.rows[i].second) << i;
      if (i > 0 && rows[i].status == kUnknown) {
        EXPECT_EQ(rows[i].require, "限值未知") << i;
      }
    }
    EXPECT_EQ(status, c.status);
  }
}

// A check that concludes is left as it is, whatever its rows say.
TEST(CheckRowAgreement, a_check_that_concludes_is_left_alone) {
  Vesk::CheckStatus status = Vesk::kCheckFailed;
  const std::vector<Row> rows = Agree(false, Vesk::kCheckFailed, {{"0.62", "", Vesk::kCheckNotNeeded, "不需要"}}, status);
  EXPECT_EQ(status, Vesk::kCheckFailed);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].status, Vesk::kCheckFailed);
  EXPECT_EQ(rows[1].result, "不需要");
}
