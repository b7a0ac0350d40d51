// CEnergyResultPageTest.cpp - the energy-efficiency result page: a template with every kind of
// placeholder filled from the stored results of the engine double, the trade-off item's rates, the
// plant of the working set, the dwelling record and the building's attributes; then written to the
// page file.
#include "core/app/AppTestUtil.h"
#include "core/rules/TradeOffItemFixture.h"

#include "simulation/BuildTypeNames.h"
#include "simulation/CEnergyResultPage.h"
#include "simulation/EnergyResultWindows.h"

#include "model/CBEPUData.h"
#include "model/CEnergyERes_Dwelling.h"
#include "model/SSimResults.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"
#include "base/Text.h"
#include "draftkernel/SGlobalSetting.h"
#include "draftkernel/XStringList.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kArea = 200.0; // m²

class EnergyResultPage : public TradeOffItemFixture {
protected:
  void SetUp() override {
    TradeOffItemFixture::SetUp();
    m_project.Env().SetAutoCalBldgArea(0);
    m_project.Env().SetBuildingArea(kArea);
  }

  // The standard of the page: evaluation method, energy kind, its base saving rate and the page's
  // template "页.htm".
  void Standard(int method, int kind, double rate = 0.4) {
    LoadStd(method, kind, "节能率=" + std::to_string(rate) + "\n[能效测评]\n能效计算结果模板=页.doc\n");
  }
  void Template(const std::string& text) {
    ASSERT_TRUE(WriteFileAtomic(m_root.Path() + "sys/html/页.htm", text));
  }

  // Stores results of the design building (kind 0) or the comparison building (1 or 2) as the
  // engine does after a run.
  void Store(int bldgKind, const std::map<SSimRes::Type, double>& values) {
    m_engine.SetBuilding(&m_project.Building());
    m_engine.m_iBldgKind = bldgKind;
    m_engine.m_Results.clear();
    for (const auto& [type, value] : values)
      m_engine.m_Results.SetValue(type, value);
    ASSERT_TRUE(m_engine.SaveResult());
    m_engine.SetBuilding(nullptr);
    m_engine.m_iBldgKind = 0;
  }

  // The page's lines for the template, filled with the item (null: none) on the project's building.
  std::vector<std::string> Fill(CRTradeOffItem* item, std::string* out = nullptr) {
    AdsOutCapture capture;
    CEnergyResultPage page(&m_project.Building(), item);
    XStringList lines;
    page.FillTemplate(lines);
    page.WritePage(lines);
    if (out)
      *out = capture.Text();
    std::vector<std::string> result(lines.begin(), lines.end());
    std::string written;
    EXPECT_TRUE(ReadFileBytes(GetEnergyResultPagePath(), written));
    std::string joined;
    for (const std::string& l : result)
      joined += l + "\n";
    EXPECT_EQ(written, joined) << "the page file holds the lines, each ended by a line feed";
    return result;
  }

  CScratchFolder m_root;
  ScopedAppRoot m_installed{m_root.Path()};
  ScopedValue<SGlobalSetting> m_arch{archSet};
  bool m_made = std::filesystem::create_directories(m_root.Path() + "sys/html/");
};

TEST_F(EnergyResultPage, each_kind_of_placeholder_takes_its_value) {
  Standard(1, 27, 0.4);
  Template("<html>\n"
           "  标识建筑\n"
           "\t比对建筑 \n"
           "比对节能率(%)\n"
           "  <?--空调能耗-->  \n"
           "<p>before <?--空调能耗--> after</p>\n"
           "  <?---->\n"
           "<?--总空调能耗-->\n"
           "<?--参照建筑空调能耗-->\n"
           "<?--基础建筑空调能耗-->\n"
           "<?--机组最大冷负荷-->\n"
           "<?--参照建筑机组最大冷负荷-->\n"
           "<?--冷却水泵能耗-->\n"
           "<?--冷却塔能耗-->\n"
           "<?--节能率Ref-->\n"
           "<?--节能率空调能耗-->\n"
           "<?--节能率B空调能耗-->\n"
           "<?--中央冷源容量-->\n"
           "<?--中央热源容量-->\n"
           "<?--没有这个结果-->\n"
           "<?--标准名称-->\n"
           "</html>");
  // Kind 27 judges E_Ac_He_Li (the item's first figure): 87.5 against 100 saves 12.5 %.
  Store(0, {{SSimRes::E_Ac_He_Li, 87.5}, {SSimRes::E_Ac, 12.3456}, {SSimRes::E_Q_c_max, 0.08},
            {SSimRes::E_Ac_CoolingWaterPump, 1.5}, {SSimRes::E_Ac_CoolingTower, 0.7}});
  Store(1, {{SSimRes::E_Ac_He_Li, 100}, {SSimRes::E_Ac, 20}, {SSimRes::E_Q_c_max, 0.1}});
  TWorkSet& ws = m_project.WorkSet();
  ws.m_dornOptions.ColdPara.ChillUnits[0]->Num = 2;
  ws.m_dornOptions.ColdPara.ChillUnits[0]->CoolCapacity = 350;
  ws.m_dornOptions.HeatPara.HeatProvider.HeatTypeVal = CDornHeatProvider::NoCentralHeat;
  ASSERT_EQ(ws.m_dornOptions.ColdPara.IsAllAirSourceHeatPump(), 0);

  CRTradeOffItem& item = Load(kWithRef);
  const std::vector<std::string> lines = Fill(&item);
  const std::vector<std::string> expected = {
      "<html>",
      "设计建筑",
      "参照建筑",
      "参照节能率(%)", // the reference building's saving rate has that name
      "12.35",         // two decimals
      "<p>before <?--空调能耗--> after</p>", // not a placeholder line
      "  <?---->",                           // an empty key is copied
      "2469.12",       // 12.3456 × 200 m²
      "20.00",
      "50.00",         // 20 ÷ the standard's saving rate 0.4
      "16.00",         // the design building's peak load per m² × 200 m²
      "0.10",          // the reference building's is not multiplied
      "1.50",
      "0.70",
      "12.50%",
      "38.27%", // 1 − 12.3456 / 20
      "75.31%", // 1 − 12.3456 / (20 / 0.4)
      "700.00", // 2 chillers of 350 kW
      "-",      // no central heat source
      "-",
      "-",      // a building attribute only for the regional whole energy
      "</html>",
  };
  EXPECT_EQ(lines, expected);

  // Air-source heat pumps have neither cooling-water pumps nor cooling towers.
  ws.m_dornOptions.ColdPara.NoCoolWaterPump = 1;
  const std::vector<std::string> air = Fill(&item);
  EXPECT_EQ(air[12], "-");
  EXPECT_EQ(air[13], "-");
  EXPECT_EQ(air[4], "12.35");
}

TEST_F(EnergyResultPage, rates_that_cannot_be_computed_show_a_dash) {
  Standard(1, 27);
  Template("<?--节能率Ref-->\n<?--节能率-->\n<?--节能率B空调能耗-->\n<?--节能率空调能耗-->\n");
  // No reference figure: the item has no rate, and the named rates have no reference value.
  Store(0, {{SSimRes::E_Ac_He_Li, 87.5}, {SSimRes::E_Ac, 12}});
  Store(1, {{SSimRes::E_Ac_He_Li, 0}, {SSimRes::E_Ac, 0.0003}});
  CRTradeOffItem& item = Load(kWithRef);
  EXPECT_EQ(Fill(&item), (std::vector<std::string>{"-", "-", "-", "-"}));
  // Without a trade-off item there is no rate either, not 0.00%.
  Store(1, {{SSimRes::E_Ac_He_Li, 100}, {SSimRes::E_Ac, 20}});
  EXPECT_EQ(Fill(nullptr), (std::vector<std::string>{"-", "-", "76.00%", "40.00%"}));
}

TEST_F(EnergyResultPage, without_a_saving_rate_in_the_standard_base_values_show_a_dash) {
  Standard(1, 27, 0.0);
  Template("<?--基础建筑空调能耗-->\n<?--节能率B空调能耗-->\n<?--参照建筑空调能耗-->\n");
  Store(0, {{SSimRes::E_Ac, 12}});
  Store(1, {{SSimRes::E_Ac, 20}});
  EXPECT_EQ(Fill(nullptr), (std::vector<std::string>{"-", "-", "20.00"}));
}

TEST_F(EnergyResultPage, the_heating_and_cooling_indices_of_kind_13_come_from_the_item) {
  Standard(1, 13);
  Template("<?--节能率采暖耗热量指标-->\n<?--节能率空调耗冷量指标-->\n<?--采暖耗热量指标-->\n");
  Store(0, {{SSimRes::qH, 15}, {SSimRes::qR, 30}});
  Store(1, {{SSimRes::qH, 20}, {SSimRes::qR, 40}});
  CRTradeOffItem& item = Load(kWithRef);
  EXPECT_EQ(Fill(&item), (std::vector<std::string>{"25.00%", "25.00%", "15.00"}));
}

TEST_F(EnergyResultPage, dwelling_bookmarks_of_kind_33_near_zero_show_a_dash) {
  Standard(1, 33);
  Template("<?--采暖能耗-->\n<?--水泵耗电输热比-->\n<?--采暖天数-->\n<?--建筑最大热负荷-->\n");
  Store(0, {{SSimRes::E_Bud_h_max, 0.05}});
  CEnergyERes_Dwelling dwelling;
  dwelling.m_dHeDwelling = 12.5;
  dwelling.m_dEHR = 0.0004; // written "0.00040": nearer 0 than 0.001
  dwelling.m_iZ = 120;
  ASSERT_EQ(dwelling.SaveToFile(), 1);
  // Not a bookmark: the design value (a peak load per m², × 200 m²).
  EXPECT_EQ(Fill(nullptr), (std::vector<std::string>{"12.50", "-", "120", "10.00"}));
  // Without the stored record no bookmark has a figure.
  std::remove(dwelling.GetDefaultFile().c_str());
  EXPECT_EQ(Fill(nullptr), (std::vector<std::string>{"-", "-", "-", "10.00"}));
}

TEST_F(EnergyResultPage, the_regional_whole_energy_shows_the_buildings_attributes) {
  Standard(1, 23);
  Template("<?--标准名称-->\n<?--SpaceCool_Design-->\n<?--SpaceCool—Ref-->\n<?--无此属性-->\n");
  CVesStdSetting::g_stdSet.SetStdName("云南居建");
  CBEPUData design(false), ref(true);
  design.SpaceCool = 3000;
  ref.SpaceCool = 4000.126;
  ASSERT_TRUE(design.SaveToFile());
  ASSERT_TRUE(ref.SaveToFile());
  EXPECT_EQ(Fill(nullptr), (std::vector<std::string>{"云南居建", "3000.00", "4000.13", "－"}));
}

TEST_F(EnergyResultPage, the_label_product_names_its_buildings_apart) {
  Standard(1, 27);
  Template("标识建筑\n比对建筑\n比对节能率(%)\n");
  archSet.m_nProductKind = 3;
  // Outside label mode the goal is -1: the design building keeps its name.
  EXPECT_EQ(Fill(nullptr), (std::vector<std::string>{"设计建筑", "比对建筑", "比对节能率(%)"}));
  EXPECT_STREQ(GetRefBuildTypeName(), "比对建筑");
  EXPECT_STREQ(GetEnergyRatioName2(), "比对节能率");
  archSet.m_nProductKind = 1;
  EXPECT_STREQ(GetRefBuildTypeName3(1), "基础建筑");
  EXPECT_STREQ(GetEnergyRatioName2(), "参照节能率");
}

TEST_F(EnergyResultPage, a_missing_template_is_told_and_the_page_is_empty) {
  Standard(1, 27);
  ASSERT_TRUE(WriteFileAtomic(GetEnergyResultPagePath(), "old page"));
  std::string out;
  EXPECT_TRUE(Fill(nullptr, &out).empty());
  EXPECT_NE(out.find("\n缺少模板文件：页.htm"), std::string::npos) << out;

  // A template name that leaves the template folder is not followed.
  LoadStd(1, 27, "[能效测评]\n能效计算结果模板=..\\..\\页.doc\n");
  ASSERT_TRUE(WriteFileAtomic(m_root.Path() + "页.htm", "outside\n"));
  EXPECT_TRUE(Fill(nullptr, &out).empty());
}

TEST_F(EnergyResultPage, no_engine_and_no_results_are_told_and_values_show_a_dash) {
  Standard(1, 27);
  Template("<?--空调能耗-->\n<?--参照建筑空调能耗-->\n");
  std::string out;
  EXPECT_EQ(Fill(nullptr, &out), (std::vector<std::string>{"-", "-"}));
  EXPECT_NE(out.find("无设计建筑计算结果，请先进行能效计算"), std::string::npos) << out;
  EXPECT_NE(out.find("无参照建筑计算结果，请先进行能效计算"), std::string::npos) << out;
  m_engine.Unregister();
  EXPECT_EQ(Fill(nullptr, &out), (std::vector<std::string>{"-", "-"}));
  EXPECT_NE(out.find("\n 没有加载合适的能耗分析引擎."), std::string::npos) << out;
  m_engine.Register();
}

TEST_F(EnergyResultPage, the_page_lies_in_the_temporary_folder_and_the_engine_keeps_no_building) {
  const std::string path = GetEnergyResultPagePath();
  // In the user's cache: the installation stays unchanged.
  EXPECT_EQ(path, GetUserCacheFolder() + "tmp/EEOutFile.html");
  EXPECT_TRUE(DirExists(GetUserCacheFolder() + "tmp/"));
  EXPECT_FALSE(DirExists(m_root.Path() + "tmp/"));
  Standard(1, 27);
  Template("<?--空调能耗-->\n");
  Store(0, {{SSimRes::E_Ac, 12}});
  Fill(nullptr);
  EXPECT_EQ(m_engine.GetBuilding(), nullptr);
}

TEST_F(EnergyResultPage, the_shipped_template_is_named_by_the_label_standards_and_every_key_is_known) {
  // The four label standards name the template; their files are read as the program reads them.
  const std::filesystem::path ste = std::filesystem::path(VESK_SOURCE_DIR) / "data/sys/STE";
  int named = 0;
  for (const auto& entry : std::filesystem::directory_iterator(ste)) {
    const std::string file = entry.path().filename().string();
    if (file.find("JGJ_T 288-2012") == std::string::npos)
      continue;
    CVesStdSetting label;
    ASSERT_TRUE(label.LoadFromFile(entry.path().string())) << file;
    EXPECT_EQ(label.GetDotEnergyEfficienyResult(), "能效计算结果.doc") << file;
    ++named;
  }
  EXPECT_EQ(named, 4);

  // Every placeholder of the shipped page names a result type (after "参照建筑", "基础建筑" or
  // "总"), a plant capacity or a saving rate: none can only ever show "-".
  std::string shipped;
  ASSERT_TRUE(ReadFileBytes(std::string(VESK_SOURCE_DIR) + "/data/sys/html/能效计算结果.htm", shipped));
  std::set<std::string> typeNames;
  for (int t = 0; t < 400; ++t) {
    std::string name;
    if (GetTypeChsStr(static_cast<SSimRes::Type>(t), name) && !name.empty())
      typeNames.insert(name);
  }
  std::istringstream in(shipped);
  int placeholders = 0;
  for (std::string line; std::getline(in, line);) {
    std::string key = Trim(line);
    if (key.rfind("<?--", 0) != 0 || key.size() < 7 || key.compare(key.size() - 3, 3, "-->") != 0)
      continue;
    ++placeholders;
    key = key.substr(4, key.size() - 7);
    if (key == "中央冷源容量" || key == "中央热源容量" || key.rfind("节能率", 0) == 0)
      continue;
    for (const char* prefix : {"参照建筑", "基础建筑"})
      if (key.rfind(prefix, 0) == 0)
        key.erase(0, std::string(prefix).size());
    if (!typeNames.count(key) && key.rfind("总", 0) == 0)
      key.erase(0, std::string("总").size());
    EXPECT_TRUE(typeNames.count(key)) << line;
  }
  EXPECT_GT(placeholders, 10);

  // Filled, the page keeps no placeholder line and shows the stored figures.
  Standard(1, 27);
  Template(shipped);
  Store(0, {{SSimRes::E_Ac, 12.5}});
  Store(1, {{SSimRes::E_Ac, 20}});
  const std::vector<std::string> lines = Fill(nullptr);
  for (const std::string& line : lines)
    EXPECT_NE(Trim(line).rfind("<?--", 0), 0u) << line;
  EXPECT_NE(std::find(lines.begin(), lines.end(), "12.50"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "20.00"), lines.end());
}

} // namespace
