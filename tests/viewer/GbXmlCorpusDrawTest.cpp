// GbXmlCorpusDrawTest.cpp - gbXML files in the forms other programs write, each drawn by DRGB into an
// empty drawing and read as the model of an empty drawing ("LoadGbXml=1"), both measured by "TJZMJ"
// and "TWinRatio" through cadhost: the drawn building gives the model's figures (exterior walls and
// windows per orientation, roofs, volume above ground) within 1 %, or DRGB names what it could not
// draw, each line once, and fails. The files: tests/core/model/data (the model reader's corpus) and
// tests/viewer/data/gbxml-corpus (README.md there says what each reproduces).
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/Cp936.h"
#include "host/cases/HostProcess.h"
#include "support/DataFolderCopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSource = VESK_SOURCE_DIR;
constexpr const char* kPlugIns = "ClimateTables,EnergyModel,ProjectOptions,ComplianceBook,SceneViewer";
// One tolerance for every figure of every file: the share of the model's figure.
constexpr double kTol = 0.01;

std::string CommandText(const std::string& out, const std::string& name) {
  const std::string echo = "命令: " + name + "\n";
  const size_t at = out.find(echo);
  if (at == std::string::npos)
    return {};
  const size_t begin = at + echo.size() - 1;
  const size_t next = out.find("命令: ", begin);
  return out.substr(begin, next == std::string::npos ? std::string::npos : next - begin);
}

// The number after `label` in `text` from `from`; NaN when missing or "－".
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

// The figures compared, by name.
std::map<std::string, double> Figures(const std::string& out) {
  std::map<std::string, double> f;
  const std::string areas = CommandText(out, "TJZMJ");
  for (const char* label : {"Side Area(m2)=", "Roof Area(m2)=", "Volume Above Ground(m3)="})
    f[label] = FigureAfter(areas, std::string("\n ") + label);
  const std::string ratios = CommandText(out, "TWinRatio");
  for (const char* row : {"\n South: ", "\n North: ", "\n East: ", "\n West: ", "\n Roof: "}) {
    const size_t at = ratios.find(row);
    for (const char* what : {"MainArea=", "WinArea="})
      f[std::string(row + 2) + what] =
          at == std::string::npos ? std::numeric_limits<double>::quiet_NaN() : FigureAfter(ratios, what, at);
  }
  return f;
}

bool Same(double drawn, double model) {
  if (std::isnan(drawn) || std::isnan(model))
    return std::isnan(drawn) && std::isnan(model);
  return std::fabs(drawn - model) <= kTol * std::fabs(model) + 0.01;
}

class Runs {
public:
  Runs() {
    m_dir = fs::path(GetTempFolder()) / ("gbxml-corpus-draw-" + std::to_string(::getpid()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    // An installation that reads the file beside a drawing as its model.
    testsupport::CopyDataFolder(kSource / "data", m_dir / "data");
    std::string ini;
    ReadFileBytes((m_dir / "data" / "sys" / "vesk.ini").string(), ini, nullptr);
    const std::string section = Cp936FromUtf8Lossy("[基本设置]");
    const size_t at = ini.find(section);
    if (at != std::string::npos)
      ini.insert(ini.find('\n', at) + 1, "LoadGbXml=1\r\n");
    else
      m_error = "vesk.ini has no section 基本设置";
    std::ofstream((m_dir / "data" / "sys" / "vesk.ini").string(), std::ios::binary | std::ios::trunc) << ini;
    // An empty drawing of the residential sample's project, copied for every run.
    const fs::path empty = m_dir / "empty";
    fs::create_directories(empty);
    fs::copy_file(kSource / "samples" / "residential" / "qel_workset.ws", empty / "qel_workset.ws");
    RunHost("--data '" + (kSource / "data").string() + "' -c 'SAVEAS;" + (empty / "plan.dwx").string() + "'",
            empty.string());
    if (!fs::exists(empty / "plan.dwx"))
      m_error = "no empty drawing";
  }
  ~Runs() {
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  const std::string& Error() const { return m_error; }
  // A folder of its own with the empty drawing and its project.
  fs::path Fresh(const std::string& name) const {
    const fs::path d = m_dir / name;
    fs::create_directories(d);
    for (const char* f : {"plan.dwx", "qel_workset.ws"})
      fs::copy_file(m_dir / "empty" / f, d / f, fs::copy_options::overwrite_existing);
    return d;
  }
  HostProcess Drawn(const fs::path& file, const std::string& name) const {
    const fs::path d = Fresh(name + "-drawn");
    WriteFileAtomic((d / "s.scr").string(), "DRGB\nfile " + file.string() + "\nQSAVE\nTJZMJ\nTWinRatio\n");
    return RunHost("--data '" + (kSource / "data").string() + "' --load " + kPlugIns + " plan.dwx --script s.scr",
                   d.string());
  }
  HostProcess Model(const fs::path& file, const std::string& name) const {
    const fs::path d = Fresh(name + "-model");
    fs::copy_file(file, d / "plan.xml");
    WriteFileAtomic((d / "s.scr").string(), "TJZMJ\nTWinRatio\n");
    return RunHost("--data '" + (m_dir / "data").string() + "' --load " + kPlugIns + " plan.dwx --script s.scr",
                   d.string());
  }

private:
  fs::path m_dir;
  std::string m_error;
};

std::vector<fs::path> CorpusFiles() {
  std::vector<fs::path> files;
  for (const fs::path& dir : {kSource / "tests" / "core" / "model" / "data", kSource / "tests" / "viewer" / "data" / "gbxml-corpus"})
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".xml")
        files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

} // namespace

// Every file: DRGB's drawing measures as the file's model, or DRGB says what it could not draw (one
// line each, none repeated) and fails. The files that are plain buildings (closed boxes, shells, one
// in feet and UTF-16, the loops that start at a bottom corner, storeys of plans unlike the lowest
// one's, walls whose faces stop short of the corners, a room whose declared volume is net of its
// floor and ceiling, with or without a shell of its own) must draw faithfully.
TEST(GbXmlCorpusDraw, each_file_is_drawn_as_its_model_measures_or_drgb_names_why_and_fails) {
  const Runs runs;
  ASSERT_TRUE(runs.Error().empty()) << runs.Error();
  // Storeys whose plans stand out of the lowest one's (an upper storey overhanging the lower, a
  // ground storey over a basement under half of it) lie whole in their frames.
  const std::set<std::string> faithful = {"gbxml-basement-at-site-level.xml", "gbxml-box-metres.xml",
                                          "gbxml-box-no-space-geometry.xml", "gbxml-office-feet.xml",
                                          "gbxml-planar-only.xml", "gbxml-shells-metres.xml", "gbxml-utf16-mm.xml",
                                          "loops-up-first-no-space-geometry.xml", "net-volume-closed-shell.xml", "net-volume-no-space-geometry.xml",
                                          "walls-short-of-corners.xml"};
  // Files that cannot be drawn as their model measures for a fault of their own, and what DRGB says of
  // it: the open shells have no roof (the drawn top storey takes its outline as its roof) and no
  // enclosed volume (the spaces' net Volume, or none).
  const std::map<std::string, std::vector<std::string>> ownFaults = {
      {"gbxml-open-shell-space-volumes.xml",
       {"屋面面积(m2): 文件 0.00, 绘出 80.00 (文件中没有屋面", "地上体积(m3): 文件 480.00", "是不含墙体与楼板的净体积"}},
      {"gbxml-open-shell-volume-missing.xml",
       {"屋面面积(m2): 文件 0.00, 绘出 80.00 (文件中没有屋面", "地上体积(m3): 文件 －", "体积无法得出"}},
  };
  // Files whose building the drawing's objects cannot hold, and the line DRGB names it with; every
  // figure DRGB does not name still agrees with the model. The attic's gable ends are pentagons (a
  // drawn wall is a rectangle); the sloped basement's ground storey leans south (a drawn wall stands
  // upright; its east and west faces, parallelograms over the bottom edge, and the semi-basement
  // split at grade draw as the file has them); the stepped wing's walls rise past the next storey's
  // level (a drawn storey's volume is its outline times its height). The room under two roof slabs
  // has its storey's top at the lowest edge of the slabs (4 m, not its declared Volume over its Area,
  // 5.25 m): what its walls rise above it (20 m² of the south wall, 22 m² of each end) closes the
  // space under the slabs and counts with the roof, as does the clerestory standing on the roof
  // between the slabs, which stands in no drawn storey and is left out, so that the room stays whole.
  // The south wall written as an L-shaped face on a short foot round a curtain wall of its own, with
  // gaps beside it, is drawn as one wall over the whole front with the curtain wall's glazing.
  // The gabled upper storey, whose storey's Level lies above the floor its room stands on, ends at
  // its eave (6.5 m), not at its Level plus its height, nor at its declared Volume over its Area.
  const std::map<std::string, std::vector<std::string>> unlike = {
      {"gbxml-attic-house.xml",
       {"房间201朝东的外墙不是矩形 (文件中面积12.00 m2): 绘出的墙只能是矩形, 高至其最高处2.50 m, 面积20.00 m2",
        "房间201朝西的外墙不是矩形 (文件中面积12.00 m2)"}},
      {"gbxml-sloped-basement.xml",
       {"房间101朝南的外墙倾斜 (文件中面积31.05 m2): 绘出的墙只能直立, 高3.00 m, 面积30.00 m2",
        "房间101朝北的外墙倾斜 (文件中面积31.05 m2)"}},
      {"clerestory-between-roof-slabs.xml",
       {"房间101朝北的外墙立于楼层1的顶之上 (墙脚高6.000 m, 楼层顶4.000 m; 文件中面积20.00 m2, 门窗1.20 m2): "
        "绘出的墙只能立于楼层之中, 未绘出, 房间不被其分隔; 绘出的建筑把它作为两屋面间的高差随屋面计, 其门窗无处可计",
        "楼层1的外墙高出其顶 (屋面的最低处, 标高4.000 m) 的部分 (山墙、屋面高端的墙面, 高至7.000 m) 文件中计为外墙, "
        "共64.00 m2: 绘出的墙至楼层顶为止, 其上的部分围合屋面下的空间, 随屋面计"}},
      {"curtain-wall-in-a-gap-of-its-wall.xml",
       {"房间101朝南的外墙不是矩形 (文件中面积34.40 m2): 绘出的墙只能是矩形, 高至其最高处3.60 m, 面积43.20 m2"}},
      {"gable-roof-storey-level-above-floor.xml",
       {"楼层2的外墙高出其顶 (屋面的最低处, 标高6.500 m) 的部分 (山墙、屋面高端的墙面, 高至8.500 m) 文件中计为外墙, "
        "共18.00 m2, 其中门窗0.48 m2无处可计: 绘出的墙至楼层顶为止, 其上的部分围合屋面下的空间, 随屋面计"}},
      {"gbxml-slabs-on-grade-stepped.xml",
       {"楼层1 (标高0.500 m) 的墙高至3.500 m, 高出楼层2的标高2.000 m达1.500 m: 墙体跨两层"}},
  };
  // The line of DRGB's list that names each figure compared.
  const std::map<std::string, std::string> named = {
      {"South: MainArea=", "南向外墙面积"}, {"South: WinArea=", "南向窗面积"}, {"North: MainArea=", "北向外墙面积"},
      {"North: WinArea=", "北向窗面积"},    {"East: MainArea=", "东向外墙面积"}, {"East: WinArea=", "东向窗面积"},
      {"West: MainArea=", "西向外墙面积"},  {"West: WinArea=", "西向窗面积"},  {"Roof: MainArea=", "屋面面积"},
      {"Roof: WinArea=", "屋面窗面积"},     {"Roof Area(m2)=", "屋面面积"},    {"Volume Above Ground(m3)=", "地上体积"},
  };
  int drawnWhole = 0;
  for (const fs::path& file : CorpusFiles()) {
    const std::string name = file.filename().string();
    SCOPED_TRACE(name);
    const HostProcess drawn = runs.Drawn(file, file.stem().string());
    const HostProcess model = runs.Model(file, file.stem().string());
    const std::string drgb = CommandText(drawn.out, "DRGB");
    if (faithful.count(name)) {
      EXPECT_EQ(drawn.status, 0) << drawn.out << drawn.err;
    }
    // Walls whose faces stop short of the corner are carried on to the wall they meet, and DRGB says
    // so once.
    if (name == "walls-short-of-corners.xml") {
      EXPECT_NE(drgb.find("\n 墙端: 2个墙端未到相接的墙, 沿墙线延至其轴线 (至多100 mm)"), std::string::npos) << drgb;
    }
    if (const auto fault = ownFaults.find(name); fault != ownFaults.end()) {
      EXPECT_NE(drawn.status, 0) << drawn.out;
      for (const std::string& said : fault->second)
        EXPECT_NE(drgb.find(said), std::string::npos) << said << "\n" << drgb;
    }
    if (const auto u = unlike.find(name); u != unlike.end()) {
      EXPECT_NE(drawn.status, 0) << drawn.out;
      for (const std::string& said : u->second)
        EXPECT_NE(drgb.find("无法如实绘出: " + said), std::string::npos) << said << "\n" << drgb;
      const auto want = Figures(model.out), got = Figures(drawn.out);
      // What rises above the top storey under the roof counts with the roof: the envelope is whole.
      if (name == "clerestory-between-roof-slabs.xml")
        EXPECT_NEAR(got.at("Side Area(m2)="), 2 * 20.0 * 4.0 + 2 * 16.0 * 4.0, 0.01) << drawn.out;
      if (name == "gable-roof-storey-level-above-floor.xml")
        EXPECT_NEAR(got.at("Side Area(m2)="), 2 * (12.0 + 9.0) * 6.5, 0.01) << drawn.out;
      if (name == "clerestory-between-roof-slabs.xml" || name == "gable-roof-storey-level-above-floor.xml") {
        EXPECT_NEAR(got.at("Side Area(m2)=") + got.at("Roof Area(m2)="),
                    want.at("Side Area(m2)=") + want.at("Roof Area(m2)="), 0.01) << drawn.out << model.out;
      }
      for (const auto& [figure, label] : named)
        if (drgb.find("\n  " + label + "(m2)") == std::string::npos && drgb.find("\n  " + label + "(m3)") == std::string::npos)
          EXPECT_PRED2(Same, got.at(figure), want.at(figure)) << figure << "\n" << drawn.out << "\n" << model.out;
    }
    if (drawn.status == 0) {
      ++drawnWhole;
      EXPECT_EQ(drgb.find("未能如实绘出"), std::string::npos) << drawn.out;
      const auto want = Figures(model.out), got = Figures(drawn.out);
      for (const auto& [figure, value] : want)
        EXPECT_PRED2(Same, got.at(figure), value) << figure << "\n" << drawn.out << "\n" << model.out;
    } else {
      // Why, in Chinese, each line once.
      EXPECT_TRUE(drgb.find("未能如实绘出") != std::string::npos || drgb.find("跳过") != std::string::npos) << drawn.out;
      std::set<std::string> lines;
      for (size_t at = 0; at < drgb.size();) {
        size_t end = drgb.find('\n', at);
        if (end == std::string::npos)
          end = drgb.size();
        const std::string line = drgb.substr(at, end - at);
        at = end + 1;
        if (!line.empty()) {
          EXPECT_TRUE(lines.insert(line).second) << "said twice: " << line << "\n" << drgb;
        }
      }
    }
  }
  EXPECT_GE(drawnWhole, static_cast<int>(faithful.size()));
}

// The file whose loops start at a bottom corner and run up first, some clockwise seen from outside,
// its room without geometry: each facade where it faces, by sizes worked out from its dimensions (36 x
// 20 ft, 10 ft high; windows 1.2 x 1.5 m north, 0.9 x 1.2 m west, 2.4 x 1.5 m south, 1.5 x 1.5 m east).
TEST(GbXmlCorpusDraw, walls_face_where_the_files_faces_look_whichever_way_their_loops_run) {
  const Runs runs;
  ASSERT_TRUE(runs.Error().empty()) << runs.Error();
  const fs::path file = kSource / "tests" / "viewer" / "data" / "gbxml-corpus" / "loops-up-first-no-space-geometry.xml";
  const HostProcess drawn = runs.Drawn(file, "facing");
  ASSERT_EQ(drawn.status, 0) << drawn.out << drawn.err;
  const auto got = Figures(drawn.out);
  const double len = 10.9728, depth = 6.096, h = 3.048;
  const std::map<std::string, double> want = {
      {"South: MainArea=", len * h},   {"South: WinArea=", 2.4 * 1.5}, {"North: MainArea=", len * h},
      {"North: WinArea=", 1.2 * 1.5},  {"East: MainArea=", depth * h}, {"East: WinArea=", 1.5 * 1.5},
      {"West: MainArea=", depth * h},  {"West: WinArea=", 0.9 * 1.2},  {"Roof: MainArea=", len * depth},
      {"Volume Above Ground(m3)=", len * depth * h},
  };
  for (const auto& [figure, value] : want)
    EXPECT_NEAR(got.at(figure), value, 1e-3 * value) << figure << "\n" << drawn.out;
}

namespace {

// A box of `side` x `side` m and `height` m, one room without geometry, loops counter-clockwise seen
// from outside; `walls` of its four (from the south, counter-clockwise seen from above).
std::string LowBox(double side, double height, int walls = 4) {
  auto pt = [](double x, double y, double z) {
    char b[160];
    std::snprintf(b, sizeof b, "<CartesianPoint><Coordinate>%g</Coordinate><Coordinate>%g</Coordinate><Coordinate>%g</Coordinate></CartesianPoint>", x, y, z);
    return std::string(b);
  };
  const double L = side, H = height;
  const double plan[4][2] = {{0, 0}, {L, 0}, {L, L}, {0, L}};
  std::string d = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gbXML xmlns=\"http://www.gbxml.org/schema\" "
                  "lengthUnit=\"Meters\" areaUnit=\"SquareMeters\" volumeUnit=\"CubicMeters\" version=\"0.37\">"
                  "<Campus id=\"c\"><Building id=\"b\" buildingType=\"Office\"><Space id=\"s\"><Name>s</Name></Space>"
                  "</Building>";
  for (int i = 0; i < walls; ++i) {
    const double* a = plan[i];
    const double* b = plan[(i + 1) % 4];
    d += "<Surface id=\"w" + std::to_string(i) + "\" surfaceType=\"ExteriorWall\"><AdjacentSpaceId spaceIdRef=\"s\"/>"
         "<PlanarGeometry><PolyLoop>" + pt(a[0], a[1], 0) + pt(b[0], b[1], 0) + pt(b[0], b[1], H) + pt(a[0], a[1], H) +
         "</PolyLoop></PlanarGeometry></Surface>";
  }
  d += "<Surface id=\"f\" surfaceType=\"SlabOnGrade\"><AdjacentSpaceId spaceIdRef=\"s\"/><PlanarGeometry><PolyLoop>" +
       pt(0, 0, 0) + pt(0, L, 0) + pt(L, L, 0) + pt(L, 0, 0) + "</PolyLoop></PlanarGeometry></Surface>";
  d += "<Surface id=\"r\" surfaceType=\"Roof\"><AdjacentSpaceId spaceIdRef=\"s\"/><PlanarGeometry><PolyLoop>" +
       pt(0, 0, H) + pt(L, 0, H) + pt(L, L, H) + pt(0, L, H) + "</PolyLoop></PlanarGeometry></Surface>";
  return d + "</Campus></gbXML>\n";
}

} // namespace

// "TJZMJ" gives no building area, volume or shape coefficient from rooms whose walls do not close
// them (a box without its west wall, drawn), nor a coefficient over a volume no building has (a box
// 0.2 m high over 400 m²: 80 m³, a coefficient of 10.2 otherwise); each says "－" and why. A box 3 m
// high still gets its figures.
TEST(GbXmlCorpusDraw, no_shape_coefficient_from_rooms_not_closed_or_a_volume_no_building_has) {
  const Runs runs;
  ASSERT_TRUE(runs.Error().empty()) << runs.Error();
  const fs::path dir = fs::path(GetTempFolder()) / ("gbxml-low-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  WriteFileAtomic((dir / "low.xml").string(), LowBox(20.0, 0.2));
  WriteFileAtomic((dir / "box.xml").string(), LowBox(20.0, 3.0));
  WriteFileAtomic((dir / "open.xml").string(), LowBox(20.0, 3.0, 3));
  const struct {
    fs::path file;
    const char* why; // empty: the figures are printed
  } cases[] = {
      {dir / "open.xml", "个房间的墙体未能围合"},
      {dir / "low.xml", "小于建筑面积"},
      {dir / "box.xml", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.filename().string());
    const HostProcess drawn = runs.Drawn(c.file, c.file.stem().string() + "-measured");
    const std::string areas = CommandText(drawn.out, "TJZMJ");
    ASSERT_FALSE(areas.empty()) << drawn.out;
    if (*c.why) {
      EXPECT_NE(areas.find("\n Shape Coef=－"), std::string::npos) << areas;
      EXPECT_NE(areas.find(c.why), std::string::npos) << areas;
    } else {
      EXPECT_NEAR(FigureAfter(areas, "\n Shape Coef="), (4 * 20.0 * 3.0 + 400.0) / 1200.0, 1e-4) << areas;
    }
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}
