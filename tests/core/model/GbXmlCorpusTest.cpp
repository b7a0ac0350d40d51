// GbXmlCorpusTest.cpp - gbXML files in the forms exporters write them (feet and metres, with and
// without storey geometry, shells only, counter-clockwise outlines, surfaces inside one space, sloped
// walls, a basement split at grade, UTF-16) give the envelope figures of their own geometry: walls,
// roofs, exposed floors, windows and walls by orientation, volume above ground and shape coefficient,
// each within 0.5 % of the generator's sums over its polygons (GbXmlCorpus.h).
//
// The files of tests/core/model/data are the generator's output; set VESK_WRITE_GBXML_CORPUS=1 to
// write them again after changing the generator.
#include "core/model/GbXmlCorpus.h"

#include "model/CGbXmlReader.h"
#include "model/GbXmlDocument.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"

#include "model/ModelSetupSettings.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"
#include "draftkernel/SGlobalSetting.h"
#include "draftkernel/XPushPrec.h"

#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using namespace gbxml_corpus;

const std::string kCorpusDir = std::string(VESK_TEST_DATA_DIR) + "/model/data/";

// Relative tolerance of every figure against the geometry's own sums.
constexpr double kRelTol = 0.005;

void ExpectFigure(double model, double oracle, const char* what) {
  EXPECT_NEAR(model, oracle, std::fmax(1e-6, std::fabs(oracle) * kRelTol)) << what;
}

TEST(GbXmlCorpus, the_files_are_the_generators_output) {
  const bool write = std::getenv("VESK_WRITE_GBXML_CORPUS") != nullptr;
  for (const GFile& f : Corpus()) {
    SCOPED_TRACE(f.name);
    const std::string path = kCorpusDir + f.name;
    if (write)
      std::ofstream(path, std::ios::binary | std::ios::trunc) << f.Bytes();
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(path, bytes, nullptr)) << "run with VESK_WRITE_GBXML_CORPUS=1 to write " << path;
    EXPECT_TRUE(bytes == f.Bytes()) << "the generator changed: run with VESK_WRITE_GBXML_CORPUS=1 to write " << path;
  }
}

// Read as the figure commands read a model: the architecture's wall snap (millimetres) in force while
// the model is read, then metres with the snap scaled.
TEST(GbXmlCorpus, every_file_gives_the_figures_of_its_own_geometry) {
  for (const GFile& f : Corpus()) {
    SCOPED_TRACE(f.name);
    const GFigures g = f.Figures();
    ASSERT_GT(g.volume, 0.0) << "the fixture itself";
    const ScopedValue<double> lowStorey(g_dLowStoreyMaxH); // the conversion to metres scales it
    SEBuilding b;
    CGbXmlReader reader;
    AdsOutCapture out;
    {
      const XPushPrec snap(archSet.GetWallSnap(), _angSnap);
      ASSERT_TRUE(ReadGbXmlDocument(reader, kCorpusDir + f.name, &b)) << out.Text();
      b.UnitConvert(0.001);
    }
    const XPushPrec metres(_distSnap * 0.001, _angSnap);
    EXPECT_TRUE(reader.GetNotes().empty()) << reader.SummaryText(f.name);
    ExpectFigure(b.CalSideArea(), g.walls, "exterior walls, m²");
    ExpectFigure(b.CalRoofSurfArea(), g.roofs, "roofs, m²");
    ExpectFigure(b.CalExtFloorArea(), g.exposedFloors, "exposed floors, m²");
    ExpectFigure(b.CalVolumeAboveGround(), g.volume, "volume above ground, m³");
    const double shape = (b.CalSideArea() + b.CalRoofSurfArea() + b.CalExtFloorArea() + b.CalProAddSurfArea()) /
                         (b.CalVolumeAboveGround() + b.CalProAddVolume());
    ExpectFigure(shape, g.Shape(), "shape coefficient");
    const char* names[] = {"east", "south", "west", "north"};
    for (int o = 0; o < 4; ++o) {
      SCOPED_TRACE(names[o]);
      ExpectFigure(b.CalWinArea(o), g.windows[o], "windows, m²");
      ExpectFigure(b.CalEnvelopArea(o), g.wallsFacing[o], "walls facing, m²");
    }
  }
}

} // namespace
