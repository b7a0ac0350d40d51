// SampleQuantitiesTest.cpp - the building quantities of the shipped samples after the model's
// set-up against figures worked out from the builder's dimensions (SampleFigures.h): building
// areas, storeys and heights, and every figure "TJZMJ", "TWinRatio", "TEncArea" and "GCL" print
// (the last three of the calculation model, bay windows converted as the standard treats them):
// the shape coefficient and its inputs, window and envelope areas per orientation, areas per
// enclosure type and per construction. Each sample is opened with its own project settings and
// standard, as the commands run on it.
#include "SampleFigures.h"
#include "SampleModel.h"

#include "core/CoreTestContext.h"
#include "model/ModelSetupSettings.h"
#include "model/SCalItem.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "model/SEFloor.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcGePoint3d.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/SGlobalSetting.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbWall.h"
#include "draftkernel/XPushPrec.h"
#include "base/NumberText.h"

#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kSampleQuantitiesTol = 1e-6; // m², m³: the drawings hold exact mm

const std::string kSamples = std::string(VESK_SOURCE_DIR) + "/samples/";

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
        {"exterior floor area", b.CalExtFloorArea().value(), want.extFloorArea},
        {"roof area", b.CalRoofSurfArea().value(), want.roofArea},
        {"volume above ground", b.CalVolumeAboveGround(), want.volume},
        {"bay-window volume", b.CalProAddVolume(), want.addVolume},
        {"bay-window surface", b.CalProAddSurfArea(), want.addSurfArea},
        {"shape coefficient", b.CalShapeCoef().value(), want.ShapeCoef()},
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
    EXPECT_NEAR(b.CalExtFloorArea().value(), 0.0, kSampleQuantitiesTol);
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

// The sample drawing's bay window as drawn (mm): the opening's sill, height, width and depth, and
// the height of the wall it stands in; read from the file apart from the model.
struct SDrawnBay {
  int count = 0;
  double sill = 0.0, height = 0.0, width = 0.0, depth = 0.0, wallHeight = 0.0;
};

SDrawnBay DrawnBay(const std::string& path) {
  SDrawnBay bay;
  AcDbDatabase db(false);
  if (db.readDwgFile(path.c_str()) != Acad::eOk)
    return bay;
  std::vector<AcDbObjectId> ids;
  if (!GetEntityFromDatabase(ids, &db))
    return bay;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk)
      continue;
    if (const TDbOpening* op = TDbOpening::cast(ent); op && op->IsBay()) {
      ++bay.count;
      bay.sill = op->GetElevation();
      bay.height = op->GetHeight();
      bay.width = op->GetWidth();
      bay.depth = op->GetBayData().m_dDepth;
      AcDbEntity* wall = nullptr;
      if (acdbOpenObject(wall, op->GetWallId(), AcDb::kForRead) == Acad::eOk) {
        if (const TDbWall* w = TDbWall::cast(wall))
          bay.wallHeight = w->GetHeight();
        wall->close();
      }
    }
    ent->close();
  }
  return bay;
}

// Lowest and highest z of an element's face.
std::pair<double, double> ZRange(const AcDbPolyline& face) {
  double lo = HUGE_VAL, hi = -HUGE_VAL;
  for (unsigned i = 0; i < face.numVerts(); ++i) {
    AcGePoint3d p;
    face.getPointAt(i, p);
    lo = std::min(lo, p.z);
    hi = std::max(hi, p.z);
  }
  return {lo, hi};
}

// The residential sample's bay window in the calculation model stands where the drawing has it:
// its glass, side panes and panels from the drawn sill up by the drawn height, its bottom plate at
// the sill and its top plate at the head, the host wall's pieces below the sill and above the head;
// the building's volume is that of the worked-out figures.
TEST(SampleQuantities, residential_bay_window_stands_at_its_drawn_sill) {
  const SDrawnBay drawn = DrawnBay(kSamples + "residential/residential-2storey.dwx");
  ASSERT_EQ(drawn.count, 1);
  ASSERT_GT(drawn.sill, 0.0) << "a bay window standing on the floor would not show its sill";
  const double sill = drawn.sill * 0.001, h = drawn.height * 0.001, w = drawn.width * 0.001;
  const double depth = drawn.depth * 0.001, wallH = drawn.wallHeight * 0.001;
  ASSERT_GT(wallH, sill + h);
  const SSampleFigures want = ResidentialSampleFigures();
  SampleModel sample("residential/", "residential-2storey.dwx");
  sample.With(1, [&](SEBuilding& b) {
    ASSERT_NE(CVesStdSetting::g_stdSet.GetBayWinMode(), 0) << "the sample's standard converts bay windows";
    b.ConvertBaywin();
    int panels = 0, glass = 0, below = 0, above = 0;
    std::vector<std::pair<double, double>> slabs; // elevation, area
    XList<SEStorey>& storeys = b.GetStoreys();
    for (int i = 0; i < storeys.Length(); ++i) {
      SEStorey& st = storeys[i];
      const double floor = st.GetElevation();
      XList<SEWall>& walls = st.GetWalls();
      for (int k = 0; k < walls.Length(); ++k) {
        SEWall& wall = walls[k];
        const auto [lo, hi] = ZRange(wall.GetPolygon());
        if (wall.HasFeature(SEEnclosure::kBayWindowPart)) {
          ++panels;
          EXPECT_NEAR(lo, floor + sill, 1e-6) << "panel " << k;
          EXPECT_NEAR(hi, floor + sill + h, 1e-6) << "panel " << k;
          for (int o = 0; o < wall.GetOpenings().Length(); ++o) {
            ++glass;
            const auto [glo, ghi] = ZRange(wall.GetOpenings()[o].GetPolygon());
            EXPECT_NEAR(glo, floor + sill, 1e-6) << "glass in panel " << k;
            EXPECT_NEAR(ghi, floor + sill + h, 1e-6) << "glass in panel " << k;
            EXPECT_NEAR(wall.GetOpenings()[o].GetLocation().z, floor + sill, 1e-6) << "glass in panel " << k;
          }
          continue;
        }
        // The host's pieces under and over the bay: as wide as the window.
        if (std::fabs(wall.GetWidth() - w) > 1e-6)
          continue;
        if (std::fabs(lo - floor) < 1e-6 && std::fabs(hi - (floor + sill)) < 1e-6) {
          ++below;
          EXPECT_NEAR(wall.GetBaseArea(), w * sill, 1e-6);
        } else if (std::fabs(lo - (floor + sill + h)) < 1e-6) {
          ++above;
          EXPECT_NEAR(hi, floor + wallH, 1e-6);
          EXPECT_NEAR(wall.GetBaseArea(), w * (wallH - sill - h), 1e-6);
        }
      }
      XList<SEFloor>& floors = st.GetFloors();
      for (int k = 0; k < floors.Length(); ++k)
        if (floors[k].HasFeature(SEEnclosure::kBayWindowPart))
          slabs.emplace_back(floors[k].GetPolygon().elevation() - floor, floors[k].GetBaseArea());
    }
    // Front and two glazed sides, each with its glass.
    EXPECT_EQ(panels, 3);
    EXPECT_EQ(glass, 3);
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);
    ASSERT_EQ(slabs.size(), 2u);
    std::sort(slabs.begin(), slabs.end());
    EXPECT_NEAR(slabs[0].first, sill, 1e-6) << "the bottom plate at the sill";
    EXPECT_NEAR(slabs[1].first, sill + h, 1e-6) << "the top plate at the head";
    for (const auto& slab : slabs)
      EXPECT_NEAR(slab.second, w * depth, 1e-6);
    // The building's volume is that of its storeys and roof, the bay box not in it (its own volume
    // goes with the window of the drawing's model, checked with the shape coefficient's figures).
    EXPECT_PRED2(SampleFigureNear, b.CalVolumeAboveGround(), want.volume);
  });
}

} // namespace
