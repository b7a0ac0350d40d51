// StairWinKItemTest.cpp - the staircase window item: each staircase judged by itself, the header row
// with their combination, staircase rows always or only in the report's check list, the row count
// when all pass, and staircases without windows or without a "K" attribute.
#include "ItemTestUtil.h"

#include "rules/items/CStairWinKItem.h"

#include "../model/QuantityFixture.h"

#include "support/ScopedGlobals.h"

#include <numbers>

namespace {

// One storey: staircases L1 (a 2 m × 1.5 m window), L2 (1 m × 1 m) and L3 (no window), and a bedroom
// with a window that is no staircase. The item's "K" is the space's window area (m²), which makes
// the values plain to see.
class StairBuilding : public QuantityBuilding {
public:
  explicit StairBuilding(bool stairs = true) {
    SEStorey* s = AddStorey(1);
    if (stairs) {
      AddRoom(s, "L1", "楼梯间", 0, 2.0, 1.5);
      AddRoom(s, "L2", "楼梯间", 10, 1.0, 1.0);
      AddRoom(s, "L3", "楼梯间", 20, 0, 0);
    }
    AddRoom(s, "B1", "卧室", 30, 2.0, 2.0);
  }

private:
  void AddRoom(SEStorey* s, const char* code, const char* usage, double x, double w, double h) {
    SESpace* sp = AddSpace(s, usage, true, 20.0);
    sp->SetCode(code);
    SEWall* wall = AddWall(s, sp, x, 0, x + 6, 0, -std::numbers::pi / 2, Vesk::kSouth);
    sp->AddWall(wall);
    if (w > 0)
      AddWindow(wall, w, h);
  }
};

std::string StairText(const char* value, const char* extra = "", int req = 2) {
  return std::string("ITEM StairWinK \"楼梯\" { DECLARE \"开间外窗面积\" AS K PREC 2; ATTRIB K { LIMIT = 2.5; }\n") + extra +
         "\n VALIDATE { REQ = " + std::to_string(req) + "; TradeOff = 0; DESC = \"楼梯间外窗\"; VALUE = " + value +
         "; } }\n";
}

std::vector<Row> RunStairs(const std::string& text, bool stairs, int checkList, Vesk::CheckStatus* status = nullptr) {
  ScopedValue<int> dlg(g_iDlgRptChkList, checkList);
  CReportRule rule;
  LoadItems(text);
  CReportItem& item = rule.m_items[0];
  StairBuilding b(stairs);
  item.EvaluateAttrib(b.Building());
  CRItemCheckList rows;
  const Vesk::CheckStatus s = item.Validate(rows, &b.Building());
  if (status)
    *status = s;
  return Rows(rows);
}

TEST(CStairWinKItem, StaircaseRowsOnlyInTheCheckListByDefault) {
  const Row head = {"楼梯", "", "楼梯间外窗", "不满足", -1};
  const Row l1 = {"楼梯\\L1", "3.00", "2.50", "不满足", -1};
  const Row l2 = {"楼梯\\L2", "1.00", "2.50", "满足", 1};
  Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
  EXPECT_EQ(RunStairs(StairText("K <= 2.5"), true, 0, &status), (std::vector<Row>{head}));
  EXPECT_EQ(status, Vesk::kCheckFailed);
  // In the check list every staircase with windows is listed, the passing one too; L3 has none.
  EXPECT_EQ(RunStairs(StairText("K <= 2.5"), true, 1), (std::vector<Row>{head, l1, l2}));
}

TEST(CStairWinKItem, RowCountWhenAllPassAndFailuresOnlyOtherwise) {
  const struct {
    const char* what;
    const char* value;
    const char* extra;
    std::vector<std::string> titles;
  } cases[] = {
      {"one failing: the failing staircases", "K <= 2.5", "OTHERFLAG = 0;", {"楼梯", "楼梯\\L1"}},
      {"all passing, one row", "K <= 5", "OTHERFLAG = 0;", {"楼梯", "楼梯\\L1"}},
      {"all passing, two rows", "K <= 5", "OTHERFLAG = 0; NUMBER = 2;", {"楼梯", "楼梯\\L1", "楼梯\\L2"}},
      {"all passing, no bound", "K <= 5", "OTHERFLAG = 0; NUMBER = -1;", {"楼梯", "楼梯\\L1", "楼梯\\L2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> titles;
    for (const Row& r : RunStairs(StairText(c.value, c.extra), true, 0))
      titles.push_back(r.title);
    EXPECT_EQ(titles, c.titles);
  }
}

TEST(CStairWinKItem, NoStaircaseHeaderOnly) {
  Vesk::CheckStatus status = Vesk::kCheckFailed;
  EXPECT_EQ(RunStairs(StairText("K <= 2.5"), false, 1, &status),
            (std::vector<Row>{{"楼梯", "", "楼梯间外窗", SVeskUtil::GetCheckStatus(Vesk::kCheckNotNeeded), 0}}));
  EXPECT_EQ(status, Vesk::kCheckNotNeeded);
  EXPECT_EQ(RunStairs(StairText("K <= 2.5", "", 0), true, 1), std::vector<Row>{}) << "REQ 0: nothing";
}

TEST(CStairWinKItem, AdvisoryWordingOnTheHeaderOnly) {
  const std::vector<Row> rows = RunStairs(StairText("K <= 5", "", 1), true, 1);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].result, "适宜");
  EXPECT_EQ(rows[1].result, "满足");
  EXPECT_EQ(rows[2].result, "满足");
}

TEST(CStairWinKItem, StaircaseDataAndItsCounts) {
  CReportRule rule;
  LoadItems(StairText("K <= 2.5"));
  auto& item = dynamic_cast<CStairWinKItem&>(rule.m_items[0]);
  EXPECT_EQ(item.GetOtherFlag(), CReportItem::kRowsInCheckList);
  StairBuilding b;
  item.EvaluateAttrib(b.Building());
  const LstStairWinKData& data = item.GetStairData();
  ASSERT_EQ(data.Length(), 3);
  EXPECT_EQ(data[2].m_sName, "L3");
  EXPECT_EQ(data[2].m_sValue, "0.00");
  EXPECT_NE(data[0].m_pSpace, nullptr);
  EXPECT_EQ(data.Validate(), Vesk::kCheckFailed);
  EXPECT_EQ(data.NoZeroCount(), 2);
  EXPECT_EQ(data.NoZeroOkCount(), 1);
  EXPECT_EQ(data.FailCount(), 1);
  // A second evaluation rebuilds the data.
  item.EvaluateAttrib(b.Building());
  EXPECT_EQ(item.GetStairData().Length(), 3);
  CRItemCheckList rows;
  EXPECT_EQ(item.Validate(rows, -2), Vesk::kCheckNotNeeded);
  EXPECT_EQ(rows.Length(), 0);
}

// A staircase's K text that is no number whole is a staircase with windows whose figure is missing:
// counted and listed, never taken for one without windows ("abc" read as 0) nor as its leading digits.
TEST(CStairWinKItem, KTextsThatAreNoNumberCountAsStaircasesWithWindows) {
  const struct {
    const char* text;
    bool windows;
  } cases[] = {{"abc", true},  {"1,5", true},  {"nan", true},  {"1e400", true}, {"－", true},
               {"0,000", true}, {"0.00", false}, {"0.000001", false}, {"", false}, {"1.80", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    LstStairWinKData data;
    auto* d = new CStairWinKData;
    d->m_sName = "L1";
    d->m_sValue = c.text;
    d->m_status = Vesk::kCheckUnknown;
    data.Append(d);
    EXPECT_EQ(d->HasWindowFigure(), c.windows);
    EXPECT_EQ(data.NoZeroCount(), c.windows ? 1 : 0);
    EXPECT_EQ(data.NoZeroOkCount(), 0) << "an undetermined staircase is never counted as satisfied";
  }
}

TEST(CStairWinKItem, StaircaseWithoutAKAttributeCountsAsNothingToCheck) {
  ScopedValue<int> dlg(g_iDlgRptChkList, 1);
  CReportRule rule;
  LoadItems("ITEM StairWinK \"楼梯\" { DECLARE \"开间外窗面积\" AS A PREC 2;\n"
            " VALIDATE { REQ = 2; TradeOff = 0; DESC = \"楼梯间外窗\"; VALUE = A <= 2.5; } }\n");
  auto& item = dynamic_cast<CStairWinKItem&>(rule.m_items[0]);
  StairBuilding b;
  item.EvaluateAttrib(b.Building());
  ASSERT_EQ(item.GetStairData().Length(), 3);
  EXPECT_EQ(item.GetStairData()[0].m_status, Vesk::kCheckNotNeeded);
  EXPECT_EQ(item.GetStairData()[0].m_sValue, "");
  CRItemCheckList rows;
  EXPECT_EQ(item.Validate(rows, &b.Building()), Vesk::kCheckNotNeeded);
  EXPECT_EQ(rows.Length(), 1) << "no staircase has a value: no staircase rows";
}

TEST(CStairWinKItem, SettingsMustBeIntegers) {
  CReportRule rule;
  LoadItems("ITEM StairWinK \"a\" { LIST = 3; NUMBER = 4; }\nITEM StairWinK \"b\" { NUMBER = \"4\"; LIST = 1.5; }\n");
  auto& a = dynamic_cast<CStairWinKItem&>(rule.m_items[0]);
  EXPECT_EQ(a.GetListMode(), 3);
  EXPECT_EQ(a.GetRowCount(), 4);
  auto& b = dynamic_cast<CStairWinKItem&>(rule.m_items[1]);
  EXPECT_FALSE(b.InitAttribsFromStatement());
  EXPECT_EQ(b.GetListMode(), 1);
  EXPECT_EQ(b.GetRowCount(), 1);
}

} // namespace
