// VisTransmitItemsTest.cpp - the visible transmittance items: per facade against the "限值-" limits
// ("不要求" for a limit of 0, "无" without one, a building without windows keeping 1.0), and room by
// room with the lowest rooms reported, the room filter and room codes judged once.
#include "ItemTestUtil.h"

#include "rules/items/CRVisTransmitItem.h"

#include "../model/QuantityFixture.h"

#include "settings/CWinStructTrans.h"
#include "settings/TWorkSet.h"
#include "support/ScopedGlobals.h"

#include "base/StrFormat.h"

#include <numbers>

namespace {

const char* kVisTransmit =
    "ITEM VisTransmit \"透射比\" {\n"
    "  DECLARE \"可见光透射比-东向\" AS VE PREC 2; DECLARE \"可见光透射比-南向\" AS VS PREC 2;\n"
    "  DECLARE \"可见光透射比-西向\" AS VW PREC 2; DECLARE \"可见光透射比-北向\" AS VN PREC 2;\n"
    "  DECLARE \"限值-可见光透射比-东向\" LE; DECLARE \"限值-可见光透射比-南向\" LS;\n"
    "  DECLARE \"限值-可见光透射比-西向\" LW;\n"
    "  LE = 0.4; LS = 0; LW = 0.4;\n"
    "  VALIDATE { REQ = %REQ%; TradeOff = 0; DESC = \"可见光透射比\"; VALUE = 1; }\n"
    "}\n";

std::string VisText(int req) {
  std::string t = kVisTransmit;
  t.replace(t.find("%REQ%"), 5, std::to_string(req));
  return t;
}

TEST(CRVisTransmitItem, RowsPerFacadeThenTheGenericRow) {
  const struct {
    const char* standard;
    const char* e, *s, *w, *n;
  } cases[] = {
      {"居住建筑节能设计标准", "东向", "南向", "西向", "北向"},
      {"公共建筑节能设计标准2015", "东向-立面1", "南向-立面3", "西向-立面2", "北向-立面4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.standard);
    ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
    CVesStdSetting::g_stdSet.SetStdName(c.standard);
    CReportRule rule;
    LoadItems(VisText(2));
    auto& item = dynamic_cast<CRVisTransmitItem&>(rule.m_items[0]);
    TableBuilding building;
    building.answers = {{"可见光透射比-东向", {1, 0.45}}, {"可见光透射比-南向", {1, 0.6}},
                        {"可见光透射比-西向", {1, 0.38}}, {"可见光透射比-北向", {1, 0.5}},
                        {"窗墙比-东向", {1, 0.3}},      {"窗墙比-南向", {1, 0.2}},
                        {"窗墙比-西向", {1, 0.35}},     {"窗墙比-北向", {1, 0.25}}};
    ASSERT_TRUE(item.EvaluateAttrib(building));
    CRItemCheckList rows;
    EXPECT_EQ(item.Validate(rows, &building), Vesk::kCheckFailed);
    const std::string t = "透射比\\";
    EXPECT_EQ(Rows(rows), (std::vector<Row>{// The item's own row first (the conclusion table lists
                                            // items by their first row): what its facades conclude.
                                            {"透射比", "", "可见光透射比", "不满足", -1},
                                            {t + c.e, "0.45", "大于等于0.40", "满足", 1},
                                            {t + c.s, "0.60", "不要求", "满足", 1},
                                            {t + c.w, "0.38", "大于等于0.40", "不满足", -1},
                                            // No limit attribute: shown, not judged.
                                            {t + c.n, "0.50", "", "不需要", 0}}));
    // A building without windows: every facade keeps 1.0 and no label.
    EXPECT_DOUBLE_EQ(item.GetVisTransmit(CRVisTransmitItem::kEastIdx), 1.0);
    EXPECT_EQ(item.GetWinLabel(CRVisTransmitItem::kEastIdx), "");
    EXPECT_DOUBLE_EQ(item.GetWinRatio(CRVisTransmitItem::kEastIdx), 0.3);
    EXPECT_DOUBLE_EQ(item.GetWinRatio(CRVisTransmitItem::kNorthIdx), 0.25);
    EXPECT_DOUBLE_EQ(item.GetLimit(CRVisTransmitItem::kWestIdx), 0.4);
    EXPECT_DOUBLE_EQ(item.GetLimit(CRVisTransmitItem::kNorthIdx), 0.0);
  }
}

// The comparison is made on the full figure, not on the two decimals it is shown with: 0.395 and
// 0.3999 read 0.40 at two decimals, yet lie below the limit 0.40 and fail, the row showing the
// decimals that tell them from it; 0.40 and above meet.
TEST(CRVisTransmitItem, AFigureJustBelowTheLimitFails) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  const struct {
    double trans;
    const char* value;
    Vesk::CheckStatus status;
  } cases[] = {
      {0.395, "0.395", Vesk::kCheckFailed},
      {0.3999, "0.3999", Vesk::kCheckFailed},
      {0.40, "0.40", Vesk::kCheckSatisfied},
      {0.4049, "0.40", Vesk::kCheckSatisfied},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trans);
    CReportRule rule;
    LoadItems(VisText(2));
    auto& item = dynamic_cast<CRVisTransmitItem&>(rule.m_items[0]);
    TableBuilding building;
    building.answers = {{"可见光透射比-东向", {1, c.trans}}, {"窗墙比-东向", {1, 0.3}}};
    ASSERT_TRUE(item.EvaluateAttrib(building));
    CRItemCheckList rows;
    EXPECT_EQ(item.Validate(rows, &building), c.status);
    const std::vector<Row> got = Rows(rows);
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[1], (Row{"透射比\\东向", c.value, "大于等于0.40", c.status == 1 ? "满足" : "不满足", c.status}));
  }
}

// A rule whose facade limits are declared but never given (no source for them) and whose own
// expression compares with them: a facade with windows reads "未知结论" with its limit shown missing,
// as the item does, never "不需要" under an open item; one without windows reads "无", and a
// building without windows has nothing to judge: the item reads "无" too, not "未知结论".
TEST(CRVisTransmitItem, LimitsNeverGivenLeaveTheFacadesWithWindowsOpen) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  const std::string text =
      "ITEM VisTransmit \"透射比\" {\n"
      "  DECLARE \"可见光透射比-东向\" AS TE PREC 2; DECLARE \"可见光透射比-南向\" AS TS PREC 2;\n"
      "  DECLARE \"可见光透射比-西向\" AS TW PREC 2; DECLARE \"可见光透射比-北向\" AS TN PREC 2;\n"
      "  DECLARE \"限值-可见光透射比-东向\" LTE PREC 2; DECLARE \"限值-可见光透射比-南向\" LTS PREC 2;\n"
      "  DECLARE \"限值-可见光透射比-西向\" LTW PREC 2; DECLARE \"限值-可见光透射比-北向\" LTN PREC 2;\n"
      "  VALIDATE { REQ = 2; TradeOff = 0; DESC = \"限值未知\";\n"
      "    VALUE = (TE >= LTE) && (TS >= LTS) && (TW >= LTW) && (TN >= LTN); }\n"
      "}\n";
  const struct {
    const char* what;
    double ratio[4]; // east, south, west, north
    std::vector<Row> rows;
    Vesk::CheckStatus status;
  } cases[] = {
      {"windows on the south and north",
       {0, 0.2, 0, 0.1},
       {{"透射比", "", "限值未知", "未知结论", -2},
        {"透射比\\东向", "无", "", "无", 0},
        {"透射比\\南向", "0.60", "大于等于－", "未知结论", -2},
        {"透射比\\西向", "无", "", "无", 0},
        {"透射比\\北向", "0.60", "大于等于－", "未知结论", -2}},
       Vesk::kCheckUnknown},
      {"no windows",
       {0, 0, 0, 0},
       {{"透射比", "", "限值未知", "无", 0},
        {"透射比\\东向", "无", "", "无", 0},
        {"透射比\\南向", "无", "", "无", 0},
        {"透射比\\西向", "无", "", "无", 0},
        {"透射比\\北向", "无", "", "无", 0}},
       Vesk::kCheckNotNeeded},
  };
  const char* const facades[] = {"东向", "南向", "西向", "北向"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CReportRule rule;
    LoadItems(text);
    auto& item = dynamic_cast<CRVisTransmitItem&>(rule.m_items[0]);
    TableBuilding building;
    for (int o = 0; o < 4; ++o) {
      building.answers[std::string("窗墙比-") + facades[o]] = {1, c.ratio[o]};
      building.answers[std::string("可见光透射比-") + facades[o]] = {1, c.ratio[o] > 0 ? 0.6 : 1.0};
    }
    ASSERT_TRUE(item.EvaluateAttrib(building));
    CRItemCheckList rows;
    EXPECT_EQ(item.Validate(rows, &building), c.status);
    EXPECT_EQ(Rows(rows), c.rows);
  }
}

TEST(CRVisTransmitItem, AdvisoryAndNoRequirement) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  for (int req : {1, 0}) {
    SCOPED_TRACE(req);
    CReportRule rule;
    LoadItems(VisText(req));
    CReportItem& item = rule.m_items[0];
    TableBuilding building;
    building.answers = {{"可见光透射比-东向", {1, 0.45}}, {"窗墙比-东向", {1, 0.3}}};
    item.EvaluateAttrib(building);
    CRItemCheckList rows;
    item.Validate(rows, &building);
    if (req == 0) {
      EXPECT_EQ(Rows(rows), (std::vector<Row>{})) << "REQ 0: the generic rows only, and the base gives none";
    } else {
      ASSERT_EQ(rows.Length(), 5);
      EXPECT_EQ(rows[0].m_sResult, "适宜");
    }
  }
}

// Rooms on storey 1 with a south window of width w × 1.5 m each; the rule takes a room's
// transmittance as its window area / 10, so the values are plain to see.
struct VisBench {
  VisBench() { qb.Building().SetWorkSet(&ws); }
  SESpace* Room(SEStorey* st, const std::string& code, const char* desc, double winWidth) {
    SESpace* sp = qb.AddSpace(st, desc, true, 20.0);
    sp->SetCode(code);
    sp->SetDesc(desc);
    SEWall* w = qb.AddWall(st, sp, 0, 0, 10, 0, -std::numbers::pi / 2, Vesk::kSouth);
    sp->AddWall(w);
    if (winWidth > 0)
      qb.AddWindow(w, winWidth, 1.5);
    return sp;
  }
  TWorkSet ws;
  QuantityBuilding qb;
};

std::string SpcVisText(const std::string& settings, const char* limit = "0.35") {
  return "ITEM SpcVisTransmit \"房间透射比\" { " + settings +
         " DECLARE \"开间外窗面积\" AS WA PREC 2; DECLARE \"开间可见光透射比\" AS VT PREC 2;"
         " DECLARE \"开间窗地比\" AS WG PREC 2; DECLARE \"限值-开间可见光透射比\" LV PREC 2;"
         " VT = \"WA * 0.1\"; LV = " +
         limit + "; VALIDATE { REQ = 2; TradeOff = 0; DESC = \"透射比≥0.35\"; VALUE = VT >= LV; } }\n";
}

// Loads the text into `rule` (the current rule set), evaluates and validates its item.
std::vector<Row> RunSpcVis(VisBench& b, const std::string& text, CRSpcVisTransmitItem** out, CReportRule& rule) {
  LoadItems(text);
  auto& item = dynamic_cast<CRSpcVisTransmitItem&>(rule.m_items[0]);
  EXPECT_TRUE(item.EvaluateAttrib(b.qb.Building()));
  CRItemCheckList rows;
  item.Validate(rows, &b.qb.Building());
  if (out)
    *out = &item;
  return Rows(rows);
}

// The facades of a model: without windows "无"; with a window whose make-up has no transmittance
// "－" and no verdict (the model's 1.0 for it is no figure); once the make-up has one, judged by it.
TEST(CRVisTransmitItem, AWindowWithoutTransmittanceGivesNoVerdict) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  for (const double trans : {-1.0, 0.3, 0.6}) {
    SCOPED_TRACE(trans);
    VisBench b;
    SEStorey* s1 = b.qb.AddStorey(1);
    b.Room(s1, "A101", "卧室", 3.0); // a south window of 4.5 m²
    if (trans > 0) {
      const int id = b.qb.Building().GetStoreys()[0].GetWalls()[0].GetOpenings()[0].GetApplyStructId();
      b.ws.m_winStructTrans.Append(new CWinStructTrans(id, trans));
    }
    CReportRule rule;
    LoadItems(VisText(2));
    auto& item = dynamic_cast<CRVisTransmitItem&>(rule.m_items[0]);
    ASSERT_TRUE(item.EvaluateAttrib(b.qb.Building()));
    EXPECT_TRUE(item.HasWindows(CRVisTransmitItem::kSouthIdx));
    EXPECT_FALSE(item.HasWindows(CRVisTransmitItem::kEastIdx));
    EXPECT_EQ(item.LacksTransmit(CRVisTransmitItem::kSouthIdx), trans < 0);
    CRItemCheckList rows;
    const Vesk::CheckStatus status = item.Validate(rows, &b.qb.Building());
    const std::vector<Row> got = Rows(rows);
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[1], (Row{"透射比\\东向", "无", "大于等于0.40", "无", 0}));
    EXPECT_EQ(got[3], (Row{"透射比\\西向", "无", "大于等于0.40", "无", 0}));
    EXPECT_EQ(got[4], (Row{"透射比\\北向", "无", "", "无", 0}));
    // South: limit 0, "不要求"; the value decides only once it is there.
    if (trans < 0) {
      // The window the verdict waits for is named (it has neither label nor handle here).
      EXPECT_EQ(got[2], (Row{"透射比\\南向", "－", "外窗(无编号)没有可见光透射比；不要求", "未知结论", -2}));
      EXPECT_EQ(status, Vesk::kCheckUnknown);
    } else {
      EXPECT_EQ(got[2], (Row{"透射比\\南向", StrFormat("%.2f", trans), "不要求", "满足", 1}));
      EXPECT_EQ(status, Vesk::kCheckSatisfied);
    }
    EXPECT_EQ(got[0].title, "透射比") << "the item's own row";
    EXPECT_EQ(got[0].status, status) << "the item's own row";
  }
}

TEST(CRSpcVisTransmitItem, AllPassingGivesTheLowestRoomOnly) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  VisBench b;
  SEStorey* s1 = b.qb.AddStorey(1);
  b.Room(s1, "A101", "卧室", 3.0); // 0.45
  b.Room(s1, "A102", "卧室", 2.6); // 0.39
  b.Room(s1, "A103", "客厅", 4.0); // 0.60
  b.Room(s1, "A104", "卧室", 0);   // no window: not judged
  CReportRule rule;
  CRSpcVisTransmitItem* item = nullptr;
  EXPECT_EQ(RunSpcVis(b, SpcVisText(""), &item, rule),
            (std::vector<Row>{{"房间透射比", "", "透射比≥0.35", "满足", 1},
                              {"房间透射比\\A102(最不利房间)", "0.39", "≥0.35", "满足", 1}}));
  ASSERT_EQ(item->GetRooms().Length(), 3);
  EXPECT_EQ(item->GetRooms()[0].m_sCode, "A102");
  EXPECT_EQ(item->GetRooms()[2].m_sCode, "A103");
  EXPECT_EQ(item->GetRooms()[0].m_pSpace->GetCode(), "A102");
  EXPECT_FALSE(item->GetRooms().HasFailItem());
  EXPECT_EQ(item->GetReportRowNum(), 1);
}

TEST(CRSpcVisTransmitItem, TwelveRoomsOneFailingGiveTenRowsLowestFirst) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  VisBench b;
  SEStorey* s1 = b.qb.AddStorey(1);
  // R01 .. R11 pass with 0.36 + 0.015 k; R12 fails with 0.30.
  for (int k = 1; k <= 11; ++k)
    b.Room(s1, StrFormat("R%02d", k), "卧室", (0.36 + 0.015 * k) * 10 / 1.5);
  b.Room(s1, "R12", "卧室", 2.0);
  CReportRule rule;
  CRSpcVisTransmitItem* item = nullptr;
  const std::vector<Row> rows = RunSpcVis(b, SpcVisText(""), &item, rule);
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows[0], (Row{"房间透射比", "", "透射比≥0.35", "不满足", -1}));
  EXPECT_EQ(rows[1], (Row{"房间透射比\\R12", "0.30", "≥0.35", "不满足", -1}));
  for (int k = 1; k <= 9; ++k)
    EXPECT_EQ(rows[k + 1].title, StrFormat("房间透射比\\R%02d", k));
  EXPECT_EQ(item->GetReportRowNum(), 10);
  EXPECT_TRUE(item->GetRooms().HasFailItem());
}

TEST(CRSpcVisTransmitItem, FilterCodesOnceAndZeroLimits) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> codes; // judged rooms, lowest first
  } cases[] = {
      {"all rooms, A101@2 judged as A101", SpcVisText(""), {"A102", "A101@1", "B201"}},
      {"only bedrooms", SpcVisText("FILTER = \"卧室\";"), {"A102", "A101@1"}},
      {"bedrooms left out", SpcVisText("FILTER = \"卧室\"; FilterIsExclude = 1;"), {"B201"}},
      {"an empty filter excluding: nothing", SpcVisText("FilterIsExclude = 1;"), {}},
      {"a limit of 0 asks nothing", SpcVisText("", "0"), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    VisBench b;
    SEStorey* s1 = b.qb.AddStorey(1);
    b.Room(s1, "A101@1", "卧室", 3.0); // 0.45
    b.Room(s1, "A102", "卧室", 2.6);   // 0.39
    b.Room(s1, "B201", "客厅", 4.0);   // 0.60
    SEStorey* s2 = b.qb.AddStorey(2, 1, 3.0);
    b.Room(s2, "a101@2", "卧室", 1.0); // 0.15, but its code was judged on storey 1
    CReportRule rule;
    CRSpcVisTransmitItem* item = nullptr;
    const std::vector<Row> rows = RunSpcVis(b, c.text, &item, rule);
    std::vector<std::string> codes;
    for (int i = 0; i < item->GetRooms().Length(); ++i)
      codes.push_back(item->GetRooms()[i].m_sCode);
    EXPECT_EQ(codes, c.codes);
    if (c.codes.empty()) {
      EXPECT_EQ(rows, (std::vector<Row>{{"房间透射比", "", "透射比≥0.35", "不需要", 0}}));
      EXPECT_EQ(item->GetReportRowNum(), 0);
    }
  }
}

// A room limit declared without a value asks something nobody knows: every room with windows is
// judged "未知结论" naming the limit, lowest first (it left every room out and the item read "不需要").
TEST(CRSpcVisTransmitItem, ALimitWithoutValueLeavesEveryRoomUndetermined) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  VisBench b;
  SEStorey* s1 = b.qb.AddStorey(1);
  b.Room(s1, "A101", "卧室", 3.0); // 0.45
  b.Room(s1, "A102", "卧室", 2.6); // 0.39
  CReportRule rule;
  CRSpcVisTransmitItem* item = nullptr;
  const std::string text =
      "ITEM SpcVisTransmit \"房间透射比\" { DECLARE \"开间外窗面积\" AS WA PREC 2;"
      " DECLARE \"开间可见光透射比\" AS VT PREC 2; DECLARE \"限值-开间可见光透射比\" LV PREC 2; VT = \"WA * 0.1\";"
      " VALIDATE { REQ = 2; TradeOff = 0; DESC = \"透射比≥0.35\"; VALUE = VT >= LV; } }\n";
  const char* note = "≥－；限值-开间可见光透射比“－”不是数值";
  EXPECT_EQ(RunSpcVis(b, text, &item, rule),
            (std::vector<Row>{{"房间透射比", "", "透射比≥0.35", "未知结论", -2},
                              {"房间透射比\\A102", "0.39", note, "未知结论", -2},
                              {"房间透射比\\A101", "0.45", note, "未知结论", -2}}));
}

// The room's limit and transmittance texts read whole: one that is no finite number makes the room
// undetermined, naming the figure and its text; only a limit that reads as 0 leaves the room out.
TEST(CRSpcVisTransmitItem, RoomFiguresThatAreNoNumberAreNamed) {
  const struct {
    const char* limit;
    const char* trans;
    bool judged;
    const char* note; // "" for a room judged by its table
  } cases[] = {
      {"0.35", "0.40", true, ""},
      {"0", "0.40", false, ""},
      {"0.00", "abc", false, ""},
      {"abc", "0.40", true, "限值-开间可见光透射比“abc”不是数值"},
      {"1,5", "0.40", true, "限值-开间可见光透射比“1,5”数值后有多余字符"},
      {"nan", "0.40", true, "限值-开间可见光透射比“nan”不是有限数值"},
      {"1e400", "0.40", true, "限值-开间可见光透射比“1e400”不是有限数值"},
      {"－", "0.40", true, "限值-开间可见光透射比“－”不是数值"},
      {"0.35", "abc", true, "开间可见光透射比“abc”不是数值"},
      {"0.35", "1,5", true, "开间可见光透射比“1,5”数值后有多余字符"},
      {"0.35", "nan", true, "开间可见光透射比“nan”不是有限数值"},
      {"0.35", "1e400", true, "开间可见光透射比“1e400”不是有限数值"},
      {"0.35", "－", true, "开间可见光透射比“－”不是数值"},
      {"－", "－", true, "限值-开间可见光透射比“－”不是数值；开间可见光透射比“－”不是数值"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.limit) + " / " + c.trans);
    CSpcVsTrnsmtItm room;
    room.m_sLimit = c.limit;
    room.m_sVisTrans = c.trans;
    room.m_status = Vesk::kCheckSatisfied;
    EXPECT_EQ(CRSpcVisTransmitItem::ReadRoomFigures(room), c.judged);
    if (!c.judged)
      continue;
    EXPECT_EQ(room.m_sNote, c.note);
    EXPECT_EQ(room.m_status, *c.note ? Vesk::kCheckUnknown : Vesk::kCheckSatisfied);
  }
}

TEST(CRSpcVisTransmitItem, SettingsMustHaveTheirKinds) {
  CReportRule rule;
  LoadItems("ITEM SpcVisTransmit \"a\" { }\n"
            "ITEM SpcVisTransmit \"b\" { LIST = 1; FILTER = \"卧室,客厅\"; FilterIsExclude = 1; NUMBER = 3; }\n"
            "ITEM SpcVisTransmit \"c\" { NUMBER = \"3\"; }\nITEM SpcVisTransmit \"d\" { FILTER = 1; }\n");
  const auto& a = dynamic_cast<CRSpcVisTransmitItem&>(rule.m_items[0]);
  EXPECT_EQ(std::vector<int>({a.GetListMode(), a.GetFilterIsExclude(), a.GetNumber()}), std::vector<int>({2, 0, 10}));
  const auto& b = dynamic_cast<CRSpcVisTransmitItem&>(rule.m_items[1]);
  EXPECT_EQ(std::vector<int>({b.GetListMode(), b.GetFilterIsExclude(), b.GetNumber()}), std::vector<int>({1, 1, 3}));
  EXPECT_EQ(b.GetFilter(), "卧室,客厅");
  auto& c = dynamic_cast<CRSpcVisTransmitItem&>(rule.m_items[2]);
  EXPECT_FALSE(c.InitAttribsFromStatement());
  EXPECT_EQ(c.GetNumber(), 10);
  auto& d = dynamic_cast<CRSpcVisTransmitItem&>(rule.m_items[3]);
  EXPECT_FALSE(d.InitAttribsFromStatement());
  EXPECT_EQ(d.GetFilter(), "");
}

} // namespace
