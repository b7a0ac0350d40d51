// OpenAreaSZTest.cpp - the openable-area table of the Shenzhen book: the factors and formula of each
// opening, a room below its share in red, the row limit of the settings file and the 2009 public
// layout, written into the shipped templates with the rooms given by the test.
#include "city/CEnergyReportSZ.h"
#include "city/CWinOpenAreaReportSZ.h"

#include "../../platform/office/OfficeTestSupport.h"
#include "core/rules/ItemTestUtil.h"
#include "rules/items/CROpenAreaItem.h"

#include "app/CurWorkSet.h"
#include "settings/CCurEnvSetting.h"
#include "writer/CWordTable.h"

#include "office/RunningPrograms.h"
#include "office/WordDocument.h"
#include "office/WordRange.h"
#include "office/WordTable.h"

#include "base/AppPaths.h"
#include "base/PrivateProfile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

SOpeningRow Opening(const char* label, double area, double ratio, int kind = 0) {
  SOpeningRow o;
  o.kind = kind;
  o.label = label;
  o.area = area;
  o.openRatio = ratio;
  o.width = 1.0;
  o.height = area;
  return o;
}

SRoomOpenArea Room(const char* code, double floor, std::vector<SOpeningRow> openings) {
  SRoomOpenArea r;
  r.code = code;
  r.floorArea = floor;
  r.openings = std::move(openings);
  r.CalcRatios();
  return r;
}

class OpenAreaSZ : public ::testing::Test {
protected:
  void SetUp() override {
    m_type = GetCurEnvSetting().GetProjectType();
    m_2009 = g_bSZStd2009;
    m_root = g_sAppRoot;
    g_sAppRoot = m_folder.Path() + "/"; // no settings file unless a test writes one
  }
  void TearDown() override {
    m_report.reset();
    office::QuitAllPrograms();
    GetCurEnvSetting().SetProjectType(m_type);
    g_bSZStd2009 = m_2009;
    g_sAppRoot = m_root;
  }
  void Open(bool publicBuilding, bool std2009 = false) {
    GetCurEnvSetting().SetProjectType(publicBuilding ? CCurEnvSetting::PT_PUBLIC : CCurEnvSetting::PT_RESIDENTIAL);
    m_report = std::make_unique<CEnergyReportSZ>(nullptr, nullptr);
    g_bSZStd2009 = std2009;
    const std::string file = !publicBuilding ? "深圳市-居住建筑节能计算书.dotx"
                             : std2009      ? "深圳市-公共建筑节能计算书(SZJG 29—2009).dotx"
                                            : "深圳市-公共建筑节能计算书.dotx";
    ASSERT_TRUE(m_report->m_writer.Open((std::string(VESK_SOURCE_DIR) + "/data/sys/STD/") + file));
  }
  office::Document& Doc() { return *m_report->m_writer.GetDocument(); }
  office::Table Table() { return Doc().BookmarkRange("可开启面积统计表").Tables().front(); }
  std::string Mark(const char* name) { return Doc().BookmarkRange(name).Text(); }

  officetest::TempFolder m_folder;
  std::string m_root;
  int m_type = 0;
  bool m_2009 = false;
  std::unique_ptr<CEnergyReportSZ> m_report;
};

} // namespace

TEST(OpenAreaRowsSZ, factors_product_and_formula_of_an_opening) {
  SOpeningRow sized = Opening("C1", 2.0, 0.288);
  sized.openLen = 0.6;
  sized.openWidth = 1.2;
  sized.frame = 0.8;
  EXPECT_DOUBLE_EQ(sized.Product(), 0.6 * 1.2 * 0.8);
  EXPECT_EQ(sized.FormulaText(), "0.72*0.8");
  const SOpeningRow plain = Opening("C2", 2.0, 0.3);
  EXPECT_DOUBLE_EQ(plain.First(), 0.6);
  EXPECT_DOUBLE_EQ(plain.Second(), 1.0);
  EXPECT_EQ(plain.FormulaText(), "0.6*1");
  // Ratios: of the floor, of the windows, of the curtain walls; -2 where there is nothing to divide.
  const SRoomOpenArea r = Room("101", 0.0, {Opening("C1", 2.0, 0.5), Opening("M1", 4.0, 0.05, 2)});
  EXPECT_EQ(r.totalRatio, -2.0);
  EXPECT_DOUBLE_EQ(r.winRatio, 0.5);
  EXPECT_DOUBLE_EQ(r.curtainRatio, 0.05);
  EXPECT_EQ(Room("102", 10.0, {Opening("D1", 2.0, 0.5, 1)}).winRatio, -2.0);
}

TEST_F(OpenAreaSZ, residential_rooms_factor_rows_and_a_room_below_its_share_in_red) {
  Open(false);
  SOpeningRow sized = Opening("C1", 2.0, 0.288);
  sized.openLen = 0.6;
  sized.openWidth = 1.2;
  sized.frame = 0.8;
  CWinOpenAreaReportSZ section(m_report.get());
  section.m_storeys = {{1, {{"卧室", {Room("101", 10.0, {sized, Opening("C2", 2.0, 0.3)})}},
                            {"起居室", {Room("102", 20.0, {Opening("C3", 2.0, 0.75)})}}}}};
  section.WriteTable();
  section.WriteConclusion();
  office::Table t = Table();
  ASSERT_EQ(t.RowCount(), 8);
  EXPECT_EQ(t.CellText(3, 1), "1");
  EXPECT_EQ(t.CellText(3, 2), "卧室");
  EXPECT_EQ(t.CellText(3, 3), "101");
  // The sized window: factors in row c, product and formula.
  EXPECT_EQ(t.CellText(3, 4), "C1");
  EXPECT_EQ(t.CellText(3, 5), "0.60");
  EXPECT_EQ(t.CellText(3, 6), "1.20");
  EXPECT_EQ(t.CellText(3, 7), "0.576");
  EXPECT_EQ(t.CellText(4, 7), "0.72*0.8");
  // Ratio 0.3 on 2 m²: factors in row c+1.
  EXPECT_EQ(t.CellText(6, 5), "0.60");
  EXPECT_EQ(t.CellText(6, 6), "1.00");
  EXPECT_EQ(t.CellText(5, 7), "0.600");
  EXPECT_EQ(t.CellText(6, 7), "0.6*1");
  // Room 101: (0.576 + 0.6) / 10 → 12 %; room 102: 1.5 / 20 = 0.075 → 8 %, red.
  EXPECT_EQ(t.CellText(3, 10), "12");
  EXPECT_EQ(t.CellText(7, 10), "8");
  EXPECT_EQ(t.CellRange(7, 10).ColorIndex(), CWordTable::kRedIndex);
  EXPECT_NE(t.CellRange(3, 10).ColorIndex(), CWordTable::kRedIndex);
  EXPECT_EQ(t.CellText(7, 8), "1.500");
  EXPECT_EQ(Mark("外窗可开启面积比结论"), "不满足");
  EXPECT_EQ(m_report->m_result.m_performance, SZVerdict::kFail);
  EXPECT_EQ(m_report->m_result.m_prescriptive, SZVerdict::kFail);
}

// A room without floor area has no share: its cells say what is missing, never "-200", and its
// verdict is unknown, so a building whose other rooms pass concludes "未知结论", not "不满足".
TEST_F(OpenAreaSZ, a_room_without_floor_area_has_no_share_and_no_verdict) {
  Open(false);
  AdsOutCapture out;
  CWinOpenAreaReportSZ section(m_report.get());
  section.m_storeys = {{1, {{"卧室", {Room("101", 10.0, {Opening("C1", 2.0, 0.75)}), Room("102", 0.0, {Opening("C2", 2.0, 0.3)})}}}}};
  section.WriteTable();
  section.WriteConclusion();
  office::Table t = Table();
  ASSERT_EQ(t.RowCount(), 6);
  EXPECT_EQ(t.CellText(3, 10), "15");
  EXPECT_EQ(t.CellText(5, 3), "102");
  EXPECT_EQ(t.CellText(5, 8), "0.600");
  EXPECT_EQ(t.CellText(5, 9), "－");
  EXPECT_EQ(t.CellText(5, 10), "－(房间无面积)");
  EXPECT_NE(out.Text().find("房间102没有面积"), std::string::npos) << out.Text();
  EXPECT_EQ(Mark("外窗可开启面积比结论"), "未知结论");
  EXPECT_EQ(m_report->m_result.m_prescriptive, SZVerdict::kUnknown);
}

TEST_F(OpenAreaSZ, past_the_row_limit_the_note_stands_in_for_the_table_and_the_rooms_are_still_judged) {
  const struct {
    const char* ini; // value of the key; null: no settings file
    int openings;
    bool written;
    const char* note;
  } cases[] = {
      {nullptr, 60, false, "  开启面积表格行数为122，大于100，如果输出将影响速度，所以略去。如要输出，请修改文件vesk.ini。\n"},
      {nullptr, 2, true, ""},
      {"5", 2, false, "  开启面积表格行数为6，大于5，如果输出将影响速度，所以略去。如要输出，请修改文件vesk.ini。\n"},
      {"6", 2, true, ""},
      {"很多", 2, true, ""}, // not a number: the default
  };
  for (const auto& c : cases) {
    if (c.ini) {
      ASSERT_TRUE(WritePrivateProfileStringA("节能报告", "开启面积表最大行数", c.ini, m_folder.File("VESK.INI")));
    }
    Open(false);
    std::vector<SOpeningRow> openings(static_cast<std::size_t>(c.openings), Opening("C1", 1.0, 0.1));
    CWinOpenAreaReportSZ section(m_report.get());
    section.m_storeys = {{1, {{"卧室", {Room("101", 50.0, openings)}}}}};
    section.WriteTable();
    EXPECT_EQ(Table().RowCount(), c.written ? 2 * c.openings + 2 : 4) << c.openings << " " << (c.ini ? c.ini : "-");
    // The document keeps the note's line end as a paragraph mark.
    std::string note = Doc().BookmarkRange("开启面积表超过最大行数").Text();
    if (!note.empty() && note.back() == '\r')
      note.back() = '\n';
    EXPECT_EQ(note, c.note);
    // 60 × 0.1 over 50 m² passes; 2 × 0.1 fails either way.
    EXPECT_EQ(section.m_verdict, c.openings == 60 ? SZVerdict::kPass : SZVerdict::kFail) << c.openings;
    m_report.reset();
    office::QuitAllPrograms();
  }
}

TEST_F(OpenAreaSZ, a_missing_table_still_judges_the_rooms) {
  GetCurEnvSetting().SetProjectType(CCurEnvSetting::PT_RESIDENTIAL);
  m_report = std::make_unique<CEnergyReportSZ>(nullptr, nullptr);
  ASSERT_TRUE(m_report->m_writer.Open(""));
  CWinOpenAreaReportSZ section(m_report.get());
  section.m_storeys = {{1, {{"卧室", {Room("101", 20.0, {Opening("C1", 2.0, 0.05)})}}}}};
  section.WriteTable();
  EXPECT_EQ(section.m_verdict, SZVerdict::kFail) << "a room below its share fails";
  // A room without floor area has no share to judge: unknown, not failed.
  CWinOpenAreaReportSZ noArea(m_report.get());
  noArea.m_storeys = {{1, {{"卧室", {Room("102", 0.0, {Opening("C2", 2.0, 0.5)})}}}}};
  noArea.WriteTable();
  EXPECT_EQ(noArea.m_verdict, SZVerdict::kUnknown);
}

TEST_F(OpenAreaSZ, public_2009_window_and_curtain_shares) {
  Open(true, true);
  CWinOpenAreaReportSZ section(m_report.get());
  // Room 201: window share 0.25 (fails 0.3), curtain share 0.2; room 202: window share 0.4.
  section.m_storeys = {{2, {{"办公室", {Room("201", 50.0, {Opening("C1", 4.0, 0.25), Opening("M1", 10.0, 0.2, 2)}),
                                        Room("202", 50.0, {Opening("C2", 5.0, 0.4)})}}}}};
  section.WriteTablePublic2009();
  section.WriteConclusion();
  office::Table t = Table();
  ASSERT_EQ(t.RowCount(), 8);
  EXPECT_EQ(t.CellText(3, 1), "2");
  EXPECT_EQ(t.CellText(3, 2), "201");
  EXPECT_EQ(t.CellText(3, 3), "C1");
  EXPECT_EQ(t.CellText(3, 6), "4.000");
  EXPECT_EQ(t.CellText(3, 11), "3.000");
  EXPECT_NE(t.CellText(3, 10).find("4.000"), std::string::npos);
  EXPECT_NE(t.CellText(3, 10).find("(10.00)"), std::string::npos);
  EXPECT_NE(t.CellText(3, 12).find("25.0"), std::string::npos);
  EXPECT_NE(t.CellText(3, 12).find("幕墙:20.0"), std::string::npos);
  EXPECT_EQ(t.CellRange(3, 12).ColorIndex(), CWordTable::kRedIndex);
  EXPECT_EQ(t.CellText(7, 12), "40.0");
  EXPECT_NE(t.CellRange(7, 12).ColorIndex(), CWordTable::kRedIndex);
  EXPECT_EQ(Mark("外窗可开启面积比结论"), "不满足");
}

// Under the 2009 public standard every share a room has is judged, a share of 0 (fixed glazing)
// too: by hand 0 < 0.3 for windows and 0 < 0.1 for curtain walls; a room with neither kind is not
// judged ("无").
TEST_F(OpenAreaSZ, public_2009_fixed_glazing_fails_its_share) {
  Open(true, true);
  CWinOpenAreaReportSZ section(m_report.get());
  const struct {
    const char* what;
    SRoomOpenArea room;
    SZVerdict verdict;
  } cases[] = {
      {"fixed window", Room("201", 50.0, {Opening("C1", 4.0, 0.0)}), SZVerdict::kFail},
      {"fixed curtain wall beside an open window",
       Room("202", 50.0, {Opening("C2", 4.0, 0.4), Opening("M1", 10.0, 0.0, 2)}), SZVerdict::kFail},
      {"open window and curtain wall", Room("203", 50.0, {Opening("C3", 4.0, 0.3), Opening("M2", 10.0, 0.1, 2)}),
       SZVerdict::kPass},
      {"a door alone", Room("204", 50.0, {Opening("D1", 2.0, 0.0, 1)}), SZVerdict::kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(section.RoomVerdict(c.room), c.verdict);
  }
}

TEST(OpenAreaFilterSZ, the_rule_item_OpenArea_in_exclude_mode_leaves_its_usages_out) {
  CEnergyReportSZ none(nullptr, nullptr);
  EXPECT_TRUE(CWinOpenAreaReportSZ(&none).PassesOpenAreaFilter("卧室")) << "no rule: every room";
  auto rule = std::make_unique<CReportRule>();
  LoadItems("ITEM OpenArea \"开启面积\" { FILTER = \"卧室\"; FilterIsExclude = 1; }\n");
  // The run evaluates the rule before the book is written; that splits the filter text.
  auto* item = dynamic_cast<CROpenAreaItem*>(rule->GetItemByEnKey("OpenArea"));
  ASSERT_NE(item, nullptr);
  item->InitFilterLst();
  CEnergyReportSZ report(nullptr, rule.get());
  CWinOpenAreaReportSZ section(&report);
  EXPECT_FALSE(section.PassesOpenAreaFilter("卧室"));
  EXPECT_TRUE(section.PassesOpenAreaFilter("客厅"));
}
