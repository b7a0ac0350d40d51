// ThermalCheckSectionsTest.cpp - the sections "AntiHot" (summer insulation table), "CheckingMoisture-
// Condensation" (internal condensation) and "DewChk" (inner-surface dew point) written into a document
// and read back cell by cell. Oracles computed apart in the test: the saturation pressure of
// ISO 13788 (Magnus form over water and over ice) for Pi, Pe and the dew point, the layers' δ/λ and
// δ/μ, and the surface temperature ti − (ti − te)·Ri/R0 with Ri 0.11 m²·K/W.
#include "report/CEnergyReport.h"
#include "envelope/CAntiHotReport.h"
#include "envelope/CCheckingMoistureCondensationReport.h"
#include "envelope/CDewChkReport.h"

#include "core/model/QuantityFixture.h"
#include "core/rules/ItemTestUtil.h"
#include "report/writer/WriterTestSupport.h"
#include "support/ScopedGlobals.h"

#include "app/CurWorkSet.h"
#include "library/TItemGroup.h"
#include "library/TMatLayer.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "rules/items/CRAntiHotItem.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"
#include "writer/CWordTable.h"

#include "CQxcsItem.h"
#include "CSunRadDataMap.h"
#include "CVaporPressCal.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"

#include "office/WordDocument.h"
#include "office/WordTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

using writertest::TempFolder;

namespace {

// Saturation vapour pressure (Pa) of ISO 13788 Annex E: over water for θ ≥ 0 °C, over ice below.
double MagnusPs(double t) {
  return t >= 0 ? 610.5 * std::exp(17.269 * t / (237.3 + t)) : 610.5 * std::exp(21.875 * t / (265.5 + t));
}
// The dew point (°C) of vapour pressure p (Pa) over water, the inverse of the formula above.
double MagnusDewPoint(double p) {
  const double x = std::log(p / 610.5);
  return 237.3 * x / (17.269 - x);
}

// A material of GB 50176-93 Appendix 4 (λ W/(m·K), μ g/(m·h·Pa)); the library keeps μ per kPa.
struct SMat {
  const char* name;
  double lambda, mu, density, s;
};
constexpr SMat kMortar{"水泥砂浆", 0.93, 0.000021, 1800, 11.37};
constexpr SMat kEps{"聚苯乙烯泡沫塑料", 0.042, 0.0000162, 30, 0.36};
constexpr SMat kConcrete{"钢筋混凝土", 1.74, 0.0000158, 2500, 17.20};

class ThermalCheckTest : public writertest::WriterTest {
protected:
  void SetUp() override {
    WriterTest::SetUp();
    ASSERT_TRUE(g_VPCal.Initialize(std::string(VESK_SOURCE_DIR) + "/data/sys/VaporPress.dbf"));
    m_previous = GetCurWorkSet();
    SetCurWorkSet(&m_ws);
    m_ws.SetThermalMethod(0);
    m_ws.m_structLib.Clear();
    m_qb.Building().SetWorkSet(&m_ws);
    m_storey = m_qb.AddStorey(1);
    m_room = m_qb.AddSpace(m_storey);
    m_report = std::make_unique<CEnergyReport>(&m_qb.Building(), &m_rule, 0);
    ASSERT_TRUE(m_report->m_writer.Open(writertest::MakeReportTemplate(m_dir)));
  }
  void TearDown() override {
    m_report.reset();
    SetCurWorkSet(m_previous);
    WriterTest::TearDown();
  }

  TItemGroup* Group(const char* name) {
    TItemGroup* grp = m_ws.m_structLib.GetStructGroup(name);
    if (!grp) {
      grp = new TItemGroup(name);
      grp->SetParent(&m_ws.m_structLib);
      m_ws.m_structLib.AddTail(grp);
    }
    return grp;
  }
  // A construction with typed-in K and D (no layers).
  TMatStruct* Typed(const char* group, int id, double k, double d) {
    auto* st = new TMatStruct(StrFormat("构造%d", id));
    st->SetIdText(std::to_string(id));
    st->SetUsageName(group);
    st->SetUValue(k);
    st->SetDValue(d);
    st->SetParent(Group(group));
    Group(group)->AddTail(st);
    return st;
  }
  // A construction of layers (outer first): material and thickness in mm.
  TMatStruct* Layered(const char* group, int id, std::initializer_list<std::pair<SMat, int>> layers) {
    auto* st = new TMatStruct(StrFormat("构造%d", id));
    st->SetId(id);
    st->SetUsageName(group);
    for (const auto& [m, mm] : layers) {
      auto mat = std::make_unique<TMaterial>(m.name);
      mat->SetConductivity(m.lambda);
      mat->SetInfiltrate(m.mu * 1000.0);
      mat->SetDensity(m.density);
      mat->SetHeatStoreCoef(m.s);
      TMatLayer layer;
      layer.SetMaterial(mat.get(), false);
      layer.SetThick(mm);
      st->GetLayers().AddTail(layer);
      m_mats.push_back(std::move(mat));
    }
    st->SetParent(Group(group));
    Group(group)->AddTail(st);
    return st;
  }
  void Wall(double x0, double y0, double x1, double y1, double facing, Vesk::OrientType o, int structId) {
    m_qb.AddWall(m_storey, m_room, x0, y0, x1, y1, facing, o)->SetStructId(structId);
  }

  office::Document& Doc() { return *m_report->m_writer.GetDocument(); }
  std::string Text() { return Doc().Content().Text(); }
  void NewSection() {
    m_report->m_writer.GoToEnd();
    m_report->m_writer.TypeText("\r\n");
  }
  // The cells of table `index`, row by row, "|" between cells; cells covered by a merge left out.
  std::vector<std::string> Table(int index) {
    std::vector<std::string> rows;
    const office::Table t = Doc().TableItem(index);
    for (int r = 1; r <= t.RowCount(); ++r) {
      std::string line;
      for (int c = 1; c <= t.CellCount(r); ++c) {
        std::string cell;
        try {
          cell = t.CellText(r, c);
        } catch (const std::exception&) {
          continue;
        }
        line += (c == 1 ? "" : "|") + cell;
      }
      rows.push_back(line);
    }
    return rows;
  }
  int Tables() { return Doc().TableCount(); }
  bool Red(int table, int r, int c) { return Doc().TableItem(table).CellRange(r, c).ColorIndex() == CWordTable::kRedIndex; }

  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet, CVesStdSetting()};
  TempFolder m_dir;
  CReportRule m_rule;
  TWorkSet m_ws;
  TWorkSet* m_previous = nullptr;
  QuantityBuilding m_qb;
  SEStorey* m_storey = nullptr;
  SESpace* m_room = nullptr;
  std::vector<std::unique_ptr<TMaterial>> m_mats;
  std::unique_ptr<CEnergyReport> m_report;
};

// ---- AntiHot ----

class AntiHotTest : public ThermalCheckTest {
protected:
  void SetUp() override {
    ThermalCheckTest::SetUp();
    Typed("外墙", 1, 1.50, 1.20);
    Typed("外墙", 2, 0.60, 3.20);
    Wall(10, 0, 10, 5, 0, Vesk::kEast, 1);
    Wall(0, 0, 0, 5, std::numbers::pi, Vesk::kWest, 2);
    GiveCityRadiation();
  }
  void TearDown() override {
    g_qel_mapRad.Unload();
    ThermalCheckTest::TearDown();
  }
  // The city's summer radiation, without which no line has a surface maximum: a sine day from 6 to
  // 18 h with peaks of 600 W/m² on the roof and 450 W/m² on the walls (fixture values, written into a
  // radiation table of the test's own installation).
  void GiveCityRadiation() {
    CQxcsItem& city = m_ws.m_curEnvSetting.GetQXCS();
    city.m_sProvince = "测试省";
    city.m_sCity = "热城";
    CSunRadDataMap map;
    CSunRadData& data = map.Entry("热城");
    for (int code = 1; code <= 4; ++code)
      for (int h = 6; h <= 18; ++h)
        data.SetValue(code, h, std::round((code == 1 ? 600.0 : 450.0) * std::sin(std::numbers::pi * (h - 6) / 12.0)));
    ScopedAppRoot root(m_radRoot.Path());
    std::filesystem::create_directories(m_radRoot.Path() + "/sys");
    ASSERT_TRUE(map.OutputToIni("CitySunRad.ini"));
    g_qel_mapRad.Unload();
    GetRadMap();
    ASSERT_TRUE(city.HasSolarRadData());
  }
  TempFolder m_radRoot;
  void SetMaxT(const char* t) {
    CQxcsItem& city = m_ws.m_curEnvSetting.GetQXCS();
    ASSERT_TRUE(city.SetFieldText("AvgTemp", "30"));
    ASSERT_TRUE(city.SetFieldText("MaxTemp", t));
  }
  CRAntiHotItem& Load(CReportRule& rule, const std::string& settings, int req, int tradeOff,
                      const char* filter = "外墙（东，西）") {
    LoadItems(std::string("ITEM AntiHot \"隔热\" { FILTER = \"") + filter + "\"; DECLARE \"外墙D\" D PREC 2; " + settings +
              " DECLARE \"内表面最高温度\" T PREC 1; VALIDATE { REQ = " + std::to_string(req) +
              "; TradeOff = " + std::to_string(tradeOff) + "; REF = \"第5.1.1条\"; VALUE = 1; } }\n");
    return dynamic_cast<CRAntiHotItem&>(rule.m_items[0]);
  }
};

TEST_F(AntiHotTest, rows_verdicts_trailer_and_conclusion_row) {
  const struct {
    const char* what;
    const char* maxT;
    std::string settings;
    int req, tradeOff;
    int status;             // of the item
    const char* conclusion; // trailer; empty: no trailer and no row
    const char* rowText;    // of the conclusion row
    int rowStatus;
    const char* filter = "外墙（东，西）";
  } cases[] = {
      {"all pass", "60", "", 2, 0, 1, "满足", "满足", 1, "外墙（东）"},
      {"one fails, trade-off allowed", "20", "", 2, 1, -1, "不满足", "不满足", -3},
      {"none needs the check", "20", "WALL_FILTER = D < 0;", 2, 0, 0, "满足隔热要求，无需验算温度", "不需要", 0},
      {"REQ 0: bare table", "20", "", 0, 0, -1, "", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetMaxT(c.maxT);
    CReportRule rule;
    CRAntiHotItem& item = Load(rule, c.settings, c.req, c.tradeOff, c.filter);
    CConclusionRowList rows;
    NewSection();
    const int before = Tables();
    {
      AdsOutCapture quiet;
      CAntiHotReport(m_report.get()).Write(item, rows);
    }
    ASSERT_EQ(Tables(), before + 1);
    const std::vector<std::string> t = Table(Tables());
    const XList<CAntiHotRptDat>& lines = item.GetRptDats();
    const int n = lines.Length();
    ASSERT_GE(n, 1);
    ASSERT_EQ(t.size(), 1u + n + (c.req ? 3u : 0u));
    EXPECT_EQ(t[0], "序号|构造名称|构造类型|朝向|传热系数|热惰性指标|面密度|面积\r(m2)|内表最高温度(℃)|结论");
    for (int i = 0; i < n; ++i) {
      const CAntiHotRptDat& d = lines[i];
      const bool need = d.m_iNeedCheck != 0;
      const bool pass = !need || std::round(d.m_dMaxT * 10) <= std::round(item.GetSummerMaxT() * 10);
      EXPECT_EQ(t[i + 1], StrFormat("%d|%s|%s|%s|%.2f|%.2f|%.0f|%.2f|%s|%s", i + 1, d.m_sStructName.c_str(),
                                    d.m_sGroupAlias.c_str(), d.m_sOrient.c_str(), d.m_dK, d.m_dD, d.m_dMass, d.m_dArea,
                                    need ? StrFormat("%.1f", d.m_dMaxT).c_str() : "－",
                                    !need ? "无需验算" : pass ? "满足" : "不满足"));
      EXPECT_EQ(Red(Tables(), i + 2, 10), !pass);
    }
    if (!c.req) {
      EXPECT_TRUE(rows.empty());
      continue;
    }
    EXPECT_EQ(t[n + 1], "标准依据|第5.1.1条");
    EXPECT_EQ(t[n + 2], StrFormat("标准要求|内表面最高温度≤%.1f℃", item.GetSummerMaxT()));
    EXPECT_EQ(t[n + 3], std::string("结论|") + c.conclusion);
    EXPECT_EQ(Red(Tables(), n + 4, 2), c.status == -1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->m_sResult, c.rowText);
    EXPECT_EQ(rows[0]->m_status, c.rowStatus);
  }
}

TEST_F(AntiHotTest, template_without_bookmark_writes_nothing) {
  SetMaxT("35");
  CReportRule rule;
  CRAntiHotItem& item = Load(rule, "", 2, 0);
  CConclusionRowList rows;
  AdsOutCapture out;
  EXPECT_EQ(CAntiHotReport(m_report.get()).WriteToTemplate(item, rows), 0);
  EXPECT_NE(out.Text().find(" 找不到隔热验算表"), std::string::npos);
  EXPECT_EQ(Tables(), 0);
  EXPECT_TRUE(rows.empty());
  EXPECT_TRUE(m_report->m_conclusions.empty());
}

// The Guangdong book's table "隔热验算表": header, two data rows, a requirement row and the conclusion
// row; the two lines fill the data rows (temperatures at 3 decimals), the conclusion goes into column 2
// of the last row and into the name map.
TEST_F(AntiHotTest, template_table_rows_and_conclusion) {
  SetMaxT("60");
  CReportRule rule;
  LoadItems("ITEM AntiHot \"隔热\" { FILTER = \"外墙（东，西）\"; VALIDATE { REQ = 2; TradeOff = 1; VALUE = 1; } }\n");
  auto& item = dynamic_cast<CRAntiHotItem&>(rule.m_items[0]);
  CWordTable t = m_report->m_writer.InsertTable(5, 9, 1);
  Doc().AddBookmark("隔热验算表", t.GetTable().WholeRange());
  CConclusionRowList rows;
  int status = 0;
  {
    AdsOutCapture quiet;
    status = CAntiHotReport(m_report.get()).WriteToTemplate(item, rows);
  }
  const XList<CAntiHotRptDat>& lines = item.GetRptDats();
  ASSERT_EQ(lines.Length(), 2);
  const std::vector<std::string> got = Table(1);
  ASSERT_EQ(got.size(), 5u);
  bool allPass = true;
  for (int i = 0; i < 2; ++i) {
    const CAntiHotRptDat& d = lines[i];
    const bool pass = std::round(d.m_dMaxT * 1000) <= std::round(item.GetSummerMaxT() * 1000);
    allPass = allPass && pass;
    EXPECT_EQ(got[i + 1], StrFormat("%d|%s|%s|%s|%.3f|%.3f|%.3f|%.3f|%s", i + 1, d.m_sStructName.c_str(),
                                    d.m_sGroupAlias.c_str(), d.m_sOrient.c_str(), d.m_dK, d.m_dD, d.m_dArea, d.m_dMaxT,
                                    pass ? "满足" : "不满足"));
  }
  const std::string conclusion = allPass ? "满足" : "不满足";
  EXPECT_EQ(got[4], "|" + conclusion + "|||||||");
  EXPECT_EQ(m_report->m_conclusions["隔热验算"], conclusion);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->m_status, allPass ? 1 : -3);
  EXPECT_EQ(status, rows[0]->m_status);
}

// ---- CheckingMoistureCondensation ----

class CondensationTest : public ThermalCheckTest {
protected:
  CReportItem& Load(CReportRule& rule) {
    LoadItems("ITEM CheckingMoistureCondensation \"内部冷凝\" { DECLARE \"采暖期天数\" Z; Z = 120; "
              "FILTER = \"外墙，屋顶\"; VALIDATE { REQ = 2; TradeOff = 0; REF = \"第6.1.1条\"; DESC = \"冷凝验算\"; VALUE = 1; } }\n");
    CReportItem& item = rule.m_items[0];
    item.EvaluateSelfAttribFromRules();
    item.EvaluateAttrib(m_qb.Building());
    return item;
  }
  // The parameter table: Pi and Pe against the Magnus form (ti 18 °C, φi 60 %, te −8.5 °C, φe 66 %).
  // The shipped table follows Goff-Gratch; the two agree within 0.5 % over this range.
  void CheckParameters(const std::vector<std::string>& t) {
    ASSERT_EQ(t.size(), 7u);
    EXPECT_EQ(t[0], "采暖期天数|120");
    EXPECT_EQ(t[1], "室内计算温度(℃)|18.00");
    EXPECT_EQ(t[2], "室内计算相对湿度(%)|60.00");
    EXPECT_EQ(t[4], "采暖期室外平均温度(℃)|-8.50");
    EXPECT_EQ(t[5], "采暖期室外平均湿度(%)|66.00") << "a relative humidity in per cent";
    const double pi = std::stod(t[3].substr(t[3].find('|') + 1));
    const double pe = std::stod(t[6].substr(t[6].find('|') + 1));
    EXPECT_EQ(t[3].substr(0, t[3].find('|')), "室内空气水蒸气分压力(Pa)");
    EXPECT_EQ(t[6].substr(0, t[6].find('|')), "室外空气水蒸气分压力(Pa)");
    EXPECT_NEAR(pi, 0.60 * MagnusPs(18.0), 0.005 * pi);
    EXPECT_NEAR(pe, 0.66 * MagnusPs(-8.5), 0.005 * pe);
  }
};

TEST_F(CondensationTest, construction_table_against_the_layers) {
  Layered("外墙", 1, {{kMortar, 20}, {kEps, 50}, {kConcrete, 200}});
  Wall(0, 0, 10, 0, -std::numbers::pi / 2, Vesk::kSouth, 1);
  CReportRule rule;
  CReportItem& item = Load(rule);
  CConclusionRowList rows;
  {
    AdsOutCapture quiet;
    CCheckingMoistureCondensationReport(m_report.get()).Write(item, rows, 2);
  }
  ASSERT_EQ(Tables(), 2);
  CheckParameters(Table(1));
  const std::vector<std::string> t = Table(2);
  ASSERT_EQ(t.size(), 2u + 3u + 1u + 11u + 3u);
  EXPECT_EQ(t[0], "材料名称\r（由外到内）|厚度δ|导热系数λ|修正系数|热阻R|蒸汽渗透系数|蒸汽渗透阻");
  // The units of what the cells hold: μ per kPa as the library keeps it, H per Pa.
  EXPECT_EQ(t[1], "|(mm)|W/(m.K)|α|(㎡K)/W|g/(m.h.kPa)|(m2.h.Pa)/g");
  EXPECT_EQ(t[15], "保温材料的干密度ρ0(kg/m3)|30.000");
  const std::pair<SMat, int> layers[] = {{kMortar, 20}, {kEps, 50}, {kConcrete, 200}};
  double sumR = 0, sumH = 0;
  for (int i = 0; i < 3; ++i) {
    const auto& [m, mm] = layers[i];
    // m²·K/W and m²·h·Pa/g; the library stores μ (per kPa) in single precision.
    const double r = mm * 0.001 / m.lambda, h = mm * 0.001 / static_cast<float>(m.mu * 1000.0) * 1000.0;
    sumR += r;
    sumH += h;
    EXPECT_EQ(t[2 + i], StrFormat("%s|%d|%.3f|1.00|%.3f|%.4f|%.2f", m.name, mm, m.lambda, r, m.mu * 1000, h));
  }
  EXPECT_EQ(t[5], StrFormat("各层之和∑|270|－|－|%.3f||%.4f", sumR, sumH));
  EXPECT_EQ(t[6].substr(0, t[6].find('|')), "热阻Ro=0.15+∑R"); // Ri 0.11 + Re 0.04
  EXPECT_EQ(t[6].substr(t[6].find('|') + 1), StrFormat("%.3f", sumR + 0.15));
  EXPECT_EQ(t[17], "标准依据|第6.1.1条");
  EXPECT_EQ(t[18].rfind("标准要求|Ho.i≥", 0), 0u) << t[18];
  const std::string verdict = t[19].substr(t[19].find('|') + 1);
  EXPECT_TRUE(verdict == "满足" || verdict == "不满足") << verdict;
  EXPECT_EQ(Red(2, 20, 2), verdict == "不满足");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->m_sName, "内部冷凝");
}

TEST_F(CondensationTest, nothing_to_check_gives_the_clause) {
  Typed("外墙", 1, 0.5, 3.0); // no layers: nothing can be judged
  Wall(0, 0, 10, 0, -std::numbers::pi / 2, Vesk::kSouth, 1);
  CReportRule rule;
  CReportItem& item = Load(rule);
  CConclusionRowList rows;
  {
    AdsOutCapture quiet;
    CCheckingMoistureCondensationReport(m_report.get()).Write(item, rows, 2);
  }
  ASSERT_EQ(Tables(), 1);
  CheckParameters(Table(1));
  const std::string text = Text();
  EXPECT_NE(text.find("没有应进行内部冷凝受潮验算的构造。"), std::string::npos);
  EXPECT_NE(text.find("第6.1.1条  外侧有卷材"), std::string::npos);
  EXPECT_EQ(rows.size(), 1u) << "the item has its findings: the row is still added";
}

TEST_F(CondensationTest, item_without_findings_writes_nothing) {
  CReportRule rule;
  LoadItems("ITEM CheckingMoistureCondensation \"内部冷凝\" { VALIDATE { REQ = 0; VALUE = 1; } }\n");
  CConclusionRowList rows;
  const std::string before = Text();
  CCheckingMoistureCondensationReport(m_report.get()).Write(rule.m_items[0], rows, 2);
  EXPECT_EQ(Text(), before);
  EXPECT_TRUE(rows.empty());
}

// ---- DewChk ----

class DewChkTest : public ThermalCheckTest {
protected:
  void SetUp() override {
    ThermalCheckTest::SetUp();
    m_root.emplace(m_dir.Path());
    m_store.emplace((std::filesystem::path(m_dir.Path()) / "settings.reg").string());
    m_ws.m_curEnvSetting.SetCityText("北京-北京");
    m_ws.m_curEnvSetting.GetQXCS().m_dValue[CQxcsItem::V6] = 1021.7; // hPa
    m_ws.m_curEnvSetting.GetQXCS().m_dValue[CQxcsItem::V9] = -7.6;   // °C
    Typed("外墙", 1, 0.5, 3.0);
    Typed("外墙", 2, 6.0, 0.2); // a thin sheet: far below the dew point
    Wall(0, 0, 10, 0, -std::numbers::pi / 2, Vesk::kSouth, 1);
    Wall(0, 5, 10, 5, std::numbers::pi / 2, Vesk::kNorth, 2);
  }
  CReportItem& Load(CReportRule& rule, const char* ref) {
    LoadItems(std::string("ITEM DewChk \"露点\" { ChkType = \"外墙\"; DECLARE \"输出所有构造\" A; A = 1; "
                          "VALIDATE { REQ = 2; TradeOff = 0; REF = \"") +
              ref + "\"; DESC = \"内表面不结露\"; VALUE = 1; } }\n");
    CReportItem& item = rule.m_items[0];
    item.EvaluateSelfAttribFromRules();
    return item;
  }

  std::optional<ScopedAppRoot> m_root;
  std::optional<ScopedUserSettingsFile> m_store;
};

TEST_F(DewChkTest, conditions_and_one_table_per_construction) {
  for (const char* ref : {"", "第4.2.7条"}) {
    SCOPED_TRACE(ref);
    CReportRule rule;
    CReportItem& item = Load(rule, ref);
    CConclusionRowList rows;
    NewSection();
    const int before = Tables();
    {
      AdsOutCapture quiet;
      CDewChkReport(m_report.get()).Write(item, rows, 2);
    }
    ASSERT_EQ(Tables(), before + 3);
    const std::vector<std::string> env = Table(before + 1);
    EXPECT_EQ(env, (std::vector<std::string>{"计算地点|北京-北京", "室外相对湿度(%)|65", "Ti 室内计算温度(℃)|18",
                                             "室内相对湿度(%)|60", "Te 室外计算温度(℃)|-7.60",
                                             "Ri内表面换热阻((㎡·K)/W)|0.11"}));
    // Dew point of 18 °C and 60 %, surface temperatures by R0 = 1/K.
    const double dew = MagnusDewPoint(0.60 * MagnusPs(18.0));
    const struct {
      double k;
      bool pass;
    } want[] = {{6.0, false}, {0.5, true}}; // the least favourable first
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      const std::vector<std::string> t = Table(before + 2 + i);
      ASSERT_EQ(t.size(), 10u); // two header rows, the sum, seven rows
      const auto value = [&](size_t r) { return t[r].substr(t[r].find('|') + 1); };
      EXPECT_EQ(t[2].substr(0, t[2].find('|')), "各层之和∑");
      EXPECT_EQ(t[4], "结露验算公式|");
      EXPECT_EQ(t[5].substr(0, t[5].find('|')), "室内露点温度(℃)");
      EXPECT_NEAR(std::stod(value(5)), dew, 0.1);
      EXPECT_EQ(t[6].substr(0, t[6].find('|')), "内表面温度(℃)");
      // R0 = 1/K as the check keeps it, to 3 decimals.
      const double r0 = std::round(1000.0 / want[i].k) / 1000.0;
      EXPECT_NEAR(std::stod(value(6)), 18.0 - (18.0 + 7.6) * 0.11 / r0, 0.006);
      EXPECT_EQ(t[7], std::string("标准依据|") + (*ref ? ref : "《标准1》第3.3.8条"));
      EXPECT_EQ(t[8], "标准要求|围护结构内表面温度不应低于室内空气露点温度");
      EXPECT_EQ(t[9], std::string("结论|") + (want[i].pass ? "满足" : "不满足"));
      EXPECT_EQ(Red(before + 2 + i, 10, 2), !want[i].pass);
    }
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->m_sResult, "不满足");
    EXPECT_EQ(rows[0]->m_status, -1);
  }
}

// A construction whose figures give no verdict (K 0: no resistance) reads "未知结论", in black, and
// the item's row carries -2; a construction the library lacks gets no heading and no table.
TEST_F(DewChkTest, no_verdict_is_undetermined_and_unknown_construction_is_left_out) {
  m_ws.m_structLib.GetStruct(2, nullptr)->SetUValue(0.0);
  m_qb.AddWall(m_storey, m_room, 0, 0, 0, 5, std::numbers::pi, Vesk::kWest)->SetStructId(77);
  CReportRule rule;
  CReportItem& item = Load(rule, "");
  CConclusionRowList rows;
  {
    AdsOutCapture quiet;
    CDewChkReport(m_report.get()).Write(item, rows, 2);
  }
  ASSERT_EQ(Tables(), 3) << "the conditions and constructions 1 and 2";
  EXPECT_EQ(Table(3).back(), "结论|未知结论");
  EXPECT_FALSE(Red(3, 10, 2));
  EXPECT_EQ(Text().find("构造77"), std::string::npos);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->m_sResult, "未知结论");
  EXPECT_EQ(rows[0]->m_status, -2);
}

} // namespace
