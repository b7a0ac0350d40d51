// GbXmlRoundTripTest.cpp - what DCGB writes reads back as the building it was written from. Three
// buildings, each run once for the whole program (cadhost on two cores under the sanitizers is slow):
// both shipped samples (a bay window with glazed sides, a corner window, a balcony, a sloped roof with
// a dormer; columns, a skylight) and the L-shaped trial block of the sample generator (a bay window
// with side panels, overhangs and louvres, doors of every kind, a wall between dwellings, a turned
// north, three storeys). Each is exported through cadhost, the file checked against the published
// gbXML schema by libxml2's own validator (xmllint --schema, test only), then read as the model of an
// empty drawing beside it ("LoadGbXml=1"): every figure command, the check rows, the building data and
// the compliance report (read by the office layer's document model) print the same before and after,
// and the file the read model exports again is the file it was read from; the file drawn by DRGB into
// an empty drawing measures as the original drawing does. The samples' figures are held against those worked out from their dimensions as well (tests/core/model/SampleFigures.h).
#include "core/model/SampleFigures.h"
#include "viewer/GbXmlSchema.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "host/cases/HostProcess.h"
#include "office/WordApp.h"
#include "office/WordDocument.h"
#include "support/DataFolderCopy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path kSource = VESK_SOURCE_DIR;

// The commands each building runs before and after, in order; the building data are stored ("SJTQ")
// before the report ("JNBG"), as the main job does.
const char* const kFigureCommands[] = {"TEncArea", "TestSC", "TestKD", "GCL", "GMTJ", "TJZMJ", "TWinRatio", "TestRep"};
constexpr const char* kScript = "TEncArea\nTestSC\nTestKD\nGCL\nGMTJ\nTJZMJ\nTWinRatio\nTestRep\n"
                                "SJTQ\npress 1089\nOK\nJNBG\n0\n";
constexpr const char* kPlugIns = "ClimateTables,EnergyModel,ProjectOptions,ComplianceBook,SceneViewer";
// The report the compliance book writes beside the drawing.
constexpr const char* kReportName = "建筑节能计算报告.docx";

// The number printed right after `label` in `text` (searched from `from`); NaN when missing.
double FigureAfter(const std::string& text, const std::string& label, size_t from = 0) {
  const size_t at = text.find(label, from);
  if (at == std::string::npos)
    return std::numeric_limits<double>::quiet_NaN();
  size_t end = at + label.size();
  while (end < text.size() && std::string("+-.0123456789e").find(text[end]) != std::string::npos)
    ++end;
  double v = 0.0;
  return ParseDouble(text.substr(at + label.size(), end - at - label.size()), v) ? v
                                                                                 : std::numeric_limits<double>::quiet_NaN();
}

// The text a command printed: from its echo to the next command's echo.
std::string CommandText(const std::string& out, const std::string& name) {
  const std::string echo = "命令: " + name + "\n";
  const size_t at = out.find(echo);
  if (at == std::string::npos)
    return {};
  const size_t begin = at + echo.size() - 1;
  const size_t next = out.find("命令: ", begin);
  return out.substr(begin, next == std::string::npos ? std::string::npos : next - begin);
}

// The text without the lines the model of a file adds (which file, how its volume was taken) and
// with the run's own folder named alike in both runs.
std::string Comparable(std::string text, const std::string& folder) {
  text = std::regex_replace(text, std::regex("\n GbXml文件 [^\n]*"), "");
  for (size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
    text.replace(at, folder.size(), "<folder>");
  return text;
}

// The report's text, its date line left out (two runs may straddle midnight).
std::string ReportText(const fs::path& docx) {
  office::WordApp reader;
  const std::shared_ptr<office::Document> doc = reader.OpenDocument(docx.string());
  if (!doc)
    return "(the document cannot be read)";
  return std::regex_replace(doc->Text(), std::regex("报告日期：[^\r\n]*"), "");
}

// Every figure of "TJZMJ" and "TWinRatio" by a name of its own, in print order.
struct SFigures {
  std::vector<std::pair<std::string, double>> values;
};

SFigures Figures(const std::string& out) {
  SFigures f;
  const std::string areas = CommandText(out, "TJZMJ");
  for (const char* label : {"Building Area(m2)=", "Side Area(m2)=", "Ext Floor Area(m2)=", "Roof Area(m2)=",
                            "Volume Above Ground(m3)=", "Add Volume(m3)=", "Add ext SurfArea(m2)=", "Shape Coef="})
    f.values.emplace_back(label, FigureAfter(areas, std::string("\n ") + label));
  const std::string ratios = CommandText(out, "TWinRatio");
  for (const char* row : {"\n South: ", "\n North: ", "\n East: ", "\n West: ", "\n Mean", "\n Roof: "}) {
    const size_t at = ratios.find(row);
    for (const char* what : {"MainArea=", "WinArea=", "WinRatio="})
      f.values.emplace_back(std::string(row + 2) + what,
                            at == std::string::npos ? std::numeric_limits<double>::quiet_NaN() : FigureAfter(ratios, what, at));
  }
  return f;
}

// The same figures worked out from a sample's dimensions.
SFigures WorkedOut(const SSampleFigures& s) {
  SFigures f;
  for (double v : {s.buildingArea, s.sideArea, s.extFloorArea, s.roofArea, s.volume, s.addVolume, s.addSurfArea,
                   s.ShapeCoef()})
    f.values.emplace_back("", v);
  for (const SSampleFigures::SRatioRow& r : s.rows)
    for (double v : {r.envelope, r.window, r.window / r.envelope})
      f.values.emplace_back("", v);
  return f;
}

bool Near(double got, double want) { return std::fabs(got - want) <= kSampleFigureTol * std::fabs(want) + 1e-6; }

struct SBuilding {
  const char* name;
  const char* sampleFolder; // the folder of a shipped sample; null for the trial block
  const char* drawing;
  SSampleFigures (*figures)(); // null: no worked-out figures
};

const SBuilding kBuildings[] = {
    {"residential", "residential", "residential-2storey.dwx", ResidentialSampleFigures},
    {"public", "public", "public-small.dwx", PublicSampleFigures},
    {"trial", nullptr, "trial.dwx", nullptr},
};

// What one building's round trip left: both runs' output, the exported and re-exported files.
struct SRoundTrip {
  fs::path dir;
  HostProcess first, second, made;
  HostProcess drawn; // DRGB of the export into an empty drawing, then its area and ratio figures
  std::string exported, reexported;
  std::string setupError;
  ~SRoundTrip() {
    std::error_code ec;
    if (!dir.empty())
      fs::remove_all(dir, ec);
  }
};

std::unique_ptr<SRoundTrip> RunRoundTrip(const SBuilding& b) {
  auto run = std::make_unique<SRoundTrip>();
  run->dir = fs::path(GetTempFolder()) / ("gbxml-roundtrip-" + std::to_string(::getpid()) + "-" + b.name);
  fs::remove_all(run->dir);
  const fs::path original = run->dir / "original", read = run->dir / "read", again = run->dir / "again",
                 drawn = run->dir / "drawn";
  for (const fs::path& d : {original, read, again, drawn})
    fs::create_directories(d);
  // The drawing and its project settings: a sample's own; the trial block drawn by the generator with
  // the residential sample's settings (its opening types name the block's labels).
  if (b.sampleFolder) {
    for (const char* f : {b.drawing, "qel_workset.ws"})
      fs::copy_file(kSource / "samples" / b.sampleFolder / f, original / f);
  } else {
    int raw = 0;
    const std::string gen = std::string(VESK_SAMPLEGEN_PATH) + " trial '" + (original / b.drawing).string() + "' 2>&1";
    const std::string out = RunCommand(gen, raw);
    if (raw != 0 || !fs::exists(original / b.drawing)) {
      run->setupError = "vesk-samplegen trial failed: " + out;
      return run;
    }
    fs::copy_file(kSource / "samples" / "residential" / "qel_workset.ws", original / "qel_workset.ws");
  }
  // The original drawing's figures, then its export (UTF-8, no Chinese: the dialog's defaults).
  const fs::path exported = read / "plan.xml";
  WriteFileAtomic((original / "s.scr").string(),
                  std::string(kScript) + "DCGB\nOK\nfile " + exported.string() + "\nbox ok\n");
  run->first = RunHost("--data '" + (kSource / "data").string() + "' --load " + kPlugIns + " " + b.drawing +
                           " --script s.scr",
                       original.string());
  ReadFileBytes(exported.string(), run->exported, nullptr);
  // An empty drawing beside the file, read through an installation that loads the model from it; its
  // figures, then its own export.
  const fs::path data = run->dir / "data";
  testsupport::CopyDataFolder(kSource / "data", data);
  std::string ini;
  ReadFileBytes((data / "sys" / "vesk.ini").string(), ini, nullptr);
  const std::string section = Cp936FromUtf8Lossy("[基本设置]");
  const size_t at = ini.find(section);
  if (at == std::string::npos) {
    run->setupError = "vesk.ini has no section 基本设置";
    return run;
  }
  ini.insert(ini.find('\n', at) + 1, "LoadGbXml=1\r\n");
  std::ofstream((data / "sys" / "vesk.ini").string(), std::ios::binary | std::ios::trunc) << ini;
  fs::copy_file(original / "qel_workset.ws", read / "qel_workset.ws");
  run->made = RunHost("--data '" + (kSource / "data").string() + "' -c 'SAVEAS;" + (read / "plan.dwx").string() + "'",
                      read.string());
  const fs::path reexported = again / "plan.xml";
  WriteFileAtomic((read / "s.scr").string(),
                  std::string(kScript) + "DCGB\nOK\nfile " + reexported.string() + "\nbox ok\n");
  run->second =
      RunHost("--data '" + data.string() + "' --load " + kPlugIns + " plan.dwx --script s.scr", read.string());
  ReadFileBytes(reexported.string(), run->reexported, nullptr);
  // The export drawn by DRGB into an empty drawing of the plain installation, saved, and measured as
  // a drawing.
  fs::copy_file(original / "qel_workset.ws", drawn / "qel_workset.ws");
  const HostProcess empty = RunHost(
      "--data '" + (kSource / "data").string() + "' -c 'SAVEAS;" + (drawn / "plan.dwx").string() + "'", drawn.string());
  if (!fs::exists(drawn / "plan.dwx")) {
    run->setupError = "no empty drawing to draw into: " + empty.out + empty.err;
    return run;
  }
  WriteFileAtomic((drawn / "s.scr").string(), "DRGB\nfile " + exported.string() + "\nQSAVE\nTJZMJ\nTWinRatio\n");
  run->drawn = RunHost("--data '" + (kSource / "data").string() + "' --load " + kPlugIns + " plan.dwx --script s.scr",
                       drawn.string());
  return run;
}

const SRoundTrip& RoundTrip(int i) {
  static std::map<int, std::unique_ptr<SRoundTrip>> runs;
  std::unique_ptr<SRoundTrip>& run = runs[i];
  if (!run)
    run = RunRoundTrip(kBuildings[i]);
  return *run;
}

class GbXmlRoundTrip : public ::testing::TestWithParam<int> {
protected:
  void SetUp() override {
    const SRoundTrip& run = RoundTrip(GetParam());
    ASSERT_TRUE(run.setupError.empty()) << run.setupError;
    ASSERT_EQ(run.first.status, 0) << run.first.out << run.first.err;
    ASSERT_FALSE(run.exported.empty()) << "DCGB wrote no file\n" << run.first.out;
    ASSERT_TRUE(fs::exists(run.dir / "read" / "plan.dwx")) << run.made.out << run.made.err;
  }
  const SRoundTrip& Run() const { return RoundTrip(GetParam()); }
};

TEST_P(GbXmlRoundTrip, what_dcgb_writes_is_valid_to_the_schema) {
  const fs::path file = Run().dir / "read" / "plan.xml";
  EXPECT_TRUE(gbxml_schema::Valid(file.string()));
  // The suite's extension is in the file, under the schema's open element.
  EXPECT_NE(Run().exported.find("<aecXML>"), std::string::npos);
  // No sample has a basement: its ground floors stand on grade.
  EXPECT_EQ(Run().exported.find("surfaceType=\"UndergroundSlab\""), std::string::npos);
  EXPECT_NE(Run().exported.find("surfaceType=\"SlabOnGrade\""), std::string::npos);
}

TEST_P(GbXmlRoundTrip, every_figure_command_and_check_row_prints_the_same_read_back) {
  const SRoundTrip& run = Run();
  EXPECT_EQ(run.second.status, 0) << "a file read whole fails nothing\n" << run.second.out << run.second.err;
  // The model is the file's: it says so once, with the way its volume was taken; nothing assumed.
  EXPECT_NE(run.second.out.find("体积取自"), std::string::npos) << run.second.out;
  EXPECT_NE(run.second.out.find("外围护面所围的地上体积"), std::string::npos) << run.second.out;
  EXPECT_EQ(run.second.out.find("推测"), std::string::npos) << "nothing assumed\n" << run.second.out;
  for (const char* command : kFigureCommands) {
    SCOPED_TRACE(command);
    const std::string before = CommandText(run.first.out, command);
    ASSERT_FALSE(before.empty()) << run.first.out;
    EXPECT_EQ(Comparable(CommandText(run.second.out, command), (run.dir / "read").string()),
              Comparable(before, (run.dir / "original").string()));
  }
}

TEST_P(GbXmlRoundTrip, the_building_data_and_the_report_are_the_same_read_back) {
  const SRoundTrip& run = Run();
  for (const char* command : {"SJTQ", "JNBG"}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(Comparable(CommandText(run.second.out, command), (run.dir / "read").string()),
              Comparable(CommandText(run.first.out, command), (run.dir / "original").string()));
  }
  // Every figure of the report, the building's height among them.
  const fs::path before = run.dir / "original" / kReportName, after = run.dir / "read" / kReportName;
  ASSERT_TRUE(fs::exists(before)) << run.first.out;
  ASSERT_TRUE(fs::exists(after)) << run.second.out;
  const std::string text = ReportText(before);
  EXPECT_NE(text.find("地上建筑高度"), std::string::npos);
  EXPECT_EQ(ReportText(after), text);
}

TEST_P(GbXmlRoundTrip, the_read_model_exports_the_file_it_was_read_from) {
  const SRoundTrip& run = Run();
  ASSERT_FALSE(run.reexported.empty()) << run.second.out;
  EXPECT_TRUE(run.reexported == run.exported) << "the export of the model read back differs from the file";
}

// DRGB draws the exported file as a drawing the suite measures like any other: its building area,
// envelope, volume and shape coefficient ("TJZMJ") and its window ratios ("TWinRatio") are those of
// the drawing the file was exported from.
TEST_P(GbXmlRoundTrip, drgb_of_the_export_draws_a_building_with_the_drawings_figures) {
  const SRoundTrip& run = Run();
  EXPECT_EQ(run.drawn.status, 0) << "a file drawn whole fails nothing\n" << run.drawn.out << run.drawn.err;
  EXPECT_EQ(run.drawn.out.find("跳过"), std::string::npos) << "nothing left out\n" << run.drawn.out;
  for (const char* command : {"TJZMJ", "TWinRatio"}) {
    SCOPED_TRACE(command);
    const std::string before = CommandText(run.first.out, command);
    ASSERT_FALSE(before.empty()) << run.first.out;
    EXPECT_EQ(Comparable(CommandText(run.drawn.out, command), (run.dir / "drawn").string()),
              Comparable(before, (run.dir / "original").string()))
        << run.drawn.out;
  }
}

INSTANTIATE_TEST_SUITE_P(Buildings, GbXmlRoundTrip, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& i) { return std::string(kBuildings[i.param].name); });

TEST(GbXmlRoundTripSamples, the_samples_figures_are_those_of_their_dimensions_before_and_after) {
  for (int i = 0; i < static_cast<int>(std::size(kBuildings)); ++i) {
    const SBuilding& b = kBuildings[i];
    if (!b.figures)
      continue;
    SCOPED_TRACE(b.name);
    const SRoundTrip& run = RoundTrip(i);
    ASSERT_TRUE(run.setupError.empty()) << run.setupError;
    const SFigures before = Figures(run.first.out), after = Figures(run.second.out), want = WorkedOut(b.figures());
    ASSERT_EQ(before.values.size(), want.values.size());
    for (size_t k = 0; k < before.values.size(); ++k) {
      const std::string& name = before.values[k].first;
      EXPECT_PRED2(Near, before.values[k].second, want.values[k].second) << name << " of the drawing";
      EXPECT_PRED2(Near, after.values[k].second, want.values[k].second) << name << " read back";
    }
  }
}

} // namespace
