// SampleToolsTest.cpp - the host opens the sample drawings and lists their entities through the
// ARCHLIST command of the sample plug-in; the generator writes drawings and refuses bad arguments.
#include "platform/draftkernel/RunCommand.h"

#include "base/FileIO.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

struct ToolRun {
  std::string out;
  int status;
};

ToolRun Shell(const std::string& command) {
  int raw = 0;
  std::string out = RunCommand(command + " </dev/null 2>&1", raw);
  return {out, WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
}

ToolRun ListWithHost(const std::string& drawing) {
  // The plug-in is named, not given by path: cadhost reads an existing file given to --load as a
  // load list. Drawings are opened after loading so that their classes are known.
  return Shell(std::string(CADHOST_PATH) + " --data " + VESK_DATA_DIR + " --load ArchSampleTools -c 'OPEN;" + drawing +
               ";ARCHLIST'");
}

// Walls of a grid storey of nx by ny rooms, cut at every junction (samples/buildings): one piece
// per room side, a side shared by two rooms counted once.
int GridWalls(int nx, int ny) { return 2 * (nx + ny) + (nx - 1) * ny + (ny - 1) * nx; }

// The residential sample's walls: two storeys of 2 x 2 rooms.
const int kResidentialWalls = 2 * GridWalls(2, 2);

TEST(SampleTools, HostListsTheResidentialSample) {
  const ToolRun r = ListWithHost(std::string(VESK_SOURCE_DIR) + "/samples/residential/residential-2storey.dwx");
  ASSERT_EQ(r.status, 0) << r.out;
  // Besides the walls: 17 openings, 12 spaces, a corner window, 4 frames, 2 roofs, a dormer, the
  // north arrow and the balcony (39 entities).
  const std::string walls = "QEL_WALL: " + std::to_string(kResidentialWalls);
  const std::string total = "共 " + std::to_string(39 + kResidentialWalls) + " 个对象";
  for (const char* line : {walls.c_str(), "QEL_OPENING: 17", "QEL_SPACE: 12", "QEL_CORNER_WINDOW: 1",
                           "QEL_FLOOR_FRAME: 4", "QEL_SLOPEROOF: 1", "QEL_STDROOF: 1", "QEL_DORMER: 1", total.c_str(),
                           // 3600 x 9600 roof sloping 30 degrees: 34.56 m² / cos 30° = 39.906 m².
                           "屋顶 39.90m²", "空间 房间1 17.28m²"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
}

TEST(SampleTools, DrawingsNamedOnTheCommandLineOpenAfterThePlugInsLoad) {
  // The sample's entities must come in as architecture objects, not as proxies, and a plug-in given
  // by its file is loaded as that plug-in.
  const std::string plugin = std::string(CADHOST_PATH).substr(0, std::string(CADHOST_PATH).rfind('/')) +
                             "/libArchSampleTools.so";
  for (const std::string& load : {std::string("ArchSampleTools"), plugin}) {
    const ToolRun r = Shell(std::string(CADHOST_PATH) + " --data " + VESK_DATA_DIR + " --load " + load + " " +
                            VESK_SOURCE_DIR + "/samples/residential/residential-2storey.dwx -c 'ARCHLIST'");
    ASSERT_EQ(r.status, 0) << load << "\n" << r.out;
    EXPECT_NE(r.out.find("QEL_WALL: " + std::to_string(kResidentialWalls)), std::string::npos) << load << "\n" << r.out;
  }
}

TEST(SampleTools, HostListsThePublicSample) {
  const ToolRun r = ListWithHost(std::string(VESK_SOURCE_DIR) + "/samples/public/public-small.dwx");
  ASSERT_EQ(r.status, 0) << r.out;
  // The skylight is drawn as its outline, a closed polyline on the skylight layer.
  // One storey of 3 x 2 rooms.
  const std::string walls = "QEL_WALL: " + std::to_string(GridWalls(3, 2));
  for (const char* line : {walls.c_str(), "QEL_COLUMN: 12", "LWPOLYLINE 建筑-门窗-天窗", "LWPOLYLINE: 1", "QEL_STDROOF: 1",
                           "QEL_SPACE: 7"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
}

TEST(SampleTools, GeneratorWritesGridBuildingsAndRefusesBadArguments) {
  const std::string out = GetTempFolder() + "grid-" + std::to_string(::getpid()) + ".dwx";
  ToolRun r = Shell(std::string(SAMPLEGEN_PATH) + " grid 2 6 " + out);
  ASSERT_EQ(r.status, 0) << r.out;
  r = ListWithHost(out);
  ASSERT_EQ(r.status, 0) << r.out;
  // Two storeys of 3 x 2 rooms: per storey its cut walls, 6 rooms and the storey outline.
  EXPECT_NE(r.out.find("QEL_WALL: " + std::to_string(2 * GridWalls(3, 2))), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("QEL_SPACE: 14"), std::string::npos) << r.out;
  std::filesystem::remove(out);
  for (const char* args : {"grid 0 5 x.dwx", "grid 2 x x.dwx", "grid 201 1 x.dwx", "palace x.dwx", "residential"})
    EXPECT_EQ(Shell(std::string(SAMPLEGEN_PATH) + " " + args).status, 2) << args;
}

} // namespace
