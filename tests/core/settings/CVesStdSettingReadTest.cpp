// CVesStdSettingReadTest.cpp - reading standard files: every section, the value forms, the legacy
// keys, the shading table rules, bad input and the label overlay; the shipped standard files.
#include "settings/CVesStdSetting.h"

#include "SettingsTestUtil.h"
#include "StdTestFiles.h"
#include "StoredNumberTestUtil.h"

#include "base/AdsOut.h"
#include "base/IniFile.h"
#include "base/NumberText.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <functional>
#include <map>

namespace {

class StdReadTest : public ::testing::Test {
protected:
  // Writes the text as a standard file of the private root and reads it into m_std.
  bool Load(const std::string& text, const std::string& name = "test.std") {
    EXPECT_TRUE(m_root.Write("sys/STD/" + name, text));
    return m_std.LoadFromFile(m_root.Dir() + "/sys/STD/" + name);
  }
  TempInstall m_root;
  CVesStdSetting m_std;
};

TEST_F(StdReadTest, EverySectionSetsItsFields) {
  ASSERT_TRUE(Load(RichStdText()));
  const CVesStdSetting& s = m_std;
  EXPECT_EQ(s.GetAppraisal(), "已鉴定");
  EXPECT_EQ(s.GetParentStd(), CVesStdSetting::PS_JGJ26_2010);
  EXPECT_EQ(s.GetBldgType(), CVesStdSetting::BT_RESIDENTIAL);
  EXPECT_EQ(s.GetStdShortName(), "甲");
  EXPECT_EQ(s.GetStdName(), "甲标准");
  EXPECT_EQ(s.GetGeoScope(), "北方");
  EXPECT_EQ(s.GetGeoScopeNote(), "附注");
  EXPECT_EQ(s.GetStdDesc(), "abcd\r\ne\r\n");
  EXPECT_EQ(s.GetOnlyStdDesc(), "abc");
  EXPECT_EQ(s.GetStdDescArr(), (std::vector<std::string>{"d", "e"}));
  EXPECT_EQ(s.GetSealLevelStandardWin(), "《建筑外门窗气密，水密，抗风压性能分级及检测方法》（GB/T 7106-2008）");
  EXPECT_EQ(s.GetSealLevelStandardCurt(), "《建筑幕墙》（GB/T 21086-2007）");
  // 面积体积
  EXPECT_TRUE(s.HasBldgAreaFlag(8));
  EXPECT_FALSE(s.HasBldgAreaFlag(4));
  EXPECT_TRUE(s.HasBldgVolFlag(2));
  EXPECT_TRUE(s.HasBldgSurfAreaFlag(4));
  EXPECT_TRUE(s.HasWinRatioFlag(16));
  EXPECT_TRUE(s.FilterOut("1号楼梯间"));
  EXPECT_TRUE(s.FilterOut("电梯厅"));
  EXPECT_FALSE(s.FilterOut("卧室"));
  EXPECT_TRUE(s.WithoutHeatingRoomNeedExtEnc());
  // 能耗计算
  EXPECT_EQ(s.GetEnTypes(), (std::vector<int>{10, 4}));
  EXPECT_DOUBLE_EQ(s.GetHeatEER(), 2.5);
  EXPECT_DOUBLE_EQ(s.GetCoolEER(), 3.5);
  EXPECT_EQ(s.GetHeatIndexTemplate(), "热.dot");
  EXPECT_EQ(s.GetPowerIndexTemplate(), "电.xlt");
  EXPECT_EQ(s.GetRoomFuncDir(), "目录");
  EXPECT_EQ(s.GetEvalMethod(), 2);
  EXPECT_DOUBLE_EQ(s.GetEnergySavingRate(), 0.65);
  EXPECT_DOUBLE_EQ(s.GetOutdoorNetEff(), 0.92);
  EXPECT_DOUBLE_EQ(s.GetBoilerEff(), 0.7);
  EXPECT_EQ(s.GetCorrectRoomTypeByParent(), 1);
  EXPECT_EQ(s.GetEnergyCalcDate(), 3);
  ACPeriodSetting periods = s.GetHeatCoolPeriod();
  EXPECT_EQ(periods.m_p1.m_start.m_month, 11);
  EXPECT_EQ(periods.m_p1.m_start.m_day, 14);
  EXPECT_EQ(periods.m_p1.m_end.m_month, 3);
  EXPECT_EQ(periods.m_p1.m_end.m_day, 15);
  EXPECT_EQ(periods.m_p2.m_start.m_month, 6);
  EXPECT_EQ(periods.m_p2.m_start.m_day, 1);
  EXPECT_EQ(periods.m_p2.m_end.m_month, 9);
  EXPECT_EQ(periods.m_p2.m_end.m_day, 30);
  EXPECT_FLOAT_EQ(s.GetMultiplierForEcE(), 1.5f);
  EXPECT_FLOAT_EQ(s.GetMultiplierForEhE(), 0.5f);
  // 热桥设置
  EXPECT_EQ(s.GetLTMethods(), (std::vector<int>{1, 2}));
  EXPECT_EQ(s.GetLinearThermalLib(), "线性库.lib");
  EXPECT_EQ(s.GetLTCoefFileName(), "系数.txt");
  EXPECT_DOUBLE_EQ(s.GetLTBayWinRatio(), 0.3);
  EXPECT_EQ(s.GetLTCmpMode(), 0);
  EXPECT_EQ(s.GetLTTabMode(), 1);
  EXPECT_EQ(s.GetLTReportBeamColumn(), 1);
  EXPECT_EQ(s.GetLTCalcMethod(), 2);
  EXPECT_EQ(s.GetCalcLTMethod(), 1);
  EXPECT_EQ(s.GetLTGetValMethod(), 1);
  // 对流热阻
  const double r[] = {0.05, 0.12, 0.06, 0.07, 0.1, 0.15, 0.17};
  for (int i = 0; i < CVesStdSetting::R_COUNT; ++i)
    EXPECT_DOUBLE_EQ(s.GetSurfaceR(i), r[i]) << i;
  EXPECT_DOUBLE_EQ(s.GetRVerUnHeating(), 0.2);
  EXPECT_DOUBLE_EQ(s.GetRHorUnHeating(), 0.21);
  EXPECT_DOUBLE_EQ(s.GetROpeningGrdTopFlr(), 0.08);
  // 附加热阻: a key naming both goes to the roofs
  EXPECT_EQ(s.GetAddRRoof(), (std::vector<std::string>{"0.1,0.2", "0.4"}));
  EXPECT_EQ(s.GetAddRExtWall(), (std::vector<std::string>{"0.3"}));
  // 朝向规定
  const double b[] = {300, 60, 120, 240, 30};
  for (int i = 0; i < CVesStdSetting::B_COUNT; ++i)
    EXPECT_DOUBLE_EQ(s.GetBorder(i), b[i]) << i;
  EXPECT_EQ(s.GetBorderFlags(), 17);
  EXPECT_EQ(s.GetOrientPrecision(), 1);
  EXPECT_EQ(s.GetOrientMethod(), 1);
  // 凸窗处理: 凸窗板 also sets the bottom board
  EXPECT_EQ(s.GetBayWinMode(), 2);
  EXPECT_DOUBLE_EQ(s.GetBayWinProtrude(), 0.4);
  EXPECT_DOUBLE_EQ(s.GetBayWinWidth(), 1.2);
  EXPECT_TRUE(s.IsBayBoards());
  EXPECT_TRUE(s.IsBayBottomBoard());
  EXPECT_TRUE(s.IsBayGlass());
  EXPECT_TRUE(s.IsBayBoardByRealOrient());
  // 平均遮阳系数
  EXPECT_DOUBLE_EQ(s.GetScWeight(CVesStdSetting::W_EAST), 1.1);
  EXPECT_DOUBLE_EQ(s.GetScWeight(CVesStdSetting::W_WEST), 1.2);
  EXPECT_DOUBLE_EQ(s.GetScWeight(CVesStdSetting::W_SOUTH), 1.3);
  EXPECT_DOUBLE_EQ(s.GetScWeight(CVesStdSetting::W_NORTH), 1.4);
  EXPECT_EQ(s.GetUseScaleArea(), 0);
  // 节能评估
  EXPECT_EQ(s.GetRuleFile(), "规定.rul");
  EXPECT_EQ(s.GetPerfRuleFile(), "性能.rul");
  EXPECT_EQ(s.GetAuditRuleFile(), "报审.rul");
  EXPECT_EQ(s.GetWeatherParamFile(), "气象.wd");
  // 报审表, 标识报表: the entry without a template is dropped
  EXPECT_EQ(s.GetAuditTabItems(), (std::vector<CAuditTabItem>{{"表一", "表一.doc", "附注"}, {"表二", "表二.doc", ""}}));
  EXPECT_EQ(s.GetLabelTabItems(), (std::vector<CAuditTabItem>{{"标识一", "标识一.doc", ""}}));
  EXPECT_EQ(s.GetAuditItems(), s.GetAuditTabItems());
  // 构造组别名: the legacy key is mapped; the file's pair wins over the default
  EXPECT_EQ(s.StructGrpKey2Alias("栏板"), "栏板别名");
  EXPECT_EQ(s.StructGrpKey2Alias("梁柱"), "柱子");
  EXPECT_EQ(s.StructGrpAlias2Key("柱子"), "梁柱");
  EXPECT_EQ(s.StructGrpKey2Alias("内墙"), "控温房间隔墙");
  // 建筑类型名
  EXPECT_EQ(s.GetBldUseTypeNames(), "住宅,宿舍");
  EXPECT_EQ(s.GetBldUseTyNameArr(), (std::vector<std::string>{"住宅", "宿舍"}));
  EXPECT_EQ(s.BldUseTypeKey2Alias("住宅"), "住宅建筑");
  EXPECT_EQ(s.BldUseTypeAlias2Key("住宅建筑"), "住宅");
  // 能效测评
  EXPECT_TRUE(s.ShowOtherEnergyTypeUnderDorn());
  EXPECT_TRUE(s.DoNotAutoAddTotalEnergy());
  EXPECT_EQ(s.GetDotEnergyEfficienyResult(), "结果.doc");
  EXPECT_EQ(s.GetPercentSel(), 2);
  EXPECT_EQ(s.GetDesignBudPumpCalcMethod(), 0);
  // 外遮阳计算
  EXPECT_EQ(s.GetExtShadeCalcMethod(), 2);
  ASSERT_NE(s.GetScAbItems(), nullptr);
  const CScAbItems& t = *s.GetScAbItems();
  EXPECT_EQ(t.GetBlock(CScAbItems::HORIZONTAL), (CScAbItems::Coefs{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(t.GetBlock(CScAbItems::VERTICAL), (CScAbItems::Coefs{0.1, 0.2, 0.3, 0.4, 0, 0, 0, 0}));
  EXPECT_TRUE(t.IsEmptyBlock(CScAbItems::BAFFLE)); // fewer than four numbers
  EXPECT_EQ(t.GetBlock(CScAbItems::HORIZONTAL_WINTER), t.GetBlock(CScAbItems::HORIZONTAL));
  EXPECT_EQ(t.GetBlock(CScAbItems::VERTICAL_WINTER), t.GetBlock(CScAbItems::VERTICAL));
  CVesStdSetting copy = s;
  EXPECT_EQ(copy.GetOtherScAbItm().GetBlock(CScAbItems::HORIZONTAL), (CScAbItems::Coefs{9, 9, 9, 9, 0, 0, 0, 0}));
  // 保温承重材料
  const CHeatConJudge& j = s.GetHeatConJudge();
  EXPECT_DOUBLE_EQ(j.m_dMinHeatInsR, 0.2);
  EXPECT_DOUBLE_EQ(j.m_dMinConsWeight, 150);
  EXPECT_EQ(j.m_iMinConsThick, 100);
  EXPECT_EQ(j.m_clrHeatIns, 1u | 2u << 8 | 3u << 16);
  EXPECT_EQ(j.m_clrCons, 4u | 5u << 8 | 6u << 16);
  EXPECT_EQ(j.m_clrHeatInsCons, 255u | 7u << 16); // (a part beyond 255 is no colour: below)
  EXPECT_DOUBLE_EQ(s.GetHeatMatKLimit(), 0.08);
  // DOE2
  EXPECT_EQ(s.GetSysRoomOrder(), 0);
  EXPECT_EQ(s.GetPolygonMode(), 1);
  EXPECT_TRUE(s.IsDoe2WinK());
  EXPECT_TRUE(s.IsDoe2AreaEx());
  EXPECT_TRUE(s.NotAllowCalcTwiceForUserInputShading());
  EXPECT_TRUE(s.CalcVentFansEnergy());
  EXPECT_TRUE(s.CalcMiscEquipEnergy());
  EXPECT_FLOAT_EQ(s.GetMaxSupplyT(), 35.f);
  EXPECT_FLOAT_EQ(s.GetMinSupplyT(), 12.f);
  EXPECT_EQ(s.GetSystemOSchFile(), "sch.txt");
  EXPECT_EQ(s.SpecifiedSystemType(), 3);
  EXPECT_FALSE(s.CalcOutFreshAirLoad());
  EXPECT_TRUE(s.CalcInsulationEnc());
  EXPECT_EQ(s.GetWeaLibFile(), "CSWD");
  // 工程构造, 节能报告
  EXPECT_TRUE(s.AdjStrucByOld());
  EXPECT_EQ(s.GetReportTemplateMode(), 2);
  // 其他设置
  EXPECT_DOUBLE_EQ(s.GetArcPrecision(), 0.2);
  EXPECT_DOUBLE_EQ(s.GetDirtShadeCoe(), 0.8);
  EXPECT_DOUBLE_EQ(s.GetPerimeterDist(), 0);
  EXPECT_EQ(s.StructGrpKey2Alias("非周边地面"), "地面"); // no perimeter zone
  EXPECT_TRUE(s.HasHeatBridgeFlag(4));
  EXPECT_DOUBLE_EQ(s.GetColumnLen(), 0.5);
  EXPECT_EQ(s.GetHeatReflectModiMode(), 6);
  EXPECT_EQ(s.GetExtShadeCoeMode(), 1);
  EXPECT_TRUE(s.HasOtherFlag(2));
  EXPECT_TRUE(s.IfShowOpeningGrdTopFlr());
  EXPECT_TRUE(s.HasOtherExtFlag2(8));
  EXPECT_TRUE(s.HasInnerFlag(32));
  EXPECT_EQ(s.GetShadeFilter(), (std::vector<std::string>{"卧室", "起居"}));
  EXPECT_TRUE(s.IsScEq1RoomUsing("主卧室"));
  EXPECT_FALSE(s.IsScEq1RoomUsing("厨房"));
  EXPECT_TRUE(s.IsActiveShadeRoomUsing("客厅"));
  EXPECT_EQ(s.GetMinActiveShadePercent(), 50);
  EXPECT_EQ(s.GetAbsorbModiMethod(), 3);
  EXPECT_EQ(s.GetRadiationModiMethod(), 1);
  EXPECT_EQ(s.GetPubShadeStd(), 0);
  EXPECT_EQ(s.GetGrdKCalcMethod(), 2);
  EXPECT_EQ(s.GetGrdKDataFile(), "地面.txt");
  EXPECT_EQ(s.GetGrdKGetValMethod(), 1);
  EXPECT_EQ(s.GetExtWallDModiType(), 1);
  EXPECT_EQ(s.GetQinfCalcMethod(), 1);
  EXPECT_EQ(s.GetInOutDistLmt(), 450);
  EXPECT_EQ(s.GetGetHeatMode(), 1);
  EXPECT_DOUBLE_EQ(s.GetAirRow(), 1.2);
  EXPECT_TRUE(s.IsDewCheckNoRe());
  EXPECT_EQ(s.GetDewChkTmplFile(), "结露.dot");
  EXPECT_EQ(s.GetDewChkRef3(), "依据");
  // 工程设置, 房间类型
  EXPECT_TRUE(s.IfCtrlShowFlagValid());
  EXPECT_TRUE(s.HasCtrlShowFlag(2));
  EXPECT_FALSE(s.HasCtrlShowFlag(4));
  EXPECT_EQ(s.GetLightStdType(), 2);
  // 附加能耗
  EXPECT_EQ(s.GetPlusEnergy(true), (TPlusEnergy{1, 2, 3, 4}));
  EXPECT_EQ(s.GetPlusEnergy(false), (TPlusEnergy{5, 6, 7, 8}));
  // 气候区
  ASSERT_EQ(s.GetSiteClimaticZones().size(), 3u);
  EXPECT_EQ(s.GetSiteClimaticZones()[0], (SiteClimaticZone{"广东", "深圳", "夏热冬暖", "南区"}));
  EXPECT_EQ(s.GetSiteClimaticZones()[1], (SiteClimaticZone{"四川省", "成都", "夏热冬冷", ""}));
  EXPECT_EQ(s.GetSiteClimaticZones()[2], (SiteClimaticZone{"", "", "温和", ""}));
}

TEST_F(StdReadTest, FileWithOnlyTheBuildingTypeKeepsEveryDefault) {
  ASSERT_TRUE(Load("[标准概况]\n建筑类型=公共建筑\n"));
  CVesStdSetting expected;
  expected.SetBldgType(CVesStdSetting::BT_PUBLIC);
  expected.EnsureDefaultKeyAlias();
  EXPECT_EQ(m_std, expected);
  EXPECT_EQ(m_std.GetLTMethods(), std::vector<int>{0});
  EXPECT_EQ(m_std.GetStructGrpAliases().size(), 11u);
  EXPECT_EQ(m_std.GetScAbItems(), nullptr);
  EXPECT_TRUE(m_std.GetLoadProblems().empty());
}

TEST_F(StdReadTest, ParentStandardTextsAndWarnings) {
  struct Case {
    const char* text;
    int code;
    bool warned;
  };
  const Case cases[] = {{"JGJ26-95", 1, false},     {"JGJ134-2001", 2, false}, {"JGJ75-2003", 3, false},
                        {"GB50189-2005", 4, false}, {"JGJ134-2010", 5, false}, {"JGJ26-2010", 6, false},
                        {"JGJ75-2012", 7, false},   {"jgj75-2012", 0, true},   {"\"JGJ75-2012\"", 7, false},
                        {"GB 50189-2005", 0, true}, {"JGJ26-2018", 8, false},  {"JGJ/T288-2012", 9, false},
                        {"JGJ/T 288-2012", 0, true}};
  for (const Case& c : cases) {
    AdsOutCapture out;
    ASSERT_TRUE(Load(std::string("[标准概况]\n上级标准=") + c.text + "\n"));
    EXPECT_EQ(m_std.GetParentStd(), c.code) << c.text;
    EXPECT_EQ(out.Text() == "\n警告发现不认识的节能标准类型!", c.warned) << c.text << ": " << out.Text();
  }
  AdsOutCapture out;
  ASSERT_TRUE(Load("[标准概况]\n建筑类型=工业建筑\n"));
  EXPECT_EQ(m_std.GetBldgType(), CVesStdSetting::BT_RESIDENTIAL);
  EXPECT_EQ(out.Text(), "\n警告发现不认识的建筑类型，当作居住建筑!");
}

TEST_F(StdReadTest, MissingKeyBadNumberAndUnknownSectionGiveMessagesAndDefaults) {
  AdsOutCapture out;
  ASSERT_TRUE(Load("[对流热阻]\n垂直外表面=abc\n垂直内表面=0.2x\n[朝向规定]\n东北边界=50\n朝向精度=two\n"
                   "[未知节]\n键=1\n[凸窗处理]\n凸窗宽=1\n"));
  // A number that is not one is not taken: the key keeps its default, as a missing key does.
  const CVesStdSetting defaults;
  EXPECT_DOUBLE_EQ(m_std.GetSurfaceR(CVesStdSetting::R_VER_OUT), defaults.GetSurfaceR(CVesStdSetting::R_VER_OUT));
  EXPECT_DOUBLE_EQ(m_std.GetSurfaceR(CVesStdSetting::R_VER_IN), defaults.GetSurfaceR(CVesStdSetting::R_VER_IN));
  EXPECT_DOUBLE_EQ(m_std.GetSurfaceR(CVesStdSetting::R_HOR_UP_OUT), 0.04);
  EXPECT_DOUBLE_EQ(m_std.GetBorder(CVesStdSetting::B_NORTH_EAST), 50);
  EXPECT_DOUBLE_EQ(m_std.GetBorder(CVesStdSetting::B_NORTH_WEST), 135);
  EXPECT_EQ(m_std.GetOrientPrecision(), defaults.GetOrientPrecision());
  EXPECT_DOUBLE_EQ(m_std.GetBayWinWidth(), -1.0);
  const std::vector<std::string> expected = {
      "test.std: unknown section [未知节], ignored",
      "test.std: [对流热阻] 垂直外表面“abc”不是数值，未取",
      "test.std: [对流热阻] 垂直内表面“0.2x”数值后有多余字符，未取",
      "test.std: [朝向规定] 朝向精度“two”不是数值，未取",
      "test.std: [凸窗处理] 凸窗宽: unknown key, ignored",
  };
  EXPECT_EQ(m_std.GetLoadProblems(), expected);
  // The refused numbers are named on the command line too (unknown keys stay in the problems).
  EXPECT_EQ(out.Text(), "\n 标准文件\"test.std\" [对流热阻] 垂直外表面“abc”不是数值，未取。"
                        "\n 标准文件\"test.std\" [对流热阻] 垂直内表面“0.2x”数值后有多余字符，未取。"
                        "\n 标准文件\"test.std\" [朝向规定] 朝向精度“two”不是数值，未取。");
}

// A standard file edited by a user: every number of an entry is read whole. An entry with one that
// is not a number is not taken - the standard reads as it would without that line - and is named
// with its section, key and text; never a 0 or the digits it starts with.
TEST_F(StdReadTest, AnEntryWhoseNumberIsNotOneIsNotTakenAndNamed) {
  struct Case {
    const char* section;
    const char* key;
    std::string value;
    std::string named; // the refusal as the problems give it
  };
  std::vector<Case> cases;
  const HostileText hostile[] = {{"abc", "不是数值"},         {"1,5", "数值后有多余字符"}, {"", "不是数值"},
                                 {"nan", "不是有限数值"},     {"1e400", "不是有限数值"},   {"30度", "数值后有多余字符"}};
  for (const HostileText& h : hostile) {
    cases.push_back({"对流热阻", "垂直外表面", h.text, std::string("垂直外表面“") + h.text + "”" + h.why});
    cases.push_back({"朝向规定", "朝向精度", h.text, std::string("朝向精度“") + h.text + "”" + h.why});
  }
  cases.push_back({"朝向规定", "朝向精度", "1.5", "朝向精度“1.5”不是整数"});
  cases.push_back({"能耗计算", "供冷乘数", "1e39", "供冷乘数“1e39”不是有限数值"});
  cases.push_back({"面积体积", "建筑面积", "1+x4", "建筑面积“1+x4”不是整数之和"});
  cases.push_back({"朝向规定", "临界标记", "(2+8.5)", "临界标记“(2+8.5)”不是整数之和"});
  cases.push_back({"热桥设置", "可选的热桥方法", "1,2x,3", "可选的热桥方法“2x”数值后有多余字符"});
  cases.push_back({"热桥设置", "线性热桥凸窗比", "0.3x+", "线性热桥凸窗比“0.3x”数值后有多余字符"});
  cases.push_back({"热桥设置", "线性热桥凸窗比", "+", "线性热桥凸窗比“”不是数值"});
  cases.push_back({"保温承重材料", "保温层颜色", "RGB(128,x,0)", "保温层颜色“RGB(128,x,0)”不是颜色"});
  cases.push_back({"保温承重材料", "保温层颜色", "RGB(128,256,0)", "保温层颜色“RGB(128,256,0)”不是颜色"});
  cases.push_back({"外遮阳计算", "水平式a", "0.1,0.2,abc,0.4", "水平式a“abc”不是数值"});
  // The file with every section of the cases and one good entry, and the case's entry in its section.
  const auto file = [](const Case* with) {
    std::string text;
    for (const char* section : {"对流热阻", "朝向规定", "能耗计算", "面积体积", "热桥设置", "保温承重材料", "外遮阳计算"}) {
      text += std::string("[") + section + "]\n";
      if (section == std::string("对流热阻"))
        text += "垂直内表面=0.11\n";
      if (with && with->section == std::string(section))
        text += with->key + ("=" + with->value) + "\n";
    }
    return text;
  };
  // A reading of a file without entries empties the problems and changes nothing else, so that the
  // two standards compare by what they read.
  ASSERT_TRUE(m_root.Write("sys/STD/empty.std", "[对流热阻]\n"));
  const std::string empty = m_root.Dir() + "/sys/STD/empty.std";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    ASSERT_TRUE(Load(file(nullptr)));
    ASSERT_TRUE(m_std.GetLoadProblems().empty());
    CVesStdSetting without = m_std;
    ASSERT_TRUE(without.LoadFromFileNoReset(empty));
    AdsOutCapture out;
    ASSERT_TRUE(Load(file(&c)));
    const std::string problem = "[" + std::string(c.section) + "] " + c.named + "，未取";
    EXPECT_EQ(m_std.GetLoadProblems(), std::vector<std::string>{"test.std: " + problem});
    EXPECT_EQ(out.Text(), "\n 标准文件\"test.std\" " + problem + "。");
    ASSERT_TRUE(m_std.LoadFromFileNoReset(empty));
    EXPECT_TRUE(m_std == without);
  }
  // The same keys with numbers are taken as written.
  ASSERT_TRUE(Load("[面积体积]\n建筑面积=（1+4）\n[热桥设置]\n可选的热桥方法=1, 3\n线性热桥凸窗比= 0.25+\n"
                   "[保温承重材料]\n保温层颜色=RGB(128, 0, 255)\n"));
  EXPECT_TRUE(m_std.GetLoadProblems().empty()) << m_std.GetLoadProblems().front();
  EXPECT_EQ(m_std.GetLTMethods(), (std::vector<int>{1, 3}));
  EXPECT_DOUBLE_EQ(m_std.GetLTBayWinRatio(), 0.25);
  EXPECT_EQ(m_std.GetLTCmpMode(), 0);
  EXPECT_EQ(m_std.GetHeatConJudge().m_clrHeatIns, 128u | 255u << 16);
}

TEST_F(StdReadTest, BrokenLinesAreReportedWithTheirLineNumber) {
  ASSERT_TRUE(Load("[标准概况\n标准名称=甲\n[标准概况]\n没有等号\n标准简称=乙\n"));
  EXPECT_EQ(m_std.GetStdShortName(), "乙");
  EXPECT_EQ(m_std.GetStdName(), ""); // after a broken header, keys belong to no section
  ASSERT_EQ(m_std.GetLoadProblems().size(), 3u);
  EXPECT_NE(m_std.GetLoadProblems()[0].find("test.std: line 1"), std::string::npos) << m_std.GetLoadProblems()[0];
  EXPECT_NE(m_std.GetLoadProblems()[2].find("test.std: line 4"), std::string::npos) << m_std.GetLoadProblems()[2];
}

TEST_F(StdReadTest, UnreadableFileFailsAndLeavesTheDefaults) {
  EXPECT_FALSE(m_std.LoadFromFile(m_root.Dir() + "/sys/STD/none.std"));
  EXPECT_EQ(m_std, CVesStdSetting());
  ASSERT_TRUE(Load("[标准概况]\n标准名称=甲\n"));
  EXPECT_FALSE(m_std.LoadFromFileNoReset(m_root.Dir() + "/sys/STD/none.std"));
  EXPECT_EQ(m_std.GetStdName(), "甲");
}

TEST_F(StdReadTest, BayWindowRatioAndFlagSums) {
  struct Case {
    const char* ratio;
    double value;
    int mode;
  };
  for (const Case& c : {Case{"0.5", 0.5, 1}, Case{"0.5+", 0.5, 0}, Case{"0.3+", 0.3, 0}}) {
    ASSERT_TRUE(Load(std::string("[热桥设置]\n线性热桥凸窗比=") + c.ratio + "\n"));
    EXPECT_DOUBLE_EQ(m_std.GetLTBayWinRatio(), c.value) << c.ratio;
    EXPECT_EQ(m_std.GetLTCmpMode(), c.mode) << c.ratio;
  }
  struct Sum {
    const char* text;
    int value;
  };
  for (const Sum& c : {Sum{"1+4+16", 21}, Sum{"(2+8)", 10}, Sum{"（1+2）", 3}, Sum{"“1+2”", 3}, Sum{"5", 5}, Sum{"", 0},
                       Sum{"+8+", 8}, Sum{" 1 + 2 ", 3}})
    EXPECT_EQ(CVesStdSetting::CalcCombinationStrVal(c.text), c.value) << c.text;
  // A piece that is not a whole number is no sum (never 1 for "1+x" or 3 for "1+2.5").
  for (const char* text : {"1+x", "1+2.5", "abc", "1++2", "nan", "4294967296"})
    EXPECT_EQ(CVesStdSetting::CalcCombinationStrVal(text), std::nullopt) << text;
  struct Colour {
    const char* text;
    unsigned value;
  };
  for (const Colour& c : {Colour{"RGB(128,0,128)", 128u | 128u << 16}, Colour{"128,0,128", 128u | 128u << 16},
                          Colour{" RGB(0, 128, 0) ", 128u << 8}, Colour{"1,2", 0}, Colour{"1,2,3,4", 0},
                          Colour{"RGB(1,x,3)", 0}, Colour{"300,0,0", 0}, Colour{"1.5,2,3", 0}})
    EXPECT_EQ(CVesStdSetting::RGBStr2RGBClr(c.text), c.value) << c.text;
}

TEST_F(StdReadTest, ShadingTableNeedsTheHorizontalSummerCoefficients) {
  ASSERT_TRUE(Load("[外遮阳计算]\n水平式a=1,2,3,4\n水平式b=5,6,7,8\n"));
  ASSERT_NE(m_std.GetScAbItems(), nullptr);
  const CScAbItems& t = *m_std.GetScAbItems();
  EXPECT_EQ(t.GetBlock(CScAbItems::HORIZONTAL_WINTER), t.GetBlock(CScAbItems::HORIZONTAL));
  EXPECT_TRUE(t.IsEmptyBlock(CScAbItems::VERTICAL_WINTER));
  EXPECT_TRUE(t.IsEmptyBlock(CScAbItems::BAFFLE_WINTER));

  ASSERT_TRUE(Load("[外遮阳计算]\n水平式a=1,2,3,4\n水平式冬季a=9,9,9,9\n水平式冬季b=8,8,8,8\n"));
  EXPECT_EQ(m_std.GetScAbItems()->GetBlock(CScAbItems::HORIZONTAL_WINTER), (CScAbItems::Coefs{9, 9, 9, 9, 8, 8, 8, 8}));

  ASSERT_TRUE(Load("[外遮阳计算]\n垂直式a=1,2,3,4\n计算方法=1\n"));
  EXPECT_EQ(m_std.GetScAbItems(), nullptr);
  EXPECT_EQ(m_std.GetExtShadeCalcMethod(), 1);
}

TEST_F(StdReadTest, TheColdZoneResidentialFileNamesItsWeatherParameters) {
  ASSERT_TRUE(Load("[标准概况]\n建筑类型=居住建筑\n", "严寒和寒冷区居建2010甲.std"));
  EXPECT_EQ(m_std.GetWeatherParamFile(), "严寒和寒冷区居建气象参数.wd");
  ASSERT_TRUE(Load("[节能评估]\n气象参数=其它.wd\n", "严寒和寒冷区居建2010乙.std"));
  EXPECT_EQ(m_std.GetWeatherParamFile(), "其它.wd");
}

TEST_F(StdReadTest, LabelModeOverlaysTheLabelFileAndMendsTheLists) {
  ASSERT_TRUE(m_root.Write("sys/STE/甲.std", "[标准概况]\n标准简称=标识\n[能耗计算]\n可选的性能指标=7\n"
                                             "[其他设置]\n遮阳过滤=起居\n"));
  veskSet.SetTARN(1);
  ASSERT_TRUE(Load("[标准概况]\n上级标准=GB50189-2005\n建筑类型=公共建筑\n标准名称=甲标准\n标准简称=设计\n"
                   "[能耗计算]\n可选的性能指标=4,1\n[其他设置]\n遮阳过滤=卧室\n",
                   "甲.std"));
  EXPECT_EQ(m_std.GetStdShortName(), "标识"); // the label file's key wins
  EXPECT_EQ(m_std.GetStdName(), "甲标准");    // a key missing there keeps the first file's value
  EXPECT_EQ(m_std.GetEnTypes(), (std::vector<int>{22}));
  EXPECT_EQ(m_std.GetShadeFilter(), (std::vector<std::string>{"卧室", "起居"}));
  ASSERT_EQ(m_std.GetLabelTabItems().size(), 3u);
  EXPECT_EQ(m_std.GetLabelTabItems()[0], (CAuditTabItem{"公共建筑能效测评汇总表", "建筑能效测评汇总表.doc", ""}));
  EXPECT_EQ(&m_std.GetAuditItems(), &m_std.GetLabelTabItems());
}

TEST_F(StdReadTest, LabelModeKeepsOtherTypesOrTotalEnergyAsTheStandardAsks) {
  veskSet.SetTARN(1);
  struct Case {
    const char* extra;
    std::vector<int> types;
  };
  const Case cases[] = {{"", {22}},
                        {"[能效测评]\n允许其它能耗类型=1\n", {22, 4, 1}},
                        {"[能效测评]\n不自动加能耗=1\n", {}},
                        {"[能效测评]\n允许其它能耗类型=1\n不自动加能耗=1\n", {4, 1}}};
  for (const Case& c : cases) {
    ASSERT_TRUE(Load(std::string("[标准概况]\n上级标准=JGJ75-2012\n[能耗计算]\n可选的性能指标=4,1\n") + c.extra));
    EXPECT_EQ(m_std.GetEnTypes(), c.types) << c.extra;
    EXPECT_EQ(m_std.GetLabelTabItems()[0].m_sName, "居住建筑能效测评表");
  }
  ASSERT_TRUE(Load("[标准概况]\n上级标准=JGJ26-2010\n[能耗计算]\n可选的性能指标=10\n"));
  EXPECT_EQ(m_std.GetEnTypes(), std::vector<int>{10}); // only the codes 3, 4 and 7 are mended
}

// The shipped standard files: each reads without a problem and names its parent standard.
TEST_F(StdReadTest, ShippedStandardFilesReadWithoutProblems) {
  struct Case {
    const char* file;
    int parent;
    int type;
    const char* name;
    int enType;
  };
  const Case cases[] = {
      {"严寒和寒冷区居建2010.std", CVesStdSetting::PS_JGJ26_2010, CVesStdSetting::BT_RESIDENTIAL,
       "严寒和寒冷地区居住建筑节能设计标准", 10},
      {"公共建筑2005.std", CVesStdSetting::PS_GB50189_2005, CVesStdSetting::BT_PUBLIC, "公共建筑节能设计标准", 7},
  };
  for (const Case& c : cases) {
    AdsOutCapture out;
    ASSERT_TRUE(m_std.LoadFromFile(SettingsDataRoot() + "/sys/STD/" + c.file)) << c.file;
    EXPECT_TRUE(m_std.GetLoadProblems().empty()) << c.file << ": " << m_std.GetLoadProblems().front();
    EXPECT_EQ(out.Text(), "");
    EXPECT_EQ(m_std.GetParentStd(), c.parent);
    EXPECT_EQ(m_std.GetBldgType(), c.type);
    EXPECT_EQ(m_std.GetStdName(), c.name);
    EXPECT_EQ(m_std.GetEnTypes(), std::vector<int>{c.enType});
    EXPECT_EQ(m_std.GetAutoEnType(), c.enType);
    // Values no published table gave stay at the defaults.
    EXPECT_DOUBLE_EQ(m_std.GetSurfaceR(CVesStdSetting::R_VER_IN), 0.11);
    EXPECT_DOUBLE_EQ(m_std.GetBorder(CVesStdSetting::B_NORTH_EAST), 45);
  }
}

// Every key of the shipped standard files, read back: each entry of each file must be one the
// reader knows, and the standard must hold the file's value.
TEST_F(StdReadTest, EveryKeyOfTheShippedStandardFilesReadsBack) {
  using Getter = std::function<std::string(const CVesStdSetting&)>;
  auto num = [](double v) { return FormatGeneral(v, 15); };
  const std::map<std::string, Getter> known = {
      {"标准概况/上级标准",
       [](const CVesStdSetting& s) {
         const char* names[] = {"",           "JGJ26-95",  "JGJ134-2001", "JGJ75-2003", "GB50189-2005", "JGJ134-2010",
                                "JGJ26-2010", "JGJ75-2012"};
         return std::string(names[s.GetParentStd()]);
       }},
      {"标准概况/建筑类型",
       [](const CVesStdSetting& s) { return std::string(s.IsPublicBldg() ? "公共建筑" : "居住建筑"); }},
      {"标准概况/标准简称", [](const CVesStdSetting& s) { return s.GetStdShortName(); }},
      {"标准概况/标准名称", [](const CVesStdSetting& s) { return s.GetStdName(); }},
      {"标准概况/地理范围", [](const CVesStdSetting& s) { return s.GetGeoScope(); }},
      {"标准概况/标准描述", [](const CVesStdSetting& s) { return s.GetOnlyStdDesc(); }},
      {"标准概况/外窗气密性标准", [](const CVesStdSetting& s) { return std::to_string(s.GetWinSealSelector()); }},
      {"能耗计算/可选的性能指标",
       [](const CVesStdSetting& s) {
         std::vector<std::string> parts;
         for (int t : s.GetEnTypes())
           parts.push_back(std::to_string(t));
         return Join(parts, ",");
       }},
      {"对流热阻/垂直外表面", [&](const CVesStdSetting& s) { return num(s.GetSurfaceR(CVesStdSetting::R_VER_OUT)); }},
      {"对流热阻/垂直内表面", [&](const CVesStdSetting& s) { return num(s.GetSurfaceR(CVesStdSetting::R_VER_IN)); }},
      {"朝向规定/东北边界", [&](const CVesStdSetting& s) { return num(s.GetBorder(CVesStdSetting::B_NORTH_EAST)); }},
      {"能耗计算/房间功能目录", [](const CVesStdSetting& s) { return s.GetRoomFuncDir(); }},
      {"节能评估/规定指标", [](const CVesStdSetting& s) { return s.GetRuleFile(); }},
      {"节能评估/性能指标", [](const CVesStdSetting& s) { return s.GetPerfRuleFile(); }},
  };
  for (const char* file : {"严寒和寒冷区居建2010.std", "公共建筑2005.std"}) {
    std::string path = SettingsDataRoot() + "/sys/STD/" + file;
    IniFile ini;
    ASSERT_TRUE(ini.Load(path)) << file;
    ASSERT_TRUE(m_std.LoadFromFile(path)) << file;
    int entries = 0;
    for (const std::string& section : ini.SectionNames())
      for (const IniFile::Entry& e : ini.Entries(section)) {
        ++entries;
        if (section == "气候区") {
          // "province-city=region[,sub-region]": the zone the standard finds for that place.
          const SiteClimaticZone* zone = m_std.GetSiteClimaticZone(e.key);
          ASSERT_NE(zone, nullptr) << file << ": [气候区] " << e.key;
          EXPECT_EQ(zone->m_sRegion + (zone->m_sSubRegion.empty() ? "" : "," + zone->m_sSubRegion), e.value)
              << file << ": [气候区] " << e.key;
          continue;
        }
        if (section == "报审表") {
          // "name=template[,hint]": an audit item of that name and template.
          const auto& items = m_std.GetAuditItems();
          auto item = std::find_if(items.begin(), items.end(), [&](const CAuditTabItem& i) { return i.m_sName == e.key; });
          ASSERT_NE(item, items.end()) << file << ": [报审表] " << e.key;
          EXPECT_EQ(item->m_sTmplFile, e.value) << file << ": [报审表] " << e.key;
          continue;
        }
        auto it = known.find(section + "/" + e.key);
        ASSERT_NE(it, known.end()) << file << ": [" << section << "] " << e.key << " has no read-back here";
        EXPECT_EQ(it->second(m_std), e.value) << file << ": [" << section << "] " << e.key;
      }
    EXPECT_GE(entries, 7) << file;
  }
}

} // namespace
