// SEnergySimulatorTest.cpp - the engine frame: defaults of a run, the run protocol with one and two
// passes, the figures of an energy kind, the result file and the text dump.
#include "model/SEnergySimulator.h"

#include "core/CoreTestContext.h"
#include "core/GlobalSettingsGuard.h"
#include "core/model/EngineDouble.h"
#include "support/ScopedGlobals.h"

#include "model/CEnergyERes_Dwelling.h"
#include "model/SEnSimulators.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class EngineTest : public ::testing::Test {
protected:
  void SetUp() override { m_engine.Register(); }
  void TearDown() override {
    m_engine.Unregister();
    g_EnergyRes_Dwelling.Reset();
  }

  // Makes the standard read from `text` the applied one for the test.
  void LoadStd(const std::string& text) {
    const std::string path = m_project.Folder() + "t.std";
    std::string bytes;
    ASSERT_TRUE(Cp936FromUtf8(text, bytes));
    ASSERT_TRUE(WriteFileAtomic(path, bytes));
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(path));
  }

  // The engine run on the project's building, as the trade-off item sets it up.
  CEngineDouble& Engine() {
    m_engine.SetBuilding(&m_project.Building());
    return m_engine;
  }

  std::string FileText(const std::string& path) {
    std::string text;
    EXPECT_TRUE(ReadFileBytes(path, text));
    return text;
  }

  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet, CVesStdSetting()};
  ScopedValue<int> m_mnzy{g_nMNZY_state, 0};
  ScopedValue<bool> m_report{g_bReportResult, true};
  GlobalSettingsGuard m_settings;
  CEngineTestProject m_project{"Proj"};
  CEngineDouble m_engine{"TestEngine"};
};

} // namespace

TEST_F(EngineTest, NewEngineHoldsTheFrameDefaults) {
  CEngineDouble e;
  EXPECT_EQ(e.m_iBldgKind, 0);
  EXPECT_EQ(e.m_iRunPhase, 0);
  EXPECT_EQ(e.m_dHeatEER, 1.0);
  EXPECT_EQ(e.m_dCoolEER, 1.0);
  EXPECT_FALSE(e.m_bEERSet);
  const double coefs[] = {16, -1000, -1, 0, 0, 0};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(e.m_dModCoefs[i], coefs[i]);
  EXPECT_TRUE(e.m_Results.empty());
  EXPECT_EQ(e.GetBuilding(), nullptr);
  EXPECT_STREQ(e.GetDesc(), "TestEngine");
  // Without a building nothing of the project can be had.
  EXPECT_EQ(e.GetWorkSet(), nullptr);
  EXPECT_EQ(e.GetProjectPath(), "");
  EXPECT_EQ(e.GetResultFile(), "");
  e.AutoAddResults(false);
  e.AutoSetAirShanges();
  e.AutoSetEER();
  EXPECT_TRUE(e.m_Results.empty());
  EXPECT_EQ(e.m_dAirChange, 0.0);
  EXPECT_EQ(e.m_dHeatEER, 1.0);
}

TEST_F(EngineTest, RunNamesAndResultFiles) {
  struct Case {
    int kind, phase, shading;
    const char* name;
  };
  const Case cases[] = {
      {0, 0, 0, "A-B"},          {1, 2, 2, "A-B_REF_Winter_q2"}, {2, 1, 3, "A-B_BASE_Summer_q3"},
      {0, 1, 1, "A-B_Summer_q1"}, {0, 0, 4, "A-B"},              {3, 3, 0, "A-B"},
  };
  m_project.Env().SetPrjName("A/B");
  CEngineDouble& e = Engine();
  for (const Case& c : cases) {
    e.m_iBldgKind = c.kind;
    e.m_iRunPhase = c.phase;
    g_nMNZY_state = c.shading;
    EXPECT_EQ(e.GetProjectName(), c.name);
    EXPECT_EQ(e.GetResultFile(), m_project.Folder() + c.name + ".esr");
  }
  m_project.Env().SetPrjName("a\\b:c*d?e\"f<g>h|i");
  e.m_iBldgKind = 0;
  e.m_iRunPhase = 0;
  g_nMNZY_state = 0;
  EXPECT_EQ(e.GetProjectName(), "a-b-c-d-e-f-g-h-i");
}

TEST_F(EngineTest, ProjectResultTypes) {
  struct Case {
    int project, region, subRegion;
    bool index;
    std::vector<int> types;
  };
  const Case cases[] = {
      {2, 3, 0, false, {0, 4, 5, 6}},     {1, 1, 0, false, {0, 16, 17, 18, 19}},
      {1, 2, 0, true, {0, 16, 17, 18, 19}}, {1, 3, 0, false, {0, 10, 11, 12}},
      {1, 4, 3, true, {0, 7, 8, 9}},      {1, 4, 4, true, {0, 8}},
      {1, 4, 3, false, {0, 10, 11, 12}},  {1, 4, 0, false, {0, 11}},
      {1, 5, 0, false, {0}},              {3, 3, 0, false, {0}},
  };
  CEngineDouble& e = Engine();
  for (const Case& c : cases) {
    m_project.SetProject(c.project, c.region, c.subRegion);
    e.m_Results.SetValue(SSimRes::E_C_H, 1.0);
    e.AutoAddResults(c.index);
    std::vector<int> got;
    for (const auto& [t, v] : e.m_Results) {
      got.push_back(static_cast<int>(t));
      EXPECT_EQ(v, 0.0);
    }
    EXPECT_EQ(got, c.types) << c.project << "/" << c.region << "/" << c.subRegion;
  }
}

TEST_F(EngineTest, AirChangesByProjectAndItem) {
  CEngineDouble& e = Engine();
  m_project.SetProject(2, 3);
  e.m_dAirChange = e.m_dAirChange2 = 9;
  e.AutoSetAirShanges();
  EXPECT_EQ(e.m_dAirChange, 0.0);
  m_project.SetProject(1, 3);
  e.AutoSetAirShanges();
  EXPECT_EQ(e.m_dAirChange, 1.0);
  EXPECT_EQ(e.m_dAirChange2, 1.0);
  e.m_iBldgKind = 2;
  e.AutoSetAirShanges();
  EXPECT_EQ(e.m_dAirChange, 1.5);
  e.m_iBldgKind = 0;
  m_project.Env().SetCityText("广东-深圳");
  e.AutoSetAirShanges();
  EXPECT_EQ(e.m_dAirChange, 1.5);

  CTradeOffParamsDouble item;
  e.AutoSetAirShanges(2, &item); // base building, but the item has no base record
  EXPECT_EQ(e.m_dAirChange, 0.8);
  item.hasBaseRecord = true;
  item.baseAirChange = 0.6;
  e.AutoSetAirShanges(2, &item);
  EXPECT_EQ(e.m_dAirChange, 0.6);
  EXPECT_EQ(e.m_dAirChange2, 0.6);
  e.AutoSetAirShanges(1, &item);
  EXPECT_EQ(e.m_dAirChange, 0.8);
  m_project.SetProject(2, 3);
  e.AutoSetAirShanges(1, &item); // public buildings take nothing from the item
  EXPECT_EQ(e.m_dAirChange, 0.0);
}

TEST_F(EngineTest, EfficienciesByRegionStandardAndItem) {
  CEngineDouble& e = Engine();
  m_project.SetProject(1, 3);
  LoadStd("[能耗计算]\n采暖能效比=2.5\n");
  e.AutoSetEER();
  EXPECT_EQ(e.m_dHeatEER, 2.5);
  EXPECT_EQ(e.m_dCoolEER, 2.3);
  EXPECT_TRUE(e.m_bEERSet);

  CVesStdSetting::g_stdSet = CVesStdSetting();
  m_project.SetProject(1, 4);
  e.AutoSetEER();
  EXPECT_EQ(e.m_dHeatEER, 1.5);
  EXPECT_EQ(e.m_dCoolEER, 2.7);
  e.m_iBldgKind = 2;
  e.AutoSetEER();
  EXPECT_EQ(e.m_dHeatEER, 1.0);
  EXPECT_EQ(e.m_dCoolEER, 2.2);

  // A standard's value rounding to 1 is taken as "not given"; one of 1.6 counts, without marking
  // the efficiencies set.
  m_project.SetProject(2, 3);
  e.m_dHeatEER = e.m_dCoolEER = 7;
  LoadStd("[能耗计算]\n采暖能效比=1.4\n空调能效比=1.6\n");
  e.AutoSetEER();
  EXPECT_FALSE(e.m_bEERSet);
  EXPECT_EQ(e.m_dHeatEER, 7.0);
  EXPECT_EQ(e.m_dCoolEER, 1.6);

  CTradeOffParamsDouble item;
  item.hasBaseRecord = true;
  item.baseHeatEER = 0.9;
  item.baseCoolEER = 2.1;
  e.AutoSetEER(1, &item);
  EXPECT_EQ(e.m_dHeatEER, 7.0); // only the base building takes the record
  e.AutoSetEER(2, &item);
  EXPECT_EQ(e.m_dHeatEER, 0.9);
  EXPECT_EQ(e.m_dCoolEER, 2.1);
  EXPECT_TRUE(e.m_bEERSet);
}

TEST_F(EngineTest, ReferenceKindFromTheEvaluationMethod) {
  CEngineDouble& e = Engine();
  struct Case {
    int method;
    bool result;
    int kind;
  };
  for (const Case& c : {Case{0, false, 7}, Case{1, true, 1}, Case{2, true, 2}, Case{3, true, 7}}) {
    LoadStd("[能耗计算]\n评估方法=" + std::to_string(c.method) + "\n");
    e.m_iBldgKind = 7;
    EXPECT_EQ(e.AutoSetRefBldgType(), c.result) << c.method;
    EXPECT_EQ(e.m_iBldgKind, c.kind) << c.method;
  }
}

TEST_F(EngineTest, CoefficientsComeFromTheItem) {
  CEngineDouble& e = Engine();
  e.GetModCoefsFrom(nullptr);
  EXPECT_EQ(e.m_dModCoefs[0], 16.0);
  CTradeOffParamsDouble item;
  e.GetModCoefsFrom(&item);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(e.m_dModCoefs[i], item.coefs[i]);
}

TEST_F(EngineTest, FiguresOfAnEnergyKind) {
  CEngineDouble& e = Engine();
  e.m_Results.SetValue(SSimRes::qH, 12);
  e.m_Results.SetValue(SSimRes::qR, 34);
  double a = -1, b = -1;
  EXPECT_TRUE(e.GetRes(13, a, b));
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, 34);
  a = b = -1;
  EXPECT_TRUE(e.GetRes(14, a, b)); // one figure only
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, -1);
  EXPECT_FALSE(e.GetRes(18, a, b));
  EXPECT_FALSE(e.GetRes(27, a, b)); // 130 absent

  // Kind 27: 128 and 129 are load indices, the figure is 130.
  e.m_Results.SetValue(SSimRes::HLI, 1);
  e.m_Results.SetValue(SSimRes::E_Ac_He_Li, 55);
  EXPECT_TRUE(e.GetRes(27, a, b));
  EXPECT_EQ(a, 55);
  double w1 = 60, w2 = 70;
  EXPECT_TRUE(e.SetRes(27, w1, w2));
  EXPECT_EQ(e.m_Results.GetResult(SSimRes::E_Ac_He_Li), 60);
  EXPECT_EQ(e.m_Results.GetResult(SSimRes::HLI), 1);
}

// Kinds 13 and 16 are judged by a heat-index limit and a cooling-index limit, so their two figures
// are the heat index (25) and the cooling index (26), in that order, whatever else the kind asks
// for: kind 16 also requires the cooling electricity index (23), which sorts first and must never
// be taken for the heat index.
TEST_F(EngineTest, HeatAndCoolingKindsPairTheirFiguresWithTheirLimits) {
  struct Case {
    int kind;
  } cases[] = {{13}, {16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    CEngineDouble& e = Engine();
    e.m_Results.clear();
    e.m_Results.SetValue(SSimRes::qER, 7);
    e.m_Results.SetValue(SSimRes::qH, 12);
    e.m_Results.SetValue(SSimRes::qR, 34);
    e.m_Results.SetValue(SSimRes::qERL, 9);
    double heat = -1, cool = -1;
    ASSERT_TRUE(e.GetRes(c.kind, heat, cool));
    EXPECT_EQ(heat, 12);
    EXPECT_EQ(cool, 34);
    double w1 = 1, w2 = 2;
    ASSERT_TRUE(e.SetRes(c.kind, w1, w2));
    EXPECT_EQ(e.m_Results.GetResult(SSimRes::qH), 1);
    EXPECT_EQ(e.m_Results.GetResult(SSimRes::qR), 2);
    EXPECT_EQ(e.m_Results.GetResult(SSimRes::qER), 7); // untouched
    // Without the heat index there is no figure; without the cooling index only the first.
    e.m_Results.clear();
    e.m_Results.SetValue(SSimRes::qER, 7);
    e.m_Results.SetValue(SSimRes::qR, 34);
    EXPECT_FALSE(e.GetRes(c.kind, heat, cool));
    e.m_Results.clear();
    e.m_Results.SetValue(SSimRes::qH, 12);
    heat = cool = -1;
    EXPECT_TRUE(e.GetRes(c.kind, heat, cool));
    EXPECT_EQ(heat, 12);
    EXPECT_EQ(cool, -1);
  }
}

// Each failing step ends the run with one line: the step's own reason when it gave one, else the
// frame's naming the step; results stored before stay.
TEST_F(EngineTest, RunProtocolFailures) {
  CEngineDouble& e = Engine();
  e.SetFigure(SSimRes::qH, 41);
  e.m_Results.SetValue(SSimRes::qH, 0);
  struct Case {
    bool CEngineDouble::*flag;
    const char* reason; // what the step says
    const char* message;
  };
  const Case cases[] = {
      {&CEngineDouble::failPrepare, "", "\n能耗计算的准备失败！"},
      {&CEngineDouble::failRun, "", "\n运行能耗模拟程序失败！"},
      {&CEngineDouble::failEvaluate, "", "\n获取结果失败！"},
      {&CEngineDouble::failPrepare, "\n没有构造。", "\n没有构造。"},
      {&CEngineDouble::failRun, "\n找不到程序。", "\n找不到程序。"},
      {&CEngineDouble::failEvaluate, "\n报告里没有数。", "\n报告里没有数。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    e.*c.flag = true;
    e.failureText = c.reason;
    AdsOutCapture out;
    EXPECT_FALSE(e.Go(true));
    EXPECT_EQ(out.Text(), c.message);
    e.*c.flag = false;
  }
  e.failureText.clear();
  AdsOutCapture out;
  e.failEvaluate = true;
  EXPECT_TRUE(e.Go(false)); // results not asked for: Evaluate is not called
  e.failEvaluate = false;
  EXPECT_TRUE(e.Go(true));
  EXPECT_EQ(out.Text(), "");
  EXPECT_EQ(e.m_Results.GetResult(SSimRes::qH), 41);
  EXPECT_EQ(e.runs.back().runPhase, 0);

  e.SetBuilding(nullptr);
  EXPECT_FALSE(e.Go(true));
  EXPECT_EQ(out.Text(), "\n获取建筑模型失败！");
}

// A two-pass run computes the summer on a copy of the building with a temporary working set made
// current, then the winter on the caller's building; everything is put back afterwards.
TEST_F(EngineTest, TwoPassRunUsesACopyAndPutsEverythingBack) {
  CEngineDouble& e = Engine();
  e.needRun2 = true;
  e.m_iBldgKind = 1;
  TWorkSet* before = GetCurWorkSetPtr();
  ASSERT_EQ(before, &m_project.WorkSet());
  EXPECT_TRUE(e.Go(true));
  ASSERT_EQ(e.runs.size(), 2u);
  const SEngineDoubleRun& summer = e.runs[0];
  const SEngineDoubleRun& winter = e.runs[1];
  EXPECT_EQ(summer.runPhase, 1);
  EXPECT_NE(summer.building, &m_project.Building());
  EXPECT_NE(summer.workSet, &m_project.WorkSet());
  EXPECT_EQ(summer.curWorkSet, summer.workSet);
  EXPECT_EQ(winter.runPhase, 2);
  EXPECT_EQ(winter.building, &m_project.Building());
  EXPECT_EQ(winter.curWorkSet, before);
  EXPECT_EQ(e.m_iRunPhase, 0);
  EXPECT_EQ(e.GetBuilding(), &m_project.Building());
  EXPECT_EQ(GetCurWorkSetPtr(), before);

  // A failed summer pass skips the winter and still puts everything back.
  e.runs.clear();
  e.failRun = true;
  e.failPhase = 1;
  AdsOutCapture out;
  EXPECT_FALSE(e.Go(true));
  EXPECT_EQ(e.runs.size(), 1u);
  // (Copying the working set may report the weather table missing from the test installation.)
  const std::string message = "\n运行能耗模拟程序失败！";
  EXPECT_EQ(out.Text().substr(out.Text().size() - std::min(out.Text().size(), message.size())), message);
  EXPECT_EQ(out.Text().find("获取结果失败"), std::string::npos);
  EXPECT_EQ(GetCurWorkSetPtr(), before);
  EXPECT_EQ(e.GetBuilding(), &m_project.Building());
  EXPECT_EQ(e.m_iRunPhase, 0);
}

// The design and the reference run keep separate files; a second save keeps the file's other
// types and takes the run's values; the file holds the figures computed, and no element for a type
// nobody computed.
TEST_F(EngineTest, ResultFilesKeepEveryRun) {
  CEngineDouble& e = Engine();
  e.m_Results.SetValue(SSimRes::Area, 100);
  e.m_Results.SetValue(SSimRes::qH, 10);
  ASSERT_TRUE(e.SaveResult());
  e.m_iBldgKind = 1;
  e.m_Results.SetValue(SSimRes::qH, 20);
  ASSERT_TRUE(e.SaveResult());
  EXPECT_TRUE(access((m_project.Folder() + "Proj.esr").c_str(), F_OK) == 0);
  EXPECT_TRUE(access((m_project.Folder() + "Proj_REF.esr").c_str(), F_OK) == 0);

  e.m_iBldgKind = 0;
  e.m_Results.clear();
  e.m_Results.SetValue(SSimRes::qR, 5);
  ASSERT_TRUE(e.SaveResult());
  SSimResults file;
  SSimResTypeSet all;
  all.GetAll();
  file.AddResults(all);
  ASSERT_TRUE(file.LoadPresent(FileText(m_project.Folder() + "Proj.esr").c_str()));
  EXPECT_EQ(file.size(), 3u) << FileText(m_project.Folder() + "Proj.esr");
  EXPECT_EQ(file.GetResult(SSimRes::Area), 100);
  EXPECT_EQ(file.GetResult(SSimRes::qH), 10);
  EXPECT_EQ(file.GetResult(SSimRes::qR), 5);
  EXPECT_EQ(FileText(m_project.Folder() + "Proj.esr").find("<ElCF>"), std::string::npos) << "no 0 for a type nobody computed";

  // Loading fills only the types the run asks for; an asked type the file does not hold was not
  // computed and is not in the results (not a 0).
  m_project.SetProject(1, 1);
  e.AutoAddResults(false);
  ASSERT_EQ(e.m_Results.size(), 5u);
  ASSERT_TRUE(e.LoadResult());
  EXPECT_EQ(e.m_Results.size(), 1u);
  EXPECT_EQ(e.m_Results.GetResult(SSimRes::Area), 100);
  EXPECT_FALSE(e.m_Results.Has(SSimRes::Qh));
  e.m_iBldgKind = 1;
  e.m_Results.clear();
  e.m_Results.SetValue(SSimRes::qH, 0);
  ASSERT_TRUE(e.LoadResult());
  EXPECT_EQ(e.m_Results.GetResult(SSimRes::qH), 20);
}

TEST_F(EngineTest, MissingAndDamagedResultFilesAreRefused) {
  CEngineDouble& e = Engine();
  e.m_Results.SetValue(SSimRes::qH, 3);
  std::string error;
  EXPECT_FALSE(e.LoadResult(&error));
  EXPECT_NE(error.find("Proj.esr"), std::string::npos) << error;
  EXPECT_EQ(e.m_Results.GetResult(SSimRes::qH), 3);

  for (const char* damaged : {"<Root><qH>12", "garbage", "<Root><qH>twelve</qH></Root>", "<Other/>"}) {
    ASSERT_TRUE(WriteFileAtomic(e.GetResultFile(), damaged));
    EXPECT_FALSE(e.LoadResult(&error)) << damaged;
    EXPECT_FALSE(error.empty()) << damaged;
    EXPECT_EQ(e.m_Results.GetResult(SSimRes::qH), 3) << damaged;
  }
  // A file without some types is a partial one, not a damaged one: the types it lacks were not
  // computed, and no value asked with (or left from before) stands for them.
  ASSERT_TRUE(WriteFileAtomic(e.GetResultFile(), "<?xml version=\"1.0\"?>\r\n<Root>\r\n<Area>5</Area>\r\n</Root>\r\n"));
  EXPECT_TRUE(e.LoadResult());
  EXPECT_FALSE(e.m_Results.Has(SSimRes::qH));
}

// A type the engine was asked for and did not deliver is "not computed": not in the results, not
// in the result file (a value of an earlier run of that type leaves the file), and no reader takes
// a 0 for it.
TEST_F(EngineTest, ATypeNoEngineDeliveredIsNotComputedRatherThanZero) {
  CEngineDouble& e = Engine();
  // An earlier run stored qR = 7.
  e.m_Results.SetValue(SSimRes::qR, 7);
  ASSERT_TRUE(e.SaveResult());
  // This run is asked for qH and qR and delivers qH only.
  e.SetFigure(SSimRes::qH, 41);
  e.m_Results.clear();
  e.m_Results.SetValue(SSimRes::qH, 0);
  e.m_Results.SetValue(SSimRes::qR, 0);
  ASSERT_TRUE(e.Go(true));
  EXPECT_EQ(e.m_Results.GetResult(SSimRes::qH), 41);
  EXPECT_FALSE(e.m_Results.Has(SSimRes::qR));
  EXPECT_TRUE(e.m_NotComputed.contains(SSimRes::qR));
  std::string dump;
  e.DumpResult(dump);
  EXPECT_EQ(dump.find("0.00"), std::string::npos) << dump;
  ASSERT_TRUE(e.SaveResult());
  const std::string text = FileText(e.GetResultFile());
  EXPECT_NE(text.find("<qH>"), std::string::npos) << text;
  EXPECT_EQ(text.find("<qR>"), std::string::npos) << "the earlier 7 is no result of this run: " << text;
  // Read back with both types asked for: qR is not there.
  e.m_Results.clear();
  e.m_Results.SetValue(SSimRes::qH, 0);
  e.m_Results.SetValue(SSimRes::qR, 0);
  ASSERT_TRUE(e.LoadResult());
  EXPECT_EQ(e.m_Results.GetResult(SSimRes::qH), 41);
  EXPECT_FALSE(e.m_Results.Has(SSimRes::qR));
}

// A result file that cannot be replaced stays as it was, and the failure is told.
TEST_F(EngineTest, ResultFilesAreWrittenWholeOrNotAtAll) {
  CEngineDouble& e = Engine();
  e.m_Results.SetValue(SSimRes::qH, 1);
  ASSERT_TRUE(e.SaveResult());
  const std::string before = FileText(e.GetResultFile());
  ASSERT_EQ(chmod(e.GetResultFile().c_str(), 0444), 0);
  e.m_Results.SetValue(SSimRes::qH, 2);
  std::string error;
  EXPECT_FALSE(e.SaveResult(&error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(FileText(e.GetResultFile()), before);
  chmod(e.GetResultFile().c_str(), 0644);

  // A folder that does not exist: nothing is written, the failure is told.
  m_project.WorkSet().SetPath((m_project.Folder() + "missing/").c_str());
  EXPECT_FALSE(e.SaveResult(&error));
  EXPECT_FALSE(error.empty());
}

TEST_F(EngineTest, DumpMarksCorrectedTotalsAndPrintsTotals) {
  CEngineDouble& e = Engine();
  e.m_Results.SetValue(SSimRes::Area, 100);
  e.m_Results.SetValue(SSimRes::ElC, 20);
  e.m_Results.SetValue(SSimRes::ElC_C, 8);
  e.m_Results.SetValue(SSimRes::ElC_H, 10);
  std::string text = "前";
  e.DumpResult(text);
  EXPECT_EQ(text, "前建筑面积(㎡):100.00\n"
                  "单位面积空调采暖年耗电量(kWh/㎡):20.00(修正后)\t空调采暖年耗电量(kWh):2000.00\n"
                  "单位面积空调年耗电量(kWh/㎡):8.00\t空调年耗电量(kWh):800.00\n"
                  "单位面积采暖年耗电量(kWh/㎡):10.00\t采暖年耗电量(kWh):1000.00\n"
                  "\n\n");

  // Without an area no totals; a type 10 equal to the sum of its parts is not marked.
  e.m_Results.erase(SSimRes::Area);
  e.m_Results.SetValue(SSimRes::ElC, 18);
  text.clear();
  e.DumpResult(text);
  EXPECT_EQ(text.find("建筑面积"), std::string::npos);
  EXPECT_NE(text.find("单位面积空调采暖年耗电量(kWh/㎡):18.00\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("(修正后)"), std::string::npos);

  // A part that was not computed is no 0: the total is not marked against it, and the part prints
  // no line.
  e.m_Results.erase(SSimRes::ElC_H);
  text.clear();
  e.DumpResult(text);
  EXPECT_EQ(text.find("(修正后)"), std::string::npos) << text;
  EXPECT_EQ(text.find("单位面积采暖年耗电量"), std::string::npos) << text;
}

TEST_F(EngineTest, ReportFollowsTheSwitch) {
  CEngineDouble& e = Engine();
  e.m_Results.SetValue(SSimRes::Area, 10);
  AdsOutCapture out;
  EXPECT_TRUE(e.ReportResult());
  EXPECT_NE(out.Text().find("建筑面积(㎡):10.00\n"), std::string::npos);
  out.Clear();
  g_bReportResult = false;
  EXPECT_TRUE(e.ReportResult());
  EXPECT_EQ(out.Text(), "");
}

// The trade-off item's road, played with the double: choose, hand over, run, read, save; then the
// stored-results road reads the same figures back.
TEST_F(EngineTest, TradeOffRoadWithTheDouble) {
  m_project.SetProject(1, 2);
  m_engine.DeliverEnergyKind(13);
  m_engine.SetFigure(SSimRes::qH, 14.2);
  m_engine.SetFigure(SSimRes::qR, 21.7);
  m_engine.SetFigure(SSimRes::Area, 1200);
  CTradeOffParamsDouble item;

  SEnergySimulator* sim = g_EnSimulators.AutoGetEnSim(13, nullptr, true);
  ASSERT_EQ(sim, &m_engine);
  sim->m_iBldgKind = 1;
  SEBuilding& building = m_project.Building();
  auto privateCopy = std::make_unique<CEnRunWorkSetCopy>(building);
  ASSERT_NE(privateCopy->Copy(), nullptr);
  EXPECT_EQ(building.GetWorkSet(), privateCopy->Copy());
  sim->SetBuilding(&building);
  sim->GetModCoefsFrom(&item);
  sim->AutoSetAirShanges(1, &item);
  sim->AutoSetEER(1, &item);
  ASSERT_TRUE(sim->Go(true));
  double e1 = 0, e2 = 0;
  ASSERT_TRUE(sim->GetRes(13, e1, e2));
  EXPECT_EQ(e1, 14.2);
  EXPECT_EQ(e2, 21.7);
  ASSERT_TRUE(sim->SaveResult());
  TWorkSet* copy = privateCopy->Copy();
  privateCopy.reset();
  EXPECT_EQ(building.GetWorkSet(), &m_project.WorkSet());

  ASSERT_EQ(m_engine.runs.size(), 1u);
  EXPECT_EQ(m_engine.runs[0].bldgKind, 1);
  EXPECT_EQ(m_engine.runs[0].airChange, item.airChange);
  EXPECT_EQ(m_engine.runs[0].modCoefs[2], item.coefs[2]);
  EXPECT_EQ(m_engine.runs[0].workSet, copy);

  SEnergySimulator* again = g_EnSimulators.AutoGetEnSim(13, nullptr, true);
  ASSERT_EQ(again, &m_engine);
  again->m_iBldgKind = 1;
  EXPECT_TRUE(again->LoadResult());
  e1 = e2 = 0;
  ASSERT_TRUE(again->GetRes(13, e1, e2));
  EXPECT_EQ(e1, 14.2);
  EXPECT_EQ(e2, 21.7);
  EXPECT_EQ(again->m_Results.GetResult(SSimRes::Area), 1200);
}

// Label mode, design building: the dwelling lines with the record's parameters, the plant's
// capacities and the peak loads as the building's kW (area × value per m²).
TEST_F(EngineTest, LabelDumpOfADwelling) {
  veskSet.SetTARN(1);
  CEngineDouble& e = Engine();
  g_EnergyRes_Dwelling.m_dHeQ = 12.34;
  e.m_Results.SetValue(SSimRes::Area, 100);
  e.m_Results.SetValue(SSimRes::E_He_Dwelling, 30);
  e.m_Results.SetValue(SSimRes::E_Boiker, 20);
  e.m_Results.SetValue(SSimRes::E_HeatPumpUnit, 0);
  e.m_Results.SetValue(SSimRes::E_Q_h_max, 0.02);
  e.m_Results.SetValue(SSimRes::E_Bud_h_max, 0);
  const CDornOptions& plant = m_project.WorkSet().m_dornOptions;
  std::string text;
  e.DumpResult(text);
  EXPECT_EQ(text, "建筑面积(㎡):100.00\n"
                  "\n"
                  "耗热量指标(W/㎡):12.3\n"
                  "\n"
                  "采暖能耗(kWh/㎡):30.00\n"
                  "热源(锅炉)能耗(kWh/㎡):20.00\n"
                  "\n" +
                      StrFormatC("中央冷源容量(kW):%.2f\n", plant.ColdPara.GetChillUnitTotalCoolCapacity()) +
                      StrFormatC("中央热源容量(kW):%.2f\n", plant.HeatPara.GetBoilerTotalHeatCapacity()) +
                      "中央热源峰值负荷(kW):2.00\n"
                      "\n");

  // The reference building shows neither capacities nor peak loads.
  e.m_iBldgKind = 1;
  text.clear();
  e.DumpResult(text);
  EXPECT_EQ(text.find("容量"), std::string::npos);
  EXPECT_EQ(text.find("峰值"), std::string::npos);
}
