// Doe2EngineTest.cpp - the DOE-2 engine's run protocol: the result types it offers, Evaluate on the
// synthetic report fixture by run phase, the standard's inner flags, the improved mode by library
// version, and the whole road on a copy of the public sample with the program double: the input
// file written and staged, the report read back into results worked out here by hand.
#include "Doe2InstallationData.h"
#include "Doe2RunSupport.h"

#include "model/SEnSimulators.h"
#include "records/CWorkSetRoomTypes.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/SGlobalSetting.h"
#include "draftkernel/XPushPrec.h"

namespace {

namespace fs = std::filesystem;

const std::string kReports = std::string(VESK_SOURCE_DIR) + "/tests/simlink/reports/";

// Values placed in full.out (see the README beside it).
constexpr double kDoe2EngineSsdCool = 61.25, kDoe2EngineSsdHeat = -47.5; // MWh
constexpr double kBepuHeat = 9000.0, kBepuCool = 18000.0;
constexpr double kJanHeating = -35.712, kJulCooling = 26.784; // MWh
constexpr double kModelArea = 120.5;                           // m²
constexpr double kScaleH = 1.1, kScaleC = 0.9;

// Every type of the seasonal groups and the area, requested (value 0).
SSimResults SeasonalRequest() {
  SSimResults r;
  using R = SSimRes;
  for (R::Type t : {R::Area, R::EnE, R::EnE_C, R::EnE_H, R::EnC, R::EnC_C, R::EnC_H, R::ElC, R::ElC_C, R::ElC_H, R::EnCI,
                    R::EnCI_C, R::EnCI_H})
    r.SetValue(t, 0.0);
  return r;
}

// The seasonal results of full.out for the area, the city factors and the standard's multipliers,
// worked out from the placed values.
struct SExpected {
  double eneC, eneH, encC, encH, elcC, elcH, enciC, enciH;
};
SExpected Expected(double area, double multC, double multH, double scaleH = kScaleH, double scaleC = kScaleC) {
  SExpected e{};
  e.encC = kDoe2EngineSsdCool * 1000 * scaleC / area;
  e.encH = kDoe2EngineSsdHeat * -1000 * scaleH / area;
  e.eneC = multC * e.encC;
  e.eneH = multH * e.encH;
  e.elcC = kBepuCool * scaleC / area;
  e.elcH = kBepuHeat * scaleH / area;
  e.enciC = kJulCooling / 744 * 1e6 / area;
  e.enciH = kJanHeating / 744 * -1e6 / area;
  return e;
}

class Doe2Engine : public Doe2Fixture {
protected:
  Doe2Engine() {
    CQxcsItemEx& city = ws.m_curEnvSetting.GetQXCS();
    city.m_dScaleH = kScaleH;
    city.m_dScaleC = kScaleC;
    ws.m_curEnvSetting.SetAutoCalBldgArea(0);
    ws.m_curEnvSetting.SetBuildingArea(kModelArea);
    m_root.Write("sys/STD/test.std", "[能耗计算]\n供冷乘数=0.8\n供热乘数=1.25\n");
    EXPECT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(m_root.Path() + "/sys/STD/test.std"));
    engine.SetBuilding(&building);
    engine.m_strReportFile = kReports + "full.out";
  }
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet};
  ScopedValue<bool> m_improved{g_bDoe2Improved, false};
  ScopedValue<SGlobalSetting> m_arch{archSet};
  ScopedProvider<ISettingsContext> m_link{g_SettingsContext, &CoreSettingsLink()};
  CDoe2 engine;
  AdsOutCapture out;
};

TEST_F(Doe2Engine, offers_its_result_types_but_not_the_area) {
  SSimResTypeSet types;
  engine.InsertRes(types);
  EXPECT_EQ(types.size(), 46u);
  EXPECT_FALSE(types.contains(SSimRes::Area));
  for (SSimRes::Type t : {SSimRes::EnC, SSimRes::TolEYunNan, SSimRes::E_Ac_He, SSimRes::E_He_Unit, SSimRes::E_Bud_h_max,
                          SSimRes::E_HeatPumpUnit, SSimRes::E_AcUnitHe, SSimRes::E_C_H})
    EXPECT_TRUE(types.contains(t)) << t;
  EXPECT_FALSE(types.contains(SSimRes::ElCF));
  EXPECT_STREQ(engine.GetKey(), "DOE2.1E");
}

TEST_F(Doe2Engine, evaluate_sets_each_season_in_its_own_run) {
  // The standard keeps its multipliers in single precision.
  const SExpected e = Expected(kModelArea, 0.8f, 1.25f);
  // Single run: everything.
  engine.m_Results = SeasonalRequest();
  ASSERT_TRUE(engine.Evaluate()) << out.Text();
  const SSimResults& r = engine.m_Results;
  EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::EnE_C), e.eneC);
  EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::EnE_H), e.eneH);
  EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::EnE), e.eneC + e.eneH);
  EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::EnC_C), e.encC);
  EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::EnC_H), e.encH);
  EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::EnC), e.encC + e.encH);
  EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::ElC_C), e.elcC);
  EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::ElC_H), e.elcH);
  EXPECT_NEAR(r.GetResult(SSimRes::EnCI_C), e.enciC, 1e-9);
  EXPECT_NEAR(r.GetResult(SSimRes::EnCI_H), e.enciH, 1e-9);
  EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::Area), kModelArea);
  EXPECT_EQ(out.Text(), "") << "no total energy asked: no summary";

  // Two runs: the summer run sets the cooling types, the winter run the heating types; the sums
  // take what the map holds at the time.
  engine.m_Results = SeasonalRequest();
  engine.m_iRunPhase = 1;
  ASSERT_TRUE(engine.Evaluate());
  EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::EnE_C), e.eneC);
  EXPECT_EQ(r.GetResult(SSimRes::EnE_H), 0.0);
  EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::EnE), e.eneC);
  engine.m_iRunPhase = 2;
  ASSERT_TRUE(engine.Evaluate());
  EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::EnE_H), e.eneH);
  EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::EnE), e.eneC + e.eneH);
}

TEST_F(Doe2Engine, evaluate_fails_without_a_report_or_an_area) {
  engine.m_Results = SeasonalRequest();
  engine.m_strReportFile = kReports + "no-such.out";
  EXPECT_FALSE(engine.Evaluate());
  // The edges fixture has no floor area and the project states none.
  ws.m_curEnvSetting.SetBuildingArea(0.0);
  engine.m_strReportFile = kReports + "edges.out";
  EXPECT_FALSE(engine.Evaluate());
  EXPECT_EQ(engine.m_Results.GetResult(SSimRes::EnE), 0.0);
  // Nothing requested: nothing read, success.
  engine.m_Results.clear();
  EXPECT_TRUE(engine.Evaluate());
}

TEST_F(Doe2Engine, inner_flag_2_keeps_the_reports_and_runs_nothing) {
  // Without the flag a run is tried (and fails here: the project's city has no weather file).
  EXPECT_FALSE(engine.Run());
  EXPECT_NE(out.Text().find("不存在！"), std::string::npos) << out.Text();
  out.Clear();
  m_root.Write("sys/STD/flags.std", "[其他设置]\n内部标记=2\n");
  ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(m_root.Path() + "/sys/STD/flags.std"));
  EXPECT_TRUE(engine.Run());
  EXPECT_EQ(out.Text(), "");
}

// Without a weather file no run can follow: the preparation says so once and writes no input file,
// and the whole run stops there with that one line (the frame adds none).
TEST_F(Doe2Engine, a_missing_weather_file_stops_the_preparation_with_one_line) {
  const std::string input = engine.GetInputFilePath();
  std::filesystem::remove(input);
  EXPECT_FALSE(engine.Prepare());
  EXPECT_FALSE(std::filesystem::exists(input)) << "no input file a run cannot use";
  const std::string said = out.Text();
  ASSERT_NE(said.find("不存在！"), std::string::npos) << said;
  EXPECT_EQ(said.find("不存在！", said.find("不存在！") + 1), std::string::npos) << "said once: " << said;
  out.Clear();
  engine.m_Results = SeasonalRequest();
  EXPECT_FALSE(engine.Go(true));
  EXPECT_EQ(out.Text(), said) << "the run says the same one line and nothing more";
}

TEST_F(Doe2Engine, the_improved_mode_comes_on_above_library_version_5_4) {
  engine.SetBuilding(nullptr); // the model repair fails after the version test
  archSet.m_sVersion = "5.4";
  EXPECT_FALSE(engine.Prepare());
  EXPECT_FALSE(g_bDoe2Improved);
  EXPECT_EQ(out.Text(), "\n修正模型失败：没有建筑模型或工作集。");
  archSet.m_sVersion = "5.5";
  EXPECT_FALSE(engine.Prepare());
  EXPECT_TRUE(g_bDoe2Improved);
  archSet.m_sVersion = "5.4";
  EXPECT_FALSE(engine.Prepare());
  EXPECT_TRUE(g_bDoe2Improved) << "never switched off here";
}

// ---- The whole road on the public sample ----

// A private installation: the shipped data linked in, a "vesk.ini" of its own naming the program
// double, the DOE-2 folder with the double and the files it reads, a weather pack.
class Doe2WholeRoad : public ::testing::Test {
protected:
  Doe2WholeRoad() {
    const fs::path root = m_data.Path();
    // Folders a run may write into are real folders of the copy, holding one link per shipped
    // file, so that nothing lands in the source tree.
    fs::create_directories(root / "sys" / "STD");
    for (const auto& e : fs::directory_iterator((std::string(VESK_SOURCE_DIR) + "/data")))
      if (e.path().filename() != "sys" && e.path().filename() != "tmp")
        fs::create_symlink(e.path(), root / e.path().filename());
    for (const auto& e : fs::directory_iterator((std::string(VESK_SOURCE_DIR) + "/data/sys")))
      if (e.path().filename() != "vesk.ini" && e.path().filename() != "STD")
        fs::create_symlink(e.path(), root / "sys" / e.path().filename());
    for (const auto& e : fs::directory_iterator((std::string(VESK_SOURCE_DIR) + "/data/sys/STD")))
      fs::create_symlink(e.path(), root / "sys" / "STD" / e.path().filename());
    const fs::path exe = root / "doe2" / "EXE";
    fs::create_directories(exe);
    fs::copy_file(FAKE_DOE2_PATH, exe / "doebdl.exe");
    fs::copy_file(FAKE_DOE2_PATH, exe / "doesim.exe");
    for (const char* name : {"BDLKEY.BIN", "BDLLIB_M.BIN", "W4LIB.DAT", "HDRFIL.BIN"})
      WriteFileAtomic((exe / name).string(), name);
    // The input processor by an absolute path, the simulation program by the folder's default.
    m_data.Write("sys/vesk.ini", "[DOE2]\nDoe2Dir=doe2\nDoeBdlExe=" + (exe / "doebdl.exe").string() + "\n");
    fs::create_directories(root / "doe2.1e" / "weather.pack");
    WriteFileAtomic((root / "w.bin").string(), "WEATHER RECORD");
    XWeatherLib lib((root / "doe2.1e" / "weather.pack" / "TEST").string(), XASLibMan::kOpenReadWrite);
    lib.Append((root / "w.bin").string(), "BEIJING");
    fs::copy((std::string(VESK_SOURCE_DIR) + "/samples/public"), m_project.Path(), fs::copy_options::recursive);
    m_control = (root / "control.txt").string();
    m_env.Set(m_control);
  }

  // Opens the sample, builds its model and runs the engine (`Go` with results); the run's result.
  template <class Engine> bool RunSample(Engine& engine, std::string& messages) {
    RegisterArchEntities();
    ScopedAppRoot root(m_data.Path());
    ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet);
    ScopedInstallationData data;
    if (!data.Ok())
      return false;
    TWorkSet ws;
    if (!ws.Open((m_project.Path() + "/").c_str(), 0))
      return false;
    if (!CVesStdSetting::g_stdSet.LoadFromFile(m_data.Path() + "/sys/STD/" + ws.GetStdName()))
      return false;
    GiveSampleConstructions(ws);
    if (m_innerFlag)
      CVesStdSetting::g_stdSet.SetInnerFlag(m_innerFlag, 1);
    m_multC = CVesStdSetting::g_stdSet.GetMultiplierForEcE();
    m_multH = CVesStdSetting::g_stdSet.GetMultiplierForEhE();
    ws.SetWeaName("TEST");
    CQxcsItemEx& city = ws.m_curEnvSetting.GetQXCS();
    // The pack's list names the city's record, for the project and for any copy of it.
    WriteFileAtomic(m_data.Path() + "/doe2.1e/weather.pack/TEST.lst", std::to_string(city.m_iNo) + ",BEIJING\n");
    city.m_sText[CQxcsItem::T_DOE2FILE] = "BEIJING";
    if (m_setScales) {
      city.m_dScaleH = kScaleH;
      city.m_dScaleC = kScaleC;
    }
    m_scaleH = city.GetScaleH();
    m_scaleC = city.GetScaleC();
    ws.m_curEnvSetting.SetAutoCalBldgArea(0);
    ws.m_curEnvSetting.SetBuildingArea(kModelArea);
    m_projectName = ws.m_curEnvSetting.GetPrjName(1);
    ScopedProvider<ISettingsContext> link{g_SettingsContext, &CoreSettingsLink()};
    TWorkSet* previousWs = GetCurWorkSet();
    SetCurWorkSet(&ws);
    CRoomTypeList* roomTypes = CWorkSetRoomTypes::Of(&ws);
    roomTypes->LoadFixedTypes(&ws);
    AddSampleRoomTypes(*roomTypes);
    AcApDocument* previous = acDocManager->curDocument();
    std::string error;
    bool ok = false;
    AcApDocument* doc = acDocManager->openDocument(m_project.Path() + "/public-small.dwx", error);
    if (doc) {
      acDocManager->setCurDocument(doc);
      SEBuilding building;
      building.SetWorkSet(&ws);
      if (building.SetupModel(1, true)) {
        building.UnitConvert(0.001);
        const XPushPrec metres(_distSnap * 0.001, _angSnap);
        building.NorthTransform();
        engine.SetBuilding(&building);
        engine.m_clock = [] { return SDoe2Date{2026, 3, 7}; };
        engine.m_dAirChange = engine.m_dAirChange2 = 1.0;
        engine.m_Results = SeasonalRequest();
        AdsOutCapture out;
        ok = engine.Go(true);
        messages = out.Text();
        engine.SetBuilding(nullptr);
      }
      acDocManager->closeDocument(doc);
    }
    if (previous)
      acDocManager->setCurDocument(previous);
    SetCurWorkSet(previousWs);
    return ok;
  }
  void Control(const std::string& lines) { std::ofstream(m_control) << lines; }
  std::string Read(const std::string& path) {
    std::string text;
    ReadFileBytes(path, text);
    return text;
  }
  std::string Project(const std::string& name) { return m_project.Path() + "/" + name; }
  std::string Good() {
    return "doebdl.input=" + Project("seen.inp") + "\ndoebdl.output=" + kReports + "edges.out\ndoesim.output=" + kReports +
           "full.out\ndoesim.log=LOG\n";
  }

  TempFolder m_data;
  TempFolder m_project;
  std::string m_control, m_projectName;
  double m_multC = 0, m_multH = 0;
  int m_innerFlag = 0; // inner flags of the standard added for the run
  // Whether the run's city gets the test's scale factors; the city's own factors of the run.
  bool m_setScales = true;
  double m_scaleH = 1.0, m_scaleC = 1.0;
  ScopedEnv m_env{"FAKE_DOE2_CONTROL", std::nullopt};
  ScopedValue<bool> m_improved{g_bDoe2Improved, false};
};

TEST_F(Doe2WholeRoad, go_writes_the_input_runs_the_double_and_reads_its_report) {
  Control(Good());
  CDoe2 engine;
  std::string messages;
  ASSERT_TRUE(RunSample(engine, messages)) << messages;
  const std::string inp = Project(m_projectName + ".inp");
  const std::string written = Read(inp);
  ASSERT_FALSE(written.empty()) << inp << "\n" << messages;
  EXPECT_NE(written.find("BUILDING-LOCATION"), std::string::npos);
  EXPECT_NE(written.find("DateFile=BEIJING.bin"), std::string::npos) << "the weather the run stages";
  EXPECT_EQ(Read(Project("seen.inp")), written) << "the double saw the input file as INPUT2.TMP";
  EXPECT_EQ(Read(Project(m_projectName + ".out")), Read(kReports + "full.out"));
  EXPECT_EQ(engine.m_strReportFile, Project(m_projectName + ".out"));
  const SExpected e = Expected(kModelArea, m_multC, m_multH);
  const SSimResults& r = engine.m_Results;
  EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::EnE_C), e.eneC);
  EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::EnE_H), e.eneH);
  EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::EnC), e.encC + e.encH);
  EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::ElC), e.elcC + e.elcH);
  EXPECT_NEAR(r.GetResult(SSimRes::EnCI), e.enciC + e.enciH, 1e-9);
  EXPECT_DOUBLE_EQ(r.GetResult(SSimRes::Area), kModelArea);
  EXPECT_FALSE(fs::exists(Project("VeskDoeProj.tmp")));
}

// An engine whose building needs a summer and a winter run.
class TwoRunDoe2 : public CDoe2 {
public:
  bool NeedRun2() override { return true; }
};

TEST_F(Doe2WholeRoad, a_two_run_calculation_sets_summer_in_the_first_and_winter_in_the_second) {
  Control(Good());
  TwoRunDoe2 engine;
  std::string messages;
  // The summer run works on a copy of the project with its city as the climate table gives it: the
  // city keeps the table's scale factors in both runs here.
  m_setScales = false;
  ASSERT_TRUE(RunSample(engine, messages)) << messages;
  EXPECT_TRUE(fs::exists(Project(m_projectName + "_Summer.inp")));
  EXPECT_TRUE(fs::exists(Project(m_projectName + "_Winter.out")));
  const SExpected e = Expected(kModelArea, m_multC, m_multH, m_scaleH, m_scaleC);
  EXPECT_DOUBLE_EQ(engine.m_Results.GetResult(SSimRes::EnE_C), e.eneC);
  EXPECT_DOUBLE_EQ(engine.m_Results.GetResult(SSimRes::EnE_H), e.eneH);
  EXPECT_DOUBLE_EQ(engine.m_Results.GetResult(SSimRes::EnE), e.eneC + e.eneH);
}

TEST_F(Doe2WholeRoad, a_missing_or_failing_program_fails_the_run_with_no_result) {
  for (const char* how : {"exit", "missing"}) {
    SCOPED_TRACE(how);
    if (std::string(how) == "exit") {
      Control(Good() + "doebdl.exit=1\n");
    } else {
      Control(Good());
      fs::remove(m_data.Path() + "/doe2/EXE/doesim.exe");
    }
    CDoe2 engine;
    std::string messages;
    EXPECT_FALSE(RunSample(engine, messages));
    // The run names its cause in one line; the frame adds nothing.
    const std::string cause = std::string(how) == "missing"
                                  ? "\n找不到DOE-2程序：" + m_data.Path() + "/doe2/EXE/doesim.exe"
                                  : "\nDOE-2输入处理程序运行出错或被取消：" + m_data.Path() + "/doe2/EXE/doebdl.exe";
    const size_t at = messages.find(cause);
    EXPECT_NE(at, std::string::npos) << messages;
    EXPECT_EQ(messages.find(cause, at + 1), std::string::npos) << "said once: " << messages;
    EXPECT_EQ(messages.find("运行能耗模拟程序失败"), std::string::npos) << messages;
    for (const auto& [type, value] : engine.m_Results)
      EXPECT_EQ(value, 0.0) << type;
    EXPECT_TRUE(engine.m_strReportFile.empty());
    EXPECT_FALSE(fs::exists(Project("VeskDoeProj.tmp")));
  }
}

TEST_F(Doe2WholeRoad, inner_flag_1_keeps_an_input_file_in_place) {
  Control(Good());
  CDoe2 engine;
  std::string messages;
  // A first run writes the input; a marker then takes its place, which the flagged run must use.
  ASSERT_TRUE(RunSample(engine, messages)) << messages;
  const std::string inp = Project(m_projectName + ".inp");
  WriteFileAtomic(inp, "KEPT INPUT\r\n");
  m_innerFlag = 1;
  CDoe2 again;
  ASSERT_TRUE(RunSample(again, messages)) << messages;
  EXPECT_EQ(Read(inp), "KEPT INPUT\r\n");
  EXPECT_EQ(Read(Project("seen.inp")), "KEPT INPUT\r\n") << "the input in place is what the programs get";
}

} // namespace
