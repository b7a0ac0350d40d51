// OpenAreaItemsTest.cpp - the room items of openable and window ratios on a small building whose
// areas are easy by hand: the ratios per room, the list modes, the least favourable room, repeated
// room codes, the room filter in both modes, and the record order.
#include "ItemTestUtil.h"

#include "core/model/QuantityFixture.h"
#include "rules/items/CROpenAreaItem.h"
#include "rules/items/CROpenAreaRowRec.h"
#include "rules/items/CRWinGrdRatioItem.h"

#include "rules/items/RoomRatioHelpers.h"
#include "settings/CCurEnvSetting.h"
#include "settings/TWorkSet.h"
#include "support/ScopedGlobals.h"

#include "base/Cp936.h"
#include "draftkernel/Ftoa.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

constexpr double kSouth = -std::numbers::pi / 2;

// Storey 1: B102 客厅 (10 m², a 2 × 1.5 m window), A101@1 卧室 (20 m², 2 × 1.5 m), C103 卫生间 (10 m²,
// an exterior wall without window), D104 客厅 (10 m², 2 × 1.5 m). Storey 2: a101@2 客厅 (20 m², a
// 1 × 1.5 m window), the same room code as A101@1. Windows of no opening type open 0.3 of their area.
struct RoomBench {
  RoomBench() {
    qb.Building().SetWorkSet(&ws);
    SEStorey* s1 = qb.AddStorey(1);
    Room(s1, "B102", "客厅", 10, 2);
    Room(s1, "A101@1", "卧室", 20, 2);
    Room(s1, "C103", "卫生间", 10, 0);
    Room(s1, "D104", "客厅", 10, 2);
    SEStorey* s2 = qb.AddStorey(2, 1, 3.0);
    Room(s2, "a101@2", "客厅", 20, 1);
  }
  SESpace* Room(SEStorey* st, const char* code, const char* desc, double area, double winWidth) {
    SESpace* sp = qb.AddSpace(st, desc, true, area);
    sp->SetCode(code);
    sp->SetDesc(desc);
    SEWall* w = qb.AddWall(st, sp, 0, 0, 10, 0, kSouth, Vesk::kSouth);
    sp->AddWall(w);
    if (winWidth > 0)
      qb.AddWindow(w, winWidth, 1.5);
    rooms[code] = sp;
    return sp;
  }
  // "opwall" of a room: its openable area over its envelope area.
  std::string OpWall(const char* code, double open, int prec) { return ftoa(open / rooms[code]->CalEnvelopArea(-1), prec); }

  TWorkSet ws;
  QuantityBuilding qb;
  std::map<std::string, SESpace*> rooms;
};

std::string OpenAreaRule(const std::string& key, const std::string& settings, const char* value = "og >= 0.07") {
  return "ITEM " + key + " \"开启面积\" { " + settings +
         " DECLARE \"开地比\" AS og PREC 3; DECLARE \"开窗比\" AS ow PREC 2; DECLARE \"开洞比\" AS oh PREC 2;"
         " DECLARE \"窗地比\" AS wg PREC 2; DECLARE \"开墙比\" AS opw PREC 3;"
         " VALIDATE { REQ = 2; TradeOff = 0; DESC = \"开地比≥7%\"; VALUE = " +
         value + "; } }\n";
}

TEST(CROpenAreaItem, RatiosPerRoomAndListModes) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  RoomBench b;
  // Openable 0.9 m² of 3 m² of window in each 2 m wide window.
  const std::string B = "og=0.090; ow=0.30; oh=0.30; wg=0.30; opwall=" + b.OpWall("B102", 0.9, 3);
  const std::string A = "og=0.045; ow=0.30; oh=0.30; wg=0.15; opwall=" + b.OpWall("A101@1", 0.9, 3);
  const std::string D = "og=0.090; ow=0.30; oh=0.30; wg=0.30; opwall=" + b.OpWall("D104", 0.9, 3);
  const std::string C = "og=0.000; wg=0.00";
  const Row failed{"开启面积", "", "开地比≥7%", "不满足", -1};
  const Row passed{"开启面积", "", "开地比≥7%", "满足", 1};
  const std::string t = "开启面积\\";
  const struct Case {
    const char* what;
    std::string settings;
    const char* value;
    int status;
    std::vector<Row> rows;
  } cases[] = {
      {"every room; the repeated code on storey 2 is skipped", "LIST = 1;", "og >= 0.07", -1,
       {failed, {t + "B102", B, "", "满足", 1}, {t + "A101@1", A, "", "不满足", -1}, {t + "D104", D, "", "满足", 1}}},
      {"failing rooms", "", "og >= 0.07", -1, {failed, {t + "A101@1", A, "", "不满足", -1}}},
      {"the least favourable room", "LIST = 3;", "og >= 0.07", -1, {failed, {t + "A101@1(最不利房间)", A, "", "不满足", -1}}},
      {"equal ratios go by title", "LIST = 3; FILTER = \"客厅\";", "og >= 0.07", 1,
       {passed, {t + "B102(最不利房间)", B, "", "满足", 1}}},
      {"failing rooms when none fails: the least favourable", "LIST = 2;", "og >= 0.04", 1,
       {passed, {t + "A101@1(最不利房间)", A, "", "满足", 1}}},
      {"a room with an exterior wall but no window is judged with bit 1", "LIST = 1; OPENWINFLAG = 1;", "og >= 0.07", -1,
       {failed,
        {t + "B102", B, "", "满足", 1},
        {t + "A101@1", A, "", "不满足", -1},
        {t + "C103", C, "", "不满足", -1},
        {t + "D104", D, "", "满足", 1}}},
      {"only bedrooms", "LIST = 1; FILTER = \"卧室\";", "og >= 0.07", -1, {failed, {t + "A101@1", A, "", "不满足", -1}}},
      {"all but bedrooms", "LIST = 1; FILTER = \"卧室\"; FilterIsExclude = 1;", "og >= 0.07", 1,
       {passed, {t + "B102", B, "", "满足", 1}, {t + "D104", D, "", "满足", 1}}},
      {"an empty filter in exclude mode judges nothing", "LIST = 1; FilterIsExclude = 1;", "og >= 0.07", 0,
       {{"开启面积", "", "开地比≥7%", "无", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CReportRule rule;
    LoadItems(OpenAreaRule("OpenArea", c.settings, c.value));
    auto& item = dynamic_cast<CROpenAreaItem&>(rule.m_items[0]);
    item.InitFilterLst();
    CRItemCheckList rows;
    EXPECT_EQ(item.Validate(rows, &b.qb.Building()), c.status);
    std::vector<Row> got = Rows(rows);
    if (!got.empty() && c.status == 0)
      got[0].result = "无"; // the summary's text of status 0 is the status table's business
    EXPECT_EQ(got, c.rows);
  }
}

TEST(CROpenAreaItem, AxisAreasAndRoomsWithoutRatios) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  RoomBench b;
  b.rooms["A101@1"]->SetAxisAreaM2(25.0);
  CReportRule rule;
  LoadItems(OpenAreaRule("OpGrdOpWinRatio", "LIST = 1; FILTER = \"卧室\"; OPENWINFLAG = 4;"));
  auto& item = dynamic_cast<CROpenAreaItem&>(rule.m_items[0]);
  item.InitFilterLst();
  CRItemCheckList rows;
  item.Validate(rows, &b.qb.Building());
  ASSERT_EQ(rows.Length(), 2);
  EXPECT_EQ(rows[1].m_sValue.substr(0, 35), "og=0.036; ow=0.30; oh=0.30; wg=0.12");

  // Without a working set the openable ratios cannot be worked out, and without floor area neither
  // the window-to-floor ratio: no room is known to fail, each concludes nothing ("－", "未知结论")
  // and is named whatever the list mode.
  b.qb.Building().SetWorkSet(nullptr);
  for (auto& [code, room] : b.rooms) {
    room->SetUseAreaM2(0.0);
    room->SetAxisAreaM2(0.0);
  }
  for (int mode : {1, 2, 3}) {
    CReportRule r2;
    LoadItems(OpenAreaRule("OpenArea", "LIST = " + std::to_string(mode) + ";"));
    CRItemCheckList none;
    EXPECT_EQ(r2.m_items[0].Validate(none, &b.qb.Building()), Vesk::kCheckUnknown);
    ASSERT_EQ(none.Length(), 4) << mode;
    EXPECT_EQ(none[0].m_sResult, "未知结论");
    for (int i = 1; i < none.Length(); ++i)
      EXPECT_EQ(Rows(none)[i], (Row{none[i].m_sTitle, "－", "", "未知结论", -2}));
  }
}

// Rooms without a code are each a room of their own, named by their name and place; so are the
// rooms of a repeated storey that carry its suffix alone ("@2"). A room code shared across storeys
// still counts once.
TEST(CROpenAreaItem, RoomsWithoutCodesAreEachTheirOwnRoom) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  RoomBench b;
  for (const char* code : {"B102", "D104"})
    b.rooms[code]->SetCode("");
  b.rooms["a101@2"]->SetCode("@2");
  SESpace* second = b.Room(&b.qb.Building().GetStoreys()[1], "@2", "客厅", 20, 1);
  second->SetCode("@2");
  for (const char* key : {"OpenArea", "WinGrdRatio"}) {
    SCOPED_TRACE(key);
    CReportRule rule;
    LoadItems(OpenAreaRule(key, "LIST = 1; FILTER = \"客厅\";"));
    auto& item = dynamic_cast<CROpenAreaItem&>(rule.m_items[0]);
    item.InitFilterLst();
    CRItemCheckList rows;
    item.Validate(rows, &b.qb.Building());
    std::vector<std::string> titles;
    for (const Row& r : Rows(rows))
      titles.push_back(r.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"开启面积", "开启面积\\客厅(第1层 第1个房间)",
                                                "开启面积\\客厅(第1层 第4个房间)", "开启面积\\客厅(第2层 第1个房间)",
                                                "开启面积\\客厅(第2层 第2个房间)"}));
  }
}

TEST(CRWinGrdRatioItem, OnlyRoomsTheFilterAdmitsLeaveTheirCode) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  RoomBench b;
  const struct Case {
    const char* key;
    std::vector<std::string> titles;
  } cases[] = {
      // A101@1 (a bedroom) is rejected: its code is still free for a101@2 here ...
      {"WinGrdRatio", {"开启面积", "开启面积\\B102", "开启面积\\D104", "开启面积\\a101@2"}},
      // ... but not in the openable-area item, which counts the code before the filter.
      {"OpenArea", {"开启面积", "开启面积\\B102", "开启面积\\D104"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    CReportRule rule;
    LoadItems(OpenAreaRule(c.key, "LIST = 1; FILTER = \"客厅\";"));
    auto& item = dynamic_cast<CROpenAreaItem&>(rule.m_items[0]);
    item.InitFilterLst();
    CRItemCheckList rows;
    item.Validate(rows, &b.qb.Building());
    std::vector<std::string> titles;
    for (const Row& r : Rows(rows))
      titles.push_back(r.title);
    EXPECT_EQ(titles, c.titles);
  }
  // The window item has no openable-to-envelope ratio.
  CReportRule rule;
  LoadItems(OpenAreaRule("WinGrdRatio", "LIST = 1;"));
  CRItemCheckList rows;
  rule.m_items[0].Validate(rows, &b.qb.Building());
  ASSERT_GE(rows.Length(), 2);
  EXPECT_EQ(rows[1].m_sValue, "og=0.090; ow=0.30; oh=0.30; wg=0.30");
}

// A room without a type of its own and without a name (none, or the generic "房间", alone or
// numbered) is taken as the project's default room usage says (a residential project's 起居室), and
// its row says so; where that usage names no kind of room (a public project's "默认房间") such rooms
// cannot be told in or out of the filter: the window-to-floor item names them in a row that
// concludes nothing, so the item never reads "不需要" for want of types. Without a filter every room
// is judged.
TEST(CRWinGrdRatioItem, RoomsWithoutTypeOrNameTakeTheProjectsDefaultUsage) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  const std::string note = "按工程默认房间功能起居室";
  const struct Case {
    CCurEnvSetting::ProjectType project;
    const char* settings;
    std::vector<std::string> untyped; // the rooms whose type and name are taken away
    Vesk::CheckStatus status;
    std::vector<std::pair<std::string, std::string>> judged; // room rows: title, requirement
    const char* unknown; // the requirement of the row of untold rooms; empty: no such row
  } cases[] = {
      // The default usage is a living room: judged where the filter names living rooms (a101@2,
      // 0.3 × 1.5 / 20 = 0.0225 of its floor, fails), left out where it does not.
      {CCurEnvSetting::PT_RESIDENTIAL, "LIST = 1; FILTER = \"起居室\";", {"B102", "D104", "a101@2"}, Vesk::kCheckFailed,
       {{"B102", note}, {"D104", note}, {"a101@2", note}}, ""},
      {CCurEnvSetting::PT_RESIDENTIAL, "LIST = 1; FILTER = \"卧室\";", {"B102", "D104", "a101@2"}, Vesk::kCheckFailed,
       {{"A101@1", ""}}, ""},
      // A public project's default usage says nothing: the rooms are named, no verdict.
      {CCurEnvSetting::PT_PUBLIC, "LIST = 1; FILTER = \"客厅\";", {"B102", "D104", "a101@2"}, Vesk::kCheckUnknown, {},
       "B102,D104,a101@2没有房间类型，不能判断是否为本项检查的房间(客厅)"},
      {CCurEnvSetting::PT_PUBLIC, "LIST = 2; FILTER = \"客厅\";", {"B102", "a101@2"}, Vesk::kCheckUnknown,
       {{"D104(最不利房间)", ""}}, "B102,a101@2没有房间类型，不能判断是否为本项检查的房间(客厅)"},
      // The small windows of A101@1 and a101@2 fail: judged whatever their type.
      {CCurEnvSetting::PT_PUBLIC, "LIST = 1;", {"B102", "D104", "a101@2"}, Vesk::kCheckFailed,
       {{"B102", ""}, {"A101@1", ""}, {"D104", ""}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.project << " " << c.settings);
    RoomBench b;
    b.ws.m_curEnvSetting.SetProjectType(c.project);
    for (const std::string& code : c.untyped) {
      b.rooms[code]->SetUsage("");
      b.rooms[code]->SetDesc(code == "D104" ? "房间" : code == "a101@2" ? "房间2" : "");
    }
    CReportRule rule;
    LoadItems(OpenAreaRule("WinGrdRatio", c.settings));
    auto& item = dynamic_cast<CROpenAreaItem&>(rule.m_items[0]);
    item.InitFilterLst();
    CRItemCheckList rows;
    EXPECT_EQ(item.Validate(rows, &b.qb.Building()), c.status);
    const std::vector<Row> all = Rows(rows);
    ASSERT_FALSE(all.empty());
    EXPECT_NE(all[0].result, "不需要");
    std::vector<std::pair<std::string, std::string>> judged;
    const Row* untold = nullptr;
    for (size_t i = 1; i < all.size(); ++i) {
      if (all[i].title == "开启面积\\无房间类型")
        untold = &all[i];
      else
        judged.emplace_back(all[i].title.substr(std::string("开启面积\\").size()), all[i].require);
    }
    EXPECT_EQ(judged, c.judged) << testing::PrintToString(all);
    if (!*c.unknown) {
      EXPECT_EQ(untold, nullptr);
      continue;
    }
    ASSERT_NE(untold, nullptr) << testing::PrintToString(all);
    EXPECT_EQ(*untold, (Row{"开启面积\\无房间类型", "－", c.unknown, "未知结论", -2}));
  }
}

// What a room is, for the window-to-floor item whose filter names the main rooms: its type (the
// usage of its record) when it has one of its own, else its name, else the project's default usage
// (the row says so); the same under either room filter mode of the settings file. A usage that is
// only the working set's default space type (what the model gives a room whose record names none)
// is no type of the room's own.
TEST(CRWinGrdRatioItem, RoomKindFromTypeThenNameThenDefaultUsage) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  enum Taken { kJudged, kLeftOut, kUntold };
  const struct Case {
    const char* type;
    const char* name;
    Taken taken;
    bool byDefault; // taken as the project's default usage
  } cases[] = {
      {"卧室", "房间6", kJudged, false},   // typed a bedroom, named generically
      {"卧室", "卫生间", kJudged, false},  // the type before the name
      {"卫生间", "卧室", kLeftOut, false},
      {"夏热冬冷卧室", "", kJudged, false}, // a room type of a zone's library
      {"起居室", "卫生间", kLeftOut, false}, // the default space type is no type of its own
      {"", "主人房", kJudged, false},
      {"", "主卧卫生间", kLeftOut, false},
      {"", "房间6", kJudged, true},
      {"", "", kJudged, true},
      {"起居室", "房间", kJudged, true},
      {"", "餐厅", kUntold, false},        // a name that says no kind the table knows
      {"封闭阳台", "房间3", kLeftOut, false},
      {"空房间", "", kLeftOut, false},
  };
  const fs::path dir = fs::temp_directory_path() / ("rooms-kinds-" + std::to_string(::getpid()));
  fs::create_directories(dir / "sys");
  for (int mode : {0, 1}) {
    std::ofstream(dir / "sys" / "vesk.ini", std::ios::binary)
        << Cp936FromUtf8Lossy("[其他设置]\r\n房间过滤方式=" + std::to_string(mode) + "\r\n");
    const ScopedAppRoot root(dir.string() + "/");
    ASSERT_EQ(IfChkUseSpcUsage(), mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ": type \"" << c.type << "\", name \"" << c.name << "\"");
      TWorkSet ws;
      QuantityBuilding qb;
      qb.Building().SetWorkSet(&ws);
      ASSERT_EQ(ws.GetDefaultSpaceTypeForOpm(), "起居室");
      SEStorey* st = qb.AddStorey(1);
      SESpace* sp = qb.AddSpace(st, c.type, true, 10.0);
      sp->SetDesc(c.name);
      SEWall* w = qb.AddWall(st, sp, 0, 0, 10, 0, kSouth, Vesk::kSouth);
      sp->AddWall(w);
      qb.AddWindow(w, 2, 1.5);
      CReportRule rule;
      LoadItems(OpenAreaRule("WinGrdRatio", "LIST = 1; FILTER = \"卧室,书房,起居室\";"));
      auto& item = dynamic_cast<CROpenAreaItem&>(rule.m_items[0]);
      item.InitFilterLst();
      std::string usage;
      const CROpenAreaItem::RoomAdmission a = item.AdmitRoom(*sp, true, mode, &usage);
      EXPECT_EQ(a, c.taken == kJudged    ? CROpenAreaItem::RoomAdmission::kJudged
                   : c.taken == kLeftOut ? CROpenAreaItem::RoomAdmission::kLeftOut
                                         : CROpenAreaItem::RoomAdmission::kKindUnknown);
      EXPECT_EQ(usage, c.byDefault ? "起居室" : "");
      // The check's rows say the same.
      CRItemCheckList rows;
      item.Validate(rows, &qb.Building());
      const std::vector<Row> all = Rows(rows);
      ASSERT_EQ(all.size(), c.taken == kLeftOut ? 1u : 2u) << testing::PrintToString(all);
      if (c.taken == kLeftOut)
        continue;
      EXPECT_EQ(all[1].title.find("无房间类型") != std::string::npos, c.taken == kUntold) << all[1].title;
      if (c.taken == kJudged) {
        EXPECT_EQ(all[1].require, c.byDefault ? "按工程默认房间功能起居室" : "");
      }
    }
  }
  fs::remove_all(dir);
}

// An office of 20 m² with a 4 × 3 m curtain wall (openable 0.3 of it, 3.6 m²) and a 2 × 1.5 m window
// (0.9 m²): the curtain wall counts for og and oc, not for ow and oh.
TEST(CROpenAreaItem, CurtainWallRatios) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  TWorkSet ws;
  QuantityBuilding qb;
  qb.Building().SetWorkSet(&ws);
  SEStorey* st = qb.AddStorey(1);
  SESpace* office = qb.AddSpace(st, "办公室", true, 20.0);
  office->SetCode("E105");
  SEWall* w = qb.AddWall(st, office, 0, 0, 10, 0, kSouth, Vesk::kSouth);
  office->AddWall(w);
  qb.AddWindow(w, 4, 3)->SetFeature(SEEnclosure::kCurtainWall, true);
  qb.AddWindow(w, 2, 1.5);
  CReportRule rule;
  LoadItems("ITEM OpenArea \"开启面积\" { LIST = 1; DECLARE \"开地比\" AS og PREC 2; DECLARE \"开窗比\" AS ow PREC 2;"
            " DECLARE \"开幕比\" AS oc PREC 2; DECLARE \"开墙比\" AS opw PREC 3;"
            " VALIDATE { REQ = 2; TradeOff = 0; VALUE = oc >= 0.3 && og >= 0.2; } }\n");
  CRItemCheckList rows;
  EXPECT_EQ(rule.m_items[0].Validate(rows, &qb.Building()), Vesk::kCheckSatisfied);
  ASSERT_EQ(rows.Length(), 2);
  EXPECT_EQ(rows[1].m_sValue, "og=0.23; ow=0.30; oc=0.30; opwall=" + ftoa(4.5 / office->CalEnvelopArea(-1), 3));
}

// One room of 20 m² per case, with a window of 2 × 1.5 m, a curtain-wall panel of 4 × 3 m, both
// or neither (each opening 0.3 of its area): by hand ow = oc = 0.30. A share of a kind of opening
// the room does not have (ow without windows, oc without curtain wall) sets no requirement there,
// so the other share decides; a share of the floor without floor area is not known and concludes
// nothing ("未知结论"), never "不满足" from the 0 the model gives it.
TEST(CROpenAreaItem, SharesThatDoNotApplyOrCannotBeFormed) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  const char* const kShares = "ow >= 0.3 && oc >= 0.1";
  const struct Case {
    const char* what;
    bool window, curtain;
    double floor;
    const char* value;
    int status;
  } cases[] = {
      {"window only, 0.30 against 0.3", true, false, 20, kShares, 1},
      {"window only, 0.30 against 0.4", true, false, 20, "ow >= 0.4 && oc >= 0.1", -1},
      {"curtain wall only, 0.30 against 0.1", false, true, 20, kShares, 1},
      {"curtain wall only, 0.30 against 0.4", false, true, 20, "ow >= 0.3 && oc >= 0.4", -1},
      {"both, the curtain wall fails", true, true, 20, "ow >= 0.3 && oc >= 0.4", -1},
      {"neither: nothing to judge", false, false, 20, kShares, 0},
      {"no floor area: the share of the floor is unknown", true, false, 0, "og >= 0.07", -2},
      {"no floor area, judged by the window share alone", true, false, 0, kShares, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TWorkSet ws;
    QuantityBuilding qb;
    qb.Building().SetWorkSet(&ws);
    SEStorey* st = qb.AddStorey(1);
    SESpace* office = qb.AddSpace(st, "办公室", true, c.floor);
    office->SetCode("E105");
    SEWall* w = qb.AddWall(st, office, 0, 0, 10, 0, kSouth, Vesk::kSouth);
    office->AddWall(w);
    if (c.curtain)
      qb.AddWindow(w, 4, 3)->SetFeature(SEEnclosure::kCurtainWall, true);
    if (c.window)
      qb.AddWindow(w, 2, 1.5);
    CReportRule rule;
    LoadItems(OpenAreaRule("OpenArea", "LIST = 1; OPENWINFLAG = 1; DECLARE \"开幕比\" AS oc PREC 2;", c.value));
    CRItemCheckList rows;
    EXPECT_EQ(rule.m_items[0].Validate(rows, &qb.Building()), c.status);
    if (c.status == 0)
      continue;
    ASSERT_EQ(rows.Length(), 2);
    EXPECT_EQ(rows[1].m_sTitle, "开启面积\\E105");
    EXPECT_EQ(rows[1].m_status, c.status);
    EXPECT_EQ(rows[1].m_sResult, c.status == 1 ? "满足" : c.status == -1 ? "不满足" : "未知结论");
    const std::string& value = rows[1].m_sValue;
    EXPECT_EQ(value.find("ow=0.30") != std::string::npos, c.window) << value;
    EXPECT_EQ(value.find("oc=0.30") != std::string::npos, c.curtain) << value;
    // A share that does not apply or cannot be formed shows no figure.
    EXPECT_EQ(value.find("oc=") != std::string::npos, c.curtain) << value;
    EXPECT_EQ(value.find("og=") != std::string::npos, c.floor > 0) << value;
  }
}

// A room is judged with the item's own figures and limits after its ratios; a ratio the room does
// not give (no floor area: no share of the floor) is no figure, even where the item holds a value of
// the same name (here one the building answers for the whole key): the room concludes nothing.
TEST(CROpenAreaItem, ARatioTheRoomLacksIsNoFigureWhateverTheItemHolds) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  TWorkSet ws;
  QuantityBuildingOf<TableBuilding> qb;
  qb.Building().SetWorkSet(&ws);
  qb.Building().answers["开地比"] = {1, 0.5};
  SEStorey* st = qb.AddStorey(1);
  for (double floor : {0.0, 20.0}) {
    SESpace* sp = qb.AddSpace(st, "卧室", true, floor);
    sp->SetCode(floor > 0 ? "R2" : "R1");
    SEWall* w = qb.AddWall(st, sp, 0, 0, 10, 0, kSouth, Vesk::kSouth);
    sp->AddWall(w);
    qb.AddWindow(w, 2, 1.5); // 0.9 m² openable: 0.045 of 20 m²
  }
  CReportRule rule;
  LoadItems("ITEM OpenArea \"开启面积\" { LIST = 1; DECLARE \"开地比\" AS og PREC 3; DECLARE \"限值\" LOG PREC 2;"
            " LOG = 0.05; VALIDATE { REQ = 2; TradeOff = 0; DESC = \"d\"; VALUE = og >= LOG; } }\n");
  CReportItem& item = rule.m_items[0];
  ASSERT_TRUE(item.EvaluateAttrib(qb.Building()));
  ASSERT_EQ(item.FindAttribByKey("开地比")->m_dValue, 0.5) << "the item holds the building's answer";
  CRItemCheckList rows;
  EXPECT_EQ(item.Validate(rows, &qb.Building()), Vesk::kCheckFailed);
  EXPECT_EQ(Rows(rows), (std::vector<Row>{{"开启面积", "", "d", "不满足", -1},
                                          {"开启面积\\R2", "og=0.045", "", "不满足", -1},
                                          {"开启面积\\R1", "－", "", "未知结论", -2}}));
}

TEST(CROpenAreaItem, SettingsOfTheRuleFile) {
  CReportRule rule;
  LoadItems("ITEM OpenArea \"甲\" { LIST = 3; FILTER = \"卧室,客厅\"; OPENWINFLAG = 6; }\n"
            "ITEM OpenArea \"乙\" { LIST = \"1\"; FILTER = 2; OPENWINFLAG = \"x\"; FilterIsExclude = \"1\"; FilterIsExclude = 1; }\n");
  auto& a = dynamic_cast<CROpenAreaItem&>(rule.m_items[0]);
  EXPECT_TRUE(a.InitAttribsFromStatement());
  EXPECT_EQ(a.GetListMode(), 3);
  EXPECT_TRUE(a.HasOpAreaFlag(CROpenAreaItem::kJudgeAlways));
  EXPECT_TRUE(a.HasOpAreaFlag(CROpenAreaItem::kAxisArea));
  EXPECT_FALSE(a.HasOpAreaFlag(CROpenAreaItem::kJudgeWithExtWall));
  a.SetOpAreaFlag(CROpenAreaItem::kAxisArea, 0);
  EXPECT_FALSE(a.HasOpAreaFlag(CROpenAreaItem::kAxisArea));
  a.InitFilterLst();
  EXPECT_TRUE(a.Filter("主卧室"));
  EXPECT_FALSE(a.Filter("厨房"));
  EXPECT_FALSE(a.FilterIsExcludeMode());
  auto& b = dynamic_cast<CROpenAreaItem&>(rule.m_items[1]);
  EXPECT_FALSE(b.InitAttribsFromStatement());
  EXPECT_EQ(b.GetListMode(), 2);
  EXPECT_EQ(b.GetFilterText(), "");
  EXPECT_TRUE(b.FilterIsExcludeMode()) << "the first assignment holding an integer decides";
}

TEST(CompareOpenAreaRowRec, RatiosToSixDecimalsThenTitles) {
  auto rec = [](std::vector<double> v, const char* title) {
    CROpenAreaRowRec r;
    r.m_values = std::move(v);
    r.m_pRow = std::make_unique<CRItemCheck>();
    r.m_pRow->m_sTitle = title;
    return r;
  };
  const struct {
    CROpenAreaRowRec a, b;
    int sign;
  } cases[] = {
      {rec({0.05, 0.3}, "B"), rec({0.06, 0.1}, "A"), -1},
      {rec({0.05, 0.3}, "B"), rec({0.05, 0.1}, "A"), 1},
      {rec({0.0500000001, 0.3}, "A"), rec({0.05, 0.3}, "B"), -1},
      {rec({0.05}, "B"), rec({0.05, 0.1}, "A"), 1},
      {rec({}, "A"), rec({0.05}, "A"), 0},
  };
  for (const auto& c : cases) {
    const int r = CompareOpenAreaRowRec(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign);
  }
}

TEST(CROriOpenAreaRatioItem, RowsOfAttributesWithDisplayRecords) {
  CReportRule rule;
  LoadItems("ITEM OriOpenAreaRatio \"朝向开启\" {\n"
            "  DECLARE \"南向开启比\" AS S PREC 2; DECLARE \"北向开启比\" AS N PREC 2; DECLARE \"东向开启比\" AS E PREC 2;\n"
            "  DECLARE \"西向开启比\" AS W PREC 2;\n"
            "  ATTRIB S { TitleShow = \"南向\"; ValueFormat = \"[S]\"; RequireFormat = \"≥0.30\"; AttribValid = S >= 0.3; }\n"
            "  ATTRIB N { TitleShow = \"北向\"; AttribValid = N >= 0.3; }\n"
            "  ATTRIB E { TitleShow = \"东向\"; }\n"
            "  VALIDATE { REQ = 1; TradeOff = 0; DESC = \"各向开启比\"; VALUE = 1; } }\n");
  CReportItem& item = rule.m_items[0];
  Computed(item, "南向开启比", 0.35);
  Computed(item, "北向开启比", 0.2);
  Computed(item, "东向开启比", 0.0, CRItemAttrib::kNoValue);
  item.EvaluateSelfAttribFromRules();
  item.FindAttribByKey("北向开启比")->SetResultShow("偏小");
  CRItemCheckList rows;
  EXPECT_EQ(item.Validate(rows, nullptr), Vesk::kCheckFailed);
  EXPECT_EQ(Rows(rows), (std::vector<Row>{{"朝向开启", "", "各向开启比", "适宜", 1},
                                          {"朝向开启\\南向", "0.35", "≥0.30", "适宜", 1},
                                          {"朝向开启\\北向", "", "", "偏小", -1},
                                          {"朝向开启\\东向", "无", "", "无", 0}}));
}

} // namespace
