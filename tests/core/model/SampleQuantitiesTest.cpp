// SampleQuantitiesTest.cpp - the building quantities of the shipped samples after the model's
// set-up against figures worked out from the builder's dimensions (SampleFigures.h): building
// areas, storeys and heights, and every figure "TJZMJ", "TWinRatio", "TEncArea" and "GCL" print
// (the last three of the calculation model, bay windows converted as the standard treats them):
// the shape coefficient and its inputs, window and envelope areas per orientation, areas per
// enclosure type and per construction. Each sample is opened with its own project settings and
// standard, as the commands run on it.
#include "SampleFigures.h"

#include "core/CoreTestContext.h"
#include "model/ModelSetupSettings.h"
#include "model/SCalItem.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"

#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/SGlobalSetting.h"
#include "draftkernel/XPushPrec.h"
#include "base/NumberText.h"

#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace {

constexpr double kSampleQuantitiesTol = 1e-6; // m², m³: the drawings hold exact mm

const std::string kSamples = std::string(VESK_SOURCE_DIR) + "/samples/";

// The shipped sample `drawing` of `folder` as the current drawing, its folder's project settings as
// the current working set and their standard applied; f gets the model set up in `mode` (0 natural
// storeys under the wall snap, as "TJZMJ" sets it up; 1 the floor table's rows, turned north up as
// the other commands turn it), converted to metres.
class SampleModel {
public:
  SampleModel(const std::string& folder, const std::string& drawing) {
    RegisterArchEntities();
    m_ok = m_ws.Open((kSamples + folder).c_str(), 0) &&
           CVesStdSetting::g_stdSet.LoadFromFile(std::string(VESK_SOURCE_DIR) + "/data/sys/STD/" + m_ws.GetStdName());
    TestSettings().workSet = &m_ws;
    TestSettings().env = &m_ws.m_curEnvSetting;
    m_previous = acDocManager->curDocument();
    std::string error;
    m_doc = acDocManager->openDocument(kSamples + folder + drawing, error);
    m_error = error;
    if (m_doc)
      acDocManager->setCurDocument(m_doc);
  }
  ~SampleModel() {
    TestSettings().workSet = nullptr;
    TestSettings().env = nullptr;
    if (m_doc)
      acDocManager->closeDocument(m_doc);
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
  }
  SampleModel(const SampleModel&) = delete;
  SampleModel& operator=(const SampleModel&) = delete;

  void With(int mode, const std::function<void(SEBuilding&)>& f) {
    ASSERT_TRUE(m_ok) << "the sample's project settings or standard";
    ASSERT_NE(m_doc, nullptr) << m_error;
    ScopedValue<double> lowStorey(g_dLowStoreyMaxH); // the conversion to metres scales it
    // "TJZMJ" joins the drawing's points at the wall snap for the whole command.
    std::optional<XPushPrec> wallSnap;
    if (mode == 0)
      wallSnap.emplace(archSet.GetWallSnap(), _angSnap);
    SEBuilding building;
    building.SetWorkSet(&m_ws);
    ASSERT_TRUE(building.SetupModel(mode, true));
    building.UnitConvert(0.001); // mm to m
    const XPushPrec metres(_distSnap * 0.001, _angSnap);
    if (mode == 1)
      building.NorthTransform();
    f(building);
  }
  TWorkSet& WorkSet() { return m_ws; }

private:
  ScopedAppRoot m_root{std::string(VESK_SOURCE_DIR) + "/data"};
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet};
  TWorkSet m_ws;
  bool m_ok = false;
  AcApDocument* m_doc = nullptr;
  AcApDocument* m_previous = nullptr;
  std::string m_error;
};

// Every figure of the four commands, from the model, against the sample's worked-out figures.
void ExpectCommandFigures(SampleModel& sample, const SSampleFigures& want) {
  // "TJZMJ": natural storeys, the drawing's own turn.
  sample.With(0, [&](SEBuilding& b) {
    const struct {
      const char* what;
      double got, want;
    } figures[] = {
        {"building area", b.CalBuildingArea(), want.buildingArea},
        {"side area", b.CalSideArea(), want.sideArea},
        {"exterior floor area", b.CalExtFloorArea(), want.extFloorArea},
        {"roof area", b.CalRoofSurfArea(), want.roofArea},
        {"volume above ground", b.CalVolumeAboveGround(), want.volume},
        {"bay-window volume", b.CalProAddVolume(), want.addVolume},
        {"bay-window surface", b.CalProAddSurfArea(), want.addSurfArea},
        {"shape coefficient", b.CalShapeCoef(), want.ShapeCoef()},
    };
    for (const auto& f : figures)
      EXPECT_PRED2(SampleFigureNear, f.got, f.want) << f.what;
  });

  sample.With(1, [&](SEBuilding& b) {
    // The calculation model every other reader takes: bay windows as the standard treats them (their
    // slabs and glazed sides elements of their own).
    if (CVesStdSetting::g_stdSet.GetBayWinMode() != 0)
      b.ConvertBaywin();
    // "TWinRatio": the four facades, all four together (-1) and the roof (4).
    const int orient[6] = {Vesk::kSouth, Vesk::kNorth, Vesk::kEast, Vesk::kWest, -1, Vesk::kUp};
    for (int row = 0; row < 6; ++row) {
      SCOPED_TRACE(orient[row]);
      const SSampleFigures::SRatioRow& r = want.rows[row];
      EXPECT_PRED2(SampleFigureNear, b.CalEnvelopArea(orient[row]), r.envelope);
      EXPECT_PRED2(SampleFigureNear, b.CalWinArea(orient[row]), r.window);
      EXPECT_PRED2(SampleFigureNear, b.CalWinRatio(orient[row]), r.window / r.envelope);
    }
    // "TEncArea": every enclosure type 1 to 26, all orientations.
    for (int type = 1; type <= 26; ++type) {
      SCalMeanValue items;
      b.GetEnclosureK(items, Vesk::kOrientUndetermined, type, false);
      EXPECT_PRED2(SampleFigureNear, items.CalTotalWeight(), want.enclosure[type - 1]) << "enclosure type " << type;
    }
    // "GCL": the items of every type 1 to 21 merged per construction.
    SCalMeanValue items;
    for (int type = 1; type <= 21; ++type)
      b.GetEnclosureK(items, Vesk::kOrientUndetermined, type, false);
    items.SumList(false, false);
    std::map<long, double> byId;
    for (int i = 0; i < items.Length(); ++i) {
      const long id = items[i]->m_iStructId;
      EXPECT_EQ(byId.count(id), 0u) << "one line per construction: " << id;
      byId[id] += items[i]->m_dWeight;
    }
    for (const auto& [group, area] : want.constructions) {
      const TMatStruct* first = sample.WorkSet().m_structLib.IndexStruct(0, group.c_str());
      if (!first)
        continue; // the library has no such group: its elements name no construction
      const long id = AtoiC(first->GetIdText());
      EXPECT_PRED2(SampleFigureNear, byId[id], area) << group << " (construction " << id << ")";
      byId.erase(id);
    }
    // What is left names no construction of the library (the command prints no line for it).
    for (const auto& [id, area] : byId)
      EXPECT_EQ(sample.WorkSet().m_structLib.GetStruct(id, nullptr), nullptr) << "construction " << id << ": " << area;
  });
}

// The public sample: one storey of 3 x 2 rooms of 7.2 x 6 m (axes), 4.2 m high, under a flat roof
// with a skylight (SampleFigures.h).
TEST(SampleQuantities, public_sample_quantities_follow_from_its_dimensions) {
  const double W = 7.2, D = 6.0, H = 4.2, X = 3 * W, Y = 2 * D;
  const double plan = X * Y;
  SampleModel sample("public/", "public-small.dwx");
  sample.With(1, [&](SEBuilding& b) {
    EXPECT_NEAR(b.CalBuildingArea(), plan, kSampleQuantitiesTol);
    EXPECT_NEAR(b.CalBudAreaAboveGround(), plan, kSampleQuantitiesTol);
    EXPECT_NEAR(b.CalBudAreaUnderGround(), 0.0, kSampleQuantitiesTol);
    EXPECT_EQ(b.CalNumStoreyAboveGround(), 1);
    EXPECT_EQ(b.CalNumStoreyUnderGround(), 0);
    // Heights sum the storeys numbered 1 and above; the roof frame (storey 2, its floor-table line
    // 3 m high) is no storey, as the storey count, which stops at the last storey without spaces.
    EXPECT_NEAR(b.CalHeightAboveGround(), H, kSampleQuantitiesTol);
    // The ground floor lies on the ground: no exterior floor.
    EXPECT_NEAR(b.CalVolume(), plan * H, kSampleQuantitiesTol);
    EXPECT_NEAR(b.CalExtFloorArea(), 0.0, kSampleQuantitiesTol);
  });
  ExpectCommandFigures(sample, PublicSampleFigures());
}

// The residential sample: two storeys of 2 x 2 rooms of 3.6 x 4.8 m (axes), 3 m high, a flat and a
// sloped roof with a dormer over them (SampleFigures.h).
TEST(SampleQuantities, residential_sample_quantities_follow_from_its_dimensions) {
  const double W = 3.6, D = 4.8, H = 3.0, X = 2 * W, Y = 2 * D;
  SampleModel sample("residential/", "residential-2storey.dwx");
  sample.With(1, [&](SEBuilding& b) {
    EXPECT_NEAR(b.CalBuildingArea(), 2 * X * Y, kSampleQuantitiesTol);
    EXPECT_NEAR(b.CalBudAreaAboveGround(), 2 * X * Y, kSampleQuantitiesTol);
    EXPECT_NEAR(b.CalBudAreaUnderGround(), 0.0, kSampleQuantitiesTol);
    EXPECT_EQ(b.CalNumStoreyAboveGround(), 2);
    EXPECT_EQ(b.CalNumStoreyUnderGround(), 0);
    EXPECT_NEAR(b.CalHeightAboveGround(), 2 * H, kSampleQuantitiesTol); // the roof frame's 3 m line left out
  });
  ExpectCommandFigures(sample, ResidentialSampleFigures());
}

} // namespace
