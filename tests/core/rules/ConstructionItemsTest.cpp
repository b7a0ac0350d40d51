// ConstructionItemsTest.cpp - the construction items: the whole group's requirement text from its K,
// D and R limits, the rows of each construction with their figures from the shipped starter library,
// the settings of the rule file (roofs with fire-barrier bands, listed properties), the limited
// attributes of the door item by orientation, and both modes over the walls and roofs of a small
// building.
#include "ItemTestUtil.h"

#include "core/CoreTestContext.h"
#include "core/model/QuantityFixture.h"
#include "rules/items/CRConstructionItem.h"

#include "model/SCalItem.h"
#include "model/SCalMeanValue.h"
#include "model/SEFloor.h"

#include "library/TMatLib.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "library/TThermalParams.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"
#include "support/ScopedGlobals.h"

#include "base/StrFormat.h"
#include "draftkernel/Ftoa.h"

#include <numbers>

namespace {

TEST(CRConstructionItem, WholeGroupRequirementFromTheFirstLimitedVariable) {
  const struct Case {
    const char* what;
    std::string attribs;
    const char* desc;
    const char* value;
    const char* require;
  } cases[] = {
      {"K within its limit", "DECLARE \"外墙K\" AS K PREC 2; DECLARE \"限值-外墙K\" LK PREC 2; LK = 0.6;", "@外墙", "K=0.55",
       "K≤0.60[外墙]"},
      {"a K limit of 99 asks nothing", "DECLARE \"外墙K\" AS K PREC 2; DECLARE \"限值-外墙K\" LK PREC 2; LK = 99;", "@外墙",
       "K=0.55", "外墙"},
      {"an R limit of 99 forbids", "DECLARE \"外墙R\" AS R PREC 2; DECLARE \"限值-外墙R\" LR PREC 0; LR = 99;", "@外墙", "R=0.55",
       "R(不允许)[外墙]"},
      {"D at least", "DECLARE \"外墙D\" AS D PREC 2; DECLARE \"限值-外墙D\" LD PREC 2; LD = 2.5;", "@@外墙", "D=0.55",
       "D≥2.50[@外墙]"},
      {"only the first variable sets it",
       "DECLARE \"外墙K\" AS K PREC 2; DECLARE \"外墙D\" AS D PREC 2; DECLARE \"限值-外墙K\" LK PREC 2;"
       " DECLARE \"限值-外墙D\" LD PREC 2; LK = 0.6; LD = 2.5;",
       "@外墙", "K=0.55; D=0.55", "K≤0.60[外墙]"},
      {"no marker: the description", "DECLARE \"外墙K\" AS K PREC 2; DECLARE \"限值-外墙K\" LK PREC 2; LK = 0.6;", "外墙",
       "K=0.55", "外墙"},
      {"no limit attribute", "DECLARE \"外墙K\" AS K PREC 2;", "@外墙", "K=0.55", "外墙"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CReportRule rule;
    LoadItems("ITEM Construction \"外墙\" { " + c.attribs + " VALIDATE { REQ = 2; TradeOff = 0; DESC = \"" + c.desc +
              "\"; VALUE = 1; } }\n");
    CReportItem& item = rule.m_items[0];
    item.EvaluateSelfAttribFromRules();
    for (const char* key : {"外墙K", "外墙D", "外墙R"})
      if (item.FindAttribByKey(key))
        Computed(item, key, 0.55);
    TableBuilding b;
    b.missing = 1;
    CRItemCheckList rows;
    EXPECT_EQ(item.Validate(rows, &b), Vesk::kCheckSatisfied);
    EXPECT_EQ(Rows(rows), (std::vector<Row>{{"外墙", c.value, c.require, "满足", 1}}));
  }
}

// The group's figure beyond its limit by less than its last decimal reads apart from it, in the
// summary row and for every page that prints the same figure (GetJudgedFigure): K at most, R at least.
TEST(CRConstructionItem, AGroupFigureJustBeyondItsLimitReadsApartFromIt) {
  const struct {
    const char* letter;
    double value, limit;
    const char* text;   // in the row and on the pages
    bool failed;
  } cases[] = {{"K", 0.304, 0.30, "0.304", true},  {"K", 0.296, 0.30, "0.30", false},
               {"R", 1.496, 1.50, "1.496", true},  {"R", 1.504, 1.50, "1.50", false},
               {"K", 0.30, 0.30, "0.30", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.letter << " " << c.value);
    const std::string l = c.letter;
    CReportRule rule;
    LoadItems("ITEM Construction \"屋顶\" { DECLARE \"屋顶" + l + "\" AS " + l + " PREC 2; DECLARE \"限值-屋顶" + l + "\" L PREC 2;"
              " L = " + StrFormat("%.2f", c.limit) + "; VALIDATE { REQ = 2; TradeOff = 0; DESC = \"@查表\"; VALUE = " + l +
              (l == "K" ? " <= L" : " >= L") + "; } }\n");
    auto& item = dynamic_cast<CRConstructionItem&>(rule.m_items[0]);
    item.EvaluateSelfAttribFromRules();
    Computed(item, ("屋顶" + l).c_str(), c.value);
    TableBuilding b;
    b.missing = 1;
    CRItemCheckList rows;
    EXPECT_EQ(item.Validate(rows, &b), c.failed ? Vesk::kCheckFailed : Vesk::kCheckSatisfied);
    ASSERT_GE(rows.Length(), 1);
    EXPECT_EQ(rows[0].m_sValue, l + "=" + c.text);
    SJudgedFigure figure;
    ASSERT_TRUE(item.GetJudgedFigure("屋顶" + l, figure));
    EXPECT_EQ(figure.failed, c.failed);
    EXPECT_EQ(figure.Text(), c.text);
  }
}

TEST(CRConstructionItem, GroupTheBuildingDoesNotComputeAndChildrenFirst) {
  CReportRule rule;
  LoadItems("ITEM Construction \"外墙\" { DECLARE \"最大窗墙比朝向\" O; O = 1; GROUP = \"外墙构造\";\n"
            "  VALIDATE { REQ = 2; TradeOff = 0; DESC = \"@外墙\"; VALUE = 1; }\n"
            "  ITEM Part \"子\" { VALIDATE { REQ = 2; TradeOff = 0; VALUE = 0; } } }\n");
  auto& item = dynamic_cast<CRConstructionItem&>(rule.m_items[0]);
  item.EvaluateSelfAttribFromRules();
  EXPECT_EQ(item.WorkingKey(), "外墙");
  TableBuilding b; // "外墙K" answers 0: no such parts
  CRItemCheckList rows;
  EXPECT_EQ(item.Validate(rows, &b), Vesk::kCheckFailed);
  ASSERT_EQ(rows.Length(), 2);
  EXPECT_EQ(Rows(rows)[0], (Row{"外墙(南向为最大窗墙比朝向)", "无", "外墙", "无", -1}));
  EXPECT_EQ(rows[1].m_sTitle, "外墙\\子");
}

// The listed pieces add up to the area the mean is taken over: every piece counts, a wall's column
// named as one, and beyond the first ten the rest stand in one row.
TEST(CRConstructionItem, AreaRowsAddUpToTheAreaJudged) {
  CReportRule rule;
  LoadItems("ITEM Construction \"外墙\" { }\n");
  auto& item = dynamic_cast<CRConstructionItem&>(rule.m_items[0]);
  for (const int count : {4, 15}) {
    SCalMeanValue items;
    double total = 0.0;
    for (int i = 0; i < count; ++i) {
      auto* it = new SCalItem;
      it->m_dWeight = 100.0 - i * 2.5;
      total += it->m_dWeight;
      if (i == 2)
        it->m_iType = SCalItem::kColumnStart;
      items.Append(it);
    }
    CRItemCheckList rows;
    item.AddAreaRows(rows, "外墙", items);
    ASSERT_EQ(rows.Length(), std::min(count, 10) + (count > 10 ? 1 : 0)) << count;
    EXPECT_EQ(Rows(rows)[0], (Row{"外墙\\第1个", "面积:100.00(m2)", "", "", 1}));
    EXPECT_EQ(Rows(rows)[2], (Row{"外墙\\第3个(柱)", "面积:95.00(m2)", "", "", 1}));
    double listed = 0.0;
    for (const Row& r : Rows(rows))
      listed += std::atof(r.value.substr(r.value.find(':') + 1).c_str());
    EXPECT_NEAR(listed, total, 0.005 * rows.Length()) << count;
    if (count > 10) {
      EXPECT_EQ(Rows(rows).back(), (Row{"外墙\\其余5个", "面积:350.00(m2)", "", "", 1}));
    }
  }
}

class ShippedConstructions : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(mats.OpenMatLib(std::string(VESK_SOURCE_DIR) + "/data/StrucLib/MATERIAL.DBF"));
    ASSERT_TRUE(structs.OpenStructLib(std::string(VESK_SOURCE_DIR) + "/data/StrucLib/STRUCTURE.DBF", mats));
    structs.FindMatPtrIn(mats, false);
    structs.VisitLeaves([&](TTreeItem* item, TItemGroup*) {
      if (auto* s = dynamic_cast<TMatStruct*>(item); s && used.Length() < 4)
        used.Append(s);
    });
  }
  TMatLib mats{"材料库"};
  TStructLib structs{"构造库"};
  DStack<TMatStruct> used;
};

TEST_F(ShippedConstructions, EachConstructionIsJudgedByItsOwnFigures) {
  ASSERT_EQ(used.Length(), 4);
  CReportRule rule;
  LoadItems("ITEM Construction \"外墙\" { CHECK = 1;\n"
            "  DECLARE \"外墙K\" K PREC 2; DECLARE \"外墙D\" D PREC 2; DECLARE \"外墙保温层R\" R PREC 2; DECLARE \"外墙M\" M PREC 1;\n"
            "  DECLARE \"限值-外墙K\" LK PREC 2; DECLARE \"限值-外墙D\" LD PREC 2; DECLARE \"限值-外墙M\" LM PREC 0;\n"
            "  LK = 99; LD = 2.5; LM = 500;\n"
            "  VALIDATE { REQ = 2; TradeOff = 0; VALUE = D >= LD; } }\n");
  auto& item = dynamic_cast<CRConstructionItem&>(rule.m_items[0]);
  item.EvaluateSelfAttribFromRules();
  CRItemCheckList rows;
  item.ValidateStructs(rows, "外墙", used);
  ASSERT_EQ(rows.Length(), used.Length());
  for (int i = 0; i < used.Length(); ++i) {
    TMatStruct& st = *used[i];
    SCOPED_TRACE(st.GetName());
    const double k = st.IsUnderGndStruct() ? st.CalcK() : st.GetUValue(0);
    double r = 0.0;
    {
      ScopedValue<int> insulation(g_iCalcInsAttrib, 1);
      r = st.CalcCheckR();
    }
    const std::string value = "D=" + ftoa(st.GetDValue(), 2) + "; K=" + ftoa(k, 2) + "; R=" + ftoa(r, 2) +
                              "; M=" + ftoa(st.CalcWeightPerArea(), 1);
    const bool heavy = st.GetDValue() >= 2.5 - 0.005;
    EXPECT_EQ(rows[i].m_sTitle, "外墙\\" + st.GetName());
    EXPECT_EQ(rows[i].m_sValue, value);
    EXPECT_EQ(rows[i].m_sRequire, "D≥2.50; M≤500") << "a K limit above 9 asks nothing";
    EXPECT_EQ(rows[i].m_status, heavy ? Vesk::kCheckSatisfied : Vesk::kCheckFailed);
  }
}

// A window or skylight make-up is judged by its own shading coefficient too ("SC" beside K): every
// construction against the limits, one above its SC limit fails however low its K, and the figures
// show it. Table of (K, SC) on and beside the limits K <= 3.5, SC <= 0.31.
TEST(CRConstructionItem, EachConstructionIsJudgedByItsOwnShadingCoefficient) {
  const struct {
    double k, sc;
    Vesk::CheckStatus status;
  } cases[] = {
      {2.6, 0.45, Vesk::kCheckFailed},   // SC alone above its limit
      {2.6, 0.31, Vesk::kCheckSatisfied},
      {2.6, 0.311, Vesk::kCheckFailed},  // compared whole: 0.311 is above 0.31
      {3.6, 0.2, Vesk::kCheckFailed},
      {3.5, 0.31, Vesk::kCheckSatisfied},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "K " << c.k << " SC " << c.sc);
    TMatStruct st("天窗一");
    st.SetUValue(c.k);
    st.SetSC(c.sc);
    DStack<TMatStruct> used;
    used.Append(&st);
    CReportRule rule;
    LoadItems("ITEM DoorConstruction \"天窗\" { CHECK = 1;\n"
              "  DECLARE \"天窗K\" K PREC 3; DECLARE \"天窗SC\" SC PREC 3;\n"
              "  DECLARE \"限值-天窗K\" LK PREC 2; DECLARE \"限值-天窗SC\" LSC PREC 2;\n"
              "  LK = 3.5; LSC = 0.31;\n"
              "  VALIDATE { REQ = 2; TradeOff = 0; VALUE = (K <= LK) && (SC <= LSC); } }\n");
    auto& item = dynamic_cast<CRConstructionItem&>(rule.m_items[0]);
    item.EvaluateSelfAttribFromRules();
    CRItemCheckList rows;
    EXPECT_EQ(item.ValidateStructs(rows, "天窗", used), c.status);
    ASSERT_EQ(rows.Length(), 1);
    EXPECT_EQ(rows[0].m_sRequire, "K≤3.50; SC≤0.31");
    EXPECT_EQ(rows[0].m_sValue.substr(0, 2), "K=") << rows[0].m_sValue;
    EXPECT_NE(rows[0].m_sValue.find("; SC="), std::string::npos) << rows[0].m_sValue;
    EXPECT_EQ(rows[0].m_status, c.status);
  }
}

TEST(CRConstructionItem, RuleFileSettings) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  TWorkSet ws;
  ws.SetUseAntiFireBar(true);
  ScopedValue<TWorkSet*> current(TestSettings().workSet, &ws);
  const struct Case {
    const char* item;
    bool publicStd;
    int flag128;
    int check;
    int listProps;
  } cases[] = {
      {"ITEM Construction \"屋顶\" { CHECK = 1; }", false, 0, 0, 5 | 16},         // fire bands: the group as a whole
      {"ITEM Construction \"屋顶\" { CHECK = 1; }", false, 128, 1, 5 | 16},       // unless the standard says otherwise
      {"ITEM Construction \"外墙\" { CHECK = 1; ListProps = 12; }", false, 0, 1, 0}, // neither bit 1 nor 2
      {"ITEM Construction \"周边地面\" { }", true, 0, 0, 6},
      {"ITEM Construction \"地下室外墙\" { ListProps = 3; }", false, 0, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    CVesStdSetting::g_stdSet.SetBldgType(c.publicStd ? CVesStdSetting::BT_PUBLIC : CVesStdSetting::BT_RESIDENTIAL);
    CVesStdSetting::g_stdSet.SetOtherExtFlag2(128, c.flag128);
    CReportRule rule;
    LoadItems(std::string(c.item) + "\n");
    auto& item = dynamic_cast<CRConstructionItem&>(rule.m_items[0]);
    EXPECT_EQ(item.GetCheckMode(), c.check);
    EXPECT_EQ(item.GetListProps(), c.listProps);
  }
  CReportRule rule;
  LoadItems("ITEM DoorConstruction \"外窗\" { CHECK = \"1\"; GROUP = 3; DECLARE \"外窗SHGC-南向\" S; }\n");
  auto& door = dynamic_cast<CRDoorConstructionItem&>(rule.m_items[0]);
  EXPECT_FALSE(door.InitAttribsFromStatement());
  EXPECT_EQ(door.GetCheckMode(), 0);
  EXPECT_EQ(door.WorkingKey(), "外窗") << "a group that is no text leaves the title";
  EXPECT_EQ(door.IfHasSHGCItem(), 1);
}

TEST(CROriDoorConstructionItem, LimitedAttributesOneByOne) {
  CReportRule rule;
  LoadItems("ITEM OriDoorConstruction \"外门\" {\n"
            "  DECLARE \"外门K-南向\" AS KS PREC 1; DECLARE \"外门K-北向\" AS KN PREC 1; DECLARE \"外门K\" AS K PREC 1;\n"
            "  ATTRIB KS { LIMIT = 3.0; } ATTRIB KN { LIMIT = 2.0; } ATTRIB K { LIMIT = 2.0; }\n"
            "  VALIDATE { REQ = 2; TradeOff = 0; DESC = \"外门K\"; VALUE = 1; } }\n");
  CReportItem& item = rule.m_items[0];
  Computed(item, "外门K-南向", 2.5);
  Computed(item, "外门K-北向", 2.5);
  Computed(item, "外门K", 0.0, CRItemAttrib::kNoValue);
  CRItemCheckList rows;
  EXPECT_EQ(item.Validate(rows, nullptr), Vesk::kCheckFailed);
  EXPECT_EQ(Rows(rows), (std::vector<Row>{{"外门", "", "外门K", "不满足", -1},
                                          {"外门\\南向", "2.5", "≤3.0", "满足", 1},
                                          {"外门\\北向", "2.5", "≤2.0", "不满足", -1},
                                          {"外门\\外门K", "无", "≤2.0", "无", 0}}));
}

// ---- Both modes over a small building ----

// One storey, 3 m high, one heated room, in metres. Exterior walls: south 10 m (30 m²) and north
// 8 m (24 m²) of construction 1, east 5 m (15 m²) of construction 2. Roofs over the room: 12 m² of
// construction 3 and 8 m² of construction 4. The constructions have typed-in K and D and no layers,
// so their check R is 1/K:
//   id group  K     D     R = 1/K
//   1  外墙   0.50  3.20  2.00
//   2  外墙   0.80  2.10  1.25
//   3  屋顶   0.40  3.00  2.50
//   4  屋顶   0.90  2.40  1.11
// Weighted by area: walls K (30·0.5 + 24·0.5 + 15·0.8) / 69 = 39 / 69 = 0.565,
// D (54·3.2 + 15·2.1) / 69 = 204.3 / 69 = 2.961; roofs K (12·0.4 + 8·0.9) / 20 = 0.60,
// D (12·3.0 + 8·2.4) / 20 = 2.76.
class SmallBuildingConstructions : public ::testing::Test {
protected:
  void SetUp() override {
    ws.SetThermalMethod(0);
    ws.m_curEnvSetting.SetConsiderRQ(0);
    ws.m_structLib.Clear();
    AddStruct("外墙", 1, 0.50, 3.20);
    AddStruct("外墙", 2, 0.80, 2.10);
    AddStruct("屋顶", 3, 0.40, 3.00);
    AddStruct("屋顶", 4, 0.90, 2.40);
    b().SetWorkSet(&ws);
    TestSettings().workSet = &ws;
    SEStorey* s = qb.AddStorey(1);
    SESpace* room = qb.AddSpace(s);
    const double pi = std::numbers::pi;
    qb.AddWall(s, room, 0, 0, 10, 0, -pi / 2, Vesk::kSouth)->SetStructId(1);
    qb.AddWall(s, room, 0, 5, 8, 5, pi / 2, Vesk::kNorth)->SetStructId(1);
    qb.AddWall(s, room, 10, 0, 10, 5, 0, Vesk::kEast)->SetStructId(2);
    AddRoof(s, room, 12, 3);
    AddRoof(s, room, 8, 4);
  }
  void TearDown() override { TestSettings().workSet = nullptr; }

  SEBuilding& b() { return qb.Building(); }

  // The item of the rule text, evaluated over the building.
  CRConstructionItem& Load(CReportRule& rule, const std::string& text) {
    LoadItems(text);
    auto& item = dynamic_cast<CRConstructionItem&>(rule.m_items[0]);
    EXPECT_TRUE(item.EvaluateAttrib(b()));
    return item;
  }

  TWorkSet ws;
  QuantityBuilding qb;

private:
  void AddStruct(const char* group, int id, double k, double d) {
    TItemGroup* grp = ws.m_structLib.GetStructGroup(group);
    if (!grp) {
      grp = new TItemGroup(group);
      grp->SetParent(&ws.m_structLib);
      ws.m_structLib.AddTail(grp);
    }
    auto* st = new TMatStruct("构造" + std::to_string(id));
    st->SetIdText(std::to_string(id));
    st->SetUValue(k);
    st->SetDValue(d);
    st->SetParent(grp);
    grp->AddTail(st);
  }
  // A roof of `area` m² (area × 1 m) on the storey's top over the room.
  void AddRoof(SEStorey* s, SESpace* room, double area, int structId) {
    SEFloor* f = NewFloor(&b());
    SetFace(*f, PlanRect(0, 0, area, 1.0, s->GetElevation() + s->GetHeight()));
    f->SetStorey(s);
    f->SetDownSpace(room);
    f->SetOrientType(Vesk::kUp);
    f->SetStructId(structId);
    s->GetFloors().Append(f);
  }
};

// Whole-group mode: the summary from the building's weighted K and D, then one area row per
// element, heaviest first; with a largest-window-ratio orientation only that facade's elements.
TEST_F(SmallBuildingConstructions, WholeGroupWithAreaRows) {
  const struct Case {
    const char* key;
    const char* extra; // more of the item's body
    const char* limitK;
    std::vector<Row> rows;
  } cases[] = {
      {"外墙", "", "0.6",
       {{"外墙", "K=0.57; D=2.96", "K≤0.60[外墙]", "满足", 1},
        {"外墙\\第1个", "面积:30.00(m2)", "", "", 1},
        {"外墙\\第2个", "面积:24.00(m2)", "", "", 1},
        {"外墙\\第3个", "面积:15.00(m2)", "", "", 1}}},
      {"外墙", "DECLARE \"最大窗墙比朝向\" O; O = 1;", "0.6",
       {{"外墙(南向为最大窗墙比朝向)", "K=0.57; D=2.96", "K≤0.60[外墙]", "满足", 1},
        {"外墙(南向为最大窗墙比朝向)\\第1个", "面积:30.00(m2)", "", "", 1}}},
      // A value that names no orientation: all of them, no note in the title.
      {"外墙", "DECLARE \"最大窗墙比朝向\" O; O = 9;", "0.6",
       {{"外墙", "K=0.57; D=2.96", "K≤0.60[外墙]", "满足", 1},
        {"外墙\\第1个", "面积:30.00(m2)", "", "", 1},
        {"外墙\\第2个", "面积:24.00(m2)", "", "", 1},
        {"外墙\\第3个", "面积:15.00(m2)", "", "", 1}}},
      {"外墙", "ListArea = 0;", "0.6", {{"外墙", "K=0.57; D=2.96", "K≤0.60[外墙]", "满足", 1}}},
      {"屋顶", "", "0.5",
       {{"屋顶", "K=0.60; D=2.76", "K≤0.50[屋顶]", "不满足", -1},
        {"屋顶\\第1个", "面积:12.00(m2)", "", "", 1},
        {"屋顶\\第2个", "面积:8.00(m2)", "", "", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.extra);
    CReportRule rule;
    CRConstructionItem& item =
        Load(rule, StrFormat("ITEM Construction \"%s\" { %s DECLARE \"%sK\" AS K PREC 2; DECLARE \"%sD\" AS D PREC 2;"
                             " DECLARE \"限值-%sK\" LK PREC 2; LK = %s;"
                             " VALIDATE { REQ = 2; TradeOff = 0; DESC = \"@%s\"; VALUE = K <= LK; } }\n",
                             c.key, c.extra, c.key, c.key, c.key, c.limitK, c.key));
    CRItemCheckList rows;
    EXPECT_EQ(item.Validate(rows, &b()), c.rows[0].status);
    EXPECT_EQ(Rows(rows), c.rows);
    for (int i = 1; i < rows.Length(); ++i)
      EXPECT_NE(rows[i].m_object.GetObject(), nullptr) << "an area row points at its element";
  }
}

// A group whose constructions have no K, all of them or only some (whose zeros would dilute the
// mean): the building has the walls, so not "无"; their K is missing, "K=－", and the check concludes
// nothing. The elements are still listed by area.
TEST_F(SmallBuildingConstructions, AreaRowsWithoutAGroupK) {
  for (const std::vector<int>& withoutK : {std::vector<int>{2}, std::vector<int>{1, 2}}) {
    SCOPED_TRACE(withoutK.size());
    for (int id : withoutK)
      ws.m_structLib.GetStruct(id, nullptr)->SetUValue(0.0);
    CReportRule rule;
    CRConstructionItem& item = Load(rule, "ITEM Construction \"外墙\" { DECLARE \"外墙K\" AS K PREC 2;"
                                          " VALIDATE { REQ = 2; TradeOff = 0; DESC = \"@外墙\"; VALUE = K <= 0.6; } }\n");
    CRItemCheckList rows;
    EXPECT_EQ(item.Validate(rows, &b()), Vesk::kCheckUnknown);
    EXPECT_EQ(Rows(rows), (std::vector<Row>{{"外墙", "K=－", "外墙", "未知结论", -2},
                                            {"外墙\\第1个", "面积:30.00(m2)", "", "", 1},
                                            {"外墙\\第2个", "面积:24.00(m2)", "", "", 1},
                                            {"外墙\\第3个", "面积:15.00(m2)", "", "", 1}}));
  }
}

// Per-construction mode: one row per construction the group uses, heaviest first (construction 1
// stands for 54 m² of walls, 2 for 15 m²; roof 3 for 12 m², 4 for 8 m²), judged by its own K and D;
// no area rows.
TEST_F(SmallBuildingConstructions, EachUsedConstruction) {
  const struct Case {
    const char* key;
    const char* limitK;
    std::vector<Row> rows;
  } cases[] = {
      {"外墙", "0.6",
       {{"外墙", "", "外墙", "不满足", -1},
        {"外墙\\构造1", "D=3.20; K=0.50; R=2.00", "D≥2.50; K≤0.60", "满足", 1},
        {"外墙\\构造2", "D=2.10; K=0.80; R=1.25", "D≥2.50; K≤0.60", "不满足", -1}}},
      {"屋顶", "0.5",
       {{"屋顶", "", "屋顶", "不满足", -1},
        {"屋顶\\构造3", "D=3.00; K=0.40; R=2.50", "D≥2.50; K≤0.50", "满足", 1},
        {"屋顶\\构造4", "D=2.40; K=0.90; R=1.11", "D≥2.50; K≤0.50", "不满足", -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    CReportRule rule;
    CRConstructionItem& item =
        Load(rule, StrFormat("ITEM Construction \"%s\" { CHECK = 1; DECLARE \"%sK\" AS K PREC 2; DECLARE \"%sD\" AS D PREC 2;"
                             " DECLARE \"%sR\" AS R PREC 2; DECLARE \"限值-%sK\" LK PREC 2; DECLARE \"限值-%sD\" LD PREC 2;"
                             " LK = %s; LD = 2.5;"
                             " VALIDATE { REQ = 2; TradeOff = 0; DESC = \"@%s\"; VALUE = K <= LK && D >= LD; } }\n",
                             c.key, c.key, c.key, c.key, c.key, c.key, c.limitK, c.key));
    CRItemCheckList rows;
    EXPECT_EQ(item.Validate(rows, &b()), Vesk::kCheckFailed);
    EXPECT_EQ(Rows(rows), c.rows);
  }
}

// The report's collections of the item's group over all orientations: condensed items heaviest
// first, and the constructions one per condensed item.
TEST_F(SmallBuildingConstructions, GetStructDatOfTheWorkingKey) {
  CReportRule rule;
  CRConstructionItem& item = Load(rule, "ITEM Construction \"外墙\" { GROUP = \"外墙构造\"; DECLARE \"最大窗墙比朝向\" O; O = 3; }\n");
  SCalMeanValue items;
  DStack<TMatStruct> used;
  EXPECT_EQ(item.GetStructDat(items, used, &b()), 1);
  ASSERT_EQ(items.Length(), 2);
  EXPECT_NEAR(items[0]->m_dWeight, 54.0, 1e-9);
  EXPECT_EQ(items[0]->m_iStructId, 1);
  EXPECT_NEAR(items[1]->m_dWeight, 15.0, 1e-9);
  EXPECT_EQ(used.Length(), 0);
  EXPECT_EQ(item.GetStructDat(used, &b()), 1);
  ASSERT_EQ(used.Length(), 2);
  EXPECT_EQ(used[0]->GetIdText(), "1");
  EXPECT_EQ(used[1]->GetIdText(), "2");
  DStack<TMatStruct> none;
  EXPECT_EQ(item.GetStructDat(none, nullptr), 0);
}

} // namespace
