// DwellingSystemItemsTest.cpp - the checks that take the project's air-conditioning systems as its
// dwellings: the dwelling window-to-wall ratio item ("WinRatioDepart") and the dwelling openable
// ratio rows of the openable-area item ("户型开地比"), on rooms whose ratios are easy by hand, and
// the building's second dwelling ratio key.
#include "ItemTestUtil.h"

#include "core/model/AcSystemFixture.h"

#include "rules/items/CROpenAreaItem.h"
#include "rules/items/CRWinRatioDat.h"
#include "rules/items/CRWinRatioDepartItem.h"

#include "settings/CVesStdSetting.h"
#include "support/ScopedGlobals.h"

namespace {

// Dwelling 户A: 101 (window 6 × 1.5 on a 10 m wall 3 m high: 0.30), 102 (4 m: 0.20), 103 (5 m:
// 0.25); dwelling 户B: 201 (10 m: 0.50); dwelling 户C: 105 without walls (ratio 0); room 104 (8 m:
// 0.40) of the default system, which is no dwelling. Rooms of 25 m² (105: 12 m²).
struct DwellingSystemBench {
  DwellingSystemBench() {
    Room(m.storey1, "101", "户A", 6);
    Room(m.storey1, "102", "户A", 4);
    Room(m.storey1, "103", "户A", 5);
    Room(m.storey1, "104", "", 8);
    Room(m.storey2, "201", "户B", 10);
    m.Room(m.storey2, "105", 3, 4, 3, kAcRoom, "户C");
    m.ws.CollectAcSystem(m.Building());
  }
  void Room(SEStorey* s, const char* code, const char* label, double windowWidth) {
    SESpace* r = m.Room(s, code, 4, 5, 3, kAcRoom, label, 25.0);
    m.WallWithWindow(r, 10, Vesk::kSouth, windowWidth, 1.5);
  }
  ScopedValue<CVesStdSetting> std{CVesStdSetting::g_stdSet, CVesStdSetting()};
  AcModel m;
};

std::string DepartRule(const std::string& attrib, int tradeOff = 0) {
  return "ITEM WinRatioDepart \"套间\" { LIST = 2; " + attrib +
         " VALIDATE { REQ = 2; TradeOff = " + std::to_string(tradeOff) + "; DESC = \"d\"; } }\n";
}

} // namespace

TEST(CRWinRatioDepartItem, rooms_other_than_the_largest_stay_within_the_limit) {
  DwellingSystemBench b;
  const std::string t = "套间\\";
  const Row aRow{t + "户A", "", "每套房间允许一个房间窗墙比不超过0.22", "不满足", -1};
  const struct Case {
    const char* what;
    std::string rule;
    int status;
    std::vector<Row> rows;
  } cases[] = {
      {"limit 0.22",
       DepartRule("DECLARE \"窗墙比-房间-次大\" AS R PREC 2; ATTRIB R { LIMIT = 0.22; }"),
       -1,
       {{"套间", "", "d", "不满足", -1},
        aRow,
        {t + "户A\\101", "窗墙比=0.30", "", "满足", 1},
        {t + "户A\\103", "窗墙比=0.25", "窗墙比≤0.22", "不满足", -1},
        {t + "户A\\102", "窗墙比=0.20", "窗墙比≤0.22", "满足", 1},
        {t + "户B", "", "每套房间允许一个房间窗墙比不超过0.22", "满足", 1},
        {t + "户B\\201", "窗墙比=0.50", "", "满足", 1},
        {t + "户C", "", "每套房间允许一个房间窗墙比不超过0.22", "满足", 1},
        {t + "户C\\105", "窗墙比=0.00", "", "满足", 1}}},
      {"the trade-off may offset",
       DepartRule("DECLARE \"窗墙比-房间-次大\" AS R PREC 2; ATTRIB R { LIMIT = 0.22; }", 1),
       -3,
       {{"套间", "", "d", "不满足", -3},
        {t + "户A", "", "每套房间允许一个房间窗墙比不超过0.22", "不满足", -3},
        {t + "户A\\101", "窗墙比=0.30", "", "满足", 1},
        {t + "户A\\103", "窗墙比=0.25", "窗墙比≤0.22", "不满足", -3},
        {t + "户A\\102", "窗墙比=0.20", "窗墙比≤0.22", "满足", 1},
        {t + "户B", "", "每套房间允许一个房间窗墙比不超过0.22", "满足", 1},
        {t + "户B\\201", "窗墙比=0.50", "", "满足", 1},
        {t + "户C", "", "每套房间允许一个房间窗墙比不超过0.22", "满足", 1},
        {t + "户C\\105", "窗墙比=0.00", "", "满足", 1}}},
      {"no limit declared: 0 at two decimals, every second room fails",
       DepartRule(""),
       -1,
       {{"套间", "", "d", "不满足", -1},
        {t + "户A", "", "每套房间允许一个房间窗墙比不超过0.00", "不满足", -1},
        {t + "户A\\101", "窗墙比=0.30", "", "满足", 1},
        {t + "户A\\103", "窗墙比=0.25", "窗墙比≤0.00", "不满足", -1},
        {t + "户A\\102", "窗墙比=0.20", "窗墙比≤0.00", "不满足", -1},
        {t + "户B", "", "每套房间允许一个房间窗墙比不超过0.00", "满足", 1},
        {t + "户B\\201", "窗墙比=0.50", "", "满足", 1},
        {t + "户C", "", "每套房间允许一个房间窗墙比不超过0.00", "满足", 1},
        {t + "户C\\105", "窗墙比=0.00", "", "满足", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CReportRule rule;
    LoadItems(c.rule);
    auto& item = dynamic_cast<CRWinRatioDepartItem&>(rule.m_items[0]);
    EXPECT_EQ(item.GetListMode(), 2);
    CRItemCheckList rows;
    EXPECT_EQ(item.Validate(rows, &b.m.Building()), c.status);
    EXPECT_EQ(Rows(rows), c.rows);
  }
}

TEST(CRWinRatioDepartItem, dwellings_from_the_systems) {
  DwellingSystemBench b;
  CReportRule rule;
  LoadItems(DepartRule(""));
  auto& item = dynamic_cast<CRWinRatioDepartItem&>(rule.m_items[0]);
  EXPECT_EQ(item.GetWinRatioPrec(), 2);
  EXPECT_DOUBLE_EQ(item.GetWinRatioLimit(), 0.0);
  CRWinRatioDat_Bud bud;
  item.StatData(bud, &b.m.Building());
  ASSERT_EQ(bud.m_departs.Length(), 3);
  EXPECT_EQ(bud.RoomNum(), 5);
  EXPECT_EQ(bud.m_departs[0].m_sName, "户A");
  EXPECT_EQ(bud.m_departs[0].m_spaces[0].m_sCode, "101");
  EXPECT_EQ(bud.m_departs[0].m_spaces[0].m_sUsage, kAcRoom);
  EXPECT_NEAR(bud.m_departs[0].m_spaces[1].m_dRatio, 0.25, 1e-12);
  // Without a working set: no dwelling; REQ 0: no row.
  b.m.Building().SetWorkSet(nullptr);
  item.StatData(bud, &b.m.Building());
  EXPECT_EQ(bud.m_departs.Length(), 0);
  CReportRule off;
  LoadItems("ITEM WinRatioDepart \"套间\" { VALIDATE { REQ = 0; } }\n");
  CRItemCheckList rows;
  EXPECT_EQ(off.m_items[0].Validate(rows, &b.m.Building()), Vesk::kCheckNotNeeded);
  EXPECT_EQ(rows.Length(), 0);
  // A LIST of another kind is refused.
  CReportRule bad;
  AdsOutCapture quiet;
  LoadItems("ITEM WinRatioDepart \"套间\" { LIST = \"x\"; }\n");
  EXPECT_FALSE(bad.m_items[0].InitAttribsFromStatement());
}

// The ratios within a ten-thousandth keep the system's order: the first of them may exceed.
TEST(CRWinRatioDepartItem, a_one_room_dwelling_complies_and_near_ties_keep_the_system_order) {
  ScopedValue<CVesStdSetting> std{CVesStdSetting::g_stdSet, CVesStdSetting()};
  AcModel m;
  for (const char* code : {"1", "2"}) {
    SESpace* r = m.Room(m.storey1, code, 4, 5, 3, kAcRoom, "户T", 20.0);
    m.WallWithWindow(r, 10, Vesk::kSouth, code[0] == '1' ? 6.0 : 6.0005, 1.5);
  }
  SESpace* single = m.Room(m.storey1, "9", 4, 5, 3, kAcRoom, "户S", 20.0);
  m.WallWithWindow(single, 10, Vesk::kSouth, 9, 1.5);
  m.ws.CollectAcSystem(m.Building());
  CReportRule rule;
  LoadItems(DepartRule("DECLARE \"窗墙比-房间-次大\" AS R PREC 2; ATTRIB R { LIMIT = 0.25; }"));
  CRItemCheckList rows;
  EXPECT_EQ(rule.m_items[0].Validate(rows, &m.Building()), Vesk::kCheckFailed);
  const std::vector<Row> got = Rows(rows);
  ASSERT_EQ(got.size(), 6u);
  EXPECT_EQ(got[1].title, "套间\\户S");
  EXPECT_EQ(got[1].status, 1);
  EXPECT_EQ(got[3].title, "套间\\户T");
  EXPECT_EQ(got[4].title, "套间\\户T\\1");
  EXPECT_EQ(got[5], (Row{"套间\\户T\\2", "窗墙比=0.30", "窗墙比≤0.25", "不满足", -1}));
}

TEST(SEBuildingAttrib, second_dwelling_window_ratio) {
  DwellingSystemBench b;
  double value = -1;
  // South: 户B 0.50 is the largest, then the default system's 0.40 (户A 22.5 / 90 = 0.25); 户C has
  // no envelope and does not count.
  EXPECT_EQ(b.m.Building().CalAttrib("窗墙比-套间-次大-南向", value), 1);
  EXPECT_NEAR(value, 0.40, 1e-12);
  EXPECT_EQ(b.m.Building().CalAttrib("窗墙比-套间-次大", value), 1);
  EXPECT_NEAR(value, 0.40, 1e-12);
  EXPECT_EQ(b.m.Building().CalAttrib("窗墙比-套间-次大-北向", value), 0);
  EXPECT_EQ(value, 0.0);
  SEAcSystem* second = nullptr;
  double ratio = 0, win = 0, env = 0;
  ASSERT_TRUE(b.m.Building().CalSecondaryDepartWinRatio(Vesk::kSouth, second, ratio, win, env));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Label, "");  // the default system's room 104: 12 / 30 = 0.40
  EXPECT_NEAR(ratio, 0.40, 1e-12);
  (void)win;
  (void)env;
  b.m.Building().SetWorkSet(nullptr);
  EXPECT_FALSE(b.m.Building().CalSecondaryDepartWinRatio(Vesk::kSouth, ratio));
  EXPECT_EQ(ratio, 0.0);
}

TEST(CROpenAreaItem, dwelling_rows_of_the_systems) {
  DwellingSystemBench b;
  // Openable 0.3 of each window: 户A (6 + 4 + 5) × 1.5 × 0.3 / 75 = 0.09; 户B 4.5 / 25 = 0.18;
  // 户C no window: 0.
  const std::string t = "开启面积\\户:";
  const struct Case {
    int list;
    int status;
    std::vector<Row> rows;
  } cases[] = {
      {1, -1, {{t + "户A", "og=0.090", "", "不满足", -1}, {t + "户B", "og=0.180", "", "满足", 1}, {t + "户C", "og=0.000", "", "不满足", -1}}},
      {2, -1, {{t + "户A", "og=0.090", "", "不满足", -1}, {t + "户C", "og=0.000", "", "不满足", -1}}},
      {3, -1, {{t + "户C(最不利户型)", "og=0.000", "", "不满足", -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    CReportRule rule;
    LoadItems("ITEM OpenArea \"开启面积\" { LIST = " + std::to_string(c.list) +
              "; DECLARE \"户型开地比\" AS hg PREC 3; VALIDATE { REQ = 2; TradeOff = 0; DESC = \"d\"; VALUE = hg >= 0.1; } }\n");
    CRItemCheckList rows;
    EXPECT_EQ(dynamic_cast<CROpenAreaItem&>(rule.m_items[0]).ValidateByAcSys(rows, &b.m.Building()), c.status);
    EXPECT_EQ(Rows(rows), c.rows);
  }
  // Every dwelling satisfied in list mode 2: the least favourable alone.
  CReportRule rule;
  LoadItems("ITEM OpenArea \"开启面积\" { DECLARE \"户型开地比\" AS hg PREC 3;"
            " VALIDATE { REQ = 2; TradeOff = 0; DESC = \"d\"; VALUE = hg >= 0; } }\n");
  CRItemCheckList rows;
  EXPECT_EQ(dynamic_cast<CROpenAreaItem&>(rule.m_items[0]).ValidateByAcSys(rows, &b.m.Building()), 1);
  EXPECT_EQ(Rows(rows), (std::vector<Row>{{t + "户C(最不利户型)", "og=0.000", "", "满足", 1}}));
  // A dwelling without floor area has no share of it (the model gives 0): 户C concludes nothing.
  b.m.Building().GetStoreys()[1].GetSpaces()[1].SetUseAreaM2(0.0);
  {
    CReportRule unknown;
    LoadItems("ITEM OpenArea \"开启面积\" { LIST = 1; DECLARE \"户型开地比\" AS hg PREC 3;"
              " VALIDATE { REQ = 2; TradeOff = 0; DESC = \"d\"; VALUE = hg >= 0; } }\n");
    CRItemCheckList some;
    EXPECT_EQ(dynamic_cast<CROpenAreaItem&>(unknown.m_items[0]).ValidateByAcSys(some, &b.m.Building()), -2);
    bool named = false;
    for (const Row& r : Rows(some)) {
      if (r.title != t + "户C")
        continue;
      named = true;
      EXPECT_EQ(r.result, "未知结论");
      EXPECT_EQ(r.status, -2);
    }
    EXPECT_TRUE(named);
  }
  // An item that asks nothing of the dwellings (no "户型开地比", only the rooms' share of their
  // floor) makes no dwelling rows: none that concludes nothing for want of a figure it never asked.
  {
    CReportRule rooms;
    LoadItems("ITEM OpenArea \"开启面积\" { LIST = 1; DECLARE \"开地比\" AS og PREC 3;"
              " VALIDATE { REQ = 2; TradeOff = 0; DESC = \"d\"; VALUE = og >= 0.1; } }\n");
    CRItemCheckList dwellings;
    EXPECT_EQ(dynamic_cast<CROpenAreaItem&>(rooms.m_items[0]).ValidateByAcSys(dwellings, &b.m.Building()),
              Vesk::kCheckNotNeeded);
    EXPECT_EQ(dwellings.Length(), 0) << testing::PrintToString(Rows(dwellings));
  }
  // No working set, no dwellings.
  b.m.Building().SetWorkSet(nullptr);
  CRItemCheckList none;
  EXPECT_EQ(dynamic_cast<CROpenAreaItem&>(rule.m_items[0]).ValidateByAcSys(none, &b.m.Building()), 0);
  EXPECT_EQ(none.Length(), 0);
}
