// ProvincialSampleRun.h - a test installation and a copy of the residential sample for running a
// provincial consumption engine through cadhost: the shipped data with a standard of the province
// whose energy kind is the heating and cooling indices and whose performance rule holds a
// "TradeOff" item, constant radiation tables (QhQrBoxFixture.h), and the sample placed in a city of
// the province with the engine as its calculation tool. The test reads back the city record and the
// sample's constructions from the project it made.
#pragma once

#include "QhQrBoxFixture.h"
#include "SampleFigures.h"

#include "../../platform/office/OfficeTestSupport.h"
#include "support/DataFolderCopy.h"
#include "support/ScopedGlobals.h"

#include "app/SettingsLink.h"
#include "CQxcs.h"
#include "library/TStructLib.h"
#include "settings/CEGlobalSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace provsample {

namespace fs = std::filesystem;

// Energy kind 13: the heating and the cooling index.
constexpr int kKind = 13;

struct SProvince {
  const char* std;        // the standard's file name
  const char* rule;       // its performance rule's file name
  const char* ruleText;   // and text
  const char* sunRadFile; // the radiation tables' file in sys/
  int grade;              // their grade
  const char* province;
  const char* city;
  const char* tool; // the engine's key
  // Climate values of the test written into the city's row when the shipped table leaves them
  // empty (column, text); none is the city's real value.
  std::vector<std::pair<const char*, const char*>> cityFields = {};
  double cityAcDays = -1.0; // "AC_day" of the test when above 0
};

// The K of the test given to the doors (the starter library's door construction carries none).
constexpr double kDoorK = 2.0;

inline void WriteGbk(const std::string& path, const std::string& utf8) {
  std::string bytes;
  ASSERT_TRUE(Cp936FromUtf8(utf8, bytes));
  ASSERT_TRUE(WriteFileAtomic(path, bytes));
}

// A copy of the shipped data with the province's standard (the shipped residential standard's
// settings, the heating and cooling indices as its energy kind, the province's rule) and constant
// radiation tables of the province's grade.
inline std::string MakeInstall(const officetest::TempFolder& dir, const SProvince& prov) {
  const std::string data = dir.File("data");
  testsupport::CopyDataFolder((std::string(VESK_SOURCE_DIR) + "/data"), data);
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes(data + "/sys/STD/严寒和寒冷区居建2010.std", bytes));
  std::string text = Utf8FromCp936(bytes);
  text = std::regex_replace(text, std::regex("可选的性能指标=[0-9]+"), "可选的性能指标=" + std::to_string(kKind));
  text = std::regex_replace(text, std::regex("性能指标=[^\r\n]*\\.rul"), std::string("性能指标=") + prov.rule);
  WriteGbk(data + "/sys/STD/" + prov.std, text);
  WriteGbk(data + "/sys/STD/" + prov.rule, prov.ruleText);
  WriteGbk(data + "/sys/" + prov.sunRadFile, qhqrtest::ConstantSunRadTable(prov.grade));
  return data;
}

// What the test reads of the project: the city record and the constructions of the sample.
struct SProject {
  double latitude = 0.0, pressure = 0.0, te = 0.0, twg = 0.0, twp = 0.0;
  TWorkSet ws;                 // owns the constructions
  const CQxcsItemEx* city = nullptr; // the project's city record
  TMatStruct *roof = nullptr, *wall = nullptr, *door = nullptr, *window = nullptr;
  TMatStruct *bayTop = nullptr, *bayBottom = nullptr; // the bay window's slabs
  double roofRho = 0.0, wallRho = 0.0;                // the project's absorptances (corrected)
};

// The residential sample copied to `folder`, placed in the province's city under its standard with
// its engine as the calculation tool, the building area and volume of the sample's figures, a medium
// building weight, window and door K of the test (the starter library's constructions carry none)
// and the province's climate values of the test in the city's row.
inline void MakeProject(const std::string& data, const std::string& folder, const SProvince& prov, SProject& p) {
  fs::copy((std::string(VESK_SOURCE_DIR) + "/samples/residential"), folder, fs::copy_options::recursive);
  ScopedProvider<ISettingsContext> link{g_SettingsContext, &CoreSettingsLink()};
  ScopedAppRoot root(data);
  AdsOutCapture quiet;
  // The city from this installation's weather table, whatever an earlier test left loaded; the
  // next user loads its own again.
  ASSERT_TRUE(ReloadWeaLib(data + "/sys/WeaData.dbf"));
  OnScopeExit unload([] { g_qel_weather.Unload(); });
  if (!prov.cityFields.empty() || prov.cityAcDays > 0.0) {
    const int at = g_qel_weather.GetIndex(prov.province, prov.city);
    ASSERT_GE(at, 0);
    CQxcsItem* rec = g_qel_weather.GetItem(at);
    for (const auto& [field, text] : prov.cityFields)
      ASSERT_TRUE(rec->SetFieldText(field, text)) << field;
    rec->StrToDbl();
    if (prov.cityAcDays > 0.0)
      rec->m_dACDay = prov.cityAcDays;
    ASSERT_NE(g_qel_weather.UpdateItem(rec), 0);
  }
  TWorkSet& ws = p.ws;
  EXPECT_TRUE(ws.OpenWsFile(folder + "/qel_workset.ws", 0));
  const int tarn = veskSet.IsTARN();
  veskSet.SetTARN(0);
  ws.SetStdName(prov.std);
  veskSet.SetTARN(tarn);
  ws.SetEnType(kKind);
  ws.SetCalTool(prov.tool);
  CCurEnvSetting& env = ws.m_curEnvSetting;
  env.SetCity(std::string(prov.province) + "-" + prov.city);
  const SSampleFigures f = ResidentialSampleFigures();
  env.SetAutoCalBldgArea(0);
  env.SetBuildingArea(f.buildingArea);
  env.SetBuildingVolumn(f.volume);
  env.SetBldgWeightType(CCurEnvSetting::BW_MEDIUM); // a medium building, not worked out from the model
  TMatStruct* window = ws.m_structLib.IndexStruct(0, "外窗");
  EXPECT_NE(window, nullptr);
  if (window)
    window->SetUValue(qhqrtest::QhQrBox::kWinK);
  // The external doors: a construction of the test's K in their group, which the starter library
  // lacks (a door takes its group's first construction when its own is not there).
  TItemGroup* doors = ws.m_structLib.GetStructGroup("外门");
  if (doors == nullptr) {
    doors = new TItemGroup("外门");
    doors->SetParent(&ws.m_structLib);
    ws.m_structLib.AddTail(doors);
  }
  auto* door = new TMatStruct("外门-测试用");
  door->SetIdText("9001");
  door->SetUsageName("外门");
  door->SetUValue(kDoorK);
  door->SetParent(doors);
  doors->AddTail(door);
  EXPECT_TRUE(ws.SaveWsFile(folder + "/qel_workset.ws", 0));

  CQxcsItemEx& city = env.GetQXCS();
  EXPECT_EQ(city.m_sCity, prov.city);
  p.city = &city;
  p.latitude = city.GetValue("v3");
  p.pressure = city.GetValue("v6");
  p.te = city.GetHeatTemp();
  p.twg = city.GetValue("v14");
  p.twp = city.GetValue("v15");
  const struct {
    const char* group;
    TMatStruct** to;
  } groups[] = {{"屋顶", &p.roof},   {"外墙", &p.wall},         {"外门", &p.door},
                {"外窗", &p.window}, {"凸窗顶板", &p.bayTop}, {"凸窗底板", &p.bayBottom}};
  for (const auto& g : groups)
    *g.to = ws.m_structLib.IndexStruct(0, g.group);
  ASSERT_NE(p.roof, nullptr);
  ASSERT_NE(p.wall, nullptr);
  ASSERT_NE(p.window, nullptr);
  ASSERT_NE(p.bayTop, nullptr);
  ASSERT_NE(p.bayBottom, nullptr);
  p.roofRho = env._GetRoofAbsorbCo(true);
  p.wallRho = env._GetWallAbsorbCo(true);
}

// Runs the energy analysis, answered yes, on the sample drawing in `prj` with the installation `data`
// and the province's plug-in; the host's output goes to `log`. The host's exit status.
inline int RunSampleAnalysis(const std::string& data, const std::string& prj, const char* plugin, std::string& log) {
  const std::string cmd = "cd '" + prj + (std::string("' && ") + CADHOST_PATH + " --data '") + data + "' --load EnergyModel," +
                          plugin + " residential-2storey.dwx -c 'NHFX;box yes' </dev/null 2>&1";
  return officetest::RunCommand(cmd, &log);
}

// The number after `label` on its line; NaN when not there.
inline double Printed(const std::string& log, const std::string& label) {
  const size_t at = log.find(label);
  if (at == std::string::npos)
    return std::nan("");
  return std::strtod(log.c_str() + at + label.size(), nullptr);
}

} // namespace provsample
