// CheckRowNotesTest.cpp - what a check's rows say besides their verdict: an undetermined check whose
// limit table has no band for the building's figures names those figures; one whose limit is missing
// for another reason (no table, a figure the model lacks) adds nothing; a note row shows its figures
// and the figure its check decides.
#include "ItemTestUtil.h"

#include "rules/framework/CheckRowNotes.h"

#include "foundation/SVeskUtil.h"

#include <gtest/gtest.h>

namespace {

// A wall check whose limit comes from a table by zone and shape coefficient, as GB 50189-2005's
// Tables 4.2.2 give it for the cold zone (bands S <= 0.3 and 0.3 < S <= 0.4).
constexpr const char* kBandedWall =
    "ITEM A \"外墙\" { DECLARE \"区\" AS Z PREC 0; DECLARE \"形\" AS S PREC 2;"
    " DECLARE \"K\" AS K PREC 2; DECLARE \"限值\" L PREC 2;"
    " VALUE_TAB { CASE ((Z == 20) && (0 < S <= 0.3)) L = 0.6; CASE ((Z == 20) && (0.3 < S <= 0.4)) L = 0.5; }"
    " VALIDATE { REQ = 2; TradeOff = 0; DESC = \"要求\"; VALUE = K <= L; } }\n";

TEST(CheckRowNotes, an_undetermined_check_names_the_figures_its_limit_table_has_no_band_for) {
  const struct {
    const char* rule;
    std::map<std::string, std::pair<int, double>> answers; // key -> (state 1 value, 0 none)
    Vesk::CheckStatus status;
    const char* require;
  } cases[] = {
      {kBandedWall, {{"区", {1, 20}}, {"形", {1, 0.25}}, {"K", {1, 0.5}}}, Vesk::kCheckSatisfied, "要求"},
      {kBandedWall, {{"区", {1, 20}}, {"形", {1, 0.35}}, {"K", {1, 0.55}}}, Vesk::kCheckFailed, "要求"},
      // Above every band of the zone; a zone without a band at all.
      {kBandedWall, {{"区", {1, 20}}, {"形", {1, 0.497}}, {"K", {1, 0.5}}}, Vesk::kCheckUnknown,
       "要求；区=20、形=0.50不在限值表的任何一档内"},
      {kBandedWall, {{"区", {1, 30}}, {"形", {1, 0.2}}, {"K", {1, 0.5}}}, Vesk::kCheckUnknown,
       "要求；区=30、形=0.20不在限值表的任何一档内"},
      // A figure whose value the rule names ("<description>名称"): the name follows it.
      {"ITEM A \"外墙\" { DECLARE \"区\" AS Z PREC 0; DECLARE \"区名称\" ZN; DECLARE \"形\" AS S PREC 2;"
       " DECLARE \"K\" AS K PREC 2; DECLARE \"限值\" L PREC 2; VALUE_TAB { CASE (Z == 30) ZN = \"夏热冬冷地区, 未分A、B区\"; }"
       " VALUE_TAB { CASE ((Z == 31) && (0 < S <= 0.3)) L = 0.6; }"
       " VALIDATE { REQ = 2; TradeOff = 0; DESC = \"要求\"; VALUE = K <= L; } }\n",
       {{"区", {1, 30}}, {"形", {1, 0.2}}, {"K", {1, 0.5}}}, Vesk::kCheckUnknown,
       "要求；区=30(夏热冬冷地区, 未分A、B区)、形=0.20不在限值表的任何一档内"},
      // A figure the model has none of: the table cannot decide, and says nothing of bands; nor when
      // the case is decided by another figure before that one is read (zone 30 has no band).
      {kBandedWall, {{"区", {1, 20}}, {"形", {0, 0}}, {"K", {1, 0.5}}}, Vesk::kCheckUnknown, "要求"},
      {kBandedWall, {{"区", {1, 30}}, {"形", {0, 0}}, {"K", {1, 0.5}}}, Vesk::kCheckUnknown, "要求"},
      // A limit the rule file never gives: its description says so, nothing is added.
      {"ITEM A \"外墙\" { DECLARE \"K\" AS K PREC 2; DECLARE \"限值\" L PREC 2;"
       " VALIDATE { REQ = 2; DESC = \"限值未给出\"; VALUE = \"[L]\"; } }\n",
       {{"K", {1, 0.5}}}, Vesk::kCheckUnknown, "限值未给出"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.require);
    CReportRule rule;
    ASSERT_EQ(LoadItems(c.rule), "");
    TableBuilding building;
    building.answers = c.answers;
    ASSERT_TRUE(rule.Evaluate(building));
    CRItemCheckList rows;
    rule.Validate(rows, &building);
    ASSERT_GE(rows.Length(), 1);
    EXPECT_EQ(rows[0].m_status, c.status);
    EXPECT_EQ(rows[0].m_sRequire, c.require);
  }
}

// A figure where it chose its band reads apart from every bound of the table it is not: 0.304 in the
// band 0.3 < S <= 0.4 never reads 0.30 (the bound of the band below), a figure on a bound reads as it,
// one far from the bounds at its own precision.
TEST(CheckRowNotes, a_figure_that_chose_a_band_reads_apart_from_the_bounds_it_passed) {
  CReportRule rule;
  ASSERT_EQ(LoadItems(kBandedWall), "");
  const CReportItem& item = rule.m_items[0];
  const struct {
    double value;
    const char* text;
  } cases[] = {{0.304, "0.304"}, {0.3, "0.30"}, {0.35, "0.35"}, {0.4001, "0.4001"}, {0.2996, "0.2996"}};
  for (const auto& c : cases)
    EXPECT_EQ(BandFigureText(item, "S", c.value, 2), c.text) << c.value;
  EXPECT_EQ(BandFigureText(item, "K", 0.304, 2), "0.30") << "no table chooses a band by K";
}

// A building whose volume is the net volume its spaces declare (a gbXML file whose surfaces do not
// close): every row of a check that reads the shape coefficient or the volume, as its value or for the
// band of its limit, says so after its requirement, whatever its verdict; a check that reads neither
// says nothing of it, nor does any check of a building whose volume was enclosed.
TEST(CheckRowNotes, a_check_reading_a_net_volume_says_so_in_its_row) {
  constexpr const char* kRules =
      "ITEM A \"外墙\" { DECLARE \"区\" AS Z PREC 0; DECLARE \"体形系数\" AS S PREC 2;"
      " DECLARE \"K\" AS K PREC 2; DECLARE \"限值\" L PREC 2;"
      " VALUE_TAB { CASE ((Z == 20) && (0 < S <= 0.3)) L = 0.6; CASE ((Z == 20) && (0.3 < S <= 0.4)) L = 0.5; }"
      " VALIDATE { REQ = 2; TradeOff = 0; DESC = \"要求\"; VALUE = K <= L; } }\n"
      "ITEM B \"屋面\" { DECLARE \"K\" AS K PREC 2; VALIDATE { REQ = 2; DESC = \"K≤0.5\"; VALUE = K <= 0.5; } }\n"
      "ITEM C \"体积\" { DECLARE \"建筑体积\" AS V PREC 0; VALIDATE { REQ = 2; DESC = \"V≥100\"; VALUE = V >= 100; } }\n"
      "ITEM D \"形\" { DECLARE \"体型系数\" AS S PREC 2; VALIDATE { REQ = 2; DESC = \"≤0.30\"; VALUE = S <= 0.3; } }\n";
  const std::string note = std::string("；") + kNetVolumeText;
  const struct {
    bool net;
    double shape;
    std::vector<std::string> require; // rows A, B, C, D
  } cases[] = {
      {false, 0.25, {"要求", "K≤0.5", "V≥100", "≤0.30"}},
      {true, 0.25, {"要求" + note, "K≤0.5", "V≥100" + note, "≤0.30" + note}},
      // Failing, and above every band of the zone's table: the note follows the band's reason.
      {true, 0.45, {"要求；区=20、体形系数=0.45不在限值表的任何一档内" + note, "K≤0.5", "V≥100" + note, "≤0.30" + note}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.net << " " << c.shape);
    CReportRule rule;
    ASSERT_EQ(LoadItems(kRules), "");
    TableBuilding building;
    building.SetVolumeNet(c.net);
    building.answers = {{"区", {1, 20}}, {"体形系数", {1, c.shape}}, {"体型系数", {1, c.shape}},
                        {"K", {1, 0.45}}, {"建筑体积", {1, 400}}};
    ASSERT_TRUE(rule.Evaluate(building));
    CRItemCheckList rows;
    rule.Validate(rows, &building);
    ASSERT_EQ(rows.Length(), 4);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(rows[i].m_sRequire, c.require[static_cast<size_t>(i)]) << i;
  }
}

// A note row: the figures of its TabContent ("－" for one the model has none of) and the zone its
// check decides, by the description the rule declares it with.
TEST(CheckRowNotes, a_note_row_shows_its_figures_and_what_its_check_decides) {
  constexpr const char* kZoneNote =
      "ITEM GlbRptItm \"全局\" { DECLARE \"城市编号\" AS CITY PREC 0; DECLARE \"气候分区\" ZONE PREC 0;"
      " VALUE_TAB { CASE (CITY == 1001) ZONE = 20; } }\n"
      "ITEM TextNote \"气候分区\" { TabContent = \"@城市编号=[CITY]\";"
      " VALIDATE { REQ = 3; DESC = \"按城市确定\"; VALUE = \"[ZONE]\"; } }\n";
  const struct {
    double city;
    int state;
    const char* value;
    Vesk::CheckStatus status;
  } cases[] = {
      {1001, 1, "城市编号=1001; 气候分区=20", Vesk::kCheckNotNeeded},
      {9999, 1, "城市编号=9999; 气候分区=－", Vesk::kCheckUnknown}, // a city the table does not list
      {0, 0, "城市编号=－; 气候分区=－", Vesk::kCheckUnknown},       // no city at all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    CReportRule rule;
    ASSERT_EQ(LoadItems(kZoneNote), "");
    TableBuilding building;
    building.answers = {{"城市编号", {c.state, c.city}}};
    ASSERT_TRUE(rule.Evaluate(building));
    CRItemCheckList rows;
    rule.Validate(rows, &building);
    ASSERT_EQ(rows.Length(), 1);
    EXPECT_EQ(rows[0].m_sTitle, "气候分区");
    EXPECT_EQ(rows[0].m_sValue, c.value);
    EXPECT_EQ(rows[0].m_status, c.status);
    EXPECT_EQ(NoteRowValue(*rows[0].m_pItem), c.value);
  }
}

// A figure the rule gives as a text (a sub-zone's name assigned by a case) reads as that text; the
// check of a text needs no verdict, and without a case taken the figure is "－" and undecided.
TEST(CheckRowNotes, a_note_row_shows_a_text_figure_as_its_text) {
  constexpr const char* kNamedZone =
      "ITEM GlbRptItm \"全局\" { DECLARE \"采暖度日数\" AS HDD PREC 0; DECLARE \"气候子区名称\" ZNAME PREC 0;"
      " VALUE_TAB { CASE (HDD >= 6000) ZNAME = \"1A 严寒(A)区\"; } }\n"
      "ITEM TextNote \"气候子区\" { TabContent = \"@HDD18=[HDD]\";"
      " VALIDATE { REQ = 3; DESC = \"按度日数确定\"; VALUE = \"[ZNAME]\"; } }\n";
  const struct {
    double hdd;
    const char* value;
    Vesk::CheckStatus status;
  } cases[] = {
      {6500, "HDD18=6500; 气候子区名称=1A 严寒(A)区", Vesk::kCheckNotNeeded},
      {5000, "HDD18=5000; 气候子区名称=－", Vesk::kCheckUnknown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    CReportRule rule;
    ASSERT_EQ(LoadItems(kNamedZone), "");
    TableBuilding building;
    building.answers = {{"采暖度日数", {1, c.hdd}}};
    ASSERT_TRUE(rule.Evaluate(building));
    CRItemCheckList rows;
    rule.Validate(rows, &building);
    ASSERT_EQ(rows.Length(), 1);
    EXPECT_EQ(rows[0].m_sValue, c.value);
    EXPECT_EQ(rows[0].m_status, c.status);
  }
}

} // namespace

// A model that says it is not whole (a building file read with elements of its envelope passed
// over) judges nothing by its figures: a passing and a failing check read "未知结论" and say why, in
// the rule's run and where a page validates one check on its own; a check that needs nothing stays.
// The same checks on the whole model conclude.
TEST(CheckRowNotes, a_model_declared_incomplete_concludes_nothing) {
  constexpr const char* kRules =
      "ITEM A \"屋面\" { DECLARE \"K\" AS K PREC 2; VALIDATE { REQ = 2; TradeOff = 0; DESC = \"K≤0.5\"; VALUE = K <= 0.5; } }\n"
      "ITEM B \"外墙\" { DECLARE \"墙K\" AS K PREC 2; VALIDATE { REQ = 2; TradeOff = 0; DESC = \"K≤0.5\"; VALUE = K <= 0.5; } }\n"
      "ITEM C \"天窗\" { VALIDATE { REQ = 2; DESC = \"无天窗\"; VALUE = \"无\"; } }\n";
  const std::string note = "GbXml模型不完整: 跳过的元素带有围护结构面积 (至少12.00 m²), 面积、体积、体形系数和窗墙比均不完整!";
  for (const bool incomplete : {false, true}) {
    SCOPED_TRACE(incomplete ? "incomplete" : "whole");
    CReportRule rule;
    ASSERT_EQ(LoadItems(kRules), "");
    TableBuilding building;
    building.answers = {{"K", {1, 0.4}}, {"墙K", {1, 0.6}}};
    if (incomplete)
      building.SetIncompleteNote(note);
    ASSERT_TRUE(rule.Evaluate(building));
    CRItemCheckList rows;
    rule.Validate(rows, &building);
    ASSERT_EQ(rows.Length(), 3);
    const Vesk::CheckStatus want[] = {incomplete ? Vesk::kCheckUnknown : Vesk::kCheckSatisfied,
                                      incomplete ? Vesk::kCheckUnknown : Vesk::kCheckFailed, Vesk::kCheckNotNeeded};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(rows[i].m_status, want[i]) << rows[i].m_sTitle;
      EXPECT_EQ(rows[i].m_sResult, SVeskUtil::GetCheckStatus(want[i]));
      const bool said = rows[i].m_sRequire.find(note) != std::string::npos;
      EXPECT_EQ(said, incomplete && i < 2) << rows[i].m_sRequire;
    }
    CRItemCheckList alone;
    EXPECT_EQ(rule.m_items[1].Validate(alone, &building), want[1]);
  }
}
