// StairAndRoomVisSectionsTest.cpp - the sections "StairWinK" (window K of each staircase against its
// limit, listed by NUMBER) and "SpcVisTransmit" (visible transmittance of the least favourable window
// of each room) written into a document and read back cell by cell.
#include "report/CEnergyReport.h"
#include "envelope/CSpcVisTransmitReport.h"
#include "envelope/CStairWinKReport.h"

#include "core/model/QuantityFixture.h"
#include "core/rules/ItemTestUtil.h"
#include "report/writer/WriterTestSupport.h"
#include "support/ScopedGlobals.h"

#include "base/StrFormat.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "office/WordDocument.h"
#include "office/WordTable.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

using writertest::TempFolder;

namespace {

// Fixture shared by both sections. A test adds rooms with Room, evaluates one item of rule text
// with Item, lets the section's report class write into the document opened in SetUp, and reads
// the outcome from LastTable, Text and the conclusion rows. Rooms come before Item, because the
// item is evaluated on the building as it then stands.
class StairVisTest : public writertest::WriterTest {
protected:
  // The report takes pointers to the building and to m_rule, so both must outlive it. A failed
  // ASSERT here makes GoogleTest skip the test body, so no test runs without an open document.
  void SetUp() override {
    WriterTest::SetUp();
    m_qb.Building().SetWorkSet(&m_ws);
    m_storey = m_qb.AddStorey(1);
    m_report = std::make_unique<CEnergyReport>(&m_qb.Building(), &m_rule, 0);
    ASSERT_TRUE(m_report->m_writer.Open(writertest::MakeReportTemplate(m_dir)));
  }
  // The report goes first, while the building and rule it points to and the base fixture's state
  // still exist.
  void TearDown() override {
    m_report.reset();
    WriterTest::TearDown();
  }
  // A room of that usage with a south window w × h (none for w 0).
  void Room(const std::string& code, const char* usage, double w, double h) {
    SESpace* sp = m_qb.AddSpace(m_storey, usage, true, 20.0);
    sp->SetCode(code);
    sp->SetDesc(usage);
    // Each room moves 10 m along x while its wall is 6 m long, so walls never touch: the third one
    // runs from 20 to 26.
    const double x = 10.0 * m_rooms++;
    // The wall lies along y = 0; the angle -π/2 points towards negative y, in agreement with
    // kSouth.
    SEWall* wall = m_qb.AddWall(m_storey, sp, x, 0, x + 6, 0, -std::numbers::pi / 2, Vesk::kSouth);
    sp->AddWall(wall);
    if (w > 0)
      m_qb.AddWindow(wall, w, h);
  }
  // The item of `text` loaded into `rule` (made the current rule set when constructed), evaluated.
  CReportItem& Item(CReportRule& rule, const std::string& text) {
    // LoadItems is not told which rule to fill, so `rule` must be the one constructed last. The
    // returned reference points into its m_items and is valid only as long as that rule lives.
    LoadItems(text + "\n");
    rule.m_items[0].EvaluateAttrib(m_qb.Building());
    return rule.m_items[0];
  }
  office::Document& Doc() { return *m_report->m_writer.GetDocument(); }
  // The last table as one string per row, its cells joined by "|". Tables, rows and cells count
  // from 1, so the table count is also the last table's index. Cells are counted per row because
  // the closing rows have fewer than the header. Without a table the result is empty, which the
  // callers' size checks catch before they index.
  std::vector<std::string> LastTable() {
    std::vector<std::string> rows;
    if (Doc().TableCount() == 0)
      return rows;
    const office::Table t = Doc().TableItem(Doc().TableCount());
    for (int r = 1; r <= t.RowCount(); ++r) {
      std::string line;
      for (int c = 1; c <= t.CellCount(r); ++c)
        line += (c > 1 ? "|" : "") + t.CellText(r, c);
      rows.push_back(line);
    }
    return rows;
  }
  std::string Text() { return Doc().Content().Text(); }

  // Each test begins with default standard settings instead of whatever the global held before.
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet, CVesStdSetting()};
  TempFolder m_dir;
  // Only the report's constructor uses this rule; the items under test come from rules local to
  // each test.
  CReportRule m_rule;
  TWorkSet m_ws;
  QuantityBuilding m_qb;
  SEStorey* m_storey = nullptr;
  int m_rooms = 0;
  std::unique_ptr<CEnergyReport> m_report;
};

// The staircase's "K" is its window area (m²), which makes the values plain to see.
std::string StairText(const char* limit, int number, int req = 2, int list = 1) {
  // The limit goes in as text twice, once as K's LIMIT and once in the VALIDATE comparison, so the
  // printed limit and the verdict cannot drift apart. The arguments follow the order of the
  // placeholders, not that of the parameters.
  return StrFormat("ITEM StairWinK \"楼梯间外窗\" { NoneInfo = \"本工程无楼梯间外窗\"; LIST = %d; NUMBER = %d; "
                   "DECLARE \"开间外窗面积\" AS K PREC 2; ATTRIB K { LIMIT = %s; } "
                   "VALIDATE { REQ = %d; TradeOff = 0; REF = \"第4.2.3条\"; DESC = \"楼梯间外窗K\"; VALUE = K <= %s; } }",
                   list, number, limit, req, limit);
}

} // namespace

TEST_F(StairVisTest, staircases_listed_by_number_and_the_failing_ones_alone) {
  // L1 3.00, L2 1.00, L3 2.00; L4 without window (K 0) is never listed.
  Room("L1", "楼梯间", 2.0, 1.5);
  Room("L2", "楼梯间", 1.0, 1.0);
  Room("L3", "楼梯间", 2.0, 1.0);
  Room("L4", "楼梯间", 0, 0);
  const struct {
    const char* what;
    const char* limit;
    std::vector<std::string> rows; // the staircase rows
    int status;
  } cases[] = {
      {"all passing: the first two", "3.5", {"L1|3.00|3.50|满足", "L2|1.00|3.50|满足"}, 1},
      {"one failing: only that one", "2.5", {"L1|3.00|2.50|不满足"}, -1},
  };
  // Both cases use NUMBER 2. With limit 3.5 all three staircases pass and L3 is cut off; with 2.5
  // only L1 (3.00) fails, and no passing staircase fills the second place.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CReportRule rule;
    CReportItem& item = Item(rule, StairText(c.limit, 2));
    CConclusionRowList rows;
    CStairWinKReport(m_report.get()).Write(item, rows, 2);
    const std::vector<std::string> t = LastTable();
    // Four rows surround the listed staircases: the header, the standard reference, one row not
    // compared here, and the conclusion. Two staircases therefore give 6 rows. The ASSERT also
    // guards the indexing below.
    ASSERT_EQ(t.size(), c.rows.size() + 4);
    EXPECT_EQ(t[0], "楼梯间编号|窗传热系数(W/㎡.K)|限  值|是否满足");
    for (size_t i = 0; i < c.rows.size(); ++i)
      EXPECT_EQ(t[i + 1], c.rows[i]);
    EXPECT_EQ(t[c.rows.size() + 1], "标准依据|第4.2.3条");
    EXPECT_EQ(t.back(), std::string("结论|") + (c.status == 1 ? "满足" : "不满足"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->m_status, c.status);
    EXPECT_NE(Text().find("注：达标时列出2个楼梯间，不达标时列出全部不达标楼梯间"), std::string::npos);
    // A paragraph after this case's output keeps the next case's table separate, so that LastTable
    // finds it as a table of its own.
    m_report->m_writer.GoToEnd();
    m_report->m_writer.TypeText("\r\n");
  }
}

TEST_F(StairVisTest, staircases_without_requirement_or_without_staircase_windows) {
  {
    // No staircase: the check is not needed - its NoneInfo line only, no table, no conclusion row.
    Room("B1", "卧室", 2.0, 2.0);
    // B1's window of 4.00 m² would exceed the limit of 2.5 if the section took rooms other than
    // staircases into account.
    CReportRule rule;
    CReportItem& item = Item(rule, StairText("2.5", 1));
    CConclusionRowList rows;
    EXPECT_EQ(CStairWinKReport(m_report.get()).Write(item, rows, 2), 0);
    EXPECT_NE(Text().find("本工程无楼梯间外窗"), std::string::npos);
    EXPECT_EQ(Doc().TableCount(), 0);
    EXPECT_TRUE(rows.empty());
  }
  {
    // NUMBER 0 lists the failing staircases only, with its note.
    Room("L1", "楼梯间", 2.0, 1.5);
    Room("L2", "楼梯间", 1.0, 1.0);
    CReportRule rule;
    CReportItem& item = Item(rule, StairText("2.5", 0));
    CConclusionRowList rows;
    CStairWinKReport(m_report.get()).Write(item, rows, 2);
    const std::vector<std::string> t = LastTable();
    // B1 is still in the building, yet only L1 is listed: one staircase row plus the four fixed
    // ones. L2 passes with 1.00.
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[1], "L1|3.00|2.50|不满足");
    EXPECT_NE(Text().find("注：本表只列出窗K超标的楼梯间"), std::string::npos);
  }
}

TEST_F(StairVisTest, an_undetermined_staircase_check_stays_undetermined) {
  // A limit the rule leaves unsourced: the item is undetermined, and so is its conclusion row.
  Room("L1", "楼梯间", 2.0, 1.5);
  CReportRule rule;
  // LK is declared but never given a value, and VALUE refers to it, so there is nothing to compare
  // with.
  CReportItem& item = Item(rule, "ITEM StairWinK \"楼梯间外窗\" { DECLARE \"开间外窗面积\" AS K PREC 2; "
                                 "DECLARE \"窗K限值\" LK PREC 2; "
                                 "VALIDATE { REQ = 2; TradeOff = 1; REF = \"第4.2.3条\"; DESC = \"限值\"; VALUE = \"[LK]\"; } }");
  CConclusionRowList rows;
  const int status = CStairWinKReport(m_report.get()).Write(item, rows, 2);
  // -2 must reach both the return value and the conclusion row, and not turn into a failure (-1)
  // or a check that is not needed (0).
  ASSERT_EQ(status, -2);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->m_status, -2);
  EXPECT_EQ(rows[0]->m_sResult, "未知结论");
}

namespace {

// With windows 1.5 m high VT is 0.15 × w, so a room passes the limit of 0.35 from a width of about
// 2.34 m.
std::string SpcVisText(int number) {
  return StrFormat("ITEM SpcVisTransmit \"房间透射比\" { NUMBER = %d; "
                   "DECLARE \"开间外窗面积\" AS WA PREC 2; DECLARE \"开间可见光透射比\" AS VT PREC 2; "
                   "DECLARE \"开间窗地比\" AS WG PREC 2; DECLARE \"限值-开间可见光透射比\" LV PREC 2; "
                   "VT = \"WA * 0.1\"; LV = 0.35; "
                   "VALIDATE { REQ = 2; TradeOff = 1; REF = \"第4.2.5条\"; DESC = \"透射比≥0.35\"; VALUE = VT >= LV; } }",
                   number);
}

} // namespace

// The rule takes a room's transmittance as its window area / 10 (windows w × 1.5 m).
TEST_F(StairVisTest, room_transmittance_all_passing_gives_the_least_favourable_room_alone) {
  // The values are 0.45, 0.39 and 0.60. The lowest belongs to the middle room, so taking simply
  // the first or the last room would not pass.
  for (const auto& [code, w] : std::vector<std::pair<const char*, double>>{{"A101", 3.0}, {"A102", 2.6}, {"A103", 4.0}})
    Room(code, "卧室", w, 1.5);
  CReportRule rule;
  CReportItem& item = Item(rule, SpcVisText(10));
  CConclusionRowList rows;
  CSpcVisTransmitReport(m_report.get()).Write(item, rows, 2);
  const std::vector<std::string> t = LastTable();
  // NUMBER 10 leaves space for all three rooms, but when all pass only one room row joins the four
  // fixed rows.
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(t[0], "房间编号|窗地比|最不利窗编号|最不利透射比|透射比限值");
  // Only the text before the first "|" is compared, which is the room number cell with its remark.
  EXPECT_EQ(t[1].substr(0, t[1].find('|')), "A102(最不利房间)");
  EXPECT_NE(t[1].find("|0.39|"), std::string::npos) << t[1];
  EXPECT_EQ(t[2], "标准依据|第4.2.5条");
  EXPECT_EQ(t[4], "结论|满足");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->m_status, 1);
}

TEST_F(StairVisTest, room_transmittance_failing_rooms_up_to_number_keep_the_failure_despite_trade_off) {
  // The values are 0.45, 0.30 and 0.15, so A102 and A103 fail against 0.35.
  for (const auto& [code, w] : std::vector<std::pair<const char*, double>>{{"A101", 3.0}, {"A102", 2.0}, {"A103", 1.0}})
    Room(code, "卧室", w, 1.5);
  CReportRule rule;
  CReportItem& item = Item(rule, SpcVisText(2));
  CConclusionRowList rows;
  CSpcVisTransmitReport(m_report.get()).Write(item, rows, 2);
  const std::vector<std::string> t = LastTable();
  ASSERT_EQ(t.size(), 6u);
  // Failing rooms come worst first: A103 (0.15) stands before A102 (0.30), the reverse of the
  // order they were added in.
  EXPECT_EQ(t[1].substr(0, t[1].find('|')), "A103");
  EXPECT_EQ(t[2].substr(0, t[2].find('|')), "A102");
  EXPECT_EQ(t[5], "结论|不满足");
  ASSERT_EQ(rows.size(), 1u);
  // The item has TradeOff = 1, yet the row carries the plain failure -1.
  EXPECT_EQ(rows[0]->m_status, -1);
}
