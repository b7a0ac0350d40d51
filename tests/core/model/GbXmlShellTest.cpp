// GbXmlShellTest.cpp - when the exterior faces of a file close: a box whose roof stands a little off
// the top of its walls closes while the three fields agree within kShellClosureRel, and a box missing
// a face or with a face turned never does.
#include "model/GbXmlShell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A box of side `side` (mm) with walls `height` high and its roof at height + roofStep: each face
// looks out by the right-hand rule. The walls stop short of a raised roof as exporters' faces stop
// at a slab's face.
// `eastGap` and `westGap` (mm): the east or west wall stops that short of its south corner.
CGbXmlShell Box(double side, double height, double roofStep, bool withEastWall = true, bool roofTurned = false,
                double eastGap = 0.0, double westGap = 0.0) {
  CGbXmlShell shell;
  const double L = side, h = height, t = height + roofStep;
  auto face = [&](std::vector<XPoint> pts, const char* id) { shell.AddFace({std::move(pts), id, 0}); };
  face({{0, 0, 0}, {0, L, 0}, {L, L, 0}, {L, 0, 0}}, "floor"); // looks down
  std::vector<XPoint> roof = {{0, 0, t}, {L, 0, t}, {L, L, t}, {0, L, t}};
  if (roofTurned)
    roof = {roof[3], roof[2], roof[1], roof[0]};
  face(roof, "roof");
  face({{0, 0, 0}, {L, 0, 0}, {L, 0, h}, {0, 0, h}}, "south");
  face({{L, L, 0}, {0, L, 0}, {0, L, h}, {L, L, h}}, "north");
  face({{0, L, 0}, {0, westGap, 0}, {0, westGap, h}, {0, L, h}}, "west");
  if (withEastWall)
    face({{L, eastGap, 0}, {L, L, 0}, {L, L, h}, {L, eastGap, h}}, "east");
  return shell;
}

} // namespace

// The fields differ by the roof's step over the box's height: 0.11 % (the files whose three axes
// agree to 0.11 % must close) and just inside the limit close; just outside it and a wrong box do not.
TEST(GbXmlShell, a_shell_closes_within_its_named_tolerance_and_not_beyond) {
  const double h = 10000.0;
  struct SCase {
    const char* name;
    CGbXmlShell shell;
    bool closes;
  };
  const SCase cases[] = {
      {"exact", Box(10000.0, h, 0.0), true},
      {"0.11 %", Box(10000.0, h, h * 0.0011), true},
      {"just inside", Box(10000.0, h, h * kShellClosureRel * 0.9), true},
      {"just outside", Box(10000.0, h, h * kShellClosureRel * 1.2), false},
      {"a wall missing", Box(10000.0, h, 0.0, false), false},
      {"the roof turned", Box(10000.0, h, 0.0, true, true), false},
  };
  for (const SCase& c : cases) {
    std::string why;
    EXPECT_EQ(c.shell.Closes(&why), c.closes) << c.name << ": " << why;
    if (!c.closes) {
      EXPECT_NE(why.find("三轴所得体积"), std::string::npos) << c.name << ": " << why;
    }
  }
}

// A gap weighs the same whichever side of the building it is on: a wall stopping 70 mm short of its
// corner (0.35 % of the box's volume measured from its middle) closes on the east side as on the west,
// and 150 mm short (0.75 %) closes on neither. Measured from a corner, the east gap weighed 0.7 % and the
// west one nothing.
TEST(GbXmlShell, a_gap_weighs_the_same_on_either_side) {
  const double L = 10000.0;
  for (const double gap : {70.0, 150.0}) {
    std::string east, west;
    const bool eastCloses = Box(L, L, 0.0, true, false, gap, 0.0).Closes(&east);
    const bool westCloses = Box(L, L, 0.0, true, false, 0.0, gap).Closes(&west);
    EXPECT_EQ(eastCloses, gap < 100.0) << gap << ": " << east;
    EXPECT_EQ(westCloses, gap < 100.0) << gap << ": " << west;
  }
}
