// SampleBuildingsModelTest.cpp - the shipped sample drawings as the model reads them: outer storey
// outlines clockwise, the public sample's skylight a louver outline with its label, the residential
// dormer rising with its roof with a shape of finite, positive areas, and the walls' rooms on
// either side after the set-up.
#include "model/PlanOrientation.h"
#include "model/ModelSetupSettings.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "model/SEDormer.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcutResbuf.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbDormer.h"
#include "draftkernel/TDbSpace.h"

#include "foundation/SVeskUtil.h"
#include "records/CPrDoor.h"
#include "records/CPrThermoObject.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Calls f on every model-space entity of the sample, open for reading.
template <class F> void ForEachEntity(const char* sample, F f) {
  RegisterArchEntities();
  AcDbDatabase db(false);
  const std::string path = std::string(VESK_SOURCE_DIR) + "/samples/" + sample;
  ASSERT_EQ(db.readDwgFile(path.c_str()), Acad::eOk) << path << ": " << db.lastError();
  std::vector<AcDbObjectId> ids;
  ASSERT_TRUE(GetEntityFromDatabase(ids, &db));
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenObject(ent, id, AcDb::kForRead), Acad::eOk);
    f(ent);
    ent->close();
  }
}

TEST(SampleBuildingsModel, storey_outlines_run_clockwise_in_both_samples) {
  for (const char* sample : {"residential/residential-2storey.dwx", "public/public-small.dwx"}) {
    int outlines = 0;
    ForEachEntity(sample, [&](const AcDbEntity* ent) {
      if (const TDbSpace* s = TDbSpace::cast(ent); s && s->GetKind() == 1) {
        ++outlines;
        EXPECT_TRUE(IsClockwiseInPlan(s->GetOutline())) << sample;
      }
    });
    EXPECT_EQ(outlines, std::string(sample) == "public/public-small.dwx" ? 1 : 2) << sample;
  }
}

TEST(SampleBuildingsModel, the_public_skylight_is_a_louver_outline_with_its_label) {
  int louvers = 0;
  ForEachEntity("public/public-small.dwx", [&](const AcDbEntity* ent) {
    if (!SVeskUtil::IsLouver(ent))
      return;
    ++louvers;
    resbuf* xdata = ent->xData("_LOUVER_LBL_");
    ASSERT_NE(xdata, nullptr);
    ASSERT_NE(xdata->rbnext, nullptr);
    EXPECT_STREQ(xdata->rbnext->resval.rstring, "TC1");
    acutRelRb(xdata);
  });
  EXPECT_EQ(louvers, 1);
}

TEST(SampleBuildingsModel, the_residential_dormer_rises_with_its_roof_and_has_a_finite_shape) {
  int dormers = 0;
  ForEachEntity("residential/residential-2storey.dwx", [&](const AcDbEntity* ent) {
    const TDbDormer* dormer = TDbDormer::cast(ent);
    if (dormer == nullptr)
      return;
    ++dormers;
    const XPoint dir = dormer->GetDormerDir();
    EXPECT_NEAR(std::atan2(dir.z, std::hypot(dir.x, dir.y)), std::numbers::pi / 6.0, 1e-9) << "the roof's 30 degrees";
    SDormerData data;
    dormer->GetDormerPar(data);
    EXPECT_NEAR(data.s, std::tan(std::numbers::pi / 6.0), 1e-12) << "pitch as rise per run";
    // Its window, centred in the eave height, stands inside the front wall: not taller than it.
    EXPECT_LE(data.b, data.a);
    EXPECT_LE(data.w, data.W);
    const SEDormer d(dormer, nullptr);
    for (double area : {d.TopRoofArea(), d.WinArea(), d.SideWallArea(), d.FWallArea1(), d.Volume()}) {
      EXPECT_TRUE(std::isfinite(area));
      EXPECT_GT(area, 0.0);
    }
  });
  EXPECT_EQ(dormers, 1);
}

// The samples' entrance doors (the first room's door, in the south wall: one per storey) are
// exterior doors by their door record (type 1) and group as "外门"; the doors between rooms keep
// the default type and group as "内门". No door groups as a balcony's exterior door.
TEST(SampleBuildingsModel, entrance_doors_are_exterior_doors_by_their_door_record) {
  const struct {
    const char* sample;
    int storeys, rooms;
  } cases[] = {{"residential/residential-2storey.dwx", 2, 4}, {"public/public-small.dwx", 1, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sample);
    int entrances = 0, inner = 0;
    ForEachEntity(c.sample, [&](const AcDbEntity* ent) {
      const TDbOpening* op = TDbOpening::cast(ent);
      if (op == nullptr || op->GetKind() != TDbOpening::kDoor)
        return;
      const std::string key = CPrThermoObject::GetDoorGroupKey(ent);
      if (op->GetLabelText() == "M1") {
        ++entrances;
        EXPECT_EQ(CPrDoor::GetDoorType(ent), 1);
        EXPECT_EQ(key, "外门");
      } else {
        ++inner;
        EXPECT_EQ(CPrDoor::GetDoorType(ent), 0) << op->GetLabelText();
        EXPECT_EQ(key, "内门") << op->GetLabelText();
      }
    });
    EXPECT_EQ(entrances, c.storeys);
    EXPECT_EQ(inner, c.storeys * (c.rooms - 1));
  }
}

// After the set-up every wall piece of the samples bounds the rooms the builder drew on its sides:
// an exterior wall one room (on its inner side), an interior wall two. A grid storey of nx by ny
// rooms has its walls cut at every junction: 2 (nx + ny) exterior pieces and (nx - 1) ny + (ny - 1)
// nx interior ones, each of one room's side long.
TEST(SampleBuildingsModel, every_wall_bounds_one_room_outside_and_two_inside_after_the_setup) {
  const struct {
    const char* sample;
    int storeys, nx, ny;
  } cases[] = {{"residential/residential-2storey.dwx", 2, 2, 2}, {"public/public-small.dwx", 1, 3, 2}};
  RegisterArchEntities();
  AcApDocument* previous = acDocManager->curDocument();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sample);
    std::string error;
    AcApDocument* doc = acDocManager->openDocument(std::string(VESK_SOURCE_DIR) + "/samples/" + c.sample, error);
    ASSERT_NE(doc, nullptr) << error;
    acDocManager->setCurDocument(doc);
    {
      SEBuilding building;
      ASSERT_TRUE(building.SetupModel(1, false));
      int storeys = 0;
      for (int s = 0; s < building.GetStoreys().Length(); ++s) {
        const SEStorey& storey = building.GetStoreys()[s];
        if (storey.GetSpaces().Length() == 0)
          continue; // the roof frame
        ++storeys;
        int exterior = 0, interior = 0;
        for (int i = 0; i < storey.GetWalls().Length(); ++i) {
          const SEWall& w = storey.GetWalls()[i];
          const SESpace* left = w.GetLeftSpace();
          const SESpace* right = w.GetRightSpace();
          if (w.GetCatalog() == SEWall::kCatalogExterior) {
            ++exterior;
            // Drawn counter-clockwise with the outside on the right: the room is on the left.
            EXPECT_NE(left, nullptr) << "exterior wall " << i;
            EXPECT_EQ(right, nullptr) << "exterior wall " << i;
          } else {
            ++interior;
            EXPECT_NE(left, nullptr) << "interior wall " << i;
            EXPECT_NE(right, nullptr) << "interior wall " << i;
            EXPECT_NE(left, right) << "interior wall " << i;
          }
        }
        EXPECT_EQ(exterior, 2 * (c.nx + c.ny));
        EXPECT_EQ(interior, (c.nx - 1) * c.ny + (c.ny - 1) * c.nx);
        // Each room is bounded by its four sides, one wall piece each.
        for (int r = 0; r < storey.GetSpaces().Length(); ++r) {
          const SESpace& room = storey.GetSpaces()[r];
          int sides = 0;
          for (int i = 0; i < storey.GetWalls().Length(); ++i) {
            const SEWall& w = storey.GetWalls()[i];
            sides += (w.GetLeftSpace() == &room) + (w.GetRightSpace() == &room);
          }
          EXPECT_EQ(sides, 4) << "room " << room.GetCode();
        }
      }
      EXPECT_EQ(storeys, c.storeys);
    }
    acDocManager->closeDocument(doc);
  }
  if (previous)
    acDocManager->setCurDocument(previous);
}

// The public sample's walls, windows and doors by orientation, as "TEncArea" sums them (m²),
// against the builder's dimensions: one storey of 3 x 2 rooms of 7.2 x 6 m, 4.2 m high, north up;
// one window per room on the south and north walls, 0.35 of the room's width but at most 1.5 m
// wide, 1.5 m high; the first room's door in the south wall, 0.2 of the room's width but at most
// 0.9 m wide, 2.1 m high; each other room's door in an interior wall.
TEST(SampleBuildingsModel, the_public_walls_by_orientation_are_its_facades_less_their_openings) {
  const double W = 7.2, D = 6.0, H = 4.2, X = 3 * W, Y = 2 * D;
  const double win = std::min(1.5, 0.35 * W) * 1.5, door = std::min(0.9, 0.2 * W) * 2.1;
  const struct {
    Vesk::OrientType o;
    double walls, windows, doors;
  } rows[] = {{Vesk::kSouth, X * H - 3 * win - door, 3 * win, door},
              {Vesk::kNorth, X * H - 3 * win, 3 * win, 0.0},
              {Vesk::kEast, Y * H, 0.0, 0.0},
              {Vesk::kWest, Y * H, 0.0, 0.0}};
  RegisterArchEntities();
  AcApDocument* previous = acDocManager->curDocument();
  std::string error;
  AcApDocument* doc =
      acDocManager->openDocument(std::string(VESK_SOURCE_DIR) + "/samples/public/public-small.dwx", error);
  ASSERT_NE(doc, nullptr) << error;
  acDocManager->setCurDocument(doc);
  {
    ScopedValue<double> lowStorey(g_dLowStoreyMaxH); // the conversion to metres scales it
    SEBuilding building;
    ASSERT_TRUE(building.SetupModel(1, false));
    building.UnitConvert(0.001); // mm to m
    building.NorthTransform();
    const auto sum = [&](Vesk::OrientType o, int type) {
      SCalMeanValue areas;
      building.GetEnclosureK(areas, o, type, false);
      return areas.CalTotalWeight();
    };
    for (const auto& r : rows) {
      SCOPED_TRACE(r.o);
      EXPECT_NEAR(sum(r.o, SEEnclosure::kExtWall), r.walls, 1e-6);
      EXPECT_NEAR(sum(r.o, SEEnclosure::kExtWindow), r.windows, 1e-6);
      EXPECT_NEAR(sum(r.o, SEEnclosure::kExtDoor), r.doors, 1e-6);
    }
    // All orientations together, and the interior walls: the shared room sides, one line of X
    // between the rows and two of Y between the columns, less the 5 doors between rooms.
    EXPECT_NEAR(sum(Vesk::kOrientUndetermined, SEEnclosure::kExtWall), 2 * (X + Y) * H - 6 * win - door, 1e-6);
    EXPECT_NEAR(sum(Vesk::kOrientUndetermined, SEEnclosure::kInnerWall), (X + 2 * Y) * H - 5 * door, 1e-6);
  }
  acDocManager->closeDocument(doc);
  if (previous)
    acDocManager->setCurDocument(previous);
}

// The residential sample's figures that follow from its grid alone (m²): two storeys of 2 x 2 rooms
// of 3.6 x 4.8 m, 3 m high; the north wall carries one window per room, 0.35 of the room's width
// (1.26 m) by 1.5 m, and nothing else; the interior walls (the shared room sides, 7.2 + 9.6 m of
// axis per storey) carry the doors of the three rooms but the first, 0.2 of the room's width
// (0.72 m) by 2.1 m. (South, east and west also carry the bay and corner windows and the dormer on
// the sloped roof.)
TEST(SampleBuildingsModel, the_residential_north_and_interior_walls_follow_from_its_grid) {
  const double W = 3.6, D = 4.8, H = 3.0, X = 2 * W, Y = 2 * D;
  const double win = 0.35 * W * 1.5, door = 0.2 * W * 2.1;
  RegisterArchEntities();
  AcApDocument* previous = acDocManager->curDocument();
  std::string error;
  AcApDocument* doc = acDocManager->openDocument(
      std::string(VESK_SOURCE_DIR) + "/samples/residential/residential-2storey.dwx", error);
  ASSERT_NE(doc, nullptr) << error;
  acDocManager->setCurDocument(doc);
  {
    ScopedValue<double> lowStorey(g_dLowStoreyMaxH); // the conversion to metres scales it
    SEBuilding building;
    ASSERT_TRUE(building.SetupModel(1, false));
    building.UnitConvert(0.001); // mm to m
    building.NorthTransform();
    const auto sum = [&](Vesk::OrientType o, int type) {
      SCalMeanValue areas;
      building.GetEnclosureK(areas, o, type, false);
      return areas.CalTotalWeight();
    };
    EXPECT_NEAR(sum(Vesk::kNorth, SEEnclosure::kExtWall), 2 * (X * H - 2 * win), 1e-6);
    EXPECT_NEAR(sum(Vesk::kOrientUndetermined, SEEnclosure::kInnerWall), 2 * ((X + Y) * H - 3 * door), 1e-6);
    EXPECT_NEAR(sum(Vesk::kOrientUndetermined, SEEnclosure::kInnerDoor), 2 * 3 * door, 1e-6);
  }
  acDocManager->closeDocument(doc);
  if (previous)
    acDocManager->setCurDocument(previous);
}

} // namespace
