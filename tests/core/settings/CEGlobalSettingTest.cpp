// CEGlobalSettingTest.cpp - reading the global settings from "sys\vesk.ini" and "sys\extshade.ini",
// and the commands that switch them.
#include "core/CoreTestContext.h"
#include "settings/CEGlobalSetting.h"
#include "settings/GlobalSettingCommands.h"

#include "SettingsTestUtil.h"

#include "base/AdsOut.h"
#include "base/IniFile.h"
#include "base/NumberText.h"
#include "cad/AcEdCommandStack.h"
#include "cad/EdCommandLine.h"
#include "draftkernel/AddCommand.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One file-backed setting: where it lives, how to read it back as a number, its default and a value
// that differs from the default.
struct KeyCase {
  const char* file; // "vesk" or "extshade"
  const char* section;
  const char* key;
  std::function<double()> get;
  double def;
  const char* other;
  double otherRead;
};

const std::vector<KeyCase>& AllKeys() {
  const CEGlobalSetting& s = veskSet;
  static const std::vector<KeyCase> keys = {
      {"vesk", "基本设置", "能效标识", [&] { return s.IsTARN(); }, 0, "1", 1},
      {"vesk", "基本设置", "不给结论", [&] { return s.DoNotGiveResult(); }, 0, "1", 1},
      {"vesk", "基本设置", "输出调试信息", [&] { return s.GetExpDebugInfo(); }, 0, "1", 1},
      {"vesk", "基本设置", "能效计算启用对话框", [&] { return s.GetNXJS_UseDialog(); }, 1, "0", 0},
      {"vesk", "基本设置", "能效计算全用理想系统", [&] { return s.GetNXJS_AllUseSumSystem(); }, 1, "0", 0},
      {"vesk", "基本设置", "最大空调系统数", [&] { return s.GetMaxAcSys(); }, 15, "20", 20},
      {"vesk", "基本设置", "工程标准生效", [&] { return s.IsProjectStdInForce(); }, 1, "0", 0},
      {"vesk", "DOE2", "计算附加热阻层", [&] { return s.IsDOE2CalcAddR(); }, 0, "1", 1},
      {"vesk", "DOE2", "系统分区排序", [&] { return s.GetSpcSort(); }, 0, "2", 2},
      {"vesk", "DOE2", "围护能耗", [&] { return s.IsDOE_SUM_SYSTEM(); }, 0, "1", 1},
      {"vesk", "DOE2", "连续运行", [&] { return s.IsDOE_RUN_YEAL_ALL(); }, 0, "1", 1},
      {"vesk", "DOE2", "EchoWeather", [&] { return s.IsEchoWeather(); }, 0, "1", 1},
      {"vesk", "DOE2", "DOE22用当量矩形", [&] { return s.IsDOE_22_ForeRect(); }, 0, "1", 1},
      {"vesk", "DOE2", "云南全能耗用DOE2的结果", [&] { return s.IsYunNanLightUseDoe2(); }, 1, "0", 0},
      {"vesk", "DOE2", "DOE22房间名称", [&] { return s.GetDOE22SpaceName(); }, 1, "3", 3},
      {"vesk", "DOE2", "DOE21当量屋顶不遮挡", [&] { return s.GetRectRoofNoSD(); }, 0, "1", 1},
      {"vesk", "DOE2", "系统逐时数据以二进制读入",
       [&] {
         veskSet.SetTARN(1);
         return s.GetReadSysHourlyDataFromBin();
       },
       0, "1", 1},
      {"vesk", "DOE2", "计算文件分开", [&] { return s.GetSeperateResFile(); }, 0, "1", 1},
      {"vesk", "DOE2", "多辐射吸收系数", [&] { return s.GetDOE2MultRou(); }, 0, "1", 1},
      {"vesk", "DOE2", "送风温差取8℃", [&] { return s.GetSupplyAirDeltaT8(); }, 1, "0", 0},
      {"vesk", "挑空楼板", "最小面积", [&] { return s.GetMinOuterFloorArea(); }, 0.5, "1.25", 1.25},
      {"vesk", "节能报告", "线性热桥表输出零值项", [&] { return s.IsLTTabExpt0Itm(); }, 0, "1", 1},
      {"vesk", "节能报告", "二维码", [&] { return s.IsOutputQREncodeBmp(); }, 1, "0", 0},
      {"vesk", "工程设置", "可设开启面积", [&] { return s.IsCanSetOpenArea(); }, 1, "0", 0},
      {"vesk", "工程设置", "支持防火分仓", [&] { return s.IsSupportAntiFire(); }, 0, "1", 1},
      {"vesk", "构造库", "重复材料加下标", [&] { return s.IsSubSameNameMaterial(); }, 0, "1", 1},
      {"vesk", "其他设置", "扩展标记",
       [&] { return s.IfCanSetRptOut() + 2 * s.IfSupportArchBalc() + 4 * s.IfOldGDRpt(); }, 0, "7", 7},
      {"vesk", "其他设置", "使用缓存", [&] { return s.IsUseCache(); }, 1, "0", 0},
      {"vesk", "其他设置", "其他标记", [&] { return s.HasOtherFlag(CEGlobalSetting::OF_PROJECT_SHEETS); }, 0, "64", 1},
      {"vesk", "在线更新", "UpdateMethod", [&] { return s.GetUpdateMethod(); }, 0, "2", 2},
      {"vesk", "隔热计算", "β不超出附表范围", [&] { return s.GetGRJS_LimitBeltaInTable(); }, 0, "1", 1},
      {"extshade", "基本设置", "环境遮阳", [&] { return s.GetEnvShadingMethod(); }, 0, "2", 2},
      {"extshade", "基本设置", "计算引擎", [&] { return s.GetEnvShadingEngine(); }, 0, "1", 1},
  };
  return keys;
}

std::string IniText(const std::string& section, const std::string& key, const std::string& value) {
  return "[" + section + "]\n" + key + "=" + value + "\n";
}

// Every test reads its own settings files; the private root puts every switch back at the end.
class GlobalSettingTest : public ::testing::Test {
protected:
  TempInstall m_root;
};

TEST_F(GlobalSettingTest, WithoutFilesEveryKeyHasItsDefault) {
  veskSet.InitGlobal();
  for (const KeyCase& c : AllKeys()) {
    EXPECT_DOUBLE_EQ(c.get(), c.def) << c.section << "/" << c.key;
    veskSet.SetTARN(0);
  }
  EXPECT_EQ(veskSet.GetStdFactURL(), "");
}

TEST_F(GlobalSettingTest, EveryKeyIsReadFromItsSection) {
  for (const KeyCase& c : AllKeys()) {
    m_root.Remove("sys/vesk.ini");
    m_root.Remove("sys/extshade.ini");
    ASSERT_TRUE(m_root.Write(std::string("sys/") + c.file + ".ini", IniText(c.section, c.key, c.other)));
    veskSet.InitGlobal();
    EXPECT_DOUBLE_EQ(c.get(), c.otherRead) << c.section << "/" << c.key;
    veskSet.SetTARN(0);
  }
}

TEST_F(GlobalSettingTest, ShippedFilesReadBackKeyByKey) {
  ASSERT_TRUE(m_root.CopyShipped("sys/vesk.ini"));
  ASSERT_TRUE(m_root.CopyShipped("sys/extshade.ini"));
  IniFile vesk, shade;
  ASSERT_TRUE(vesk.Load(m_root.Dir() + "/sys/vesk.ini"));
  ASSERT_TRUE(shade.Load(m_root.Dir() + "/sys/extshade.ini"));
  veskSet.InitGlobal();
  for (const KeyCase& c : AllKeys()) {
    const IniFile& file = std::string(c.file) == "vesk" ? vesk : shade;
    std::optional<std::string> text = file.Get(c.section, c.key);
    ASSERT_TRUE(text.has_value()) << "shipped file lacks " << c.section << "/" << c.key;
    double expected = AtofC(*text);
    if (std::string(c.key) == "其他标记")
      expected = (AtoiC(*text) & CEGlobalSetting::OF_PROJECT_SHEETS) != 0;
    EXPECT_DOUBLE_EQ(c.get(), expected) << c.section << "/" << c.key;
    veskSet.SetTARN(0);
  }
  EXPECT_EQ(veskSet.GetStdFactURL(), "");
}

TEST_F(GlobalSettingTest, KeyInAnotherSectionIsIgnored) {
  ASSERT_TRUE(m_root.Write("sys/vesk.ini", IniText("DOE2", "最大空调系统数", "20")));
  veskSet.InitGlobal();
  EXPECT_EQ(veskSet.GetMaxAcSys(), 15);
}

TEST_F(GlobalSettingTest, ValuesAreReadWholeAndTheLastOccurrenceWins) {
  ASSERT_TRUE(m_root.Write("sys/vesk.ini", "[其他设置]\n使用缓存=abc\n[节能报告]\n二维码= 2\n[DOE2]\n送风温差取8℃=0\n"
                                           "[基本设置]\n最大空调系统数=12\n最大空调系统数=18abc\n最大空调系统数=16\n"));
  veskSet.InitGlobal();
  EXPECT_EQ(veskSet.IsOutputQREncodeBmp(), 2);
  EXPECT_FALSE(veskSet.GetSupplyAirDeltaT8());
  EXPECT_EQ(veskSet.GetMaxAcSys(), 16); // the last occurrence wins
}

// Every numeric key whose value is not one whole number (one number for a real key) is named on the
// command line with its file and keeps its default: "abc" is no 0, "1x" no 1, "1,5" no 1.
TEST_F(GlobalSettingTest, AValueThatIsNotOneNumberIsNamedAndKeepsTheDefault) {
  const struct {
    const char* text;
    const char* why;
  } hostile[] = {{"abc", "不是数值"}, {"1x", "数值后有多余字符"}, {"1,5", "数值后有多余字符"}, {"", "不是数值"},
                 {"1e400", "不是有限数值"}};
  for (const auto& h : hostile) {
    for (const KeyCase& c : AllKeys()) {
      SCOPED_TRACE(std::string(c.section) + "/" + c.key + "=" + h.text);
      m_root.Remove("sys/vesk.ini");
      m_root.Remove("sys/extshade.ini");
      ASSERT_TRUE(m_root.Write(std::string("sys/") + c.file + ".ini", IniText(c.section, c.key, h.text)));
      AdsOutCapture out;
      veskSet.InitGlobal();
      EXPECT_DOUBLE_EQ(c.get(), c.def);
      EXPECT_EQ(out.Text(), std::string("\n 文件\"") + c.file + ".ini\"：" + c.key + "“" + h.text + "”" + h.why +
                                "，该项未取。");
      veskSet.SetTARN(0);
    }
  }
}

TEST_F(GlobalSettingTest, AddressStaysWhenItsKeyIsRemovedAndOtherKeysFallBack) {
  ASSERT_TRUE(m_root.Write("sys/vesk.ini", "[工程设置]\n标准执行情况=\"http://example.org/std\"\n可设开启面积=0\n"));
  veskSet.InitGlobal();
  EXPECT_EQ(veskSet.GetStdFactURL(), "http://example.org/std");
  EXPECT_EQ(veskSet.IsCanSetOpenArea(), 0);
  ASSERT_TRUE(m_root.Write("sys/vesk.ini", "[工程设置]\n"));
  veskSet.InitGlobal();
  EXPECT_EQ(veskSet.GetStdFactURL(), "http://example.org/std");
  EXPECT_EQ(veskSet.IsCanSetOpenArea(), 1);
  // The address outlives readings: an empty value clears it, so no later test sees this one.
  ASSERT_TRUE(m_root.Write("sys/vesk.ini", "[工程设置]\n标准执行情况=\n"));
  veskSet.InitGlobal();
  EXPECT_EQ(veskSet.GetStdFactURL(), "");
}

TEST_F(GlobalSettingTest, EachFileIsReadWithoutTheOther) {
  ASSERT_TRUE(m_root.Write("sys/extshade.ini", "[基本设置]\n环境遮阳=3\n计算引擎=2\n"));
  veskSet.InitGlobal();
  EXPECT_EQ(veskSet.GetEnvShadingMethod(), 3);
  EXPECT_EQ(veskSet.GetEnvShadingEngine(), 2);
  m_root.Remove("sys/extshade.ini");
  ASSERT_TRUE(m_root.Write("sys/vesk.ini", IniText("基本设置", "最大空调系统数", "9")));
  veskSet.InitGlobal();
  EXPECT_EQ(veskSet.GetMaxAcSys(), 9);
  EXPECT_EQ(veskSet.GetEnvShadingMethod(), 0);
}

TEST_F(GlobalSettingTest, ReadingAgainDropsRunTimeChangesButNotTheRunningFlag) {
  veskSet.SetOtherFlag(CEGlobalSetting::OF_ECF_CALCING_K, 1);
  veskSet.SetDOE2Calcing(1);
  EXPECT_TRUE(veskSet.Is_ECF_Calcing_K());
  ESetCmd();
  EXPECT_FALSE(veskSet.Is_ECF_Calcing_K());
  EXPECT_EQ(veskSet.IsDOE2Calcing(), 1);
  veskSet.SetDOE2Calcing(0);
}

TEST_F(GlobalSettingTest, ToggleCommandsSayTheNewStateAndESetRestoresTheFile) {
  veskSet.InitGlobal();
  AdsOutCapture out;
  NXJSDiaCmd();
  NXJSDiaCmd();
  EXPECT_EQ(out.Text(), "\n 能效计算启用对话框：关闭\n 能效计算启用对话框：开启");
  out.Clear();
  ExpDebugInfoCmd();
  EXPECT_EQ(out.Text(), "\n 输出调试信息：开启");
  EXPECT_TRUE(veskSet.GetExpDebugInfo());
  NXJSDiaCmd();
  ESetCmd();
  EXPECT_TRUE(veskSet.GetNXJS_UseDialog());
  EXPECT_FALSE(veskSet.GetExpDebugInfo());
}

TEST_F(GlobalSettingTest, CommandsRunByNameThroughTheHost) {
  int count = 0;
  const ArxCommandTable* table = GetGlobalSettingCommands(count);
  OnScopeExit unregister([] { acedRegCmds()->removeGroup("EnergyModelSettingsTest"); });
  ASSERT_EQ(AddCommand("EnergyModelSettingsTest", table, count, 0), 3);
  ASSERT_TRUE(m_root.Write("sys/vesk.ini", IniText("基本设置", "能效计算启用对话框", "0")));
  AdsOutCapture out;
  EXPECT_EQ(EdRunCommand("ESET"), RTNORM);
  EXPECT_FALSE(veskSet.GetNXJS_UseDialog());
  EXPECT_EQ(EdRunCommand("nxjsdia"), RTNORM);
  EXPECT_EQ(EdRunCommand("ExpDebugInfo"), RTNORM);
  EXPECT_NE(out.Text().find("\n 能效计算启用对话框：开启"), std::string::npos) << out.Text();
  EXPECT_NE(out.Text().find("\n 输出调试信息：开启"), std::string::npos) << out.Text();
}

int g_hookEnergyKind = 0;
bool FakeWorkSet(SCurWorkSetInfo& info) {
  info.iEnergyKind = g_hookEnergyKind;
  return true;
}

TEST_F(GlobalSettingTest, BinaryHourlyDataNeedsTheSwitchAndLabelModeOrTotalEnergy) {
  ASSERT_TRUE(m_root.Write("sys/vesk.ini", IniText("DOE2", "系统逐时数据以二进制读入", "1")));
  veskSet.InitGlobal();
  EXPECT_FALSE(veskSet.GetReadSysHourlyDataFromBin()); // no working set, no label mode
  veskSet.SetTARN(1);
  EXPECT_TRUE(veskSet.GetReadSysHourlyDataFromBin());
  veskSet.SetTARN(0);
  TestSettings().workSetInfo = &FakeWorkSet;
  g_hookEnergyKind = 35;
  EXPECT_TRUE(veskSet.GetReadSysHourlyDataFromBin());
  g_hookEnergyKind = 22;
  EXPECT_FALSE(veskSet.GetReadSysHourlyDataFromBin());
  veskSet.SetReadSysHourlyDataFromBin(false);
  g_hookEnergyKind = 35;
  EXPECT_FALSE(veskSet.GetReadSysHourlyDataFromBin());
}

} // namespace
