// DewChkItemTest.cpp - the winter dew-point check: the dew point against the Magnus formula, one
// construction's verdict (also without a usable resistance), the corner coefficient, the order of
// the parameter sources with fixture files, the settings-store record of one construction, the
// ordering and thinning of a group and the item's rows on a small building.
#include "ItemTestUtil.h"

#include "core/CoreTestContext.h"

#include "core/model/ElementTestUtil.h"

#include "rules/items/CDewChkRpt.h"
#include "rules/items/CRDewChkItem.h"
#include "rules/items/DewPointCalc.h"

#include "model/DewCheckDlgRegData.h"
#include "model/SEFloor.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "CQxcsItem.h"
#include "CVaporPressCal.h"

#include "support/ScopedGlobals.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "draftkernel/CRegProperty.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Dew point (°C) by the Magnus formula with the coefficients of Sonntag (1990): the vapour pressure
// φ·Ew(t) over water, Ew(t) = 6.112·exp(17.62·t / (243.12 + t)) hPa, and the temperature at which it
// saturates - over water at or above 0 °C, over ice below (Ei(T) = 6.112·exp(22.46·T / (272.62 + T)),
// the frost point), as the saturation table of the installation holds it. Within 0.05 K of the exact
// saturation curves from -40 to 50 °C; independent of the chart and its table.
double MagnusDewPoint(double t, double phi) {
  const double pv = phi * 6.112 * std::exp(17.62 * t / (243.12 + t)); // hPa
  const double x = std::log(pv / 6.112);
  return pv >= 6.112 ? 243.12 * x / (17.62 - x) : 272.62 * x / (22.46 - x);
}

// An installation folder of its own: the shipped vapour-pressure table and, when a test writes
// them, the two parameter files; a settings store of its own; the project and its working set.
class DewBench : public ::testing::Test {
protected:
  void SetUp() override {
    std::string folder = (fs::temp_directory_path() / "dewchk-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(folder.data()));
    m_dir = folder;
    fs::create_directories(m_dir / "sys");
    fs::copy_file(fs::path(VESK_SOURCE_DIR) / "data" / "sys" / "VaporPress.dbf", m_dir / "sys" / "VaporPress.dbf");
    m_root.emplace(m_dir.string());
    m_store.emplace((m_dir / "settings.reg").string());
    g_VPCal.Initialize(); // the same shipped table, whatever root read it first
    m_env.SetCityText("北京-北京");
    Qxcs().m_dValue[CQxcsItem::V6] = 1021.7; // hPa
    Qxcs().m_dValue[CQxcsItem::V9] = -7.6;   // °C
    TestSettings().env = &m_env;
    TestSettings().workSet = &m_ws;
    m_ws.m_structLib.Clear();
  }
  void TearDown() override {
    TestSettings().env = nullptr;
    TestSettings().workSet = nullptr;
    m_store.reset();
    m_root.reset();
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }

  CQxcsItem& Qxcs() { return m_env.GetQXCS(); }

  // A parameter file in code page 936, as the installation keeps it.
  void WriteIni(const char* name, const std::string& utf8) {
    std::string bytes;
    ASSERT_TRUE(Cp936FromUtf8(utf8, bytes));
    ASSERT_TRUE(WriteFileAtomic((m_dir / "sys" / name).string(), bytes));
  }
  void StoreDialogValues(std::initializer_list<std::pair<const char*, const char*>> values) {
    ArchReg::CRegProperty reg(DialogSettingsKey(kDewCheckMainDlgKey));
    for (const auto& [name, value] : values)
      ASSERT_TRUE(reg.Write(name, value));
  }

  void AddStruct(const char* group, int id, double k) {
    TItemGroup* grp = m_ws.m_structLib.GetStructGroup(group);
    if (!grp) {
      grp = new TItemGroup(group);
      grp->SetParent(&m_ws.m_structLib);
      m_ws.m_structLib.AddTail(grp);
    }
    auto* st = new TMatStruct(std::string("构造") + std::to_string(id));
    st->SetIdText(std::to_string(id));
    st->SetUValue(k);
    st->SetParent(grp);
    grp->AddTail(st);
  }

  fs::path m_dir;
  std::optional<ScopedAppRoot> m_root;
  std::optional<ScopedUserSettingsFile> m_store;
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet, CVesStdSetting()};
  CCurEnvSetting m_env;
  TWorkSet m_ws;
};

// ---- The dew point and one construction ----

TEST_F(DewBench, DewPointAgreesWithTheMagnusFormula) {
  for (double p : {80000.0, 101325.0})
    for (double t = 0.0; t <= 30.0; t += 2.5)
      for (double phi : {0.3, 0.45, 0.6, 0.75, 0.9, 1.0}) {
        const double td = CalDewpoint(t, p, phi);
        EXPECT_NEAR(td, MagnusDewPoint(t, phi), 0.1) << "t " << t << " P " << p << " φ " << phi;
      }
  // No pressure, no chart: no dew point rather than a number.
  EXPECT_TRUE(std::isnan(CalDewpoint(18.0, 0.0, 0.6)));
  EXPECT_TRUE(std::isnan(CalDewpoint(18.0, -5.0, 0.6)));
}

TEST_F(DewBench, OneConstructionVerdictAndNoVerdictWithoutAResistance) {
  // 18 °C, 60 %: the surface θi = ti − (ti − te)·0.11/Ro against Td.
  const double td = CalDewpoint(18.0, 101325.0, 0.6);
  const struct {
    const char* what;
    const char* te;
    const char* ro;
    const char* conclusion;
    bool surfaceText;
  } cases[] = {
      {"well insulated", "-10", "2.0", kDewConclusionDry, true},
      {"bare concrete", "-10", "0.2", kDewConclusionWet, true},
      {"Ro of 0 (a resistance text that reads 0)", "-10", "0.000", kDewConclusionUnknown, false},
      {"Ro negative (K below 0)", "-10", "-1.5", kDewConclusionUnknown, false},
      {"Ro empty", "-10", "", kDewConclusionUnknown, false},
      {"Ro infinite (K of 0)", "-10", "inf", kDewConclusionUnknown, false},
      {"Ro not a number", "-10", "nan", kDewConclusionUnknown, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string tl, tSur, conclusion;
    DewCheckMainDlgCalc("101325", c.te, "18", "60", c.ro, tl, tSur, conclusion);
    EXPECT_EQ(tl, StrFormat("%.2f", td));
    EXPECT_EQ(conclusion, c.conclusion);
    if (c.surfaceText)
      EXPECT_EQ(tSur, StrFormat("%.2f", 18.0 - 28.0 * 0.11 / AtofC(c.ro)));
    else
      EXPECT_EQ(tSur, "");
  }
  // No pressure: no dew point and no verdict, whatever the surface.
  std::string tl, tSur, conclusion;
  DewCheckMainDlgCalc("0", "-10", "18", "60", "2.0", tl, tSur, conclusion);
  EXPECT_EQ(tl, "");
  EXPECT_EQ(conclusion, kDewConclusionUnknown);
}

// Every text of the check read whole: one that is no number ("abc" is not 0 ℃, "1,5" not 1) gives
// no figure and no verdict, in whichever field it stands.
TEST_F(DewBench, TextsThatAreNotOneNumberGiveNoVerdict) {
  const char* good[] = {"101325", "-10", "18", "60", "2.0"};
  for (int field = 0; field < 5; ++field) {
    for (const char* text : {"abc", "1,5", "nan", "1e400", "18x"}) {
      SCOPED_TRACE(std::to_string(field) + " " + text);
      std::string in[5] = {good[0], good[1], good[2], good[3], good[4]};
      in[field] = text;
      std::string tl, tSur, conclusion;
      DewCheckMainDlgCalc(in[0], in[1], in[2], in[3], in[4], tl, tSur, conclusion);
      EXPECT_EQ(conclusion, kDewConclusionUnknown);
      // The dew point depends on pressure, indoor temperature and humidity only.
      if (field == 0 || field == 2 || field == 3)
        EXPECT_EQ(tl, "");
      if (field != 0 && field != 3)
        EXPECT_EQ(tSur, "");
    }
  }
  std::string tl, tSur, conclusion;
  DewCheckMainDlgCalc(" 101325 ", "-10", "18", "60", "2.0", tl, tSur, conclusion);
  EXPECT_EQ(conclusion, kDewConclusionDry) << "blanks around a number are no fault";
}

// The boundary: an outdoor temperature chosen (within a few units in the last place) so that the
// surface temperature is exactly the dew point does not condense.
TEST_F(DewBench, SurfaceEqualToTheDewPointDoesNotCondense) {
  const double td = CalDewpoint(18.0, 101325.0, 0.6);
  auto surface = [](double te) { return 18.0 - (18.0 - te) / 1.0 * 0.11; }; // Ro 1
  double te = 18.0 - (18.0 - td) / 0.11;
  for (int i = 0; i < 300; ++i)
    te = std::nextafter(te, -100.0);
  bool found = false;
  for (int i = 0; i < 600 && !found; ++i) {
    te = std::nextafter(te, 100.0);
    found = surface(te) == td;
  }
  ASSERT_TRUE(found);
  std::string tl, tSur, conclusion;
  DewCheckMainDlgCalc("101325", StrFormat("%.17g", te), "18", "60", "1", tl, tSur, conclusion);
  EXPECT_EQ(tSur, tl);
  EXPECT_EQ(conclusion, kDewConclusionDry);
  // One unit in the last place colder condenses.
  DewCheckMainDlgCalc("101325", StrFormat("%.17g", std::nextafter(te, -100.0)), "18", "60", "1", tl, tSur, conclusion);
  EXPECT_EQ(conclusion, kDewConclusionWet);
}

TEST(ModifyCornerCoCo, StepsAtFourAndFiveTenths) {
  const struct {
    double r;
    double xi;
  } cases[] = {{0.2, 1.42}, {0.4, 1.42}, {0.40001, 1.72}, {0.45, 1.72}, {0.49999, 1.72}, {0.5, 1.73}, {2.0, 1.73},
               {std::nan(""), 1.73}};
  for (const auto& c : cases) {
    double xi = 0.0;
    ModifyCornerCoCo(c.r, xi);
    EXPECT_EQ(xi, c.xi) << c.r;
  }
}

// ---- The parameters ----

struct SParams {
  std::string p, te, ti, faOut, fa;
  bool operator==(const SParams&) const = default;
};
void PrintTo(const SParams& s, std::ostream* os) {
  *os << "{P " << s.p << ", te " << s.te << ", ti " << s.ti << ", φe " << s.faOut << ", φi " << s.fa << "}";
}
SParams Read(bool* result = nullptr) {
  SParams s;
  const bool r = GetJLJCPara(s.p, s.te, s.ti, s.faOut, s.fa);
  if (result)
    *result = r;
  return s;
}

TEST_F(DewBench, ParametersFromStoreClimateCityFileAndAllCitiesFile) {
  // Nothing stored, no files: the defaults of the temperature and humidities, pressure and outdoor
  // temperature from the climate record.
  EXPECT_EQ(Read(), (SParams{"102170", "-7.60", "18", "65", "60"}));

  StoreDialogValues({{"m_sP", "90000"}, {"m_sTOut", "-5"}, {"m_sT", "20"}, {"m_sFaOut", "70"}, {"m_sFa", "55"}});
  // The stored pressure and outdoor temperature give way to the climate record.
  EXPECT_EQ(Read(), (SParams{"102170", "-7.60", "20", "70", "55"}));

  WriteIni("DewChkPara.ini", "[苏州]\n冬季室外大气压力=102500\n室外计算温度=-4.1\n室内计算温度=18.5\n"
                             "[南京]\n冬季室外大气压力=102520\n室外计算温度=-3.0\n室内计算温度=19\n室外相对湿度=76\n室内相对湿度=61\n");
  WriteIni("DewChkParaAll.ini", "[江苏-苏州]\n室内相对湿度=62\n[北京-北京]\n室外计算温度=-9.9\n");
  // Not a city of 江苏: the city file is not read; the all-cities file is.
  EXPECT_EQ(Read(), (SParams{"102170", "-9.9", "20", "70", "55"}));

  // 江苏-苏州: store, climate, the 苏州 section (its missing outdoor humidity stays), then the
  // all-cities file.
  m_env.SetCityText("江苏-苏州");
  bool result = false;
  EXPECT_EQ(Read(&result), (SParams{"102500", "-4.1", "18.5", "70", "62"}));
  EXPECT_TRUE(result);

  // A city of 江苏 without a section of its own, and a name that does not split in two, read 南京.
  for (const char* city : {"江苏-无锡", "江苏"}) {
    m_env.SetCityText(city);
    EXPECT_EQ(Read(), (SParams{"102520", "-3.0", "19", "76", "61"})) << city;
  }
}

TEST_F(DewBench, MissingFilesAndSectionsChangeNothing) {
  // A city file without 南京 and without the city: nothing from it, and no error.
  WriteIni("DewChkPara.ini", "[扬州]\n室外计算温度=-4\n");
  m_env.SetCityText("江苏-扬州"); // the section lacks the pressure key: 南京 is tried and missing too
  EXPECT_EQ(Read(), (SParams{"102170", "-7.60", "18", "65", "60"}));
  // Without a project: the stored values and defaults only.
  TestSettings().env = nullptr;
  StoreDialogValues({{"m_sP", "99000"}, {"m_sTOut", "-6"}});
  bool result = false;
  EXPECT_EQ(Read(&result), (SParams{"99000", "-6", "18", "65", "60"}));
  EXPECT_TRUE(result);
}

TEST_F(DewBench, StructDataKeepsItsTextsInTheSettingsStore) {
  CDewChkStructData d(17, "外墙");
  d.Set("10.12", "14.97", kDewConclusionDry);
  d.m_sRZX = "热阻Ro=0.15+∑R";
  d.m_sRZ = "1.00";
  ArchReg::CRegProperty reg(DialogSettingsKey(kDewCheckMainDlgKey));
  ASSERT_TRUE(d.WriteDataToReg(reg));
  CDewChkStructData back;
  back.ReadDataFromReg(reg);
  EXPECT_EQ(back.m_iStructId, 17);
  EXPECT_EQ(back.m_sTl, "10.12");
  EXPECT_EQ(back.m_sTSurIn, "14.97");
  EXPECT_EQ(back.m_sConclusion, kDewConclusionDry);
  EXPECT_EQ(back.m_sRZX, "热阻Ro=0.15+∑R");
  EXPECT_EQ(back.m_sRZ, "1.00");
  EXPECT_EQ(back.m_sGroupKey, ""); // not stored
  std::string text;
  ASSERT_TRUE(reg.Read("m_sCurStruct", text)); // a text, as the dialog reads it
  EXPECT_EQ(text, "17");
  EXPECT_NEAR(back.GetTLSubTSurIn(), 4.85, 1e-9);
  for (const char* none : {"", "－", "14.97x"}) {
    back.m_sTSurIn = none;
    EXPECT_TRUE(std::isnan(back.GetTLSubTSurIn())) << "no surface figure, no margin from 0: " << none;
  }
}

// ---- Ordering and thinning ----

CDewChkStructData Entry(int id, double margin, const char* group = "外墙") {
  CDewChkStructData e(id, group);
  e.Set("10.00", StrFormat("%.2f", 10.0 + margin), kDewConclusionDry);
  return e;
}
std::string Ids(const std::vector<CDewChkStructData>& items) {
  std::string out;
  for (const CDewChkStructData& e : items)
    out += (out.empty() ? "" : " ") + std::to_string(e.m_iStructId);
  return out;
}

TEST(CDewChkRpt, OrderingPutsTheLeastFavourableAndItsTiesFirst) {
  const struct {
    const char* what;
    std::vector<CDewChkStructData> items;
    bool all, exFloor;
    const char* ids;
  } cases[] = {
      {"2.1, 1.3, 1.3: the two 1.3 lead and stay", {Entry(1, 2.1), Entry(2, 1.3), Entry(3, 1.3)}, false, false, "2 3"},
      {"the same with every construction listed", {Entry(1, 2.1), Entry(2, 1.3), Entry(3, 1.3)}, true, false, "2 3 1"},
      {"one entry", {Entry(1, 2.1)}, false, false, "1"},
      {"the smallest last", {Entry(1, 3.0), Entry(2, 2.0), Entry(3, 1.0)}, false, false, "3"},
      {"floors over outdoor air kept on request",
       {Entry(1, 1.0), Entry(2, 2.0, "挑空楼板"), Entry(3, 3.0)}, false, true, "1 2"},
      {"floors over outdoor air not kept without it",
       {Entry(1, 1.0), Entry(2, 2.0, "挑空楼板"), Entry(3, 3.0)}, false, false, "1"},
  };
  for (auto c : cases) {
    CDewChkRpt::ArrangeGroup(c.items, c.all, c.exFloor);
    EXPECT_EQ(Ids(c.items), c.ids) << c.what;
  }
  // An entry without a verdict has no margin: it neither displaces the least favourable entries
  // nor is thinned away.
  CDewChkStructData unknown(9, "外墙");
  unknown.Set("10.00", "", kDewConclusionUnknown);
  std::vector<CDewChkStructData> items = {Entry(1, 2.1), unknown, Entry(2, 1.3), Entry(3, 1.3)};
  CDewChkRpt::ArrangeGroup(items, false, false);
  EXPECT_EQ(Ids(items), "2 3 9");
}

// ---- The item ----

TEST(CRDewChkItem, CheckTypesAndListingSwitches) {
  CReportRule rule;
  LoadItems("ITEM DewChk \"甲\" { ChkType = \"外墙，屋顶\"; }\n"
            "ITEM DewChk \"乙\" { ChkType = 3; DECLARE \"输出所有构造\" A; A = 0.5; DECLARE \"输出挑空楼板构造\" B; B = 0.4; }\n"
            "ITEM DewChk \"丙\" { }\n");
  auto& a = dynamic_cast<CRDewChkItem&>(rule.m_items[0]);
  auto& b = dynamic_cast<CRDewChkItem&>(rule.m_items[1]);
  auto& c = dynamic_cast<CRDewChkItem&>(rule.m_items[2]);
  EXPECT_EQ(a.GetChkType(), "外墙,屋顶");
  EXPECT_EQ(b.GetChkType(), "外墙,梁柱,屋顶"); // a number is passed over
  b.EvaluateSelfAttribFromRules();
  EXPECT_EQ(b.IsExpAllStruct(), 1); // 0.5 rounds away from zero
  EXPECT_EQ(b.IsExpExFloorStruct(), 0);
  EXPECT_EQ(b.GetItemName(), "检查项");
  EXPECT_EQ(c.IsExpAllStruct(), 0);
  EXPECT_EQ(c.GetItemName(), "检查项(最不利构造)");
}

// A building of one heated room: exterior walls of constructions 1 (10 m), 2 (6 m), 3 (4 m) and 5
// (2 m, K 0: no resistance), and a roof of construction 4.
class DewBuilding : public DewBench {
protected:
  void SetUp() override {
    DewBench::SetUp();
    AddStruct("外墙", 1, 0.5);
    AddStruct("外墙", 2, 1.25);
    AddStruct("外墙", 3, 1.25);
    AddStruct("外墙", 5, 0.0);
    AddStruct("屋顶", 4, 0.8);
    m_building.SetWorkSet(&m_ws);
    m_building.SetUnitMode(SEBuilding::kUnitMeter);
    m_storey = AddStorey(m_building, 1);
    m_room = NewSpace(&m_building);
    m_room->SetStorey(m_storey);
    m_room->SetUsage("卧室");
    m_room->SetFeature(SESpace::kHeated, true);
    m_storey->AddSpace(m_room);
    Wall(1, 10.0);
    Wall(2, 6.0);
    Wall(3, 4.0);
    Wall(5, 2.0);
    SEFloor* roof = NewFloor(&m_building);
    SetFace(*roof, PlanRect(0, 0, 10, 6));
    roof->SetStorey(m_storey);
    roof->SetDownSpace(m_room);
    roof->SetOrientType(Vesk::kUp);
    roof->SetStructureId(4);
    m_storey->GetFloors().Append(roof);
  }

  void Wall(int structId, double length) {
    SEWall* w = NewWall(&m_building);
    w->SetStorey(m_storey);
    w->SetCatalog(SEWall::kCatalogExterior);
    w->SetStartPoint(XPoint(0, 0, 0));
    w->SetEndPoint(XPoint(length, 0, 0));
    w->SetWidth(length);
    w->InitProfile(-std::numbers::pi / 2, 3.0);
    w->SetEnclosureType(SEEnclosure::kExtWall);
    w->SetLeftSpace(m_room);
    w->SetOrientType(Vesk::kSouth);
    w->SetStructureId(structId);
    m_storey->AddWall(w);
  }

  SEBuilding m_building;
  SEStorey* m_storey = nullptr;
  SESpace* m_room = nullptr;
};

TEST_F(DewBuilding, RowsOfTheLeastFavourableAndOfEveryConstruction) {
  // Parameters: P 102170 Pa, te −7.60 °C (climate record), ti 18 °C, φi 60 % (defaults).
  const double td = CalDewpoint(18.0, 102170.0, 0.6);
  auto surface = [](double k) { return 18.0 - (18.0 + 7.6) * 0.11 / AtofC(StrFormat("%.3f", 1.0 / k)); };
  const std::string require = "≥" + StrFormat("%.2f", td) + "[室内露点温度(℃)]";
  const std::string p = "露点检查";
  for (bool all : {false, true}) {
    SCOPED_TRACE(all ? "every construction" : "least favourable");
    CReportRule rule;
    LoadItems(std::string("ITEM DewChk \"露点检查\" { ChkType = \"外墙，屋顶\"; DECLARE \"输出所有构造\" A; A = ") +
              (all ? "1" : "0") + "; VALIDATE { REQ = 1; DESC = \"内表面不结露\"; VALUE = 1; } }\n");
    auto& item = dynamic_cast<CRDewChkItem&>(rule.m_items[0]);
    item.EvaluateSelfAttribFromRules();
    CRItemCheckList rows;
    EXPECT_EQ(item.Validate(rows, &m_building), Vesk::kCheckUnknown); // construction 5 gives no verdict
    const std::string check = p + "\\" + (all ? "检查项" : "检查项(最不利构造)");
    std::vector<Row> expected = {
        {p, "", "内表面不结露", "未知结论", -2},
        {p + "\\环境参数", "", "", "", 0},
        {p + "\\环境参数\\计算地点", "北京-北京", "", "", 0},
        {p + "\\环境参数\\室外相对湿度(%)", "65", "", "", 0},
        {p + "\\环境参数\\Ti 室内计算温度(℃)", "18", "", "", 0},
        {p + "\\环境参数\\室内相对湿度(%)", "60", "", "", 0},
        {p + "\\环境参数\\Te 室外计算温度(℃)", "-7.60", "", "", 0},
        {p + "\\环境参数\\Ri内表面换热阻((㎡·K)/W)", "0.11", "", "", 0},
        {check, "", "", "未知结论", -2},
        {check + "\\外墙：构造2", StrFormat("%.2f", surface(1.25)), require, "满足", 1},
        {check + "\\外墙：构造3", StrFormat("%.2f", surface(1.25)), require, "满足", 1},
    };
    if (all)
      expected.push_back({check + "\\外墙：构造1", StrFormat("%.2f", surface(0.5)), require, "满足", 1});
    expected.push_back({check + "\\外墙：构造5", "", "≥" + StrFormat("%.2f", td) + "[室内露点温度(℃)]", "未知结论", -2});
    expected.push_back({check + "\\屋顶：构造4", StrFormat("%.2f", surface(0.8)), require, "满足", 1});
    EXPECT_EQ(Rows(rows), expected);
  }
}

TEST_F(DewBuilding, CondensingConstructionFailsAndRequirementZeroGivesNoRow) {
  m_ws.m_structLib.GetStruct(5, nullptr)->SetUValue(6.0); // a thin sheet: far below the dew point
  CReportRule rule;
  LoadItems("ITEM DewChk \"露点\" { ChkType = \"外墙\"; VALIDATE { REQ = 2; TradeOff = 0; VALUE = 1; } }\n"
            "ITEM DewChk \"露点0\" { VALIDATE { REQ = 0; VALUE = 1; } }\n");
  CRItemCheckList rows;
  EXPECT_EQ(rule.m_items[0].Validate(rows, &m_building), Vesk::kCheckFailed);
  const std::vector<Row> got = Rows(rows);
  ASSERT_EQ(got.size(), 10u); // header, 7 parameter rows, the check row, the least favourable wall
  EXPECT_EQ(got.back().title, "露点\\检查项(最不利构造)\\外墙：构造5");
  EXPECT_EQ(got.back().result, "不满足");
  CRItemCheckList none;
  EXPECT_EQ(rule.m_items[1].Validate(none, &m_building), Vesk::kCheckNotNeeded);
  EXPECT_EQ(none.Length(), 0);
}

// The building's key "室内空气露点温度" takes the rules' dew point of the project's parameters.
TEST_F(DewBuilding, BuildingKeyGivesTheIndoorDewPoint) {
  StoreDialogValues({{"m_sT", "20"}, {"m_sFa", "50"}});
  double v = 0.0;
  EXPECT_EQ(m_building.CalAttrib("室内空气露点温度", v), 1);
  EXPECT_NEAR(v, MagnusDewPoint(20.0, 0.5), 0.1);
  // Without a climate record pressure there is no dew point: no value.
  Qxcs().m_dValue[CQxcsItem::V6] = 0.0;
  m_building.DropCachedList();
  EXPECT_EQ(m_building.CalAttrib("室内空气露点温度", v), 0);
}

} // namespace
