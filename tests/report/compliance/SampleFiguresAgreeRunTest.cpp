// SampleFiguresAgreeRunTest.cpp - one building, one set of figures: each shipped sample run through
// cadhost as a user would (the building data stored with "SJTQ", the check rows of "TestRep", the
// figure commands, the check dialog's spreadsheet export "JNJC", the ratio table's spreadsheet "CQB",
// the mean wall K "PJKZ", the windows' shading list "ZYXS", the review form "BSB" and the compliance
// report "JNBG"), every reader's figure of the same thing held against one figure: the test's own
// computation from the builder's dimensions (tests/core/model/SampleFigures.h) and, for K and D, from
// the layers of the sample's construction library (GB 50176: R = δ / (λ α) per layer, D = Σ R S α,
// K = 1 / (Ri + Re + Σ R) with the inner and outer surface resistances 0.11 and 0.04 m²·K/W), weighted
// by the areas of the dimensions. The spreadsheets and documents are read by LibreOffice.
//
// The figures: the window and wall area and ratio of every facade, the shape coefficient with its
// surface and volume, the roof's and the walls' mean K and D, the overhanging floor (the residential
// sample's bay bottom plate), the skylight ratio (the public sample's skylight), the perimeter ground
// pieces and the window table of the report. A figure printed with d decimals is held to half a unit
// of its last place (or the figures' shared relative tolerance, whichever is larger).
#include "core/SourceCsvTestUtil.h"
#include "core/model/SampleFigures.h"
#include "platform/office/OfficeOracle.h"
#include "report/writer/WriterTestSupport.h"

#include "library/TMatLayer.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "library/TStructLib.h"
#include "settings/TWorkSet.h"
#include "support/ScopedGlobals.h"

#include "office/WordApp.h"
#include "office/WordDocument.h"
#include "office/WordRange.h"

#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using writertest::TempFolder;

namespace {

const std::string kAgreeSamples = std::string(VESK_SOURCE_DIR) + "/samples/";

// Inner and outer surface resistances of walls, roofs and floors over outside air (m²·K/W).
constexpr double kSurfaceResistances = 0.11 + 0.04;

// What the user runs: the building data stored first, as the main job does, then every reader.
constexpr const char* kAgreeScript = R"(SJTQ
press 1089
OK
TestRep
TJZMJ
TWinRatio
TestKD
TEncArea
GCL
JNJC
press 206
Cancel
CQB
press 1203
Cancel
PJKZ
A
show
Cancel
ZYXS
A
select 10001 1
show
select 10001 2
show
select 10001 3
show
select 10001 4
show
Cancel
BSB
select 1014 0
OK
JNBG
0
)";

// ---- the expected figures ----------------------------------------------------------------------

struct SKD {
  double area = 0.0, k = 0.0, d = 0.0;
};

// K and D of the group's first construction in the library (the construction an element of the group
// takes), from its layers; false without the construction or a material.
bool ConstructionKD(TWorkSet& ws, const std::string& group, SKD& out) {
  TMatStruct* st = ws.m_structLib.IndexStruct(0, group.c_str());
  if (!st)
    return false;
  double r = 0.0, d = 0.0;
  TMultiMat& layers = st->GetLayers();
  for (TMatLayer* l = layers.GetFirst(); l; l = layers.GetNext(l)) {
    const TMaterial* m = l->GetMaterial();
    if (!m || m->GetConductivity() <= 0.0)
      return false;
    const double layerR = l->GetThickM() / (m->GetConductivity() * l->GetAdjust());
    r += layerR;
    d += layerR * m->GetHeatStoreCoef() * l->GetAdjust();
  }
  out.k = 1.0 / (kSurfaceResistances + r);
  out.d = d;
  return true;
}

// The area-weighted mean K and D of the parts (construction group -> area).
SKD WeightedKD(TWorkSet& ws, const std::map<std::string, double>& parts) {
  SKD mean;
  for (const auto& [group, area] : parts) {
    SKD one;
    EXPECT_TRUE(ConstructionKD(ws, group, one)) << "construction group " << group;
    mean.area += area;
    mean.k += area * one.k;
    mean.d += area * one.d;
  }
  if (mean.area > 0.0) {
    mean.k /= mean.area;
    mean.d /= mean.area;
  }
  return mean;
}

// A printed figure against the expected one: half a unit of its last place, or the shared relative
// tolerance of the sample figures.
bool PrintedNear(const std::string& printed, double want) {
  double got = 0.0;
  if (!ParseDouble(Trim(printed), got))
    return false;
  const size_t dot = Trim(printed).find('.');
  const int decimals = dot == std::string::npos ? 0 : static_cast<int>(Trim(printed).size() - dot - 1);
  const double half = 0.5 * std::pow(10.0, -std::min(decimals, 6)) + 1e-9;
  return std::fabs(got - want) <= std::max(half, kSampleFigureTol * std::fabs(want) + 1e-6);
}

// ---- reading what the run left ----------------------------------------------------------------

// The text a command printed: from its echo to the next command's echo.
std::string AgreeCommandText(const std::string& out, const std::string& name) {
  const std::string echo = "命令: " + name + "\n";
  const size_t at = out.find(echo);
  if (at == std::string::npos)
    return {};
  const size_t begin = at + echo.size() - 1;
  const size_t next = out.find("命令: ", begin);
  return out.substr(begin, next == std::string::npos ? std::string::npos : next - begin);
}

// The text right after `label` up to the next character of `stops` (or the line's end).
std::string After(const std::string& text, const std::string& label, size_t from = 0, const char* stops = ";\n") {
  const size_t at = text.find(label, from);
  if (at == std::string::npos)
    return "(none)";
  const size_t begin = at + label.size();
  return text.substr(begin, std::min(text.find_first_of(stops, begin), text.size()) - begin);
}

// The cells of the check row whose title is `title`: title, value, requirement, conclusion.
std::vector<std::string> CheckRow(const std::string& rows, const std::string& title) {
  const size_t at = rows.find("\n" + title + " | ");
  if (at == std::string::npos)
    return {};
  const size_t end = rows.find('\n', at + 1);
  return Split(rows.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1), " | ");
}

// The value after "key=" in a "; "-joined value text ("东向=0.02; 南向=0.22").
std::string ValuePart(const std::string& value, const std::string& key) { return After(value, key + "=", 0, ";"); }

// The rows of the grid a dialog showed last before `to` (cells of each row, the row number left out).
std::vector<std::vector<std::string>> GridRows(const std::string& text, const std::string& gridHead, size_t& from) {
  std::vector<std::vector<std::string>> rows;
  const size_t at = text.find(gridHead, from);
  if (at == std::string::npos)
    return rows;
  size_t line = text.find('\n', at) + 1;
  from = line;
  while (line < text.size() && text.compare(line, 4, "    ") == 0) {
    const size_t end = std::min(text.find('\n', line), text.size());
    std::string row = Trim(text.substr(line, end - line));
    row = row.substr(std::min(row.find(' ') + 1, row.size())); // the grid's row number
    rows.push_back(Split(row, " | "));
    line = end + 1;
  }
  return rows;
}

// The lines of a document or spreadsheet LibreOffice converted to text; empty when it could not.
std::vector<std::string> OfficeLines(const std::string& file, const std::string& target, const std::string& ext,
                                     const TempFolder& conv) {
  const std::string converted = officeoracle::SofficeConvert(file, target, conv.Path(), ext);
  if (converted.empty())
    return {};
  std::string text = officetest::ReadText(converted);
  ReplaceAll(text, "\r", "");
  if (text.rfind("\xEF\xBB\xBF", 0) == 0)
    text.erase(0, 3); // the byte-order mark
  return Split(text, "\n");
}

// The index of the first line from `from` that is `line`, or a numbered heading of it ("5 窗墙面积比",
// "5.1 外窗表" as LibreOffice writes a heading's number); the lines' size when none. A contents entry
// ("窗墙面积比" and a tab) is neither.
size_t FindLine(const std::vector<std::string>& lines, const std::string& line, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    const size_t space = l.find(' ');
    if (l == line || (space != std::string::npos && space > 0 && l.find_first_not_of("0123456789.") == space &&
                      l.compare(space + 1, std::string::npos, line) == 0))
      return i;
  }
  return lines.size();
}

// The `n`th non-empty line after the line `at` (a cell merged into its neighbour leaves an empty
// line); "(none)" past the end.
std::string LineAfter(const std::vector<std::string>& lines, size_t at, size_t n = 1) {
  for (size_t i = at + 1; i < lines.size(); ++i)
    if (!Trim(lines[i]).empty() && --n == 0)
      return Trim(lines[i]);
  return "(none)";
}

// ---- one run per sample ----------------------------------------------------------------------

struct SAgreeRun {
  std::unique_ptr<TempFolder> dir;
  std::string out;
  int status = -1;
  std::vector<std::string> docx, xlsx;
};

// With `stdFile` the copy's project is under that standard instead of the sample's own.
const SAgreeRun& RunSample(const std::string& folder, const std::string& drawing, const char* stdFile) {
  static std::map<std::string, SAgreeRun> runs;
  auto [it, fresh] = runs.try_emplace(folder);
  SAgreeRun& run = it->second;
  if (!fresh)
    return run;
  run.dir = std::make_unique<TempFolder>();
  fs::copy(kAgreeSamples + folder, run.dir->Path(), fs::copy_options::recursive);
  if (stdFile) {
    ScopedAppRoot root(std::string(VESK_SOURCE_DIR) + "/data");
    TWorkSet ws;
    if (!ws.Open((run.dir->Path() + "/").c_str(), 0))
      return run;
    ws.SetStdName(stdFile);
    if (!ws.Save(0))
      return run;
  }
  const std::string script = run.dir->File("agree.scr");
  if (!WriteFileAtomic(script, kAgreeScript))
    return run;
  const std::string cmd = "cd '" + run.dir->Path() + "' && " + CADHOST_PATH + " --data '" + VESK_SOURCE_DIR +
                          "/data' --load ClimateTables,EnergyModel,ProjectOptions,ComplianceBook '" +
                          run.dir->File(drawing) + "' --script '" + script + "' </dev/null 2>&1";
  run.status = officetest::RunCommand(cmd, &run.out);
  for (const auto& e : fs::directory_iterator(run.dir->Path())) {
    if (e.path().extension() == ".docx")
      run.docx.push_back(e.path().string());
    else if (e.path().extension() == ".xlsx")
      run.xlsx.push_back(e.path().string());
  }
  return run;
}

std::string DocumentNamed(const SAgreeRun& run, const std::string& stem) {
  for (const std::string& d : run.docx)
    if (fs::path(d).stem().string() == stem)
      return d;
  return {};
}

struct SSample {
  const char* folder;
  const char* drawing;
  SSampleFigures (*figures)();
  const char* overhangTitle; // the overhanging floor's check, as the standard names it
  const char* formStem;      // the document "BSB" writes from the standard's review form
  // The standard the run's project is under, when not the sample's own: the public sample's figures
  // are read here by the rows and report sections of GB 50189-2005 (window-to-wall ratios, the
  // ratio and window tables), which its own standard, GB 55015-2021, does not have.
  const char* stdFile;
};
// The residential sample under its own JGJ 26-2018 ("架空或外挑楼板", its own review form), the public
// one under GB 50189-2005.
const SSample kResidential{"residential", "residential-2storey.dwx", ResidentialSampleFigures, "架空或外挑楼板",
                           "严寒和寒冷区居建2018审查表", nullptr};
const SSample kPublic{"public", "public-small.dwx", PublicSampleFigures, "挑空楼板", "建筑节能审查表",
                      "公共建筑2005.std"};

// The thermal resistance (m²·K/W) of the insulation layers (conductivity below 1.16 W/(m·K)), or with
// `allLayers` of every layer, of the first perimeter-ground construction of the sample's library,
// R = δ / (λ α) per layer; none when the library has no such construction.
std::optional<double> GroundInsulationR(const SSample& s, bool allLayers = false) {
  ScopedAppRoot root(std::string(VESK_SOURCE_DIR) + "/data");
  TWorkSet ws;
  EXPECT_TRUE(ws.Open((kAgreeSamples + s.folder + "/").c_str(), 0));
  TMatStruct* st = ws.m_structLib.IndexStruct(0, "周边地面");
  if (!st)
    return std::nullopt;
  double r = 0.0;
  TMultiMat& layers = st->GetLayers();
  for (TMatLayer* l = layers.GetFirst(); l; l = layers.GetNext(l)) {
    const TMaterial* m = l->GetMaterial();
    if (m && (allLayers || m->GetConductivity() * l->GetAdjust() < 1.16))
      r += l->GetThickM() / (m->GetConductivity() * l->GetAdjust());
  }
  return r;
}

// The expected means of a sample, from its own library.
struct SMeans {
  SKD roof, wall, overhang;
};
SMeans SampleMeans(const SSample& s, const SSampleFigures& want) {
  ScopedAppRoot root(std::string(VESK_SOURCE_DIR) + "/data");
  TWorkSet ws;
  EXPECT_TRUE(ws.Open((kAgreeSamples + s.folder + "/").c_str(), 0));
  return {WeightedKD(ws, want.roofParts), WeightedKD(ws, want.wallParts), WeightedKD(ws, want.overhangParts)};
}

// The facades in the order of the figures' rows, with the words each reader names them by.
struct SFacade {
  int row;
  const char* word;  // the checks, the report, the review form
  const char* cqb;   // the ratio table
  const char* label; // "TWinRatio" and "TestKD"
  int zyxs;          // the orientation entry of "ZYXS"
};
const SFacade kFacades[] = {{0, "南向", "南", "\n South: ", 2},
                            {1, "北向", "北", "\n North: ", 4},
                            {2, "东向", "东", "\n East: ", 1},
                            {3, "西向", "西", "\n West: ", 3}};

// The walls' check compares their mean K with the structural thermal bridges (JGJ 26-2018 4.2.3).
// The samples enter none, so under JGJ 26-2018 the row takes Appendix B's Km = φ·K, and says so: φ of
// Table B.0.1 read here from its source rows at the K limit the row prints, in the bay-window column
// (the residential sample has a bay window). The public sample's standard has no such table: its row
// compares the layers' mean K and names no treatment.
double ExpectedWallRowK(const SSample& s, const std::vector<std::string>& wallRow, double layersK) {
  if (std::string(s.folder) != "residential") {
    EXPECT_EQ(wallRow[1].find("热桥"), std::string::npos) << wallRow[1];
    return layersK;
  }
  EXPECT_NE(wallRow[1].find("未输入线性热桥"), std::string::npos) << wallRow[1];
  EXPECT_NE(wallRow[1].find("凸窗"), std::string::npos) << wallRow[1];
  const double limit = SourceNum(After(wallRow.size() > 2 ? wallRow[2] : "", "K≤", 0, "[;"));
  std::optional<double> phi;
  for (const SourceCsvRow& r : ReadSourceRows("JGJ26-2018-WallKCorrection.csv"))
    if (r.at("window") == "凸窗" && std::fabs(SourceNum(r.at("Km_limit_W_m2K")) - limit) < 1e-9)
      phi = SourceNum(r.at("phi"));
  EXPECT_TRUE(phi.has_value()) << "Table B.0.1 has a row for the limit " << limit;
  if (!phi)
    return std::nan("");
  EXPECT_NE(wallRow[1].find(StrFormat("Km=φ·K=%.1f×", *phi)), std::string::npos) << wallRow[1];
  return *phi * layersK;
}

// ---- the checks, commands and tools ----------------------------------------------------------

void ExpectCommandsAgree(const SSample& s) {
  const SAgreeRun& run = RunSample(s.folder, s.drawing, s.stdFile);
  ASSERT_EQ(run.status, 0) << run.out;
  const SSampleFigures want = s.figures();
  const SMeans means = SampleMeans(s, want);
  const std::string rows = AgreeCommandText(run.out, "TestRep");
  const std::string ratios = AgreeCommandText(run.out, "TWinRatio");
  const std::string kd = AgreeCommandText(run.out, "TestKD");
  const std::string enc = AgreeCommandText(run.out, "TEncArea");
  const std::string areas = AgreeCommandText(run.out, "TJZMJ");
  const bool hasOverhang = !want.overhangParts.empty();

  // Window and wall area and ratio of every facade.
  const std::vector<std::string> ratioRow = CheckRow(rows, "窗墙面积比");
  ASSERT_GE(ratioRow.size(), 2u) << rows;
  size_t zyxsAt = 0;
  const std::string zyxs = AgreeCommandText(run.out, "ZYXS");
  std::map<int, double> zyxsArea;
  for (int pass = 0; pass < 4; ++pass) {
    const size_t head = zyxs.find("combo 10001 [", zyxsAt);
    ASSERT_NE(head, std::string::npos) << zyxs;
    const int entry = std::atoi(zyxs.c_str() + head + 13);
    double sum = 0.0;
    for (const auto& cells : GridRows(zyxs, "grid 10016 (", zyxsAt))
      sum += cells.size() > 5 ? std::atof(cells[5].c_str()) : std::nan("");
    zyxsArea[entry] = sum;
  }
  for (const SFacade& f : kFacades) {
    SCOPED_TRACE(f.word);
    const SSampleFigures::SRatioRow& r = want.rows[f.row];
    EXPECT_PRED2(PrintedNear, ValuePart(ratioRow[1], f.word), r.window / r.envelope) << ratioRow[1];
    const size_t at = ratios.find(f.label);
    ASSERT_NE(at, std::string::npos) << ratios;
    EXPECT_PRED2(PrintedNear, After(ratios, "MainArea=", at), r.envelope);
    EXPECT_PRED2(PrintedNear, After(ratios, "WinArea=", at), r.window);
    EXPECT_PRED2(PrintedNear, After(ratios, "WinRatio=", at), r.window / r.envelope);
    EXPECT_NEAR(zyxsArea[f.zyxs], r.window, kSampleFigureTol * r.window + 0.0005) << "ZYXS";
  }

  // The shape coefficient of the building as drawn, as stored and checked.
  const double shape = want.ShapeCoef();
  EXPECT_PRED2(PrintedNear, After(areas, "\n Shape Coef="), shape);
  const std::vector<std::string> shapeRow = CheckRow(rows, "体形系数");
  ASSERT_GE(shapeRow.size(), 2u) << rows;
  EXPECT_PRED2(PrintedNear, shapeRow[1], shape);

  // The roof: its envelope (the roof row of the ratios) and its mean K and D.
  EXPECT_PRED2(PrintedNear, After(ratios, "MainArea=", ratios.find("\n Roof: ")), want.rows[5].envelope);
  EXPECT_PRED2(PrintedNear, After(ratios, "WinArea=", ratios.find("\n Roof: ")), want.rows[5].window);
  const std::vector<std::string> roofRow = CheckRow(rows, "屋顶");
  ASSERT_GE(roofRow.size(), 2u) << rows;
  EXPECT_PRED2(PrintedNear, ValuePart(roofRow[1], "K"), means.roof.k) << roofRow[1];
  EXPECT_PRED2(PrintedNear, After(kd, "K=", kd.find("\n Roof: ")), means.roof.k) << kd;
  EXPECT_PRED2(PrintedNear, After(kd, "D=", kd.find("\n Roof: ")), means.roof.d) << kd;
  EXPECT_PRED2(PrintedNear, After(enc, "\n屋顶 = ", 0, "("), means.roof.area) << enc;

  // The exterior walls: mean K and D of the checks, "TestKD" and "PJKZ", over the walls' own area.
  const std::vector<std::string> wallRow = CheckRow(rows, "外墙");
  ASSERT_GE(wallRow.size(), 2u) << rows;
  EXPECT_PRED2(PrintedNear, ValuePart(wallRow[1], "K"), ExpectedWallRowK(s, wallRow, means.wall.k)) << wallRow[1];
  EXPECT_PRED2(PrintedNear, After(kd, "K=", kd.find("\n Mean: ")), means.wall.k) << kd;
  EXPECT_PRED2(PrintedNear, After(kd, "D=", kd.find("\n Mean: ")), means.wall.d) << kd;
  size_t pjkzAt = 0;
  const std::string pjkz = AgreeCommandText(run.out, "PJKZ");
  const auto pjkzRows = GridRows(pjkz, "grid 10002 (", pjkzAt);
  ASSERT_FALSE(pjkzRows.empty()) << pjkz;
  const std::vector<std::string>& total = pjkzRows.back();
  ASSERT_EQ(total.size(), 5u) << pjkz;
  EXPECT_EQ(total[0], "汇总平均");
  EXPECT_PRED2(PrintedNear, total[1], means.wall.area);
  EXPECT_PRED2(PrintedNear, total[3], means.wall.k);
  EXPECT_PRED2(PrintedNear, total[4], means.wall.d);

  // The overhanging floor: the bay's bottom plate in the residential sample, none in the public one.
  const std::vector<std::string> overhangRow = CheckRow(rows, s.overhangTitle);
  ASSERT_GE(overhangRow.size(), 4u) << rows;
  EXPECT_PRED2(PrintedNear, After(enc, "\n挑空楼板 = ", 0, "("), means.overhang.area) << enc;
  if (hasOverhang)
    EXPECT_PRED2(PrintedNear, ValuePart(overhangRow[1], "K"), means.overhang.k) << overhangRow[1];
  else
    EXPECT_EQ(overhangRow[1], "无");

  // The skylight ratio: the skylights over the roof's envelope (skylights included); no row value
  // without skylights (a dormer's window is no skylight).
  const std::vector<std::string> skyRow = CheckRow(rows, want.skylight > 0.0 ? "屋顶透明部分" : "屋面天窗");
  ASSERT_GE(skyRow.size(), 2u) << rows;
  if (want.skylight > 0.0)
    EXPECT_PRED2(PrintedNear, skyRow[1], want.skylight / want.rows[5].envelope);
  else
    EXPECT_EQ(skyRow[1], "无");

  // The perimeter ground: one row per piece; its R from the sample's construction (the projects'
  // sample design), or missing where the library has none ("－", never 0). JGJ 26-2018 judges the
  // insulation layers' R (Table 4.2.1); GB 50189-2005, the public sample's standard here, the whole
  // construction's R, whose limit no shipped source gives (未知结论).
  const bool wholeGroundR = std::string(s.folder) == "public";
  const std::vector<std::string> groundRow = CheckRow(rows, "周边地面");
  ASSERT_GE(groundRow.size(), 4u) << rows;
  if (const std::optional<double> groundR = GroundInsulationR(s, wholeGroundR)) {
    EXPECT_PRED2(PrintedNear, ValuePart(groundRow[1], "R"), *groundR) << groundRow[1];
    if (wholeGroundR)
      EXPECT_EQ(groundRow[3], "未知结论");
    else
      EXPECT_NE(groundRow[3], "未知结论");
  } else {
    EXPECT_EQ(groundRow[1], "R=－");
    EXPECT_EQ(groundRow[3], "未知结论");
  }
  std::vector<double> pieces;
  for (size_t at = rows.find("\n周边地面\\第"); at != std::string::npos; at = rows.find("\n周边地面\\第", at + 1))
    pieces.push_back(std::atof(After(rows, "面积:", at, "(").c_str()));
  std::vector<double> wantPieces = want.perimeterPieces;
  std::sort(pieces.begin(), pieces.end());
  std::sort(wantPieces.begin(), wantPieces.end());
  ASSERT_EQ(pieces.size(), wantPieces.size()) << rows;
  double ground = 0.0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_NEAR(pieces[i], wantPieces[i], 0.005 + 1e-9);
    ground += wantPieces[i];
  }
  EXPECT_PRED2(PrintedNear, After(enc, "\n周边地面 = ", 0, "("), ground) << enc;

  // The check dialog's spreadsheet holds the check rows' values (a single number as a number).
  VESK_NEED_SOFFICE("libreoffice-calc-nogui");
  std::vector<std::string> jnjc, cqb;
  for (const std::string& book : run.xlsx) {
    const TempFolder one;
    std::vector<std::string> lines = OfficeLines(book, "csv:Text - txt - csv (StarCalc):44,34,76", "csv", one);
    const auto has = [&](const char* head) {
      return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(head, 0) == 0; });
    };
    if (has("检查项,"))
      jnjc = lines;
    else if (has("朝向,"))
      cqb = lines;
  }
  ASSERT_FALSE(jnjc.empty()) << "the check dialog's spreadsheet";
  ASSERT_FALSE(cqb.empty()) << "the ratio table's spreadsheet";
  for (const char* title : {"窗墙面积比", "屋顶", "外墙", s.overhangTitle, "周边地面", "体形系数"}) {
    const std::vector<std::string> row = CheckRow(rows, title);
    ASSERT_GE(row.size(), 2u) << title;
    // The line whose first cell is the title (after the dialog's tree mark).
    const auto line = std::find_if(jnjc.begin(), jnjc.end(), [&](const std::string& l) {
      const std::vector<std::string> cells = Split(l, ",");
      return !cells.empty() && cells[0].size() >= std::string(title).size() &&
             cells[0].compare(cells[0].size() - std::string(title).size(), std::string::npos, title) == 0;
    });
    ASSERT_NE(line, jnjc.end()) << title << "\n" << Join(jnjc, "\n");
    const std::vector<std::string> cells = Split(*line, ",");
    ASSERT_GE(cells.size(), 2u) << *line;
    double exported = 0.0, printed = 0.0;
    if (ParseDouble(cells[1], exported) && ParseDouble(row[1], printed))
      EXPECT_NEAR(exported, printed, 1e-9) << title;
    else
      EXPECT_EQ(cells[1], row[1]) << title;
  }
  // The ratio table: window area, wall area (openings included) and ratio of every facade.
  for (const SFacade& f : kFacades) {
    const SSampleFigures::SRatioRow& r = want.rows[f.row];
    const auto line = std::find_if(cqb.begin(), cqb.end(), [&](const std::string& l) { return l.rfind(std::string(f.cqb) + ",", 0) == 0; });
    ASSERT_NE(line, cqb.end()) << f.cqb << "\n" << Join(cqb, "\n");
    const std::vector<std::string> cells = Split(*line, ",");
    ASSERT_EQ(cells.size(), 4u) << *line;
    EXPECT_PRED2(PrintedNear, cells[1], r.window) << *line;
    EXPECT_PRED2(PrintedNear, cells[2], r.envelope) << *line;
    EXPECT_PRED2(PrintedNear, cells[3], r.window / r.envelope) << *line;
  }
}

// ---- the report and the review form ------------------------------------------------------------

// The report's headings each followed by something of their own: a heading followed at once by a
// heading of its level or above is a section that is only a heading. Read by the document model of
// the office layer: paragraphs by their outline level.
std::vector<std::string> BareHeadings(const std::string& docx) {
  office::WordApp reader;
  const std::shared_ptr<office::Document> doc = reader.OpenDocument(docx);
  std::vector<std::string> bare;
  if (!doc)
    return {"(the document cannot be read)"};
  struct SPara {
    int level;
    std::string text;
    bool table;
  };
  std::vector<SPara> paras;
  for (const size_t mark : doc->ParagraphMarks(0, doc->Size())) {
    const size_t start = doc->ParagraphStart(mark);
    office::Range r = doc->MakeRange(start, mark);
    const office::StyleInfo* style = doc->FindStyle(r.Style());
    int t = 0, row = 0, cell = 0;
    paras.push_back({style ? doc->OutlineLevel(style->id) : 0, Trim(r.Text()), doc->CellAtPos(start, t, row, cell)});
  }
  for (size_t i = 0; i < paras.size(); ++i) {
    if (paras[i].level == 0 || paras[i].text.empty())
      continue;
    size_t j = i + 1;
    while (j < paras.size() && !paras[j].table && paras[j].level == 0 && paras[j].text.empty())
      ++j;
    if (j == paras.size() || (paras[j].level > 0 && paras[j].level <= paras[i].level && !paras[j].table))
      bare.push_back(paras[i].text);
  }
  return bare;
}

void ExpectReportAgrees(const SSample& s) {
  const SAgreeRun& run = RunSample(s.folder, s.drawing, s.stdFile);
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string report = DocumentNamed(run, "建筑节能计算报告");
  ASSERT_FALSE(report.empty()) << run.out;
  EXPECT_EQ(BareHeadings(report), std::vector<std::string>()) << "sections that are only a heading";

  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  const SSampleFigures want = s.figures();
  const SMeans means = SampleMeans(s, want);
  TempFolder conv;
  const std::vector<std::string> lines = OfficeLines(report, "txt:Text", "txt", conv);
  ASSERT_FALSE(lines.empty());
  const std::string all = Join(lines, "\n");

  // The shape coefficient section: the surface, volume and coefficient as stored.
  const size_t shape = FindLine(lines, "外表面积", FindLine(lines, "体形系数", FindLine(lines, "计算依据") + 1));
  ASSERT_LT(shape, lines.size()) << all;
  EXPECT_PRED2(PrintedNear, LineAfter(lines, shape), want.addSurfArea + want.roofArea + want.extFloorArea + want.sideArea);
  EXPECT_EQ(LineAfter(lines, shape, 2), "建筑体积");
  EXPECT_PRED2(PrintedNear, LineAfter(lines, shape, 3), want.addVolume + want.volume);
  EXPECT_EQ(LineAfter(lines, shape, 4), "体形系数");
  EXPECT_PRED2(PrintedNear, LineAfter(lines, shape, 5), want.ShapeCoef());

  // The walls' average table totals the constructions' own K; under its table the report names the
  // figure the check judged, with the structural thermal bridges: the check row's own text, its K
  // φ·K of Table B.0.1's source rows.
  const size_t avg = FindLine(lines, "外墙平均热工特性");
  ASSERT_LT(avg, lines.size()) << all;
  size_t bridged = lines.size();
  for (size_t i = avg; i < lines.size() && bridged == lines.size(); ++i)
    if (lines[i].find("校核所用的平均传热系数(含结构性热桥)") != std::string::npos)
      bridged = i;
  if (std::string(s.folder) == "residential") {
    ASSERT_LT(bridged, lines.size()) << all;
    const std::vector<std::string> wallRow = CheckRow(AgreeCommandText(run.out, "TestRep"), "外墙");
    ASSERT_GE(wallRow.size(), 3u) << run.out;
    EXPECT_NE(lines[bridged].find(wallRow[1]), std::string::npos) << lines[bridged] << "\n" << wallRow[1];
    EXPECT_PRED2(PrintedNear, After(lines[bridged], "K=", 0, ";"), ExpectedWallRowK(s, wallRow, means.wall.k))
        << lines[bridged];
  } else {
    EXPECT_EQ(bridged, lines.size()) << "the public sample's standard compares the constructions' own K";
  }

  // The ratio table: window area, wall area and ratio of every facade.
  const size_t ratioTable = FindLine(lines, "窗墙比", FindLine(lines, "窗面积(㎡)"));
  ASSERT_LT(ratioTable, lines.size()) << all;
  for (const SFacade& f : kFacades) {
    SCOPED_TRACE(f.word);
    const size_t at = FindLine(lines, f.word, ratioTable);
    ASSERT_LT(at, lines.size());
    const SSampleFigures::SRatioRow& r = want.rows[f.row];
    EXPECT_PRED2(PrintedNear, LineAfter(lines, at, 1), r.window);
    EXPECT_PRED2(PrintedNear, LineAfter(lines, at, 2), r.envelope);
    EXPECT_PRED2(PrintedNear, LineAfter(lines, at, 3), r.window / r.envelope);
  }

  // The window table under the ratios: each facade with its window area, one row per window label
  // and size (a size cell "w×h" per row).
  const size_t windows = FindLine(lines, "外窗表", ratioTable);
  const size_t windowsEnd = FindLine(lines, want.skylight > 0.0 ? "屋顶透明部分" : "屋面天窗", windows);
  ASSERT_LT(windowsEnd, lines.size()) << all;
  int sizes = 0;
  for (size_t i = windows; i < windowsEnd; ++i)
    sizes += lines[i].find("×") != std::string::npos ? 1 : 0;
  int wantRows = 0;
  for (const SFacade& f : kFacades) {
    wantRows += want.windowTableRows[f.row];
    if (want.windowTableRows[f.row] == 0)
      continue;
    const size_t at = FindLine(lines, f.word, windows);
    ASSERT_LT(at, windowsEnd) << f.word;
    EXPECT_PRED2(PrintedNear, LineAfter(lines, at), want.rows[f.row].window) << f.word;
  }
  EXPECT_EQ(sizes, wantRows) << Join(std::vector<std::string>(lines.begin() + windows, lines.begin() + windowsEnd), "\n");

  // The skylight ratio of the whole building.
  if (want.skylight > 0.0) {
    const size_t sky = FindLine(lines, "整栋建筑", windowsEnd);
    ASSERT_LT(sky, lines.size()) << all;
    EXPECT_PRED2(PrintedNear, LineAfter(lines, sky, 1), want.skylight);
    EXPECT_PRED2(PrintedNear, LineAfter(lines, sky, 2), want.rows[5].envelope);
    EXPECT_PRED2(PrintedNear, LineAfter(lines, sky, 3), want.skylight / want.rows[5].envelope);
  }

  // The roof: the mean table's total when it has several constructions, else its one layer table.
  const size_t roof = FindLine(lines, "屋顶", windowsEnd);
  const size_t walls = FindLine(lines, "外墙", roof + 1);
  ASSERT_LT(walls, lines.size()) << all;
  const size_t roofMean = FindLine(lines, "屋顶平均热工特性", roof);
  if (want.roofParts.size() > 1) {
    const size_t sum = FindLine(lines, "合计", roofMean);
    ASSERT_LT(sum, walls) << all;
    EXPECT_PRED2(PrintedNear, LineAfter(lines, sum, 1), means.roof.area);
    EXPECT_PRED2(PrintedNear, LineAfter(lines, sum, 3), means.roof.k);
    EXPECT_PRED2(PrintedNear, LineAfter(lines, sum, 4), means.roof.d);
  } else {
    const size_t k = FindLine(lines, "传热系数K=1/(0.15+∑R)", roof);
    ASSERT_LT(k, walls) << all;
    EXPECT_PRED2(PrintedNear, LineAfter(lines, k), means.roof.k);
  }

  // The walls: the total of all facades.
  const size_t overall = FindLine(lines, "5.　总体", walls);
  const size_t wallSum = FindLine(lines, "合计", overall);
  ASSERT_LT(wallSum, lines.size()) << all;
  EXPECT_PRED2(PrintedNear, LineAfter(lines, wallSum, 1), means.wall.area);
  EXPECT_PRED2(PrintedNear, LineAfter(lines, wallSum, 3), means.wall.k);
  EXPECT_PRED2(PrintedNear, LineAfter(lines, wallSum, 4), means.wall.d);

  // The overhanging floor: the bay's bottom plate with its K, or nothing of the kind.
  const size_t overhang = FindLine(lines, s.overhangTitle, wallSum);
  ASSERT_LT(overhang, lines.size()) << all;
  if (!want.overhangParts.empty()) {
    const size_t k = FindLine(lines, "传热系数K=1/(0.15+∑R)", overhang);
    ASSERT_LT(k, lines.size()) << all;
    EXPECT_PRED2(PrintedNear, LineAfter(lines, k), means.overhang.k);
  } else {
    EXPECT_EQ(LineAfter(lines, overhang), "本工程无此项内容");
  }

  // The perimeter ground: the layer table of its construction with the insulation's R where the
  // sample has one, else its pieces as the check rows list them.
  const size_t ground = FindLine(lines, "周边地面", overhang);
  ASSERT_LT(ground, lines.size()) << all;
  const bool wholeGroundR = std::string(s.folder) == "public";
  if (const std::optional<double> groundR = GroundInsulationR(s, wholeGroundR)) {
    // JGJ 26-2018's insulation layers ("保温层∑R"), GB 50189-2005's whole construction ("导热阻R").
    const size_t r = FindLine(lines, wholeGroundR ? "导热阻R" : "保温层∑R", ground);
    ASSERT_LT(r, lines.size()) << all;
    EXPECT_PRED2(PrintedNear, LineAfter(lines, r, wholeGroundR ? 1 : 2), *groundR);
  } else {
    std::vector<double> pieces;
    for (size_t i = ground; i < lines.size() && pieces.size() < 16; ++i)
      if (lines[i].rfind("周边地面\\第", 0) == 0)
        pieces.push_back(std::atof(After(LineAfter(lines, i), "面积:", 0, "(").c_str()));
    std::vector<double> wantPieces = want.perimeterPieces;
    std::sort(pieces.begin(), pieces.end());
    std::sort(wantPieces.begin(), wantPieces.end());
    ASSERT_EQ(pieces.size(), wantPieces.size()) << all;
    for (size_t i = 0; i < pieces.size(); ++i)
      EXPECT_NEAR(pieces[i], wantPieces[i], 0.005 + 1e-9);
  }

  // The windows' performance table: the window area of every facade and of all together.
  const size_t performance = FindLine(lines, "外窗热工性能", ground);
  ASSERT_LT(performance, lines.size()) << all;
  double facadeWindows = 0.0;
  for (const SFacade& f : kFacades) {
    facadeWindows += want.rows[f.row].window;
    if (want.rows[f.row].window <= 0.0)
      continue;
    const size_t at = FindLine(lines, f.word, performance);
    ASSERT_LT(at, lines.size()) << f.word;
    EXPECT_PRED2(PrintedNear, LineAfter(lines, at), want.rows[f.row].window) << f.word;
  }
  const size_t mean = FindLine(lines, "综合平均", performance);
  ASSERT_LT(mean, lines.size()) << all;
  EXPECT_PRED2(PrintedNear, LineAfter(lines, mean), facadeWindows);

  // The review form: the ratio of every facade.
  const std::string form = DocumentNamed(run, s.formStem);
  ASSERT_FALSE(form.empty()) << run.out;
  TempFolder formConv;
  const std::vector<std::string> formLines = OfficeLines(form, "txt:Text", "txt", formConv);
  for (const SFacade& f : kFacades) {
    const size_t at = FindLine(formLines, std::string(f.word) + "窗墙比");
    ASSERT_LT(at, formLines.size()) << f.word << Join(formLines, "\n");
    const SSampleFigures::SRatioRow& r = want.rows[f.row];
    EXPECT_PRED2(PrintedNear, LineAfter(formLines, at), r.window / r.envelope) << f.word;
  }
}

// ---- buildings of several storeys under a flat roof, every window under an overhang ------------

// A grid building of the sample builder (samples/buildings/SampleBuildings.h, drawn by
// vesk-samplegen): `storeys` storeys of `rooms` rooms of 3.6 x 4.8 m on the wall axes, `height` mm
// high, under a flat roof drawn in a roof frame above the top storey; one 1.26 x 1.5 m window per
// room of the south and the north row, each under an overhang `overhang` mm deep right at its top
// edge. The project is the residential sample's (JGJ 26-2010 in 北京, its window product).
struct SGridBuilding {
  int storeys, rooms, height, overhang;
};
const SGridBuilding kGridBuildings[] = {
    {3, 8, 2900, 600}, // three 2.9 m storeys of 4 x 2 rooms: 138.24 m² each
    {1, 2, 3900, 900}, // one 3.9 m storey of 2 x 1 rooms
};

constexpr const char* kGridScript = R"(SJTQ
press 1089
show
OK
TestRep
TJZMJ
TestSC
ZYXS
A
select 10001 2
show
Cancel
JNBG
0
)";

struct SGridRun {
  std::unique_ptr<TempFolder> dir;
  std::string out;
  int status = -1;
};

SGridRun RunGrid(const SGridBuilding& g) {
  SGridRun run;
  run.dir = std::make_unique<TempFolder>();
  const std::string drawing = run.dir->File("grid.dwx");
  const std::string gen = std::string(SAMPLEGEN_PATH) + " grid " + std::to_string(g.storeys) + " " +
                          std::to_string(g.rooms) + " '" + drawing + "' " + std::to_string(g.height) + " " +
                          std::to_string(g.overhang) + " && " + SAMPLEGEN_PATH + " workset grid '" +
                          VESK_SOURCE_DIR + "/data' '" + run.dir->Path() + "' 2>&1";
  if (officetest::RunCommand(gen, &run.out) != 0)
    return run;
  const std::string script = run.dir->File("grid.scr");
  if (!WriteFileAtomic(script, kGridScript))
    return run;
  const std::string cmd = "cd '" + run.dir->Path() + "' && " + CADHOST_PATH + " --data '" + VESK_SOURCE_DIR +
                          "/data' --load ClimateTables,EnergyModel,ProjectOptions,ComplianceBook '" + drawing +
                          "' --script '" + script + "' </dev/null 2>&1";
  run.status = officetest::RunCommand(cmd, &run.out);
  return run;
}

// The quoted text of a dialog's edit box in a shown dialog ("edit 6007 \"8.7\"").
std::string EditText(const std::string& text, int id) {
  return After(text, "edit " + std::to_string(id) + " \"", 0, "\"");
}

// The storey, height, perimeter and the further cells of each line of the building-data list
// ("    0: 1 2.900 48.00 ..."), the sum line last.
std::vector<std::vector<std::string>> StoreyListRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  size_t at = text.find("listctrl 6073 (");
  if (at == std::string::npos)
    return rows;
  for (at = text.find('\n', at) + 1; at < text.size() && text.compare(at, 4, "    ") == 0;) {
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string line = text.substr(at, end - at);
    std::vector<std::string> cells;
    for (const std::string& w : Split(line.substr(std::min(line.find(':') + 1, line.size())), " "))
      if (!w.empty())
        cells.push_back(w);
    rows.push_back(cells);
    at = end + 1;
  }
  return rows;
}

// The building's height is the height of its storeys (the roof frame is none); its areas are
// printed to 0.01 m² wherever they are printed; "TestSC" says which treatment of the overhangs it
// prints and prints it (JGJ 75-2003's coefficient, worked out here), while the checks, "ZYXS" and
// the report print the standard's one figure.
void ExpectGridBuildingAgrees(const SGridBuilding& g) {
  SCOPED_TRACE(std::to_string(g.storeys) + " storeys of " + std::to_string(g.rooms) + " rooms, " +
               std::to_string(g.height) + " mm, overhang " + std::to_string(g.overhang) + " mm");
  const SGridRun run = RunGrid(g);
  ASSERT_EQ(run.status, 0) << run.out;
  // The builder's plan: rows by the largest divisor of the room count not above its square root.
  int ny = 1;
  for (int d = 1; d * d <= g.rooms; ++d)
    if (g.rooms % d == 0)
      ny = d;
  const int nx = g.rooms / ny;
  const double storeyArea = nx * 3.6 * ny * 4.8, area = g.storeys * storeyArea; // m²
  const double height = g.storeys * g.height / 1000.0;                              // m

  // "SJTQ": one line per storey (none for the roof frame), its height the building's.
  const std::string sjtq = AgreeCommandText(run.out, "SJTQ");
  const auto list = StoreyListRows(sjtq);
  ASSERT_EQ(list.size(), static_cast<size_t>(g.storeys) + 1) << sjtq;
  for (int s = 0; s < g.storeys; ++s) {
    ASSERT_GE(list[static_cast<size_t>(s)].size(), 4u) << sjtq;
    EXPECT_EQ(list[static_cast<size_t>(s)][0], std::to_string(s + 1)) << sjtq;
    EXPECT_EQ(list[static_cast<size_t>(s)][1], StrFormatC("%.3f", g.height / 1000.0)) << sjtq;
    EXPECT_EQ(list[static_cast<size_t>(s)][3], StrFormatC("%.2f", storeyArea)) << sjtq;
  }
  ASSERT_GE(list.back().size(), 2u) << sjtq;
  EXPECT_EQ(list.back()[0], "合计") << sjtq;
  EXPECT_EQ(list.back()[1], StrFormatC("%.2f", height)) << sjtq;
  EXPECT_PRED2(PrintedNear, EditText(sjtq, 6007), height) << sjtq;
  EXPECT_EQ(EditText(sjtq, 6008), std::to_string(g.storeys)) << sjtq;
  EXPECT_EQ(EditText(sjtq, 6077), StrFormatC("%.2f", area)) << sjtq;
  EXPECT_PRED2(PrintedNear, After(AgreeCommandText(run.out, "TJZMJ"), "\n Building Area(m2)="), area);

  // The window product the project gives the windows, from its own library.
  double productK = 0.0, productSC = 0.0;
  {
    ScopedAppRoot root(std::string(VESK_SOURCE_DIR) + "/data");
    TWorkSet ws;
    ASSERT_TRUE(ws.Open((run.dir->Path() + "/").c_str(), 0));
    TMatStruct* window = ws.m_structLib.IndexStruct(0, "外窗");
    ASSERT_NE(window, nullptr);
    productK = window->OnlyGetUValue();
    productSC = window->GetSC();
  }
  // "TestSC" names the treatment it prints: JGJ 75-2003's, for a building whose standard is of
  // another family. Its south figure is that standard's coefficient (Appendix A, south, summer:
  // SD = 0.35 x² - 0.65 x + 1, x = overhang / (window height + its height above the window), the
  // summer value outside the northern zone) times the glass's own.
  const std::string sc = AgreeCommandText(run.out, "TestSC");
  EXPECT_EQ(sc.rfind("\n 外遮阳按JGJ75-2003计算(TestSC; 标准为JGJ26-2010)\n", 0), 0u) << sc;
  const double x = std::min(1.0, g.overhang / 1500.0);
  const double sd = 0.35 * x * x - 0.65 * x + 1.0;
  EXPECT_PRED2(PrintedNear, After(sc, "K=", sc.find("\n South: ")), productK) << sc;
  EXPECT_PRED2(PrintedNear, After(sc, "SC=", sc.find("\n South: ")), productSC * sd) << sc;

  // The checks, "ZYXS" and the report: one figure for the south windows under their overhangs, the
  // standard's, below the glass's own.
  const std::string rows = AgreeCommandText(run.out, "TestRep");
  const std::vector<std::string> south = CheckRow(rows, "外窗\\外窗热工性能\\南向");
  ASSERT_GE(south.size(), 2u) << rows;
  EXPECT_PRED2(PrintedNear, ValuePart(south[1], "K"), productK) << south[1];
  const std::string zyxs = EditText(AgreeCommandText(run.out, "ZYXS"), 10015);
  double mean = 0.0;
  ASSERT_TRUE(ParseDouble(zyxs, mean)) << AgreeCommandText(run.out, "ZYXS");
  EXPECT_LT(mean, productSC - 0.01) << "the overhangs shade the windows";
  EXPECT_PRED2(PrintedNear, ValuePart(south[1], "SC"), mean) << south[1];

  const std::string report = run.dir->File("建筑节能计算报告.docx");
  ASSERT_TRUE(fs::exists(report)) << run.out;
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  TempFolder conv;
  const std::vector<std::string> lines = OfficeLines(report, "txt:Text", "txt", conv);
  ASSERT_FALSE(lines.empty());
  const std::string all = Join(lines, "\n");
  const auto figure = [&](const char* label) { return LineAfter(lines, FindLine(lines, label)); };
  EXPECT_EQ(figure("地上建筑高度（m）"), StrFormatC("%.1f", height)) << all;
  EXPECT_EQ(figure("地上建筑层数"), std::to_string(g.storeys)) << all;
  EXPECT_EQ(figure("地上建筑面积（m²）"), StrFormatC("%.2f", area)) << all;
  EXPECT_EQ(figure("建筑面积（m²）"), StrFormatC("%.2f", area)) << all;
  const size_t performance = FindLine(lines, "外窗热工性能");
  const size_t at = FindLine(lines, "南向", performance);
  ASSERT_LT(at, lines.size()) << all;
  EXPECT_PRED2(PrintedNear, LineAfter(lines, at, 2), productK);
  EXPECT_PRED2(PrintedNear, LineAfter(lines, at, 3), mean);
}

} // namespace

TEST(SampleFiguresAgreeRun, buildings_of_several_storeys_under_overhangs_print_their_height_area_and_sc) {
  for (const SGridBuilding& g : kGridBuildings)
    ExpectGridBuildingAgrees(g);
}

TEST(SampleFiguresAgreeRun, residential_checks_commands_and_tools_print_the_figures_of_its_dimensions) {
  ExpectCommandsAgree(kResidential);
}

TEST(SampleFiguresAgreeRun, public_checks_commands_and_tools_print_the_figures_of_its_dimensions) {
  ExpectCommandsAgree(kPublic);
}

// The main job's report of the residential sample: the same figures, its window table of nine rows
// and no section that is only a heading.
TEST(SampleFiguresAgreeRun, residential_report_and_review_form_print_the_figures_of_its_dimensions) {
  ExpectReportAgrees(kResidential);
}

TEST(SampleFiguresAgreeRun, public_report_and_review_form_print_the_figures_of_its_dimensions) {
  ExpectReportAgrees(kPublic);
}
