// Doe2SampleTest.cpp - the LOADS body of the shipped samples checked against the sample's own
// dimensions (the figures the builder's drawing gives, SampleFigures.h): per facade, the exterior
// walls written add up to the gross facade and their windows to the window area; the rooms' areas
// times their floor multipliers add up to the floor area.
#include "Doe2TestSupport.h"

#include "../core/model/SampleFigures.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/XPushPrec.h"

#include <cmath>
#include <map>

namespace {

const std::string kDoe2SampleSamples = std::string(VESK_SOURCE_DIR) + "/samples/";

struct SSampleCase {
  const char* folder;
  const char* drawing;
  SSampleFigures (*figures)();
  // The windows of the roof row are written: the public sample's skylight is a window of its roof.
  // The residential sample's is the window of a dormer, whose walls and roofs belong to no room of
  // the model (the engine's preparation of the building for simulation brings them in), so the
  // traversal of the rooms does not reach it.
  bool roofWindows;
};

class Doe2Sample : public ::testing::TestWithParam<SSampleCase> {};

TEST_P(Doe2Sample, facades_windows_and_floor_area) {
  const SSampleCase& sample = GetParam();
  RegisterArchEntities();
  ScopedAppRoot root(std::string(VESK_SOURCE_DIR) + "/data");
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet);
  TWorkSet ws;
  ASSERT_TRUE(ws.Open((kDoe2SampleSamples + sample.folder).c_str(), 0));
  ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(std::string(VESK_SOURCE_DIR) + "/data/sys/STD/" + ws.GetStdName()));
  TWorkSet* previousWs = GetCurWorkSet();
  SetCurWorkSet(&ws);
  AcApDocument* previous = acDocManager->curDocument();
  std::string error;
  AcApDocument* doc = acDocManager->openDocument(kDoe2SampleSamples + sample.folder + sample.drawing, error);
  ASSERT_NE(doc, nullptr) << error;
  acDocManager->setCurDocument(doc);
  std::string text;
  {
    SEBuilding building;
    building.SetWorkSet(&ws);
    ASSERT_TRUE(building.SetupModel(1, true));
    building.UnitConvert(0.001);
    const XPushPrec metres(_distSnap * 0.001, _angSnap);
    building.NorthTransform();
    TestDoe2 doe2;
    doe2.SetBuilding(&building);
    CDoe2File file(&doe2);
    file.WriteStoreys(building);
    EXPECT_FALSE(file.Failed()) << file.Error();
    text = file.Text();
  }
  acDocManager->closeDocument(doc);
  if (previous)
    acDocManager->setCurDocument(previous);
  SetCurWorkSet(previousWs);

  // Sum the written blocks: walls by their azimuth, windows by the wall they follow.
  std::map<int, double> walls, windows;
  double floorArea = 0;
  int facing = -1;
  for (const BdlCommand& c : ReadBdl(text)) {
    if (c.words.size() < 2)
      continue;
    auto num = [&](const char* key) { return std::atof(c.Value(key).c_str()); };
    if (c.words[1] == "E-W") {
      facing = static_cast<int>(std::lround(num("AZ"))) % 360;
      walls[facing] += num("WIDTH") * num("HEIGHT");
    } else if (c.words[1] == "ROOF") {
      facing = 1000;
    } else if (c.words[1] == "WINDOW") {
      windows[facing] += num("WIDTH") * num("HEIGHT");
    } else if (c.words[1] == "SPACE") {
      const std::string mult = c.Value("FLOOR-MULTIPLIER");
      floorArea += num("AREA") * (mult.empty() ? 1.0 : std::atof(mult.c_str()));
    }
  }
  const SSampleFigures want = sample.figures();
  // Rows: south, north, east, west; DOE-2 azimuths 180, 0, 90, 270. Three decimals per value. The
  // model here keeps its bay window as drawn (no conversion): the window in its wall, as large as its
  // opening, which is how the residential sample's standard (JGJ 26-2018) counts it in the ratios.
  const int az[4] = {180, 0, 90, 270};
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(az[row]);
    EXPECT_NEAR(walls[az[row]], want.rows[row].envelope, 0.01) << text;
    EXPECT_NEAR(windows[az[row]], want.rows[row].window, 0.01);
  }
  // The skylight, moved into the corner of its roof piece's equivalent rectangle, keeps its area.
  if (sample.roofWindows) {
    EXPECT_NEAR(windows[1000], want.rows[5].window, 0.01) << "the skylight in the roof";
  }
  EXPECT_NEAR(floorArea, want.buildingArea, 0.01 * want.buildingArea / 100 + 0.05);
}

INSTANTIATE_TEST_SUITE_P(Samples, Doe2Sample,
                         ::testing::Values(SSampleCase{"public/", "public-small.dwx", &PublicSampleFigures, true},
                                           SSampleCase{"residential/", "residential-2storey.dwx",
                                                       &ResidentialSampleFigures, false}));

} // namespace
