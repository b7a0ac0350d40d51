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
#include "rules/framework/CheckRowNotes.h"

#include "host/cases/HostProcess.h"
#include "platform/draftkernel/ArchTestUtil.h"

#include "base/AdsOut.h"
#include "cad/EdProgressMeter.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "draftkernel/SGlobalSetting.h"
#include "draftkernel/XPushPrec.h"

#include "support/ScopedGlobals.h"

#include "support/DataFolderCopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <unistd.h>

// The tests of this file and the names they take from their suite's namespace.
namespace GbXmlCorpusCases {

namespace {

using namespace gbxml_corpus;
namespace fs = std::filesystem;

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

// Reads `path` as the figure commands read a model: the architecture's wall snap (millimetres) in
// force while the model is read, then metres. The precision scaled to metres stays pushed while the
// object lives, so the figures are taken as the commands take them.
class CFigureRead {
public:
  bool Read(const std::string& path) {
    AdsOutCapture out;
    {
      const XPushPrec snap(archSet.GetWallSnap(), _angSnap);
      if (!ReadGbXmlDocument(m_reader, path, &m_building)) {
        m_out = out.Text();
        return false;
      }
      m_building.UnitConvert(0.001);
    }
    m_out = out.Text();
    m_metres.emplace(_distSnap * 0.001, _angSnap);
    return true;
  }
  SEBuilding& Building() { return m_building; }
  const CGbXmlReader& Reader() const { return m_reader; }
  const std::string& Out() const { return m_out; }

private:
  const ScopedValue<double> m_lowStorey{g_dLowStoreyMaxH}; // the conversion to metres scales it
  SEBuilding m_building;
  CGbXmlReader m_reader;
  std::string m_out;
  std::optional<XPushPrec> m_metres;
};

// The envelope figures of a model read by CFigureRead against the generator's sums.
void ExpectFigures(SEBuilding& b, const GFigures& g) {
  ExpectFigure(b.CalBuildingArea(), g.buildingArea, "building area, m²");
  ExpectFigure(b.CalSideArea(), g.walls, "exterior walls, m²");
  ExpectFigure(b.CalRoofSurfArea().value(), g.roofs, "roofs, m²");
  ExpectFigure(b.CalExtFloorArea().value(), g.exposedFloors, "exposed floors, m²");
  ExpectFigure(b.CalVolumeAboveGround(), g.volume, "volume above ground, m³");
  const double shape = (b.CalSideArea() + b.CalRoofSurfArea().value() + b.CalExtFloorArea().value() + b.CalProAddSurfArea()) /
                       (b.CalVolumeAboveGround() + b.CalProAddVolume());
  ExpectFigure(shape, g.Shape(), "shape coefficient");
  const char* names[] = {"east", "south", "west", "north"};
  for (int o = 0; o < 4; ++o) {
    SCOPED_TRACE(names[o]);
    ExpectFigure(b.CalWinArea(o), g.windows[o], "windows, m²");
    ExpectFigure(b.CalEnvelopArea(o), g.wallsFacing[o], "walls facing, m²");
  }
}

TEST(GbXmlCorpus, every_file_gives_the_figures_of_its_own_geometry) {
  for (const GFile& f : Corpus()) {
    SCOPED_TRACE(f.name);
    const GFigures g = f.Figures();
    ASSERT_GT(g.volume, 0.0) << "the fixture itself";
    CFigureRead read;
    ASSERT_TRUE(read.Read(kCorpusDir + f.name)) << read.Out();
    EXPECT_TRUE(read.Reader().GetNotes().empty()) << read.Reader().SummaryText(f.name);
    // Every file's exterior surfaces close: the volume is the one they enclose.
    EXPECT_EQ(read.Reader().GetVolumeWay(), CGbXmlReader::EVolumeWay::kShell) << read.Reader().VolumeText();
    ExpectFigures(read.Building(), g);
  }
}

// A bay window as exporters write it: a box of the room's faces standing out of its plan before an
// opening in its wall (a front with its window, two glazed sides, a top and a bottom plate). It comes
// back as a window with bay data filling the box's mouth in the line of the wall, the box's volume
// and faces counted as the bay's, as the standards count a bay window; the figures against the
// box's dimensions.
TEST(GbXmlCorpus, a_bay_windows_box_comes_back_as_a_bay_window) {
  constexpr double kX = 6.0, kY = 5.0, kH = 3.0;             // the room
  constexpr double kX0 = 2.1, kX1 = 3.9, kD = 0.6;           // the bay's mouth and depth
  constexpr double kSill = 0.6, kHead = 2.1;
  GFile f;
  f.name = "bay.xml";
  f.storeys = {{"L1", "1", 0.0, {}}};
  const std::vector<P2> plan = {{0, 0}, {kX, 0}, {kX, kY}, {0, kY}};
  const GSpace room = f.Room("r", "L1", "101-Room", plan, 0.0, kH);
  RoomWalls(f, room, {1, 2, 3}, {});
  // The south wall round the mouth.
  const std::vector<P3> south = GFile::Upright(plan[0], plan[1], 0.0, kH);
  const double s0 = kX0 / kX, s1 = kX1 / kX, t0 = kSill / kH, t1 = kHead / kH;
  f.Face("s-left", "ExteriorWall", {"r"}, GFile::Part(south, 0.0, s0, 0.0, 1.0));
  f.Face("s-right", "ExteriorWall", {"r"}, GFile::Part(south, s1, 1.0, 0.0, 1.0));
  f.Face("s-below", "ExteriorWall", {"r"}, GFile::Part(south, s0, s1, 0.0, t0));
  f.Face("s-above", "ExteriorWall", {"r"}, GFile::Part(south, s0, s1, t1, 1.0));
  // The box.
  GSurface& front = f.Face("bay-front", "ExteriorWall", {"r"}, GFile::Upright({kX0, -kD}, {kX1, -kD}, kSill, kHead));
  front.openings.push_back({"bay-front-w", "FixedWindow", GFile::Part(front.pts, 0.05, 0.95, 0.05, 0.95)});
  GSurface& west = f.Face("bay-west", "ExteriorWall", {"r"}, GFile::Upright({kX0, 0}, {kX0, -kD}, kSill, kHead));
  west.openings.push_back({"bay-west-w", "FixedWindow", GFile::Part(west.pts, 0.1, 0.9, 0.05, 0.95)});
  GSurface& east = f.Face("bay-east", "ExteriorWall", {"r"}, GFile::Upright({kX1, -kD}, {kX1, 0}, kSill, kHead));
  east.openings.push_back({"bay-east-w", "FixedWindow", GFile::Part(east.pts, 0.1, 0.9, 0.05, 0.95)});
  const std::vector<P2> box = {{kX0, -kD}, {kX1, -kD}, {kX1, 0}, {kX0, 0}};
  f.Face("bay-top", "Roof", {"r"}, GFile::Flat(box, kHead, true));
  f.Face("bay-bottom", "ExposedFloor", {"r"}, GFile::Flat(box, kSill, false));
  f.Face("slab", "SlabOnGrade", {"r"}, GFile::Flat(plan, 0.0, false));
  f.Face("roof", "Roof", {"r"}, GFile::Flat(plan, kH, true));

  const fs::path dir = fs::path(GetTempFolder()) / ("gbxml-bay-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / f.name).string();
  std::ofstream(path, std::ios::binary | std::ios::trunc) << f.Bytes();
  CFigureRead read;
  ASSERT_TRUE(read.Read(path)) << read.Out();
  EXPECT_TRUE(read.Reader().GetNotes().empty()) << read.Reader().SummaryText(path);
  EXPECT_NE(read.Reader().VolumeText().find("1个凸窗"), std::string::npos) << read.Reader().VolumeText();
  SEBuilding& b = read.Building();
  const double mouth = (kX1 - kX0) * (kHead - kSill);
  const double frontArea = mouth, sides = 2.0 * kD * (kHead - kSill), plates = 2.0 * (kX1 - kX0) * kD;
  ExpectFigure(b.CalSideArea(), 2.0 * (kX + kY) * kH, "walls, the mouth in the south wall, m²");
  ExpectFigure(b.CalWinArea(kSouth), mouth, "the bay's window fills its mouth, m²");
  ExpectFigure(b.CalWinArea(kEast) + b.CalWinArea(kWest), 0.0, "no side glass among the facade windows, m²");
  ExpectFigure(b.CalExtFloorArea().value(), 0.0, "no bottom plate among the exposed floors, m²");
  ExpectFigure(b.CalRoofSurfArea().value(), kX * kY, "no top plate among the roofs, m²");
  ExpectFigure(b.CalVolumeAboveGround(), kX * kY * kH, "the room's volume, m³");
  ExpectFigure(b.CalProAddVolume(), (kX1 - kX0) * kD * (kHead - kSill), "the bay's volume, m³");
  ExpectFigure(b.CalProAddSurfArea(), frontArea + sides + plates, "the bay's faces, m²");
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// ---- shells that do not close ----

// `f` changed at the surface `id` (a parallelogram a0 b0 b1 a1): left out, its loop turned round,
// given twice, or its loop made to cross itself: after b1 it runs out beside b0-b1 (half way across
// and half way up) and back to a1 over the edge b0-b1.
enum class EShellEdit { kLeaveOut, kTurn, kTwice, kCross };
GFile Edited(GFile f, const std::vector<std::pair<std::string, EShellEdit>>& edits) {
  for (const auto& e : edits) {
    const std::string& id = e.first;
    const EShellEdit edit = e.second;
    const auto it = std::find_if(f.surfaces.begin(), f.surfaces.end(), [&](const GSurface& s) { return s.id == id; });
    if (it == f.surfaces.end()) {
      ADD_FAILURE() << "no surface " << id;
      continue;
    }
    switch (edit) {
    case EShellEdit::kLeaveOut:
      f.surfaces.erase(it);
      break;
    case EShellEdit::kTurn:
      std::reverse(it->pts.begin(), it->pts.end());
      break;
    case EShellEdit::kTwice: {
      GSurface copy = *it;
      copy.id += "-again";
      copy.openings.clear();
      f.surfaces.push_back(copy);
      break;
    }
    case EShellEdit::kCross: {
      const std::vector<P3>& p = it->pts;
      const P3 out = Add(p[2], Add(Mul(Sub(p[2], p[3]), 0.5), Mul(Sub(p[1], p[2]), 0.5)));
      it->pts.insert(it->pts.begin() + 3, out);
      it->openings.clear();
      break;
    }
    }
  }
  return f;
}

// A shell that does not close gives no volume: a face left out is told with the spaces whose own
// surfaces then do not close; a face turned against the right-hand rule or crossing itself is named
// once with its id. (A face given twice is counted once and the shell closes: see
// faults_of_a_file_are_named_and_never_counted.) The volume is then the sum of the Volume the spaces above ground
// declare (for the box the same number), or, where a space declares none (the attic, the spaces
// without geometry), it is no figure: never the storeys' plans times heights.
TEST(GbXmlCorpus, a_shell_that_does_not_close_is_named_and_gives_no_volume) {
  const fs::path dir = fs::path(GetTempFolder()) / ("gbxml-open-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  using Way = CGbXmlReader::EVolumeWay;
  const struct {
    const char* name;
    GFile file;
    Way way;
    const char* named; // in the volume's line (spaces) or as the id of the one note (a face)
    double volume;     // m³ above ground by the spaces' Volume; < 0: no figure
  } cases[] = {
      {"a roof left out", Edited(BoxMetres(), {{"roof-e", EShellEdit::kLeaveOut}}), Way::kSpaces, "\"sp202\"", 360.0},
      {"an attic's slope left out", Edited(AtticHouse(), {{"roof-n", EShellEdit::kLeaveOut}}), Way::kUnknown, "\"at\"", -1.0},
      {"a roof turned round", Edited(BoxMetres(), {{"roof-w", EShellEdit::kTurn}}), Way::kSpaces, "roof-w", 360.0},
      {"a wall crossing itself", Edited(BoxMetres(), {{"sp101-w3", EShellEdit::kCross}}), Way::kSpaces, "sp101-w3", 360.0},
      {"a space without geometry left without its floor and roof",
       Edited(BoxWithoutSpaceGeometry(), {{"roof-e", EShellEdit::kLeaveOut}, {"fl-e", EShellEdit::kLeaveOut}}),
       Way::kUnknown, "\"sp202\"", -1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (dir / "open.xml").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.file.Bytes();
    CFigureRead read;
    ASSERT_TRUE(read.Read(path)) << read.Out();
    const CGbXmlReader& r = read.Reader();
    EXPECT_EQ(r.GetVolumeWay(), c.way) << r.VolumeText();
    const bool faceFault = std::string(c.named).find('"') == std::string::npos;
    if (faceFault) {
      ASSERT_EQ(r.GetNotes().size(), 1u) << r.SummaryText(path);
      EXPECT_EQ(r.GetNotes()[0].id, c.named);
      EXPECT_NE(r.SummaryText(path).find("体积取自地上各空间的Volume之和"), std::string::npos) << r.SummaryText(path);
    } else {
      EXPECT_NE(r.VolumeText().find(c.named), std::string::npos) << r.VolumeText();
    }
    SEBuilding& b = read.Building();
    if (c.volume > 0.0) {
      EXPECT_TRUE(b.IsVolumeKnown());
      ExpectFigure(b.CalVolumeAboveGround(), c.volume, "volume by the spaces' Volume, m³");
    } else if (c.volume == -1.0) {
      EXPECT_FALSE(b.IsVolumeKnown());
      EXPECT_EQ(b.CalVolumeAboveGround(), 0.0) << "no number from a shell that does not close";
    }
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// ---- through the host ----


// The number printed right after `label` in `out`; NaN when the label is missing.
double Figure(const std::string& out, const std::string& label) {
  const size_t at = out.find(label);
  if (at == std::string::npos)
    return std::numeric_limits<double>::quiet_NaN();
  size_t end = at + label.size();
  while (end < out.size() && std::string("+-.0123456789e").find(out[end]) != std::string::npos)
    ++end;
  double v = 0.0;
  if (!ParseDouble(out.substr(at + label.size(), end - at - label.size()), v))
    return std::numeric_limits<double>::quiet_NaN();
  return v;
}

// The text a command printed: from its echo to the next command's echo.
std::string CommandText(const std::string& out, const std::string& name, size_t nth = 0) {
  const std::string echo = "命令: " + name + "\n";
  size_t at = out.find(echo);
  for (; at != std::string::npos && nth > 0; --nth)
    at = out.find(echo, at + 1);
  if (at == std::string::npos)
    return {};
  const size_t begin = at + echo.size() - 1;
  const size_t next = out.find("命令: ", begin);
  return out.substr(begin, next == std::string::npos ? std::string::npos : next - begin);
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

// An installation of our own (the shipped data with the gbXML switch on) and a saved drawing with the
// gbXML file beside it, run by cadhost with a script.
class GbXmlHost : public ::testing::Test {
protected:
  void SetUp() override {
    m_dir = fs::path(GetTempFolder()) /
            ("gbxml-host-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(m_dir);
    m_data = m_dir / "data";
    testsupport::CopyDataFolder(fs::path(VESK_SOURCE_DIR) / "data", m_data);
    std::string ini;
    ASSERT_TRUE(ReadFileBytes((m_data / "sys" / "vesk.ini").string(), ini, nullptr));
    const std::string section = Cp936FromUtf8Lossy("[基本设置]");
    const size_t at = ini.find(section);
    ASSERT_NE(at, std::string::npos);
    ini.insert(ini.find('\n', at) + 1, "LoadGbXml=1\r\n");
    std::ofstream((m_data / "sys" / "vesk.ini").string(), std::ios::binary | std::ios::trunc) << ini;
    m_drawing = m_dir / "plan.dwx";
    fs::copy_file(fs::path(VESK_SOURCE_DIR) / "samples" / "public" / "public-small.dwx", m_drawing);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  HostProcess Run(const std::string& gbxml, const std::string& script, const std::string& modules = ENERGYMODEL_MODULE) {
    std::ofstream(m_dir / "plan.xml", std::ios::binary | std::ios::trunc) << gbxml;
    std::ofstream(m_dir / "run.scr", std::ios::binary | std::ios::trunc) << script;
    return RunHost("--data '" + m_data.string() + "' --load " + modules + " '" + m_drawing.string() +
                       "' --script '" + (m_dir / "run.scr").string() + "'",
                   m_dir.string());
  }

  fs::path m_dir, m_data, m_drawing;
};

// "TJZMJ" and "TWinRatio" as a user runs them, on the box in metres (storey outlines given
// counter-clockwise) and on the office in feet (no storey geometry).
TEST_F(GbXmlHost, area_figures_and_window_ratios_of_two_corpus_files) {
  for (const GFile& f : {BoxMetres(), OfficeFeet()}) {
    SCOPED_TRACE(f.name);
    const GFigures g = f.Figures();
    const HostProcess run = Run(f.Bytes(), "TJZMJ\nTWinRatio\n");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    const std::string areas = CommandText(run.out, "TJZMJ");
    EXPECT_EQ(Count(areas, "GbXml"), 1u) << "a clean import says only how its volume was taken\n" << areas;
    EXPECT_NE(areas.find("体积取自"), std::string::npos) << areas;
    EXPECT_NE(areas.find("个外围护面所围的地上体积"), std::string::npos) << "the corpus files close\n" << areas;
    const struct {
      const char* label;
      double expected;
    } figures[] = {
        {"\n Building Area(m2)=", g.buildingArea}, {"\n Side Area(m2)=", g.walls},
        {"\n Ext Floor Area(m2)=", g.exposedFloors}, {"\n Roof Area(m2)=", g.roofs},
        {"\n Volume Above Ground(m3)=", g.volume},   {"\n Shape Coef=", g.Shape()},
    };
    for (const auto& fig : figures)
      EXPECT_NEAR(Figure(areas, fig.label), fig.expected, std::fmax(1e-6, fig.expected * kRelTol))
          << fig.label << "\n" << areas;
    const std::string ratios = CommandText(run.out, "TWinRatio");
    const struct {
      const char* label;
      int o;
    } rows[] = {{"\n South: ", kSouth}, {"\n North: ", kNorth}, {"\n East: ", kEast}, {"\n West: ", kWest}};
    double walls = 0.0, windows = 0.0;
    for (const auto& r : rows) {
      const std::string line = ratios.substr(ratios.find(r.label));
      const double wall = g.wallsFacing[r.o], win = g.windows[r.o];
      walls += wall;
      windows += win;
      EXPECT_NEAR(Figure(line, "MainArea="), wall, wall * kRelTol) << r.label;
      EXPECT_NEAR(Figure(line, "WinArea="), win, std::fmax(1e-6, win * kRelTol)) << r.label;
      EXPECT_NEAR(Figure(line, "WinRatio="), win / wall, win / wall * kRelTol) << r.label;
    }
    const std::string mean = ratios.substr(ratios.find("\n Mean"));
    EXPECT_NEAR(Figure(mean, "MainArea="), walls, walls * kRelTol);
    EXPECT_NEAR(Figure(mean, "WinArea="), windows, windows * kRelTol);
    const std::string roof = ratios.substr(ratios.find("\n Roof: "));
    EXPECT_NEAR(Figure(roof, "MainArea="), g.roofs, g.roofs * kRelTol);
  }
}

// "TJZMJ" on the stepped wings (gbxml-slabs-on-grade-stepped.xml): two wings of 5 x 8 m, 3 m high,
// 1 m apart, the lower one on a slab on grade at 0.5 m in the first storey, the upper one on a slab on
// grade at 2.0 m in the second. The lower wing's rooms rise past the second storey's level beside
// them: a split level, so each wing is a plan of its own storey and the building area is the two
// floors, not the lower wing counted again in the second storey.
TEST_F(GbXmlHost, the_stepped_wings_measure_each_floor_once) {
  constexpr double kX = 5.0, kY = 8.0, kH = 3.0;
  const double plan = kX * kY;
  const double area = 2.0 * plan, walls = 2.0 * 2.0 * (kX + kY) * kH, roofs = 2.0 * plan, volume = 2.0 * plan * kH;
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(kCorpusDir + "gbxml-slabs-on-grade-stepped.xml", bytes, nullptr));
  const HostProcess run = Run(bytes, "TJZMJ\n");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  const std::string areas = CommandText(run.out, "TJZMJ");
  const struct {
    const char* label;
    double expected;
  } figures[] = {
      {"\n Building Area(m2)=", area}, {"\n Side Area(m2)=", walls},
      {"\n Ext Floor Area(m2)=", 0.0}, {"\n Roof Area(m2)=", roofs},
      {"\n Volume Above Ground(m3)=", volume}, {"\n Shape Coef=", (walls + roofs) / volume},
  };
  for (const auto& fig : figures)
    EXPECT_NEAR(Figure(areas, fig.label), fig.expected, std::fmax(1e-6, fig.expected * kRelTol)) << fig.label << "\n"
                                                                                                     << areas;
}

// A volume the file cannot tell (surfaces that do not close, a space without a plan) prints "－" with
// the shape coefficient over it, never 0, "inf" or "nan"; the summary says why.
TEST_F(GbXmlHost, a_volume_the_file_cannot_tell_prints_a_dash) {
  const GFile f = Edited(BoxWithoutSpaceGeometry(), {{"roof-e", EShellEdit::kLeaveOut}, {"fl-e", EShellEdit::kLeaveOut}});
  const HostProcess run = Run(f.Bytes(), "TJZMJ\n");
  const std::string areas = CommandText(run.out, "TJZMJ");
  EXPECT_NE(areas.find("\n Volume Above Ground(m3)=－\n"), std::string::npos) << areas;
  EXPECT_NE(areas.find("\n Shape Coef=－"), std::string::npos) << areas;
  EXPECT_NE(areas.find("体积无法得出"), std::string::npos) << areas;
  for (const char* bad : {"inf", "nan", "Shape Coef=0"})
    EXPECT_EQ(areas.find(bad), std::string::npos) << bad << "\n" << areas;
}

// The building data stored from such a file ("SJTQ") hold no volume and no shape coefficient, and the
// shape coefficient's check row reads "－" and concludes nothing, where a 0 would pass any limit.
TEST_F(GbXmlHost, the_check_of_a_volume_the_file_cannot_tell_concludes_nothing) {
  const GFile f = Edited(BoxWithoutSpaceGeometry(), {{"roof-e", EShellEdit::kLeaveOut}, {"fl-e", EShellEdit::kLeaveOut}});
  // The sample's project, whose standard holds the check.
  fs::copy_file(fs::path(VESK_SOURCE_DIR) / "samples" / "public" / "qel_workset.ws", m_dir / "qel_workset.ws");
  const HostProcess run = Run(f.Bytes(), "SJTQ\npress 1089\nshow\nOK\nTestRep\n", "ClimateTables,EnergyModel,ProjectOptions");
  const std::string stat = CommandText(run.out, "SJTQ");
  EXPECT_NE(stat.find("体积无法得出"), std::string::npos) << "the summary says why\n" << stat;
  const size_t sum = stat.find(": 合计 ");
  ASSERT_NE(sum, std::string::npos) << stat;
  EXPECT_NE(stat.substr(sum, stat.find('\n', sum) - sum).find("－"), std::string::npos) << "the total volume\n" << stat;
  const std::string rows = CommandText(run.out, "TestRep");
  const size_t at = rows.find("\n体形系数 | ");
  ASSERT_NE(at, std::string::npos) << rows;
  const std::string row = rows.substr(at + 1, rows.find('\n', at + 1) - at - 1);
  EXPECT_EQ(row.find("体形系数 | －"), 0u) << row;
  EXPECT_NE(row.find("建筑体积无法得出"), std::string::npos) << row;
  EXPECT_NE(row.find("未知结论"), std::string::npos) << row;
}

// A closed shell whose volume no building of its area has (one room of 20 x 20 m, 0.2 m high: 80 m³
// under 400 m² times 0.5 m): "SJTQ" stores no volume and no shape coefficient (10.2 otherwise) and
// says why, and the check row concludes nothing.
TEST_F(GbXmlHost, the_building_data_keep_no_volume_no_building_has) {
  GFile f;
  f.name = "low-box.xml";
  const std::vector<P2> plan = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
  f.storeys = {{"L1", "Level 1", 0.0, plan}};
  const GSpace room = f.Room("sp1", "L1", "1-Hall", plan, 0.0, 0.2);
  RoomWalls(f, room, {0, 1, 2, 3}, {});
  f.Face("slab", "SlabOnGrade", {"sp1"}, GFile::Flat(plan, 0, false));
  f.Face("roof", "Roof", {"sp1"}, GFile::Flat(plan, 0.2, true));
  fs::copy_file(fs::path(VESK_SOURCE_DIR) / "samples" / "public" / "qel_workset.ws", m_dir / "qel_workset.ws");
  const HostProcess run = Run(f.Bytes(), "SJTQ\npress 1089\nshow\nOK\nTestRep\n", "ClimateTables,EnergyModel,ProjectOptions");
  const std::string stat = CommandText(run.out, "SJTQ");
  EXPECT_NE(stat.find("体积与体形系数无法计算: 地上体积80.000 m3小于建筑面积400.00 m2乘以0.5 m"), std::string::npos) << stat;
  const std::string rows = CommandText(run.out, "TestRep");
  const size_t at = rows.find("\n体形系数 | ");
  ASSERT_NE(at, std::string::npos) << rows;
  const std::string row = rows.substr(at + 1, rows.find('\n', at + 1) - at - 1);
  EXPECT_EQ(row.find("体形系数 | －"), 0u) << row;
  EXPECT_NE(row.find("未知结论"), std::string::npos) << row;
}

// A shell that does not close (a roof left out) takes the spaces' declared Volume, net of walls and
// floors: the shape coefficient's check row says that its volume is the spaces' net volume, so that
// its coefficient is overstated, whatever it concludes.
TEST_F(GbXmlHost, the_check_of_a_net_volume_says_so_in_its_row) {
  const GFile f = Edited(BoxMetres(), {{"roof-e", EShellEdit::kLeaveOut}});
  fs::copy_file(fs::path(VESK_SOURCE_DIR) / "samples" / "public" / "qel_workset.ws", m_dir / "qel_workset.ws");
  const HostProcess run = Run(f.Bytes(), "SJTQ\npress 1089\nshow\nOK\nTestRep\n", "ClimateTables,EnergyModel,ProjectOptions");
  EXPECT_NE(CommandText(run.out, "SJTQ").find("此为净体积"), std::string::npos) << run.out;
  const std::string rows = CommandText(run.out, "TestRep");
  const size_t at = rows.find("\n体形系数 | ");
  ASSERT_NE(at, std::string::npos) << rows;
  const std::string row = rows.substr(at + 1, rows.find('\n', at + 1) - at - 1);
  EXPECT_EQ(row.find("体形系数 | －"), std::string::npos) << "a net volume is a figure\n" << row;
  EXPECT_NE(row.find(kNetVolumeText), std::string::npos) << row;
}

// ---- damaged forms ----

// The line (from 1) of the first `<tag>` after `anchor` in `text`: where the file says what a note
// must name.
int LineOfTag(const std::string& text, const std::string& anchor, const std::string& tag) {
  const size_t a = text.find(anchor);
  const size_t at = a == std::string::npos ? a : text.find("<" + tag + ">", a);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no <" << tag << "> after " << anchor;
    return 0;
  }
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// `from` replaced by `to` at its first place after `anchor` in `text`.
std::string Edit(std::string text, const std::string& anchor, const std::string& from, const std::string& to) {
  const size_t a = text.find(anchor);
  const size_t at = a == std::string::npos ? a : text.find(from, a);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no " << from << " after " << anchor;
    return text;
  }
  return text.replace(at, from.size(), to);
}

// A damaged copy of the box in metres, and what the import must say of it: the element named (its
// kind and id), whether it was left out rather than assumed, and whether the envelope figures are
// then incomplete.
struct SDamaged {
  const char* name;
  std::string text;
  const char* element;
  const char* id;
  bool guessed;
  bool incomplete;
  std::string why;
};

std::vector<SDamaged> DamagedForms() {
  const std::string box = BoxMetres().Xml();
  // The south wall of the east room of the ground storey: 6 x 3 m with two windows; its loop's
  // points put on one line, its rectangle kept.
  const std::string wall = "<Surface id=\"sp102-w0\"";
  const size_t at = box.find("<PlanarGeometry>", box.find(wall));
  const size_t end = box.find("</PlanarGeometry>", at) + std::string("</PlanarGeometry>").size();
  std::string flatWall = box;
  flatWall.replace(at, end - at, "<PlanarGeometry>" + GFile::Loop({{4, 0, 0}, {7, 0, 0}, {10, 0, 0}}) + "</PlanarGeometry>");
  return {
      {"a wall without usable geometry", flatWall, "Surface", "sp102-w0", false, true,
       "没有可用的PolyLoop (不足三个张成平面的点): 连同其2个洞口舍去 [围护结构 18.00 m²]"},
      {"a surface naming a missing space", Edit(box, "<Surface id=\"sp201-w3\"", "spaceIdRef=\"sp201\"", "spaceIdRef=\"ghost\""),
       "Surface", "sp201-w3", false, true,
       "AdjacentSpaceId \"ghost\"所指的Space不存在: 按遮挡物 [围护结构 18.00 m²]"},
      {"a space naming a missing storey", Edit(box, "<Space id=\"sp202\"", "buildingStoreyIdRef=\"L2\"", "buildingStoreyIdRef=\"L9\""),
       "Space", "sp202", true, false, "buildingStoreyIdRef \"L9\" 不是可用的BuildingStorey: 按标高归层"},
      {"feet with metric area and volume", Edit(box, "<gbXML", "lengthUnit=\"Meters\"", "lengthUnit=\"Feet\""), "gbXML", "", true,
       false, "lengthUnit \"Feet\"与areaUnit \"SquareMeters\"、volumeUnit \"CubicMeters\": 两种单位制"},
      {"a NaN Area", Edit(box, "<Space id=\"sp101\"", "<Area>24</Area>", "<Area>NaN</Area>"), "Space", "sp101", true, false,
       StrFormat("Area \"NaN\" (第%d行) 不是有限的数: 不取, 取平面的面积", LineOfTag(box, "<Space id=\"sp101\"", "Area"))},
      {"a NaN Tilt", Edit(box, "<Surface id=\"sp101-w0\"", "<Tilt>90</Tilt>", "<Tilt>nan</Tilt>"), "Surface", "sp101-w0", true,
       false,
       StrFormat("Tilt \"nan\" (第%d行) 不是有限的数: 不取, 取面自身的平面", LineOfTag(box, "<Surface id=\"sp101-w0\"", "Tilt"))},
  };
}

// A read moves the progress meter through every Space and Surface and the four closing steps (the
// counts taken from the file's text), and ends it.
TEST(GbXmlCorpus, a_read_moves_the_progress_meter_to_its_end) {
  const std::string text = gbxml_corpus::GridTower(1, 4, 3, 3.0).Bytes();
  auto count = [&](const std::string& tag) {
    long n = 0;
    for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1))
      ++n;
    return n;
  };
  const long steps = count("<Space ") + count("<Surface ") + 4;
  ASSERT_GT(steps, 12 + 4);
  const fs::path dir = fs::path(GetTempFolder()) / ("gbxml-meter-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "grid.xml").string();
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  SEBuilding b;
  CGbXmlReader reader;
  AdsOutCapture out;
  ASSERT_TRUE(ReadGbXmlDocument(reader, path, &b)) << out.Text();
  EXPECT_FALSE(EdProgress().running);
  EXPECT_EQ(EdProgress().label, "正在读入gbXML文件");
  EXPECT_EQ(EdProgress().maxPos, steps);
  EXPECT_EQ(EdProgress().pos, steps);
  fs::remove_all(dir);
}

// Each damaged form is read with exactly one note, which names the element and says what became of
// it; the figures are called incomplete only when envelope was left out.
TEST(GbXmlCorpus, damaged_forms_are_named_once_with_what_became_of_them) {
  const fs::path dir = fs::path(GetTempFolder()) / ("gbxml-damaged-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const SDamaged& d : DamagedForms()) {
    SCOPED_TRACE(d.name);
    const std::string path = (dir / "damaged.xml").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << d.text;
    SEBuilding b;
    CGbXmlReader reader;
    AdsOutCapture out;
    ASSERT_TRUE(ReadGbXmlDocument(reader, path, &b)) << out.Text();
    EXPECT_EQ(out.Text(), "") << "the summary is the caller's to show";
    ASSERT_EQ(reader.GetNotes().size(), 1u) << reader.SummaryText(path);
    const SGbXmlNote& n = reader.GetNotes()[0];
    EXPECT_EQ(n.element, d.element);
    EXPECT_EQ(n.id, d.id);
    EXPECT_EQ(n.guessed, d.guessed);
    EXPECT_EQ(reader.IsIncomplete(), d.incomplete);
    EXPECT_NE(n.Text().find(d.why), std::string::npos) << n.Text();
    EXPECT_EQ(reader.SummaryText(path).find("GbXml模型不完整") != std::string::npos, d.incomplete);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// `text` with the content of the first <tag> after `anchor` replaced by `value`.
std::string SetChild(const std::string& text, const std::string& anchor, const std::string& tag, const std::string& value) {
  const std::string open = "<" + tag + ">", close = "</" + tag + ">";
  const size_t a = text.find(anchor);
  const size_t at = a == std::string::npos ? a : text.find(open, a);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no " << open << " after " << anchor;
    return text;
  }
  const size_t begin = at + open.size();
  return std::string(text).replace(begin, text.find(close, begin) - begin, value);
}

// Every number of a space, a surface's rectangle and an opening's rectangle that is not one finite
// number read whole is refused and named once as assumed, with its text and line: NaN in its spellings,
// an infinity, a number beyond a double, and what a reading of the leading digits would have taken
// for a number (a decimal comma "90,5" for 90, "2.4e2x" for 240, a word or an empty text for 0). It is
// never carried into the model, and neither is an opening's rectangle of no size: the figures stay
// those of the file's own geometry, the generator's sums.
TEST(GbXmlCorpus, numbers_that_are_not_finite_are_refused_named_and_leave_the_figures_whole) {
  const GFile box = BoxMetres();
  const std::string text = box.Xml();
  const GFigures g = box.Figures();
  const fs::path dir = fs::path(GetTempFolder()) / ("gbxml-nonfinite-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  struct SCase {
    const char* element;
    const char* id;
    const char* tag;
    std::string value;
    std::string why; // the note's text; its value and line are named before it unless it names them
  };
  std::vector<SCase> cases = {
      {"Space", "sp101", "Area", "NaN", ": 不取, 取平面的面积"},
      {"Space", "sp102", "Volume", "inf", ": 不取, 高度取自其表面"},
      {"Surface", "sp101-w0", "Tilt", "nan", ": 不取, 取面自身的平面"},
      {"Surface", "sp102-w1", "Tilt", "-NaN", ": 不取, 取面自身的平面"},
      {"Surface", "roof-w", "Tilt", "NAN", ": 不取, 取面自身的平面"},
      {"Surface", "sp101-w2", "Azimuth", "-inf", ": 不取, 取面自身的平面"},
      {"Surface", "sp202-w0", "Width", "1e999", ": 不取, 取面自身的平面"},
      {"Surface", "slab-e", "Height", "INFINITY", ": 不取, 取面自身的平面"},
      {"Opening", "sp101-w0-o0", "Tilt", "nan", ": 不取, 尺寸取自洞口轮廓"},
      {"Opening", "sp102-w0-o1", "Azimuth", "inf", ": 不取, 尺寸取自洞口轮廓"},
      {"Opening", "sp201-w3-o0", "Width", "NaN", ": 不取, 尺寸取自洞口轮廓"},
      {"Opening", "sp202-w1-o0", "Height", "-1e400", ": 不取, 尺寸取自洞口轮廓"},
  };
  // The texts a reading of the leading digits takes for numbers, in every value of the table.
  const size_t nonFinite = cases.size();
  for (size_t k = 0; k < nonFinite; ++k)
    for (const char* bad : {"comma", "", "abc", "2.4e2x"}) {
      SCase c = cases[k];
      if (std::string(bad) == "comma") {
        // The value the file gives, written with a decimal comma.
        const std::string anchor = "<" + std::string(c.element) + " id=\"" + c.id + "\"";
        const size_t open = text.find("<" + std::string(c.tag) + ">", text.find(anchor)) + std::string(c.tag).size() + 2;
        c.value = text.substr(open, text.find('<', open) - open);
        const size_t dot = c.value.find('.');
        c.value = dot == std::string::npos ? c.value + ",5" : c.value.replace(dot, 1, ",");
      } else {
        c.value = bad;
      }
      cases.push_back(c);
    }
  // A rectangle of no size: the opening keeps the size of its loop.
  cases.push_back({"Opening", "sp201-w3-o0", "Width", "0", "RectangularGeometry的Width或Height不大于0: 不取, 尺寸取自洞口轮廓"});
  cases.push_back({"Opening", "sp102-w0-o1", "Height", "-2", "RectangularGeometry的Width或Height不大于0: 不取, 尺寸取自洞口轮廓"});
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(c.element) + " " + c.id + " " + c.tag + "=" + c.value);
    const std::string anchor = "<" + std::string(c.element) + " id=\"" + c.id + "\"";
    const std::string why = c.why[0] == ':' ? StrFormat("%s \"%s\" (第%d行) 不是有限的数", c.tag, c.value.c_str(),
                                                       LineOfTag(text, anchor, c.tag)) + c.why
                                            : c.why;
    const std::string path = (dir / "nonfinite.xml").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << SetChild(text, anchor, c.tag, c.value);
    CFigureRead read;
    ASSERT_TRUE(read.Read(path)) << read.Out();
    EXPECT_EQ(read.Out(), "") << "the summary is the caller's to show";
    const std::vector<SGbXmlNote>& notes = read.Reader().GetNotes();
    ASSERT_EQ(notes.size(), 1u) << read.Reader().SummaryText(path);
    EXPECT_EQ(notes[0].element, c.element);
    EXPECT_EQ(notes[0].id, c.id);
    EXPECT_TRUE(notes[0].guessed);
    EXPECT_EQ(notes[0].why, why);
    EXPECT_FALSE(read.Reader().IsIncomplete());
    ExpectFigures(read.Building(), g);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// ---- what is not the file's building ----

GFile WithoutOpening(GFile f, const std::string& id) {
  for (GSurface& s : f.surfaces)
    s.openings.erase(std::remove_if(s.openings.begin(), s.openings.end(), [&](const GOpening& o) { return o.id == id; }),
                     s.openings.end());
  return f;
}
GFile WithoutSurface(GFile f, const std::string& id) {
  f.surfaces.erase(std::remove_if(f.surfaces.begin(), f.surfaces.end(), [&](const GSurface& s) { return s.id == id; }),
                   f.surfaces.end());
  return f;
}
GSurface& SurfaceOf(GFile& f, const std::string& id) {
  return *std::find_if(f.surfaces.begin(), f.surfaces.end(), [&](const GSurface& s) { return s.id == id; });
}
// The box in metres with one more opening in the surface `host`: the part [s0, s1] x [t0, t1] of the
// face (Part), or the points given.
GFile WithOpening(const std::string& host, const std::string& id, double s0, double s1, double t0, double t1) {
  GFile f = BoxMetres();
  GSurface& s = SurfaceOf(f, host);
  s.openings.push_back({id, "FixedWindow", GFile::Part(s.pts, s0, s1, t0, t1)});
  return f;
}
GFile WithOpening(const std::string& host, const std::string& id, const std::vector<P3>& pts) {
  GFile f = BoxMetres();
  SurfaceOf(f, host).openings.push_back({id, "FixedWindow", pts});
  return f;
}
// `text` with the first Coordinate of the PlanarGeometry after `anchor` written as `value`; `line`
// comes back as its line.
std::string WithCoordinate(const std::string& text, const std::string& anchor, const std::string& value, int& line) {
  const size_t geometry = text.find("<PlanarGeometry>", text.find(anchor));
  const size_t open = text.find("<Coordinate>", geometry) + std::string("<Coordinate>").size();
  line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(open), '\n'));
  return std::string(text).replace(open, text.find('<', open) - open, value);
}

// Hand-made faults of the box in metres, each as a user's file has it: an opening that does not fit
// its wall (larger than the wall, beyond its end, in another wall's plane, inside the room, over
// another opening, given twice), a surface given twice (and the exporters' form of one interior face
// written once for each room it parts), a face whose Tilt and Azimuth turn it out of its own plane,
// and numbers that hold none (a decimal comma, an empty text, a word, a number with a tail) in a
// roof's, an opening's and a space's Coordinate and in a storey's Level. Each is named (the element,
// its id and what is wrong, with the text and line of a number), counted once or not at all, and the
// figures are those of the building the file gives without it, the generator's sums (Tilt, Azimuth,
// Volume, Area and the rectangles' sizes: numbers_that_are_not_finite_...).
TEST(GbXmlCorpus, faults_of_a_file_are_named_and_never_counted) {
  const fs::path dir = fs::path(GetTempFolder()) / ("gbxml-faults-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  struct SNote {
    const char* element;
    std::string id;
    bool guessed;
    std::string why; // a part of the note's text
  };
  struct SCase {
    std::string name;
    std::string text;
    std::vector<SNote> notes; // the first notes, in order
    size_t count;             // how many notes in all (0: at least those)
    bool incomplete;
    std::optional<GFile> read; // the building read, for its figures; none when they are not checked
  };
  GFile box = BoxMetres();
  const std::string boxText = box.Xml();
  // The south wall of the west room (4 x 3 m, y = 0) and its window (x 1.2 to 2.8 m, z 0.9 to 2.4 m).
  const std::vector<P3> window = SurfaceOf(box, "sp101-w0").openings[0].pts;
  auto moved = [&](double dx, double dy) {
    std::vector<P3> pts = window;
    for (P3& p : pts)
      p = {p.x + dx, p.y + dy, p.z};
    return pts;
  };
  std::vector<SCase> cases = {
      // 4.8 x 3.6 m over the 4 x 3 m wall: past its ends (west, into no face) and its top (into the
      // wall of the storey above, which lies in its plane).
      {"an opening larger than its wall", WithOpening("sp101-w0", "big", -0.1, 1.1, 0.0, 1.2).Xml(),
       {{"Opening", "big", false, "洞口不在所在面上: 超出所在Surface \"sp101-w0\"的轮廓"}}, 1, true, box},
      {"an opening beyond its wall's end", WithOpening("sp101-w0", "far", 3.0, 3.2, 0.3, 0.8).Xml(),
       {{"Opening", "far", false, "超出所在Surface \"sp101-w0\"的轮廓8.800 m"}}, 1, true, box},
      // The east wall's window, given again under the south wall.
      {"an opening in another wall's plane",
       WithOpening("sp101-w0", "east", SurfaceOf(box, "sp102-w1").openings[0].pts).Xml(),
       {{"Opening", "east", false, "离所在Surface \"sp101-w0\"的平面"}}, 1, true, box},
      {"an opening inside the room", WithOpening("sp101-w0", "inside", moved(0.0, 3.0)).Xml(),
       {{"Opening", "inside", false, "离所在Surface \"sp101-w0\"的平面3.000 m"}}, 1, true, box},
      {"an opening over another", WithOpening("sp101-w0", "over", 0.5, 0.9, 0.3, 0.8).Xml(),
       {{"Opening", "over", false, "与同一面上的Opening \"sp101-w0-o0\"重叠1.20 m²"}}, 1, true, box},
      {"an opening given twice", WithOpening("sp101-w0", "again", window).Xml(),
       {{"Opening", "again", false, "与Opening \"sp101-w0-o0\""}}, 1, false, box},
  };
  {
    // The whole wall again, with its window.
    GFile twice = box;
    GSurface copy = SurfaceOf(twice, "sp101-w0");
    copy.id = "sp101-w0-again";
    copy.openings[0].id += "-again";
    twice.surfaces.push_back(copy);
    cases.push_back({"a surface given twice", twice.Xml(),
                     {{"Surface", "sp101-w0-again", false, "与Surface \"sp101-w0\" (第"}, }, 1, false, box});
    cases.push_back({"a slab given twice", Edited(box, {{"slab-e", EShellEdit::kTwice}}).Xml(),
                     {{"Surface", "slab-e-again", false, "的多边形相同: 只计一次, 连同其0个洞口舍去"}}, 1, false, box});
    // The interior wall between the ground-floor rooms, once for each room (the second facing the
    // other way).
    GFile sides = box;
    GSurface& iw = SurfaceOf(sides, "iw1");
    GSurface other = iw;
    iw.spaces = {"sp101"};
    other.id = "iw1-b";
    other.spaces = {"sp102"};
    std::reverse(other.pts.begin(), other.pts.end());
    sides.surfaces.push_back(other);
    cases.push_back({"a face written once for each room it parts", sides.Xml(),
                     {{"Surface", "iw1-b", true, "其所指的Space \"sp102\" 为该面另一侧的空间"}}, 1, false, box});
  }
  // The south wall's Azimuth turned to the east: a normal out of its plane.
  cases.push_back({"angles that turn a face out of its plane",
                   Edit(boxText, "<Surface id=\"sp101-w0\"", "<Azimuth>180</Azimuth>", "<Azimuth>90</Azimuth>"),
                   {{"Surface", "sp101-w0", true, "法向偏离其PolyLoop的平面90.0度: 不取, 取面自身的平面"}}, 1, false, box});
  for (const char* bad : {"6,0", "", "abc", "2.4e2x"}) {
    int line = 0;
    const std::string roof = WithCoordinate(boxText, "<Surface id=\"roof-w\"", bad, line);
    const std::string named = StrFormat("Coordinate \"%s\" (第%d行) 不是有限的数", bad, line);
    cases.push_back({std::string("a roof's Coordinate \"") + bad + "\"", roof,
                     {{"Surface", "roof-w", false, "没有可用的PolyLoop (" + named + "): 连同其0个洞口舍去"}}, 1, true,
                     WithoutSurface(box, "roof-w")});
    const std::string opening = WithCoordinate(boxText, "<Opening id=\"sp101-w0-o0\"", bad, line);
    cases.push_back({std::string("an opening's Coordinate \"") + bad + "\"", opening,
                     {{"Opening", "sp101-w0-o0", false,
                       StrFormat("没有可用的PolyLoop (Coordinate \"%s\" (第%d行) 不是有限的数)", bad, line)}},
                     1, true, WithoutOpening(box, "sp101-w0-o0")});
    // A space without its plan: its surfaces bound nothing, and are named too.
    const std::string space = WithCoordinate(boxText, "<Space id=\"sp101\"", bad, line);
    cases.push_back({std::string("a space's Coordinate \"") + bad + "\"", space,
                     {{"Space", "sp101", false,
                       StrFormat("PlanarGeometry中没有可用的平面 (Coordinate \"%s\" (第%d行) 不是有限的数)", bad, line)}},
                     0, true, std::nullopt});
    // A storey without its level: its spaces stand where their plans are.
    const int levelLine = LineOfTag(boxText, "<BuildingStorey id=\"L2\"", "Level");
    cases.push_back({std::string("a storey's Level \"") + bad + "\"",
                     SetChild(boxText, "<BuildingStorey id=\"L2\"", "Level", bad == std::string("6,0") ? "3,0" : bad),
                     {{"BuildingStorey", "L2", false,
                       StrFormat("Level \"%s\" (第%d行) 不是有限的数: 未建楼层", bad == std::string("6,0") ? "3,0" : bad,
                                 levelLine)},
                      {"Space", "sp201", true, "buildingStoreyIdRef \"L2\" 不是可用的BuildingStorey: 按标高归层"},
                      {"Space", "sp202", true, "buildingStoreyIdRef \"L2\" 不是可用的BuildingStorey: 按标高归层"}},
                     3, false, box});
  }
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (dir / "fault.xml").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
    CFigureRead read;
    ASSERT_TRUE(read.Read(path)) << read.Out();
    const std::vector<SGbXmlNote>& notes = read.Reader().GetNotes();
    const std::string summary = read.Reader().SummaryText(path);
    if (c.count > 0) {
      EXPECT_EQ(notes.size(), c.count) << summary;
    }
    ASSERT_GE(notes.size(), c.notes.size()) << summary;
    for (size_t i = 0; i < c.notes.size(); ++i) {
      EXPECT_EQ(notes[i].element, c.notes[i].element) << summary;
      EXPECT_EQ(notes[i].id, c.notes[i].id) << summary;
      EXPECT_EQ(notes[i].guessed, c.notes[i].guessed) << summary;
      EXPECT_NE(notes[i].why.find(c.notes[i].why), std::string::npos) << notes[i].why;
    }
    EXPECT_EQ(read.Reader().IsIncomplete(), c.incomplete) << summary;
    if (c.read)
      ExpectFigures(read.Building(), c.read->Figures());
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// A room of 10 x 6 m, 3 m high, whose south wall jogs north by `depth` m half way along (its plan
// turns twice there): the jog's face, `depth` wide and 3 m high, is a face of the file whatever the
// drawing's snap (the figures are read under the architecture's 50 mm wall snap). Read whole, with
// the figures of its polygons, the jog's wall among the walls.
TEST(GbXmlCorpus, a_wall_jog_narrower_than_the_snap_is_read_as_a_wall) {
  const fs::path dir = fs::path(GetTempFolder()) / ("gbxml-jog-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const double depth : {0.001, 0.02, 0.05}) {
    SCOPED_TRACE(depth);
    GFile f;
    f.name = "jog.xml";
    f.storeys = {{"L1", "Level 1", 0.0, {}}};
    const GSpace room = f.Room("r", "L1", "101-Room", {{0, 0}, {5, 0}, {5, depth}, {10, depth}, {10, 6}, {0, 6}}, 0.0, 3.0);
    RoomWalls(f, room, {0, 1, 2, 3, 4, 5}, {{{0.3, 0.7, 0.3, 0.8}}, {}, {{0.3, 0.7, 0.3, 0.8}}});
    f.Face("slab", "SlabOnGrade", {"r"}, GFile::Flat(room.plan, 0.0, false));
    f.Face("roof", "Roof", {"r"}, GFile::Flat(room.plan, 3.0, true));
    const std::string path = (dir / f.name).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << f.Xml();
    CFigureRead read;
    ASSERT_TRUE(read.Read(path)) << read.Out();
    EXPECT_TRUE(read.Reader().GetNotes().empty()) << read.Reader().SummaryText(path);
    EXPECT_EQ(read.Reader().GetVolumeWay(), CGbXmlReader::EVolumeWay::kShell) << read.Reader().VolumeText();
    int walls = 0;
    for (int i = 0; i < read.Building().GetStoreys().Length(); ++i)
      walls += read.Building().GetStoreys()[i].GetWalls().Length();
    EXPECT_EQ(walls, 6);
    ExpectFigures(read.Building(), f.Figures());
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// The box of 10.5 x 8.5 x 3.2 m written with decimal commas, as a program that writes numbers in its
// machine's locale writes them: read by the leading digits it would be a box of 10 x 8 x 3 m (walls of
// 108 m² for 121.6, a volume of 240 m³ for 285.6). Its spaces' plans hold no number, so no space can
// be made: the file is refused, naming the Coordinate, its text and its line, and the building stays
// empty.
TEST(GbXmlCorpus, a_file_written_with_decimal_commas_is_refused_naming_the_numbers) {
  GFile f;
  f.name = "comma.xml";
  f.storeys = {{"L1", "Level 1", 0.0, {}}};
  const GSpace room = f.Room("r", "L1", "101-Room", {{0, 0}, {10.5, 0}, {10.5, 8.5}, {0, 8.5}}, 0.0, 3.2);
  RoomWalls(f, room, {0, 1, 2, 3}, {{{0.3, 0.7, 0.3, 0.8}}});
  f.Face("slab", "SlabOnGrade", {"r"}, GFile::Flat(room.plan, 0.0, false));
  f.Face("roof", "Roof", {"r"}, GFile::Flat(room.plan, 3.2, true));
  std::string text = f.Xml();
  // Every decimal point inside an element's text a comma.
  for (size_t at = text.find('>'); at != std::string::npos; at = text.find('>', at + 1)) {
    const size_t end = text.find('<', at);
    if (end == std::string::npos)
      break;
    std::replace(text.begin() + static_cast<std::ptrdiff_t>(at), text.begin() + static_cast<std::ptrdiff_t>(end), '.',
                 ',');
  }
  int line = 0;
  WithCoordinate(text, "<Space id=\"r\"", "", line);
  const fs::path dir = fs::path(GetTempFolder()) / ("gbxml-comma-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / f.name).string();
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  CFigureRead read;
  EXPECT_FALSE(read.Read(path));
  EXPECT_NE(read.Out().find("GbXml文件的Building节点中没有可用的空间!"), std::string::npos) << read.Out();
  // The plan's second point is the first with a comma: (10,5 0 0).
  EXPECT_NE(read.Out().find(StrFormat("跳过: Space id=\"r\" 第%d行: PlanarGeometry中没有可用的平面 (Coordinate \"10,5\" "
                                      "(第%d行) 不是有限的数)",
                                      line - 2, line)),
            std::string::npos)
      << read.Out();
  EXPECT_EQ(read.Building().GetStoreys().Length(), 0);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// Through the host, with the figures asked twice: the note once, then a line that it stands; both
// commands fail, so the script does.
class GbXmlHostDamaged : public GbXmlHost, public ::testing::WithParamInterface<int> {};

TEST_P(GbXmlHostDamaged, the_note_is_printed_once_and_the_script_fails) {
  const SDamaged d = DamagedForms()[static_cast<size_t>(GetParam())];
  SCOPED_TRACE(d.name);
  const HostProcess run = Run(d.text, "TJZMJ\nTJZMJ\n");
  EXPECT_NE(run.status, 0) << run.out;
  EXPECT_EQ(Count(run.out, d.why), 1u) << run.out;
  EXPECT_EQ(Count(run.out, "GbXml模型不完整"), d.incomplete ? 1u : 0u) << run.out;
  const std::string second = CommandText(run.out, "TJZMJ", 1);
  EXPECT_NE(second.find("(清单见前)"), std::string::npos) << second;
  EXPECT_EQ(second.find("模型不完整!") != std::string::npos, d.incomplete) << second;
  EXPECT_FALSE(std::isnan(Figure(second, "\n Shape Coef="))) << "the figures are still printed\n" << second;
}

INSTANTIATE_TEST_SUITE_P(GbXml, GbXmlHostDamaged, ::testing::Range(0, 6));

// A file cut short cannot be read: the command says so, takes the drawing instead, and fails.
TEST_F(GbXmlHost, a_truncated_file_fails_the_command) {
  const std::string box = BoxMetres().Xml();
  const HostProcess run = Run(box.substr(0, box.size() / 2), "TJZMJ\n");
  EXPECT_NE(run.status, 0) << run.out;
  EXPECT_EQ(Count(run.out, "GbXml文件无效"), 1u) << run.out;
  EXPECT_FALSE(std::isnan(Figure(run.out, "\n Shape Coef="))) << "the drawing's figures\n" << run.out;
}


// A file that yields no space, beside a drawing without a building: neither gives a model. The
// command says why of both and fails, where the script used to run on as if it had figures.
TEST_F(GbXmlHost, a_file_without_a_usable_space_over_an_empty_drawing_fails_with_the_model_error) {
  ASSERT_EQ(NewArchDrawing()->saveAs(m_drawing.string().c_str()), Acad::eOk);
  // Every space's footprint lies on a line: no space can be made.
  std::string box = BoxMetres().Xml();
  for (size_t at = box.find("<Space "); at != std::string::npos; at = box.find("<Space ", at + 1)) {
    const size_t begin = box.find("<PlanarGeometry>", at), end = box.find("</PlanarGeometry>", begin);
    box.replace(begin, end - begin, "<PlanarGeometry>" + GFile::Loop({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
  }
  const HostProcess run = Run(box, "TJZMJ\n");
  EXPECT_NE(run.status, 0) << run.out;
  const std::string text = CommandText(run.out, "TJZMJ");
  EXPECT_EQ(Count(text, "GbXml文件的Building节点中没有可用的空间!"), 1u) << text;
  EXPECT_EQ(Count(text, "没有可用的平面"), 4u) << "each space named\n" << text;
  EXPECT_NE(text.find("\n楼层表不正确!\n模型错误!"), std::string::npos) << text;
  EXPECT_TRUE(std::isnan(Figure(text, "\n Shape Coef="))) << "no figures without a model\n" << text;
}

// ---- the faults of real exporters' files, in small files of our own ----
//
// Each file of tests/core/model/data is written by hand in the forms real exporters write (all in
// metres, boxes of whole metres, so that the volume is worked out by hand below):
//   gbxml-basement-at-site-level.xml   a 10 x 8 m storey from 100 to 103 m at the site's absolute
//                                      elevations, its west half over a basement from 97 to 100 m of
//                                      UndergroundWall and UndergroundSlab surfaces, its east half on a
//                                      slab on grade: the shell closes;
//   gbxml-open-shell-space-volumes.xml two 10 x 8 m storeys at 0 and 3.5 m whose spaces reach a ceiling
//                                      3 m above their floor (Volume 240 each); the roof is missing;
//   gbxml-open-shell-volume-missing.xml the same with the upper space's Volume left out;
//   gbxml-slabs-on-grade-stepped.xml   a 5 x 8 m wing on a slab on grade at 0.5 m and, 1 m beside it on
//                                      the terrace above, a 5 x 8 m wing on a slab on grade at 2.0 m in
//                                      the storey above, each 3 m high: the shell closes.
struct SRealFile {
  const char* file;
  bool volumeKnown;
  double volume;       // m³ above grade, worked out by hand
  double extFloor;     // m² of floors over outside air
  double sideArea;     // m² of exterior walls above ground
  const char* route;   // what the summary says of the volume
  double buildingArea; // m², the storeys' plans (each floor once)
  double perimeter;    // m, the storeys' outlines
};

const SRealFile kRealFiles[] = {
    // Grade is the slab on grade at 100 m: above it the storey, 10 x 8 x 3 = 240 m³; the basement's
    // 5 x 8 x 3 = 120 m³ under it is no volume above ground (counted from the lowest storey, 97 m, it
    // would be 360 m³). Walls: the two halves' south, north and outer sides, (5 + 5 + 8) x 3 x 2 = 108 m².
    // Plans: the storey's 10 x 8 = 80 m² and the basement's 5 x 8 = 40 m² (outlines 36 m and 26 m).
    {"gbxml-basement-at-site-level.xml", true, 240.0, 0.0, 108.0, "外围护面所围的地上体积 (室外地面标高100.000 m, 取自SlabOnGrade面)",
     120.0, 62.0},
    // The surfaces do not close; the spaces declare 240 + 240 = 480 m³ (the plans times the storeys'
    // 3.5 m would give 560 m³). Walls: 2 x (10 + 8) x 3.5 x 2 = 252 m².
    // Plans: 2 x 10 x 8 = 160 m² (outlines 2 x 36 m).
    {"gbxml-open-shell-space-volumes.xml", true, 480.0, 0.0, 252.0, "体积取自地上各空间的Volume之和", 160.0, 72.0},
    // ... and with a space that declares none, no volume at all.
    {"gbxml-open-shell-volume-missing.xml", false, 0.0, 0.0, 252.0, "且1个地上空间未给出Volume", 160.0, 72.0},
    // Grade is the lower slab on grade (0.5 m); both wings stand above it: 5 x 8 x 3 x 2 = 240 m³. The
    // upper wing's slab lies on the earth in the storey above the first: no floor over outside air (as
    // one it would add 40 m²). Walls: 2 x (5 + 8) x 2 x 3 = 156 m². Each wing is the plan of its own
    // storey only, 2 x 5 x 8 = 80 m² (outlines 2 x 26 m): the lower wing rises 1.5 m past the upper
    // storey's level beside it, a split level, not through it (in its outline the area was 120 m²).
    {"gbxml-slabs-on-grade-stepped.xml", true, 240.0, 0.0, 156.0, "外围护面所围的地上体积 (室外地面标高0.500 m, 取自SlabOnGrade面)",
     80.0, 52.0},
};

class GbXmlRealFile : public ::testing::TestWithParam<SRealFile> {};

TEST_P(GbXmlRealFile, the_volume_above_grade_is_true_or_unknown_and_slabs_on_grade_are_ground) {
  const SRealFile& f = GetParam();
  CFigureRead read;
  ASSERT_TRUE(read.Read(kCorpusDir + f.file)) << read.Out();
  SEBuilding& b = read.Building();
  EXPECT_NE(read.Reader().VolumeText().find(f.route), std::string::npos) << read.Reader().VolumeText();
  EXPECT_EQ(b.IsVolumeKnown(), f.volumeKnown);
  if (f.volumeKnown)
    ExpectFigure(b.CalVolumeAboveGround(), f.volume, "volume above ground, m³");
  ExpectFigure(b.CalExtFloorArea().value(), f.extFloor, "floors over outside air, m²");
  ExpectFigure(b.CalSideArea(), f.sideArea, "exterior walls, m²");
  ExpectFigure(b.CalBuildingArea(), f.buildingArea, "building area, m²");
  double perimeter = 0.0;
  for (int i = 0; i < b.GetStoreys().Length(); ++i)
    perimeter += b.GetStoreys()[i].CalExtPerimeter();
  ExpectFigure(perimeter, f.perimeter, "storey outlines, m");
}

INSTANTIATE_TEST_SUITE_P(HandWritten, GbXmlRealFile, ::testing::ValuesIn(kRealFiles),
                         [](const ::testing::TestParamInfo<SRealFile>& i) {
                           std::string name = i.param.file;
                           name = name.substr(6, name.size() - 10); // without "gbxml-" and ".xml"
                           for (char& c : name)
                             if (c == '-')
                               c = '_';
                           return name;
                         });

} // namespace

} // namespace GbXmlCorpusCases
