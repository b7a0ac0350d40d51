// SectionWritersTest.cpp - the shared conventions of the section writers (row status, conclusion row,
// the number an attribute stands for) and the sections "ShapeCoef", "FloorTable", "Remark" and
// "ValidateItem" written into a document and read back cell by cell.
#include "report/CEnergyReport.h"
#include "report/SectionConventions.h"
#include "envelope/CFloorTableReport.h"
#include "envelope/CRemarkReport.h"
#include "envelope/CShapeCoefReport.h"
#include "envelope/CValidateItemReport.h"

#include "core/model/QuantityFixture.h"
#include "core/rules/ItemTestUtil.h"
#include "report/writer/WriterTestSupport.h"

#include "rules/framework/CRItemAttrib.h"
#include "rules/language/CRExpress.h"
#include "rules/items/CRShapeCoefItem.h"
#include "rules/language/CROperand.h"
#include "app/CurWorkSet.h"
#include "settings/CCurEnvSetting.h"
#include "settings/TWorkSet.h"
#include "rules/framework/CheckRowNotes.h"

#include "office/WordDocument.h"
#include "office/WordTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using writertest::TempFolder;

// An undetermined item keeps -2 and an item that needs no check 0, whatever the writer's pass flag:
// neither becomes a pass nor a failure (a not-needed item's pass flag is off where the writer sets it
// from "status is 1").
TEST(SectionConventions, an_undetermined_item_keeps_minus_two_in_every_row) {
  // Of the failing results, -1 becomes -3 only where the trade-off flag is set: {-1, false, true}
  // gives -3, {-1, false, false} stays -1. A result that already is -3 comes out as -3, so the
  // mapping can be applied to its own result.
  const struct {
    int item;
    bool pass, tradeOff;
    int row;
  } cases[] = {
      {-2, true, false, -2}, {-2, false, true, -2}, {-2, false, false, -2},
      {1, true, false, 1},   {-1, false, false, -1}, {-1, false, true, -3}, {-3, false, true, -3},
      {0, true, true, 0},    {0, false, true, 0},    {0, false, false, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ItemRowStatus(c.item, c.pass, c.tradeOff), c.row) << c.item << " " << c.pass << " " << c.tradeOff;
}

TEST(SectionConventions, the_conclusion_row_of_a_failure_with_trade_off_carries_minus_three) {
  CReportRule rule;
  // LoadItems is given no rule, yet the items turn up in `rule`: the rule has to be constructed
  // before the call.
  LoadItems("ITEM Plain \"可权衡\" { VALIDATE { REQ = 2; TradeOff = 1; VALUE = 1; } }\n"
            "ITEM Plain \"不可权衡\" { VALIDATE { REQ = 1; TradeOff = 0; VALUE = 1; } }\n");
  ASSERT_EQ(rule.m_items.Length(), 2);
  // `item` is the index into the two items above. Item 0 allows the trade-off, so its -1 turns
  // into -3, while its -2 and 1 pass through; item 1 does not, so its -1 stays -1.
  const struct {
    int item, status, row;
  } cases[] = {{0, -1, -3}, {0, -2, -2}, {0, 1, 1}, {1, -1, -1}, {1, -2, -2}};
  for (const auto& c : cases) {
    // A fresh list for each case, so that rows[0] is the row this call appended.
    CConclusionRowList rows;
    // The returned status and the one stored in the row have to agree, since a caller may use
    // either.
    EXPECT_EQ(AppendConclusionRow(rows, rule.m_items[c.item], "文字", c.status), c.row);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->m_status, c.row);
    EXPECT_EQ(rows[0]->m_sResult, "文字");
    // The row carries the REQ of its item's VALIDATE block, 2 for the first item and 1 for the
    // second, whatever the status.
    EXPECT_EQ(rows[0]->m_iReq, c.item == 0 ? 2 : 1);
  }
}

TEST(SectionConventions, an_attribute_stands_for_its_limit_only_when_assigned_with_less_equal) {
  CRItemAttrib a;
  // Value and limit differ, so the number returned tells which of the two was read.
  a.m_dValue = 1.5;
  a.m_dLimit = 2.5;
  a.m_nPrec = 3;
  const struct {
    int state, compare;
    double value;
    int precision;
  } cases[] = {
      {CRItemAttrib::kToAssign, CRExpress::kLessEqual, 2.5, 3},
      {CRItemAttrib::kToAssign, CRExpress::kLess, 1.5, 3},
      {CRItemAttrib::kComputed, CRExpress::kLessEqual, 1.5, 3},
      {CRItemAttrib::kGiven, CRExpress::kLessEqual, 1.5, -7}, // a given value leaves the precision alone
  };
  for (const auto& c : cases) {
    a.m_state = c.state;
    a.m_compare = c.compare;
    // -7 is a marker that differs from the attribute's precision of 3: finding it again after the
    // call shows that the precision was not written.
    int precision = -7;
    EXPECT_DOUBLE_EQ(GetAttribValue(a, &precision), c.value) << c.state << " " << c.compare;
    EXPECT_EQ(precision, c.precision) << c.state;
  }
}

namespace {

// A report on a fresh document of the writer fixture's template.
class SectionWriterTest : public writertest::WriterTest {
protected:
  // The base fixture is set up first; the report then gets pointers to the building and the rule
  // held by this fixture. Writing needs an open document, so a template that fails to open ends
  // the set-up here.
  void SetUp() override {
    WriterTest::SetUp();
    m_report = std::make_unique<CEnergyReport>(&m_qb.Building(), &m_rule, 0);
    ASSERT_TRUE(m_report->m_writer.Open(writertest::MakeReportTemplate(m_dir)));
  }
  // The report goes before the base fixture is torn down, because it still points at the building
  // and the rule.
  void TearDown() override {
    m_report.reset();
    WriterTest::TearDown();
  }
  // Needs a live report with its document open, so it is usable only between SetUp and TearDown.
  office::Document& Doc() { return *m_report->m_writer.GetDocument(); }
  // A paragraph of its own at the end, as the heading before each section gives it.
  void NewSection() {
    // An earlier case may have left the writer elsewhere; moving to the end first keeps the new
    // paragraph behind everything already written.
    m_report->m_writer.GoToEnd();
    m_report->m_writer.TypeText("\r\n");
  }
  // The cells of the last table, row by row, "|" between cells.
  std::vector<std::string> LastTable() {
    // Reads whichever table is last in the document, so call it right after the Write under test.
    // No table gives an empty list.
    std::vector<std::string> rows;
    if (Doc().TableCount() == 0)
      return rows;
    // Tables, rows and cells count from 1, so the count is also the index of the last table. Cells
    // are counted row by row, as the rows need not have the same number of them.
    const office::Table t = Doc().TableItem(Doc().TableCount());
    for (int r = 1; r <= t.RowCount(); ++r) {
      std::string line;
      for (int c = 1; c <= t.CellCount(r); ++c)
        line += (c > 1 ? "|" : "") + t.CellText(r, c);
      rows.push_back(line);
    }
    return rows;
  }

  // Members are destroyed in reverse order: the report, declared last, goes before the building
  // and the rule it points at. Keep it last.
  TempFolder m_dir;
  CReportRule m_rule;
  QuantityBuilding m_qb;
  std::unique_ptr<CEnergyReport> m_report;
};

} // namespace

TEST_F(SectionWriterTest, shape_coefficient_rows_label_shape_and_trailer) {
  // The expected cells are built from the writer's own text constants, so the test follows a
  // change in their wording and checks only where each one appears.
  const std::string kSurface = std::string("外表面积|－（") + kNoStoredSurfaceText + "）";
  const std::string kVolume = std::string("建筑体积|－（") + kNoStoredVolumeText + "）";
  const std::string kCoef = std::string("－（") + kNoShapeCoefText + "）";
  const struct {
    const char* what;
    std::string item;
    std::vector<std::string> table;
    // How many conclusion rows the writer must append: 1 for the item with a VALIDATE block, 0 for
    // those without.
    int conclusions;
  } cases[] = {
      // The fixture's project stored no building data: each figure reads "－" and why, never 0.00.
      {"no requirement, no shape: three rows, no conclusion row", "ITEM ShapeCoef \"体形系数\" { }",
       {kSurface, kVolume, "体形系数|" + kCoef}, 0},
      {"another name reads 体型系数; ShapeShow adds the shape (point-like unless the type is 1)",
       "ITEM ShapeCoef \"建筑体型\" { ShapeShow = 1; }",
       {kSurface, kVolume, "体型系数|" + kCoef, "建筑形状|点状"}, 0},
      {"an unsourced limit: undetermined, never a verdict",
       "ITEM ShapeCoef \"体形系数\" { VALIDATE { REQ = 2; REF = \"第4.1.3条\"; DESC = \"≤[LS]\"; VALUE = \"[LS]\"; } }",
       {kSurface, kVolume, "体形系数|" + kCoef, "标准依据|第4.1.3条", "标准要求|≤[LS]", "结论|未知结论"}, 1},
  };
  // These are the current settings, not a copy of the fixture's, so the building type is saved
  // here and put back at the end.
  CCurEnvSetting& env = GetCurEnvSetting();
  const int type = env.GetBuildingType();
  // Makes the second case read 点状 whatever type was set before.
  env.SetBuildingType(2);
  for (const auto& c : cases) {
    CReportRule rule;
    LoadItems(c.item + "\n");
    // The report has to look at the rule that holds the item being written, not at the fixture's
    // empty one.
    m_report->m_pRule = &rule;
    rule.m_items[0].EvaluateSelfAttribFromRules();
    CConclusionRowList rows;
    NewSection();
    CShapeCoefReport(m_report.get()).Write(rule.m_items[0], rows, 1);
    std::vector<std::string> table = LastTable();
    EXPECT_EQ(table, c.table) << c.what;
    ASSERT_EQ(static_cast<int>(rows.size()), c.conclusions) << c.what;
    if (c.conclusions) {
      EXPECT_EQ(rows[0]->m_status, -2) << c.what;
      EXPECT_EQ(rows[0]->m_sResult, "未知结论");
    }
    // Put back before `rule` goes out of scope, or the report would keep a pointer to a destroyed
    // object.
    m_report->m_pRule = &m_rule;
  }
  // Type 1 is strip-like.
  env.SetBuildingType(1);
  CReportRule rule;
  LoadItems("ITEM ShapeCoef \"体形系数\" { ShapeShow = 1; }\n");
  CConclusionRowList rows;
  NewSection();
  CShapeCoefReport(m_report.get()).Write(rule.m_items[0], rows, 1);
  // Without a VALIDATE block no trailer follows, so the shape is the last row.
  EXPECT_EQ(LastTable().back(), "建筑形状|条状");
  env.SetBuildingType(type);
}

// A net volume (the spaces' own Volume, of a gbXML file whose surfaces do not close): the volume's
// figure says so, and that the coefficient is overstated; an enclosed volume stands alone.
TEST_F(SectionWriterTest, shape_coefficient_of_a_net_volume_says_so) {
  // The stored figures: those of the building's own working set.
  SEBuilding& b = m_qb.Building();
  // The building is given a working set local to this test; the previous one is kept to be
  // restored.
  TWorkSet* previous = b.GetWorkSet();
  TWorkSet ws;
  b.SetWorkSet(&ws);
  CCurEnvSetting& env = ws.m_curEnvSetting;
  env.SetBuildingArea(120.0); // stored with them: the figures were worked out
  // The figures fit together: 100 / 400 = 0.25, the stored coefficient.
  env.SetBuildingExtSurfArea(100.0);
  env.SetBuildingVolumn(400.0);
  env.SetBuildingShapeCoe(0.25);
  for (const bool net : {false, true}) {
    SCOPED_TRACE(net);
    b.SetVolumeNet(net);
    CReportRule rule;
    LoadItems("ITEM ShapeCoef \"体形系数\" { }\n");
    CConclusionRowList rows;
    NewSection();
    CShapeCoefReport(m_report.get()).Write(rule.m_items[0], rows, 1);
    const std::vector<std::string> table = LastTable();
    ASSERT_EQ(table.size(), 3u);
    // Only the volume's cell depends on the flag; the coefficient's row below reads the same in
    // both rounds.
    EXPECT_EQ(table[1], net ? "建筑体积|400.00（" + std::string(kNetVolumeText) + "）" : std::string("建筑体积|400.00"));
    EXPECT_EQ(table[2], "体形系数|0.25");
  }
  b.SetVolumeNet(false);
  // `ws` dies with this test body, before TearDown runs, so the building must not point at it any
  // longer.
  b.SetWorkSet(previous);
}

TEST_F(SectionWriterTest, storey_heights_against_the_limit) {
  m_qb.AddStorey(99);
  // The storey cells and the conclusion choose their words separately: with MaxOverNum = 1 the
  // cells read 适宜 and 不适宜 under either REQ, while the conclusion reads 适宜 for REQ 1 and 满足 for REQ
  // 2.
  const struct {
    const char* what;
    std::string settings;
    int req;
    std::vector<double> heights;
    std::vector<std::string> storeyCells; // column 4
    std::string conclusion;
    int status; // of the conclusion row; 99 none
  } cases[] = {
      {"3.3004 is 3.300 at three decimals", "FloorHeightLimit = 3.3;", 2, {3.3004}, {"满足"}, "满足", 1},
      {"one storey of two over, one allowed, REQ 1", "FloorHeightLimit = 3.0; MaxOverNum = 1;", 1, {3.0, 3.6},
       {"适宜", "不适宜"}, "适宜", 1},
      {"one storey of two over, one allowed, REQ 2", "FloorHeightLimit = 3.0; MaxOverNum = 1;", 2, {3.0, 3.6},
       {"适宜", "不适宜"}, "满足", 1},
      {"When false: the storey still fails, the item does not", "FloorHeightLimit = 3.0; When = 0;", 2, {3.6},
       {"不满足"}, "满足", 1},
      {"failing with trade-off: 不满足 in the document, -3 in the row", "FloorHeightLimit = 3.0;", 2, {3.6},
       {"不满足"}, "不满足", -3},
      {"no requirement: no trailer, no row", "FloorHeightLimit = 3.0;", 0, {3.6}, {"不满足"}, "", 99},
  };
  for (const auto& c : cases) {
    // The cases share one building; without the reset the storeys of the case before would add
    // rows to this table.
    m_qb.Building().GetLstNatureFloor1().Reset();
    int n = 0;
    for (double h : c.heights) {
      auto* d = new XFloorData;
      d->m_nFloor = ++n;
      d->m_dHeight = h;
      m_qb.Building().GetLstNatureFloor1().Append(d);
    }
    CReportRule rule;
    // VALUE = 1 would pass on its own, so a 不满足 in the conclusion can come only from the storey
    // heights. TradeOff = 1 holds for each case, which is why the failing one expects -3.
    LoadItems("ITEM FloorTable \"层高\" { " + c.settings + " VALIDATE { REQ = " + std::to_string(c.req) +
              "; TradeOff = 1; REF = \"条文\"; DESC = \"层高≤限值\"; VALUE = 1; } }\n");
    rule.m_items[0].EvaluateSelfAttribFromRules();
    CConclusionRowList rows;
    CFloorTableReport(m_report.get()).Write(rule.m_items[0], rows, 1);
    const std::vector<std::string> table = LastTable();
    // One heading row, one row per storey and, where REQ is not 0, three trailer rows (basis,
    // requirement, conclusion): two storeys under REQ 1 give 2 + 1 + 3 = 6.
    ASSERT_EQ(table.size(), c.heights.size() + 1 + (c.req ? 3 : 0)) << c.what;
    EXPECT_EQ(table[0], "楼层|层高|层高限值|结论") << c.what;
    for (size_t i = 0; i < c.storeyCells.size(); ++i) {
      const std::string& row = table[i + 1];
      EXPECT_EQ(row.substr(row.rfind('|') + 1), c.storeyCells[i]) << c.what;
    }
    // The case is found by its label: keep "3.3004" in it, or this check is silently passed over.
    if (std::string(c.what).find("3.3004") != std::string::npos) {
      EXPECT_EQ(table[1], "1|3.300|3.300|满足");
    }
    // Without a trailer the last row is a storey's, so the checks on the conclusion below do not
    // apply.
    if (c.status == 99) {
      EXPECT_TRUE(rows.empty()) << c.what;
      continue;
    }
    EXPECT_EQ(table.back(), "结论|" + c.conclusion) << c.what;
    ASSERT_EQ(rows.size(), 1u) << c.what;
    EXPECT_EQ(rows[0]->m_status, c.status) << c.what;
    EXPECT_EQ(rows[0]->m_sResult, c.conclusion) << c.what;
  }
}

TEST_F(SectionWriterTest, remark_types_text_assignments_only) {
  CReportRule rule;
  // The numbers A and C stand between the texts, so the result shows both that they are left out
  // and that the texts keep their order.
  LoadItems("ITEM Remark \"说明\" { TITLE = \"标题行\"; A = 3; B = \"第一行\"; C = 2.5; D = \"第二行\"; }\n");
  NewSection();
  const std::string before = Doc().Text();
  CRemarkReport(m_report.get()).Write(rule.m_items[0]);
  const std::string text = Doc().Text();
  ASSERT_GT(text.size(), before.size());
  // Cut from the title on, which leaves out the paragraph NewSection typed.
  const std::string added = text.substr(text.find("标题行"));
  EXPECT_EQ(added, "标题行\r第一行\r第二行\r\r") << added; // the last mark ends the document
}

TEST_F(SectionWriterTest, validate_item_shows_the_first_finding_and_always_adds_its_row) {
  const struct {
    const char* what;
    std::string item;
    std::string result;
    int status;
    int req;
  } cases[] = {
      {"passing", "VALIDATE { REQ = 2; REF = \"条文\"; DESC = \"必须\"; VALUE = 1; }", "满足", 1, 2},
      {"REQ 0 still adds its row", "VALIDATE { REQ = 0; REF = \"条文\"; DESC = \"必须\"; VALUE = 1; }", "", 0, 0},
      {"undetermined", "VALIDATE { REQ = 2; REF = \"条文\"; DESC = \"≤[LS]\"; VALUE = \"[LS]\"; }", "未知结论", -2, 2},
  };
  for (const auto& c : cases) {
    CReportRule rule;
    LoadItems("ITEM ValidateItem \"单项\" { " + c.item + " }\n");
    rule.m_items[0].EvaluateSelfAttribFromRules();
    // The item is validated here separately, and the findings serve as the expected texts and
    // status for what the writer prints.
    CRItemCheckList probe;
    const int status = rule.m_items[0].Validate(probe, &m_qb.Building());
    CConclusionRowList rows;
    NewSection();
    CValidateItemReport(m_report.get()).Write(rule.m_items[0], rows);
    // No finding means no conclusion row, and the last table would then be that of an earlier
    // case.
    if (probe.Length() == 0) {
      EXPECT_TRUE(rows.empty()) << c.what;
      continue;
    }
    const std::vector<std::string> table = LastTable();
    // The section is the trailer alone, without a heading row, and REQ 0 does not shorten it.
    ASSERT_EQ(table.size(), 3u) << c.what;
    EXPECT_EQ(table[0], "标准依据|条文") << c.what;
    EXPECT_EQ(table[1], "标准要求|" + probe[0].m_sRequire) << c.what;
    EXPECT_EQ(table[2], "结论|" + probe[0].m_sResult) << c.what;
    ASSERT_EQ(rows.size(), 1u) << c.what;
    EXPECT_EQ(rows[0]->m_status, status) << c.what;
    EXPECT_EQ(rows[0]->m_iReq, c.req) << c.what;
    EXPECT_EQ(rows[0]->m_sName, "单项") << c.what;
    // An empty expected word means the case fixes none; the table is then compared with the
    // finding only.
    if (!c.result.empty()) {
      EXPECT_EQ(probe[0].m_sResult, c.result) << c.what;
    }
  }
}
