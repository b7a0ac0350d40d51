// FirstModelRunTest.cpp - a whole drawing becomes a model: cadhost loads the energy model, opens a
// sample drawing and prints the model statistics ("GMTJ"), compared with counts worked out by hand
// from the drawings the sample builder draws.
#include "core/app/AppTestUtil.h"
#include "host/cases/HostProcess.h"
#include "platform/draftkernel/ArchTestUtil.h"

#include "buildings/BuildingBuilder.h"
#include "buildings/SampleBuildings.h"
#include "support/DataRoot.h"

#include "base/FileIO.h"
#include "cad/AcDbDatabase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SCounts {
  int rooms, extWalls, roofs, overhang, internal, ground, doors, windows;
  int groundNonConvex = 0; // the L-shaped perimeter bands of corner rooms
};

// The block GMTJ prints for these counts (no element of the samples is non-convex but the perimeter
// bands of corner rooms).
std::string Block(const SCounts& c) {
  const auto line = [](const char* name, int n, int nonConvex = 0) {
    return std::string(name) + std::to_string(n) + "(" + std::to_string(nonConvex) + ")";
  };
  return std::string("\n 统计结果:") + "\n   房间:" + std::to_string(c.rooms) +
         line("\n     外围护结构(非凸):", c.extWalls + c.roofs + c.overhang) + "\n       其中：" +
         line("\n         外墙(非凸):", c.extWalls) + line("\n         屋顶(非凸):", c.roofs) +
         line("\n         挑空楼板(非凸):", c.overhang) + line("\n     内墙(非凸):", c.internal) +
         line("\n     地下围护(非凸):", c.ground, c.groundNonConvex) + line("\n     门(非凸):", c.doors) +
         line("\n     窗(非凸):", c.windows);
}

std::string Statistics(const std::string& drawing) {
  CScratchFolder dir;
  const std::string script = dir.Path() + "run.scr";
  EXPECT_TRUE(WriteFileAtomic(script, "GMTJ\n"));
  const HostProcess run = RunHost("--data '" + kDataRoot + "' --load " + ENERGYMODEL_MODULE + " '" + drawing +
                                      "' --script '" + script + "'",
                                  dir.Path());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  return run.out;
}

// Walls of a grid storey of nx by ny rooms, cut at every junction: one exterior piece per room side
// on the outline, one interior piece per room side shared by two rooms.
int ExteriorPieces(int nx, int ny) { return 2 * (nx + ny); }
int InteriorPieces(int nx, int ny) { return (nx - 1) * ny + (ny - 1) * nx; }

// How the counts follow from the drawings (samples/buildings/SampleBuildings.cpp):
// - a grid storey of nx by ny rooms has its walls cut where they meet (ExteriorPieces,
//   InteriorPieces), one door per room and one window per room on an exterior wall;
// - the floor between two storeys is one interior floor per room above, the lowest storey one
//   ground floor per room, split into its inner ground and the perimeter band within 2 m of its
//   exterior walls (L-shaped, so non-convex, in a corner room);
// - roofs are drawn in the roof frame above the top storey; a roof face of four corners enters the
//   model as two triangles, whose diagonal splits each room it crosses, so a roof over nx by ny
//   rooms gives nx * ny + (rooms its diagonal crosses) roof pieces: 2 + 2 for a 1 by 2 half, 6 + 4
//   for 3 by 2 (the diagonal of a 21.6 by 12 m or 10.8 by 9.6 m block crosses four of its rooms);
// - residential: 2 storeys of 2 by 2 rooms; storey 1 adds a bay window and a corner window (one
//   window on each of its two walls); the flat roof over the west half and the sloped roof over the
//   east half are 1 by 2 blocks each: 8 roof pieces. The bay (mid-wall, 1.5 m high on a 0.9 m sill
//   in a 3 m wall, both sides glazed) replaces its wall by seven pieces (before it, under and over its
//   window, its front and two sides, after it: 6 more exterior walls) and its window by three panes
//   (front and sides: 2 more windows), and adds its top slab as a roof and its bottom slab as a
//   floor over outdoor air; the open balcony is no element
//   (only an enclosed one becomes a room with walls); the dwelling unit drawn over each storey is
//   a unit holding that storey's 4 rooms, not a room;
// - public: 1 storey of 3 by 2 rooms under one flat roof (10 pieces); its columns are counted
//   nowhere in this block, its skylight (hung into the roof piece under its middle) as a window;
// - grid 3 x 6: 3 storeys of 3 by 2 rooms under one flat roof (10 pieces).
TEST(FirstModelRun, samples_become_whole_models) {
  struct Case {
    const char* what;
    std::string drawing;
    SCounts counts;
  };
  const Case cases[] = {
      {"residential", std::string(VESK_SOURCE_DIR) + "/samples/residential/residential-2storey.dwx",
       {8, 2 * ExteriorPieces(2, 2) + 6, 8 + 1, 1, 2 * InteriorPieces(2, 2) + 4, 2 * 4, 8, 8 + 3 + 2, 4}},
      {"public", std::string(VESK_SOURCE_DIR) + "/samples/public/public-small.dwx",
       {6, ExteriorPieces(3, 2), 10, 0, InteriorPieces(3, 2), 2 * 6, 6, 6 + 1, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string out = Statistics(c.drawing);
    EXPECT_NE(out.find(Block(c.counts)), std::string::npos) << Block(c.counts) << "\n---\n" << out;
  }
}

TEST(FirstModelRun, a_generated_grid_building_becomes_a_whole_model) {
  CScratchFolder dir;
  const std::string drawing = dir.Path() + "grid.dwx";
  {
    auto db = NewArchDrawing();
    BuildingBuilder b(*db);
    DrawGridBuilding(b, 3, 6);
    ASSERT_EQ(db->saveAs(drawing.c_str()), Acad::eOk);
  }
  const SCounts grid = {18, 3 * ExteriorPieces(3, 2), 10, 0, 3 * InteriorPieces(3, 2) + 2 * 6, 2 * 6, 18, 18, 4};
  const std::string out = Statistics(drawing);
  EXPECT_NE(out.find(Block(grid)), std::string::npos) << Block(grid) << "\n---\n" << out;
}

} // namespace
