// SampleQuantitiesTest.cpp - the building quantities of the shipped samples after the model's
// set-up (converted to metres, north up) against closed forms from the builder's dimensions
// (samples/buildings/SampleBuildings.cpp, BuildingBuilder::AddGridStorey, AddDormer): building
// areas, storeys and heights, volume and external surface (the shape coefficient's inputs), window,
// door and envelope areas per orientation and the window-to-wall ratios.
#include "model/ModelSetupSettings.h"
#include "model/SEBuilding.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "draftkernel/ArchEntities.h"

#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace {

constexpr double kTol = 1e-6; // m², m³: the drawings hold exact mm

// Opens a shipped sample as the current drawing, sets its model up in metres with north up, and
// hands the building to f.
void WithSampleModel(const char* sample, const std::function<void(SEBuilding&)>& f) {
  RegisterArchEntities();
  AcApDocument* previous = acDocManager->curDocument();
  std::string error;
  AcApDocument* doc = acDocManager->openDocument(std::string(VESK_SOURCE_DIR) + "/samples/" + sample, error);
  ASSERT_NE(doc, nullptr) << error;
  acDocManager->setCurDocument(doc);
  {
    ScopedValue<double> lowStorey(g_dLowStoreyMaxH); // the conversion to metres scales it
    SEBuilding building;
    if (building.SetupModel(1, false)) {
      building.UnitConvert(0.001); // mm to m
      building.NorthTransform();
      f(building);
    } else {
      ADD_FAILURE() << sample << ": no model";
    }
  }
  acDocManager->closeDocument(doc);
  if (previous)
    acDocManager->setCurDocument(previous);
}

struct SOrientRow {
  Vesk::OrientType o;
  double windows, doors, envelope;
};

void ExpectPerOrientation(SEBuilding& b, const SOrientRow (&rows)[4]) {
  double windows = 0.0, envelope = 0.0;
  for (const SOrientRow& r : rows) {
    SCOPED_TRACE(r.o);
    EXPECT_NEAR(b.CalWinArea(r.o), r.windows, kTol);
    EXPECT_NEAR(b.CalDoorArea(r.o), r.doors, kTol);
    EXPECT_NEAR(b.CalEnvelopArea(r.o), r.envelope, kTol);
    EXPECT_NEAR(b.CalWinRatio(r.o), r.windows / r.envelope, kTol);
    windows += r.windows;
    envelope += r.envelope;
  }
  // All four facades together.
  EXPECT_NEAR(b.CalEnvelopArea(Vesk::kOrientUndetermined), envelope, kTol);
}

// The public sample: one storey of 3 x 2 rooms of 7.2 x 6 m (axes), 4.2 m high, north up, under a
// flat roof with a 2 x 2 m skylight. Per room one window on the south or north wall, 0.35 of the
// room's width but at most 1.5 m wide, 1.5 m high; the entrance door in the south wall, 0.2 of the
// room's width but at most 0.9 m wide, 2.1 m high; the other rooms' doors in interior walls.
TEST(SampleQuantities, public_sample_quantities_follow_from_its_dimensions) {
  const double W = 7.2, D = 6.0, H = 4.2, X = 3 * W, Y = 2 * D;
  const double win = std::min(1.5, 0.35 * W) * 1.5, door = std::min(0.9, 0.2 * W) * 2.1;
  const double plan = X * Y;
  WithSampleModel("public/public-small.dwx", [&](SEBuilding& b) {
    EXPECT_NEAR(b.CalBuildingArea(), plan, kTol);
    EXPECT_NEAR(b.CalBudAreaAboveGround(), plan, kTol);
    EXPECT_NEAR(b.CalBudAreaUnderGround(), 0.0, kTol);
    EXPECT_EQ(b.CalNumStoreyAboveGround(), 1);
    EXPECT_EQ(b.CalNumStoreyUnderGround(), 0);
    // Heights sum every storey numbered 1 and above, the roof frame (storey 2, its floor-table line
    // 3 m high) included; the storey count stops at the last storey without spaces.
    EXPECT_NEAR(b.CalHeightAboveGround(), H + 3.0, kTol);
    // The shape coefficient's inputs: the box's volume and its roof (the ground floor lies on the
    // ground).
    EXPECT_NEAR(b.CalVolume(), plan * H, kTol);
    EXPECT_NEAR(b.CalRoofSurfArea(), plan, kTol);
    EXPECT_NEAR(b.CalExtFloorArea(), 0.0, kTol);
    const SOrientRow rows[4] = {{Vesk::kSouth, 3 * win, door, X * H},
                                {Vesk::kNorth, 3 * win, 0.0, X * H},
                                {Vesk::kEast, 0.0, 0.0, Y * H},
                                {Vesk::kWest, 0.0, 0.0, Y * H}};
    ExpectPerOrientation(b, rows);
    EXPECT_NEAR(b.CalEnvelopArea(Vesk::kUp), plan, kTol);
  });
}

// The residential sample: two storeys of 2 x 2 rooms of 3.6 x 4.8 m (axes), 3 m high, north up.
// Per storey one window per room on the south and north walls, 0.35 x 3.6 = 1.26 m by 1.5 m, and
// the entrance door in the south wall, 0.2 x 3.6 = 0.72 m by 2.1 m. Storey 1 adds a bay window on
// the west wall, 1.8 by 1.5 m, 0.6 m deep with both side panels glazed (the sides face north and
// south), and a corner window at the south-east corner with 0.9 m legs on the south and east walls,
// 1.5 m high. Over storey 2 a flat roof covers the west half and a roof rising at 30 degrees from
// the south eave the east half; on it sits a gable dormer with side walls looking south
// (BuildingBuilder::AddDormer: front wall W = 1.8 m wide with a = 0.6 m to the eaves, window
// w = 1.2 m wide with b = 0.9 m to its eaves, both gables pitched s = tan 30 degrees).
TEST(SampleQuantities, residential_sample_quantities_follow_from_its_dimensions) {
  const double W = 3.6, D = 4.8, H = 3.0, X = 2 * W, Y = 2 * D;
  const double win = 0.35 * W * 1.5, door = 0.2 * W * 2.1;
  const double bayFront = 1.8 * 1.5, leg = 0.9 * 1.5;
  // The dormer, from its dimensions: a front wall of a rectangle W x a under a gable of height
  // W s / 2; a window of w x b under a gable of height w s / 2; each side wall a right triangle
  // with the eave height a upright and a / tan(roof slope) along the roof.
  const double slope = std::numbers::pi / 6.0, T = std::tan(slope), s = std::tan(slope);
  const double dW = 1.8, da = 0.6, db = 0.9, dw = 1.2;
  const double dormerFront = dW * da + dW * (dW * s / 2.0) / 2.0;
  const double dormerWindow = dw * db + dw * (dw * s / 2.0) / 2.0;
  const double dormerSide = da * (da / T) / 2.0;
  WithSampleModel("residential/residential-2storey.dwx", [&](SEBuilding& b) {
    EXPECT_NEAR(b.CalBuildingArea(), 2 * X * Y, kTol);
    EXPECT_NEAR(b.CalBudAreaAboveGround(), 2 * X * Y, kTol);
    EXPECT_NEAR(b.CalBudAreaUnderGround(), 0.0, kTol);
    EXPECT_EQ(b.CalNumStoreyAboveGround(), 2);
    EXPECT_EQ(b.CalNumStoreyUnderGround(), 0);
    EXPECT_NEAR(b.CalHeightAboveGround(), 2 * H + 3.0, kTol); // with the roof frame's 3 m line
    // The set-up keeps the bay window as the window of its wall (its conversion into panels and
    // slabs is a later step): its front counts, facing west. The model keeps one side-wall area per dormer and gives each side half of it.
    const SOrientRow rows[4] = {
        {Vesk::kSouth, 2 * 2 * win + leg + dormerWindow, 2 * door, 2 * X * H + dormerFront},
        {Vesk::kNorth, 2 * 2 * win, 0.0, 2 * X * H},
        {Vesk::kEast, leg, 0.0, 2 * Y * H + dormerSide / 2.0},
        {Vesk::kWest, bayFront, 0.0, 2 * Y * H + dormerSide / 2.0}};
    ExpectPerOrientation(b, rows);
    // The roofs: the flat west half, the east half's slope (its plan over cos 30 degrees) and the
    // dormer's own roof less the main roof it covers. Each dormer roof face is a trapezoid in plan,
    // W / 2 across, running back L0 = a / T at the eave and L1 = (a + W s / 2) / T at the ridge,
    // tilted by the pitch (true area = plan x sqrt(1 + s²)); the main roof under it is the
    // dormer's plan over cos 30 degrees.
    const double L0 = da / T, L1 = (da + dW * s / 2.0) / T;
    const double dormerTop = 2.0 * (dW / 2.0) * (L0 + L1) / 2.0 * std::sqrt(1.0 + s * s);
    const double dormerBottom = dW * (L0 + L1) / 2.0 / std::cos(slope);
    const double roofs = W * Y + W * Y / std::cos(slope);
    EXPECT_NEAR(b.CalEnvelopArea(Vesk::kUp), roofs + dormerTop - dormerBottom, kTol);
    EXPECT_NEAR(b.CalWinArea(Vesk::kUp), 0.0, kTol);
    // Volume: the storeys' boxes, the wedge under the slope, rising Y tan 30 degrees over Y, and
    // the dormer: a prism of its eave section (W x a under the gable) back to L0 plus the pyramid
    // of the gable from L0 to L1.
    const double dormerVolume = dW * L0 * (da / 2.0 + dW * s / 4.0) + dW * dW * s * (L1 - L0) / 12.0;
    // The bay window adds the box it stands out by: 1.8 m wide, 0.6 m deep, 1.5 m high.
    const double bayVolume = 1.8 * 0.6 * 1.5;
    const double volume = 2 * X * Y * H + W * Y * (Y * T) / 2.0 + dormerVolume + bayVolume;
    EXPECT_NEAR(b.CalVolume(), volume, kTol);
  });
}

} // namespace
