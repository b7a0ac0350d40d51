// TWorkSetTest.cpp - the working set's accessors and derived answers, its copies, its extra data and
// the information it gives the settings' context.
#include "settings/TWorkSet.h"

#include "core/settings/SettingsTestUtil.h"
#include "draftkernel/CMarkup.h"
#include "settings/CExtWorkSetData.h"
#include "settings/CVesStdSetting.h"

#include <gtest/gtest.h>

namespace {

// Restores the current standard.
class StdScope {
public:
  StdScope() : m_saved(CVesStdSetting::g_stdSet) {}
  ~StdScope() { CVesStdSetting::g_stdSet = m_saved; }

private:
  CVesStdSetting m_saved;
};

} // namespace

TEST(TWorkSet, ANewWorkingSet) {
  const TWorkSet ws;
  EXPECT_EQ(ws.GetEnType(), 0);
  EXPECT_EQ(ws.GetThermalMethod(), 0);
  EXPECT_EQ(ws.IsColumnPassSlab(), 0);
  EXPECT_FALSE(ws.HasSideRoof());
  EXPECT_EQ(ws.GetWeaName(), "JGJ346-2014.wea");
  EXPECT_DOUBLE_EQ(ws.GetRoofAFBarWidth(), 500);
  EXPECT_DOUBLE_EQ(ws.GetExtWallAFBarWidth(), 300);
  EXPECT_EQ(ws.GetJSCalcStoreyFlag(), -1);
  EXPECT_DOUBLE_EQ(ws.m_dReserved[0], 90);
  EXPECT_EQ(ws.GetFilePath(), "");
}

TEST(TWorkSet, FireBarrierSwitchesAndBands) {
  TempInstall install; // label mode off, restored afterwards
  TWorkSet ws;
  ws.SetThermalMethod(2);
  ws.SetCalAntiFire(1);
  EXPECT_EQ(ws.GetThermalMethod(), 0);
  EXPECT_EQ(ws.IsCalAntiFire(), 1);
  ws.SetThermalMethod(2);
  EXPECT_EQ(ws.IsCalAntiFire(), 0);
  EXPECT_EQ(ws.m_iCalAntiFire, 1);

  ws.SetUseAntiFireBar(true);
  EXPECT_TRUE(ws.IfUseAntiFireBar(1));
  ws.SetThermalMethod(5);
  for (int n : {0, 1, 2})
    EXPECT_FALSE(ws.IfUseAntiFireBar(n)) << n;
  veskSet.SetTARN(1);
  EXPECT_FALSE(ws.IfUseAntiFireBar0(1));
  EXPECT_TRUE(ws.IfUseAntiFireBar0(0));
}

TEST(TWorkSet, LabelModeReadsTheCalculationOptions) {
  TempInstall install;
  TWorkSet ws;
  ws.SetStdName("own.std");
  ws.SetEnType(7);
  ws.SetCalTool("X");
  EXPECT_EQ(ws.GetCalTool(), "X");
  veskSet.SetTARN(1);
  EXPECT_EQ(ws.GetStdName(), "");
  EXPECT_EQ(ws.GetEnType(), 0);
  ws.SetCalTool("X");
  EXPECT_EQ(ws.m_dornOptions.CalcOpt.GetCalTool(), "DOE2.1E");
  ws.SetEnType(30);
  EXPECT_EQ(ws.m_dornOptions.CalcOpt.GetEnKind(), 30);
  EXPECT_EQ(ws.m_iEnType, 7);
  EXPECT_TRUE(ws.IsEnergyEfficeincyEnType());
  EXPECT_TRUE(ws.DoDoeCalcToltalEnergy());
  veskSet.SetTARN(0);
  EXPECT_FALSE(ws.IsEnergyEfficeincyEnType());
  EXPECT_FALSE(ws.DoDoeCalcToltalEnergy());
  ws.SetEnType(35);
  EXPECT_TRUE(ws.DoDoeCalcToltalEnergy());
}

TEST(TWorkSet, AutomaticEnergyTypeAndThermalMethod) {
  StdScope scope;
  TWorkSet ws;
  CVesStdSetting::g_stdSet = CVesStdSetting();
  const int defaultKind = CVesStdSetting::g_stdSet.GetAutoEnType();
  if (CVesStdSetting::g_stdSet.GetEnTypes().empty()) {
    EXPECT_EQ(ws.GetAutoEnType(), defaultKind);
  }
  EXPECT_EQ(ws.GetAutoThermalMethod(), 0);
  ws.SetThermalMethod(4);
  EXPECT_EQ(ws.GetAutoThermalMethod(), CVesStdSetting::g_stdSet.GetLTMethods().front());
}

TEST(TWorkSet, ClimatePrefixOfRoomTypes) {
  StdScope scope;
  CVesStdSetting::g_stdSet = CVesStdSetting();
  TWorkSet ws;
  ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_PUBLIC);
  EXPECT_EQ(ws.AddPrefixSpaceType("卧室"), "卧室");
  EXPECT_EQ(ws.GetDefaultSpaceType(), "办公-普通办公室");
  ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_RESIDENTIAL);
  EXPECT_EQ(ws.GetDefaultSpaceType(), "标准房间");
  EXPECT_EQ(ws.GetDefaultSpaceTypeForOpm(), "起居室");
  EXPECT_EQ(ws.AddPrefixSpaceType("严寒卧室"), "严寒卧室");
  EXPECT_EQ(ws.AddPrefixSpaceType("夏热冬暖卧室"), "夏热冬暖卧室");
  // Parent standard codes 2 and 5 correct to 夏热冬冷, 3 and 7 to 夏热冬暖, when the switch is on.
  CVesStdSetting& std = CVesStdSetting::g_stdSet;
  std.SetParentStd(3);
  std.SetCorrectRoomTypeByParent(1);
  EXPECT_EQ(ws.AddPrefixSpaceType("卧室"), "夏热冬暖卧室");
  std.SetParentStd(5);
  EXPECT_EQ(ws.AddPrefixSpaceType("卧室"), "夏热冬冷卧室");
}

TEST(TWorkSet, IndexToStr) {
  struct Case {
    int n;
    const char* text;
  } cases[] = {{0, "0"}, {1, "一"}, {10, "十"}, {11, "十一"}, {20, "二十"}, {21, "二一"}, {22, "22"}, {-3, "-3"}};
  for (const Case& c : cases)
    EXPECT_EQ(IndexToStr(c.n), c.text) << c.n;
}

TEST(TWorkSet, CopiesAreIndependent) {
  TempInstall install;
  TWorkSet ws;
  ws.SetPath("/p/");
  ws.SetWeaName("a.wea");
  ws.SetSteName("s.ste");
  ws.SetThermalMethod(3);
  ws.SetSideRoof(1200);
  ws.m_winStructTrans.Append(new CWinStructTrans(17, 0.6));
  ws.m_dornOptions.HeatPara.MaxLoad = 42;
  TWorkSet copy(ws);
  TWorkSet assigned;
  assigned = ws;
  ws.SetWeaName("b.wea");
  ws.GetWinStructTrans(17)->m_id = 18;
  ws.m_dornOptions.HeatPara.MaxLoad = 1;
  for (const TWorkSet* c : {&copy, &assigned}) {
    EXPECT_EQ(c->GetFilePath(), "/p/");
    EXPECT_EQ(c->GetWeaName(), "a.wea");
    EXPECT_EQ(c->GetSteName(), "s.ste");
    EXPECT_EQ(c->GetThermalMethod(), 3);
    ASSERT_NE(c->GetWinStructTrans(17), nullptr);
    EXPECT_EQ(c->GetWinStructTrans(18), nullptr);
    EXPECT_DOUBLE_EQ(c->m_dornOptions.HeatPara.MaxLoad, 42);
  }
}

TEST(TWorkSet, InformationForTheSettingsContext) {
  TempInstall install;
  TWorkSet ws;
  ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_RESIDENTIAL);
  ws.SetEnType(33);
  ws.SetSteName("l.ste");
  ws.SetThermalMethod(5);
  SCurWorkSetInfo info;
  ws.FillCurWorkSetInfo(info);
  EXPECT_EQ(info.iEnergyKind, 33);
  EXPECT_EQ(info.iProjectType, 1);
  EXPECT_EQ(info.iThermalMethod, 5);
  EXPECT_EQ(info.sSteName, "l.ste");
  EXPECT_EQ(info.pDornOptions, &ws.m_dornOptions);
  EXPECT_EQ(info.pStructLib, &ws.m_structLib);
}

TEST(CExtWorkSetData, XmlRoundTripAndLenientFlags) {
  CExtWorkSetData d;
  d.m_sFrameType = "断热铝合金";
  d.m_sSunRadCity = "北京";
  d.m_bSunRadCityValid = true;
  d.m_sSteName = "s.ste";
  d.m_bUseEnvShading = true;
  d.m_bExpPMJT = true;
  d.m_bUseAntiFireBar = true;
  d.m_dRoofAFBarWidth = 450.125;
  d.m_dExtWallAFBarWidth = 320;
  d.m_iActiveBld = 2;
  d.m_iEnclSeries = 0;
  d.m_iTopLivingSpc = 0;
  d.m_iJSCalcStoreyFlag = 3;
  d.m_sWeaName = "x.wea";
  d.m_iXZSunEgMode = 2;
  CMarkup xml;
  xml.AddElem("ExtWorkSetData");
  xml.IntoElem();
  d.SaveTo(xml);
  const std::string doc = xml.GetDoc();
  EXPECT_NE(doc.find("<RoofAFBarWidth>450.125</RoofAFBarWidth>"), std::string::npos) << doc;
  EXPECT_NE(doc.find("<ExtWallAFBarWidth>320</ExtWallAFBarWidth>"), std::string::npos) << doc;
  CMarkup back(doc);
  back.FindElem("ExtWorkSetData");
  back.IntoElem();
  CExtWorkSetData r;
  r.LoadFrom(back);
  EXPECT_EQ(r.m_sFrameType, d.m_sFrameType);
  EXPECT_EQ(r.m_sSunRadCity, d.m_sSunRadCity);
  EXPECT_TRUE(r.m_bSunRadCityValid);
  EXPECT_EQ(r.m_sSteName, "s.ste");
  EXPECT_TRUE(r.m_bUseEnvShading);
  EXPECT_TRUE(r.m_bExpPMJT);
  EXPECT_TRUE(r.m_bUseAntiFireBar);
  EXPECT_DOUBLE_EQ(r.m_dRoofAFBarWidth, 450.125);
  EXPECT_DOUBLE_EQ(r.m_dExtWallAFBarWidth, 320);
  EXPECT_EQ(r.m_iActiveBld, 2);
  EXPECT_EQ(r.m_iEnclSeries, 0);
  EXPECT_EQ(r.m_iTopLivingSpc, 0);
  EXPECT_EQ(r.m_iJSCalcStoreyFlag, 3);
  EXPECT_EQ(r.m_sWeaName, "x.wea");
  EXPECT_EQ(r.m_iXZSunEgMode, 2);

  // Any text but "0" is true; a missing "wea" keeps the weather file.
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {{"0", false}, {"1", true}, {"yes", true}, {"", true}};
  for (const Case& c : cases) {
    CMarkup x(std::string("<E><SunRadCityValid>") + c.text + "</SunRadCityValid></E>");
    x.FindElem("E");
    x.IntoElem();
    CExtWorkSetData e;
    e.m_sWeaName = "keep.wea";
    e.LoadFrom(x);
    EXPECT_EQ(e.m_bSunRadCityValid, c.valid) << "'" << c.text << "'";
    EXPECT_EQ(e.m_sWeaName, "keep.wea");
  }
}
