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
#include "model/SEBaywinData.h"
#include "model/SEDormer.h"
#include "model/SEOpening.h"
#include "rules/framework/CReportRule.h"
#include "rules/items/CBalcPerformItm.h"
#include "model/SEWindow.h"
#include "settings/COpeningType.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "ui/MessageBoxService.h"
#include "draftkernel/Ftoa.h"
#include "draftkernel/TDbDormer.h"

#include <gtest/gtest.h>

#include <cmath>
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

namespace {

// The clause-4.2.5 rows of the source: the projection's limit (mm) and the share (%) by which a bay
// window's K limit lies below the window's.
struct SBaySource {
  double depth = 0.0;
  double share = 0.0;
};
SBaySource BaySource() {
  SBaySource s;
  for (const SourceCsvRow& r : ReadSourceRows("JGJ26-2018-Limits.csv")) {
    if (r.at("clause") != "4.2.5")
      continue;
    if (r.at("unit") == "mm")
      s.depth = SourceNum(r.at("value"));
    else if (r.at("unit") == "%")
      s.share = SourceNum(r.at("value"));
  }
  EXPECT_GT(s.depth, 0.0);
  EXPECT_GT(s.share, 0.0);
  return s;
}

// Makes the room's window a bay window standing `depth` m out of its wall.
SEWindow* MakeBay(SESpace* room, double depth) {
  SEWindow* win = dynamic_cast<SEWindow*>(&room->GetWalls()[0]->GetOpenings()[0]);
  EXPECT_NE(win, nullptr);
  auto* bay = new SEBaywinData;
  bay->SetDepth(depth);
  win->SetBaywin(bay);
  return win;
}

} // namespace

// Clause 4.2.5 on a west bay window of 1.8 m x 1.5 m in a 4.8 m x 3 m room wall (its bay's ratio
// 0.1875), and of 3.0 m x 1.5 m (0.3125, the upper band): the window's K against the Table 4.2.1 window
// row of its band lowered by the clause's share (0.85 x 1.80 = 1.53; 0.85 x 1.50 = 1.275, printed to
// the decimals that tell it), its projection against the clause's limit. The limits are worked out
// here from the source rows.
TEST_F(ModelWindows, a_bay_windows_k_and_projection_are_held_to_clause_4_2_5) {
  const SBaySource src = BaySource();
  struct Case {
    double width;     // m, 1.5 m high
    double k;         // the window's K
    double depth;     // m out of the wall
    bool kFails, depthFails;
  };
  const Case cases[] = {
      {1.8, 1.60, 0.40, true, false},  // the bay: K 1.60 above 1.53
      {1.8, 1.50, 0.40, false, false}, // 400 mm at K 1.50 meets
      {1.8, 1.53, 0.40, false, false}, // at the limit itself
      {1.8, 1.50, 0.60, false, true},  // the sample's 600 mm
      {1.8, 1.50, 0.401, false, true}, // 401 mm: above, though it reads 400 at whole centimetres
      {3.0, 1.28, 0.30, true, false},  // 1.28 above 1.275 (it would meet against 1.28)
      {3.0, 1.27, 0.30, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " m wide, K " << c.k << ", " << c.depth << " m deep");
    ModelHouse h;
    h.AddWindowConstruction(41, c.k, 0.70);
    SESpace* room = h.Room("101", 0, 4.8, Vesk::kWest, c.width, 1.5, 41, "TC1");
    room->SetUsage("起居室");
    MakeBay(room, c.depth);
    const double ratio = c.width * 1.5 / 14.4;
    const std::optional<double> band = SourceLimit("4.2.1-5", "外窗", ratio);
    ASSERT_TRUE(band.has_value());
    const double limit = *band * (1.0 - src.share / 100.0);
    ASSERT_EQ(c.kFails, c.k > limit + 1e-9) << "the case's premise: limit " << limit;

    std::vector<Row> rows;
    const Vesk::CheckStatus s = h.Judge("凸窗", rows);
    const std::string path = "凸窗\\101 TC1(西向)\\";
    const Row* k = FindRow(rows, path + "传热系数");
    const Row* depth = FindRow(rows, path + "凸出长度");
    const Row* place = FindRow(rows, path + "设置位置");
    ASSERT_TRUE(k && depth && place) << testing::PrintToString(rows);
    EXPECT_EQ(k->value, "K=" + ftoa(c.k, 2));
    // The limit the check compared, to the decimals that tell it (1.53, 1.275).
    int decimals = 2;
    while (decimals < 6 && std::fabs(SourceNum(ftoa(limit, decimals)) - limit) > 1e-9)
      ++decimals;
    const std::string limitText = ftoa(limit, decimals);
    EXPECT_EQ(k->require, "K≤" + limitText + " (开间窗墙比=" + ftoa(ratio, 2) + ")");
    EXPECT_EQ(k->status, c.kFails ? Vesk::kCheckFailed : Vesk::kCheckSatisfied);
    EXPECT_EQ(depth->require, "≤" + ftoa(src.depth, 0) + "mm (从外墙面至凸窗外表面)");
    EXPECT_EQ(depth->status, c.depthFails ? Vesk::kCheckFailed : Vesk::kCheckSatisfied) << depth->value;
    EXPECT_EQ(place->status, Vesk::kCheckSatisfied) << "a west bay in 2B";
    EXPECT_EQ(s, c.kFails || c.depthFails ? Vesk::kCheckFailed : Vesk::kCheckSatisfied) << testing::PrintToString(rows);
  }
}

// Where clause 4.2.5 lets a bay window stand: in the severe-cold zone (1A) on the south only; in the
// cold zone (2B) not in a north bedroom or living room (the room's kind from its type, else its name);
// a north bay whose room tells no kind concludes nothing and says why. A bay at 1.30 and 300 mm meets
// the other rows everywhere here.
TEST_F(ModelWindows, bay_windows_stand_where_the_zone_allows_them) {
  struct Case {
    int zone;
    Vesk::OrientType orient;
    const char* usage;
    const char* name;
    Vesk::CheckStatus place;
  };
  const Case cases[] = {
      {11, Vesk::kSouth, "卧室", "", Vesk::kCheckSatisfied},
      {11, Vesk::kWest, "卧室", "", Vesk::kCheckFailed},
      {11, Vesk::kNorth, "厨房", "", Vesk::kCheckFailed},
      {22, Vesk::kNorth, "卧室", "", Vesk::kCheckFailed},
      {22, Vesk::kNorth, "", "主卧", Vesk::kCheckFailed},   // told by its name
      {22, Vesk::kNorth, "", "客厅", Vesk::kCheckFailed},   // a living room
      {22, Vesk::kNorth, "厨房", "", Vesk::kCheckSatisfied},
      {22, Vesk::kNorth, "", "房间6", Vesk::kCheckUnknown}, // nothing tells its kind
      {22, Vesk::kEast, "卧室", "", Vesk::kCheckSatisfied},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "zone " << c.zone << ", orientation " << c.orient << ", " << c.usage << c.name);
    ModelHouse h(c.zone);
    h.AddWindowConstruction(41, 1.10, 0.70);
    SESpace* room = h.Room("101", 0, 4.8, c.orient, 1.2, 1.5, 41, "TC1");
    room->SetUsage(c.usage);
    room->SetDesc(c.name);
    MakeBay(room, 0.30);
    std::vector<Row> rows;
    const Vesk::CheckStatus s = h.Judge("凸窗", rows);
    const Row* place = nullptr;
    for (const Row& r : rows)
      if (r.title.size() > 12 && r.title.rfind("设置位置") == r.title.size() - std::string("设置位置").size())
        place = &r;
    ASSERT_NE(place, nullptr) << testing::PrintToString(rows);
    EXPECT_EQ(place->status, c.place) << place->value << " | " << place->require;
    EXPECT_EQ(s, c.place) << testing::PrintToString(rows);
    if (c.place == Vesk::kCheckUnknown) {
      EXPECT_NE(place->require.find("房间类型未知"), std::string::npos) << place->require;
    }
  }
}

// A building without bay windows: the bay-window item reads "无", never "满足".
TEST_F(ModelWindows, a_building_without_bay_windows_reads_none) {
  ModelHouse h;
  h.AddWindowConstruction(41, 1.10, 0.70);
  h.Room("101", 0, 4.8, Vesk::kSouth, 1.2, 1.5, 41, "C1");
  std::vector<Row> rows;
  EXPECT_EQ(h.Judge("凸窗", rows), Vesk::kCheckNotNeeded);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].value, "无");
  EXPECT_EQ(rows[0].result, "无");
}

namespace {

// Clause 4.2.7's rows of the source for the cold zone (2B): the balcony windows' K limit and the outer
// surface's ratio limit.
std::optional<double> BalconySource(const char* element) {
  for (const SourceCsvRow& r : ReadSourceRows("JGJ26-2018-Limits.csv"))
    if (r.at("clause") == "4.2.7" && r.at("element") == element &&
        (r.at("zone") == "寒冷地区" || r.at("zone") == "严寒和寒冷地区"))
      return SourceNum(r.at("value"));
  return std::nullopt;
}

// A bedroom whose south wall (4.8 m x 3 m, with a 1.8 m x 1.5 m window) is its partition to an
// enclosed balcony 1.5 m deep; the balcony's three outer walls (1.5, 4.8 and 1.5 m, 3 m high) each
// with a window 1.5 m high across 60 % of it (ratio 0.30 of the outer surface). The constructions'
// K: the partition wall's and window's, the balcony's outer walls' and windows'.
struct SBalconyKs {
  double partitionWall, partitionWindow, outerWall, outerWindow;
};
void AddEnclosedBalcony(ModelHouse& h, const SBalconyKs& k) {
  h.AddConstruction("阳台隔墙", 51, k.partitionWall);
  h.AddConstruction("阳台隔窗", 52, k.partitionWindow, 0.70);
  h.AddConstruction("栏板", 53, k.outerWall);
  h.AddConstruction("阳台外窗", 54, k.outerWindow, 0.70);
  SESpace* room = h.qb.AddSpace(h.storey, "卧室", true, 20);
  room->SetCode("101");
  SESpace* balcony = h.qb.AddSpace(h.storey, "封闭阳台", false, 7);
  balcony->SetCode("YT1");
  const double pi = std::numbers::pi;
  SEWall* partition = h.qb.AddWall(h.storey, room, 0, 0, 4.8, 0, -pi / 2, Vesk::kSouth);
  partition->SetEnclosureType(SEEnclosure::kBalconyAdjWall);
  partition->SetCatalog(SEWall::kCatalogOther);
  partition->SetRightSpace(balcony);
  partition->SetStructureId(51);
  room->AddWall(partition);
  balcony->AddWall(partition);
  h.qb.AddWindow(partition, 1.8, 1.5, 52)->SetEnclosureType(SEEnclosure::kClosedBalconyWindow);
  const struct {
    double x0, y0, x1, y1, facing;
    Vesk::OrientType o;
  } outer[] = {{0, -1.5, 0, 0, pi, Vesk::kWest}, {4.8, -1.5, 0, -1.5, -pi / 2, Vesk::kSouth}, {4.8, 0, 4.8, -1.5, 0, Vesk::kEast}};
  for (const auto& w : outer) {
    SEWall* wall = h.qb.AddWall(h.storey, balcony, w.x0, w.y0, w.x1, w.y1, w.facing, w.o);
    wall->SetEnclosureType(SEEnclosure::kBalconyExtWall);
    wall->SetStructureId(53);
    balcony->AddWall(wall);
    const double len = std::hypot(w.x1 - w.x0, w.y1 - w.y0);
    h.qb.AddWindow(wall, 0.6 * len, 1.5, 54)->SetEnclosureType(SEEnclosure::kBalconyExtWindow);
  }
}

} // namespace

// Clause 4.2.7 in 2B: a bedroom's partition to its enclosed balcony above the external wall's limit
// puts the balcony's own envelope to the test; its windows at K 2.5 fail it (the source's 2.2), at K
// 2.0 meet it. A partition that meets Table 4.2.1 (wall and window) needs nothing of the balcony: its
// windows at K 2.5 then pass.
TEST_F(ModelWindows, an_enclosed_balcony_is_held_to_clause_4_2_7_where_its_partition_falls_short) {
  const std::optional<double> windowLimit = BalconySource("阳台窗");
  ASSERT_TRUE(windowLimit.has_value());
  std::optional<double> wallLimit; // Table 4.2.1-5 外墙, up to 3 storeys (the house has 2)
  for (const SourceCsvRow& r : ReadSourceRows("JGJ26-2018-Limits.csv"))
    if (r.at("table") == "4.2.1-5" && r.at("element") == "外墙")
      wallLimit = SourceNum(r.at("value_le3_storeys"));
  const struct {
    SBalconyKs k;
    Vesk::CheckStatus status;
  } cases[] = {
      {{1.50, 1.60, 0.30, 2.50}, Vesk::kCheckFailed},    // partition wall above the wall's limit; balcony windows above 2.2
      {{1.50, 1.60, 0.30, 2.00}, Vesk::kCheckSatisfied}, // the balcony's envelope meets
      {{0.30, 1.60, 0.30, 2.50}, Vesk::kCheckSatisfied}, // the partition meets Table 4.2.1: nothing more asked
      {{1.50, 1.60, 0.30, 0.00}, Vesk::kCheckUnknown},   // balcony windows without K: "－", never a 0 that passes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "partition wall K " << c.k.partitionWall << ", balcony window K " << c.k.outerWindow);
    ASSERT_EQ(c.k.outerWindow > *windowLimit, c.k.outerWindow == 2.50) << "the case's premise";
    ModelHouse h;
    AddEnclosedBalcony(h, c.k);
    std::vector<Row> rows;
    MessageBoxRecorder boxes;
    EXPECT_EQ(h.Judge("封闭阳台", rows), c.status) << testing::PrintToString(rows);
    EXPECT_TRUE(boxes.Calls().empty()) << "the balcony is modelled";
    auto* item = dynamic_cast<CBalcPerformItm*>(CReportRule::g_pCurRule->GetItemByChsKey("封闭阳台"));
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->GetBldData().GetBalcCount(), 1);
    const CBalcPrFrmOriData& wall = *item->GetBldData().m_storeys[0]->m_spaces[0]->m_walls[0];
    const CBalcPrFrmOriDataItm* win = wall.FindByEnKey("BalcExtWin");
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->m_sLimit, ftoa(*windowLimit, 2));
    if (c.k.outerWindow > 0) {
      EXPECT_EQ(win->m_sValue, ftoa(c.k.outerWindow, 2));
      EXPECT_EQ(win->m_bOk, c.k.outerWindow <= *windowLimit);
    } else {
      EXPECT_EQ(win->m_sValue, "－");
      EXPECT_TRUE(win->m_bUnknown);
    }
    const CBalcPrFrmOriDataItm* part = wall.FindByEnKey("UnHeatBalcWall");
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->m_sValue, ftoa(c.k.partitionWall, 2));
    ASSERT_TRUE(wallLimit.has_value());
    EXPECT_EQ(part->m_sLimit, ftoa(*wallLimit, 2));
    // The outer surface's ratio: 3 x 0.6 x 1.5 m of window over 3 m walls, 0.30, against the source's.
    const std::optional<double> ratioLimit = BalconySource("阳台外表面");
    ASSERT_TRUE(ratioLimit.has_value());
    const CBalcPrFrmOriDataItm* ratio = wall.FindByEnKey("BalcExtWinRatio");
    ASSERT_NE(ratio, nullptr);
    EXPECT_EQ(ratio->m_sValue, "0.30");
    EXPECT_EQ(ratio->m_sLimit, ftoa(*ratioLimit, 2));
    EXPECT_TRUE(ratio->m_bOk);
    // The balcony has no slab of its own to the outside here: its rows read "无", judging nothing.
    const CBalcPrFrmOriDataItm* roof = wall.FindByEnKey("BalcRoof");
    ASSERT_NE(roof, nullptr);
    EXPECT_EQ(roof->m_sValue, "无");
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
