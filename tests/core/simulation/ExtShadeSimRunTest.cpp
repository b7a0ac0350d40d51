// ExtShadeSimRunTest.cpp - the three shading runs of one window on a drawn building, with the test
// engine plug-in registered: the building each run hands the engine, the coefficients worked from
// the engine's figures, and the coefficient text written to the window.
#include "simulation/CExtShadeBySim.h"

#include "core/model/EngineDouble.h"
#include "simulation/ModelBuilders.h"
#include "support/ScopedGlobals.h"

#include "buildings/BuildingBuilder.h"
#include "buildings/SampleBuildings.h"

#include "model/SEBuilding.h"
#include "model/SEMainEnclosure.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWindow.h"
#include "model/SEnergySimulator.h"
#include "records/CPrWindow.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbEntity.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/EdResponder.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbWall.h"
#include "platform/cad/EdTestScript.h"
#include "records/SEExtShading.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace {

// The path is built from the folder of SCENE_BAR_PLUGIN, so the test engine library has to lie
// next to that plug-in. The same string is used to load and to unload the module.
const std::string kExtShadeSimRunEnginePlugin =
    std::filesystem::path(SCENE_BAR_PLUGIN).parent_path().string() + "/libTestPlugEnergyEngine.so";

// The figures of engine-figures.txt for the three runs (per m² of the 200 m² the engine reports).
constexpr double kExtShadeSimRunArea = 200.0;
// Element 0 belongs to run 1, element 1 to run 2 and element 2 to run 3. The cooling figures work
// out to (16 − 10) ÷ (20 − 10) = 0.6 and the heating ones to (14 − 8) ÷ (16 − 8) = 0.75, so the
// summer and winter coefficients cannot be mistaken for each other.
constexpr double kCool[3] = {20.0, 16.0, 10.0};
constexpr double kHeat[3] = {16.0, 14.0, 8.0};

// An engine answering as the shading runs' engine (its name, energy kind 4) that looks at the
// building each run hands it, and gives the cooling index 10, 8, 5 and the heating index 20, 14, 8
// in runs 1, 2 and 3 (no building area: the indices are kept as given).
class CShadeRunEngine : public CEngineDouble {
public:
  // One record per engine run, taken while the building is in the engine's hands. Windows are kept
  // by handle so that they can be compared after the run; the building pointer is there for its
  // address only and must not be followed later.
  struct SSeen {
    int run = 0;
    const SEBuilding* building = nullptr;
    int keptSpaces = 0, removedSpaces = 0;
    std::vector<std::string> windows; // the windows left, by handle
    int shadedWindows = 0;            // of those, the ones with a shading device
    double selfSc = -1.0;             // the coefficient of the last one
    int envObstacles = 0;             // the storeys' environment obstacles
    int notEnvShaded = 0;             // exterior walls of kept spaces marked as not environment-shaded
  };
  // The energy kind has to agree with the energy type 4 that the fixture's SetUp gives the working
  // set.
  CShadeRunEngine() : CEngineDouble("DOE2.1E") { DeliverEnergyKind(4); }
  // Chooses the figures by the run counter g_nMNZY_state, which is 1 to 3 during the shading runs;
  // with any other value the figures stay as they were. Each call adds one entry to `seen`, so the
  // length of that list is the number of times the engine was started.
  bool Prepare() override {
    static constexpr double kCoolRuns[3] = {10.0, 8.0, 5.0}, kHeatRuns[3] = {20.0, 14.0, 8.0};
    const int i = g_nMNZY_state - 1;
    if (i >= 0 && i < 3) {
      figures[SSimRes::ElC_C] = kCoolRuns[i];
      figures[SSimRes::ElC_H] = kHeatRuns[i];
    }
    seen.push_back(Look(*GetBuilding()));
    return CEngineDouble::Prepare();
  }
  std::vector<SSeen> seen;

private:
  // Walks storeys, spaces, walls and openings and counts what it meets. Windows are listed for
  // removed spaces too, and nothing is filtered for duplicates, so a list equal to the one handle
  // shows that no other window survived anywhere and that this one is met once.
  static SSeen Look(SEBuilding& b) {
    SSeen s;
    s.run = g_nMNZY_state;
    s.building = &b;
    for (int k = 0; k < b.GetStoreys().Length(); ++k) {
      SEStorey& storey = b.GetStoreys()[k];
      s.envObstacles += storey.GetShades().Length();
      for (int i = 0; i < storey.GetSpaces().Length(); ++i) {
        SESpace& sp = storey.GetSpaces()[i];
        const bool kept = !sp.HasFeature(SESpace::kExcluded);
        ++(kept ? s.keptSpaces : s.removedSpaces);
        for (int w = 0; w < sp.GetWalls().Length(); ++w) {
          SEWall& wall = *sp.GetWalls()[w];
          // Only exterior walls of kept spaces count here; a mark on a wall of a removed space
          // would say nothing about the window under test.
          if (kept && wall.IsExterior2() && wall.HasFeature(SEEnclosure::kShadeSimFace))
            ++s.notEnvShaded;
          for (int o = 0; o < wall.GetOpenings().Length(); ++o)
            if (auto* win = dynamic_cast<SEWindow*>(&wall.GetOpenings()[o])) {
              s.windows.push_back(win->GetHandle());
              s.shadedWindows += win->GetShading() ? 1 : 0;
              // Overwritten by each window met, so it is meaningful when a single window is left.
              // It stays at -1 when there is none, which keeps an empty building from passing for
              // the zero coefficient of run 3.
              s.selfSc = win->GetSelfSC();
            }
        }
      }
    }
    return s;
  }
};

// Fixture for the shading runs: SetUp draws a building into a new document and loads the engine
// plug-in, and the tests then build a model from that drawing or start the commands on it. A test
// that wants to watch the runs first calls UnloadEnginePlugin and then registers a
// CShadeRunEngine, so that its own engine is the one found.
class ExtShadeSimRun : public ::testing::Test {
protected:
  // The entity classes are registered before anything is drawn. m_loaded is set only once the
  // plug-in has really been loaded, because TearDown also runs after a failed assertion here and
  // goes by that flag.
  void SetUp() override {
    RegisterArchEntities();
    m_previous = acDocManager->curDocument();
    m_doc = acDocManager->newDocument();
    ASSERT_NE(m_doc, nullptr);
    BuildingBuilder b(*m_doc->database());
    Draw(b);
    m_project.WorkSet().SetEnType(4);
    AdsOutCapture quiet;
    ASSERT_TRUE(acrxDynamicLinker->loadModule(kExtShadeSimRunEnginePlugin.c_str(), false));
    m_loaded = true;
  }
  // Hook for derived fixtures to draw another building. It is called from SetUp, not from a
  // constructor, so the override is in effect. The default grid has to give at least two exterior
  // windows and more than one space, since the tests check that the others are removed.
  virtual void Draw(BuildingBuilder& b) { DrawGridBuilding(b, 2, 2); }
  // Clears m_loaded as well, otherwise TearDown would unload the module a second time.
  void UnloadEnginePlugin() {
    acrxDynamicLinker->unloadModule(kExtShadeSimRunEnginePlugin.c_str());
    m_loaded = false;
  }
  // The handles of the drawing's entities of that kind.
  std::vector<std::string> Handles(const char* dxfName) const {
    std::vector<AcDbObjectId> ids;
    GetEntByDxf(dxfName, ids, 0, m_doc->database());
    std::vector<std::string> handles;
    for (const AcDbObjectId& id : ids)
      handles.push_back(id.handle().ascii());
    return handles;
  }
  // The coefficient text of a window's record.
  std::string EnvShadeCo(const std::string& handle) const {
    AcDbObjectId id;
    AcDbEntity* ent = nullptr;
    // A handle that cannot be resolved or opened gives "<no entity>", which differs from the empty
    // text of a window without a coefficient; a test expecting "" therefore fails on a bad handle.
    if (m_doc->database()->getAcDbObjectId(id, false, AcDbHandle(handle.c_str())) != Acad::eOk ||
        acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk)
      return "<no entity>";
    const std::string text = CPrWindow::GetEnvShadeCo(ent);
    ent->close();
    return text;
  }
  void TearDown() override {
    if (m_loaded)
      acrxDynamicLinker->unloadModule(kExtShadeSimRunEnginePlugin.c_str());
    acDocManager->closeDocument(m_doc);
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
  }
  // The exterior windows of the model by handle, storey and class.
  static CExtShadeWinCollector::Map Windows(SEBuilding& building) {
    // The map is returned by value, so it outlives the collector, and callers may copy a handle
    // straight out of the temporary result.
    CExtShadeWinCollector all;
    building.Scan(all);
    return all.Windows();
  }
  // Counts every opening on the walls of every space, not just windows. A wall listed by two
  // spaces is counted twice, which does no harm because the number is only compared with an
  // earlier count of the same building.
  static int CountOpenings(SEBuilding& building) {
    int n = 0;
    for (int s = 0; s < building.GetStoreys().Length(); ++s)
      for (int i = 0; i < building.GetStoreys()[s].GetSpaces().Length(); ++i) {
        SESpace& sp = building.GetStoreys()[s].GetSpaces()[i];
        for (int w = 0; w < sp.GetWalls().Length(); ++w)
          n += sp.GetWalls()[w]->GetOpenings().Length();
      }
    return n;
  }

  // These guards put the globals back when the fixture is destroyed, which is after TearDown. The
  // run counter starts at 0, meaning that no shading run is going on; the tests expect to find it
  // at 0 again after a calculation, whether it succeeded or failed.
  ScopedValue<int> m_mnzy{g_nMNZY_state, 0};
  ScopedValue<double> m_lowStorey{g_dLowStoreyMaxH}; // scaled with the model's units
  ScopedValue<bool> m_report{g_bReportResult, false};
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet};
  ScopedValue<SExtShadeSimOption> m_run1{g_ExtShadeSimOption[0]};
  ScopedValue<SExtShadeSimOption> m_run2{g_ExtShadeSimOption[1]};
  ScopedValue<SExtShadeSimOption> m_run3{g_ExtShadeSimOption[2]};
  CEngineTestProject m_project{"ShadeSim"};
  AcApDocument* m_previous = nullptr;
  AcApDocument* m_doc = nullptr;
  bool m_loaded = false;
};

// Calls AdjustBuilding directly for the three runs, without an engine, and inspects the reduced
// model itself.
TEST_F(ExtShadeSimRun, each_run_reduces_a_copy_to_the_window_with_its_options) {
  SEBuilding building;
  TWorkSet ws;
  ASSERT_TRUE(InitBuilding(building, ws));
  const auto windows = Windows(building);
  ASSERT_GE(windows.size(), 2u);
  const std::string handle = windows.begin()->first;
  const int before = CountOpenings(building);
  ASSERT_GT(before, 1);

  // AdjustBuilding cuts down the building it is given, so every run needs a fresh copy; a copy
  // reused from run 1 would already have lost its other windows.
  for (int run = 1; run <= 3; ++run) {
    SEBuilding copy;
    building.CopyTo(copy);
    // Starts negative so that the check for a positive area proves that the call has filled it in.
    double area = -1.0;
    ASSERT_TRUE(CExtShadeBySim::AdjustBuilding(copy, handle, -100000, Vesk::kOrientUndetermined, area, run));
    EXPECT_GT(area, 0.0);
    EXPECT_EQ(Windows(copy).size(), 1u) << run;
    EXPECT_EQ(Windows(copy).begin()->first, handle);
    int kept = 0, removed = 0, shadeSimFaces = 0;
    for (int s = 0; s < copy.GetStoreys().Length(); ++s)
      for (int i = 0; i < copy.GetStoreys()[s].GetSpaces().Length(); ++i) {
        SESpace& sp = copy.GetStoreys()[s].GetSpaces()[i];
        (sp.HasFeature(SESpace::kExcluded) ? removed : kept)++;
        for (int w = 0; w < sp.GetWalls().Length(); ++w) {
          SEWall& wall = *sp.GetWalls()[w];
          if (!sp.HasFeature(SESpace::kExcluded) && wall.HasFeature(SEEnclosure::kShadeSimFace))
            ++shadeSimFaces;
          for (int o = 0; o < wall.GetOpenings().Length(); ++o)
            if (auto* win = dynamic_cast<SEWindow*>(&wall.GetOpenings()[o])) {
              if (run == 3) {
                EXPECT_EQ(win->GetSelfSC(), 0.0) << "run 3: no solar gain through the window";
              }
              // Run 2 is left out because nothing here puts a device on the windows; the test that
              // hands the building to CShadeRunEngine sets one on every window and checks that run
              // 2 keeps it.
              if (run != 2) {
                EXPECT_EQ(win->GetShading(), nullptr);
              }
            }
        }
      }
    EXPECT_GE(kept, 1) << run;
    EXPECT_GE(removed, 1) << run;
    // Environment shading is kept in run 2 only (option 1 by default).
    if (run == 2) {
      EXPECT_EQ(shadeSimFaces, 0);
    } else {
      EXPECT_GT(shadeSimFaces, 0) << run;
    }
  }
  EXPECT_EQ(CountOpenings(building), before) << "the building itself is left whole";
}

TEST_F(ExtShadeSimRun, coefficients_from_the_engine_figures_and_switches_restored) {
  SEBuilding building;
  TWorkSet ws;
  ASSERT_TRUE(InitBuilding(building, ws));
  const std::string handle = Windows(building).begin()->first;
  double kept = 0.0;
  {
    // Run 1 is carried out on a throwaway copy just to learn the area of the kept spaces, which
    // the expected figures below are scaled by.
    SEBuilding copy;
    building.CopyTo(copy);
    ASSERT_TRUE(CExtShadeBySim::AdjustBuilding(copy, handle, -100000, Vesk::kOrientUndetermined, kept, 1));
  }
  // Both globals are given known values first, so that the checks after the call show that it
  // leaves neither of them changed.
  CVesStdSetting::g_stdSet.SetCalcInsulationEnc(false);
  g_nMNZY_state = 0;
  CExtShadeBySim::ResEx res;
  AdsOutCapture out;
  ASSERT_TRUE(CalcWindowExtShadeBySim(building, res, handle, -100000, Vesk::kOrientUndetermined, false)) << out.Text();
  EXPECT_EQ(g_nMNZY_state, 0);
  EXPECT_FALSE(CVesStdSetting::g_stdSet.CalcInsulationEnc());
  // The indices per m² of the building brought to the kept spaces' area.
  const double f = kExtShadeSimRunArea / kept;
  EXPECT_NEAR(res.c.q1, kCool[0] * f, 1e-9);
  EXPECT_NEAR(res.c.q2, kCool[1] * f, 1e-9);
  EXPECT_NEAR(res.c.q3, kCool[2] * f, 1e-9);
  EXPECT_NEAR(res.h.q3, kHeat[2] * f, 1e-9);
  EXPECT_NEAR(res.c.CalcSd_c(), (kCool[1] - kCool[2]) / (kCool[0] - kCool[2]), 1e-12); // 0.6
  EXPECT_NEAR(res.h.CalcSd_h(), (kHeat[1] - kHeat[2]) / (kHeat[0] - kHeat[2]), 1e-12); // 0.75
}

TEST_F(ExtShadeSimRun, report_writes_the_summer_coefficient_to_the_window) {
  std::string handle;
  {
    SEBuilding building;
    TWorkSet ws;
    ASSERT_TRUE(InitBuilding(building, ws));
    handle = Windows(building).begin()->first;
  }
  AdsOutCapture out;
  ReportEnvShadeBySim(handle);
  // The winter coefficient of the same figures would be 0.75, so finding 0.6 here and in the
  // window's record shows that the summer one is reported.
  EXPECT_NE(out.Text().find("\n 遮阳系数：0.6\n"), std::string::npos) << out.Text();
  AcDbObjectId id;
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(m_doc->database()->getAcDbObjectId(id, false, AcDbHandle(handle.c_str())), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(ent, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(CPrWindow::GetEnvShadeCo(ent), "0.6");
  ent->close();
}

TEST_F(ExtShadeSimRun, no_engine_fails_the_run) {
  UnloadEnginePlugin();
  SEBuilding building;
  TWorkSet ws;
  ASSERT_TRUE(InitBuilding(building, ws));
  CExtShadeBySim::ResEx res;
  AdsOutCapture out;
  EXPECT_FALSE(CalcWindowExtShadeBySim(building, res, Windows(building).begin()->first, -100000, Vesk::kOrientUndetermined, false));
  EXPECT_NE(out.Text().find("没有加载合适的能耗分析引擎"), std::string::npos) << out.Text();
  EXPECT_EQ(g_nMNZY_state, 0);
  // The command says the cause once and nothing more about having failed.
  EdTestScript script("b\n");
  HJZYSim();
  const std::string said = script.Output();
  const size_t at = said.find("没有加载合适的能耗分析引擎");
  ASSERT_NE(at, std::string::npos) << said;
  // Searching on from one character past the first hit finds any repetition of the message.
  EXPECT_EQ(said.find("没有加载合适的能耗分析引擎", at + 1), std::string::npos) << said;
  EXPECT_EQ(said.find("计算出错了"), std::string::npos) << said;
  EXPECT_EQ(said.find("失败"), std::string::npos) << said;
}

TEST_F(ExtShadeSimRun, the_engine_is_handed_a_reduced_copy_with_each_runs_options) {
  UnloadEnginePlugin();
  CShadeRunEngine engine;
  engine.Register();
  SEBuilding building;
  TWorkSet ws;
  ASSERT_TRUE(InitBuilding(building, ws));
  const auto windows = Windows(building);
  ASSERT_GE(windows.size(), 2u);
  const std::string handle = windows.begin()->first;
  // A shading device on every window as drawn: runs 1 and 3 must drop it, run 2 keep it.
  for (int k = 0; k < building.GetStoreys().Length(); ++k)
    for (int i = 0; i < building.GetStoreys()[k].GetSpaces().Length(); ++i) {
      SESpace& sp = building.GetStoreys()[k].GetSpaces()[i];
      for (int w = 0; w < sp.GetWalls().Length(); ++w)
        for (int o = 0; o < sp.GetWalls()[w]->GetOpenings().Length(); ++o)
          if (auto* win = dynamic_cast<SEWindow*>(&sp.GetWalls()[w]->GetOpenings()[o]))
            win->SetShading(SEExtShading(SEExtShading::kSlab));
    }

  CExtShadeBySim::ResEx res;
  AdsOutCapture out;
  ASSERT_TRUE(CalcWindowExtShadeBySim(building, res, handle, -100000, Vesk::kOrientUndetermined, false))
      << out.Text();
  // Has to be an assertion that stops the test, because the loop below indexes the three entries.
  ASSERT_EQ(engine.seen.size(), 3u);
  for (int run = 1; run <= 3; ++run) {
    SCOPED_TRACE(run);
    const CShadeRunEngine::SSeen& s = engine.seen[static_cast<size_t>(run - 1)];
    EXPECT_EQ(s.run, run) << "the run counter while the engine runs";
    EXPECT_NE(s.building, &building) << "a copy, not the building itself";
    EXPECT_EQ(s.windows, std::vector<std::string>{handle});
    EXPECT_GE(s.keptSpaces, 1);
    EXPECT_GE(s.removedSpaces, 1);
    EXPECT_EQ(s.shadedWindows, run == 2 ? 1 : 0);
    EXPECT_EQ(s.selfSc == 0.0, run == 3) << s.selfSc;
    if (run == 2) {
      EXPECT_GT(s.envObstacles, 0) << "the removed spaces shade the window";
      EXPECT_EQ(s.notEnvShaded, 0);
    } else {
      EXPECT_EQ(s.envObstacles, 0);
      EXPECT_GT(s.notEnvShaded, 0);
    }
  }
  EXPECT_EQ(engine.GetBuilding(), nullptr) << "the engine keeps no building of the runs";
  // The engine gives no building area, so no scaling by area takes place and the indices arrive
  // unchanged, unlike in the test with the plug-in's 200 m².
  EXPECT_DOUBLE_EQ(res.c.q1, 10.0);
  EXPECT_DOUBLE_EQ(res.c.q2, 8.0);
  EXPECT_DOUBLE_EQ(res.c.q3, 5.0);
  // Summer: (8 − 5) ÷ (10 − 5) = 0.6. Winter: (14 − 8) ÷ (20 − 8) = 0.5.
  EXPECT_NEAR(res.c.CalcSd_c(), 0.6, 1e-12);
  EXPECT_NEAR(res.h.CalcSd_h(), 0.5, 1e-12);
  EXPECT_EQ(Windows(building).size(), windows.size()) << "the building itself is left whole";
}

TEST_F(ExtShadeSimRun, mnzy_asks_again_after_a_plain_wall_and_prints_both_coefficients) {
  UnloadEnginePlugin();
  CShadeRunEngine engine;
  engine.Register();
  std::string window;
  {
    AdsOutCapture quiet;
    SEBuilding building;
    TWorkSet ws;
    ASSERT_TRUE(InitBuilding(building, ws));
    window = Windows(building).begin()->first;
  }
  const std::vector<std::string> walls = Handles("QEL_WALL");
  ASSERT_FALSE(walls.empty());
  const std::string prompt = "\n选择外窗或玻璃幕墙<退出>:";
  {
    // The wall is answered first and must be refused; the window then answers the repeated prompt.
    EdTestScript script("handle=" + walls.front() + "\nhandle=" + window + "\n");
    MnzyCmd();
    const std::string out = script.Output();
    const size_t invalid = out.find("\n选择无效, 重新选择!\n");
    ASSERT_NE(invalid, std::string::npos) << out;
    EXPECT_LT(out.find(prompt), invalid) << out;
    EXPECT_NE(out.find(prompt, invalid), std::string::npos) << "asked again: " << out;
    // Each search starts at the previous hit, so the headings must come in the order of the runs,
    // after the refusal, and the coefficients after the last heading.
    size_t at = invalid;
    for (const char* heading : {"\n1. 无外遮阳时：\n", "\n2. 有外遮阳时：\n", "\n3. 窗辐照=0（SC=0）时：\n"}) {
      at = out.find(heading, at);
      ASSERT_NE(at, std::string::npos) << heading << out;
    }
    EXPECT_NE(out.find("\n 模拟法夏季外遮阳系数: 0.6", at), std::string::npos) << out;
    EXPECT_NE(out.find("\n 模拟法冬季外遮阳系数: 0.5", at), std::string::npos) << out;
    // Exactly three runs: the refused wall has not started the engine.
    ASSERT_EQ(engine.seen.size(), 3u);
    EXPECT_EQ(engine.seen[0].windows, std::vector<std::string>{window});
  }
  // Enter, or a pick of nothing, ends the command before any model.
  for (const char* answer : {"\n", "-900000,-900000\n"}) {
    EdTestScript script(answer);
    MnzyCmd();
    EXPECT_EQ(script.Output().find("获取建筑模型"), std::string::npos) << script.Output();
  }
  EXPECT_EQ(engine.seen.size(), 3u);
}

TEST_F(ExtShadeSimRun, hjzysim_building_writes_every_exterior_window_and_average_posts_its_command) {
  CExtShadeWinCollector::Map windows;
  {
    AdsOutCapture quiet;
    SEBuilding building;
    TWorkSet ws;
    ASSERT_TRUE(InitBuilding(building, ws));
    windows = Windows(building);
  }
  ASSERT_GE(windows.size(), 2u);
  {
    EdTestScript script("b\n");
    HJZYSim();
    const std::string out = script.Output();
    EXPECT_NE(out.find("\n选择外窗或玻璃幕墙或 [计算全部外窗(B)/计算平均遮阳系数(A)]<退出>:"), std::string::npos) << out;
    // The plug-in's figures do not depend on the window, so every exterior window of the model
    // must end up with the same 0.6.
    for (const auto& [handle, storeys] : windows)
      EXPECT_EQ(EnvShadeCo(handle), "0.6") << handle;
    EXPECT_EQ(out.find("\n 遮阳系数："), std::string::npos) << "printed for one window only: " << out;
    EXPECT_EQ(out.find("计算出错了"), std::string::npos) << out;
  }
  {
    EdTestScript script("Average\n");
    HJZYSim();
    EXPECT_EQ(script.Output().find("获取建筑模型"), std::string::npos) << script.Output();
    std::string next;
    // The average option calculates nothing itself but leaves input for the command line. The two
    // answers are read back in order: first the command name, then its option.
    ASSERT_TRUE(EdHasPostedInput());
    ASSERT_TRUE(EdAsk(EdAskKind::kCommand, "", next));
    EXPECT_EQ(next, "ZYXS");
    ASSERT_TRUE(EdAsk(EdAskKind::kCommand, "", next));
    EXPECT_EQ(next, "A");
  }
}

TEST_F(ExtShadeSimRun, hjzysim_takes_a_curtain_wall_after_refusing_a_plain_one) {
  const std::vector<std::string> walls = Handles("QEL_WALL");
  ASSERT_GE(walls.size(), 2u);
  {
    AcDbObjectId id;
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(m_doc->database()->getAcDbObjectId(id, false, AcDbHandle(walls[1].c_str())), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(ent, id, AcDb::kForWrite), Acad::eOk);
    TDbWall* wall = TDbWall::cast(ent);
    ASSERT_NE(wall, nullptr);
    // Makes the second wall a curtain wall while the first stays plain, so one script covers both
    // the refusal and the acceptance.
    wall->SetUseType(0x14);
    // The wall is open for writing and must be closed before the command runs, or the command
    // could not open it.
    ent->close();
  }
  EdTestScript script("handle=" + walls[0] + "\nhandle=" + walls[1] + "\n");
  HJZYSim();
  const std::string out = script.Output();
  const size_t invalid = out.find("\n选择无效, 重新选择!\n");
  ASSERT_NE(invalid, std::string::npos) << out;
  EXPECT_EQ(out.find("\n选择无效", invalid + 1), std::string::npos) << "the curtain wall is taken: " << out;
  EXPECT_NE(out.find("[计算全部外窗(B)/计算平均遮阳系数(A)]<退出>:", invalid), std::string::npos) << out;
  EXPECT_NE(out.find("获取建筑模型", invalid), std::string::npos) << out;
}

// One block of two storeys ("1~2") of one room with a corner window at its south-east corner: the
// window is filed on both storeys, facing east and south on each.
class ExtShadeSimCornerRun : public ExtShadeSimRun {
protected:
  void Draw(BuildingBuilder& b) override {
    // Each frame is 4800 + 2 × 5000 = 14800 wide and the step is 4800 + 4 × 5000 = 24800, which
    // leaves 10000 between neighbouring frames, so none of them takes in another's plan.
    const double W = 4800.0, D = 4800.0, margin = 5000.0, step = W + 4 * margin;
    auto frame = [&](double x, const char* floors) {
      b.AddFrame(XPoint(x - margin, -margin), XPoint(x + W + margin, D + margin), floors, 3000.0);
    };
    frame(0.0, "0");
    // North points up the drawing, which makes the wall along y = 0 the south one and the wall at
    // the larger x the east one.
    b.AddNorthArrow(XPoint(W / 2.0, D / 2.0), std::numbers::pi / 2.0);
    frame(step, "1~2");
    const SGridStorey s = b.AddGridStorey(XPoint(step, 0.0), 1, 1, W, D, 3000.0);
    // The point is where the south and east walls meet, so the window has a part in each of them
    // and gets two orientations.
    b.AddCornerWindow(s.south, s.east, XPoint(step + W, 0.0), 900.0, 900.0, 1500.0, 900.0, "ZJC1");
    frame(2 * step, "3");
    b.AddFlatRoof(MakeRectPoly(2 * step, 0.0, W, D), 0.0);
    b.WriteFloorTable();
  }
};

TEST_F(ExtShadeSimCornerRun, a_window_on_two_storeys_and_two_orientations_gets_one_text) {
  const std::vector<std::string> corner = Handles("QEL_CORNER_WINDOW");
  ASSERT_EQ(corner.size(), 1u);
  AdsOutCapture out;
  ReportEnvShadeBySim(corner.front());
  // Storeys are separated by "|" and the orientations within a storey by ";". All four values are
  // 0.6 because the plug-in answers every calculation with the same figures; a window with one
  // storey and one orientation gets the bare number instead, as the tests above show.
  const std::string text = "1层:(东:0.6;南:0.6)|2层:(东:0.6;南:0.6)";
  EXPECT_EQ(EnvShadeCo(corner.front()), text) << out.Text();
  EXPECT_NE(out.Text().find("\n 遮阳系数：" + text + "\n"), std::string::npos) << out.Text();
  for (const std::string& window : Handles("QEL_OPENING"))
    EXPECT_EQ(EnvShadeCo(window), "") << "only the window asked for";
}

} // namespace
