// SealAndSkySectionsTest.cpp - the sections "WindowSeal" (least air-tight grade per storey range),
// "SkyRatio" / "SkyAtriumRatio", "IfHasBayWin" and "WallOverallItem" written into a document and read
// back cell by cell.
#include "report/CEnergyReport.h"
#include "envelope/CIfHasBayWinReport.h"
#include "envelope/CSkyRatioReport.h"
#include "envelope/CSkyWinTypeReport.h"
#include "envelope/CVisTransmitReport.h"
#include "envelope/CWallOverallItemReport.h"
#include "envelope/CWindowSealReport.h"

#include "core/model/QuantityFixture.h"
#include "core/rules/ItemTestUtil.h"
#include "report/writer/WriterTestSupport.h"
#include "support/ScopedGlobals.h"
#include "writer/CWordTable.h"

#include "app/CurWorkSet.h"
#include "base/AdsOut.h"
#include "base/StrFormat.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "draftkernel/TDbDormer.h"
#include "model/SEDormer.h"
#include "model/Skylights.h"
#include "model/SEFloor.h"
#include "rules/items/CRSealItem.h"
#include "settings/COpeningType.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "office/WordDocument.h"
#include "office/WordTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using writertest::TempFolder;

namespace {

// A report on a fresh document; the building has storeys 0 to 7, each with one room and an external
// window "C<n>" whose opening type has the grade min(n + 1, 5) (the lowest grade is the least tight);
// storey 3 also has a door to an open balcony "YM3" of grade 2.
class SealSkyTest : public writertest::WriterTest {
protected:
  void SetUp() override {
    WriterTest::SetUp();
    m_qb.Building().SetWorkSet(&m_ws);
    for (int n = 0; n < 8; ++n) {
      auto* t = new COpeningType;
      t->SetLabel(("C" + std::to_string(n)).c_str());
      t->SetGlazType(COpeningType::GT_WINDOW);
      t->SetSealLevel(std::min(n + 1, 5));
      m_ws.m_openingTypes.Append(t);
      SEStorey* st = m_qb.AddStorey(n);
      SESpace* room = m_qb.AddSpace(st);
      SEWall* ext = m_qb.AddWall(st, room, 0, 5, 10, 5, 0.0, Vesk::kNorth);
      m_qb.AddWindow(ext, 1, 1)->SetLabel(("C" + std::to_string(n)).c_str());
      if (n == 3) {
        SEWindow* door = m_qb.AddWindow(ext, 0.9, 2.1);
        door->SetEnclosureType(SEEnclosure::kBalconyExtDoor);
        door->SetLabel("YM3");
      }
    }
    auto* door = new COpeningType;
    door->SetLabel("YM3");
    door->SetGlazType(COpeningType::GT_EXT_DOOR);
    door->SetSealLevel(2);
    m_ws.m_openingTypes.Append(door);
    m_report = std::make_unique<CEnergyReport>(&m_qb.Building(), &m_rule, 0);
    ASSERT_TRUE(m_report->m_writer.Open(writertest::MakeReportTemplate(m_dir)));
  }
  void TearDown() override {
    m_report.reset();
    WriterTest::TearDown();
  }
  office::Document& Doc() { return *m_report->m_writer.GetDocument(); }
  void NewSection() {
    m_report->m_writer.GoToEnd();
    m_report->m_writer.TypeText("\r\n");
  }
  // The cells of the last table, row by row, "|" between cells.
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
  // The storey ranges of the group item evaluated on the building, as the rule pass does.
  void EvaluateRanges(CReportItem& group) {
    for (int i = 0; i < group.GetChildren().Length(); ++i)
      if (auto* seal = dynamic_cast<CRSealItem*>(&group.GetChildren()[i]))
        seal->EvaluateSeal(m_qb.Building());
  }

  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet, CVesStdSetting()};
  TempFolder m_dir;
  CReportRule m_rule;
  TWorkSet m_ws;
  QuantityBuilding m_qb;
  std::unique_ptr<CEnergyReport> m_report;
};

// One storey range: `req` on the range, the check "grade at least 4".
std::string Range(const char* name, const char* range, int req) {
  return std::string("ITEM SealItem \"") + name + "\" { " + range +
         " DECLARE \"最不利外窗气密性等级\" AS W PREC 0; VALIDATE { REQ = " + std::to_string(req) +
         "; TradeOff = 0; REF = \"第4.2.6条\"; DESC = \"不低于4级\"; VALUE_TAB { CASE (1) W >= 4; } } }";
}

} // namespace

TEST_F(SealSkyTest, seal_ranges_fill_one_column_each_and_merge) {
  const struct {
    const char* what;
    std::string ranges;
    std::vector<std::string> table;
    int status;        // of the conclusion row; 99: no row
    const char* text;  // its text
  } cases[] = {
      // Storeys 1-3: C1 grade 2 is the worst (fails); 4-7: C4 grade 5 (passes).
      {"two ranges, one failing",
       Range("1-3层", "MinFloor = 1; MaxFloor = 3;", 2) + Range("4-7层", "MinFloor = 4; MaxFloor = 7;", 2),
       {"层数|1-3层|4-7层", "最不利气密性等级|2级  C1|5级  C4", "外窗气密性措施||", "标准依据|第4.2.6条|第4.2.6条",
        "标准要求|不低于4级|不低于4级", "结论|不满足|满足"},
       -1, "不满足"},
      // One range: two columns without the storey row. Storeys 20 and up hold no window: "无", judging
      // nothing, so the other range decides.
      {"one range", Range("全部", "MinFloor = 3; MaxFloor = 7;", 2),
       {"最不利气密性等级|4级  C3", "外窗气密性措施|", "标准依据|第4.2.6条", "标准要求|不低于4级", "结论|满足"}, 1, "满足"},
      {"a range without windows does not lower the status",
       Range("4-7层", "MinFloor = 4; MaxFloor = 7;", 2) + Range("20层以上", "MinFloor = 20;", 2),
       {"层数|4-7层|20层以上", "最不利气密性等级|5级  C4|－", "外窗气密性措施||", "标准依据|第4.2.6条|第4.2.6条",
        "标准要求|不低于4级|不低于4级", "结论|满足|无"},
       1, "满足"},
      // No range holds a window (a building without windows): the item judges nothing and reads
      // "无" in its table and its conclusion row, as its check does, never "满足".
      {"no window in any range", Range("20层以上", "MinFloor = 20;", 2),
       {"最不利气密性等级|－", "外窗气密性措施|", "标准依据|第4.2.6条", "标准要求|不低于4级", "结论|无"}, 0, "无"},
      {"REQ 1: 满足 reads 适宜", Range("全部", "MinFloor = 3; MaxFloor = 7;", 1),
       {"最不利气密性等级|4级  C3", "外窗气密性措施|", "标准依据|第4.2.6条", "标准要求|不低于4级", "结论|适宜"}, 1, "适宜"},
      {"REQ 0 everywhere: the table, no conclusion row", Range("全部", "MinFloor = 3; MaxFloor = 7;", 0),
       {"最不利气密性等级|－", "外窗气密性措施|", "标准依据|第4.2.6条", "标准要求|不低于4级", "结论|－"}, 99, ""},
      // A range judging the greatest permeabilities (storeys 3-7: grade 4 and up, q1 1.5 and q2 4.5 at
      // most) shows them, not a grade.
      {"q1 and q2 instead of a grade",
       "ITEM SealItem \"全部\" { MinFloor = 3; MaxFloor = 7; DECLARE \"最大单位缝长空气渗透量\" AS Q1 PREC 2;"
       " DECLARE \"最大单位面积空气渗透量\" AS Q2 PREC 2; VALIDATE { REQ = 2; TradeOff = 0; REF = \"第3.1.16条\";"
       " DESC = \"q1≤1.5, q2≤4.5\"; VALUE = (Q1 <= 1.5) && (Q2 <= 4.5); } }",
       {"最不利气密性等级|q1=1.50; q2=4.50（外窗C3,C4,C5,C6,C7）", "外窗气密性措施|", "标准依据|第3.1.16条",
        "标准要求|q1≤1.5, q2≤4.5", "结论|满足"},
       1,
       "满足"},
      // The door to an open balcony graded with the windows where the rule file asks: its grade 2
      // decides, and the cell names each kind with its own grade as the check row does.
      {"a balcony door graded with the windows",
       Range("3-7层", "MinFloor = 3; MaxFloor = 7; WithBalconyDoor = 1;", 2),
       {"最不利气密性等级|2级  YM3（外窗C3,C4,C5,C6,C7: 4级；开敞阳台外门YM3: 2级）", "外窗气密性措施|", "标准依据|第4.2.6条",
        "标准要求|不低于4级", "结论|不满足"},
       -1, "不满足"},
      // No range: nothing is judged, so the item reads as its check does, never "符合".
      {"no ranges: the item's requirement and its check's word", "",
       {"最不利气密性等级|", "外窗气密性措施|", "标准依据|", "标准要求|", "结论|不需要"}, 99, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CReportRule rule;
    LoadItems("ITEM WindowSeal \"外窗气密性\" { " + c.ranges + " }\n");
    CReportItem& group = rule.m_items[0];
    EvaluateRanges(group);
    CConclusionRowList rows;
    NewSection();
    const int status = CWindowSealReport(m_report.get()).Write(group, rows, 1);
    EXPECT_EQ(LastTable(), c.table);
    if (c.status == 99) {
      EXPECT_TRUE(rows.empty());
      continue;
    }
    EXPECT_EQ(status, c.status);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->m_status, c.status);
    EXPECT_EQ(rows[0]->m_sResult, c.text);
    EXPECT_EQ(rows[0]->m_iReq, 2 - (std::string(c.what).find("REQ 1") != std::string::npos));
  }
}

// A window without an opening type has no grade: "未知结论" for its range and the item, and an
// unsourced limit (the shipped rules' "[LG]") concludes nothing either; neither is ever a pass.
TEST_F(SealSkyTest, seal_without_grade_or_limit_is_undetermined) {
  m_ws.m_openingTypes.Remove(&m_ws.m_openingTypes[2]); // C2
  const struct {
    const char* what;
    std::string item;
    std::string grade;
  } cases[] = {
      {"untyped window in the range",
       Range("1-3层", "MinFloor = 1; MaxFloor = 3;", 2) + Range("4-7层", "MinFloor = 4; MaxFloor = 7;", 2), "－"},
      {"limit without a value",
       "ITEM SealItem \"外窗气密性\" { MinFloor = 4; DECLARE \"外窗气密性等级限值\" LG PREC 0;"
       " VALIDATE { REQ = 2; REF = \"第4.2.6条\"; DESC = \"限值未核实\"; VALUE = \"[LG]\"; } }",
       "5级  C4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CReportRule rule;
    LoadItems("ITEM WindowSeal \"外窗气密性\" { " + c.item + " }\n");
    EvaluateRanges(rule.m_items[0]);
    CConclusionRowList rows;
    NewSection();
    EXPECT_EQ(CWindowSealReport(m_report.get()).Write(rule.m_items[0], rows, 1), -2);
    const std::vector<std::string> table = LastTable();
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table.back().substr(0, table.back().find('|', 7)), "结论|未知结论");
    EXPECT_NE(std::find_if(table.begin(), table.end(),
                           [&](const std::string& r) { return r.rfind("最不利气密性等级|" + c.grade, 0) == 0; }),
              table.end());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->m_status, -2);
    EXPECT_EQ(rows[0]->m_sResult, "未知结论");
  }
}

namespace {

// A roof of `w` m x `d` m over the room of storey `n` with a skylight of `sw` m x `sd` m labelled
// `label`.
void AddRoofWithSkylight(QuantityBuilding& qb, int n, const char* label, double w = 4, double d = 5, double sw = 1,
                         double sd = 2) {
  SEBuilding& b = qb.Building();
  SEStorey* st = &b.GetStoreys()[n];
  SESpace* room = &st->GetSpaces()[0];
  const double top = st->GetElevation() + st->GetHeight();
  SEFloor* roof = NewFloor(&b);
  SetFace(*roof, PlanRect(0, 0, w, d, top));
  roof->SetStorey(st);
  roof->SetOrientType(Vesk::kUp);
  roof->SetLeftSpace(room);
  st->GetFloors().Append(roof);
  room->AddCeiling(roof);
  SEWindow* sky = NewWindow(&b);
  SetFace(*sky, PlanRect(1, 1, sw, sd, top));
  sky->SetStorey(st);
  sky->SetOrientType(Vesk::kUp);
  sky->SetEnclosureType(SEEnclosure::kExtWindow);
  sky->SetLabel(label);
  sky->SetHost(roof);
  st->AddLouver(sky);  // the storey owns its skylights; the roof only refers to them
  roof->AddOpening(sky);
}

} // namespace

// Skylight area against the room's roof: 2 m² of 20 m² is 0.10, by hand; the whole-building row is
// the same sum. The limit 0.20 (a ratio the rule gives) passes, an unsourced one concludes nothing.
TEST_F(SealSkyTest, sky_ratio_rooms_total_and_check) {
  const struct {
    const char* what;
    const char* check;
    std::string conclusion;
    int status;
  } cases[] = {
      {"limit 0.20", "LSR = 0.20; VALIDATE { REQ = 2; REF = \"第4.2.6条\"; DESC = \"不应大于0.20\"; VALUE = SR <= LSR; }",
       "满足", 1},
      {"no limit", "VALIDATE { REQ = 2; REF = \"第4.2.6条\"; DESC = \"未核实\"; VALUE = \"[LSR]\"; }", "未知结论", -2},
  };
  AddRoofWithSkylight(m_qb, 7, "TC1");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CReportRule rule;
    LoadItems(std::string("ITEM SkyRatio \"屋面天窗\" { DECLARE \"天窗屋顶比\" AS SR PREC 2; DECLARE \"天窗屋顶比限值\" LSR PREC 2; ") +
              c.check + " }\n");
    rule.m_items[0].EvaluateAttrib(m_qb.Building());
    CConclusionRowList rows;
    NewSection();
    EXPECT_EQ(CSkyRatioReport(m_report.get()).Write(rule.m_items[0], rows, 1), c.status);
    const std::vector<std::string> table = LastTable();
    ASSERT_EQ(table.size(), 6u);
    EXPECT_EQ(table[0], "房间|天窗编号|天窗面积（㎡）|屋顶面积（㎡）|面积比");
    EXPECT_EQ(table[1].substr(table[1].find('|')), "|TC1,|2.00|20.00|0.10");
    EXPECT_EQ(table[2], "整栋建筑|2.00|20.00|0.10");
    EXPECT_EQ(table[5], "结论|" + c.conclusion);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->m_status, c.status);
    EXPECT_EQ(rows[0]->m_sResult, c.conclusion);
  }
}

// Each room's skylights against its roof, one figure for the check and the report: 4.50 m² of 48 m²
// is 0.09 (by hand), shown as the least favourable room's figure in the check row and in the room's
// row of the report's table, and it meets a limit of 0.15.
TEST_F(SealSkyTest, room_sky_ratio_is_one_figure_for_check_and_report) {
  AddRoofWithSkylight(m_qb, 7, "TC1", 6, 8, 1.5, 3);
  CReportRule rule;
  LoadItems("ITEM SkyRatio \"屋面天窗面积比\" { DECLARE \"天窗屋顶比\" AS SR PREC 2; DECLARE \"房间天窗屋顶比\" AS RSR PREC 2;"
            " DECLARE \"天窗屋顶比限值\" LSR PREC 2; LSR = 0.15; VALIDATE { REQ = 2; TradeOff = 0; REF = \"第4.1.5条\";"
            " DESC = \"不应大于0.15\"; VALUE = (SR <= LSR) && (RSR <= LSR); } }\n");
  CReportItem& item = rule.m_items[0];
  item.EvaluateAttrib(m_qb.Building());
  CRItemCheckList checks;
  EXPECT_EQ(item.Validate(checks, &m_qb.Building()), Vesk::kCheckSatisfied);
  ASSERT_EQ(checks.Length(), 1);
  EXPECT_NE(checks[0].m_sValue.find("最不利房间=0.09"), std::string::npos) << checks[0].m_sValue;
  CConclusionRowList rows;
  NewSection();
  EXPECT_EQ(CSkyRatioReport(m_report.get()).Write(item, rows, 1), 1);
  const std::vector<std::string> table = LastTable();
  ASSERT_GE(table.size(), 2u);
  EXPECT_EQ(table[1].substr(table[1].find('|')), "|TC1,|4.50|48.00|0.09");
}

// A room just above its limit: 4.50 m² of 48 m² is 0.09375 (by hand), above a limit of 0.09 and
// reading as it at the item's two decimals. The check row, the room's row and the building's row
// print 0.094 beside the failure, never the limit's 0.09.
TEST_F(SealSkyTest, a_room_just_above_its_limit_reads_apart_from_it_on_every_row) {
  AddRoofWithSkylight(m_qb, 7, "TC1", 6, 8, 1.5, 3);
  CReportRule rule;
  LoadItems("ITEM SkyRatio \"屋面天窗面积比\" { DECLARE \"天窗屋顶比\" AS SR PREC 2; DECLARE \"房间天窗屋顶比\" AS RSR PREC 2;"
            " DECLARE \"天窗屋顶比限值\" LSR PREC 2; LSR = 0.09; VALIDATE { REQ = 2; TradeOff = 0; REF = \"第4.1.5条\";"
            " DESC = \"不应大于0.09\"; VALUE = (SR <= LSR) && (RSR <= LSR); } }\n");
  CReportItem& item = rule.m_items[0];
  item.EvaluateAttrib(m_qb.Building());
  CRItemCheckList checks;
  EXPECT_EQ(item.Validate(checks, &m_qb.Building()), Vesk::kCheckFailed);
  ASSERT_EQ(checks.Length(), 1);
  EXPECT_NE(checks[0].m_sValue.find("最不利房间=0.094"), std::string::npos) << checks[0].m_sValue;
  CConclusionRowList rows;
  NewSection();
  EXPECT_EQ(CSkyRatioReport(m_report.get()).Write(item, rows, 1), -1);
  const std::vector<std::string> table = LastTable();
  ASSERT_EQ(table.size(), 6u);
  EXPECT_EQ(table[1].substr(table[1].find('|')), "|TC1,|4.50|48.00|0.094");
  EXPECT_EQ(table[2], "整栋建筑|4.50|48.00|0.094");
  EXPECT_EQ(table[5], "结论|不满足");
}

TEST_F(SealSkyTest, sky_ratio_without_skylights_and_atrium_without_its_ratio) {
  CReportRule rule;
  LoadItems("ITEM SkyRatio \"屋面天窗\" { DECLARE \"天窗屋顶比\" AS SR PREC 2; VALIDATE { REQ = 2; REF = \"r\"; DESC = \"d\"; VALUE = 1; } }\n"
            "ITEM SkyAtriumRatio \"中庭\" { VALIDATE { REQ = 2; REF = \"r\"; DESC = \"d\"; VALUE = 1; } }\n");
  rule.m_items[0].EvaluateAttrib(m_qb.Building());
  CConclusionRowList rows;
  NewSection();
  const int tables = Doc().TableCount();
  CSkyRatioReport(m_report.get()).Write(rule.m_items[0], rows, 1);
  EXPECT_EQ(Doc().TableCount(), tables);
  EXPECT_NE(Doc().Text().find("无天窗"), std::string::npos);
  EXPECT_EQ(rows.size(), 1u); // the check is still concluded
  // Without "天窗中庭比" nothing is written and no row is added.
  CConclusionRowList atrium;
  EXPECT_EQ(CSkyRatioReport(m_report.get()).WriteAtriumRatio(rule.m_items[1], atrium, 1), 0);
  EXPECT_TRUE(atrium.empty());
  EXPECT_EQ(Doc().TableCount(), tables);
}

// The rule engine's -3 (trade-off allowed by the rule) is carried as it is; the writer adds no
// conversion of its own.
TEST_F(SealSkyTest, seal_keeps_the_engines_trade_off_status) {
  CReportRule rule;
  LoadItems("ITEM WindowSeal \"外窗气密性\" { ITEM SealItem \"1-3层\" { MinFloor = 1; MaxFloor = 3;"
            " DECLARE \"最不利外窗气密性等级\" AS W PREC 0; VALIDATE { REQ = 2; TradeOff = 1; REF = \"r\";"
            " DESC = \"不低于4级\"; VALUE_TAB { CASE (1) W >= 4; } } } }\n");
  EvaluateRanges(rule.m_items[0]);
  CConclusionRowList rows;
  NewSection();
  EXPECT_EQ(CWindowSealReport(m_report.get()).Write(rule.m_items[0], rows, 1), -3);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->m_status, -3);
  EXPECT_EQ(rows[0]->m_sResult, "不满足");
}

// One row per facade after the item row; the trailer's requirement is the VALIDATE block's DESC; a
// given (not computed) value is undetermined and so is the item.
TEST_F(SealSkyTest, bay_window_rows_per_facade_and_trailer) {
  const struct {
    const char* what;
    int state;
    double value;
    int req;
    std::vector<std::string> table;
    int status; // 99: no row
  } cases[] = {
      {"computed, a bay window: fails", CRItemAttrib::kComputed, 1.0, 2,
       {"朝向|是否有凸窗|标准要求|结论", "南向|有凸窗|不得设置凸窗|不满足", "《标准》依据|第4.1.6条", "标准要求|不得设置凸窗", "结论|不满足"}, -1},
      {"given value: undetermined", CRItemAttrib::kGiven, 1.0, 2,
       {"朝向|是否有凸窗|标准要求|结论", "南向|有凸窗|不得设置凸窗|未知结论", "《标准》依据|第4.1.6条", "标准要求|不得设置凸窗", "结论|未知结论"}, -2},
      {"REQ 0: nothing checked, nothing written", CRItemAttrib::kComputed, 0.0, 0, {}, 99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CReportRule rule;
    LoadItems("ITEM IfHasBayWin \"凸窗\" { DECLARE \"有凸窗-南向\" S PREC 0; VALIDATE { REQ = " + std::to_string(c.req) +
              "; REF = \"第4.1.6条\"; DESC = \"不得设置凸窗\"; TradeOff = 0; VALUE = 1; } }\n");
    Computed(rule.m_items[0], "有凸窗-南向", c.value, c.state);
    CConclusionRowList rows;
    NewSection();
    const int tables = Doc().TableCount();
    CIfHasBayWinReport(m_report.get()).Write(rule.m_items[0], rows, 1);
    if (c.status == 99) {
      EXPECT_EQ(Doc().TableCount(), tables);
      EXPECT_TRUE(rows.empty());
      continue;
    }
    EXPECT_EQ(LastTable(), c.table);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->m_status, c.status);
  }
}

// One row per wall value the check names, with its display name; REQ 0 keeps the rows and adds no
// conclusion row.
TEST_F(SealSkyTest, wall_overall_rows_and_trailer) {
  for (int req : {2, 0}) {
    SCOPED_TRACE(req);
    CReportRule rule;
    LoadItems("ITEM WallOverallItem \"外墙\" { DECLARE \"外墙K-东向\" AS KE PREC 2; DECLARE \"外墙K-南向\" AS KS PREC 2;"
              " VALIDATE { REQ = " + std::to_string(req) + "; TradeOff = 0; REF = \"第4.2.2条\"; DESC = \"外墙\"; VALUE = KE <= 0.6 && KS <= 0.6; } }\n");
    Computed(rule.m_items[0], "外墙K-东向", 0.5);
    Computed(rule.m_items[0], "外墙K-南向", 0.7);
    CConclusionRowList rows;
    NewSection();
    CWallOverallItemReport(m_report.get()).Write(rule.m_items[0], rows, 1);
    const std::vector<std::string> table = LastTable();
    ASSERT_EQ(table.size(), req ? 6u : 3u);
    EXPECT_EQ(table[0], "检查项|计算值|标准要求|结论");
    EXPECT_EQ(table[1].substr(0, table[1].find('|')), "东向传热系数");
    EXPECT_EQ(table[1].substr(table[1].rfind('|')), "|满足");
    EXPECT_EQ(table[2].substr(table[2].rfind('|')), "|不满足");
    if (req) {
      EXPECT_EQ(table[5], "结论|不满足");
      ASSERT_EQ(rows.size(), 1u);
      EXPECT_EQ(rows[0]->m_status, -1);
    } else {
      EXPECT_TRUE(rows.empty());
    }
  }
}

// Four facades in the fixed order south, north, east, west; a facade without windows names none and
// shows no transmittance or limit ("无", "－"), never a figure; the facade form adds the elevations.
TEST_F(SealSkyTest, visible_transmittance_plain_and_facade_forms) {
  for (bool facade : {false, true}) {
    SCOPED_TRACE(facade);
    CReportRule rule;
    LoadItems("ITEM VisTransmit \"可见光透射比\" { VALIDATE { REQ = 2; TradeOff = 0; REF = \"第4.2.4条\"; DESC = \"不应小于0.4\"; VALUE = 1; } }\n");
    CConclusionRowList rows;
    NewSection();
    const int status = CVisTransmitReport(m_report.get()).Write(rule.m_items[0], rows, 1, facade);
    const std::vector<std::string> table = LastTable();
    ASSERT_EQ(table.size(), 8u);
    if (facade) {
      EXPECT_EQ(table[0], "朝向|立面|窗墙比|最不利窗编号|最不利透射比|透射比限值");
      EXPECT_EQ(table[1], "南向|立面3|0.00|无|－|－");
      EXPECT_EQ(table[4], "西向|立面2|0.00|无|－|－");
    } else {
      EXPECT_EQ(table[0], "朝向|窗墙比|最不利窗编号|最不利透射比|透射比限值");
      EXPECT_EQ(table[2], "北向|0.00|无|－|－");
      EXPECT_EQ(table[3], "东向|0.00|无|－|－");
    }
    EXPECT_EQ(table[5], "标准依据|第4.2.4条");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->m_status, status);
    EXPECT_EQ(table[7], "结论|" + rows[0]->m_sResult);
  }
}

// The skylight constructions: each one with its K and SC (or SHGC) and, with CHECK 1, its own check;
// the building's values in the "平均" row. SHGC comes from the building's "天窗SHGC" when the item does
// not declare it.
TEST_F(SealSkyTest, skylight_constructions_with_their_checks) {
  TWorkSet* was = GetCurWorkSet();
  SetCurWorkSet(&m_ws);
  auto* grp = new TItemGroup("天窗");
  grp->SetParent(&m_ws.m_structLib);
  m_ws.m_structLib.AddTail(grp);
  auto* st = new TMatStruct("天窗甲");
  st->SetIdText("31");
  st->SetUValue(2.4);
  st->SetSC(0.5);
  st->SetParent(grp);
  grp->AddTail(st);
  AddRoofWithSkylight(m_qb, 7, "TC1");
  m_qb.Building().GetStoreys()[7].GetFloors()[m_qb.Building().GetStoreys()[7].GetFloors().Length() - 1]
      .GetOpenings()[0]
      .SetStructureId(31);
  double shgc = 0.0;
  m_qb.Building().CalAttrib("天窗SHGC", shgc);
  ASSERT_NEAR(st->GetSHGC(), 0.435, 1e-12); // the tie the printed figure rounds away from zero
  const struct {
    const char* what;
    const char* extra;
    const char* limit;
    std::vector<std::string> rows; // the construction row and the "平均" row
    int status;
  } cases[] = {
      {"SC form, checked per construction", "DECLARE \"天窗SC\" AS SC PREC 2;", "2.6",
       {"1|天窗甲|31|2.40|0.50||满足", "平均||2.40|0.50||满足"}, 1},
      {"SHGC form, failing", "DECLARE \"天窗SC\" AS SC PREC 2; DECLARE \"天窗SHGC\" SG PREC 2; SG = 0.3;", "2.0",
       // The SHGC is 0.435 (0.87 x 0.50): rounded half away from zero on its decimal reading, as
       // the check rows print it, never the 0.43 of its binary value.
       {"1|天窗甲|31|2.40|0.44||不满足", "平均||2.40|0.30||不满足"}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CReportRule rule;
    LoadItems(StrFormat("ITEM SkyWinType \"天窗\" { CHECK = 1; DECLARE \"天窗K\" AS K PREC 2; %s "
                        "VALIDATE { REQ = 2; TradeOff = 0; REF = \"第4.2.7条\"; DESC = \"K≤%s\"; VALUE = K <= %s; } }\n",
                        c.extra, c.limit, c.limit));
    rule.m_items[0].EvaluateAttrib(m_qb.Building());
    CConclusionRowList rows;
    NewSection();
    EXPECT_EQ(CSkyWinTypeReport(m_report.get()).Write(rule.m_items[0], rows, 1), c.status);
    const std::vector<std::string> table = LastTable();
    ASSERT_EQ(table.size(), 6u);
    EXPECT_EQ(table[0], std::string("序号|构造名称|构造编号|传热系数|") +
                            (c.status == 1 ? "自遮阳系数" : "太阳得热系数") + "|备注|结论");
    EXPECT_EQ(table[1], c.rows[0]);
    EXPECT_EQ(table[2], c.rows[1]);
    EXPECT_EQ(table[3], "标准依据|第4.2.7条");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->m_status, c.status);
  }
  {
    // Without "天窗SHGC" the SHGC value is the building's.
    CReportRule rule;
    LoadItems("ITEM SkyWinType \"天窗\" { DECLARE \"天窗SC\" AS SC PREC 2; }\n");
    CSkyWinTypeReport writer(m_report.get());
    writer.ReadSkyValues(rule.m_items[0]);
    EXPECT_DOUBLE_EQ(writer.m_dShgc, shgc);
  }
  SetCurWorkSet(was);
}

TEST_F(SealSkyTest, skylight_constructions_none) {
  CReportRule rule;
  LoadItems("ITEM SkyWinType \"天窗\" { VALIDATE { REQ = 2; REF = \"r\"; DESC = \"d\"; VALUE = 1; } }\n");
  CConclusionRowList rows;
  NewSection();
  const int tables = Doc().TableCount();
  EXPECT_EQ(CSkyWinTypeReport(m_report.get()).Write(rule.m_items[0], rows, 1), 0);
  EXPECT_EQ(Doc().TableCount(), tables);
  EXPECT_NE(Doc().Text().find("无天窗"), std::string::npos);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->m_status, 0);
}

// The calculation book: the window and curtain-wall items into the columns of "外窗气密性表", and the
// 9- and 10-storey bookmarks of the residential book.
TEST_F(SealSkyTest, seal_template_table_and_storey_bookmarks) {
  CWordWriter& writer = m_report->m_writer;
  office::Document& doc = Doc();
  writer.GoToEnd();
  writer.TypeText("\r\n");
  CWordTable t = writer.InsertTable(5, 4, 1);
  doc.AddBookmark("外窗气密性表", t.GetTable().WholeRange());
  writer.GoToEnd();
  for (const char* name : {"最不利气密性等级9层", "外窗气密性9层结论", "最不利气密性等级10层", "外窗气密性10层结论"}) {
    writer.TypeText("\r\n");
    const long at = writer.GetSelectionStart();
    writer.TypeText("x");
    doc.AddBookmark(name, doc.MakeRange(at, writer.GetSelectionStart()));
  }
  const std::string ranges =
      Range("1-3层", "MinFloor = 1; MaxFloor = 3;", 2) + Range("4-7层", "MinFloor = 4; MaxFloor = 7;", 2);
  {
    CReportRule rule;
    LoadItems("ITEM WindowSeal \"外窗气密性\" { " + ranges + " }\nITEM CurtainSeal \"幕墙气密性\" { " +
              Range("全部", "MinFloor = 3; MaxFloor = 7;", 2) + " }\n");
    EvaluateRanges(rule.m_items[0]);
    EvaluateRanges(rule.m_items[1]);
    CConclusionRowList rows;
    AdsOutCapture out;
    EXPECT_EQ(CWindowSealReport(m_report.get()).WriteToTemplate(rule.m_items[0], rows), -1);
    EXPECT_EQ(CWindowSealReport(m_report.get()).WriteToTemplate(rule.m_items[1], rows), 0);
    const std::vector<std::string> table = LastTable();
    ASSERT_EQ(table.size(), 5u);
    // Windows from column 2 (two ranges: columns 2 and 3), then the curtain wall from column 3.
    // The curtain-wall range finds no curtain wall: "无", the building lacks the part (never "满足").
    EXPECT_EQ(table[1], "|2级  C1|－|");
    EXPECT_EQ(table[4], "|不满足|无|");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(m_report->m_conclusions["外窗气密性"], "不满足");
    EXPECT_EQ(m_report->m_conclusions["幕墙气密性"], "无");
  }
  {
    CReportRule rule;
    LoadItems("ITEM WindowSeal \"外窗气密性\" { " + ranges + " }\n");
    EvaluateRanges(rule.m_items[0]);
    CConclusionRowList rows;
    AdsOutCapture out;
    EXPECT_EQ(CWindowSealReport(m_report.get()).WriteToBookmarks(rule.m_items[0], rows), -1);
    EXPECT_EQ(doc.BookmarkRange("最不利气密性等级9层").Text(), "2级  C1");
    EXPECT_EQ(doc.BookmarkRange("外窗气密性9层结论").Text(), "不满足");
    EXPECT_EQ(doc.BookmarkRange("最不利气密性等级10层").Text(), "5级  C4");
    EXPECT_EQ(doc.BookmarkRange("外窗气密性10层结论").Text(), "满足");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->m_status, -1);
  }
}

// The calculation book's skylight table: the constructions the building uses with their areas, the
// values, roof area and ratio; without skylights the NoneInfo line.
TEST_F(SealSkyTest, skylight_template_table) {
  TWorkSet* was = GetCurWorkSet();
  SetCurWorkSet(&m_ws);
  auto* grp = new TItemGroup("天窗");
  grp->SetParent(&m_ws.m_structLib);
  m_ws.m_structLib.AddTail(grp);
  auto* st = new TMatStruct("天窗甲");
  st->SetIdText("31");
  st->SetUValue(2.4);
  st->SetSC(0.5);
  st->SetParent(grp);
  grp->AddTail(st);
  CWordWriter& writer = m_report->m_writer;
  office::Document& doc = Doc();
  writer.GoToEnd();
  writer.TypeText("\r\n");
  CWordTable t = writer.InsertTable(12, 5, 1);
  doc.AddBookmark("天窗表", t.GetTable().WholeRange());
  const char* text = "ITEM SkyWinType \"天窗\" { NoneInfo = \"本工程无天窗\"; DECLARE \"天窗K\" K PREC 2; K = 2.4; "
                     "DECLARE \"天窗SC\" SC PREC 2; SC = 0.5; "
                     "VALIDATE { REQ = 2; TradeOff = 0; REF = \"r\"; DESC = \"K≤2.6\"; VALUE = K <= 2.6; } }\n";
  {
    // No skylight yet: the line in place of the table.
    CReportRule rule;
    LoadItems(text);
    CConclusionRowList rows;
    AdsOutCapture out;
    CSkyWinTypeReport(m_report.get()).WriteToTemplate(rule.m_items[0], rows);
    EXPECT_NE(doc.Text().find("本工程无天窗"), std::string::npos);
    ASSERT_EQ(rows.size(), 1u);
  }
  AddRoofWithSkylight(m_qb, 7, "TC1");
  SEFloor& roof = m_qb.Building().GetStoreys()[7].GetFloors()[m_qb.Building().GetStoreys()[7].GetFloors().Length() - 1];
  roof.GetOpenings()[0].SetStructureId(31);
  // A skylight of the drawing is a louver of its storey: its construction group is "天窗".
  roof.GetOpenings()[0].SetFeature(SEEnclosure::kLouver, true);
  writer.GoToEnd();
  writer.TypeText("\r\n");
  CWordTable t2 = writer.InsertTable(12, 5, 1);
  doc.AddBookmark("天窗表", t2.GetTable().WholeRange());
  CReportRule rule;
  LoadItems(text);
  rule.m_items[0].EvaluateAttrib(m_qb.Building());
  CConclusionRowList rows;
  AdsOutCapture out;
  EXPECT_EQ(CSkyWinTypeReport(m_report.get()).WriteToTemplate(rule.m_items[0], rows), 1);
  const std::vector<std::string> table = LastTable();
  ASSERT_GE(table.size(), 12u);
  EXPECT_EQ(table[2], "1|天窗甲|2.40|0.50|2.00");
  EXPECT_EQ(table[3], "|2.40|0.50|2.00|");
  EXPECT_EQ(table[6].substr(0, table[6].find('|', 1)), "|20.00");
  EXPECT_EQ(table[7].substr(0, table[7].find('|', 1)), "|0.10");
  EXPECT_EQ(table[9].substr(0, table[9].find('|', 1)), "|满足");
  EXPECT_EQ(m_report->m_conclusions["天窗"], "满足");
  SetCurWorkSet(was);
}

// With the standard's other flag 8192 a dormer counts as a skylight of the room under it (the room of
// the storey below holding its inner point): its label followed by "," and its window area.
TEST_F(SealSkyTest, sky_ratio_counts_dormers_under_other_flag_8192) {
  SEStorey* top = &m_qb.Building().GetStoreys()[7];
  SESpace* under = &m_qb.Building().GetStoreys()[6].GetSpaces()[0];
  XPoly2D boundary;
  for (const XPoint& p : {XPoint(-50, -50, 0), XPoint(50, -50, 0), XPoint(50, 50, 0), XPoint(-50, 50, 0)})
    boundary.AppendNode(p);
  under->SetBoundary(boundary);
  TDbDormer e;
  SDormerData d;
  d.m_nKind = 1;
  d.a = 1.0;
  d.W = 2.0;
  d.b = 0.5;
  d.w = 1.0;
  d.s = 1.0;
  d.m = 1.0;
  e.SetDormerPar(d);
  const double r = 3.141592653589793 / 4;
  e.SetPlacement(XPoint(0, 0, 0), XPoint(0, std::cos(r), std::sin(r)));
  e.SetLabelText("LHC1");
  auto* dormer = new SEDormer(&e, top);
  top->GetDormersW().Append(dormer);
  ASSERT_GT(dormer->WinArea(), 0.0);
  for (const bool flag : {false, true}) {
    SCOPED_TRACE(flag);
    CVesStdSetting::g_stdSet.SetOtherFlag(8192, flag);
    const std::vector<SRoomSkylights> rooms = RoomSkylights(m_qb.Building());
    if (!flag) {
      EXPECT_TRUE(rooms.empty());
      continue;
    }
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].labels, "LHC1,");
    EXPECT_DOUBLE_EQ(rooms[0].skyArea, dormer->WinArea());
  }
}

// A dormer's window faces up but is no skylight: the skylight construction section lists the real
// skylights alone, the same filter the skylight checks use. With only the dormer the section says
// it has no skylight; with a real skylight beside it the table lists that one construction, never the
// dormer window's, and the section's check ends in its clause, requirement and conclusion rows.
TEST_F(SealSkyTest, skylight_constructions_leave_out_the_dormers_window) {
  TWorkSet* was = GetCurWorkSet();
  SetCurWorkSet(&m_ws);
  auto addStruct = [&](const char* group, const char* name, const char* id, double u) {
    TItemGroup* grp = m_ws.m_structLib.GetStructGroup(group);
    if (!grp) {
      grp = new TItemGroup(group);
      grp->SetParent(&m_ws.m_structLib);
      m_ws.m_structLib.AddTail(grp);
    }
    auto* st = new TMatStruct(name);
    st->SetIdText(id);
    st->SetUValue(u);
    st->SetSC(0.5);
    st->SetParent(grp);
    grp->AddTail(st);
  };
  addStruct("天窗", "天窗甲", "31", 2.4);
  addStruct("外窗", "老虎窗乙", "41", 2.7); // the dormer's window takes the first window construction
  SEStorey* top = &m_qb.Building().GetStoreys()[7];
  TDbDormer e;
  SetTestDormer(e, XPoint(0, 0, 0));
  e.SetLabelText("LHC1");
  auto* dormer = new SEDormer(&e, top);
  top->GetDormersW().Append(dormer);
  ASSERT_GT(dormer->WinArea(), 0.0);
  const char* item = "ITEM SkyWinType \"屋面天窗\" { DECLARE \"天窗K\" AS K PREC 2; "
                     "VALIDATE { REQ = 2; TradeOff = 0; REF = \"第4.2.7条\"; DESC = \"K≤2.6\"; VALUE = K <= 2.6; } }\n";
  {
    SCOPED_TRACE("the dormer alone");
    CReportRule rule;
    LoadItems(item);
    rule.m_items[0].EvaluateAttrib(m_qb.Building());
    CConclusionRowList rows;
    NewSection();
    const int tables = Doc().TableCount();
    CSkyWinTypeReport(m_report.get()).Write(rule.m_items[0], rows, 1);
    EXPECT_EQ(Doc().TableCount(), tables) << "no skylight table";
    EXPECT_NE(Doc().Text().find("无天窗"), std::string::npos);
    EXPECT_EQ(Doc().Text().find("老虎窗乙"), std::string::npos);
    EXPECT_EQ(rows.size(), 1u);
  }
  AddRoofWithSkylight(m_qb, 7, "TC1");
  SEStorey& st = m_qb.Building().GetStoreys()[7];
  st.GetFloors()[st.GetFloors().Length() - 1].GetOpenings()[0].SetStructureId(31);
  m_qb.Building().DropCachedList(); // the building's figures as they are now
  {
    SCOPED_TRACE("a real skylight beside the dormer");
    CReportRule rule;
    LoadItems(item);
    rule.m_items[0].EvaluateAttrib(m_qb.Building());
    CConclusionRowList rows;
    NewSection();
    EXPECT_EQ(CSkyWinTypeReport(m_report.get()).Write(rule.m_items[0], rows, 1), 1);
    const std::vector<std::string> table = LastTable();
    ASSERT_EQ(table.size(), 6u);
    EXPECT_EQ(table[1], "1|天窗甲|31|2.40|0.50|");
    EXPECT_EQ(table[2].rfind("平均|", 0), 0u) << table[2];
    EXPECT_EQ(table[3], "标准依据|第4.2.7条");
    EXPECT_EQ(table[4], "标准要求|K≤2.6");
    EXPECT_EQ(table[5], "结论|满足");
    EXPECT_EQ(Doc().Text().find("老虎窗乙"), std::string::npos);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->m_status, 1);
  }
  SetCurWorkSet(was);
}
