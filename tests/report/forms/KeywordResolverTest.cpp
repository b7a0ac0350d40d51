// KeywordResolverTest.cpp - the general keywords of the review forms: the orientation texts, the
// aliases and project data, the climate zone both ways, the reference building's keys against the
// reference item's limits, saving rates worked out by hand, energy values and limits of the
// trade-off item, and the design results. The building's attribute answers come from a building
// that answers a fixed table, so the expected texts follow from the numbers alone.
#include "forms/CRptEnergyData.h"
#include "forms/CWorstOpenRoom.h"
#include "forms/CWorstShadeWin.h"

#include "core/model/QuantityFixture.h"
#include "core/rules/TradeOffItemFixture.h"

#include "app/CurWorkSet.h"
#include "foundation/SVeskUtil.h"
#include "records/SEExtShading.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "rules/framework/CRItemAttrib.h"
#include "rules/framework/CReportRule.h"
#include "rules/items/CRShapeCoefItem.h"
#include "rules/items/CRTradeOffItem.h"
#include "settings/CDornOptions.h"
#include "settings/CEGlobalSetting.h"
#include "settings/COpeningType.h"
#include "settings/COutWeaData.h"

#include "draftkernel/SGlobalSetting.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;

// A building whose attribute queries answer a table: value and decimals (-1 keeps the caller's).
class CTableBuilding : public SEBuilding {
public:
  using SEBuilding::CalAttrib;
  int CalAttrib(const std::string& key, double& value, int& flag) override {
    const auto it = answers.find(key);
    if (it == answers.end())
      return -1;
    value = it->second.first;
    if (it->second.second >= 0)
      flag = it->second.second;
    return 1;
  }
  std::map<std::string, std::pair<double, int>> answers;
};

class KeywordResolverTest : public TradeOffItemFixture {
protected:
  void SetUp() override {
    TradeOffItemFixture::SetUp();
    m_building.SetWorkSet(&m_project.WorkSet());
  }
  void TearDown() override {
    m_building.SetWorkSet(nullptr);
    TradeOffItemFixture::TearDown();
  }
  // The project's building data stored (m², m³): a building that answers its volume has them.
  void StoreBuildingData() {
    CCurEnvSetting::BuildingStatData stored;
    stored.buildingArea = 1000.0;
    stored.volume = 12345.678;
    stored.extSurfArea = 3000.0;
    stored.shapeCoe = stored.extSurfArea / stored.volume;
    m_project.Env().SetBuildingStatData(stored);
  }
  // Stored results of kind 7: design and reference "耗冷耗热量" and a quarter of it as "耗冷量".
  void Store(double design, double reference, const std::string& rate = "") {
    LoadStd(1, 7, rate.empty() ? "" : "节能率=" + rate + "\n");
    m_project.SetProject(2, 2);
    SSimResTypeSet req;
    ASSERT_TRUE(SEnSimulators::GetEnSimReqRes(7, req));
    CEngineBuildingScope scope(m_engine);
    m_engine.SetBuilding(&m_project.Building());
    for (auto [kind, value] : {std::pair<int, double>{SEnergySimulator::kDesign, design},
                               std::pair<int, double>{SEnergySimulator::kReference, reference}}) {
      m_engine.m_iBldgKind = kind;
      m_engine.m_Results.clear();
      m_engine.m_Results.AddResults(req);
      m_engine.SetResult(SSimRes::EnC, value);
      m_engine.SetResult(SSimRes::EnC_C, value / 4);
      std::string error;
      ASSERT_TRUE(m_engine.SaveResult(&error)) << error;
    }
    m_engine.m_Results.clear();
  }
  // The text of a keyword; "<none>" when no source answered.
  std::string Key(CRptEnergyData& data, const std::string& keyword) {
    std::string value = "stale";
    const bool ok = data.GetKeyValue(keyword, value);
    if (!ok) {
      EXPECT_EQ(value, "") << keyword;
      return "<none>";
    }
    return value;
  }

  CTableBuilding m_building;
};

} // namespace

TEST(KeywordOrientation, orientation_texts_of_angles) {
  const struct {
    double degrees;
    const char* text;
  } cases[] = {{0, "正东"},         {30, "东偏北30度"}, {45, "北偏东45度"}, {60, "北偏东30度"},
               {90, "正北"},         {180, "正西"},      {270, "正南"},      {350, "东偏南10度"},
               {-10, "东偏南10度"}, {135, "西偏北45度"}, {200, "西偏南20度"}};
  for (const auto& c : cases)
    EXPECT_EQ(GetOrientationText(c.degrees * kRad), c.text) << c.degrees;
  const struct {
    const char* key;
    int decimals;
  } keys[] = {{"采暖期天数", 0}, {"采暖度日数", 0}, {"地上层数", 0}, {"窗墙比-东向", 2}, {"日照", 2}};
  for (const auto& k : keys)
    EXPECT_EQ(GetKeyDecimals(k.key), k.decimals) << k.key;
}

TEST_F(KeywordResolverTest, aliases_and_project_keys) {
  Store(40, 50);
  StoreBuildingData();
  CCurEnvSetting& env = m_project.Env();
  env.SetPrjName("节能楼");
  env.SetDesigner("某设计院");
  env.SetAddress("某路1号");
  env.SetOwner("某业主");
  env.SetConstructor("某施工");
  env.SetCityText("北京-北京");
  env.SetAngle(30 * kRad);
  env.SetBuildingType(1);
  m_building.answers = {{"地上层数", {6, -1}},     {"地下层数", {1, -1}},    {"窗墙比-东向", {0.4, -1}},
                        {"窗墙比-北向", {0.25, 3}}, {"外墙ρ", {0.7, -1}},      {"采暖期天数", {120.4, -1}},
                        {"外窗SC-南向", {0.456, -1}}, {"建筑体积", {12345.678, 1}}};
  AdsOutCapture quiet;
  CRptEnergyData data(&m_building, CReportRule::g_pCurRule);
  const struct {
    const char* key;
    std::string value;
  } cases[] = {
      {"项目名称", "节能楼"},
      {"工程名称", "节能楼"},
      {"项目名称1", "节能楼"},
      {"设计单位", "某设计院"},
      {"设计单位1", "某设计院"},
      {"项目地址", "某路1号"},
      {"设计编号", "某路1号"},
      {"建设单位", "某业主"},
      {"施工单位", "某施工"},
      {"地理位置", "北京-北京"},
      {"工程地点", "北京-北京"},
      {"北向角度", "30"},
      {"北向角度描述", "东偏北30度"},
      {"朝向描述", "西偏南30度"},
      {"建筑体形特征", "条状"},
      {"英文产品名称", archSet.m_sNameEn},
      {"软件全称", "凯沃" + archSet.m_sNameCn + archSet.m_sNameEn},
      {"版本信息", archSet.m_sVersion},
      {"软件版本", archSet.m_sVersion},
      {"结构类型", m_project.WorkSet().GetFrameType()},
      // Aliases resolved as general keys; storeys and days without decimals.
      {"地上建筑层数", "6"},
      {"地下建筑层数", "1"},
      {"东向窗墙比", "0.40"},
      {"北向窗墙比", "0.250"}, // the building's own precision
      {"WallρE", "0.70"},
      {"wallρn", "0.70"},
      {"天数", "120"},
      {"南向外窗综合遮阳系数", "0.46"},
      {"地上体积", "12345.7"},
      {"无此关键字", "<none>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Key(data, c.key), c.value) << c.key;
  env.SetBuildingType(2);
  EXPECT_EQ(Key(data, "建筑体形特征"), "点状");
  env.SetAngle(0);
  EXPECT_EQ(Key(data, "北向角度描述"), "正东");
  EXPECT_EQ(Key(data, "朝向描述"), "正西");
}

// Every alias of the keyword table against the keyword it stands for: each keyword answers a value
// of its own, so an alias read as another keyword shows.
TEST_F(KeywordResolverTest, every_alias_resolves_as_its_keyword) {
  Store(40, 50);
  StoreBuildingData();
  const struct {
    const char* alias;
    const char* keyword;
  } aliases[] = {
      {"地上建筑高度", "地上高度"},
      {"地下建筑高度", "地下高度"},
      {"地上建筑层数", "地上层数"},
      {"地下建筑层数", "地下层数"},
      {"地上体积", "建筑体积"},
      {"天窗屋顶面积之比", "天窗屋顶比"},
      {"天窗屋顶面积比", "天窗屋顶比"},
      {"东向窗墙比", "窗墙比-东向"},
      {"西向窗墙比", "窗墙比-西向"},
      {"南向窗墙比", "窗墙比-南向"},
      {"北向窗墙比", "窗墙比-北向"},
      {"平均窗墙比", "窗墙比-平均"},
      {"WallρE", "外墙ρ"},
      {"WallρW", "外墙ρ"},
      {"WallρS", "外墙ρ"},
      {"WallρN", "外墙ρ"},
      {"东向外墙平均传热系数", "外墙K-东向"},
      {"西向外墙平均传热系数", "外墙K-西向"},
      {"南向外墙平均传热系数", "外墙K-南向"},
      {"北向外墙平均传热系数", "外墙K-北向"},
      {"东向外墙平均热惰性指标", "外墙D-东向"},
      {"西向外墙平均热惰性指标", "外墙D-西向"},
      {"南向外墙平均热惰性指标", "外墙D-南向"},
      {"北向外墙平均热惰性指标", "外墙D-北向"},
      {"东向外窗平均传热系数", "外窗K-东向"},
      {"西向外窗平均传热系数", "外窗K-西向"},
      {"南向外窗平均传热系数", "外窗K-南向"},
      {"北向外窗平均传热系数", "外窗K-北向"},
      {"东向外窗综合遮阳系数", "外窗SC-东向"},
      {"西向外窗综合遮阳系数", "外窗SC-西向"},
      {"南向外窗综合遮阳系数", "外窗SC-南向"},
      {"北向外窗综合遮阳系数", "外窗SC-北向"},
      {"外窗综合遮阳系数", "外窗SC"},
      {"地下室外墙R", "地下墙R"},
      {"楼板K", "采暖与非采暖楼板K"},
      {"冬季最冷月室外平均气温", "最冷月平均外温"},
      {"天数", "采暖期天数"},
      {"室外平均温度", "采暖期平均外温"},
  };
  ASSERT_EQ(std::size(aliases), 38u);
  // Keyword n answers n + 1 + n/100 without a precision of its own: 2 decimals; storey and day
  // counts, without decimals, answer n + 1.
  std::map<std::string, std::string> expected;
  int n = 0;
  for (const auto& a : aliases) {
    const std::string key = a.keyword;
    if (m_building.answers.count(key))
      continue;
    const bool count = key.find("层数") != std::string::npos || key.find("天数") != std::string::npos;
    const double v = count ? n + 1 : n + 1 + n / 100.0;
    m_building.answers[key] = {v, -1};
    expected[key] = StrFormat(count ? "%.0f" : "%.2f", v);
    ++n;
  }
  AdsOutCapture quiet;
  CRptEnergyData data(&m_building, CReportRule::g_pCurRule);
  for (const auto& a : aliases)
    EXPECT_EQ(Key(data, a.alias), expected[a.keyword]) << a.alias << " as " << a.keyword;
}

// The figures of the building data ("SJTQ" stores them with the project) read "－" and why while they
// were never stored, or were stored without the figure, whatever the building answers in their place;
// the reference building has the design building's.
TEST_F(KeywordResolverTest, stored_building_figures_read_missing_and_why_until_stored) {
  Store(40, 50);
  AdsOutCapture quiet;
  CRptEnergyData data(&m_building, CReportRule::g_pCurRule);
  const auto missing = [](const char* why) { return std::string("－（") + why + "）"; };
  const struct {
    const char* what;
    double area, volume, surface; // stored: m², m³, m²
    std::map<std::string, std::string> texts;
  } cases[] = {
      {"never stored",
       0.0,
       0.0,
       0.0,
       {{"体形系数", missing(kNoShapeCoefText)},
        {"体型系数", missing(kNoShapeCoefText)},
        {"参照建筑体形系数", missing(kNoShapeCoefText)},
        {"建筑体积", missing(kNoStoredVolumeText)},
        {"地上体积", missing(kNoStoredVolumeText)},
        {"外表面积", missing(kNoStoredSurfaceText)}}},
      {"stored without a volume",
       1000.0,
       0.0,
       3000.0,
       {{"体形系数", missing(kNoVolumeText)}, {"建筑体积", missing(kVolumeNotWorkedOutText)}, {"外表面积", "3000.00"}}},
      {"stored without a surface",
       1000.0,
       12000.0,
       0.0,
       {{"体形系数", missing(kNoSurfaceText)}, {"建筑体积", "12000.00"}, {"外表面积", missing(kSurfaceNotWorkedOutText)}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CCurEnvSetting::BuildingStatData stored;
    stored.buildingArea = c.area;
    stored.volume = c.volume;
    stored.extSurfArea = c.surface;
    m_project.Env().SetBuildingStatData(stored);
    // The building answers what the project stored, 0 where it stored nothing.
    m_building.answers = {{"体形系数", {c.volume > 0.0 ? c.surface / c.volume : 0.0, -1}},
                          {"建筑体积", {c.volume, -1}},
                          {"外表面积", {c.surface, -1}}};
    for (const auto& [key, text] : c.texts)
      EXPECT_EQ(Key(data, key), text) << key;
  }
}

TEST_F(KeywordResolverTest, climate_zone_from_the_weather_table_or_the_climate_record) {
  Store(40, 50);
  AdsOutCapture quiet;
  CRptEnergyData data(&m_building, CReportRule::g_pCurRule);
  // Without a weather source of the standard: the project's climate record.
  ASSERT_TRUE(CVesStdSetting::g_stdSet.GetWeatherParamFile().empty());
  EXPECT_EQ(Key(data, "气候分区"), m_project.Env().GetQXCS().GetFullRegion());
  // With one: the region of the city's row of the outdoor-climate table.
  LoadStd(1, 7, "[节能评估]\n气象参数=测试气象参数.wd\n");
  COutWeaData& table = COutWeaData::gs_OutWea;
  table.Init(nullptr);
  table.ReadText("北京,54511,2699,94\n");
  ASSERT_NE(table.FindWeaDataByCityName("北京"), nullptr);
  const std::string region = table.FindWeaDataByCityName("北京")->RgnTypeToStr();
  m_project.Env().SetCityText("北京-北京");
  EXPECT_EQ(Key(data, "气候分区"), region);
  // A city text that is not "province-city", or a city missing from the table: the project's climate
  // record, as the report prints it (never an empty cell where the report names the zone).
  m_project.Env().SetCityText("北京");
  EXPECT_EQ(Key(data, "气候分区"), m_project.Env().GetQXCS().GetFullRegion());
  m_project.Env().SetCityText("河北-石家庄");
  EXPECT_EQ(Key(data, "气候分区"), m_project.Env().GetQXCS().GetFullRegion());
  // A row without CDD26 in the cold zone says what it lacks instead of reading as 寒冷A区.
  table.ReadText("无冷城,1,3000, \n");
  m_project.Env().SetCityText("某省-无冷城");
  EXPECT_EQ(Key(data, "气候分区"), "寒冷地区(无空调度日数CDD26数据, 子区未知)");
  table.Init(nullptr);
}

TEST_F(KeywordResolverTest, reference_building_window_ratio_is_the_limit_unless_the_design_keeps_below_it) {
  Store(40, 50);
  CRTradeOffItem& item = Load("ITEM RefBuilding \"参照建筑\" { DECLARE \"窗墙比-东向\" AS WE PREC 2; "
                              "DECLARE \"外墙K\" AS K PREC 3; }");
  const struct {
    double design;
    const char* text;
  } cases[] = {{0.40, "0.35"}, {0.30, "0.30"}};
  for (const auto& c : cases) {
    m_building.answers = {{"窗墙比-东向", {c.design, -1}}, {"外墙K", {0.5, -1}}, {"体形系数", {0.3, -1}}};
    AdsOutCapture quiet;
    CRptEnergyData data(&m_building, CReportRule::g_pCurRule);
    ASSERT_EQ(data.GetTradeOffItem(), &item);
    ASSERT_NE(data.GetRefItem(), nullptr);
    CRItemAttrib* ratio = data.GetRefItem()->FindAttribByKey("窗墙比-东向");
    ASSERT_NE(ratio, nullptr);
    ratio->m_dLimit = 0.35;
    CRItemAttrib* k = data.GetRefItem()->FindAttribByKey("外墙K");
    ASSERT_NE(k, nullptr);
    k->m_dValue = 0.45;
    k->m_state = CRItemAttrib::kComputed;
    EXPECT_EQ(Key(data, "参照建筑窗墙比-东向"), c.text) << c.design;
    // Another attribute of the reference item: its value with its precision.
    EXPECT_EQ(Key(data, "参照建筑外墙K"), "0.450");
    // The design building does not know the key: not answered.
    EXPECT_EQ(Key(data, "参照建筑无此属性"), "<none>");
  }
}

TEST_F(KeywordResolverTest, reference_keys_without_a_reference_item_are_answered_empty) {
  Store(40, 50);
  m_building.answers = {{"窗墙比-东向", {0.4, -1}}};
  AdsOutCapture quiet;
  CRptEnergyData data(&m_building, CReportRule::g_pCurRule); // no trade-off item in the rule
  ASSERT_EQ(data.GetRefItem(), nullptr);
  EXPECT_EQ(Key(data, "参照建筑窗墙比-东向"), "");
  // The comparison building's stored result by name comes first.
  EXPECT_EQ(Key(data, "参照建筑耗冷量"), StrFormat("%.2f", 50.0 / 4));
}

TEST_F(KeywordResolverTest, saving_rates_from_stored_results_are_multiplied_once) {
  Store(40, 50, "0.5");
  AdsOutCapture quiet;
  CRptEnergyData data(&m_building, CReportRule::g_pCurRule);
  ASSERT_EQ(data.GetTradeOffItem(), nullptr);
  const std::string kind = "耗冷耗热量";
  // (1 - 40/50) = 0.2 → "20.00%"; against the base building 50 / 0.5 = 100: (1 - 40/100) → "60.00%".
  EXPECT_EQ(Key(data, "节能率" + kind), "20.00%");
  EXPECT_EQ(Key(data, "节能率B" + kind), "60.00%");
  // Quarter figures, same rate.
  EXPECT_EQ(Key(data, "节能率耗冷量"), "20.00%");
  // Without a trade-off item there is no item rate: not a rate of 0, but the text the energy result
  // page shows for it.
  EXPECT_EQ(Key(data, "节能率"), "-");
  EXPECT_EQ(Key(data, "节能率Ref"), "-");
  EXPECT_EQ(Key(data, "节能率base"), "-");
  // An unknown kind is not handled as a rate, and nothing else knows it.
  EXPECT_EQ(Key(data, "节能率无此能耗"), "<none>");
  // Design, comparison and base results by name.
  EXPECT_EQ(Key(data, "耗冷量"), "10.00");
  EXPECT_EQ(Key(data, "参照建筑" + kind), "50.00");
  EXPECT_EQ(Key(data, "基础建筑" + kind), "100.00");
}

TEST_F(KeywordResolverTest, trade_off_item_energy_values_rates_and_limits) {
  LoadStd(1, 7, "节能率=0.5\n");
  m_project.SetProject(2, 2);
  Figures(SSimRes::EnC, 40, 50);
  CRTradeOffItem& item = Load(std::string("Prec = 1; // PREC is a keyword of the scanner\n") + kWithRef);
  item.m_bUseStoredResults = false;
  const Outcome o = Run(item);
  ASSERT_TRUE(o.evaluated) << o.out;
  ASSERT_DOUBLE_EQ(item.GetEd1(), 40);
  ASSERT_DOUBLE_EQ(item.GetEr1(), 50);
  AdsOutCapture quiet;
  CRptEnergyData data(&m_building, CReportRule::g_pCurRule);
  ASSERT_EQ(data.GetTradeOffItem(), &item);
  const std::string kind = SVeskUtil::GetECKindStr(m_project.WorkSet().GetEnType());
  // The item's figures with its one decimal; the base building 50 / 0.5.
  EXPECT_EQ(Key(data, kind), "40.0");
  EXPECT_EQ(Key(data, "参照建筑" + kind), "50.0");
  EXPECT_EQ(Key(data, "基础建筑" + kind), "100.0");
  // 1 - 40/50 and 1 - 40/100, each multiplied by 100 once.
  EXPECT_EQ(Key(data, "节能率Ref"), "20.00%");
  EXPECT_EQ(Key(data, "节能率"), "60.00%");
  EXPECT_EQ(Key(data, "节能率Base"), "60.00%");
  EXPECT_EQ(Key(data, "节能率" + kind), "20.00%");
  EXPECT_EQ(Key(data, "节能率B" + kind), "60.00%");
  // A figure below 0.001 reads "未计算"; no base figure without the standard's rate.
  item.SetFigures(0.0, 50.0, 0.0, 0.0);
  EXPECT_EQ(Key(data, kind), "未计算");
  LoadStd(1, 7, "节能率=0\n"); // a standard without a saving rate
  EXPECT_EQ(Key(data, "基础建筑" + kind), "未计算");
}

TEST_F(KeywordResolverTest, design_results_dash_for_air_source_plants_and_total_energy_in_label_mode) {
  Store(40, 50);
  TestSettings().buildingArea = [](const SEBuilding&) { return 200.0; };
  AdsOutCapture quiet;
  CRptEnergyData data(&m_building, CReportRule::g_pCurRule);
  EXPECT_EQ(Key(data, "耗冷耗热量"), "40.00");
  EXPECT_EQ(Key(data, "总耗冷耗热量"), "8000.00");
  // "总能耗" is no result name here and only label mode looks further.
  EXPECT_EQ(Key(data, "总能耗"), "<none>");
  TestSettings().buildingArea = nullptr;
}

// ---- Envelope keywords ----

TEST(KeywordOrientedKeys, orientation_suffixes) {
  const struct {
    const char* keyword;
    bool ok;
    int orient;
  } cases[] = {{"外窗面积", true, -1},         {"外窗面积-平均", true, -1},   {"外窗面积-东向", true, 0},
               {"外窗面积－东向", true, 0},     {"外窗面积-南向", true, 1},    {"外窗面积-西向", true, 2},
               {"外窗面积-北向", true, 3},      {"外窗面积-北向墙", true, 3},  {"外窗面积东向", false, -1},
               {"外窗面积-", false, -1},        {"外窗面积-上", false, -1},    {"外窗", false, -1}};
  for (const auto& c : cases) {
    int orient = 99;
    EXPECT_EQ(ParseOrientedKey(c.keyword, "外窗面积", orient), c.ok) << c.keyword;
    if (c.ok) {
      EXPECT_EQ(orient, c.orient) << c.keyword;
    }
  }
  const char* text = "外窗面积-东向";
  const char* cursor = text;
  EXPECT_FALSE(MatchPrefix(cursor, "外墙"));
  EXPECT_EQ(cursor, text);
  EXPECT_TRUE(MatchPrefix(cursor, "外窗面积"));
  EXPECT_STREQ(cursor, "-东向");
}

namespace {

class EnvelopeKeyTest : public TradeOffItemFixture {
protected:
  void SetUp() override {
    TradeOffItemFixture::SetUp();
    Store();
    SEBuilding& b = m_qb.Building();
    b.SetWorkSet(&m_project.WorkSet());
    SEStorey* s1 = m_qb.AddStorey(1);
    SEStorey* s12 = m_qb.AddStorey(12, 1, 33.0);
    SESpace* room1 = m_qb.AddSpace(s1, "办公", true, 60.0);
    SESpace* room12 = m_qb.AddSpace(s12, "办公", true, 60.0);
    east = m_qb.AddWall(s1, room1, 10, 0, 10, 6, 0.0, Vesk::kEast);
    south = m_qb.AddWall(s1, room1, 0, 0, 10, 0, -1.5707963267948966, Vesk::kSouth);
    east12 = m_qb.AddWall(s12, room12, 10, 0, 10, 6, 0.0, Vesk::kEast);
    m_qb.AddWindow(east, 2.0, 1.5)->SetLabel("C1");
    southWin = m_qb.AddWindow(south, 1.0, 1.5);
    southWin->SetLabel("C1");
    m_qb.AddWindow(east12, 1.2, 1.5)->SetLabel("C2");
    for (auto [label, level] : {std::pair{"C1", 4}, std::pair{"C2", 2}}) {
      auto* type = new COpeningType;
      type->SetLabel(label);
      type->SetGlazType(COpeningType::GT_WINDOW);
      type->SetSealLevel(level);
      m_project.WorkSet().m_openingTypes.Append(type);
    }
  }
  void TearDown() override {
    m_qb.Building().SetWorkSet(nullptr);
    TradeOffItemFixture::TearDown();
  }
  void Store() { LoadStd(1, 7); }
  std::string Env(CRptEnergyData& data, const std::string& keyword) {
    std::string value = "stale";
    if (!data.ResolveEnvelopeKey(keyword, value))
      return "<none>";
    return value;
  }
  void AddStruct(const char* group, int id, double k) {
    TStructLib& lib = m_project.WorkSet().m_structLib;
    TItemGroup* grp = lib.GetStructGroup(group);
    if (!grp) {
      grp = new TItemGroup(group);
      grp->SetParent(&lib);
      lib.AddTail(grp);
    }
    auto* st = new TMatStruct(std::string("构造") + std::to_string(id));
    st->SetIdText(std::to_string(id));
    st->SetUValue(k);
    st->SetParent(grp);
    grp->AddTail(st);
  }
  QuantityBuilding m_qb;
  SEWall* east = nullptr;
  SEWall* south = nullptr;
  SEWall* east12 = nullptr;
  SEWindow* southWin = nullptr;
};

} // namespace

TEST_F(EnvelopeKeyTest, window_areas_by_orientation_and_suffix) {
  AdsOutCapture quiet;
  CRptEnergyData data(&m_qb.Building(), CReportRule::g_pCurRule);
  // 2 × 1.5 and 1.2 × 1.5 to the east, 1 × 1.5 to the south.
  const double east = 2.0 * 1.5 + 1.2 * 1.5, south = 1.0 * 1.5;
  const struct {
    const char* keyword;
    std::string value;
  } cases[] = {
      {"外窗面积", StrFormat("%.2f", east + south)},
      {"外窗面积-平均", StrFormat("%.2f", east + south)},
      {"外窗面积-东向", StrFormat("%.2f", east)},
      {"外窗面积－东向", StrFormat("%.2f", east)},
      {"外窗面积-南向", StrFormat("%.2f", south)},
      {"外窗面积-北向", ""}, // no window: answered empty
      {"外窗面积东向", "<none>"},
      // Without an opening type's ratio the openable part is 0.3 of the window.
      {"外窗开启面积-东向", StrFormat("%.2f", 0.3 * east)},
      {"外窗开启比-南向", "0.30"},
      {"外窗开启比-北向", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Env(data, c.keyword), c.value) << c.keyword;
}

TEST_F(EnvelopeKeyTest, worst_seal_levels_by_storey_range_and_their_permeabilities) {
  AdsOutCapture quiet;
  CRptEnergyData data(&m_qb.Building(), CReportRule::g_pCurRule);
  COpeningType high, low; // the levels of C1 (storey 1) and C2 (storey 12)
  high.SetSealLevel(4);
  low.SetSealLevel(2);
  const int h = high.GetSealLevel(), l = low.GetSealLevel();
  ASSERT_EQ(h, 4);
  ASSERT_EQ(l, 2);
  const struct {
    const char* keyword;
    std::string value;
  } cases[] = {
      {"最不利外窗气密性等级", "2"}, // C2 on storey 12 is the worse
      {"最不利外窗气密性等级1～9", "4"},
      {"最不利外窗气密性等级10～", "2"},
      {"最不利外窗气密性等级1～6", "4"},
      {"最不利外窗气密性等级7～", "2"},
      {"最不利外窗单位缝长指标1～9", StrFormat("%.1f", high.GetFlowPerLen())},
      {"最不利外窗单位缝长指标10～", StrFormat("%.1f", low.GetFlowPerLen())},
      {"最不利外窗单位面积指标1～9", StrFormat("%.1f", high.GetFlowPerArea())},
      {"最不利外窗单位面积指标10～", StrFormat("%.1f", low.GetFlowPerArea())},
      {"最不利幕墙气密性等级", "<none>"}, // no curtain wall
  };
  for (const auto& c : cases)
    EXPECT_EQ(Env(data, c.keyword), c.value) << c.keyword;
  // A storey range without windows leaves the keywords of that range unanswered.
  m_qb.Building().GetStoreys()[1].SetStoreyIndex(5);
  EXPECT_EQ(Env(data, "最不利外窗气密性等级10～"), "<none>");
}

TEST_F(EnvelopeKeyTest, plant_names_of_the_simulation_parameters) {
  CDornOptions& opt = m_project.WorkSet().m_dornOptions;
  opt.SimuParaDesin.HST = 1;
  opt.SimuParaRef.HST = 0;
  AdsOutCapture quiet;
  CRptEnergyData data(&m_qb.Building(), CReportRule::g_pCurRule);
  EXPECT_EQ(Env(data, "热源类型Desin"), CDornSimuPara::GetHeatSourceName(1));
  EXPECT_EQ(Env(data, "热源类型Ref"), CDornSimuPara::GetHeatSourceName(0));
  EXPECT_EQ(Env(data, "冷源效率名Desin"), opt.SimuParaDesin.GetColdRateName());
  EXPECT_EQ(Env(data, "无此关键字"), "<none>");
  // Energy-calculation attributes with "%g", and the boiler efficiency in percent.
  opt.SimuParaDesin.BE = 0.856;
  opt.SimuParaRef.EnPerECW = 0.0241;
  EXPECT_EQ(Env(data, "锅炉热效率"), "0.856");
  EXPECT_EQ(Env(data, "冷水系统输送能效比-参照"), "0.0241");
  EXPECT_EQ(Env(data, "锅炉热效率﹪"), "86%");
  opt.SimuParaDesin.BE = 0.0005;
  EXPECT_EQ(Env(data, "锅炉热效率﹪"), "");
}

TEST_F(EnvelopeKeyTest, infill_walls_and_thermal_bridges_by_construction_group) {
  m_project.WorkSet().m_structLib.Clear();
  AddStruct("外墙", 1, 0.5);
  AddStruct("梁柱", 11, 1.5);
  east->SetStructId(1);
  east12->SetStructId(1);
  south->SetStructId(11); // a beam-and-column construction
  AdsOutCapture quiet;
  CRptEnergyData data(&m_qb.Building(), CReportRule::g_pCurRule);
  EXPECT_EQ(Env(data, "填充外墙K-东向"), "0.50");
  EXPECT_EQ(Env(data, "热桥K-南向"), "1.50");
  EXPECT_EQ(Env(data, "热桥面积-东向"), ""); // answered empty
  EXPECT_EQ(Env(data, "填充外墙面积-南向"), "");
  // The whole building: the two parts share the external walls, each K its own.
  const double infill = std::stod(Env(data, "填充外墙面积"));
  const double bridge = std::stod(Env(data, "热桥面积"));
  EXPECT_GT(infill, 0.0);
  EXPECT_GT(bridge, 0.0);
  EXPECT_NEAR(infill, std::stod(Env(data, "填充外墙面积-东向")), 0.006);
  EXPECT_NEAR(bridge, std::stod(Env(data, "热桥面积-南向")), 0.006);
  EXPECT_EQ(Env(data, "填充外墙K"), "0.50");
  EXPECT_EQ(Env(data, "热桥K"), "1.50");
  // A wall whose construction is not in the library counts in both parts.
  south->SetStructId(99);
  CRptEnergyData again(&m_qb.Building(), CReportRule::g_pCurRule);
  EXPECT_EQ(Env(again, "填充外墙面积-南向"), Env(again, "热桥面积-南向"));
  EXPECT_NE(Env(again, "热桥面积-南向"), "");
}

TEST_F(KeywordResolverTest, stored_results_by_display_name) {
  Store(40, 50);
  AdsOutCapture out;
  CRptEnergyData data(&m_building, CReportRule::g_pCurRule);
  EXPECT_EQ(Key(data, "能耗_耗冷量"), "10.00");
  EXPECT_EQ(Key(data, "能耗_参照建筑_耗冷量"), "12.50");
  EXPECT_EQ(Key(data, "能耗_无此结果"), "<none>");
}

namespace {

SEExtShading Slab(double ah, double av, double dh) {
  SEExtShading s(SEExtShading::kSlab);
  s.Slab.Ah = ah;
  s.Slab.Eh = 0;
  s.Slab.Av = av;
  s.Slab.Ev = 0;
  s.Slab.Dh = dh;
  return s;
}

} // namespace

TEST(KeywordWorstShade, shading_kind_texts_and_projections) {
  SEExtShading vertical(SEExtShading::kShutter), horizontal(SEExtShading::kShutter);
  vertical.Shutter.Type = 1;
  vertical.Shutter.Extrude = 150;
  horizontal.Shutter.Type = 0;
  horizontal.Shutter.Extrude = 120;
  const struct {
    const char* why;
    SEExtShading shading;
    bool envShading;
    const char* kind;
    double h, v, b;
  } cases[] = {
      {"overhang", Slab(500, 0, 0), false, "水平", 500, 0, 0},
      {"fins", Slab(0, 300, 0), false, "垂直", 0, 300, 0},
      {"baffle", Slab(0, 0, 300), false, "挡板", 0, 0, 300},
      {"overhang and baffle", Slab(500, 0, 300), false, "综合", 500, 0, 300},
      {"fins and overhang", Slab(400, 200, 0), false, "综合", 400, 200, 0},
      {"no part", Slab(0, 0, 0), false, "无", 0, 0, 0},
      {"vertical louvres", vertical, false, "百叶", 0, 150, 0},
      {"horizontal louvres", horizontal, false, "百叶", 120, 0, 0},
      {"movable", SEExtShading(SEExtShading::kUserInput), false, "活动遮阳", 0, 0, 0},
      {"environment", SEExtShading(SEExtShading::kUserInput), true, "环境遮阳", 0, 0, 0},
      {"none", SEExtShading(SEExtShading::kNone), true, "无", 0, 0, 0},
  };
  QuantityBuilding qb;
  for (const auto& c : cases) {
    CWorstShadeWin worst(qb.Building(), 0); // no window: the starting texts
    EXPECT_EQ(worst.m_sKind, "无");
    EXPECT_EQ(worst.m_dSD, 1.0);
    worst.TakeShading(c.shading, c.envShading);
    EXPECT_EQ(worst.m_sKind, c.kind) << c.why;
    EXPECT_EQ(worst.m_dHorizontal, c.h) << c.why;
    EXPECT_EQ(worst.m_dVertical, c.v) << c.why;
    EXPECT_EQ(worst.m_dBaffle, c.b) << c.why;
  }
}

TEST_F(EnvelopeKeyTest, worst_shaded_window_keywords) {
  southWin->SetShading(Slab(500, 0, 300));
  m_project.WorkSet().SetUseEnvShading(false);
  AdsOutCapture quiet;
  CRptEnergyData data(&m_qb.Building(), CReportRule::g_pCurRule);
  EXPECT_EQ(Env(data, "南向最不利遮阳外窗编号"), "C1");
  EXPECT_EQ(Env(data, "南向最不利遮阳外窗遮阳形式"), "综合");
  EXPECT_EQ(Env(data, "南向最不利遮阳外窗水平挑出"), "500.00");
  EXPECT_EQ(Env(data, "南向最不利遮阳外窗垂直挑出"), ""); // no fins: answered empty
  EXPECT_EQ(Env(data, "南向最不利遮阳外窗挡板挑出"), "300.00");
  double sd = 0.0;
  ASSERT_EQ(m_qb.Building().CalMinOriSDWin(Vesk::kSouth, sd, 1), southWin);
  EXPECT_EQ(Env(data, "南向最不利遮阳外窗SD"), StrFormat("%.2f", sd));
  // No window to the north: every keyword of it answered empty.
  EXPECT_EQ(Env(data, "北向最不利遮阳外窗编号"), "");
  EXPECT_EQ(Env(data, "北向最不利遮阳外窗遮阳形式"), "");
  EXPECT_EQ(Env(data, "北向最不利遮阳外窗SD"), "");
  EXPECT_EQ(Env(data, "上向最不利遮阳外窗编号"), "<none>");
}

TEST_F(EnvelopeKeyTest, worst_room_keys_are_answered_empty_without_such_a_room) {
  // No window-to-floor or openable figures without rooms that count: the room keys are empty.
  QuantityBuilding bare;
  bare.Building().SetWorkSet(&m_project.WorkSet());
  AdsOutCapture quiet;
  CRptEnergyData data(&bare.Building(), CReportRule::g_pCurRule);
  for (const char* key : {"最不利开启房间名称ogoh", "主要房间最不利开启房间功能ogoh", "最不利开启房间开地比mc",
                          "最不利窗地比房间名称wg", "主要房间最不利窗地比房间窗地比wg"})
    EXPECT_EQ(Env(data, key), "") << key;
  EXPECT_EQ(Env(data, "主要房间最不利遮阳外窗编号"), "<none>");
  bare.Building().SetWorkSet(nullptr);
}

TEST(KeywordWorstOpenRoom, the_openable_to_floor_room_below_0_8_else_the_openable_to_opening_room) {
  QuantityBuilding qb;
  SEStorey* s = qb.AddStorey(1);
  SESpace* toFloor = qb.AddSpace(s, "卧室");
  SESpace* toHole = qb.AddSpace(s, "起居室");
  const struct {
    double ratio;
    bool first;
  } cases[] = {{0.75, true}, {0.85, false}, {0.794, true}, {0.796, true}, {0.799, true}, {0.8, false}}; // 0.796 is below 0.8 by full value
  for (const auto& c : cases)
    EXPECT_EQ(CWorstOpenRoom::Choose(toFloor, c.ratio, toHole), c.first ? toFloor : toHole) << c.ratio;
  // Without a room of the first kind the second is taken.
  EXPECT_EQ(CWorstOpenRoom::Choose(nullptr, 0.1, toHole), toHole);
}
