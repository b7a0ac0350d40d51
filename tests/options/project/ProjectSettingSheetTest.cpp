// ProjectSettingSheetTest.cpp - the project settings sheet driven by scripts over a fixture
// installation: what OK writes into the working set, the project settings and the applied standard,
// what Cancel leaves, the validation messages, and the apply rules.
#include "project/COtherParaPage.h"
#include "project/CPrjSettingSheet.h"
#include "project/CProjectSettingPage.h"
#include "project/LoadedCity.h"

#include "OptionsTestSupport.h"

#include "support/ScopedGlobals.h"

#include "app/CurWorkSet.h"
#include "model/CWorkSetAcSystems.h"
#include "model/SEAcSystemList.h"
#include "model/SEnSimulators.h"
#include "model/SEnergySimulator.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "CQxcs.h"
#include "CSunRadDataCityName.h"

#include "ui/CUiAction.h"
#include "ui/CUiResources.h"
#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/SettingsStore.h"
#include "draftkernel/CMarkup.h"

#include "support/DataFolderCopy.h"
#include "support/PrivateWorld.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using optionstest::TempFolder;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kCity = "北京-北京";

// An engine that delivers what the energy kinds 7, 22 and 23 need.
class CTestEngine : public SEnergySimulator {
public:
  CTestEngine(std::string key, std::string desc) : m_key(std::move(key)), m_desc(std::move(desc)) {
    g_EnSimulators.Insert(this);
  }
  ~CTestEngine() override { g_EnSimulators.Remove(this); }
  void InsertRes(SSimResTypeSet& types) override {
    for (int kind : {7, 22, 23}) {
      SSimResTypeSet req;
      SEnSimulators::GetEnSimReqRes(kind, req);
      for (SSimRes::Type t : req)
        types.insert(t);
    }
  }
  const char* GetKey() override { return m_key.c_str(); }
  const char* GetDesc() override { return m_desc.c_str(); }
  bool Prepare() override { return true; }
  bool Run() override { return true; }
  bool Evaluate() override { return true; }

private:
  std::string m_key, m_desc;
};

std::string Std(const std::string& desc, const std::string& more) {
  return "[标准概况]\r\n标准描述=" + desc + "\r\n[能耗计算]\r\n可选的性能指标=7,22,23\r\n[热桥设置]\r\n可选的热桥方法=0,3,5\r\n" + more;
}

// A copy of the installation's sys folder with three public-building standards of the test's own,
// a current working set in Beijing and two engines; globals put back afterwards.
class ProjectSheetTest : public ::testing::Test {
protected:
  ProjectSheetTest() : m_root(), m_appRoot(m_root.Path()) {}

  void SetUp() override {
    testsupport::CopyDataFolder((std::string(VESK_SOURCE_DIR) + "/data/sys"), m_root.File("sys"));
    m_root.WriteCp936("sys/STD/公建标准.lst", "测试公建.std\r\n贵州公建.std\r\n涂料公建.std\r\n");
    m_root.WriteCp936("sys/STD/测试公建.std", Std("测试标准", ""));
    m_root.WriteCp936("sys/STD/贵州公建.std", Std("贵州标准", ""));
    m_root.WriteCp936("sys/STD/涂料公建.std", Std("涂料标准", "[其他设置]\r\n热反射修正=1\r\n"));
    m_previous = GetCurWorkSet();
    m_ws.m_curEnvSetting.SetCity(kCity);
    m_ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_PUBLIC);
    m_ws.m_curEnvSetting.SetPrjName("旧名");
    m_ws.SetStdName("测试公建.std");
    SetCurWorkSet(&m_ws);
    // The user's list outlives a test (it lies beside the settings): each test starts without one.
    fs::remove(LoadedCityFilePath());
  }
  void TearDown() override {
    SetCurWorkSet(m_previous);
    GetWeaLib().Unload();
  }

  // Runs a fresh sheet with the script; the script's errors are expected to be none.
  int Run(const std::string& script, std::string* out = nullptr) {
    AdsOutCapture capture;
    CPrjSettingSheet sheet;
    CUiTextLines lines(script);
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    const int result = sheet.DoModal();
    EXPECT_EQ(responder.Errors(), 0) << script << capture.Text();
    if (out)
      *out = capture.Text();
    return result;
  }

  // The sheet as a window of its own, for looking into its pages.
  static bool Open(CPrjSettingSheet& sheet) {
    CUiResourceScope resources("ProjectOptions");
    return sheet.Create(CPrjSettingSheet::IDD, nullptr);
  }

  TempFolder m_root;
  ScopedAppRoot m_appRoot;
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet};
  TWorkSet m_ws;
  TWorkSet* m_previous = nullptr;
  CTestEngine m_engineA{"EngA", "江苏引擎A"};
  CTestEngine m_engineB{"EngB", "DOE2引擎B"};
};

} // namespace

TEST_F(ProjectSheetTest, ok_writes_the_chosen_records_and_a_second_sheet_shows_them) {
  MessageBoxRecorder boxes;
  EXPECT_EQ(Run("type 206 节能楼\ntype 209 S-01\nselect 1089 测试公建.std\nselect 1090 1\n"
                "select 1092 江苏引擎A\ntype 215 90\ntype 218 0.55\nOK\n"),
            IDOK);
  EXPECT_TRUE(boxes.Calls().empty());
  const CCurEnvSetting& s = m_ws.m_curEnvSetting;
  EXPECT_EQ(s.GetCity(), kCity);
  EXPECT_EQ(s.GetPrjName(0), "节能楼");
  EXPECT_EQ(s.GetAddress(), "S-01");
  EXPECT_EQ(s.GetProjectType(), CCurEnvSetting::PT_PUBLIC);
  EXPECT_NEAR(s.GetAngle(), kPi / 2, 1e-12);
  EXPECT_DOUBLE_EQ(s._GetWallAbsorbCo(false), 0.55);
  EXPECT_EQ(m_ws.GetStdName(), "测试公建.std");
  EXPECT_EQ(m_ws.GetEnType(), 22);
  // The key of the chosen engine, as chosen: no engine is picked automatically for kind 0.
  EXPECT_EQ(m_ws.GetCalTool(), "EngA");
  EXPECT_EQ(CVesStdSetting::g_stdSet.GetStdDesc(), "测试标准");
  // The loaded-city file was written with the city.
  std::vector<std::string> cities;
  EXPECT_TRUE(ReadLoadedCities(LoadedCityFilePath(), "", cities));
  EXPECT_EQ(cities, (std::vector<std::string>{kCity}));

  CPrjSettingSheet again;
  CUiTextLines lines("Cancel\n");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  AdsOutCapture quiet;
  ASSERT_TRUE(Open(again));
  CProjectSettingPage& page = again.ProjectPage();
  EXPECT_EQ(page.m_cbCity.GetText(), kCity);
  EXPECT_EQ(page.m_cbStd.GetText(), "测试公建.std");
  EXPECT_EQ(page.ChosenEnergyKind(), 22);
  EXPECT_EQ(page.m_cbEngine.GetText(), "江苏引擎A");
  EXPECT_EQ(page.m_sAngle, "90.0");
  EXPECT_EQ(page.m_sWallAbsorb, "0.55");
  again.DestroyWindow();
}

// The project settings decide what a model build gives the air-conditioning systems: OK with a
// change gives it them at once (a public project: two-pipe fan coils on hot water with supply-air
// limits), so that a command that only builds the model finds them so; Cancel and an untouched OK
// leave them as stored.
TEST_F(ProjectSheetTest, ok_with_a_change_gives_the_systems_what_a_model_build_gives_them) {
  SEAcSystemList& systems = *CWorkSetAcSystems::Of(&m_ws);
  SEAcSystem* a = new SEAcSystem;
  a->Label = "A";
  a->SysType = SEAcSystem::kAirHandlingUnit;
  a->HeatSource = SEAcSystem::kHeatPump;
  ASSERT_TRUE(systems.Append(a));
  const auto stored = [&systems] {
    CMarkup xml;
    systems.SaveTo(xml);
    return xml.GetDoc();
  };
  const std::string before = stored();
  ASSERT_FALSE(systems.GetDefaultAcSystem()->SupplyTLimit);
  EXPECT_EQ(Run("select 1089 测试公建.std\nCancel\n"), IDCANCEL);
  EXPECT_EQ(stored(), before);
  EXPECT_EQ(Run("select 1089 测试公建.std\nOK\n"), IDOK);
  EXPECT_EQ(stored(), before) << "an OK without a change stores nothing";

  EXPECT_EQ(Run("type 206 节能楼\nselect 1089 测试公建.std\nOK\n"), IDOK);
  for (const char* label : {"", "A"}) {
    const SEAcSystem& s = *systems.GetAcSystem(label);
    EXPECT_EQ(s.SysType, SEAcSystem::kTwoPipeFanCoil) << label;
    EXPECT_EQ(s.HeatSource, SEAcSystem::kHotWater) << label;
    EXPECT_TRUE(s.SupplyTLimit) << label;
  }
}

TEST_F(ProjectSheetTest, cancel_leaves_the_project_and_the_applied_standard) {
  m_ws.SetStdName("贵州公建.std");
  m_ws.SetEnType(7);
  m_ws.SetCalTool("EngB");
  m_ws.m_curEnvSetting.SetAngle(0.25);
  CVesStdSetting::g_stdSet.SetHeatReflectModiMode(4);
  EXPECT_EQ(Run("type 206 新名\nselect 1089 测试公建.std\nselect 1090 2\ntype 215 45\npress 207\nCancel\n"),
            IDCANCEL);
  EXPECT_EQ(m_ws.GetStdName(), "贵州公建.std");
  EXPECT_EQ(m_ws.GetEnType(), 7);
  EXPECT_EQ(m_ws.GetCalTool(), "EngB");
  EXPECT_EQ(m_ws.m_curEnvSetting.GetPrjName(0), "旧名");
  EXPECT_EQ(m_ws.m_curEnvSetting.GetProjectType(), CCurEnvSetting::PT_PUBLIC);
  EXPECT_DOUBLE_EQ(m_ws.m_curEnvSetting.GetAngle(), 0.25);
  EXPECT_EQ(CVesStdSetting::g_stdSet.GetHeatReflectModiMode(), 4);
  // The loaded-city file is one of the writes that do not wait for OK.
  EXPECT_TRUE(fs::exists(LoadedCityFilePath()));
}

// Opening the sheet writes the loaded-city file only when that changes it (a new current city, a
// damaged file), so the file that holds the list already keeps its inode; one cut in its middle is
// replaced.
TEST_F(ProjectSheetTest, opening_the_sheet_rewrites_the_loaded_city_file_only_when_it_changes) {
  struct Case {
    const char* what;
    std::vector<std::string> stored;
    bool cut;
    bool rewritten;
  };
  const Case cases[] = {
      {"the current city listed", {"火星-火星", kCity}, false, false},
      {"the current city alone", {kCity}, false, false},
      {"the current city missing", {"火星-火星"}, false, true},
      {"a file cut in its middle", {"火星-火星", kCity}, true, true},
  };
  for (const Case& c : cases) {
    std::string bytes = LoadedCitiesBytes(c.stored);
    if (c.cut)
      bytes.resize(bytes.size() - 3);
    ASSERT_TRUE(WriteFileAtomic(LoadedCityFilePath(), bytes)) << c.what;
    struct stat before {};
    ASSERT_EQ(::stat(LoadedCityFilePath().c_str(), &before), 0);
    std::string out;
    EXPECT_EQ(Run("Cancel\n", &out), IDCANCEL) << c.what;
    struct stat after {};
    ASSERT_EQ(::stat(LoadedCityFilePath().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino != before.st_ino, c.rewritten) << c.what;
    EXPECT_EQ(out.find("无法写入文件"), std::string::npos) << c.what << out;
    std::vector<std::string> cities;
    EXPECT_TRUE(ReadLoadedCities(LoadedCityFilePath(), "", cities)) << c.what;
    EXPECT_NE(std::find(cities.begin(), cities.end(), kCity), cities.end()) << c.what;
  }
}

// The list is the user's, beside the settings: the installation's list is read by a user without
// one and copied to the user's file, and the installation keeps its bytes (it may be read-only).
TEST_F(ProjectSheetTest, the_loaded_city_file_is_the_users_and_the_shipped_list_is_only_read) {
  const std::string user = LoadedCityFilePath();
  EXPECT_EQ(user, PathFolder(SettingsStore::DefaultUserFile()) + "LoadedCity.cfg");
  EXPECT_FALSE(IsInsideFolder(user, g_sAppRoot)) << user;
  EXPECT_TRUE(IsInsideFolder(user, testsupport::PrivateWorldFolder())) << user;

  struct Case {
    const char* what;
    bool shipped;
    std::vector<std::string> expected; // the user's list after the sheet opened
  };
  const Case cases[] = {
      {"a shipped list", true, {"火星-火星", kCity}},
      {"no list anywhere", false, {kCity}},
  };
  const std::string shippedBytes = LoadedCitiesBytes({"火星-火星"});
  for (const Case& c : cases) {
    fs::remove(user);
    fs::remove(ShippedLoadedCityFilePath());
    if (c.shipped) {
      ASSERT_TRUE(WriteFileAtomic(ShippedLoadedCityFilePath(), shippedBytes)) << c.what;
    }
    EXPECT_EQ(Run("Cancel\n"), IDCANCEL) << c.what;
    std::vector<std::string> cities;
    EXPECT_TRUE(ReadLoadedCities(user, "", cities)) << c.what;
    EXPECT_EQ(cities, c.expected) << c.what;
    std::string bytes;
    EXPECT_EQ(ReadFileBytes(ShippedLoadedCityFilePath(), bytes), c.shipped) << c.what;
    if (c.shipped) {
      EXPECT_EQ(bytes, shippedBytes) << c.what;
    }
  }
  // Once the user has a list, the shipped one is not read again.
  ASSERT_TRUE(WriteLoadedCities(user, {kCity}));
  ASSERT_TRUE(WriteFileAtomic(ShippedLoadedCityFilePath(), shippedBytes));
  EXPECT_EQ(LoadedCityReadPath(), user);
  EXPECT_EQ(Run("Cancel\n"), IDCANCEL);
  std::vector<std::string> cities;
  EXPECT_TRUE(ReadLoadedCities(user, "", cities));
  EXPECT_EQ(cities, std::vector<std::string>{kCity});
}

TEST_F(ProjectSheetTest, validation_messages_keep_the_sheet_open_and_store_nothing) {
  struct Case {
    const char* what;
    const char* city;
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"no city", "", "type 206 新名\nOK\n", "必须选择地理位置！"},
      {"no standard for the city", "火星-火星", "type 206 新名\nOK\n", "必须选择标准！"},
      // Typed numbers are read whole: the field and the text are named.
      {"north angle", "北京-北京", "type 206 新名\ntype 215 30度\nOK\n", "北向角度“30度”数值后有多余字符\n请输入数值。"},
      {"wall absorptance", "北京-北京", "type 206 新名\ntype 218 0,7\nOK\n", "外墙吸收系数“0,7”数值后有多余字符\n请输入数值。"},
      {"roof absorptance", "北京-北京", "type 206 新名\ntype 219 nan\nOK\n", "屋顶吸收系数“nan”不是有限数值\n请输入数值。"},
      {"empty angle", "北京-北京", "type 206 新名\ntype 215 \nOK\n", "北向角度“”不是数值\n请输入数值。"},
  };
  // The standards of this list are offered in Beijing only.
  m_root.WriteCp936("sys/STD/公建标准.lst", "测试公建.std,北京\r\n");
  for (const Case& c : cases) {
    m_ws.m_curEnvSetting.SetCityText(c.city);
    MessageBoxRecorder boxes;
    EXPECT_EQ(Run(c.script), IDCANCEL) << c.what;
    ASSERT_FALSE(boxes.Calls().empty()) << c.what;
    EXPECT_EQ(boxes.Calls().back().text, c.message) << c.what;
    EXPECT_EQ(m_ws.m_curEnvSetting.GetPrjName(0), "旧名") << c.what;
  }
}

TEST_F(ProjectSheetTest, the_city_list_more_places_and_unknown_cities) {
  ASSERT_TRUE(WriteLoadedCities(LoadedCityFilePath(), {"火星-火星", kCity}));
  {
    // "更多地点..." cancelled: the previous city is chosen again and the file keeps its cities.
    MessageBoxRecorder boxes;
    EXPECT_EQ(Run("select 1088 更多地点...\nCancel\nOK\n"), IDOK);
    EXPECT_EQ(m_ws.m_curEnvSetting.GetCity(), kCity);
    std::vector<std::string> cities;
    ReadLoadedCities(LoadedCityFilePath(), "", cities);
    EXPECT_EQ(cities.size(), 2u);
  }
  {
    // A city the weather library does not know is named and stays chosen.
    MessageBoxRecorder boxes;
    CPrjSettingSheet sheet;
    AdsOutCapture quiet;
    ASSERT_TRUE(Open(sheet));
    CProjectSettingPage& page = sheet.ProjectPage();
    // Sorted by their GBK bytes: 北 (B1B1) before 火 (BBF0), the more-places entry last.
    ASSERT_EQ(page.m_cbCity.GetCount(), 3);
    EXPECT_EQ(page.m_cbCity.GetLBText(0), kCity);
    EXPECT_EQ(page.m_cbCity.GetLBText(2), "更多地点...");
    page.m_cbCity.UserSelect(1);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "所选城市数据不存在");
    EXPECT_EQ(page.GetCity(), "火星-火星");
    EXPECT_EQ(page.m_cbCity.GetText(), "火星-火星");
    sheet.DestroyWindow();
  }
}

namespace {

// A solar-radiation city provider that records what it is told.
class CRecordingSunRadCity : public CSunRadDataCityName {
public:
  std::string CityName() override { return m_name; }
  void SetCityName(const std::string& name) override { m_name = name; }
  bool IsCityNameValid() const override { return m_valid; }
  void SetCityNameValid(bool valid) override {
    m_valid = valid;
    calls.push_back(valid);
  }
  std::vector<bool> calls;

private:
  std::string m_name = "北京";
  bool m_valid = true;
};

} // namespace

TEST_F(ProjectSheetTest, a_changed_city_invalidates_the_solar_radiation_city) {
  CRecordingSunRadCity provider;
  ScopedValue<CSunRadDataCityName*> installed(g_pSunRadCity, &provider);
  ASSERT_TRUE(WriteLoadedCities(LoadedCityFilePath(), {"火星-火星", kCity}));
  MessageBoxRecorder boxes;
  EXPECT_EQ(Run("type 206 同城\nOK\n"), IDOK);
  EXPECT_TRUE(provider.calls.empty()) << "the same city keeps the solar-radiation city";
  EXPECT_EQ(Run("select 1088 火星-火星\nOK\n"), IDOK);
  EXPECT_EQ(m_ws.m_curEnvSetting.GetCity(), "火星-火星");
  // Invalidated, then chosen again for the new city.
  EXPECT_EQ(provider.calls, (std::vector<bool>{false, true}));
}

TEST_F(ProjectSheetTest, label_mode_wants_a_label_standard) {
  const int tarn = veskSet.IsTARN();
  veskSet.SetTARN(1);
  // The label mode keeps its own design standard name.
  m_ws.SetStdName("测试公建.std");
  MessageBoxRecorder boxes;
  const int result = Run("type 206 新名\nOK\n");
  veskSet.SetTARN(tarn);
  EXPECT_EQ(result, IDCANCEL);
  ASSERT_FALSE(boxes.Calls().empty());
  EXPECT_EQ(boxes.Calls().back().text, "必须选择能效标准！");
  EXPECT_EQ(m_ws.m_curEnvSetting.GetPrjName(0), "旧名");
}

// In label mode a saving-rate target offers only the standards without a region: the list follows
// the target as it is chosen on the page, before OK stores it.
TEST_F(ProjectSheetTest, label_mode_standard_list_follows_the_target_chosen_on_the_page) {
  m_root.WriteCp936("sys/STD/公建标准.lst", "测试公建.std\r\n北京公建.std,北京\r\n");
  m_root.WriteCp936("sys/STD/北京公建.std", Std("北京标准", ""));
  const int tarn = veskSet.IsTARN();
  veskSet.SetTARN(1);
  m_ws.m_dornOptions.CalcOpt.CalGoal = CDornCalcOpt::LabelGoal;
  {
    CPrjSettingSheet sheet;
    AdsOutCapture quiet;
    MessageBoxRecorder boxes;
    ASSERT_TRUE(Open(sheet));
    CProjectSettingPage& page = sheet.ProjectPage();
    auto offered = [&] {
      std::vector<std::string> names;
      for (int i = 0; i < page.m_cbStd.GetCount(); ++i)
        names.push_back(page.m_cbStd.GetLBText(i));
      return names;
    };
    const std::vector<std::string> all = {"测试公建.std", "北京公建.std"}, unrestricted = {"测试公建.std"};
    EXPECT_EQ(offered(), all);
    // Entries 0 and 1 are the two saving rates (codes 1 and 2), entry 2 the label itself (code 0).
    for (const int entry : {0, 2, 1, 2}) {
      page.m_cbTarget.UserSelect(entry);
      EXPECT_EQ(offered(), entry == 2 ? all : unrestricted) << entry;
    }
    sheet.DestroyWindow();
  }
  veskSet.SetTARN(tarn);
  EXPECT_EQ(m_ws.m_dornOptions.CalcOpt.CalGoal, CDornCalcOpt::LabelGoal) << "nothing stored without OK";
}

TEST_F(ProjectSheetTest, a_standard_that_does_not_load_is_named_and_nothing_is_stored) {
  CPrjSettingSheet sheet;
  AdsOutCapture quiet;
  ASSERT_TRUE(Open(sheet));
  CProjectSettingPage& page = sheet.ProjectPage();
  ASSERT_EQ(page.m_cbStd.GetText(), "测试公建.std");
  fs::remove(m_root.File("sys/STD/测试公建.std"));
  MessageBoxRecorder boxes;
  EXPECT_FALSE(page.Validate());
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text.rfind("无法加载标准: ", 0), 0u) << boxes.Calls()[0].text;
  EXPECT_NE(boxes.Calls()[0].text.find("测试公建.std"), std::string::npos);
  sheet.DestroyWindow();
  EXPECT_EQ(m_ws.m_curEnvSetting.GetPrjName(0), "旧名");
}

TEST_F(ProjectSheetTest, apply_rules) {
  {
    // Method 3 is stored as method 0 with the fire-compartment flag, and shown again as such.
    MessageBoxRecorder boxes;
    EXPECT_EQ(Run("select 10116 按防火分仓\nOK\n"), IDOK);
    EXPECT_EQ(m_ws.GetThermalMethod(), 0);
    EXPECT_EQ(m_ws.IsCalAntiFire(), 1);
    CPrjSettingSheet again;
    AdsOutCapture quiet;
    ASSERT_TRUE(Open(again));
    EXPECT_EQ(again.ProjectPage().m_cbMethod.GetText(), "按防火分仓");
    again.DestroyWindow();
  }
  {
    // Method 5 marks the applied standard's extension flags.
    EXPECT_EQ(Run("select 10116 温度场法线性热桥\nOK\n"), IDOK);
    EXPECT_EQ(m_ws.GetThermalMethod(), 5);
    EXPECT_EQ(m_ws.IsCalAntiFire(), 0);
    EXPECT_TRUE(CVesStdSetting::g_stdSet.HasOtherExtFlag(0x10));
  }
  {
    // A standard without a coating rule clears both switches; one with a rule keeps them.
    m_ws.m_curEnvSetting.SetModiWallAvgK(1);
    m_ws.m_curEnvSetting.SetModiRoofK(1);
    EXPECT_EQ(Run("select 1089 涂料公建.std\nOK\n"), IDOK);
    EXPECT_EQ(m_ws.m_curEnvSetting.IsModiWallAvgK(), 1);
    EXPECT_EQ(Run("select 1089 测试公建.std\nOK\n"), IDOK);
    EXPECT_EQ(m_ws.m_curEnvSetting.IsModiWallAvgK(), 0);
    EXPECT_EQ(m_ws.m_curEnvSetting.IsModiRoofK(), 0);
  }
  {
    // A standard named for Guizhou offers no engine described for Jiangsu.
    CPrjSettingSheet sheet;
    CUiTextLines lines("select 1089 贵州公建.std\n");
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    AdsOutCapture quiet;
    ASSERT_TRUE(Open(sheet));
    CProjectSettingPage& page = sheet.ProjectPage();
    EXPECT_EQ(page.m_cbEngine.GetCount(), 2);
    page.m_cbStd.UserSelect(page.m_cbStd.FindStringExact(-1, "贵州公建.std"));
    ASSERT_EQ(page.m_cbEngine.GetCount(), 1);
    EXPECT_EQ(page.m_cbEngine.GetLBText(0), "DOE2引擎B");
    sheet.DestroyWindow();
  }
}

TEST_F(ProjectSheetTest, the_energy_kind_shows_its_buttons) {
  CPrjSettingSheet sheet;
  AdsOutCapture quiet;
  ASSERT_TRUE(Open(sheet));
  CProjectSettingPage& page = sheet.ProjectPage();
  auto shown = [&](int id) { return page.GetDlgItem(id)->IsWindowVisible(); };
  struct Case {
    int entry, kind;
    bool allEnergy, energyCoe;
  };
  for (const Case& c : {Case{0, 7, false, false}, Case{1, 22, false, true}, Case{2, 23, true, false}}) {
    page.m_cbEnKind.UserSelect(c.entry);
    EXPECT_EQ(page.ChosenEnergyKind(), c.kind);
    EXPECT_EQ(shown(CProjectSettingPage::IDC_ALL_ENERGY), c.allEnergy) << c.kind;
    EXPECT_EQ(shown(CProjectSettingPage::IDC_ENERGY_COE), c.energyCoe) << c.kind;
  }
  // The weather list shows for a DOE-2 engine only.
  page.m_cbEngine.UserSelect(page.m_cbEngine.FindStringExact(-1, "DOE2引擎B"));
  EXPECT_TRUE(shown(CProjectSettingPage::IDC_WEATHER));
  page.m_cbEngine.UserSelect(page.m_cbEngine.FindStringExact(-1, "江苏引擎A"));
  EXPECT_FALSE(shown(CProjectSettingPage::IDC_WEATHER));
  // Thermal bridges "否": the method list is disabled and the compartment button hidden.
  page.m_cbMethod.UserSelect(1);
  EXPECT_TRUE(shown(CProjectSettingPage::IDC_COMPARTMENT));
  std::string error;
  CUiAction press;
  ASSERT_TRUE(CUiScriptResponder::ParseAction("press 281", press));
  ASSERT_TRUE(sheet.ApplyAction(press, error)) << error;
  EXPECT_FALSE(page.GetDlgItem(CProjectSettingPage::IDC_METHOD)->IsWindowEnabled());
  EXPECT_FALSE(shown(CProjectSettingPage::IDC_COMPARTMENT));
  EXPECT_FALSE(shown(CProjectSettingPage::IDC_LINEAR));
  sheet.DestroyWindow();
}

TEST_F(ProjectSheetTest, absorptance_tips_show_what_the_standard_corrects) {
  m_root.WriteCp936("sys/STD/公建标准.lst", "修正公建.std\r\n测试公建.std\r\n");
  m_root.WriteCp936("sys/STD/修正公建.std", Std("修正标准", "[其他设置]\r\n太阳辐射吸收系数的修正方法=1\r\n"));
  m_ws.SetStdName("修正公建.std");
  m_ws.m_curEnvSetting._SetWallAbsorbCo(0.30);
  m_ws.m_curEnvSetting._SetRoofAbsorbCo(0.75);
  CPrjSettingSheet sheet;
  AdsOutCapture quiet;
  ASSERT_TRUE(Open(sheet));
  CProjectSettingPage& page = sheet.ProjectPage();
  // The dirt correction multiplies 0.30 by 1.36 and leaves 0.75 and 1.0 as they are.
  EXPECT_EQ(page.WallAbsorbTip(), "修正后:0.408");
  EXPECT_EQ(page.RoofAbsorbTip(), "");
  EXPECT_FALSE(page.AbsorbBlue());
  page.m_cbStd.UserSelect(page.m_cbStd.FindStringExact(-1, "测试公建.std"));
  EXPECT_EQ(page.WallAbsorbTip(), "");
  sheet.DestroyWindow();
}

TEST_F(ProjectSheetTest, energy_coefficient_setting_without_its_lisp_function_changes_nothing) {
  CPrjSettingSheet sheet;
  AdsOutCapture quiet;
  ASSERT_TRUE(Open(sheet));
  CProjectSettingPage& page = sheet.ProjectPage();
  page.m_cbEnKind.UserSelect(1); // 22, public building: the button shows
  ASSERT_TRUE(page.GetDlgItem(CProjectSettingPage::IDC_ENERGY_COE)->IsWindowVisible());
  std::string error;
  CUiAction press;
  ASSERT_TRUE(CUiScriptResponder::ParseAction("press 10188", press));
  EXPECT_TRUE(sheet.ApplyAction(press, error)) << error;
  EXPECT_EQ(page.ChosenEnergyKind(), 22);
  sheet.DestroyWindow();
  EXPECT_EQ(m_ws.GetEnType(), 0);
}

TEST_F(ProjectSheetTest, gcsz_is_refused_without_a_working_set) {
  SetCurWorkSet(nullptr);
  AdsOutCapture out;
  CmdProjectSetting();
  EXPECT_NE(out.Text().find("没有当前工程"), std::string::npos) << out.Text();
}

// The bridge button of a coefficient method opens the insulation type choice and the coating
// button the coating switches; both hand their values to the project on OK of the sheet.
TEST_F(ProjectSheetTest, bridge_and_coating_buttons_open_their_dialogs) {
  m_root.WriteCp936("sys/STD/coef.xml",
                    "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<LinearThermalLib Code=\"3\">\n"
                    "<Group Type=\"外保温\"><Item Index=\"普通窗\"><Data Thick=\"0.6\" Tran=\"1.1\"/></Item></Group>\n"
                    "<Group Type=\"夹心保温\"><Item Index=\"普通窗\"><Data Thick=\"0.6\" Tran=\"1.2\"/></Item></Group>\n"
                    "</LinearThermalLib>\n");
  m_root.WriteCp936("sys/STD/公建标准.lst", "测试公建.std\r\n系数公建.std\r\n涂料公建.std\r\n");
  m_root.WriteCp936("sys/STD/系数公建.std",
                    "[标准概况]\r\n标准描述=系数标准\r\n[能耗计算]\r\n可选的性能指标=7,22,23\r\n[热桥设置]\r\n"
                    "可选的热桥方法=0,4\r\n线性热桥计算方法=1\r\n线性热桥修正系数文件=coef.xml\r\n");
  std::string out;
  EXPECT_EQ(Run("select 1089 系数公建.std\nselect 10116 系数法线性热桥\npress 10118\nselect 10139 夹心保温\nOK\nOK\n", &out),
            IDOK);
  EXPECT_EQ(out.find("暂不可用"), std::string::npos) << out;
  EXPECT_EQ(m_ws.GetThermalMethod(), 4);
  EXPECT_EQ(m_ws.m_linearThermalSet.GetHeatType(), 2);
  // Bridges one by one: the settings dialog; its thickness comes back with the set.
  m_root.WriteCp936("sys/STD/bridges.xml", "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<LinearThermalLib Code=\"3\">\n"
                                           "<Group Type=\"Wall2Roof\"><Item Index=\"R1\"><Data Thick=\"30\" Tran=\"0.5\"/>"
                                           "<Data Thick=\"80\" Tran=\"0.3\"/></Item></Group>\n</LinearThermalLib>\n");
  m_root.WriteCp936("sys/STD/系数公建.std",
                    "[标准概况]\r\n标准描述=系数标准\r\n[能耗计算]\r\n可选的性能指标=7,22,23\r\n[热桥设置]\r\n"
                    "可选的热桥方法=0,2\r\n线性热桥库=bridges.xml\r\n");
  EXPECT_EQ(Run("select 1089 系数公建.std\nselect 10116 按线性热桥计算\npress 10118\ntype 10043 75\nOK\nOK\n", &out), IDOK);
  EXPECT_EQ(m_ws.GetThermalMethod(), 2);
  EXPECT_DOUBLE_EQ(m_ws.m_linearThermalSet.GetThick(), 75);
  m_ws.m_curEnvSetting.SetModiWallAvgK(0);
  m_ws.m_curEnvSetting.SetModiRoofK(0);
  EXPECT_EQ(Run("select 1089 涂料公建.std\npress 10103\ncheck 10102 1\nOK\nOK\n", &out), IDOK);
  EXPECT_EQ(m_ws.m_curEnvSetting.IsModiWallAvgK(), 1);
  EXPECT_EQ(m_ws.m_curEnvSetting.IsModiRoofK(), 0);
}
