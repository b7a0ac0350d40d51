// GetDTCompassAngleTest.cpp - the north arrow that belongs to the building: the one in the first
// storey's frame wins, else the first inside any frame; arrows on a frame's edge or outside every
// frame, drawings without arrows or without a floor table give nothing.
#include "model/GetDTCompassAngle.h"

#include "buildings/BuildingBuilder.h"

#include "cad/AcDbDatabase.h"
#include "draftkernel/ArchEntities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SArrowAt {
  double x, y, angle;
};

// Frames: storeys "1" at x 0-10000, "2~3" at x 20000-30000, the site "0" at x 40000-50000, all
// y 0-8000; arrows in the order given.
bool CompassOf(const std::vector<SArrowAt>& arrows, double& angle, bool withTable = true,
               const char* firstStorey = "1") {
  AcDbDatabase db;
  BuildingBuilder b(db);
  b.AddFrame(XPoint(0, 0), XPoint(10000, 8000), firstStorey, 3000.0);
  b.AddFrame(XPoint(20000, 0), XPoint(30000, 8000), "2~3", 3000.0);
  b.AddFrame(XPoint(40000, 0), XPoint(50000, 8000), "0", 3000.0);
  if (withTable) {
    EXPECT_TRUE(b.WriteFloorTable());
  }
  for (const SArrowAt& a : arrows)
    b.AddNorthArrow(XPoint(a.x, a.y), a.angle);
  return GetDTCompassAngle(angle, &db);
}

TEST(GetDTCompassAngle, the_arrow_of_the_building_is_found_by_the_storey_frames) {
  RegisterArchEntities();
  struct Case {
    const char* what;
    std::vector<SArrowAt> arrows;
    bool found;
    double angle;
  } cases[] = {
      {"one arrow in the first storey", {{5000, 4000, 1.2}}, true, 1.2},
      {"the first storey wins over an earlier arrow in another frame", {{25000, 4000, 0.3}, {5000, 4000, 1.2}}, true, 1.2},
      {"no arrow in the first storey: the first inside a frame", {{60000, 4000, 0.1}, {25000, 4000, 0.3}}, true, 0.3},
      {"the site frame counts for nothing", {{45000, 4000, 0.7}}, false, 0.0},
      {"an arrow on the frame's edge is not inside", {{10000, 4000, 0.9}, {5000, 8000, 0.8}}, false, 0.0},
      {"an arrow outside every frame", {{-100, 4000, 0.9}}, false, 0.0},
      {"no arrow", {}, false, 0.0},
  };
  for (const Case& c : cases) {
    double angle = -7.0;
    EXPECT_EQ(CompassOf(c.arrows, angle), c.found) << c.what;
    EXPECT_EQ(angle, c.found ? c.angle : -7.0) << c.what << ": unchanged when nothing is found";
  }
}

TEST(GetDTCompassAngle, a_drawing_without_a_readable_floor_table_gives_nothing) {
  RegisterArchEntities();
  double angle = -7.0;
  EXPECT_FALSE(CompassOf({{5000, 4000, 1.2}}, angle, false)) << "no table";
  EXPECT_FALSE(CompassOf({{5000, 4000, 1.2}}, angle, true, "1~x")) << "a storey text that does not parse";
  EXPECT_EQ(angle, -7.0);
}

} // namespace
