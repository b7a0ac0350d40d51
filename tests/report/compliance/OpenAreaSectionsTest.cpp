// OpenAreaSectionsTest.cpp - the openable-area sections ("OpenArea", "OpenWallRatio",
// "WinGrdRatio", "OpGrdOpWinRatio") written into a document and read back cell by cell; the room
// ratios are worked out by hand from the fixture's opening areas.
#include "report/CEnergyReport.h"
#include "envelope/CWinTableReport.h"
#include "report/COpenAreaCheckDlg.h"

#include "core/model/QuantityFixture.h"
#include "core/rules/ItemTestUtil.h"
#include "report/writer/WriterTestSupport.h"
#include "support/ScopedGlobals.h"
#include "writer/CWordTable.h"

#include "base/AdsOut.h"

#include "app/CurWorkSet.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "office/WordDocument.h"
#include "office/WordTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <exception>
#include <numbers>
#include <string>
#include <vector>

using writertest::TempFolder;

namespace {

class OpenAreaTest : public writertest::WriterTest {
protected:
  void SetUp() override {
    WriterTest::SetUp();
    m_qb.Building().SetWorkSet(&m_ws);
    m_storey = m_qb.AddStorey(1);
    m_report = std::make_unique<CEnergyReport>(&m_qb.Building(), &m_rule, 0);
    ASSERT_TRUE(m_report->m_writer.Open(writertest::MakeReportTemplate(m_dir)));
  }
  void TearDown() override {
    m_report.reset();
    WriterTest::TearDown();
  }
  // A 20 m² room with `windows` windows of 2 m² (labels C1, C2, ...; no opening type: open 0.3) and
  // `doors` doors of 2 m² (M1, ...; open 1.0) in its south wall.
  SESpace* Room(SEStorey* st, const std::string& code, int windows, int doors) {
    SESpace* sp = m_qb.AddSpace(st, "卧室", true, 20.0);
    sp->SetCode(code);
    sp->SetDesc("卧室");
    const double x = 10.0 * m_rooms++;
    SEWall* wall = m_qb.AddWall(st, sp, x, 0, x + 6, 0, -std::numbers::pi / 2, Vesk::kSouth);
    sp->AddWall(wall);
    for (int i = 1; i <= windows; ++i)
      m_qb.AddWindow(wall, 2.0, 1.0)->SetLabel(("C" + std::to_string(i)).c_str());
    for (int i = 1; i <= doors; ++i) {
      SEWindow* d = m_qb.AddWindow(wall, 2.0, 1.0);
      d->SetEnclosureType(SEEnclosure::kExtDoor);
      d->SetLabel(("M" + std::to_string(i)).c_str());
    }
    return sp;
  }
  CReportItem& Item(CReportRule& rule, const std::string& text) {
    LoadItems(text + "\n");
    rule.m_items[0].EvaluateAttrib(m_qb.Building());
    return rule.m_items[0];
  }
  office::Document& Doc() { return *m_report->m_writer.GetDocument(); }
  std::vector<std::string> Table(int index) {
    std::vector<std::string> rows;
    const office::Table t = Doc().TableItem(index);
    for (int r = 1; r <= t.RowCount(); ++r) {
      // Cells covered by a merge above are passed over.
      std::string line;
      bool first = true;
      for (int c = 1; c <= t.CellCount(r); ++c) {
        std::string cell;
        try {
          cell = t.CellText(r, c);
        } catch (const std::exception&) {
          continue;
        }
        line += (first ? "" : "|") + cell;
        first = false;
      }
      rows.push_back(line);
    }
    return rows;
  }
  std::string Text() { return Doc().Content().Text(); }

  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet, CVesStdSetting()};
  ScopedValue<int> m_doors{g_bCountDoorsInOpenArea, 1};
  TempFolder m_dir;
  CReportRule m_rule;
  TWorkSet m_ws;
  QuantityBuilding m_qb;
  SEStorey* m_storey = nullptr;
  int m_rooms = 0;
  std::unique_ptr<CEnergyReport> m_report;
};

std::string OpenAreaText(const char* key, int list, const char* value, const char* extra = "") {
  return std::string("ITEM ") + key + " \"外窗可开启面积\" { LIST = " + std::to_string(list) +
         "; DECLARE \"开地比\" AS og PREC 2; DECLARE \"开窗比\" AS ow PREC 2; DECLARE \"开幕比\" AS oc PREC 2; "
         "DECLARE \"窗地比\" AS wg PREC 2; DECLARE \"开墙比\" AS opwall PREC 3; " + extra +
         "VALIDATE { REQ = 2; TradeOff = 0; REF = \"第4.2.5条\"; DESC = \"开启面积\"; VALUE = " + value + "; } }";
}

} // namespace

TEST_F(OpenAreaTest, room_ratios_worked_out_by_hand) {
  // Two windows of 2 m² (0.3 open) and a door of 2 m² (1.0 open) in 20 m²: wg 4/20 = 0.20,
  // og 3.2/20 = 0.16, ow 1.2/4 = 0.30, oh 3.2/6 = 0.533, no curtain wall: oc cannot be formed.
  SESpace* sp = Room(m_storey, "R1", 2, 1);
  COpenAreaRoom room(*sp, true, false);
  ASSERT_EQ(room.m_openings.size(), 3u);
  EXPECT_DOUBLE_EQ(room.m_wg, 0.2);
  EXPECT_DOUBLE_EQ(room.m_og, 0.16);
  EXPECT_DOUBLE_EQ(room.m_ow, 0.3);
  EXPECT_DOUBLE_EQ(room.m_oh, 3.2 / 6.0);
  EXPECT_EQ(room.m_oc, -2.0);
  EXPECT_EQ(room.m_openings[2]->KindName(), std::string("外门"));
  EXPECT_EQ(COpenAreaOpening::KindName(7), std::string("未知"));
  // Without doors only the two windows count.
  g_bCountDoorsInOpenArea = 0;
  COpenAreaRoom windows(*sp, true, false);
  ASSERT_EQ(windows.m_openings.size(), 2u);
  EXPECT_DOUBLE_EQ(windows.m_og, 0.06);
  EXPECT_DOUBLE_EQ(windows.m_oh, 0.3);
}

// A window (2 m², 0.3 open), a door (2 m², 1.0) and a curtain-wall opening (3 m², 0.3) in the
// 20 m² room whose south wall is 6 m × 3 m: the curtain wall is transparent (wg), open (og), its own
// ratio (oc) and part of the open facade (opwall), but no window or door (ow, oh).
TEST_F(OpenAreaTest, curtain_wall_openings_count_in_wg_og_oc_and_opwall) {
  SESpace* sp = Room(m_storey, "R1", 1, 1);
  SEWall* wall = sp->GetWalls()[0];
  SEWindow* curtain = m_qb.AddWindow(wall, 3.0, 1.0);
  curtain->SetLabel("MQ1");
  curtain->SetFeature(SEEnclosure::kCurtainWall, true);
  COpenAreaRoom room(*sp, true, false);
  ASSERT_EQ(room.m_openings.size(), 3u);
  EXPECT_EQ(room.m_openings[2]->KindName(), std::string("幕墙"));
  EXPECT_DOUBLE_EQ(room.m_dFacadeArea, 18.0);
  EXPECT_DOUBLE_EQ(room.m_wg, (2.0 + 3.0) / 20.0);
  EXPECT_DOUBLE_EQ(room.m_og, (0.6 + 2.0 + 0.9) / 20.0);
  EXPECT_DOUBLE_EQ(room.m_oh, (0.6 + 2.0) / 4.0);
  EXPECT_DOUBLE_EQ(room.m_ow, 0.3);
  EXPECT_DOUBLE_EQ(room.m_oc, 0.3);
  EXPECT_DOUBLE_EQ(room.m_opwall, (0.9 + 0.6) / 18.0);
  // A curtain wall opening half: oc and opwall follow it alone.
  room.m_openings[2]->m_dOpenRatio = 0.5;
  room.CalcRatios();
  EXPECT_DOUBLE_EQ(room.m_oc, 0.5);
  EXPECT_DOUBLE_EQ(room.m_ow, 0.3);
  EXPECT_DOUBLE_EQ(room.m_oh, (0.6 + 2.0) / 4.0);
  EXPECT_DOUBLE_EQ(room.m_og, (0.6 + 2.0 + 1.5) / 20.0);
  EXPECT_DOUBLE_EQ(room.m_opwall, (1.5 + 0.6) / 18.0);
}

TEST_F(OpenAreaTest, open_area_table_with_merged_rooms_and_a_code_met_twice) {
  Room(m_storey, "R1", 2, 1);
  SEStorey* second = m_qb.AddStorey(2, 1, 3.0);
  Room(second, "R1@2", 1, 0); // the same room code: judged once, on the first storey
  Room(second, "R2", 1, 0);   // og 0.6/20 = 0.03: fails og >= 0.05
  CReportRule rule;
  // oc cannot be formed and counts as 1: "oc >= 0.3" holds.
  CReportItem& item = Item(rule, OpenAreaText("OpenArea", 1, "og >= 0.05 && oc >= 0.3"));
  CConclusionRowList rows;
  CWinTableReport(m_report.get()).Write(item, rows);
  ASSERT_EQ(Doc().TableCount(), 2); // the room table, the check table
  const std::vector<std::string> t = Table(1);
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(t[0], "楼层|房间编号|房间面积（m2）|门窗编号|门窗面积（m2）|开启比例|门窗类型|透光面积/房间面积|"
                  "开启面积/房间面积|外窗开启比|幕墙开启比|结论");
  EXPECT_EQ(t[1], "1|R1|20.00|C1|2.00|0.30|外窗|0.20|0.16|0.30|－|满足");
  EXPECT_EQ(t[2], "C2|2.00|0.30|外窗");
  EXPECT_EQ(t[3], "M1|2.00|1.00|外门");
  EXPECT_EQ(t[4], "2|R2|20.00|C1|2.00|0.30|外窗|0.10|0.03|0.30|－|不满足");
  const std::vector<std::string> check = Table(2);
  ASSERT_EQ(check.size(), 3u);
  EXPECT_EQ(check[0], "标准依据|第4.2.5条");
  EXPECT_EQ(check[1], "标准要求|开启面积");
  EXPECT_EQ(check[2], "结论|不满足");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->m_status, -1);
}

// A room just below its limit: og 0.6/20 = 0.03 against og >= 0.0333 (one thirtieth, reading 0.03 at
// the item's two decimals too) prints 0.030 beside its failure, never its limit's digits.
TEST_F(OpenAreaTest, a_room_just_below_its_limit_reads_apart_from_it) {
  Room(m_storey, "R1", 1, 0);
  CReportRule rule;
  CReportItem& item = Item(rule, OpenAreaText("OpenArea", 1, "og >= 0.0333"));
  CConclusionRowList rows;
  CWinTableReport(m_report.get()).Write(item, rows);
  const std::vector<std::string> t = Table(1);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[1], "1|R1|20.00|C1|2.00|0.30|外窗|0.10|0.030|0.30|－|不满足");
}

TEST_F(OpenAreaTest, other_layouts_and_the_door_ratio_column) {
  Room(m_storey, "R1", 2, 1);
  struct Case {
    const char* key;
    const char* extra;
    int doors;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"OpenArea", "DECLARE \"开洞比\" AS oh PREC 3; ", 1,
       {"楼层|房间编号|房间面积（m2）|门窗编号|门窗面积（m2）|开启比例|门窗类型|透光面积/房间面积|开启面积/房间面积|"
        "门窗开启比|幕墙开启比|结论",
        "1|R1|20.00|C1|2.00|0.30|外窗|0.20|0.16|0.533|－|满足"}},
      {"OpGrdOpWinRatio", "", 1,
       {"楼层|房间编号|房间面积（m2）|门窗编号|门窗面积（m2）|开启比例|门窗类型|通风开口面积/房间面积|"
        "通风开口面积/外窗面积|结论",
        "1|R1|20.00|C1|2.00|0.30|外窗|0.16|0.30|满足"}},
      // Doors do not count: og 1.2/20 = 0.06; opwall 1.2 over the facade.
      {"OpenWallRatio", "", 0,
       {"楼层|房间编号|房间面积（m2）|立面面积（m2）|门窗编号|门窗面积（m2）|开启比例|门窗类型|开启面积/房间面积|"
        "开启立面比|结论"}},
      {"WinGrdRatio", "", 0,
       {"楼层|房间编号|房间面积|窗编号|窗面积|窗类型|窗地比|结论", "1|R1|20.00|C1|2.00|外窗|0.20|满足"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    g_bCountDoorsInOpenArea = c.doors;
    CReportRule rule;
    CReportItem& item = Item(rule, OpenAreaText(c.key, 1, "og >= 0.05", c.extra));
    CConclusionRowList rows;
    const int before = Doc().TableCount();
    std::unique_ptr<CWinTableReport> w;
    if (std::string(c.key) == "OpenArea")
      w = std::make_unique<CWinTableReport>(m_report.get());
    else if (std::string(c.key) == "OpGrdOpWinRatio")
      w = std::make_unique<COpGrdOpWinRatioReport>(m_report.get());
    else if (std::string(c.key) == "OpenWallRatio")
      w = std::make_unique<COpenWallRatioReport>(m_report.get());
    else
      w = std::make_unique<CWinGrdRatioReport>(m_report.get());
    w->Write(item, rows);
    ASSERT_EQ(Doc().TableCount(), before + 2);
    const std::vector<std::string> t = Table(before + 1);
    ASSERT_EQ(t.size(), 1u + (c.doors ? 3u : 2u));
    for (size_t i = 0; i < c.rows.size(); ++i)
      EXPECT_EQ(t[i], c.rows[i]);
    if (std::string(c.key) == "OpenWallRatio") {
      const double facade = m_qb.Building().GetStoreys()[0].GetSpaces()[0].CalEnvelopArea(-1);
      char cell[128];
      std::snprintf(cell, sizeof cell, "%.2f|C1|2.00|0.30|外窗|0.06|%.3f|满足", facade, 1.2 / facade);
      EXPECT_EQ(t[1], std::string("1|R1|20.00|") + cell);
    }
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->m_status, 1);
  }
}

// The window-to-floor section takes the rooms its check judges: rooms without codes each on their
// own, a main room by the kind its name says (客厅, 主卧 at 2/20 = 0.10, failing 1/7), a bathroom left
// out, a room whose name says no kind (房间A1) listed without verdict; section and check conclude
// alike.
TEST_F(OpenAreaTest, window_to_floor_section_takes_the_rooms_its_check_judges) {
  for (const char* name : {"客厅", "主卧", "卫生间", "房间A1"}) {
    SESpace* sp = Room(m_storey, "", 1, 0);
    sp->SetUsage(""); // no type of its own: the name says what the room is
    sp->SetDesc(name);
  }
  CReportRule rule;
  CReportItem& item = Item(rule, OpenAreaText("WinGrdRatio", 1, "wg >= 0.142857", "FILTER = \"卧室,书房,起居室\"; "));
  CRItemCheckList checks;
  const int checked = item.Validate(checks, &m_qb.Building());
  EXPECT_EQ(checked, Vesk::kCheckFailed);
  CConclusionRowList rows;
  CWinGrdRatioReport(m_report.get()).Write(item, rows);
  const std::vector<std::string> t = Table(1);
  ASSERT_EQ(t.size(), 4u) << testing::PrintToString(t);
  EXPECT_EQ(t[1], "1|未编号|20.00|C1|2.00|外窗|0.10|不满足");
  EXPECT_EQ(t[2], "未编号|20.00|C1|2.00|外窗|0.10|不满足");
  EXPECT_EQ(t[3], "未编号|20.00|C1|2.00|外窗|0.10|未知结论");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->m_status, checked);
  EXPECT_EQ(rows[0]->m_sResult, "不满足");
}

// Every main room of the window-to-floor section, as its check takes them with opening flag 2: a
// bedroom without any window is listed on a row that says it has none, at a ratio of 0, and fails;
// a room with neither type nor name is taken as the project's default usage (a living room), which
// its label says. The section concludes as the check.
TEST_F(OpenAreaTest, window_to_floor_section_lists_a_main_room_without_windows) {
  SESpace* dark = Room(m_storey, "", 0, 0);
  ASSERT_FALSE(dark->HasExtWin());
  SESpace* untold = Room(m_storey, "", 3, 0); // 6 m² of window over 20 m²: meets 1/7
  untold->SetUsage("");
  untold->SetDesc("");
  CReportRule rule;
  CReportItem& item =
      Item(rule, OpenAreaText("WinGrdRatio", 1, "wg >= LWG", "FILTER = \"卧室,书房,起居室\"; OPENWINFLAG = 2; "
                                                             "DECLARE \"限值-窗地比\" LWG PREC 3; LWG = \"1/7\"; "));
  CRItemCheckList checks;
  const int checked = item.Validate(checks, &m_qb.Building());
  EXPECT_EQ(checked, Vesk::kCheckFailed);
  CConclusionRowList rows;
  CWinGrdRatioReport(m_report.get()).Write(item, rows);
  const std::vector<std::string> t = Table(1);
  ASSERT_EQ(t.size(), 5u) << testing::PrintToString(t);
  EXPECT_EQ(t[1], "1|未编号|20.00|无|0.00|无|0.00|不满足");
  EXPECT_EQ(t[2], "未编号(按工程默认房间功能起居室)|20.00|C1|2.00|外窗|0.30|满足");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->m_status, checked);
  EXPECT_EQ(rows[0]->m_sResult, "不满足");
}

// The ventilation-opening section judges each room with its item's own figures and limits besides
// the room's shares (a limit the item assigns, here by the climate zone the building gives), as the
// check does: both conclude alike, never "未知结论" for want of the limit.
TEST_F(OpenAreaTest, ventilation_section_judges_rooms_with_the_items_limits) {
  Room(m_storey, "R1", 1, 0); // og 0.6 / 20 = 0.03
  Room(m_storey, "R2", 3, 0); // og 1.8 / 20 = 0.09
  for (const auto& [limit, status] : {std::pair{"0.05", -1}, std::pair{"0.02", 1}}) {
    SCOPED_TRACE(limit);
    CReportRule rule;
    CReportItem& item = Item(rule, OpenAreaText("OpGrdOpWinRatio", 1, "og >= LOG",
                                                (std::string("DECLARE \"限值-开地比\" LOG PREC 2; LOG = ") + limit + "; ").c_str()));
    CRItemCheckList checks;
    EXPECT_EQ(item.Validate(checks, &m_qb.Building()), status);
    CConclusionRowList rows;
    COpGrdOpWinRatioReport(m_report.get()).Write(item, rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->m_status, status);
    EXPECT_EQ(rows[0]->m_sResult, status == 1 ? "满足" : "不满足");
  }
}

TEST_F(OpenAreaTest, list_modes_undetermined_rooms_and_the_row_limit) {
  Room(m_storey, "R1", 1, 0); // og 0.03
  Room(m_storey, "R2", 2, 0); // og 0.06
  {
    // LIST 2, all passing: the worst room the item names alone, the check table and the note.
    CReportRule rule;
    CReportItem& item = Item(rule, OpenAreaText("OpenArea", 2, "og >= 0.01"));
    CConclusionRowList rows;
    CWinTableReport(m_report.get()).Write(item, rows);
    ASSERT_EQ(Doc().TableCount(), 2);
    const std::vector<std::string> t = Table(1);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1], "1|R1(最不利房间)|20.00|C1|2.00|0.30|外窗|0.10|0.03|0.30|－|满足");
    EXPECT_NE(Text().find("注：达标时只列出一项，不达标时列出全部不达标项"), std::string::npos);
    EXPECT_EQ(rows.at(0)->m_status, 1);
  }
  {
    // LIST 0: the text form, the first failing room decides.
    CReportRule rule;
    CReportItem& item = Item(rule, OpenAreaText("OpenArea", 0, "og >= 0.05"));
    CConclusionRowList rows;
    CWinTableReport writer(m_report.get());
    writer.Write(item, rows);
    EXPECT_EQ(Doc().TableCount(), 2); // no table of its own
    EXPECT_NE(Text().find("标准依据：第4.2.5条\r标准要求：开启面积\r结论：不满足"), std::string::npos) << Text();
    EXPECT_EQ(rows.at(0)->m_status, -1);
  }
  {
    // An unsourced limit: every room undetermined, and so is the item (never a pass).
    CReportRule rule;
    CReportItem& item = Item(rule, OpenAreaText("OpenArea", 1, "\"[LK]\"", "DECLARE \"限值\" LK PREC 2; "));
    CConclusionRowList rows;
    CWinTableReport(m_report.get()).Write(item, rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->m_status, -2);
    EXPECT_EQ(rows[0]->m_sResult, "未知结论");
  }
}

TEST_F(OpenAreaTest, ninety_nine_openings_make_a_table_of_the_limit) {
  Room(m_storey, "R1", 99, 0);
  CReportRule rule;
  CReportItem& item = Item(rule, OpenAreaText("OpenArea", 1, "og >= 0.01"));
  CConclusionRowList rows;
  CWinTableReport(m_report.get()).Write(item, rows);
  ASSERT_EQ(Doc().TableCount(), 2);
  EXPECT_EQ(Doc().TableItem(1).RowCount(), 100);
  EXPECT_EQ(Text().find("开启面积表格行数"), std::string::npos);
}

TEST_F(OpenAreaTest, too_many_openings_give_the_message_instead_of_the_table) {
  Room(m_storey, "R1", 100, 0);
  CReportRule rule;
  CReportItem& item = Item(rule, OpenAreaText("OpenArea", 1, "og >= 0.01"));
  CConclusionRowList rows;
  CWinTableReport writer(m_report.get());
  writer.Write(item, rows);
  EXPECT_EQ(writer.CountRows(), 100);
  EXPECT_NE(Text().find("开启面积表格行数为101，大于100，如果输出将影响速度，所以略去。"), std::string::npos);
  EXPECT_EQ(Doc().TableCount(), 1); // the check table only
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->m_status, 1);
}

// The calculation book: the rooms into "外窗可开启面积表" (open areas, not ratios, per opening), the
// conclusion row and the name-map entry; without the table only the command line tells.
TEST_F(OpenAreaTest, template_table_of_the_calculation_book) {
  Room(m_storey, "R1", 2, 1);
  const std::string text = OpenAreaText("OpenArea", 1, "og >= 0.05");
  {
    CReportRule rule;
    CReportItem& item = Item(rule, text);
    CConclusionRowList rows;
    AdsOutCapture out;
    CWinTableReport(m_report.get()).WriteToTemplate(item, rows);
    EXPECT_NE(out.Text().find(" 找不到外窗可开启面积表"), std::string::npos) << out.Text();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->m_status, 1);
    EXPECT_EQ(m_report->m_conclusions["可开启面积"], "满足");
  }
  CWordWriter& writer = m_report->m_writer;
  writer.GoToEnd();
  writer.TypeText("\r\n");
  // Header, two data rows, then the public book's requirement and conclusion rows.
  CWordTable t = writer.InsertTable(5, 10, 1);
  Doc().AddBookmark("外窗可开启面积表", t.GetTable().WholeRange());
  CReportRule rule;
  CReportItem& item = Item(rule, text);
  CConclusionRowList rows;
  AdsOutCapture out;
  const int type = GetCurEnvSetting().GetProjectType();
  GetCurEnvSetting().SetProjectType(CCurEnvSetting::PT_PUBLIC);
  CWinTableReport(m_report.get()).WriteToTemplate(item, rows);
  GetCurEnvSetting().SetProjectType(type);
  const std::vector<std::string> got = Table(1);
  ASSERT_EQ(got.size(), 6u); // the data rows resized from 3 to 3 openings + 1
  EXPECT_EQ(got[4].substr(got[4].find('|')), "|开启面积||||||||"); // column 2 of 10
  EXPECT_EQ(got[5].substr(got[5].find('|')), "|满足||||||||");
  EXPECT_EQ(got[1], "1|R1|20.00|C1|2.00|0.60|外窗|0.16|0.30|满足");
  EXPECT_EQ(got[2], "C2|2.00|0.60|外窗");
  EXPECT_EQ(got[3], "M1|2.00|2.00|外门");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->m_status, 1);
}

// The check dialog's grid by storey: storey row, room row with every ratio (oh shown at 2 places when
// the item does not declare it), opening rows.
TEST_F(OpenAreaTest, dialog_grid_by_storey) {
  Room(m_storey, "R1", 2, 1);
  CReportRule rule;
  CReportItem& item = Item(rule, OpenAreaText("OpenArea", 1, "og >= 0.05"));
  COpenAreaGrid grid;
  CWinTableReport(&m_qb.Building()).FillGrid(item, grid, 0);
  grid.ExpandAllToLevel(2);
  ASSERT_EQ(grid.GetRowCount(), 5);
  auto line = [&](int r) {
    std::string s;
    for (int c = 0; c < COpenAreaGrid::kColumns; ++c)
      s += (c ? "|" : "") + grid.GetRow(r)->GetText(c);
    return s;
  };
  EXPECT_EQ(line(0), "1层||||||||||");
  EXPECT_EQ(line(1), "R1|20.00|||0.20|0.16|0.30|0.53|－||满足");
  EXPECT_EQ(line(2), "C1|2.00|0.30|外窗|||||||");
  EXPECT_EQ(line(4), "M1|2.00|1.00|外门|||||||");
}

// The filter looks at the room's description (the default room filter mode), not its usage; flag 4
// of OPENWINFLAG takes the axis area.
TEST_F(OpenAreaTest, filter_on_the_description_and_the_axis_area) {
  Room(m_storey, "R1", 2, 0)->SetAxisAreaM2(40.0);
  Room(m_storey, "K1", 2, 0)->SetDesc("厨房"); // usage "卧室", described as a kitchen
  const struct {
    const char* extra;
    const char* row;
  } cases[] = {
      {"FILTER = \"卧室\"; ", "1|R1|20.00|C1|2.00|0.30|外窗|0.20|0.06|0.30|－|满足"},
      {"FILTER = \"卧室\"; OPENWINFLAG = 4; ", "1|R1|40.00|C1|2.00|0.30|外窗|0.10|0.03|0.30|－|满足"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extra);
    CReportRule rule;
    CReportItem& item = Item(rule, OpenAreaText("OpenArea", 1, "og >= 0.01", c.extra));
    CConclusionRowList rows;
    const int before = Doc().TableCount();
    CWinTableReport(m_report.get()).Write(item, rows);
    ASSERT_EQ(Doc().TableCount(), before + 2);
    const std::vector<std::string> t = Table(before + 1);
    ASSERT_EQ(t.size(), 3u); // the kitchen is not listed
    EXPECT_EQ(t[1], c.row);
  }
}

// By system: each dwelling's openable area over its floor area (户A 1.2/20 = 0.06 fails
// dog >= 0.1, 户B 2.4/20 = 0.12 passes); LIST 2 keeps the failing one with its room and openings.
TEST_F(OpenAreaTest, dialog_grid_by_system) {
  Room(m_storey, "R1", 2, 0)->SetSysLabel("户A");
  Room(m_storey, "R2", 4, 0)->SetSysLabel("户B");
  const char* extra = "DECLARE \"户型开地比\" AS dog PREC 2; ";
  for (int list : {1, 2}) {
    SCOPED_TRACE(list);
    CReportRule rule;
    CReportItem& item = Item(rule, OpenAreaText("OpenArea", list, "dog >= 0.1", extra));
    COpenAreaGrid grid;
    CWinTableReport writer(&m_qb.Building());
    writer.FillGrid(item, grid, 1);
    grid.ExpandAllToLevel(2);
    ASSERT_EQ(writer.Systems().size(), list == 1 ? 2u : 1u);
    ASSERT_EQ(grid.GetRowCount(), list == 1 ? 10 : 4);
    auto line = [&](int r) {
      std::string s;
      for (int c = 0; c < COpenAreaGrid::kColumns; ++c)
        s += (c ? "|" : "") + grid.GetRow(r)->GetText(c);
      return s;
    };
    EXPECT_EQ(line(0), "户A|||||||||0.06|不满足");
    EXPECT_EQ(line(1), "R1|20.00|||||||||");
    EXPECT_EQ(line(2), "C1|2.00|0.30|外窗|||||||");
    if (list == 1) {
      EXPECT_EQ(line(4), "户B|||||||||0.12|满足");
    }
  }
}

// A room or dwelling without floor area has no share of it: the section concludes nothing for it
// ("未知结论", the share "－"), never a pass from a stand-in figure (nor a failure from the 0 the model
// gives the dwelling's share).
TEST_F(OpenAreaTest, shares_of_no_floor_area_conclude_nothing) {
  SESpace* bare = Room(m_storey, "R1", 1, 0);
  bare->SetUseAreaM2(0.0);
  bare->SetSysLabel("户A");
  {
    CReportRule rule;
    CReportItem& item = Item(rule, OpenAreaText("OpenArea", 1, "og >= 0.01"));
    CConclusionRowList rows;
    CWinTableReport(m_report.get()).Write(item, rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->m_status, -2);
    EXPECT_EQ(rows[0]->m_sResult, "未知结论");
    // By hand: 0.6 m² open of the 2 m² window = 0.30; no share of the floor.
    const std::vector<std::string> t = Table(1);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1], "1|R1|0.00|C1|2.00|0.30|外窗|－|－|0.30|－|未知结论");
    EXPECT_EQ(Table(2).back(), "结论|未知结论");
  }
  {
    CReportRule rule;
    CReportItem& item = Item(rule, OpenAreaText("OpenArea", 1, "dog >= 0.1", "DECLARE \"户型开地比\" AS dog PREC 2; "));
    COpenAreaGrid grid;
    CWinTableReport writer(&m_qb.Building());
    writer.FillGrid(item, grid, 1);
    ASSERT_GE(grid.GetRowCount(), 1);
    EXPECT_EQ(grid.GetRow(0)->GetText(0), "户A");
    EXPECT_EQ(grid.GetRow(0)->GetText(9), "－");
    EXPECT_EQ(grid.GetRow(0)->GetText(10), "未知结论");
  }
}
