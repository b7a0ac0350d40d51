// BuildingFormItemsTest.cpp - the building-form check items: the shape coefficient shown at its
// precision, the storey heights against their limit, and the least air-tight opening type of a
// storey range (with the doors to an open balcony and the curtain walls where the rule file asks).
#include "ItemTestUtil.h"
#include "ModelHouse.h"

#include "core/model/QuantityFixture.h"
#include "rules/items/CRFloorTableItem.h"
#include "rules/items/CRSealItem.h"
#include "rules/items/CRConstructionItem.h"
#include "rules/items/CROpenAreaItem.h"
#include "rules/items/CRShapeCoefItem.h"
#include "rules/items/CRSkyItems.h"
#include "rules/items/CRWallOverallItem.h"
#include "rules/items/CRWinGrdRatioItem.h"
#include "rules/items/CRWinRatioItem.h"

#include <memory>
#include <typeinfo>

#include "core/CoreTestContext.h"
#include "settings/CCurEnvSetting.h"
#include "settings/COpeningType.h"
#include "draftkernel/CMarkup.h"
#include "base/AdsOut.h"
#include "settings/TWorkSet.h"

#include <algorithm>

namespace {

TEST(CReportRuleFactory, KeysOfTheFormRatioSkylightAndConstructionItems) {
  const struct {
    const char* key;
    const std::type_info& type;
  } cases[] = {
      {"ShapeCoef", typeid(CRShapeCoefItem)},       {"floortable", typeid(CRFloorTableItem)},
      {"SEALITEM", typeid(CRSealItem)},             {"WinRatio", typeid(CRWinRatioItem)},
      {"WinGrdRatio", typeid(CRWinGrdRatioItem)},   {"OpenArea", typeid(CROpenAreaItem)},
      {"OpenWallRatio", typeid(CROpenAreaItem)},    {"OpGrdOpWinRatio", typeid(CROpenAreaItem)},
      {"OriOpenAreaRatio", typeid(CROriOpenAreaRatioItem)}, {"SkyRatio", typeid(CRSkyRatioItem)},
      {"SkyAtriumRatio", typeid(CRSkyAtriumRatioItem)}, {"SkyWinType", typeid(CRSkyWinTypeItem)},
      {"WallOverallItem", typeid(CRWallOverallItem)}, {"SubOriStruc", typeid(CRSubOriStrucItem)},
      {"Construction", typeid(CRConstructionItem)}, {"UnHeatBalcWall", typeid(CRConstructionItem)},
      {"BalcExtWall", typeid(CRConstructionItem)},  {"BalcRoof", typeid(CRConstructionItem)},
      {"BalcOuterFloor", typeid(CRConstructionItem)}, {"DoorConstruction", typeid(CRDoorConstructionItem)},
      {"WinConstruction", typeid(CRDoorConstructionItem)}, {"UnHeatBalcWin", typeid(CRDoorConstructionItem)},
      {"UnHeatBalcDoor", typeid(CRDoorConstructionItem)}, {"BalcExtWin", typeid(CRDoorConstructionItem)},
      {"OriDoorConstruction", typeid(CROriDoorConstructionItem)},
  };
  CReportRule rule;
  for (const auto& c : cases) {
    std::unique_ptr<CReportItem> item(rule.NewItem(c.key));
    ASSERT_NE(item, nullptr);
    const CReportItem& made = *item;
    EXPECT_EQ(typeid(made), c.type) << c.key;
    EXPECT_EQ(item->GetEnKey(), c.key) << "the key as written";
  }
}

// ---- Shape coefficient ----

// Project settings whose building figures were computed (a stored building area, with an external
// surface and a volume), current for the test.
struct StoredFigures {
  explicit StoredFigures(double area) {
    env.SetBuildingArea(area);
    env.SetBuildingExtSurfArea(120.0);
    env.SetBuildingVolumn(480.0);
    TestSettings().env = &env;
  }
  ~StoredFigures() { TestSettings().env = nullptr; }
  CCurEnvSetting env;
};

TEST(CRShapeCoefItem, TheSingleRowShowsTheCoefficientAtItsPrecision) {
  const StoredFigures stored(138.24);
  const struct {
    const char* key;
    int prec;
    const char* shown;
  } cases[] = {{"体型系数", 2, "0.23"}, {"体形系数", 3, "0.235"}, {"体型系数", 0, "0"}};
  for (const auto& c : cases) {
    CReportRule rule;
    LoadItems(std::string("ITEM ShapeCoef \"体形系数\" { DECLARE \"") + c.key + "\" AS S PREC " + std::to_string(c.prec) +
              "; VALIDATE { REQ = 2; DESC = \"≤0.30\"; VALUE = S <= 0.3; } }\n");
    auto* item = dynamic_cast<CRShapeCoefItem*>(&rule.m_items[0]);
    ASSERT_NE(item, nullptr);
    Computed(*item, c.key, 0.2346);
    CRItemCheckList rows;
    EXPECT_EQ(item->Validate(rows, nullptr), Vesk::kCheckSatisfied);
    EXPECT_EQ(Rows(rows), (std::vector<Row>{{"体形系数", c.shown, "≤0.30", "满足", 1}})) << c.key << c.prec;
  }
}

// The coefficient is the project's stored figure, computed with the building area: while the stored
// area is zero (below 0.001 m²) or there are no project settings, nothing was computed, and the check
// says so and concludes nothing, whatever the 0 it reads would give against the limit.
TEST(CRShapeCoefItem, WithoutAStoredBuildingAreaTheRowSaysSoAndConcludesNothing) {
  const struct {
    bool settings;
    double area;
    Vesk::CheckStatus status;
  } cases[] = {{false, 0.0, Vesk::kCheckUnknown},
               {true, 0.0, Vesk::kCheckUnknown},
               {true, 0.0009, Vesk::kCheckUnknown},
               {true, 0.001, Vesk::kCheckSatisfied}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.settings << " " << c.area);
    std::unique_ptr<StoredFigures> stored;
    if (c.settings)
      stored = std::make_unique<StoredFigures>(c.area);
    CReportRule rule;
    LoadItems("ITEM ShapeCoef \"体形系数\" { DECLARE \"体形系数\" AS S PREC 2;"
              " VALIDATE { REQ = 2; DESC = \"≤0.30\"; VALUE = S <= 0.3; } }\n");
    auto& item = dynamic_cast<CRShapeCoefItem&>(rule.m_items[0]);
    Computed(item, "体形系数", 0.0); // the stored figure the model answers
    CRItemCheckList rows;
    EXPECT_EQ(item.Validate(rows, nullptr), c.status);
    if (c.status == Vesk::kCheckUnknown)
      // The true reason: the building data were never stored (not a building area of zero).
      EXPECT_EQ(Rows(rows), (std::vector<Row>{{"体形系数", "－",
                                               "体形系数未计算: 工程的建筑数据(建筑面积、外表面积、建筑体积)尚未提取保存，"
                                               "请先用[数据提取]命令计算并确定保存；≤0.30",
                                               "未知结论", -2}}));
    else
      EXPECT_EQ(Rows(rows), (std::vector<Row>{{"体形系数", "0.00", "≤0.30", "满足", 1}}));
  }
}

// Figures computed without a volume (a model whose volume could not be worked out stores an external
// surface over a volume of 0, and a coefficient of 0) or without an external surface (a roof the
// region boolean could not measure stores a surface of 0 over the volume, and a coefficient of 0):
// the row says so and concludes nothing, never "满足" on the 0. Stored figures with both are checked
// as they stand.
TEST(CRShapeCoefItem, FiguresStoredWithoutAVolumeOrASurfaceConcludeNothing) {
  const struct {
    double surface, volume, coef;
    Vesk::CheckStatus status;
    Row row;
  } cases[] = {
      {120.0, 0.0, 0.0, Vesk::kCheckUnknown, {"体形系数", "－", "建筑体积无法得出，体形系数未知；≤0.30", "未知结论", -2}},
      {120.0, 0.0000005, 0.0, Vesk::kCheckUnknown, {"体形系数", "－", "建筑体积无法得出，体形系数未知；≤0.30", "未知结论", -2}},
      {0.0, 480.0, 0.0, Vesk::kCheckUnknown, {"体形系数", "－", "外表面积无法得出，体形系数未知；≤0.30", "未知结论", -2}},
      {0.0, 0.0, 0.0, Vesk::kCheckUnknown, {"体形系数", "－", "外表面积无法得出，体形系数未知；≤0.30", "未知结论", -2}},
      {120.0, 480.0, 0.25, Vesk::kCheckSatisfied, {"体形系数", "0.25", "≤0.30", "满足", 1}},
      {120.0, 300.0, 0.4, Vesk::kCheckFailedTradeOff, {"体形系数", "0.40", "≤0.30", "不满足", -3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.surface << " " << c.volume);
    StoredFigures stored(138.24);
    CCurEnvSetting& env = stored.env;
    env.SetBuildingExtSurfArea(c.surface);
    env.SetBuildingVolumn(c.volume);
    env.SetBuildingShapeCoe(c.coef);
    CReportRule rule;
    LoadItems("ITEM ShapeCoef \"体形系数\" { DECLARE \"体形系数\" AS S PREC 2;"
              " VALIDATE { REQ = 2; DESC = \"≤0.30\"; VALUE = S <= 0.3; } }\n");
    auto& item = dynamic_cast<CRShapeCoefItem&>(rule.m_items[0]);
    Computed(item, "体形系数", c.coef);
    CRItemCheckList rows;
    EXPECT_EQ(item.Validate(rows, nullptr), c.status);
    EXPECT_EQ(Rows(rows), (std::vector<Row>{c.row}));
  }
}

TEST(CRShapeCoefItem, SeveralRowsOrNoStatusStayAsTheBaseWroteThem) {
  const StoredFigures stored(138.24);
  CReportRule rule;
  LoadItems("ITEM ShapeCoef \"体形系数\" { DECLARE \"体型系数\" AS S PREC 2; VALIDATE { REQ = 2; VALUE = S <= 0.3; }\n"
            "  ITEM Part \"子\" { VALIDATE { REQ = 2; VALUE = 1; } } }\n"
            "ITEM ShapeCoef \"空\" { DECLARE \"体型系数\" AS S PREC 2; }\n");
  Computed(rule.m_items[0], "体型系数", 0.2);
  CRItemCheckList rows;
  EXPECT_EQ(rule.m_items[0].Validate(rows, nullptr), Vesk::kCheckSatisfied);
  ASSERT_EQ(rows.Length(), 2);
  EXPECT_EQ(rows[0].m_sValue, "");
  CRItemCheckList none;
  EXPECT_EQ(rule.m_items[1].Validate(none, nullptr), Vesk::kCheckNotNeeded);
  EXPECT_EQ(none.Length(), 0);
}

TEST(CRShapeCoefItem, ShowFlagTakesOnlyAnInteger) {
  CReportRule rule;
  LoadItems("ITEM ShapeCoef \"甲\" { ShapeShow = 2; }\nITEM ShapeCoef \"乙\" { ShapeShow = 1.5; }\n");
  auto& shown = dynamic_cast<CRShapeCoefItem&>(rule.m_items[0]);
  auto& wrong = dynamic_cast<CRShapeCoefItem&>(rule.m_items[1]);
  EXPECT_TRUE(shown.IsShow());
  EXPECT_FALSE(wrong.IsShow());
  EXPECT_TRUE(shown.InitAttribsFromStatement());
  EXPECT_FALSE(wrong.InitAttribsFromStatement());
}

// ---- Storey heights ----

// A building whose natural storeys have the given heights (metres), numbered from 1; the top storey
// (numbered 99) is not among them.
struct StoreyHeights {
  explicit StoreyHeights(std::initializer_list<double> heights) {
    qb.AddStorey(99);
    int n = 0;
    for (double h : heights) {
      auto* d = new XFloorData;
      d->m_nFloor = ++n;
      d->m_dHeight = h;
      qb.Building().GetLstNatureFloor1().Append(d);
    }
  }
  QuantityBuilding qb;
};

TEST(CRFloorTableItem, StoreyRowsHeaderAndStatus) {
  const struct Case {
    const char* what;
    std::string settings;
    std::vector<double> heights;
    int status;
    std::vector<Row> rows;
  } cases[] = {
      {"rounding to the millimetre: 3.0004 passes, 3.0006 does not",
       "",
       {3.0, 3.0004, 3.0006},
       -1,
       {{"层高", "最大层高3.0006米", "每层≤3米", "不满足", -1},
        {"层高\\1层", "3米", "≤3米", "满足", 0},
        {"层高\\2层", "3.0004米", "≤3米", "满足", 0},
        {"层高\\3层", "3.0006米", "≤3米", "不满足", 0}}},
      {"two storeys over with two allowed",
       "MaxOverNum = 2; FloorHeightLimit = 3;",
       {3.2, 3.0, 3.5},
       1,
       {{"层高", "2层超过3米", "每层≤3米", "满足", 1},
        {"层高\\1层", "3.2米", "≤3米", "不适宜", 0},
        {"层高\\2层", "3米", "≤3米", "适宜", 0},
        {"层高\\3层", "3.5米", "≤3米", "不适宜", 0}}},
      {"a condition of 0 spares the check",
       "When = 0;",
       {3.6},
       1,
       {{"层高", "1层超过3米", "每层≤3米", "满足", 1}, {"层高\\1层", "3.6米", "≤3米", "不满足", 0}}},
      {"a condition that cannot be worked out keeps it",
       "When = Nowhere > 1;",
       {3.6},
       -1,
       {{"层高", "1层超过3米", "每层≤3米", "不满足", -1}, {"层高\\1层", "3.6米", "≤3米", "不满足", 0}}},
      {"no natural storeys", "", {}, 1, {{"层高", "最大层高-1米", "每层≤3米", "满足", 1}}},
      {"a limit of 3.3 from a constant formula", "FloorHeightLimit = \"1.1*3\";", {3.2}, 1,
       {{"层高", "最大层高3.2米", "每层≤3米", "满足", 1}, {"层高\\1层", "3.2米", "≤3.3米", "满足", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CReportRule rule;
    LoadItems("ITEM FloorTable \"层高\" { " + c.settings +
              " VALIDATE { REQ = 2; TradeOff = 0; DESC = \"每层≤3米\"; VALUE = 1; } }\n");
    StoreyHeights b(std::initializer_list<double>{});
    for (size_t i = 0; i < c.heights.size(); ++i) {
      auto* d = new XFloorData;
      d->m_nFloor = static_cast<int>(i) + 1;
      d->m_dHeight = c.heights[i];
      b.qb.Building().GetLstNatureFloor1().Append(d);
    }
    CRItemCheckList rows;
    EXPECT_EQ(rule.m_items[0].Validate(rows, &b.qb.Building()), c.status);
    EXPECT_EQ(Rows(rows), c.rows);
  }
}

TEST(CRFloorTableItem, TradeOffRequirementZeroAndBadSettings) {
  CReportRule rule;
  LoadItems("ITEM FloorTable \"甲\" { DECLARE \"可否性能权衡\" TO PREC 0; TO = 1; VALIDATE { REQ = 2; VALUE = 1; } }\n"
            "ITEM FloorTable \"乙\" { VALIDATE { REQ = 0; VALUE = 1; } }\n"
            "ITEM FloorTable \"丙\" { MaxOverNum = 1.5; FloorHeightLimit = H; }\n");
  StoreyHeights b{3.5};
  rule.m_items[0].EvaluateSelfAttribFromRules();
  CRItemCheckList rows;
  EXPECT_EQ(rule.m_items[0].Validate(rows, &b.qb.Building()), Vesk::kCheckFailedTradeOff);
  EXPECT_EQ(rows[0].m_sResult, SVeskUtil::GetCheckStatus(Vesk::kCheckFailedTradeOff));
  CRItemCheckList none;
  EXPECT_EQ(rule.m_items[1].Validate(none, &b.qb.Building()), Vesk::kCheckNotNeeded);
  EXPECT_EQ(none.Length(), 0);
  auto& bad = dynamic_cast<CRFloorTableItem&>(rule.m_items[2]);
  EXPECT_FALSE(bad.InitAttribsFromStatement());
  EXPECT_EQ(bad.GetMaxOverNum(), 0);
  EXPECT_EQ(bad.GetHeightLimit(), 3.0);
}

// ---- Air-tightness ----

// Storeys 0 to 7, each with a party wall holding an entrance door labelled "M<n % 2>" and an
// exterior wall with a window "C<n>"; opening types M0 and M1 (unit doors) of grade 4, M1 listed
// first, and windows C0 to C7 of grade n + 1 up to 5 (the five grades of the default standard).
struct SealBench {
  SealBench() {
    qb.Building().SetWorkSet(&ws);
    for (const char* label : {"M1", "M0"})
      AddType(label, COpeningType::GT_UNIT_DOOR, 4);
    for (int n = 0; n < 8; ++n) {
      AddType(("C" + std::to_string(n)).c_str(), COpeningType::GT_WINDOW, std::min(n + 1, 5));
      SEStorey* st = qb.AddStorey(n);
      SESpace* room = qb.AddSpace(st);
      SEWall* party = qb.AddWall(st, room, 0, 0, 10, 0, 0.0, Vesk::kSouth);
      party->SetEnclosureType(SEEnclosure::kPartyWall);
      SEWindow* door = qb.AddWindow(party, 1, 2);
      door->SetEnclosureType(SEEnclosure::kEntranceDoor);
      door->SetLabel(n % 2 ? "M1" : "M0");
      SEWall* ext = qb.AddWall(st, room, 0, 5, 10, 5, 0.0, Vesk::kNorth);
      qb.AddWindow(ext, 1, 1)->SetLabel(("C" + std::to_string(n)).c_str());
    }
  }
  void AddType(const char* label, int glaz, int level) {
    auto* t = new COpeningType;
    t->SetLabel(label);
    t->SetGlazType(glaz);
    t->SetSealLevel(level);
    ws.m_openingTypes.Append(t);
  }
  TWorkSet ws;
  QuantityBuilding qb;
};

TEST(CRSealItem, WorstTypeOfTheRangeAndKind) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  SealBench bench;
  const struct Case {
    const char* parent;
    const char* range;
    bool found;
    const char* name;
    int level;
    const char* judged; // the openings the row names after the grade
  } cases[] = {
      {"户门气密性", "MinFloor = 1; MaxFloor = 6;", true, "M1", 4, "户门M1,M0"}, // equal grades: the first type
      {"外窗气密性", "MinFloor = 3; MaxFloor = 6;", true, "C3", 4, "外窗C3,C4,C5,C6"},
      {"外窗气密性", "", true, "C0", 1, "外窗C0,C1,C2,C3,C4,C5,C6,C7"},
      {"幕墙气密性", "", false, "", 0, ""},
      {"户门气密性", "MinFloor = 20;", false, "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.parent) + c.range);
    CReportRule rule;
    LoadItems(std::string("ITEM P \"") + c.parent + "\" { ITEM SealItem \"等级\" { " + c.range +
              " DECLARE \"最不利户门气密性等级\" AS G PREC 0; DECLARE \"最不利外窗气密性等级\" AS W PREC 1;"
              " VALIDATE { REQ = 2; TradeOff = 0; DESC = \"@不低于4级\"; VALUE_TAB { CASE (1) G >= 4; } } } }\n");
    auto& item = dynamic_cast<CRSealItem&>(rule.m_items[0].GetChildren()[0]);
    EXPECT_TRUE(item.EvaluateSeal(bench.qb.Building()));
    EXPECT_EQ(item.IsFound(), c.found);
    EXPECT_EQ(item.GetWorstTypeName(), c.name);
    EXPECT_EQ(item.GetWorstLevel(), c.level);
    CRItemCheckList rows;
    const Vesk::CheckStatus status = item.Validate(rows, &bench.qb.Building());
    if (!c.found) {
      EXPECT_EQ(status, Vesk::kCheckNotNeeded);
      EXPECT_EQ(rows.Length(), 0);
      continue;
    }
    ASSERT_EQ(rows.Length(), 1);
    // Both seal variables hold the worst level; the value is written at the last one's precision.
    EXPECT_EQ(rows[0].m_sTitle, std::string(c.parent) + "\\等级");
    EXPECT_EQ(rows[0].m_sValue, std::string(c.level == 4 ? "4.0" : "1.0") + "（" + c.judged + "）");
    // The description in the standard's words, without the marker that asks for the computed text.
    EXPECT_EQ(rows[0].m_sRequire, "G≥4 [不低于4级]");
    EXPECT_EQ(status, c.level >= 4 ? Vesk::kCheckSatisfied : Vesk::kCheckFailed);
  }
}

// A window is graded by both its flows and takes the lower class: q1 1.5 alone would be class 4 of
// the 5-class window grading, but q2 6.0 is class 3 (7.5 >= q2 > 4.5), so the range fails "not
// below class 4" although its q1 meets it.
TEST(CRSealItem, AWindowsGradeIsTheLowerOfItsTwoFlows) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  for (const double q2 : {4.5, 6.0}) {
    SCOPED_TRACE(q2);
    SealBench bench;
    for (int i = 0; i < bench.ws.m_openingTypes.Length(); ++i) {
      COpeningType& t = bench.ws.m_openingTypes[i];
      if (t.GetGlazType() != COpeningType::GT_WINDOW)
        continue;
      t.SetFlowPerLen(1.5);
      t.SetFlowPerArea(t.GetLabel() == "C4" ? q2 : 1.5);
    }
    CReportRule rule;
    LoadItems("ITEM P \"外窗气密性\" { ITEM SealItem \"等级\" { MinFloor = 3; MaxFloor = 6;"
              " DECLARE \"最不利外窗气密性等级\" AS W PREC 0;"
              " VALIDATE { REQ = 2; TradeOff = 0; DESC = \"@不低于4级\"; VALUE_TAB { CASE (1) W >= 4; } } } }\n");
    auto& item = dynamic_cast<CRSealItem&>(rule.m_items[0].GetChildren()[0]);
    EXPECT_TRUE(item.EvaluateSeal(bench.qb.Building()));
    CRItemCheckList rows;
    const Vesk::CheckStatus status = item.Validate(rows, &bench.qb.Building());
    EXPECT_EQ(item.GetWorstLevel(), q2 == 6.0 ? 3 : 4);
    EXPECT_EQ(status, q2 == 6.0 ? Vesk::kCheckFailed : Vesk::kCheckSatisfied);
  }
}

// Windows or doors of the range without an opening type have no grade: the check names them and
// concludes nothing, whether no type at all is defined or only some labels lack one. Curtain walls
// share the windows' labels and keep the plain rule (no row without a curtain-wall type).
TEST(CRSealItem, OpeningsWithoutATypeAreNamedAndConcludeNothing) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  const struct Case {
    const char* what;
    const char* parent;
    const char* range;
    std::vector<std::string> keep; // the opening types left in the working set
    const char* require;           // empty: no row
  } cases[] = {
      {"no types at all", "外窗气密性", "MinFloor = 1; MaxFloor = 2;", {}, "外窗C1,C2没有门窗类型，气密性等级未知；@不低于4级"},
      {"one window without", "外窗气密性", "MinFloor = 1; MaxFloor = 3;", {"C1", "C3"},
       "外窗C2没有门窗类型，气密性等级未知；@不低于4级"},
      {"doors without", "户门气密性", "MinFloor = 1; MaxFloor = 2;", {"C1", "C2"}, "户门M1,M0没有门窗类型，气密性等级未知；@不低于4级"},
      {"curtain walls", "幕墙气密性", "", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SealBench bench;
    for (int i = bench.ws.m_openingTypes.Length() - 1; i >= 0; --i)
      if (std::find(c.keep.begin(), c.keep.end(), bench.ws.m_openingTypes[i].GetLabel()) == c.keep.end())
        bench.ws.m_openingTypes.Remove(&bench.ws.m_openingTypes[i]);
    CReportRule rule;
    LoadItems(std::string("ITEM P \"") + c.parent + "\" { ITEM SealItem \"等级\" { " + c.range +
              " DECLARE \"最不利外窗气密性等级\" AS W PREC 0;"
              " VALIDATE { REQ = 2; TradeOff = 0; DESC = \"@不低于4级\"; VALUE_TAB { CASE (1) W >= 4; } } } }\n");
    auto& item = dynamic_cast<CRSealItem&>(rule.m_items[0].GetChildren()[0]);
    EXPECT_TRUE(item.EvaluateSeal(bench.qb.Building()));
    CRItemCheckList rows;
    const Vesk::CheckStatus status = item.Validate(rows, &bench.qb.Building());
    if (!*c.require) {
      EXPECT_EQ(status, Vesk::kCheckNotNeeded);
      EXPECT_EQ(rows.Length(), 0);
      continue;
    }
    EXPECT_EQ(status, Vesk::kCheckUnknown);
    EXPECT_EQ(Rows(rows), (std::vector<Row>{{std::string(c.parent) + "\\等级", "－", c.require, "未知结论", -2}}));
  }
}

// A window type whose q2 was refused when its record was read (no finite non-negative number) has no
// grade and no figures: the row names the type and the text as written and concludes nothing,
// whether the grade or the greatest flows are judged. Read as the C library reads numbers, each of
// these texts would have been a flow of 0 (or infinity) and passed both as grade 8.
TEST(CRSealItem, ATypeWhoseFlowsWereRefusedIsNamedAndConcludesNothing) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  const struct {
    const char* declare;
    const char* validate;
  } checks[] = {
      {"DECLARE \"最不利外窗气密性等级\" AS W PREC 0;", "DESC = \"@不低于4级\"; VALUE_TAB { CASE (1) W >= 4; }"},
      {"DECLARE \"最大单位缝长空气渗透量\" AS Q1 PREC 2; DECLARE \"最大单位面积空气渗透量\" AS Q2 PREC 2;",
       "VALUE = (Q1 <= 1.5) && (Q2 <= 4.5);"},
  };
  for (const char* text : {"abc", "nan", "-1.5", "1e400"}) {
    for (const auto& check : checks) {
      SCOPED_TRACE(std::string(text) + " " + check.declare);
      SealBench bench;
      for (int i = 0; i < bench.ws.m_openingTypes.Length(); ++i) {
        COpeningType& t = bench.ws.m_openingTypes[i];
        if (t.GetLabel() != "C2")
          continue;
        CMarkup xml(std::string("<T><Label>C2</Label><SealLevel>5</SealLevel><FlowPerLen>0.5</FlowPerLen><FlowPerArea>") +
                    text + "</FlowPerArea></T>");
        ASSERT_TRUE(xml.FindElem("T"));
        xml.IntoElem();
        AdsOutCapture said;
        EXPECT_FALSE(t.LoadFrom(xml));
      }
      CReportRule rule;
      LoadItems(std::string("ITEM P \"外窗气密性\" { ITEM SealItem \"等级\" { MinFloor = 1; MaxFloor = 3; ") + check.declare +
                " VALIDATE { REQ = 2; TradeOff = 0; " + check.validate + " } } }\n");
      auto& item = dynamic_cast<CRSealItem&>(rule.m_items[0].GetChildren()[0]);
      EXPECT_TRUE(item.EvaluateSeal(bench.qb.Building()));
      CRItemCheckList rows;
      EXPECT_EQ(item.Validate(rows, &bench.qb.Building()), Vesk::kCheckUnknown);
      const std::string desc = std::string(check.validate).find("@") != std::string::npos ? "；@不低于4级" : "";
      EXPECT_EQ(Rows(rows), (std::vector<Row>{{"外窗气密性\\等级", "－",
                                               std::string("门窗类型C2：q2“") + text + "” 不是有限的非负数，气密性等级未知" + desc,
                                               "未知结论", -2}}));
    }
  }
}

// The greatest air permeabilities q1 and q2 of the range's types are judged apart from the grade:
// each may come from another type, and one figure over its bound fails the range whatever the
// other (q1 1.5 with q2 6.0 fails a bound of 1.5 and 4.5). Types of another kind do not count.
TEST(CRSealItem, GreatestPermeabilitiesOfTheRangeAreJudgedEachOnItsOwn) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  const struct Case {
    double q1[3], q2[3]; // windows C1..C3 (storeys 1 to 3)
    const char* value;
    Vesk::CheckStatus status;
  } cases[] = {
      {{1.5, 1.5, 1.5}, {4.5, 4.5, 4.5}, "q1=1.50; q2=4.50（外窗C1,C2,C3）", Vesk::kCheckSatisfied},
      {{1.5, 1.0, 0.5}, {6.0, 3.0, 1.5}, "q1=1.50; q2=6.00（外窗C1,C2,C3）", Vesk::kCheckFailed},
      {{1.0, 1.6, 0.5}, {3.0, 1.5, 4.5}, "q1=1.60; q2=4.50（外窗C1,C2,C3）", Vesk::kCheckFailed},
      {{0.5, 1.0, 1.4}, {1.5, 4.4, 1.0}, "q1=1.40; q2=4.40（外窗C1,C2,C3）", Vesk::kCheckSatisfied},
      // Just beyond the bounds: read at the two decimals the figures are shown with, 1.5001 and
      // 4.5001 would be the bounds themselves and pass.
      {{1.5001, 1.0, 0.5}, {3.0, 1.5, 4.5}, "q1=1.5001; q2=4.50（外窗C1,C2,C3）", Vesk::kCheckFailed},
      {{1.5, 1.0, 0.5}, {3.0, 4.5001, 1.5}, "q1=1.50; q2=4.5001（外窗C1,C2,C3）", Vesk::kCheckFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    SealBench bench;
    for (int i = 0; i < bench.ws.m_openingTypes.Length(); ++i) {
      COpeningType& t = bench.ws.m_openingTypes[i];
      for (int n = 1; n <= 3; ++n)
        if (t.GetLabel() == "C" + std::to_string(n)) {
          t.SetFlowPerLen(c.q1[n - 1]);
          t.SetFlowPerArea(c.q2[n - 1]);
        }
      // A door of the range far over both bounds is no window.
      if (t.GetGlazType() == COpeningType::GT_UNIT_DOOR) {
        t.SetFlowPerLen(9);
        t.SetFlowPerArea(30);
      }
    }
    CReportRule rule;
    LoadItems("ITEM P \"外窗气密性\" { ITEM SealItem \"渗透量\" { MinFloor = 1; MaxFloor = 3;"
              " DECLARE \"最大单位缝长空气渗透量\" AS Q1 PREC 2; DECLARE \"最大单位面积空气渗透量\" AS Q2 PREC 2;"
              " VALIDATE { REQ = 2; TradeOff = 0; VALUE = (Q1 <= 1.5) && (Q2 <= 4.5); } } }\n");
    auto& item = dynamic_cast<CRSealItem&>(rule.m_items[0].GetChildren()[0]);
    EXPECT_TRUE(item.EvaluateSeal(bench.qb.Building()));
    CRItemCheckList rows;
    EXPECT_EQ(item.Validate(rows, &bench.qb.Building()), c.status);
    ASSERT_EQ(rows.Length(), 1);
    EXPECT_EQ(rows[0].m_sValue, c.value);
    EXPECT_EQ(rows[0].m_status, c.status);
  }
}

// The window check takes the doors to an open balcony ("WithBalconyDoor") and the curtain walls
// ("WithCurtainWall") only when the rule file asks for them, as the standard names them: here a
// balcony door and a curtain wall both beyond q2 4.5 beside a window at the bounds. A balcony door
// without an opening type leaves the grade unknown and is named as one; settings must be integers.
TEST(CRSealItem, BalconyDoorsAndCurtainWallsWhereTheRuleFileAsks) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  const struct {
    const char* settings;
    bool doorTyped;
    Vesk::CheckStatus status;
    const char* value;
    const char* require;
  } cases[] = {
      {"", true, Vesk::kCheckSatisfied, "q1=1.50; q2=4.50（外窗C1）", ""},
      {"WithBalconyDoor = 1;", true, Vesk::kCheckFailed,
       "q1=1.50; q2=6.00（外窗C1: q1=1.50, q2=4.50；开敞阳台外门YM1: q1=1.00, q2=6.00）", ""},
      {"WithCurtainWall = 1;", true, Vesk::kCheckFailed,
       "q1=1.50; q2=5.00（外窗C1: q1=1.50, q2=4.50；幕墙MQ1: q1=1.00, q2=5.00）", ""},
      {"WithBalconyDoor = 1; WithCurtainWall = 1;", true, Vesk::kCheckFailed,
       "q1=1.50; q2=6.00（外窗C1: q1=1.50, q2=4.50；幕墙MQ1: q1=1.00, q2=5.00；开敞阳台外门YM1: q1=1.00, q2=6.00）", ""},
      {"WithBalconyDoor = 1;", false, Vesk::kCheckUnknown, "－", "开敞阳台外门YM1没有门窗类型，气密性等级未知"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    ModelHouse h;
    h.AddWindowConstruction(22, 1.40, 0.70);
    h.AddWindowType("C1", 1.5, 4.5);
    h.AddWindowType("MQ1", 1.0, 5.0, COpeningType::GT_CURTAIN_WALL);
    if (c.doorTyped)
      h.AddWindowType("YM1", 1.0, 6.0, COpeningType::GT_EXT_DOOR);
    SESpace* room = h.Room("101", 0, 10, Vesk::kSouth, 3, 1.5, 22, "C1");
    h.qb.AddWindow(room->GetWalls()[0], 2, 2, 22)->SetLabel("MQ1");
    h.Door(room, SEEnclosure::kBalconyExtDoor, "YM1");
    CReportRule rule;
    LoadItems(std::string("ITEM P \"外窗气密性\" { ITEM SealItem \"渗透量\" { ") + c.settings +
              " DECLARE \"最大单位缝长空气渗透量\" AS Q1 PREC 2; DECLARE \"最大单位面积空气渗透量\" AS Q2 PREC 2;"
              " VALIDATE { REQ = 2; TradeOff = 0; VALUE = (Q1 <= 1.5) && (Q2 <= 4.5); } } }\n");
    auto& item = dynamic_cast<CRSealItem&>(rule.m_items[0].GetChildren()[0]);
    EXPECT_TRUE(item.EvaluateSeal(h.qb.Building()));
    CRItemCheckList rows;
    EXPECT_EQ(item.Validate(rows, &h.qb.Building()), c.status);
    EXPECT_EQ(Rows(rows), (std::vector<Row>{{"外窗气密性\\渗透量", c.value, c.require, SVeskUtil::GetCheckStatus(c.status),
                                             c.status}}));
  }
  CReportRule rule;
  LoadItems("ITEM SealItem \"错\" { WithBalconyDoor = \"1\"; }\n");
  auto& bad = dynamic_cast<CRSealItem&>(rule.m_items[0]);
  EXPECT_FALSE(bad.InitAttribsFromStatement());
  EXPECT_FALSE(bad.WithBalconyDoor());
}

TEST(CRSealItem, LabelLessOpeningFailsTheCollectionAndStoreysAreReadAsIntegers) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  SealBench bench;
  bench.qb.Building().GetStoreys()[2].GetWalls()[1].GetOpenings()[0].SetLabel("");
  CReportRule rule;
  LoadItems("ITEM SealItem \"窗\" { MinFloor = 1; MaxFloor = 3; }\nITEM SealItem \"错\" { MinFloor = \"1\"; }\n");
  auto& item = dynamic_cast<CRSealItem&>(rule.m_items[0]);
  EXPECT_FALSE(item.EvaluateSeal(bench.qb.Building()));
  EXPECT_TRUE(item.IsFound());
  EXPECT_EQ(item.GetWorstTypeName(), "C1");
  auto& bad = dynamic_cast<CRSealItem&>(rule.m_items[1]);
  EXPECT_FALSE(bad.InitAttribsFromStatement());
  EXPECT_EQ(bad.GetMinFloor(), -999);
}

} // namespace
