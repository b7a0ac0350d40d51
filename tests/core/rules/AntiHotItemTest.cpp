// AntiHotItemTest.cpp - the summer heat-insulation check: cutting the filter text into group terms,
// the orientation texts, the rule-file settings, and the report lines and rows over a small
// building (one line per construction and orientation, the group filters over K and D, the
// temperature texts, the statuses and the switches put back).
#include "ItemTestUtil.h"

#include "core/CoreTestContext.h"
#include "core/model/QuantityFixture.h"
#include "rules/framework/CFilterItem.h"
#include "rules/items/CRAntiHotItem.h"

#include "model/ModelModes.h"
#include "model/SEFloor.h"

#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "library/TPeriodicThermal.h"
#include "library/TStructLib.h"
#include "library/TThermalParams.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"
#include "support/ScopedGlobals.h"

#include "../app/AppTestUtil.h"
#include "CSunRadDataMap.h"

#include "base/AdsOut.h"
#include "base/SaidOnce.h"
#include "base/StrFormat.h"
#include "draftkernel/Ftoa.h"

#include <cmath>
#include <filesystem>
#include <numbers>

namespace {

TEST(CRAntiHotItem, FilterTextIntoGroupTerms) {
  using Terms = std::vector<std::pair<std::string, std::vector<int>>>;
  const struct Case {
    const char* text;
    Terms terms;
  } cases[] = {
      // The comma inside the brackets does not split.
      {"外墙（东，西），屋顶", {{"外墙", {0, 2}}, {"屋顶", {4}}}},
      {" 外墙(东,西),屋顶 ", {{"外墙", {0, 2}}, {"屋顶", {4}}}},
      {"外墙", {{"外墙", {0, 2, 1, 3}}}},
      {",外墙,,屋顶,", {{"外墙", {0, 2, 1, 3}}, {"屋顶", {4}}}},
      {"挑空楼板", {{"挑空楼板", {0, 2, 1, 3, 4, 5}}}},
      {"", {}},
      // An opening bracket that never closes keeps the rest of the text in its term.
      {"外墙(东,西", {{"外墙", {0, 2}}}},
      {"屋顶,外墙（南，北", {{"屋顶", {4}}, {"外墙", {1, 3}}}},
      // Text after a closing bracket and before the next separator is a term of its own.
      {"外墙(东)凸窗,屋顶", {{"外墙", {0}}, {"凸窗", {0, 2, 1, 3, 4, 5}}, {"屋顶", {4}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CRAntiHotItem item;
    item.InitFilterLst(c.text);
    Terms got;
    for (int i = 0; i < item.GetFilterItems().Length(); ++i)
      got.emplace_back(item.GetFilterItems()[i].GetName(), item.GetFilterItems()[i].GetOrients());
    EXPECT_EQ(got, c.terms);
  }
}

TEST(CRAntiHotItem, OrientationTexts) {
  const char* texts[] = {"东", "南", "西", "北", "上", "下"};
  for (int o = 0; o < 6; ++o) {
    std::string text = "－";
    EXPECT_EQ(CRAntiHotItem::Int2OrientStr(o, text), o);
    EXPECT_EQ(text, texts[o]);
  }
  for (int o : {-1, 6}) {
    std::string text = "－";
    EXPECT_EQ(CRAntiHotItem::Int2OrientStr(o, text), o);
    EXPECT_EQ(text, "－") << o;
  }
}

TEST(CRAntiHotItem, RuleFileSettings) {
  CReportRule rule;
  LoadItems("ITEM AntiHot \"隔热\" { FILTER = \"外墙（东，西）\"; PROTRUDE = 0.6; }\n"
            "ITEM AntiHot \"隔热\" { FILTER = 3; }\n"
            "ITEM AntiHot \"隔热\" { PROTRUDE = \"凸出\"; }\n"
            "ITEM antihot \"隔热\" { }\n");
  auto& good = dynamic_cast<CRAntiHotItem&>(rule.m_items[0]);
  EXPECT_TRUE(good.InitAttribsFromStatement());
  EXPECT_EQ(good.GetFilterText(), "外墙（东，西）");
  EXPECT_DOUBLE_EQ(good.GetProtrude(), 0.6);
  EXPECT_FALSE(dynamic_cast<CRAntiHotItem&>(rule.m_items[1]).InitAttribsFromStatement()) << "FILTER no text";
  EXPECT_FALSE(dynamic_cast<CRAntiHotItem&>(rule.m_items[2]).InitAttribsFromStatement()) << "PROTRUDE no number";
  EXPECT_NE(dynamic_cast<CRAntiHotItem*>(&rule.m_items[3]), nullptr) << "the key in any case";
}

// One storey, 3 m high, one room, in metres, with typed-in constructions (no layers):
//   id group  K     D     walls
//   1  外墙   1.50  1.20  east 5 m and east 3 m (one line for both), west 5 m
//   2  外墙   0.60  3.20  south 10 m
//   3  屋顶   0.80  1.50  a roof of 12 m²
// The project city's summer temperatures: mean 30 °C and maximum `maxT`; its summer radiation: a sine
// day from 6 to 18 h with peaks of 600 W/m² on the roof and 450 W/m² on the walls (fixture values,
// written into a radiation table of the test's own installation).
class AntiHotBuilding : public ::testing::Test {
protected:
  void SetUp() override {
    GiveCityRadiation();
    ws.m_structLib.Clear();
    AddStruct("外墙", 1, 1.50, 1.20);
    AddStruct("外墙", 2, 0.60, 3.20);
    AddStruct("屋顶", 3, 0.80, 1.50);
    b().SetWorkSet(&ws);
    TestSettings().workSet = &ws;
    TestSettings().env = &ws.m_curEnvSetting;
    SetMaxT("35");
    SEStorey* s = qb.AddStorey(1);
    SESpace* room = qb.AddSpace(s);
    const double pi = std::numbers::pi;
    qb.AddWall(s, room, 10, 0, 10, 5, 0, Vesk::kEast)->SetStructId(1);
    qb.AddWall(s, room, 10, 5, 10, 8, 0, Vesk::kEast)->SetStructId(1);
    qb.AddWall(s, room, 0, 0, 0, 5, pi, Vesk::kWest)->SetStructId(1);
    qb.AddWall(s, room, 0, 0, 10, 0, -pi / 2, Vesk::kSouth)->SetStructId(2);
    SEFloor* f = NewFloor(&b());
    SetFace(*f, PlanRect(0, 0, 12, 1.0, s->GetElevation() + s->GetHeight()));
    f->SetStorey(s);
    f->SetDownSpace(room);
    f->SetOrientType(Vesk::kUp);
    f->SetStructId(3);
    s->GetFloors().Append(f);
  }
  void TearDown() override {
    TestSettings().workSet = nullptr;
    TestSettings().env = nullptr;
    g_qel_mapRad.Unload();
  }

  void GiveCityRadiation() {
    CQxcsItem& city = ws.m_curEnvSetting.GetQXCS();
    city.m_sProvince = "测试省";
    city.m_sCity = "热城";
    CSunRadDataMap map;
    CSunRadData& data = map.Entry("热城");
    for (int code = 1; code <= 4; ++code)
      for (int h = 6; h <= 18; ++h)
        data.SetValue(code, h, std::round((code == 1 ? 600.0 : 450.0) * std::sin(std::numbers::pi * (h - 6) / 12.0)));
    ScopedAppRoot root(m_radRoot.Path());
    std::filesystem::create_directories(m_radRoot.Path() + "sys");
    ASSERT_TRUE(map.OutputToIni("CitySunRad.ini"));
    g_qel_mapRad.Unload();
    GetRadMap();
    ASSERT_TRUE(city.HasSolarRadData());
  }

  SEBuilding& b() { return qb.Building(); }
  void SetMaxT(const char* text) {
    CQxcsItem& city = ws.m_curEnvSetting.GetQXCS();
    ASSERT_TRUE(city.SetFieldText("AvgTemp", "30"));
    ASSERT_TRUE(city.SetFieldText("MaxTemp", text));
  }

  // The item of the rule text, evaluated over the building.
  CRAntiHotItem& Load(CReportRule& rule, const std::string& body, bool expectLines = true) {
    LoadItems("ITEM AntiHot \"隔热\" { " + body + " }\n");
    auto& item = dynamic_cast<CRAntiHotItem&>(rule.m_items[0]);
    AdsOutCapture out;
    EXPECT_EQ(item.EvaluateAttrib(b()), expectLines);
    return item;
  }

  static constexpr const char* kTemps = "DECLARE \"内表面最高温度\" T PREC 1; DECLARE \"内表面最高温度限值\" TL PREC 1;";

  CScratchFolder m_radRoot;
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
};

// A construction used east and west gives two lines; met twice in the east it gives one, with the
// area of the orientation; south is not asked for.
TEST_F(AntiHotBuilding, OneLinePerConstructionAndOrientation) {
  CReportRule rule;
  CRAntiHotItem& item = Load(rule, "FILTER = \"外墙（东，西），屋顶\";");
  EXPECT_EQ(item.GetFilterItems().Length(), 2);
  EXPECT_DOUBLE_EQ(item.GetSummerMaxT(), 35.0);
  const XList<CAntiHotRptDat>& lines = item.GetRptDats();
  ASSERT_EQ(lines.Length(), 3);
  const std::string wall = CVesStdSetting::g_stdSet.StructGrpKey2Alias("外墙");
  const std::string roof = CVesStdSetting::g_stdSet.StructGrpKey2Alias("屋顶");
  const struct Want {
    const char* name;
    std::string alias;
    const char* orient;
    double area, k, d;
  } want[] = {{"构造1", wall, "东", 24.0, 1.5, 1.2}, {"构造1", wall, "西", 15.0, 1.5, 1.2}, {"构造3", roof, "上", 12.0, 0.8, 1.5}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i].m_sStructName, want[i].name);
    EXPECT_EQ(lines[i].m_sGroupAlias, want[i].alias);
    EXPECT_EQ(lines[i].m_sOrient, want[i].orient);
    EXPECT_NEAR(lines[i].m_dArea, want[i].area, 1e-9);
    EXPECT_DOUBLE_EQ(lines[i].m_dK, want[i].k);
    EXPECT_DOUBLE_EQ(lines[i].m_dD, want[i].d);
    EXPECT_EQ(lines[i].m_iNeedCheck, 1);
    EXPECT_TRUE(std::isfinite(lines[i].m_dMaxT));
  }
  // The east and west lines of one construction differ only by the sol-air wave of the facade:
  // each line's maximum is its construction's in its own orientation, under the project's summer.
  EXPECT_NE(lines[0].m_dMaxT, lines[1].m_dMaxT);
  const Vesk::OrientType orients[] = {Vesk::kEast, Vesk::kWest, Vesk::kUp};
  const long ids[] = {1, 1, 3};
  AdsOutCapture out;
  for (int i = 0; i < 3; ++i) {
    TMatStruct& st = *ws.m_structLib.GetStruct(ids[i], nullptr);
    const SSummerClimate climate = SSummerClimate::FromRecord(ws.m_curEnvSetting.GetQXCS(), st.GetRou(true),
                                                              st.CalMatK_Summer(), veskSet.GetGRJS_LimitBeltaInTable());
    EXPECT_DOUBLE_EQ(lines[i].m_dMaxT, TPeriodicThermal(st).CalcInnerSurfMaxT(orients[i], climate)) << i;
  }
}

// A term of all six orientations asks once for every orientation; only those with area give lines.
TEST_F(AntiHotBuilding, AllSixOrientationsAskedAtOnce) {
  CReportRule rule;
  CRAntiHotItem& item = Load(rule, "FILTER = \"屋顶(东,南,西,北,上,下),外墙(北)\";");
  ASSERT_EQ(item.GetFilterItems().Length(), 2);
  EXPECT_EQ(item.GetFilterItems()[0].GetOrients().size(), 6u);
  ASSERT_EQ(item.GetRptDats().Length(), 1) << "no wall faces north";
  EXPECT_EQ(item.GetRptDats()[0].m_sOrient, "上");
  EXPECT_NEAR(item.GetRptDats()[0].m_dArea, 12.0, 1e-9);
}

// Each line judged by the value table: at one decimal against the city's limit, then by a table
// that no summer surface temperature keeps (at most 0 °C).
TEST_F(AntiHotBuilding, RowsWithTheTemperatureTexts) {
  SetMaxT("36.5");
  for (const char* value : {"T <= TL", "T <= 0"}) {
    SCOPED_TRACE(value);
    const bool strict = std::string(value) != "T <= TL";
    CReportRule rule;
    CRAntiHotItem& item = Load(rule, std::string("FILTER = \"外墙（东，西）\"; ") + kTemps +
                                         " VALIDATE { REQ = 2; TradeOff = 0; DESC = \"隔热验算\"; VALUE = " + value + "; }");
    CRItemCheckList rows;
    const Vesk::CheckStatus status = item.Validate(rows, &b());
    ASSERT_EQ(rows.Length(), 3);
    EXPECT_EQ(rows[0].m_pItem, &item);
    const std::string wall = CVesStdSetting::g_stdSet.StructGrpKey2Alias("外墙");
    const char* orients[] = {"东", "西"};
    bool allPass = true;
    for (int i = 0; i < 2; ++i) {
      const CAntiHotRptDat& line = item.GetRptDats()[i];
      const bool pass = !strict && std::round(line.m_dMaxT * 10) <= std::round(item.GetSummerMaxT() * 10);
      allPass = allPass && pass;
      EXPECT_EQ(Rows(rows)[i + 1], (Row{"隔热\\" + std::string(orients[i]) + "-" + wall + "-构造1",
                                        "Tmax=" + ftoa(line.m_dMaxT, 1), "Tmax≤" + ftoa(item.GetSummerMaxT(), 1),
                                        pass ? "满足" : "不满足", pass ? 1 : -1}));
    }
    EXPECT_EQ(status, allPass ? Vesk::kCheckSatisfied : Vesk::kCheckFailed);
    EXPECT_EQ(Rows(rows)[0], (Row{"隔热", "", "隔热验算", allPass ? "满足" : "不满足", allPass ? 1 : -1}));
  }
}

// Without the city's solar radiation, or without its summer temperatures, the surface maximum or the
// limit is no figure (the radiation functions' stand-ins are no result): every line concludes nothing
// and says so, never a verdict on a stand-in; the missing radiation is said once.
TEST_F(AntiHotBuilding, WithoutRadiationOrSummerTemperaturesNothingIsJudged) {
  const std::string wall = CVesStdSetting::g_stdSet.StructGrpKey2Alias("外墙");
  for (const bool radiation : {true, false}) {
    SCOPED_TRACE(radiation ? "no summer temperatures" : "no radiation");
    if (radiation) {
      ASSERT_TRUE(ws.m_curEnvSetting.GetQXCS().SetFieldText("AvgTemp", "0"));
      ASSERT_TRUE(ws.m_curEnvSetting.GetQXCS().SetFieldText("MaxTemp", ""));
      ws.m_curEnvSetting.GetQXCS().m_dValue[CQxcsItem::V13] = 0.0;
    } else {
      SetMaxT("35");
      ws.m_curEnvSetting.GetQXCS().m_sCity = "无数据城"; // a city the radiation table does not list
    }
    CReportRule rule;
    LoadItems(std::string("ITEM AntiHot \"隔热\" { FILTER = \"外墙（东，西）\"; ") + kTemps +
              " VALIDATE { REQ = 2; TradeOff = 0; DESC = \"隔热验算\"; VALUE = T <= TL; } }\n");
    auto& item = dynamic_cast<CRAntiHotItem&>(rule.m_items[0]);
    CSaidOnceScope once;
    AdsOutCapture said;
    EXPECT_TRUE(item.EvaluateAttrib(b()));
    CRItemCheckList rows;
    EXPECT_EQ(item.Validate(rows, &b()), Vesk::kCheckUnknown);
    const std::string limit = radiation ? "－" : ftoa(item.GetSummerMaxT(), 1);
    EXPECT_EQ(Rows(rows), (std::vector<Row>{{"隔热", "", "隔热验算", "未知结论", -2},
                                            {"隔热\\东-" + wall + "-构造1", "Tmax=－", "Tmax≤" + limit, "未知结论", -2},
                                            {"隔热\\西-" + wall + "-构造1", "Tmax=－", "Tmax≤" + limit, "未知结论", -2}}));
    {
      const std::string text = "\n " + ws.m_curEnvSetting.GetCity() +
                               (radiation ? "没有夏季室外最高温度和平均温度，隔热验算未知结论" : "没有太阳辐射数据，隔热验算未知结论");
      const size_t at = said.Text().find(text);
      EXPECT_NE(at, std::string::npos) << said.Text();
      EXPECT_EQ(said.Text().find(text, at + 1), std::string::npos) << "said once";
      EXPECT_EQ(said.Text().find("该城市没有太阳辐射数据!"), std::string::npos) << said.Text();
    }
  }
}

// A wall filter that gives 0 for the heavy wall: its row says "不需要" without texts and leaves the
// overall status alone; the light wall is judged.
TEST_F(AntiHotBuilding, WallFilterLeavesHeavyWallsOut) {
  CReportRule rule;
  CRAntiHotItem& item =
      Load(rule, std::string("FILTER = \"外墙(东,南)\"; DECLARE \"外墙D\" D PREC 2; WALL_FILTER = D < 2.5; ") + kTemps +
                     " VALIDATE { REQ = 2; TradeOff = 1; DESC = \"隔热验算\"; VALUE = T <= 0; }");
  ASSERT_EQ(item.GetRptDats().Length(), 2);
  EXPECT_EQ(item.GetRptDats()[0].m_sStructName, "构造1");
  EXPECT_EQ(item.GetRptDats()[0].m_iNeedCheck, 1);
  EXPECT_EQ(item.GetRptDats()[1].m_sStructName, "构造2");
  EXPECT_EQ(item.GetRptDats()[1].m_iNeedCheck, 0);
  CRItemCheckList rows;
  EXPECT_EQ(item.Validate(rows, &b()), Vesk::kCheckFailedTradeOff);
  ASSERT_EQ(rows.Length(), 3);
  EXPECT_EQ(rows[1].m_status, Vesk::kCheckFailedTradeOff);
  const std::string wall = CVesStdSetting::g_stdSet.StructGrpKey2Alias("外墙");
  EXPECT_EQ(Rows(rows)[2], (Row{"隔热\\南-" + wall + "-构造2", "", "", "不需要", 0}));

  // Only the heavy wall asked for: its row changes nothing, the header stays satisfied.
  CReportRule rule2;
  CRAntiHotItem& heavy =
      Load(rule2, std::string("FILTER = \"外墙(南)\"; DECLARE \"外墙D\" D PREC 2; WALL_FILTER = D < 2.5; ") + kTemps +
                      " VALIDATE { REQ = 2; TradeOff = 0; VALUE = T <= 0; }");
  CRItemCheckList rows2;
  EXPECT_EQ(heavy.Validate(rows2, &b()), Vesk::kCheckSatisfied);
  ASSERT_EQ(rows2.Length(), 2);
  EXPECT_EQ(rows2[1].m_status, Vesk::kCheckNotNeeded);
}

TEST_F(AntiHotBuilding, NoLinesAndNoRequirement) {
  CReportRule rule;
  CRAntiHotItem& none = Load(rule, std::string("FILTER = \"挑空楼板\"; ") + kTemps +
                                       " VALIDATE { REQ = 2; TradeOff = 0; DESC = \"隔热验算\"; VALUE = T <= TL; }",
                             false);
  CRItemCheckList rows;
  EXPECT_EQ(none.Validate(rows, &b()), Vesk::kCheckSatisfied);
  EXPECT_EQ(Rows(rows), (std::vector<Row>{{"隔热", "", "隔热验算", "满足", 1}}));

  CReportRule rule0;
  CRAntiHotItem& req0 = Load(rule0, std::string("FILTER = \"外墙\"; ") + kTemps +
                                        " VALIDATE { REQ = 0; TradeOff = 0; VALUE = T <= TL; }");
  CRItemCheckList rows0;
  EXPECT_EQ(req0.Validate(rows0, &b()), Vesk::kCheckSatisfied) << "REQ 0 gives 1, not 0";
  EXPECT_EQ(rows0.Length(), 0);
}

// The Hainan coating stays out of K while the item computes, and the switches are back afterwards.
TEST_F(AntiHotBuilding, SwitchesPutBack) {
  ScopedValue<int> haiNan(g_iK_Insulate_HaiNan, 1);
  CReportRule rule;
  Load(rule, "FILTER = \"外墙（东，西），屋顶\";");
  EXPECT_EQ(g_iK_Insulate_HaiNan, 1);
  EXPECT_TRUE(ModelModesAtRest());
}

} // namespace
