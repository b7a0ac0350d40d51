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
#include "draftkernel/ArchEntities.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

const std::string kEnginePlugin =
    std::filesystem::path(SCENE_BAR_PLUGIN).parent_path().string() + "/libTestPlugEnergyEngine.so";

// The figures of engine-figures.txt for the three runs (per m² of the 200 m² the engine reports).
constexpr double kArea = 200.0;
constexpr double kCool[3] = {20.0, 16.0, 10.0};
constexpr double kHeat[3] = {16.0, 14.0, 8.0};

class ExtShadeSimRun : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterArchEntities();
    m_previous = acDocManager->curDocument();
    m_doc = acDocManager->newDocument();
    ASSERT_NE(m_doc, nullptr);
    BuildingBuilder b(*m_doc->database());
    DrawGridBuilding(b, 2, 2);
    m_project.WorkSet().SetEnType(4);
    AdsOutCapture quiet;
    ASSERT_TRUE(acrxDynamicLinker->loadModule(kEnginePlugin.c_str(), false));
    m_loaded = true;
  }
  void TearDown() override {
    if (m_loaded)
      acrxDynamicLinker->unloadModule(kEnginePlugin.c_str());
    acDocManager->closeDocument(m_doc);
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
  }
  // The exterior windows of the model by handle, storey and class.
  static CExtShadeWinCollector::Map Windows(SEBuilding& building) {
    CExtShadeWinCollector all;
    building.Scan(all);
    return all.Windows();
  }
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

TEST_F(ExtShadeSimRun, each_run_reduces_a_copy_to_the_window_with_its_options) {
  SEBuilding building;
  TWorkSet ws;
  ASSERT_TRUE(InitBuilding(building, ws));
  const auto windows = Windows(building);
  ASSERT_GE(windows.size(), 2u);
  const std::string handle = windows.begin()->first;
  const int before = CountOpenings(building);
  ASSERT_GT(before, 1);

  for (int run = 1; run <= 3; ++run) {
    SEBuilding copy;
    building.CopyTo(copy);
    double area = -1.0;
    ASSERT_TRUE(CExtShadeBySim::AdjustBuilding(copy, handle, -100000, -1, area, run));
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
    SEBuilding copy;
    building.CopyTo(copy);
    ASSERT_TRUE(CExtShadeBySim::AdjustBuilding(copy, handle, -100000, -1, kept, 1));
  }
  CVesStdSetting::g_stdSet.SetCalcInsulationEnc(false);
  g_nMNZY_state = 0;
  CExtShadeBySim::ResEx res;
  AdsOutCapture out;
  ASSERT_TRUE(CalcWindowExtShadeBySim(building, res, handle, -100000, -1, false)) << out.Text();
  EXPECT_EQ(g_nMNZY_state, 0);
  EXPECT_FALSE(CVesStdSetting::g_stdSet.CalcInsulationEnc());
  // The indices per m² of the building brought to the kept spaces' area.
  const double f = kArea / kept;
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
  EXPECT_NE(out.Text().find("\n 遮阳系数：0.6\n"), std::string::npos) << out.Text();
  AcDbObjectId id;
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(m_doc->database()->getAcDbObjectId(id, false, AcDbHandle(handle.c_str())), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(ent, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(CPrWindow::GetEnvShadeCo(ent), "0.6");
  ent->close();
}

TEST_F(ExtShadeSimRun, no_engine_fails_the_run) {
  acrxDynamicLinker->unloadModule(kEnginePlugin.c_str());
  m_loaded = false;
  SEBuilding building;
  TWorkSet ws;
  ASSERT_TRUE(InitBuilding(building, ws));
  CExtShadeBySim::ResEx res;
  AdsOutCapture out;
  EXPECT_FALSE(CalcWindowExtShadeBySim(building, res, Windows(building).begin()->first, -100000, -1, false));
  EXPECT_NE(out.Text().find("没有加载合适的能耗分析引擎"), std::string::npos) << out.Text();
  EXPECT_EQ(g_nMNZY_state, 0);
}

} // namespace
