// InitRuleAndBudShadingTest.cpp - the rule set-up's environment-shading steps on the residential
// sample: switched on by "extshade.ini", the steps are printed and every exterior window's record
// holds the text of the coefficients that the test measures itself on the same grids (each lit
// ratio from the cache, the mean and the area weighting done here, the text read back by the
// window's own parser); switched off, no record changes.
#include "simulation/ModelBuilders.h"

#include "core/CoreTestContext.h"
#include "support/ScopedGlobals.h"

#include "shading/SEShadeCache.h"

#include "model/CBldgScanner.h"
#include "model/ModelSetupSettings.h"
#include "model/SEBuilding.h"
#include "model/SEPoly3dWithGrids.h"
#include "model/SEStorey.h"
#include "model/SEWindow.h"

#include "records/CPrWindow.h"
#include "settings/SEExtShadeSetting.h"
#include "settings/TWorkSet.h"

#include "buildings/BuildingBuilder.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbHandle.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/StdLayers.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

IShadeCache* MakeCache() { return new SEShadeCache; }

// Four light directions per class ("azimuth,altitude" in degrees; azimuth 0 sends the rays north):
// low and oblique suns, so that the building's own walls and the sample's neighbours shade.
const char* const kIni = "[基本设置]\n能耗计算启用环境遮阳=%d\n窗网格大小=0.25\n"
                         "[东窗]\n组1=90,15\n组2=130,30\n组3=60,45\n组4=90,60\n"
                         "[南窗]\n组1=0,10\n组2=40,25\n组3=-45,35\n组4=0,60\n"
                         "[西窗]\n组1=270,15\n组2=230,30\n组3=300,45\n组4=270,60\n"
                         "[北窗]\n组1=180,10\n组2=140,25\n组3=220,35\n组4=180,50\n"
                         "[天窗]\n组1=0,30\n组2=90,45\n组3=180,60\n组4=270,75\n";

// Exterior windows of the model by handle.
class CExteriorWindows : public CBldgScanner {
public:
  R OnWindowBegin(SEWindow& w) override {
    if ((w.GetLeftSpace() != nullptr) != (w.GetRightSpace() != nullptr))
      windows.push_back(&w);
    return CScanner::kContinue;
  }
  std::vector<SEWindow*> windows;
};

// The environment-shading text of every window entity in the drawing, by handle.
std::map<std::string, std::string> RecordTexts(const std::vector<std::string>& handles) {
  std::map<std::string, std::string> texts;
  AcDbDatabase* db = acdbWorkingDatabase();
  for (const std::string& h : handles) {
    AcDbObjectId id;
    if (db->getAcDbObjectId(id, false, AcDbHandle(h.c_str())) != Acad::eOk)
      continue;
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
      continue;
    texts[h] = CPrWindow::GetEnvShadeCo(e);
    e->close();
  }
  return texts;
}

class RuleSetUpShading : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterArchEntities();
    m_previous = acDocManager->curDocument();
    std::string error;
    m_doc = acDocManager->openDocument(std::string(VESK_SOURCE_DIR) + "/samples/residential/residential-2storey.dwx",
                                       error);
    ASSERT_NE(m_doc, nullptr) << error;
    acDocManager->setCurDocument(m_doc);
    TestModel().newShadeCache = MakeCache;
    m_ini = GetTempFolder() + "extshade-" + std::to_string(::getpid()) + ".ini";
    // The sample's own walls shade none of its flat facades: a neighbouring block 9 m high stands
    // 2 m south of the south facade, drawn in the site frame (whose base is (-5000, -5000)) and read
    // because the working set asks for environment shading.
    AcDbDatabase* db = m_doc->database();
    BuildingBuilder builder(*db);
    const AcDbObjectId slab = builder.AddSlab(MakeRectPoly(-3000.0, -4500.0, 13200.0, 2500.0), 0.0, 9000.0);
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, slab, AcDb::kForWrite), Acad::eOk);
    e->setLayer(InitStdLayer("日照-建筑", 1, db));
    e->close();
    m_ws.SetUseEnvShading(true);
  }
  void TearDown() override {
    std::remove(m_ini.c_str());
    if (m_doc)
      acDocManager->closeDocument(m_doc);
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
  }
  // Loads the settings with the energy-calculation switch on or off.
  void LoadSettings(bool on) {
    char text[1024];
    std::snprintf(text, sizeof text, kIni, on ? 1 : 0);
    std::string bytes;
    ASSERT_TRUE(Cp936FromUtf8(text, bytes));
    ASSERT_TRUE(WriteFileAtomic(m_ini, bytes));
    g_ExtShadeSet.InitFrom(m_ini);
    ASSERT_EQ(g_ExtShadeSet.m_bEnCalcEnvShading, on);
    ASSERT_TRUE(g_ExtShadeSet.m_sunDirs[4][3].m_bGiven);
  }
  // The handles of the model's exterior windows (a model built and dropped).
  std::vector<std::string> WindowHandles() {
    SEBuilding b;
    b.SetWorkSet(&m_ws);
    EXPECT_TRUE(InitRuleAndBud(b));
    CExteriorWindows all;
    b.Scan(all);
    std::set<std::string> handles;
    for (SEWindow* w : all.windows)
      handles.insert(w->GetHandle());
    return {handles.begin(), handles.end()};
  }

  ScopedValue<SEExtShadeSetting> m_keepSettings{g_ExtShadeSet};
  ScopedValue<double> m_lowStorey{g_dLowStoreyMaxH}; // the conversion to metres scales it
  AcApDocument* m_previous = nullptr;
  AcApDocument* m_doc = nullptr;
  std::string m_ini;
  TWorkSet m_ws;
};

TEST_F(RuleSetUpShading, switched_off_no_record_changes) {
  LoadSettings(false);
  const std::vector<std::string> handles = WindowHandles();
  ASSERT_FALSE(handles.empty());
  const std::map<std::string, std::string> before = RecordTexts(handles);
  SEBuilding b;
  b.SetWorkSet(&m_ws);
  AdsOutCapture out;
  ASSERT_TRUE(InitRuleAndBud(b));
  EXPECT_EQ(out.Text().find("环境遮阳"), std::string::npos) << out.Text();
  EXPECT_EQ(RecordTexts(handles), before);
}

TEST_F(RuleSetUpShading, switched_on_the_records_hold_the_measured_coefficients) {
  LoadSettings(false);
  const std::vector<std::string> handles = WindowHandles();
  ASSERT_FALSE(handles.empty());

  // The test's own measurement on a model built the same way: each window's lit ratio for each
  // direction of its class, straight from the cache; the coefficient their mean.
  std::map<std::tuple<std::string, int, int>, std::pair<double, double>> weighted; // (area, area x coef)
  {
    SEBuilding b;
    b.SetWorkSet(&m_ws);
    ASSERT_TRUE(InitRuleAndBud(b));
    ASSERT_EQ(b.GetOtherBuildings().Length(), 1) << "the neighbour is read";
    LoadSettings(true);
    b.RefreshGeoCache();
    b.SetupShadeCache();
    ASSERT_NE(b.GetShadeCache(), nullptr);
    ASSERT_EQ(b.SetupGrids(nullptr), 1);
    CExteriorWindows all;
    b.Scan(all);
    std::map<SEWindow*, double> sums;
    int withCells = 0;
    for (int c = 0; c < SEExtShadeSetting::kClassCount; ++c)
      for (const SEShadeSunDir& d : g_ExtShadeSet.m_sunDirs[c]) {
        b.CalShadeRatio(d.m_ptDir, false);
        for (SEWindow* w : all.windows)
          if (w->CalOrientType2() == c && w->GetGrids() && !w->GetGrids()->GetCells().empty())
            sums[w] += w->GetGrids()->GetRatio() / 4.0;
      }
    double lowest = 1.0;
    for (SEWindow* w : all.windows) {
      const int c = w->CalOrientType2();
      const bool measured = sums.count(w) != 0;
      withCells += measured ? 1 : 0;
      // A window without cells keeps the coefficient it was built with.
      const double coef = measured ? sums[w] : w->GetEnvShadeCoef();
      lowest = std::min(lowest, coef);
      auto& [area, sum] = weighted[{w->GetHandle(), w->GetStorey()->GetStoreyIndex(), c}];
      area += static_cast<float>(w->GetBaseArea());
      sum += static_cast<float>(w->GetBaseArea()) * static_cast<float>(coef);
    }
    EXPECT_GT(withCells, 0);
    EXPECT_LT(lowest, 0.99) << "the directions shade some window: the comparison means something";
    b.ClearGrids();
    b.ClearShadeCache();
    b.ClearGeoCache();
  }

  SEBuilding b;
  b.SetWorkSet(&m_ws);
  AdsOutCapture out;
  ASSERT_TRUE(InitRuleAndBud(b));
  EXPECT_NE(out.Text().find("\n 环境遮阳用窗分网格... 完成.\n 环境遮阳计算... 完成.\n 保存环境遮阳到图中... 完成."),
            std::string::npos)
      << out.Text();
  // Everything of the run is freed again.
  EXPECT_EQ(b.GetShadeCache(), nullptr);
  CExteriorWindows all;
  b.Scan(all);
  for (SEWindow* w : all.windows)
    EXPECT_EQ(w->GetGrids(), nullptr);

  const std::map<std::string, std::string> texts = RecordTexts(handles);
  ASSERT_EQ(texts.size(), handles.size());
  for (const auto& [key, value] : weighted) {
    const auto& [handle, storey, c] = key;
    SCOPED_TRACE(handle + " storey " + std::to_string(storey) + " class " + std::to_string(c));
    const std::string& text = texts.at(handle);
    ASSERT_FALSE(text.empty());
    const double expected = value.first > 1e-6 ? value.second / value.first : 0.0;
    // Three significant digits in the text.
    EXPECT_NEAR(SEWindow::EnvShadeCoefOfText(text, storey, c), expected, 6e-4) << text;
  }
}

} // namespace
