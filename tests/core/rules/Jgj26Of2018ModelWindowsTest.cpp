// Jgj26Of2018ModelWindowsTest.cpp - the shipped JGJ 26-2018 rules judging the windows of a model
// building (rooms, walls, windows, doors and a dormer, not given figures): a dormer's window is judged
// as a window of the facade it faces, the summer SHGC of Table 4.2.2-2 is banded by each bay's own
// window-to-wall ratio, as the K of Tables 4.2.1 is, and the doors to an open balcony are graded for
// air tightness with the windows. Every limit the tests expect is read from the
// rows of the standard's readable source (data/sys/src/JGJ26-2018-Limits.csv), not from the rule file.
#include "ItemTestUtil.h"
#include "ModelHouse.h"

#include "../GlobalSettingsGuard.h"
#include "../SourceCsvTestUtil.h"
#include "core/CoreTestContext.h"
#include "core/model/QuantityFixture.h"
#include "support/ScopedGlobals.h"

#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "model/SEDormer.h"
#include "model/SEOpening.h"
#include "rules/framework/CReportRule.h"
#include "model/SEWindow.h"
#include "settings/COpeningType.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "draftkernel/Ftoa.h"
#include "draftkernel/TDbDormer.h"

#include <gtest/gtest.h>

#include <map>
#include <numbers>
#include <optional>
#include <string>

namespace {

// A limit row of the source: its value where its table, element and window-to-wall ratio band fit
// (2B, at most 3 storeys). The bands read "30%<窗墙面积比≤40%" or "0.30<窗墙面积比≤0.50".
std::optional<double> SourceLimit(const char* table, const char* element, double ratio) {
  const auto number = [](const std::string& text) {
    std::string digits;
    for (char c : text)
      if ((c >= '0' && c <= '9') || c == '.')
        digits += c;
    return SourceNum(digits) / (text.find('%') != std::string::npos ? 100.0 : 1.0);
  };
  for (const SourceCsvRow& r : ReadSourceRows("JGJ26-2018-Limits.csv")) {
    if (r.at("table").rfind(table, 0) != 0 || r.at("element").find(element) == std::string::npos ||
        (r.at("zone").find("2B") == std::string::npos && r.at("zone") != "寒冷地区(2区)"))
      continue;
    const std::string& cond = r.at("condition");
    const std::string name = "窗墙面积比";
    const size_t at = cond.find(name);
    if (at == std::string::npos)
      continue;
    const std::string below = cond.substr(0, at), above = cond.substr(at + name.size());
    if ((!below.empty() && !(ratio > number(below))) || (!above.empty() && !(ratio <= number(above))))
      continue;
    const std::string& cell = r.at("value_le3_storeys").empty() ? r.at("value") : r.at("value_le3_storeys");
    if (cell.empty())
      return std::nullopt;
    return SourceNum(cell);
  }
  return std::nullopt;
}

// The shipped JGJ 26-2018 standard applied, the installation at the clone's data folder.
class ModelWindows : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(std::string(VESK_SOURCE_DIR) + "/data/sys/STD/严寒和寒冷区居建2018.std"));
  }

  GlobalSettingsGuard globals;
  ScopedAppRoot root{std::string(VESK_SOURCE_DIR) + "/data"};
  ScopedValue<CVesStdSetting> std{CVesStdSetting::g_stdSet};
  CReportRuleScope scope;
};

} // namespace

// A south facade whose windows meet its K limit, and a dormer on the roof whose window, facing south,
// does not: the dormer's window is judged against the south facade's limit in a row of its own, and
// fails the window item; the facade's row still meets. Without the dormer the item meets.
TEST_F(ModelWindows, a_dormer_window_above_its_facades_limit_fails_the_window_item) {
  ModelHouse h;
  h.AddWindowConstruction(21, 2.70, 0.70); // the group's first: the dormer's
  h.AddWindowConstruction(22, 1.40, 0.70);
  // South 10 m x 3 m with a 3 x 1.5 m window: ratio 0.15.
  h.Room("101", 0, 10, Vesk::kSouth, 3, 1.5, 22);
  const std::optional<double> limit = SourceLimit("4.2.1-5", "外窗", 4.5 / 30.0);
  ASSERT_TRUE(limit.has_value());
  ASSERT_LT(1.40, *limit);
  ASSERT_GT(2.70, *limit);

  // Without the dormer the facade (and its bay) alone meets.
  std::vector<Row> rows;
  EXPECT_EQ(h.Judge("外窗", rows), Vesk::kCheckSatisfied) << testing::PrintToString(rows);

  TDbDormer entity;
  SetTestDormer(entity, XPoint(5, 4, 3.0));
  entity.SetLabelText("LHC1");
  auto* dormer = new SEDormer(&entity, h.storey);
  h.storey->GetDormersW().Append(dormer);
  ASSERT_EQ(dormer->GetWinFacing(), Vesk::kSouth);
  ASSERT_GT(dormer->WinArea(), 0.0);

  // K is bounded for a trade-off design (clause 4.3.2): the failure may be offset.
  EXPECT_EQ(h.Judge("外窗", rows), Vesk::kCheckFailedTradeOff) << testing::PrintToString(rows);
  const Row* south = FindRow(rows, "外窗\\外窗热工性能\\南向");
  ASSERT_NE(south, nullptr) << testing::PrintToString(rows);
  EXPECT_EQ(south->status, Vesk::kCheckSatisfied) << "the facade's windows meet";
  EXPECT_EQ(south->value, "K=1.40");
  const Row* lhc = FindRow(rows, "外窗\\外窗热工性能\\老虎窗\\LHC1(南向)");
  ASSERT_NE(lhc, nullptr) << testing::PrintToString(rows);
  EXPECT_EQ(lhc->value, "K=2.70");
  EXPECT_EQ(lhc->require, "K≤" + ftoa(*limit, 2));
  EXPECT_EQ(lhc->status, Vesk::kCheckFailedTradeOff);
  const Row* item = FindRow(rows, "外窗\\外窗热工性能");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->status, Vesk::kCheckFailedTradeOff) << "the orientations' item fails with it";
}

// The summer SHGC of Table 4.2.2-2 banded by the bay: an east room of 4.8 m x 3 m (14.40 m²) on an east
// facade of 56.40 m² (a second east room without windows). Its window's ratio, not the facade's
// (about 0.08, whose band is not limited), chooses the limit: a bay up to 0.30 is not limited, above
// it the band's row applies. K 1.40 meets the K limit of every band here, so SHGC alone decides.
TEST_F(ModelWindows, the_summer_shgc_of_an_east_bay_takes_the_band_of_the_bays_own_ratio) {
  struct Case {
    double width; // m, of the 1.5 m high window in the 14.40 m² bay
    double sc;    // the window's shading coefficient; SHGC is 0.87 of it
    bool fails;
  };
  const Case cases[] = {
      {2.40, 0.70, false}, // bay 0.25: no limit
      {3.00, 0.70, true},  // bay 0.3125, SHGC 0.609 above the band's limit: the building
      {3.00, 0.60, false}, // bay 0.3125, SHGC 0.522
      {4.32, 0.60, true},  // bay 0.45, SHGC 0.522 above the next band's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "window " << c.width << " m, SC " << c.sc);
    ModelHouse h;
    h.AddWindowConstruction(31, 1.40, c.sc);
    h.Room("101", 0, 4.8, Vesk::kEast, c.width, 1.5, 31);
    h.Room("102", 10, 14.0, Vesk::kEast, 0, 0, 31);
    const double bay = c.width * 1.5 / 14.4, facade = c.width * 1.5 / 56.4;
    const double shgc = c.sc * SEOpening::kShgcPerSc;
    ASSERT_FALSE(SourceLimit("4.2.2-2", "东", facade).has_value()) << "the facade's band sets no limit";
    const std::optional<double> limit = SourceLimit("4.2.2-2", "东", bay);
    const std::optional<double> kLimit = SourceLimit("4.2.1-5", "外窗", bay);
    ASSERT_TRUE(kLimit && 1.40 <= *kLimit);
    ASSERT_EQ(c.fails, limit.has_value() && shgc > *limit) << "the case's premise";

    std::vector<Row> rows;
    const Vesk::CheckStatus s = h.Judge("外窗", rows);
    EXPECT_EQ(s, c.fails ? Vesk::kCheckFailedTradeOff : Vesk::kCheckSatisfied) << testing::PrintToString(rows);
    const Row* room = FindRow(rows, "外窗\\开间外窗太阳得热系数\\东向开间外窗\\101");
    if (c.fails) {
      ASSERT_NE(room, nullptr) << testing::PrintToString(rows);
      EXPECT_EQ(room->value, "SHGC=" + ftoa(shgc, 2));
      EXPECT_EQ(room->require, "SHGC≤" + ftoa(*limit, 2) + " (窗墙比=" + ftoa(bay, 2) + ")");
      EXPECT_EQ(room->status, Vesk::kCheckFailedTradeOff);
    }
    // The orientation's own row keeps the facade's band: SHGC not limited there.
    const Row* east = FindRow(rows, "外窗\\外窗热工性能\\东向");
    ASSERT_NE(east, nullptr);
    EXPECT_NE(east->require.find("SHGC(不限制)"), std::string::npos) << east->require;
  }
}

// The air tightness of clause 4.2.6 (grade 6 of GB/T 7106-2008) takes the least air-tight type among
// the external windows, the dormer's among them, each classed by its full flows: the facade's type
// at the class 6 limits meets; a dormer whose type lets 1.54 m³/(m·h) through (class 5: above 1.5,
// though it reads 1.5 at one decimal) fails the building, and so does 4.54 m³/(m²·h) (above 4.5).
TEST_F(ModelWindows, the_air_tightness_takes_the_dormers_window_classed_by_its_full_flows) {
  // The limits of class 6 of GB/T 7106-2008 (q1 ≤ 1.5, q2 ≤ 4.5; its table, as the grading's test
  // writes it) and the grade the source row asks.
  std::optional<double> grade;
  for (const SourceCsvRow& r : ReadSourceRows("JGJ26-2018-Limits.csv"))
    if (r.at("clause") == "4.2.6")
      grade = SourceNum(r.at("value"));
  ASSERT_EQ(grade, 6.0);
  const struct {
    double q1, q2;
    Vesk::CheckStatus status;
  } cases[] = {{1.5, 4.5, Vesk::kCheckSatisfied}, {1.54, 4.5, Vesk::kCheckFailed}, {1.5, 4.54, Vesk::kCheckFailed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "dormer window q1 " << c.q1 << ", q2 " << c.q2);
    ModelHouse h;
    h.AddWindowConstruction(22, 1.40, 0.70);
    h.AddWindowType("C1", 1.5, 4.5);
    h.AddWindowType("LHC1", c.q1, c.q2);
    h.Room("101", 0, 10, Vesk::kSouth, 3, 1.5, 22, "C1");
    TDbDormer entity;
    SetTestDormer(entity, XPoint(5, 4, 3.0));
    entity.SetLabelText("LHC1");
    h.storey->GetDormersW().Append(new SEDormer(&entity, h.storey));
    std::vector<Row> rows;
    EXPECT_EQ(h.Judge("外窗气密性", rows), c.status) << testing::PrintToString(rows);
  }
}

// Clause 4.2.6 grades "外窗及敞开式阳台门": a door to an open balcony, whether the model takes it for one
// (its balcony door kind) or its opening type says so (开敞阳台外门), is graded with the windows, and
// its class below grade 6 fails the building although every window meets; an exterior door of
// another kind is no part of the clause. A building whose only opening is such a door is judged on
// the door. Classes by the full flows as above: a door within the class 6 bounds meets.
TEST_F(ModelWindows, a_door_to_an_open_balcony_is_graded_with_the_windows) {
  std::optional<double> grade;
  for (const SourceCsvRow& r : ReadSourceRows("JGJ26-2018-Limits.csv"))
    if (r.at("clause") == "4.2.6")
      grade = SourceNum(r.at("value"));
  ASSERT_EQ(grade, 6.0);
  const struct {
    const char* what;
    SEEnclosure::EnclosureType kind; // the model's kind of the door
    int glaz;                        // its opening type's kind
    double q1, q2;
    bool window; // the building has its window C1 (class 6) beside the door
    bool judged; // the door is graded
  } cases[] = {
      {"the model's balcony door", SEEnclosure::kBalconyExtDoor, COpeningType::GT_EXT_DOOR, 1.0, 6.0, true, true},
      {"a door typed 开敞阳台外门", SEEnclosure::kExtDoor, COpeningType::GT_OPEN_BALC_DOOR, 1.0, 6.0, true, true},
      {"an exterior door", SEEnclosure::kExtDoor, COpeningType::GT_EXT_DOOR, 1.0, 6.0, true, false},
      {"a balcony door at the class 6 bounds", SEEnclosure::kBalconyExtDoor, COpeningType::GT_EXT_DOOR, 1.5, 4.5, true, true},
      {"a windowless building's balcony door", SEEnclosure::kBalconyExtDoor, COpeningType::GT_EXT_DOOR, 1.0, 6.0, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ModelHouse h;
    h.AddWindowConstruction(22, 1.40, 0.70);
    h.AddWindowType("C1", 1.5, 4.5);
    h.AddWindowType("YM1", c.q1, c.q2, c.glaz);
    SESpace* room = h.Room("101", 0, 10, Vesk::kSouth, c.window ? 3 : 0, 1.5, 22, "C1");
    h.Door(room, c.kind, "YM1");
    std::vector<Row> rows;
    const Vesk::CheckStatus s = h.Judge("外窗气密性", rows);
    // Class 6 of GB/T 7106-2008 holds q1 ≤ 1.5 and q2 ≤ 4.5: a door beyond either is below it.
    const bool fails = c.judged && (c.q1 > 1.5 || c.q2 > 4.5);
    EXPECT_EQ(s, fails ? Vesk::kCheckFailed : Vesk::kCheckSatisfied) << testing::PrintToString(rows);
    const Row* row = FindRow(rows, "外窗气密性\\外窗气密性");
    ASSERT_NE(row, nullptr) << testing::PrintToString(rows);
    // The row names the kinds it graded: each with its least grade when there are two.
    if (!c.judged)
      EXPECT_EQ(row->value, "6（外窗C1）");
    else if (!c.window)
      EXPECT_EQ(row->value, std::string(fails ? "5" : "6") + "（开敞阳台外门YM1）");
    else
      EXPECT_EQ(row->value, std::string(fails ? "5" : "6") + "（外窗C1: 6级；开敞阳台外门YM1: " + (fails ? "5" : "6") + "级）");
  }
}
