// AntiHotTablesSZTest.cpp - the rows of the roof anti-heat table: which roofs are tested, their inner
// surface temperatures against a computation made here, and a city without summer temperatures.
#include "city/CEnergyReportSZ.h"
#include "city/CRoofReportSZ.h"
#include "city/CWallReportSZ.h"
#include "city/SAntiHotRow.h"

#include "../../platform/office/OfficeTestSupport.h"

#include "app/CurWorkSet.h"
#include "library/CompareFloat.h"
#include "library/TItemGroup.h"
#include "library/TMatLayer.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "library/TPeriodicThermal.h"
#include "model/SCalItem.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CQxcsItemEx.h"

#include "CSunRadDataMap.h"

#include "office/RunningPrograms.h"
#include "office/WordDocument.h"
#include "office/WordRange.h"
#include "office/WordTable.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>

namespace {

class CRoofGiven : public CRoofReportSZ {
public:
  CRoofGiven(CEnergyReportSZ* report, std::vector<TMatStruct*> structs) : CRoofReportSZ(report), m_given(std::move(structs)) {}
  bool Collect() override {
    m_items.Reset();
    m_structs = m_given;
    for (std::size_t i = 0; i < m_given.size(); ++i) {
      auto* item = new SCalItem();
      item->m_dWeight = 10.0;
      m_items.Append(item);
    }
    return !m_given.empty();
  }

private:
  std::vector<TMatStruct*> m_given;
};

class AntiHotTablesSZ : public ::testing::Test {
protected:
  void SetUp() override {
    m_city = GetCurEnvSetting().GetQXCS();
    m_cityName = GetCurEnvSetting().GetCity();
    m_type = GetCurEnvSetting().GetProjectType();
    GetCurEnvSetting().SetCityText("广东-深圳");
    GetCurEnvSetting().GetQXCS().m_sProvince = "广东";
    GetCurEnvSetting().GetQXCS().m_sCity = "深圳";
    // The shipped radiation table lists no city: each test says whether Shenzhen has data.
    g_qel_mapRad.Unload();
  }
  // Summer radiation of Shenzhen for the test (fixture values: a sine day from 6 to 18 h with peaks
  // of 600 W/m² on the roof and 450 W/m² on the walls).
  // The table is read from an installation of its own and stays loaded for the test.
  void GiveCityRadiation() {
    CSunRadDataMap map;
    CSunRadData& data = map.Entry("深圳");
    for (int code = 1; code <= 4; ++code)
      for (int h = 6; h <= 18; ++h)
        data.SetValue(code, h, std::round((code == 1 ? 600.0 : 450.0) * std::sin(std::numbers::pi * (h - 6) / 12.0)));
    const std::string root = g_sAppRoot;
    g_sAppRoot = m_radRoot.Path() + "/";
    std::filesystem::create_directories(m_radRoot.Path() + "/sys");
    const bool written = map.OutputToIni("CitySunRad.ini");
    g_qel_mapRad.Unload();
    GetRadMap();
    g_sAppRoot = root;
    ASSERT_TRUE(written);
    ASSERT_TRUE(GetCurEnvSetting().GetQXCS().HasSolarRadData());
  }
  officetest::TempFolder m_radRoot;
  void TearDown() override {
    m_report.reset();
    office::QuitAllPrograms();
    g_qel_mapRad.Unload();
    GetCurEnvSetting().GetQXCS() = m_city;
    GetCurEnvSetting().SetCityText(m_cityName);
    GetCurEnvSetting().SetProjectType(m_type);
    for (TMaterial* m : m_mats)
      delete m;
  }
  void Open(bool publicBuilding) {
    GetCurEnvSetting().SetProjectType(publicBuilding ? CCurEnvSetting::PT_PUBLIC : CCurEnvSetting::PT_RESIDENTIAL);
    m_report = std::make_unique<CEnergyReportSZ>(nullptr, nullptr);
  }
  // A one-layer roof of concrete with D set as given.
  TMatStruct* Roof(const char* name, int mm, double d) {
    auto* st = new TMatStruct(name);
    st->SetParent(&m_group);
    st->SetUsageName("屋顶");
    m_group.AddTail(st);
    auto* m = new TMaterial("钢筋混凝土");
    m->SetConductivity(1.74);
    m->SetHeatStoreCoef(17.2);
    m_mats.push_back(m);
    TMatLayer layer;
    layer.SetThick(mm);
    layer.SetAdjust(1.0);
    layer.SetMaterial(m, false);
    st->GetLayers().AddTail(layer);
    st->SetUValue(st->CalcK());
    st->SetDValue(d);
    return st;
  }

  CQxcsItemEx m_city;
  std::string m_cityName;
  int m_type = 0;
  TItemGroup m_group{"屋顶"};
  std::vector<TMaterial*> m_mats;
  std::unique_ptr<CEnergyReportSZ> m_report;
};

} // namespace

TEST_F(AntiHotTablesSZ, residential_roofs_below_D_2_5_are_tested_at_the_citys_temperatures) {
  CQxcsItemEx& city = GetCurEnvSetting().GetQXCS();
  ASSERT_TRUE(city.SetFieldText("MaxTemp", "35.5"));
  ASSERT_TRUE(city.SetFieldText("AvgTemp", "29.0"));
  GiveCityRadiation();
  TMatStruct* light = Roof("轻屋面", 120, 2.4);
  TMatStruct* heavy = Roof("重屋面", 300, 2.6);
  Open(false);
  CRoofGiven roofs(m_report.get(), {light, heavy});
  ASSERT_TRUE(roofs.Collect());
  AdsOutCapture out;
  const SZVerdict v = roofs.CollectAntiHotRows();
  EXPECT_EQ(out.Text().find("没有夏季室外最高温度"), std::string::npos);
  ASSERT_EQ(roofs.AntiHotRows().size(), 1u) << "D 2.6 is not tested in a residential book";
  const SAntiHotRow& row = roofs.AntiHotRows()[0];
  EXPECT_EQ(row.construction, light);
  EXPECT_EQ(row.orient, 4);
  ASSERT_TRUE(row.outdoorMax && row.innerMax);
  EXPECT_DOUBLE_EQ(*row.outdoorMax, 35.5);
  // The inner surface maximum by the periodic heat transfer of the construction, worked out here.
  const SSummerClimate climate = SSummerClimate::FromRecord(city, light->GetRou(true), light->CalMatK_Summer(),
                                                            veskSet.GetGRJS_LimitBeltaInTable());
  const double inner = TPeriodicThermal(*light).CalcInnerSurfMaxT(Vesk::kUp, climate);
  EXPECT_DOUBLE_EQ(*row.innerMax, inner);
  EXPECT_EQ(v, CompareFloat(inner, 35.5, 3) <= 0 ? SZVerdict::kPass : SZVerdict::kFail);

  Open(true);
  CRoofGiven pub(m_report.get(), {light, heavy});
  ASSERT_TRUE(pub.Collect());
  pub.CollectAntiHotRows();
  EXPECT_EQ(pub.AntiHotRows().size(), 2u) << "a public book tests every roof";
}

TEST_F(AntiHotTablesSZ, a_city_without_summer_temperatures_gives_unknown_rows_and_names_the_city) {
  CQxcsItemEx& city = GetCurEnvSetting().GetQXCS();
  ASSERT_TRUE(city.SetFieldText("MaxTemp", ""));
  ASSERT_TRUE(city.SetFieldText("AvgTemp", ""));
  ASSERT_EQ(city.GetEncSummerAvgTemp(), 0.0) << "the fixture record has no summer ventilation temperature";
  Open(false);
  // Written into a table of the template's two rows.
  ASSERT_TRUE(m_report->m_writer.Open(""));
  m_report->m_writer.InsertTable(2, 5, 1);
  ASSERT_EQ(m_report->m_writer.AddBookmark("屋面隔热验算表"), 1);
  CRoofGiven roofs(m_report.get(), {Roof("轻屋面", 120, 2.4)});
  ASSERT_TRUE(roofs.Collect());
  AdsOutCapture out;
  EXPECT_EQ(roofs.CollectAntiHotRows(), SZVerdict::kUnknown);
  EXPECT_EQ(out.Text(), "\n 广东-深圳没有夏季室外最高温度和平均温度，隔热验算未知结论\n");
  ASSERT_TRUE(WriteAntiHotRowsSZ(*m_report, "屋面隔热验算表", roofs.AntiHotRows(), false));
  const office::Table t = m_report->m_writer.GetDocument()->TableItem(1);
  ASSERT_EQ(t.RowCount(), 2);
  EXPECT_EQ(t.CellText(2, 4), "--");
  EXPECT_EQ(t.CellText(2, 5), "--");
  EXPECT_EQ(t.CellText(2, 2), "2.400");
}

// Without the city's solar radiation the inner surface maximum cannot be worked out: the rows keep
// the outdoor maximum, their inner maximum and verdict are unknown, and the command line says why
// once, not once per radiation look-up.
TEST_F(AntiHotTablesSZ, a_city_without_solar_radiation_gives_unknown_rows_and_says_so_once) {
  CQxcsItemEx& city = GetCurEnvSetting().GetQXCS();
  ASSERT_TRUE(city.SetFieldText("MaxTemp", "35.5"));
  ASSERT_TRUE(city.SetFieldText("AvgTemp", "29.0"));
  ASSERT_FALSE(city.HasSolarRadData());
  Open(false);
  CRoofGiven roofs(m_report.get(), {Roof("轻屋面", 120, 2.4), Roof("薄屋面", 80, 1.6)});
  ASSERT_TRUE(roofs.Collect());
  AdsOutCapture out;
  EXPECT_EQ(roofs.CollectAntiHotRows(), SZVerdict::kUnknown);
  const std::string said = out.Text();
  const std::string why = "\n 广东-深圳没有太阳辐射数据，隔热验算未知结论\n";
  EXPECT_NE(said.find(why), std::string::npos) << said;
  EXPECT_EQ(said.find(why), said.rfind(why)) << said;
  EXPECT_EQ(said.find("该城市没有太阳辐射数据"), std::string::npos) << said;
  ASSERT_EQ(roofs.AntiHotRows().size(), 2u);
  for (const SAntiHotRow& row : roofs.AntiHotRows()) {
    ASSERT_TRUE(row.outdoorMax);
    EXPECT_DOUBLE_EQ(*row.outdoorMax, 35.5);
    EXPECT_FALSE(row.innerMax) << row.label;
    EXPECT_EQ(row.pass, SZVerdict::kUnknown) << row.label;
  }
}

namespace {

// The wall section with its east and west walls given.
class CWallSidesGiven : public CWallReportSZ {
public:
  using CWallReportSZ::CWallReportSZ;
  void Add(bool east, TMatStruct* s, int kind) {
    auto* item = new SCalItem();
    item->m_iType = kind;
    item->m_dWeight = 10.0;
    (east ? m_east : m_west).Append(item);
    (east ? m_eastStructs : m_westStructs).push_back(s);
  }
};

} // namespace

TEST_F(AntiHotTablesSZ, wall_rows_east_then_west_without_beams_and_untested_walls) {
  CQxcsItemEx& city = GetCurEnvSetting().GetQXCS();
  ASSERT_TRUE(city.SetFieldText("MaxTemp", "35.5"));
  ASSERT_TRUE(city.SetFieldText("AvgTemp", "29.0"));
  // A one-layer wall of the group (which owns it) with K and D set as given.
  auto wall = [&](const char* name, double k, double d, TItemGroup& group) {
    auto* st = new TMatStruct(name);
    st->SetParent(&group);
    st->SetUsageName("外墙");
    group.AddTail(st);
    auto* m = new TMaterial("加气混凝土");
    m->SetConductivity(0.22);
    m->SetHeatStoreCoef(3.59);
    m_mats.push_back(m);
    TMatLayer layer;
    layer.SetThick(200);
    layer.SetAdjust(1.0);
    layer.SetMaterial(m, false);
    st->GetLayers().AddTail(layer);
    st->SetUValue(k);
    st->SetDValue(d);
    return st;
  };
  TItemGroup walls("加气块外墙"), beams("热桥梁");
  TMatStruct* tested = wall("加气块墙", 1.2, 2.7, walls);  // D in [2.5, 3.0), K in (1.0, 1.5)
  TMatStruct* heavy = wall("砖墙", 1.2, 3.2, walls);       // D 3.2: not tested
  TMatStruct* beam = wall("圈梁", 1.8, 2.0, beams);        // a lintel group, item kind 0
  Open(false);
  CWallSidesGiven section(m_report.get());
  section.Add(true, tested, SCalItem::kElement);
  section.Add(true, heavy, SCalItem::kElement);
  section.Add(true, beam, SCalItem::kGirder); // beams and columns are left out
  section.Add(false, beam, SCalItem::kElement);
  SZVerdict east = SZVerdict::kFail, west = SZVerdict::kFail;
  AdsOutCapture out;
  section.CollectAntiHotRows(east, west);
  const std::vector<SAntiHotRow>& rows = section.AntiHotRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].label, "东向加气块外墙");
  EXPECT_EQ(rows[0].orient, 0);
  EXPECT_EQ(rows[1].label, "西向外墙");
  EXPECT_EQ(rows[1].orient, 2);
  EXPECT_EQ(east, rows[0].pass);
  EXPECT_EQ(west, rows[1].pass);
}

// The roof and wall tables of one book read the same city: what the city lacks is said once.
TEST_F(AntiHotTablesSZ, the_tables_of_one_book_say_what_the_city_lacks_once) {
  CQxcsItemEx& city = GetCurEnvSetting().GetQXCS();
  ASSERT_TRUE(city.SetFieldText("MaxTemp", "35.5"));
  ASSERT_TRUE(city.SetFieldText("AvgTemp", "29.0"));
  ASSERT_FALSE(city.HasSolarRadData());
  Open(false);
  CRoofGiven roofs(m_report.get(), {Roof("轻屋面", 120, 2.4)});
  ASSERT_TRUE(roofs.Collect());
  CWallSidesGiven walls(m_report.get());
  walls.Add(true, Roof("薄墙", 80, 1.6), SCalItem::kElement);
  AdsOutCapture out;
  EXPECT_EQ(roofs.CollectAntiHotRows(), SZVerdict::kUnknown);
  SZVerdict east = SZVerdict::kFail, west = SZVerdict::kFail;
  walls.CollectAntiHotRows(east, west);
  EXPECT_EQ(east, SZVerdict::kUnknown);
  const std::string said = out.Text();
  const std::string why = "\n 广东-深圳没有太阳辐射数据，隔热验算未知结论\n";
  EXPECT_NE(said.find(why), std::string::npos) << said;
  EXPECT_EQ(said.find(why), said.rfind(why)) << said;
}
