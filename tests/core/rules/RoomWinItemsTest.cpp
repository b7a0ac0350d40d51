// RoomWinItemsTest.cpp - the room window data and the room window checks on a hand-built storey:
// gathering (storeys below ground, rooms without windows, merged kinds), the rows of the K, SC and
// by-orientation checks with limits the rule file computes from what the item writes, the list
// modes of Compress, the shading-ratio limits, and the reference-building adjustments of the K and
// SC checks (a window with an opaque glazing keeps its shading).
#include "ItemTestUtil.h"
#include "RoomWinBench.h"

#include "rules/items/CRWinDat.h"
#include "rules/items/CRWinKRoomItem.h"
#include "rules/items/CRWinKRoomOriItem.h"
#include "rules/items/CRWinOrientSRCItem.h"
#include "rules/items/CRWinSCRoomItem.h"
#include "rules/language/CRExpress.h"

#include "records/CPrExtShadeDataList.h"
#include "records/CWorkSetExtShades.h"
#include "records/SEExtShading.h"

#include "base/StrFormat.h"

#include <cmath>

namespace {

constexpr double kRoomWinItemsTol = 1e-9;

// Storey -1 (a basement room with a window, left out), storey 1 with:
//   B1 主卧室, south wall 10 m: C1 2×1.5 (K 2.5), C1 2×1.5 (K 2.5), C1 2×1.5 (K 3.2);
//   K1 客厅, north wall 5 m: an unnamed window 2×1.5 (K 3.2);
//   S1 书房兼客房, east wall 30 m: C9 25×2.8 (K 11) - 70 m² of window;
//   N0 卫生间, west wall without windows.
struct RoomsBench : RoomWinBench {
  explicit RoomsBench(bool windows = true) {
    SEStorey* basement = AddStorey(-1, 1, -3.0);
    SESpace* store = Room(basement, "D1", "卧室");
    Win(Wall(basement, store, Vesk::kSouth, 0, 10), "DX", 2, 1.5, kWin25);
    SEStorey* s = AddStorey(1);
    b1 = Room(s, "B1", "主卧室");
    SEWall* south = Wall(s, b1, Vesk::kSouth, 0, 10);
    k1 = Room(s, "K1", "客厅");
    SEWall* north = Wall(s, k1, Vesk::kNorth, 20, 5);
    s1 = Room(s, "S1", "书房兼客房");
    SEWall* east = Wall(s, s1, Vesk::kEast, 40, 30);
    Wall(s, Room(s, "N0", "卫生间"), Vesk::kWest, 80, 4);
    if (!windows)
      return;
    c1a = Win(south, "C1", 2, 1.5, kWin25);
    c1b = Win(south, "C1", 2, 1.5, kWin25);
    c1c = Win(south, "C1", 2, 1.5, kWin32);
    Win(north, "", 2, 1.5, kWin32);
    Win(east, "C9", 25, 2.8, kWin11);
  }
  SESpace *b1 = nullptr, *k1 = nullptr, *s1 = nullptr;
  SEWindow *c1a = nullptr, *c1b = nullptr, *c1c = nullptr;
};

// The K limit grows with the room's window area and is higher for living rooms and bedrooms.
std::string KRoomText(int req = 2, const char* extra = "") {
  return std::string("ITEM WinKRoom \"房间外窗K\" {\n"
                     " DECLARE \"房间-外窗面积\" A PREC 1; DECLARE \"房间-起居室\" LR PREC 0;\n"
                     " DECLARE \"限值-房间-外窗K\" L PREC 2; DECLARE \"房间-外窗K\" K PREC 2;\n"
                     " L = \"2.0+A*0.1+LR*0.1\";\n") +
         extra + "\n VALIDATE { REQ = " + std::to_string(req) + "; TradeOff = 0; DESC = \"外窗K\"; VALUE = 1; } }\n";
}

// The SC limit by orientation: east 0.5, south 0.75, west 1.0, north 1.25.
std::string SCRoomText(const char* valueKey = "房间-外窗SC", const char* extra = "") {
  return std::string("ITEM WinScRoom \"房间外窗SC\" {\n"
                     " DECLARE \"房间-外窗面积\" A PREC 1; DECLARE \"房间-起居室\" LR PREC 0;\n"
                     " DECLARE \"房间-外窗-朝向\" O PREC 0;\n"
                     " DECLARE \"限值-房间-外窗SC\" L PREC 2; DECLARE \"") +
         valueKey + "\" SC PREC 2;\n L = \"0.5+O*0.25\";\n" + extra +
         "\n VALIDATE { REQ = 2; TradeOff = 1; DESC = \"外窗SC\"; VALUE = 1; } }\n";
}

template <class T> T& LoadOne(CReportRule& rule, const std::string& text) {
  LoadItems(text);
  return dynamic_cast<T&>(rule.m_items[0]);
}

std::string Fail() { return SVeskUtil::GetCheckStatus(Vesk::kCheckFailed); }

// The records, read through const references (a list's non-const index gives a pointer).
const CRWinOriDat_Space& Sp(const CRWinOriDat_Bud& d, int st, int sp) {
  const CRWinOriDat_Storey& storey = d[st];
  return storey[sp];
}
const CRWinOriDat& Or(const CRWinOriDat_Bud& d, int st, int sp, int o) { return Sp(d, st, sp)[o]; }
const CRWinDat& Wn(const CRWinOriDat_Bud& d, int st, int sp, int o, int w) { return Or(d, st, sp, o).m_wins[w]; }

// Window counts per storey, space and orientation, in order: "storey/space/orient:count".
std::vector<std::string> Shape(const CRWinOriDat_Bud& data) {
  std::vector<std::string> out;
  for (int i = 0; i < data.Length(); ++i)
    for (int j = 0; j < data[i].Length(); ++j)
      for (int k = 0; k < Sp(data, i, j).Length(); ++k)
        out.push_back(std::to_string(data[i].m_iStoreyNo) + "/" + Sp(data, i, j).m_sCode + "/" +
                      Or(data, i, j, k).GetOriDesc() + ":" + std::to_string(Or(data, i, j, k).m_wins.Length()));
  return out;
}

TEST(CRWinDat, gathering_skips_basements_rooms_without_windows_and_merges_kinds) {
  RoomsBench b;
  CReportRule rule;
  // Per window (the K check).
  auto& perWin = LoadOne<CRWinKRoomItem>(rule, KRoomText());
  CRWinOriDat_Bud data;
  perWin.StatDate(data, &b.Building());
  EXPECT_EQ(Shape(data), (std::vector<std::string>{"1/B1/南向:3", "1/K1/北向:1", "1/S1/东向:1"}));
  EXPECT_EQ(data.WinNum(), 5);
  const CRWinOriDat_Space& b1 = Sp(data, 0, 0);
  EXPECT_EQ(b1.m_pSpace, b.b1);
  EXPECT_EQ(b1.m_sUsage, "主卧室");
  EXPECT_NEAR(b1.CalcWinArea(), 9.0, kRoomWinItemsTol);
  const CRWinOriDat& south = b1[0];
  EXPECT_NEAR(south.m_dWinArea, 9.0, kRoomWinItemsTol);
  EXPECT_NEAR(south.CalWinRatio(), 9.0 / b.b1->CalEnvelopArea(Vesk::kSouth), kRoomWinItemsTol);
  const CRWinDat& w = south.m_wins[2];
  EXPECT_EQ(w.m_pWindow, b.c1c);
  EXPECT_EQ(w.m_iStructId, kWin32);
  EXPECT_NEAR(w.m_dK, 3.2, kRoomWinItemsTol);
  EXPECT_NEAR(w.m_dSelfSC, 0.7, kRoomWinItemsTol);
  EXPECT_NEAR(w.m_dArea, 3.0, kRoomWinItemsTol);
  EXPECT_NEAR(w.CalcSC(), 0.7, kRoomWinItemsTol) << "no shading device: external SC 1";
  EXPECT_EQ(w.m_iOrient, Vesk::kSouth);

  // Merged by name, construction and K (the by-orientation check): the two equal C1 are one kind.
  CReportRule rule2;
  auto& merged = LoadOne<CRWinKRoomOriItem>(rule2, "ITEM WinKRoomOri \"开间\" { DECLARE \"外窗K\" K PREC 2; }\n");
  merged.StatDate(data, &b.Building());
  EXPECT_EQ(Shape(data), (std::vector<std::string>{"1/B1/南向:2", "1/K1/北向:1", "1/S1/东向:1"}));
  EXPECT_EQ(Wn(data, 0, 0, 0, 0).m_pWindow, b.c1a);
  EXPECT_NEAR(Wn(data, 0, 0, 0, 0).m_dArea, 0.0, kRoomWinItemsTol) << "merged records carry name, construction and K only";
  EXPECT_EQ(Or(data, 0, 0, 0).FindWin(*b.c1b), &Wn(data, 0, 0, 0, 0));
  // A construction of another id is another kind even with K equal at 3 decimals.
  b.c1b->SetStructureId(kWin25b);
  EXPECT_EQ(Or(data, 0, 0, 0).FindWin(*b.c1b), nullptr);
  merged.StatDate(data, &b.Building());
  EXPECT_EQ(Or(data, 0, 0, 0).m_wins.Length(), 3);

  // No windows at all: empty data.
  RoomsBench bare(false);
  perWin.StatDate(data, &bare.Building());
  EXPECT_EQ(data.Length(), 0);
  EXPECT_EQ(data.WinNum(), 0);
}

TEST(CRWinDat, living_rooms_are_living_rooms_bedrooms_and_studies) {
  for (const auto& [usage, living] : {std::pair{"主卧室", true}, std::pair{"书房兼客房", true},
                                      std::pair{"起居室", true}, std::pair{"客厅", false}, std::pair{"", false}}) {
    CRWinOriDat_Space s;
    s.m_sUsage = usage;
    EXPECT_EQ(s.IsLivingRoom(), living) << usage;
  }
}

TEST(CRWinKRoomItem, rows_per_room_orientation_and_window_against_the_room_limit) {
  RoomsBench b;
  CReportRule rule;
  auto& item = LoadOne<CRWinKRoomItem>(rule, KRoomText());
  ASSERT_TRUE(item.EvaluateAttrib(b.Building()));
  CRItemCheckList rows;
  EXPECT_EQ(item.Validate(rows, &b.Building()), Vesk::kCheckFailed);
  // B1: 9 m² of window, a bedroom: 2.0 + 0.9 + 0.1 = 3.0. K1: 3 m², no bedroom: 2.3. S1: 70 m²,
  // a study: 9.1, above 9, which is shown as no limit but still compared: K 11 fails it and its row
  // prints the limit it failed.
  const std::string t = "房间外窗K\\";
  const std::vector<Row> expected = {
      {"房间外窗K", "", "外窗K", Fail(), -1},
      {t + "B1", "", "K≤3.00 (外窗面积=9.0m2, 房间功能:主卧室)", Fail(), -1},
      {t + "B1\\南向", "", "", Fail(), -1},
      {t + "B1\\南向\\C1", "K=2.50", "K≤3.00", "满足", 1},
      {t + "B1\\南向\\C1", "K=2.50", "K≤3.00", "满足", 1},
      {t + "B1\\南向\\C1", "K=3.20", "K≤3.00", "不满足", -1},
      {t + "K1", "", "K≤2.30 (外窗面积=3.0m2, 房间功能:客厅)", Fail(), -1},
      {t + "K1\\北向", "", "", Fail(), -1},
      {t + "K1\\北向\\未编号窗", "K=3.20", "K≤2.30", "不满足", -1},
      {t + "S1", "", "K≤9.10 (外窗面积=70.0m2, 房间功能:书房兼客房)", Fail(), -1},
      {t + "S1\\东向", "", "", Fail(), -1},
      {t + "S1\\东向\\C9", "K=11.00", "K≤9.10", "不满足", -1},
  };
  EXPECT_EQ(Rows(rows), expected);
  EXPECT_EQ(rows[3].m_object.GetObject(), static_cast<void*>(static_cast<SEEnclosure*>(b.c1a)));
  // The limit attributes keep the last room asked for.
  EXPECT_NEAR(item.FindAttribByKey("限值-房间-外窗K")->m_dValue, 9.1, 1e-9);
  EXPECT_NEAR(item.FindAttribByKey("房间-外窗面积")->m_dValue, 70.0, 1e-9);
  EXPECT_EQ(item.FindAttribByKey("房间-起居室")->m_state, CRItemAttrib::kGiven);
}

TEST(CRWinKRoomItem, failures_open_to_the_trade_off_and_the_advisory_wording) {
  RoomsBench b;
  CReportRule rule;
  LoadItems("ITEM WinKRoom \"K\" { DECLARE \"限值-房间-外窗K\" L PREC 2; DECLARE \"房间-外窗K\" K PREC 2; L = 3.0;\n"
            " VALIDATE { REQ = 2; TradeOff = 1; DESC = \"d\"; VALUE = 1; } }\n");
  CRItemCheckList rows;
  EXPECT_EQ(rule.m_items[0].Validate(rows, &b.Building()), Vesk::kCheckFailedTradeOff);
  EXPECT_EQ(rows[5].m_status, Vesk::kCheckFailedTradeOff) << Rows(rows)[5].title;
  EXPECT_EQ(rows[5].m_sResult, "不满足");
}

TEST(CRWinRoomItems, no_windowed_room_gives_the_header_only_and_REQ_0_nothing) {
  RoomsBench bare(false);
  for (int req : {1, 2}) {
    CReportRule rule;
    auto& item = LoadOne<CRWinKRoomItem>(rule, KRoomText(req));
    CRItemCheckList rows;
    EXPECT_EQ(item.Validate(rows, &bare.Building()), Vesk::kCheckSatisfied);
    EXPECT_EQ(Rows(rows), (std::vector<Row>{{"房间外窗K", "", "外窗K", req == 1 ? "适宜" : "满足", 1}}));
  }
  const std::string texts[] = {KRoomText(0), SCRoomText(), "ITEM WinKRoomOri \"o\" { VALIDATE { REQ = 0; DESC = \"d\"; VALUE = 1; } }\n"};
  for (const std::string& text : texts) {
    CReportRule rule;
    std::string t = text;
    const auto at = t.find("REQ = 2");
    if (at != std::string::npos)
      t.replace(at, 7, "REQ = 0");
    LoadItems(t);
    RoomsBench b;
    CRItemCheckList rows;
    EXPECT_EQ(rule.m_items[0].Validate(rows, &b.Building()), Vesk::kCheckNotNeeded);
    EXPECT_EQ(rows.Length(), 0);
  }
}

TEST(CRWinKRoomItem, compress_drops_rooms_without_limit_and_in_list_mode_2_the_passing_windows) {
  RoomsBench b;
  for (const auto& [list, shape] :
       {std::pair{1, std::vector<std::string>{"1/B1/南向:3", "1/K1/北向:1"}},
        std::pair{2, std::vector<std::string>{"1/B1/南向:1", "1/K1/北向:1"}}}) {
    CReportRule rule;
    auto& item = LoadOne<CRWinKRoomItem>(rule, KRoomText(2, ("LIST = " + std::to_string(list) + ";").c_str()));
    EXPECT_EQ(item.GetListMode(), list);
    CRWinOriDat_Bud data;
    item.StatDate(data, &b.Building());
    item.Compress(data);
    EXPECT_EQ(Shape(data), shape) << "list mode " << list;
    if (list == 2) {
      EXPECT_EQ(Wn(data, 0, 0, 0, 0).m_pWindow, b.c1c) << "the failing window stays";
    }
  }
}

// West room W1 (SC limit 1.0) beside the rooms of RoomsBench.
struct SCBench : RoomsBench {
  SCBench() {
    SEStorey* s = &Building().GetStoreys()[1];
    w1 = Room(s, "W1", "卧室");
    Win(Wall(s, w1, Vesk::kWest, 100, 6), "C5", 2, 1.5, kWin25);
  }
  SESpace* w1 = nullptr;
};

TEST(CRWinSCRoomItem, rows_by_orientation_limit_and_a_limit_of_1_that_compress_drops) {
  SCBench b;
  CReportRule rule;
  auto& item = LoadOne<CRWinSCRoomItem>(rule, SCRoomText());
  CRItemCheckList rows;
  EXPECT_EQ(item.Validate(rows, &b.Building()), Vesk::kCheckFailedTradeOff);
  const std::vector<Row> got = Rows(rows);
  ASSERT_EQ(got.size(), 15u);
  EXPECT_EQ(got[1], (Row{"房间外窗SC\\B1", "", "外窗面积=9.0m2, 房间功能:主卧室", Fail(), -3}));
  EXPECT_EQ(got[2].require, "SC≤0.75");
  EXPECT_EQ(got[3], (Row{"房间外窗SC\\B1\\南向\\C1", "SC=0.80", "SC≤0.75", "不满足", -3}));
  EXPECT_EQ(got[5], (Row{"房间外窗SC\\B1\\南向\\C1", "SC=0.70", "SC≤0.75", "满足", 1}));
  EXPECT_EQ(got[8], (Row{"房间外窗SC\\K1\\北向\\未编号窗", "SC=0.70", "SC≤1.25", "满足", 1}));
  EXPECT_EQ(got[11], (Row{"房间外窗SC\\S1\\东向\\C9", "SC=0.80", "SC≤0.50", "不满足", -3}));
  // The west room's limit 1.0 is listed by the validation ...
  EXPECT_EQ(got[14], (Row{"房间外窗SC\\W1\\西向\\C5", "SC=0.80", "SC≤1.00", "满足", 1}));
  // ... and dropped by Compress as no requirement; list mode 1 keeps every other window.
  CRWinOriDat_Bud data;
  item.StatDate(data, &b.Building());
  item.Compress(data);
  EXPECT_EQ(Shape(data), (std::vector<std::string>{"1/B1/南向:3", "1/K1/北向:1", "1/S1/东向:1"}));
  // List mode 2: only failing windows.
  CReportRule rule2;
  auto& list2 = LoadOne<CRWinSCRoomItem>(rule2, SCRoomText("房间-外窗SC", "LIST = 2;"));
  list2.StatDate(data, &b.Building());
  list2.Compress(data);
  EXPECT_EQ(Shape(data), (std::vector<std::string>{"1/B1/南向:2", "1/S1/东向:1"}));
}

TEST(CRWinSCRoomItem, the_summer_attribute_chooses_the_summer_season_and_its_precision) {
  SCBench b;
  CReportRule rule;
  auto& item = LoadOne<CRWinSCRoomItem>(rule, SCRoomText("房间-外窗SC-夏季"));
  EXPECT_EQ(item.GetRoomWinSCPrec(), 2);
  CRWinOriDat_Bud data;
  item.StatDate(data, &b.Building());
  ASSERT_EQ(data.WinNum(), 6);
  // Without value attribute every window passes; with a missing limit the limit is 0.
  CReportRule rule2;
  auto& bare = LoadOne<CRWinSCRoomItem>(rule2, "ITEM WinScRoom \"s\" { }\n");
  EXPECT_TRUE(bare.IsRoomWinSCLimitOk(Sp(data, 0, 0), Or(data, 0, 0, 0), 5.0));
  EXPECT_DOUBLE_EQ(bare.GetRoomWinSCLimit(Sp(data, 0, 0), Or(data, 0, 0, 0)), 0.0);
  EXPECT_EQ(bare.GetRoomWinSCPrec(), 2);
}

TEST(CRWinKRoomOriItem, ratio_shown_against_its_limit_and_K_against_the_ratio_limit) {
  RoomsBench b;
  CReportRule rule;
  auto& item = LoadOne<CRWinKRoomOriItem>(
      rule, "ITEM WinKRoomOri \"开间\" { DECLARE \"窗墙比-开间\" R PREC 2; DECLARE \"限值-外窗K\" L PREC 2;\n"
            " DECLARE \"外窗K\" K PREC 2; DECLARE \"窗墙比-南向\" RS PREC 2; ATTRIB RS { LIMIT = 0.45; }\n"
            " L = \"3.5-R*2\";\n VALIDATE { REQ = 2; TradeOff = 0; DESC = \"d\"; VALUE = 1; } }\n");
  EXPECT_DOUBLE_EQ(item.GetWinRatioLimit(Vesk::kSouth), 0.45);
  EXPECT_DOUBLE_EQ(item.GetWinRatioLimit(Vesk::kNorth), 0.0);
  CRItemCheckList rows;
  EXPECT_EQ(item.Validate(rows, &b.Building()), Vesk::kCheckFailed);
  const double rSouth = 9.0 / b.b1->CalEnvelopArea(Vesk::kSouth);
  const double rNorth = 3.0 / b.k1->CalEnvelopArea(Vesk::kNorth);
  const std::string lSouth = StrFormat("K≤%.2f", 3.5 - rSouth * 2), lNorth = StrFormat("K≤%.2f", 3.5 - rNorth * 2);
  const std::vector<Row> got = Rows(rows);
  ASSERT_EQ(got.size(), 11u);
  EXPECT_EQ(got[1], (Row{"开间\\B1", "", "", Fail(), -1}));
  EXPECT_EQ(got[2], (Row{"开间\\B1\\南向", StrFormat("窗墙比:%.2f", rSouth), "窗墙比宜小于或等于0.45", Fail(), -1}));
  EXPECT_EQ(got[3], (Row{"开间\\B1\\南向\\C1", "K=2.50", lSouth, "满足", 1}));
  EXPECT_EQ(got[4], (Row{"开间\\B1\\南向\\C1", "K=3.20", lSouth, "不满足", -1}));
  EXPECT_EQ(got[6], (Row{"开间\\K1\\北向", "", "", Fail(), -1})) << "no north ratio limit: no ratio shown";
  EXPECT_EQ(got[7].require, lNorth);
  EXPECT_EQ(got[10], (Row{"开间\\S1\\东向\\C9", "K=11.00", "K≤" + StrFormat("%.2f", 3.5 - 2 * 70.0 / b.s1->CalEnvelopArea(Vesk::kEast)), "不满足", -1}));
}

TEST(CRWinOrientSRCItem, ratios_take_their_limits_as_at_least_and_mode_0_is_not_provided) {
  TableBuilding b;
  b.answers = {{"遮阳率-南向", {1, 0.3}}, {"遮阳率-东向", {1, 0.1}}};
  CReportRule rule;
  LoadItems("ITEM WinOrientSRC \"遮阳率\" { DECLARE \"遮阳率-南向\" AS S PREC 2; DECLARE \"遮阳率-东向\" AS E PREC 2;\n"
            " DECLARE \"限值-遮阳率-南向\" LS PREC 2; LS = 0.25; ATTRIB E { CompareMethod = \"lessthan\"; }\n"
            " DECLARE \"限值-遮阳率-东向\" LE PREC 2; LE = 0.2; CHECK = 0;\n"
            " VALIDATE { REQ = 2; TradeOff = 0; DESC = \"d\"; VALUE = S >= LS; } }\n");
  auto& item = dynamic_cast<CRWinOrientSRCItem&>(rule.m_items[0]);
  EXPECT_EQ(item.GetCheckMode(), 0);
  ASSERT_TRUE(item.EvaluateAttrib(b));
  const CRItemAttrib* s = item.FindAttribByKey("遮阳率-南向");
  EXPECT_EQ(s->m_compare, CRExpress::kGreaterEqual);
  EXPECT_DOUBLE_EQ(s->m_dLimit, 0.25);
  EXPECT_NE(item.FindAttribByKey("遮阳率-东向")->m_compare, CRExpress::kGreaterEqual) << "its own comparison stays";
  AdsOutCapture out;
  CRItemCheckList rows;
  item.Validate(rows, &b);
  EXPECT_NE(out.Text().find("整楼综合SC尚未完成"), std::string::npos);
}

// The K check gives each window of a room with a limit the library's window of that K.
TEST(CRWinKRoomItem, adjusting_the_reference_building_gives_the_windows_the_room_limit) {
  RoomsBench b;
  CReportRule rule;
  auto& item = LoadOne<CRWinKRoomItem>(rule, KRoomText());
  item.AdjustRefBuilding(b.Building());
  EXPECT_NEAR(b.c1a->GetUValue(), 3.0, 1e-6);
  EXPECT_NEAR(b.c1c->GetUValue(), 3.0, 1e-6);
  EXPECT_NEAR(b.c1c->GetSelfSC(), 0.7, 1e-6) << "each keeps its own SC";
  CRWinOriDat_Bud data;
  item.StatDate(data, &b.Building());
  EXPECT_NEAR(Wn(data, 0, 2, 0, 0).m_dK, 11.0, 1e-6) << "the room without limit (9.1 > 9) keeps its window";
  // Without a working set nothing changes.
  RoomsBench none;
  none.Building().SetWorkSet(nullptr);
  item.AdjustRefBuilding(none.Building());
  EXPECT_EQ(none.c1c->GetStructureId(), kWin32);
}

TEST(CRWinSCRoomItem, adjusting_the_reference_building_shades_or_reglazes_to_the_limit) {
  SCBench b;
  SEWindow* dark = b.Win(dynamic_cast<SEWall*>(b.c1a->GetHost()), "CD", 1, 1, kWinDark);
  CPrExtShadeDataList* shades = CWorkSetExtShades::Of(&b.WorkSet());
  ASSERT_NE(shades, nullptr);
  auto* device = new SEExtShading(SEExtShading::kSlab);
  dark->SetShading(device);
  CReportRule rule;
  auto& item = LoadOne<CRWinSCRoomItem>(rule, SCRoomText());
  item.AdjustRefBuilding(b.Building());
  // South limit 0.75 below the own SC 0.8: a shading of 0.75 / 0.8 in both seasons.
  ASSERT_NE(b.c1a->GetShading(), nullptr);
  const CPrExtShadeData* both = shades->FindExtShadeData(0.75 / 0.8, 0.75 / 0.8);
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(b.c1a->GetShading()->Name, both->Name);
  // South limit above the own SC 0.7: the library's window of SC 0.75, the winter shading 0.7/0.75.
  EXPECT_NEAR(b.c1c->GetSelfSC(), 0.75, 1e-6);
  EXPECT_NEAR(b.c1c->GetUValue(), 3.2, 1e-6);
  ASSERT_NE(b.c1c->GetShading(), nullptr);
  EXPECT_EQ(b.c1c->GetShading()->Name, shades->FindExtShadeData(1.0, 0.7 / 0.75)->Name);
  // The opaque glazing (own SC 0): no coefficient brings it to the limit, it keeps its device and
  // its construction.
  EXPECT_EQ(dark->GetShading(), device);
  EXPECT_DOUBLE_EQ(dark->GetSelfSC(), 0.0);
  for (int i = 0; i < shades->Length(); ++i) {
    const CPrExtShadeData* r = shades->At(i);
    EXPECT_TRUE(std::isfinite(r->UserInput.GetSummerSC()) && std::isfinite(r->UserInput.GetWinterSC())) << r->Name;
  }
}

// With no limit (0) a window of opaque glazing would get 0 / 0 as its shading coefficient.
TEST(CRWinSCRoomItem, a_window_without_own_SC_keeps_its_shading_even_against_a_limit_of_0) {
  SCBench b;
  SEWindow* dark = b.Win(dynamic_cast<SEWall*>(b.c1a->GetHost()), "CD", 1, 1, kWinDark);
  auto* device = new SEExtShading(SEExtShading::kSlab);
  dark->SetShading(device);
  CReportRule rule;
  auto& item = LoadOne<CRWinSCRoomItem>(rule, "ITEM WinScRoom \"s\" { DECLARE \"限值-房间-外窗SC\" L PREC 2; L = 0; }\n");
  item.AdjustRefBuilding(b.Building());
  EXPECT_EQ(dark->GetShading(), device);
  EXPECT_EQ(dark->GetStructureId(), kWinDark);
  CPrExtShadeDataList* shades = CWorkSetExtShades::Of(&b.WorkSet());
  for (int i = 0; i < shades->Length(); ++i) {
    const CPrExtShadeData* r = shades->At(i);
    EXPECT_TRUE(std::isfinite(r->UserInput.GetSummerSC()) && std::isfinite(r->UserInput.GetWinterSC())) << r->Name;
  }
  EXPECT_NE(b.c1a->GetShading(), nullptr) << "a window of own SC 0.8 is shaded to the limit";
}

TEST(CRWinSCRoomItem, summer_mode_keeps_the_winter_coefficient_below_the_own_SC) {
  SCBench b;
  CReportRule rule;
  auto& item = LoadOne<CRWinSCRoomItem>(rule, SCRoomText("房间-外窗SC-夏季"));
  item.AdjustRefBuilding(b.Building());
  CPrExtShadeDataList* shades = CWorkSetExtShades::Of(&b.WorkSet());
  const CPrExtShadeData* summerOnly = shades->FindExtShadeData(0.75 / 0.8, 1.0);
  ASSERT_NE(summerOnly, nullptr);
  ASSERT_NE(b.c1a->GetShading(), nullptr);
  EXPECT_EQ(b.c1a->GetShading()->Name, summerOnly->Name);
}


// A window whose construction gives no K (one without K, or none in the library) or no own SC (an
// opaque glazing of SC 0) has no figure to judge: its row shows "－" and concludes nothing, which
// outweighs the failures of other rooms, and list mode 2 keeps it among the windows to show.
struct MissingFigureBench : RoomsBench {
  static constexpr int kWinNoK = 7;    // 外窗 K 0, SC 0.8
  static constexpr int kNotInLib = 99; // no construction of that id
  MissingFigureBench() {
    AddStruct("外窗", kWinNoK, 0.0, 0.8);
    SEStorey* s = &Building().GetStoreys()[1];
    m1 = Room(s, "M1", "卧室");
    SEWall* south = Wall(s, m1, Vesk::kSouth, 120, 10);
    Win(south, "CX", 1, 1, kWinNoK);
    Win(south, "CY", 1, 1, kNotInLib);
    Win(south, "CD", 1, 1, kWinDark);
  }
  SESpace* m1 = nullptr;
};

// The rows of the room M1, from its room row on.
std::vector<Row> RoomWinItemsRoomRows(const CRItemCheckList& rows, const std::string& roomTitle) {
  std::vector<Row> out;
  for (const Row& r : Rows(rows))
    if (r.title == roomTitle || r.title.rfind(roomTitle + "\\", 0) == 0)
      out.push_back(r);
  return out;
}

TEST(CRWinRoomItems, a_window_without_K_or_own_SC_shows_no_figure_and_concludes_nothing) {
  MissingFigureBench b;
  const std::string unknown = SVeskUtil::GetCheckStatus(Vesk::kCheckUnknown);
  ASSERT_EQ(unknown, "未知结论");
  {
    CReportRule rule;
    auto& item = LoadOne<CRWinKRoomItem>(rule, KRoomText());
    CRItemCheckList rows;
    // Other rooms fail, and a failure is never hidden by the undetermined windows: the check fails.
    EXPECT_EQ(item.Validate(rows, &b.Building()), Vesk::kCheckFailed);
    EXPECT_EQ(rows[0].m_sResult, "不满足");
    // M1: 3 m² of window, a bedroom: 2.0 + 0.3 + 0.1 = 2.4.
    const std::string t = "房间外窗K\\M1";
    EXPECT_EQ(RoomWinItemsRoomRows(rows, t), (std::vector<Row>{
                                     {t, "", "K≤2.40 (外窗面积=3.0m2, 房间功能:卧室)", "不满足", -1},
                                     {t + "\\南向", "", "", "不满足", -1},
                                     {t + "\\南向\\CX", "K=－", "K≤2.40", unknown, -2},
                                     {t + "\\南向\\CY", "K=－", "K≤2.40", unknown, -2},
                                     {t + "\\南向\\CD", "K=2.50", "K≤2.40", "不满足", -1},
                                 }));
    CReportRule rule2;
    auto& list2 = LoadOne<CRWinKRoomItem>(rule2, KRoomText(2, "LIST = 2;"));
    CRWinOriDat_Bud data;
    list2.StatDate(data, &b.Building());
    list2.Compress(data);
    EXPECT_EQ(Shape(data), (std::vector<std::string>{"1/B1/南向:1", "1/K1/北向:1", "1/M1/南向:3"}));
  }
  {
    CReportRule rule;
    auto& item = LoadOne<CRWinSCRoomItem>(rule, SCRoomText());
    CRItemCheckList rows;
    EXPECT_EQ(item.Validate(rows, &b.Building()), Vesk::kCheckFailedTradeOff);
    const std::string t = "房间外窗SC\\M1\\南向";
    const std::vector<Row> got = RoomWinItemsRoomRows(rows, t);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].status, Vesk::kCheckFailedTradeOff);
    EXPECT_EQ(got[1], (Row{t + "\\CX", "SC=0.80", "SC≤0.75", "不满足", -3}));
    EXPECT_EQ(got[2], (Row{t + "\\CY", "SC=－", "SC≤0.75", unknown, -2}));
    EXPECT_EQ(got[3], (Row{t + "\\CD", "SC=－", "SC≤0.75", unknown, -2}));
  }
  {
    // By orientation, windows of a kind merged.
    CReportRule rule;
    LoadItems("ITEM WinKRoomOri \"o\" { DECLARE \"窗墙比-开间\" R PREC 2; DECLARE \"限值-外窗K\" L PREC 2;"
              " DECLARE \"外窗K\" K PREC 2; L = 2.4;\n VALIDATE { REQ = 2; TradeOff = 0; DESC = \"d\"; VALUE = 1; } }\n");
    CRItemCheckList rows;
    EXPECT_EQ(rule.m_items[0].Validate(rows, &b.Building()), Vesk::kCheckFailed);
    const std::vector<Row> got = RoomWinItemsRoomRows(rows, "o\\M1\\南向");
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[1].value, "K=－");
    EXPECT_EQ(got[1].result, unknown);
    EXPECT_EQ(got[2].value, "K=－");
    EXPECT_EQ(got[3].value, "K=2.50");
  }
}

} // namespace
