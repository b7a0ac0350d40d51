// GbXmlCorpusDrawTest.cpp - gbXML files in the forms other programs write, each drawn by DRGB into an
// empty drawing and read as the model of an empty drawing ("LoadGbXml=1"), both measured by "TJZMJ"
// and "TWinRatio" through cadhost: the drawn building gives the model's figures (exterior walls and
// windows per orientation, roofs, volume above ground) within 1 %, or DRGB names what it could not
// draw, each line once, and fails. The files: tests/core/model/data (the model reader's corpus) and
// tests/viewer/data/gbxml-corpus (README.md there says what each reproduces).
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Cp936.h"
#include "core/model/GbXmlCorpus.h"
#include "host/cases/HostProcess.h"
#include "support/DataFolderCopy.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <utility>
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
  for (const char* label : {"Building Area(m2)=", "Side Area(m2)=", "Ext Floor Area(m2)=", "Roof Area(m2)=",
                            "Volume Above Ground(m3)="})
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

// Every file: DRGB's drawing measures as the file's model, or as the suite counts it (its notes
// name each convention it needed), or DRGB says what it could not draw (one line each, none
// repeated) and fails. Every file of the corpus is in the table, so that a file added is judged too.
TEST(GbXmlCorpusDraw, each_file_is_drawn_as_its_model_measures_or_drgb_names_why_and_fails) {
  const Runs runs;
  ASSERT_TRUE(runs.Error().empty()) << runs.Error();
  struct SExpect {
    SExpect() = default;
    SExpect(bool w, std::vector<std::string> l, std::map<std::string, double> m = {})
        : whole(w), lines(std::move(l)), moved(std::move(m)) {}
    bool whole = true;                   // DRGB ends well
    std::vector<std::string> lines;      // what DRGB's text must hold, each at the start of a line
    std::map<std::string, double> moved; // the drawn figure is the model's plus this (the conventions)
  };
  // The gable ends above the top storey's eave (the roof's lowest edge) count with the roof, as the
  // suite counts a drawn building: the walls below lose them, the roof gains them. The areas are the
  // files' own in closed form.
  auto gables = [](double east, double west, double south, double north) {
    return std::map<std::string, double>{{"East: MainArea=", -east},          {"West: MainArea=", -west},
                                         {"South: MainArea=", -south},        {"North: MainArea=", -north},
                                         {"Side Area(m2)=", -(east + west + south + north)},
                                         {"Roof: MainArea=", east + west + south + north},
                                         {"Roof Area(m2)=", east + west + south + north}};
  };
  const std::map<std::string, SExpect> expected = {
      // Plain buildings: closed boxes, shells, one in feet and UTF-16, loops that start at a bottom
      // corner, storeys of plans unlike the lowest one's (an upper storey overhanging the lower, a
      // ground storey over a basement under half of it), walls whose faces stop short of the corners,
      // a room whose declared volume is net of its floor and ceiling, with or without a shell of its
      // own.
      {"gbxml-basement-at-site-level.xml", {}},
      {"gbxml-box-metres.xml", {}},
      {"gbxml-box-no-space-geometry.xml", {}},
      // The upper storey overhangs the lower by 6 ft: 33.45 m² of floor over outside air, drawn too.
      {"gbxml-office-feet.xml", {}},
      {"gbxml-planar-only.xml", {}},
      {"gbxml-shells-metres.xml", {}},
      {"gbxml-utf16-mm.xml", {}},
      {"loops-up-first-no-space-geometry.xml", {}},
      {"net-volume-closed-shell.xml", {}},
      {"net-volume-no-space-geometry.xml", {}},
      // Walls whose faces stop short of the corner are carried on to the wall they meet, said once.
      {"walls-short-of-corners.xml", {true, {" 墙端: 2个墙端未到相接的墙, 沿墙线延至其轴线 (至多100 mm)"}}},
      // Both floors of a house in one BuildingStorey: a storey each, said once; the walls of each floor
      // stand in their own storey, 2.66 m high, not stacked into one wall 5.32 m high.
      {"two-floors-in-one-storey.xml",
       {true, {" 楼层: BuildingStorey id=\"lvl-1\"的空间立于2层楼面上 (标高0.000, 2.660 m), 一层立于另一层之上: 按楼面分为2个楼层"}}},
      // A flat roof at 15 ft over rooms that declare the volume under their ceiling (13.33 ft over
      // their area): the walls stand as high as their faces, the storey ends at the roof.
      {"flat-roof-volume-under-ceiling-feet.xml", {}},
      // The two faces of the south wall 1 mm apart: the jog is closed, said once.
      {"wall-jog-1mm.xml",
       {true, {" 墙线错位: 1处墙线错位 (至多1.0 mm) 不超过墙体捕捉距离50 mm (建筑设置): 错位两侧的墙端接于其中点, 以围合房间"}}},
      // The attic's gable ends rise 2 m above its knee walls (0.5 m) to the ridge: 8 m² each above the
      // eave, counted with the roof.
      {"gbxml-attic-house.xml",
       {true,
        {"  约定: 楼层2的外墙高出其顶 (屋面的最低处, 标高3.500 m) 的部分 (山墙、屋面高端的墙面, 高至5.500 m) 共16.00 m2, "
         "文件中计为外墙: 绘出的墙至楼层顶为止, 其上的部分围合屋面下的空间, 随屋面计"},
        gables(8.0, 8.0, 0.0, 0.0)}},
      // Each room's roof written as two faces, the slab and a layer 0.4 m over it: the outer is the
      // roof, the slab under it is named, once, with the face over it.
      {"roof-written-as-two-layers.xml",
       {true,
        {" 屋面: Surface id=\"roof-slab-e\" 第18行: 屋面在同一空间\"sp-e\"的屋面Surface id=\"roof-layer-e\" (第17行) 之下0.400 m, "
         "平面相同: 作为该屋面的内层, 不计 (屋面取外层)",
         " 屋面: Surface id=\"roof-slab-w\" 第15行: 屋面在同一空间\"sp-w\"的屋面Surface id=\"roof-layer-w\" (第16行) 之下0.400 m, "
         "平面相同: 作为该屋面的内层, 不计 (屋面取外层)"}}},
      // Files that cannot be drawn as their model measures for a fault of their own: the open shells
      // have no roof (the drawn top storey takes its outline as its roof) and no enclosed volume (the
      // spaces' net Volume, or none).
      {"gbxml-open-shell-space-volumes.xml",
       {false,
        {"  屋面面积(m2): 文件 0.00, 绘出 80.00 (文件中没有屋面", "  地上体积(m3): 文件 480.00"}}},
      {"gbxml-open-shell-volume-missing.xml",
       {false, {"  屋面面积(m2): 文件 0.00, 绘出 80.00 (文件中没有屋面", "  地上体积(m3): 文件 －"}}},
      // Files whose building the drawing's objects cannot hold, and the line DRGB names it with. The
      // sloped basement's ground storey leans south (a drawn wall stands upright; its east and west
      // faces, parallelograms over the bottom edge, and the semi-basement split at grade draw as the
      // file has them); the stepped wing's walls rise past the next storey's level (a drawn storey's
      // volume is its outline times its height); the south wall written as an L-shaped face on a short
      // foot round a curtain wall of its own, with gaps beside it, is drawn as one wall over the whole
      // front with the curtain wall's glazing.
      {"gbxml-sloped-basement.xml",
       {false,
        {"  无法如实绘出: 房间101朝南的外墙倾斜 (文件中面积31.05 m2): 绘出的墙只能直立, 高3.00 m, 面积30.00 m2",
         "  无法如实绘出: 房间101朝北的外墙倾斜 (文件中面积31.05 m2)"}}},
      {"gbxml-slabs-on-grade-stepped.xml",
       {false, {"  无法如实绘出: 楼层1 (标高0.500 m) 的墙高至3.500 m, 高出楼层2的标高2.000 m达1.500 m: 墙体跨两层"}}},
      {"curtain-wall-in-a-gap-of-its-wall.xml",
       {false,
        {"  无法如实绘出: 房间101朝南的外墙不是矩形 (文件中面积34.40 m2): 绘出的墙只能是矩形, 高至其最高处3.60 m, 面积43.20 m2"}}},
      // The room under two roof slabs has its storey's top at the lowest edge of the slabs (4 m, not
      // its declared Volume over its Area, 5.25 m): what its walls rise above it (20 m² of the south
      // wall, 22 m² of each end) closes the space under the slabs and counts with the roof, as does
      // the clerestory standing on the roof between the slabs (20 m² facing north), which stands in no
      // drawn storey and is left out, so that the room stays whole. Only its window, 1.20 m², has
      // nowhere to be.
      {"clerestory-between-roof-slabs.xml",
       {false,
        {"  北向窗面积(m2): 文件 1.20, 绘出 0.00",
         "  无法如实绘出: 房间101朝北的外墙立于楼层1的顶之上 (墙脚高6.000 m, 楼层顶4.000 m; 文件中面积20.00 m2, 门窗1.20 m2): "
         "未绘出, 其门窗无处可计",
         "  约定: 房间101朝北的外墙立于楼层1的顶之上 (墙脚高6.000 m, 楼层顶4.000 m; 文件中面积20.00 m2, 门窗1.20 m2): "
         "文件中计为外墙; 绘出的墙只能立于楼层之中, 未绘出, 房间不被其分隔, 绘出的建筑把它作为两屋面间的高差随屋面计",
         "  约定: 楼层1的外墙高出其顶 (屋面的最低处, 标高4.000 m) 的部分 (山墙、屋面高端的墙面, 高至7.000 m) 共64.00 m2"},
        gables(22.0, 22.0, 20.0, 20.0)}},
      // The gabled upper storey, whose storey's Level lies above the floor its room stands on, ends at
      // its eave (6.5 m), not at its Level plus its height, nor at its declared Volume over its Area:
      // its gable ends (9 m² each above the eave) count with the roof; the window of 0.48 m² in the
      // west gable has nowhere to be.
      {"gable-roof-storey-level-above-floor.xml",
       {false,
        {"  西向窗面积(m2): 文件 0.48, 绘出 0.00",
         "  无法如实绘出: 楼层2的外墙高出其顶 (屋面的最低处, 标高6.500 m) 的部分 (山墙、屋面高端的墙面, 高至8.500 m) "
         "中的门窗0.48 m2: 绘出的墙至楼层顶为止, 其门窗无处可计",
         "  约定: 楼层2的外墙高出其顶 (屋面的最低处, 标高6.500 m) 的部分 (山墙、屋面高端的墙面, 高至8.500 m) 共18.00 m2"},
        gables(9.0, 9.0, 0.0, 0.0)}},
  };
  // The line of DRGB's list that names each figure compared.
  const std::map<std::string, std::string> named = {
      {"South: MainArea=", "南向外墙面积"}, {"South: WinArea=", "南向窗面积"}, {"North: MainArea=", "北向外墙面积"},
      {"North: WinArea=", "北向窗面积"},    {"East: MainArea=", "东向外墙面积"}, {"East: WinArea=", "东向窗面积"},
      {"West: MainArea=", "西向外墙面积"},  {"West: WinArea=", "西向窗面积"},  {"Roof: MainArea=", "屋面面积"},
      {"Roof: WinArea=", "屋面窗面积"},     {"Roof Area(m2)=", "屋面面积"},    {"Volume Above Ground(m3)=", "地上体积"},
      {"Building Area(m2)=", "建筑面积"},   {"Ext Floor Area(m2)=", "挑空楼板面积"},
  };
  int files = 0;
  for (const fs::path& file : CorpusFiles()) {
    const std::string name = file.filename().string();
    SCOPED_TRACE(name);
    const auto e = expected.find(name);
    ASSERT_NE(e, expected.end()) << "a corpus file the table does not judge";
    ++files;
    const HostProcess drawn = runs.Drawn(file, file.stem().string());
    const HostProcess model = runs.Model(file, file.stem().string());
    const std::string drgb = CommandText(drawn.out, "DRGB");
    EXPECT_EQ(drawn.status == 0, e->second.whole) << drawn.out << drawn.err;
    for (const std::string& said : e->second.lines)
      EXPECT_NE(drgb.find("\n" + said), std::string::npos) << said << "\n" << drgb;
    if (drawn.status == 0) {
      EXPECT_EQ(drgb.find("未能如实绘出"), std::string::npos) << drawn.out;
      // A convention is said only where a figure needed it.
      EXPECT_EQ(drgb.find("约定: ") != std::string::npos, !e->second.moved.empty()) << drgb;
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
    // Every figure DRGB does not name agrees with the model's, by the conventions where they apply
    // (of a drawing that fails, the figures DRGB compares).
    const auto want = Figures(model.out), got = Figures(drawn.out);
    for (const auto& [figure, value] : want) {
      const auto label = named.find(figure);
      if (label == named.end() ? drawn.status != 0
                               : drgb.find("\n  " + label->second + "(m2)") != std::string::npos ||
                                     drgb.find("\n  " + label->second + "(m3)") != std::string::npos) {
        continue;
      }
      const auto m = e->second.moved.find(figure);
      EXPECT_PRED2(Same, got.at(figure), m == e->second.moved.end() ? value : value + m->second)
          << figure << "\n" << drawn.out << "\n" << model.out;
    }
    // The walls as drawn, up to the roof's lowest edge, in closed form: 20 x 16 m walls 4 m high; the
    // 12 x 9 m house's walls 6.5 m high.
    if (name == "clerestory-between-roof-slabs.xml") {
      EXPECT_NEAR(got.at("Side Area(m2)="), 2 * 20.0 * 4.0 + 2 * 16.0 * 4.0, 0.01) << drawn.out;
    }
    if (name == "gable-roof-storey-level-above-floor.xml") {
      EXPECT_NEAR(got.at("Side Area(m2)="), 2 * (12.0 + 9.0) * 6.5, 0.01) << drawn.out;
    }
    // What the conventions move leaves the envelope whole: walls and roof add up to the file's.
    if (!e->second.moved.empty()) {
      EXPECT_NEAR(got.at("Side Area(m2)=") + got.at("Roof Area(m2)="), want.at("Side Area(m2)=") + want.at("Roof Area(m2)="),
                  0.01)
          << drawn.out << model.out;
    }
  }
  EXPECT_EQ(files, static_cast<int>(expected.size()));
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

// The office whose upper storey (60 x 36 ft) overhangs the ground storey (60 x 30 ft) by 6 ft: on
// the drawing DRGB makes of it, "TJZMJ" measures the floor over outside air as "TEncArea" sums the
// model's overhanging floors and as the file's plans give it in closed form (60 x 6 ft, 33.45 m²).
TEST(GbXmlCorpusDraw, tjzmj_measures_the_overhang_of_a_drawn_storey_as_tencarea_and_the_file) {
  const Runs runs;
  ASSERT_TRUE(runs.Error().empty()) << runs.Error();
  const fs::path file = kSource / "tests" / "core" / "model" / "data" / "gbxml-office-feet.xml";
  const fs::path d = runs.Fresh("overhang");
  WriteFileAtomic((d / "s.scr").string(), "DRGB\nfile " + file.string() + "\nQSAVE\nTJZMJ\nTEncArea\n");
  const HostProcess drawn = RunHost("--data '" + (kSource / "data").string() + "' --load " + kPlugIns +
                                        " plan.dwx --script s.scr",
                                    d.string());
  ASSERT_EQ(drawn.status, 0) << drawn.out << drawn.err;
  const double ft = 0.3048, overhang = 60 * ft * 6 * ft;
  const double tjzmj = FigureAfter(CommandText(drawn.out, "TJZMJ"), "\n Ext Floor Area(m2)=");
  const double tencarea = FigureAfter(CommandText(drawn.out, "TEncArea"), "\n挑空楼板 = ");
  EXPECT_NEAR(tjzmj, overhang, 0.01) << drawn.out;
  EXPECT_NEAR(tencarea, overhang, 0.01) << drawn.out;
  EXPECT_NEAR(tjzmj, tencarea, 0.01) << drawn.out;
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

namespace {

// A room of 10 x 8 m, 3 m high, on a slab under a flat roof, whose south wall is two faces: the
// western one on y = 0 up to x = 5 m with a window, the eastern one `jog` m north of it, with a
// window; with `step`, a face across the step joins them, as an exporter writes a wall whose face
// steps back. The windows are 2 x 1.5 m; with `rectWidth` above 0, each also gives a
// RectangularGeometry that much wide and as high as its loop.
std::string JoggedBox(double jog, bool step, double rectWidth = 0.0) {
  auto pt = [](double x, double y, double z) {
    char b[200];
    std::snprintf(b, sizeof b, "<CartesianPoint><Coordinate>%.6f</Coordinate><Coordinate>%.6f</Coordinate><Coordinate>%.6f</Coordinate></CartesianPoint>", x, y, z);
    return std::string(b);
  };
  auto upright = [&](double x0, double y0, double x1, double y1, double z0, double z1) {
    return "<PolyLoop>" + pt(x0, y0, z0) + pt(x1, y1, z0) + pt(x1, y1, z1) + pt(x0, y0, z1) + "</PolyLoop>";
  };
  auto wall = [&](const std::string& id, double x0, double y0, double x1, double y1, const std::string& openings = "") {
    return "<Surface id=\"" + id + "\" surfaceType=\"ExteriorWall\"><AdjacentSpaceId spaceIdRef=\"sp\"/><PlanarGeometry>" +
           upright(x0, y0, x1, y1, 0, 3) + "</PlanarGeometry>" + openings + "</Surface>\n";
  };
  auto window = [&](const std::string& id, double x0, double x1, double y) {
    const std::string rect = rectWidth > 0.0 ? StrFormat("<RectangularGeometry><Azimuth>180</Azimuth><Tilt>90</Tilt>"
                                                         "<Width>%.6f</Width><Height>%.6f</Height></RectangularGeometry>",
                                                         rectWidth, 1.5)
                                             : std::string();
    return "<Opening id=\"" + id + "\" openingType=\"FixedWindow\">" + rect + "<PlanarGeometry>" + upright(x0, y, x1, y, 0.9, 2.4) +
           "</PlanarGeometry></Opening>";
  };
  const double j = jog;
  std::string d = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gbXML xmlns=\"http://www.gbxml.org/schema\" lengthUnit=\"Meters\" "
                  "areaUnit=\"SquareMeters\" volumeUnit=\"CubicMeters\" version=\"0.37\"><Campus id=\"c\"><Building id=\"b\" "
                  "buildingType=\"Office\"><Space id=\"sp\" buildingStoreyIdRef=\"st\"><Name>101</Name></Space>"
                  "<BuildingStorey id=\"st\"><Level>0</Level></BuildingStorey></Building>\n";
  d += wall("s1", 0, 0, 5, 0, window("w1", 1, 3, 0));
  if (step)
    d += wall("step", 5, 0, 5, j);
  d += wall("s2", 5, j, 10, j, window("w2", 6, 8, j));
  d += wall("e", 10, j, 10, 8) + wall("n", 10, 8, 0, 8) + wall("w", 0, 8, 0, 0);
  const double plan[][2] = {{0, 0}, {0, 8}, {10, 8}, {10, j}, {5, j}, {5, 0}};
  std::string floor, roof;
  for (int i = 0; i < 6; ++i) {
    floor += pt(plan[i][0], plan[i][1], 0);
    roof += pt(plan[5 - i][0], plan[5 - i][1], 3);
  }
  d += "<Surface id=\"f\" surfaceType=\"SlabOnGrade\"><AdjacentSpaceId spaceIdRef=\"sp\"/><PlanarGeometry><PolyLoop>" + floor +
       "</PolyLoop></PlanarGeometry></Surface>\n";
  d += "<Surface id=\"r\" surfaceType=\"Roof\"><AdjacentSpaceId spaceIdRef=\"sp\"/><PlanarGeometry><PolyLoop>" + roof +
       "</PolyLoop></PlanarGeometry></Surface>\n";
  return d + "</Campus></gbXML>\n";
}

} // namespace

// A jog in a wall's line no wider than the wall snap (50 mm) is closed as DRGB draws it, said once,
// and the step face between the two faces, if any, is not drawn; a wider one with its step face is
// drawn as the file has it; a gap between the faces wider than the snap leaves the room open, which
// DRGB names first and fails. Whatever DRGB says, "TJZMJ" on the drawing agrees: figures where DRGB
// drew the room whole (its building area and volume within 1 % of the plan's in closed form), "－"
// where it failed.
TEST(GbXmlCorpusDraw, a_jog_in_a_walls_line_is_closed_or_named_and_tjzmj_agrees) {
  const Runs runs;
  ASSERT_TRUE(runs.Error().empty()) << runs.Error();
  const fs::path dir = fs::path(GetTempFolder()) / ("gbxml-jogs-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const struct {
    double jog; // m
    bool step;
    bool whole;
    const char* said; // at the start of a line of DRGB's text
  } cases[] = {
      {0.001, false, true, " 墙线错位: 1处墙线错位 (至多1.0 mm) 不超过墙体捕捉距离50 mm (建筑设置): 错位两侧的墙端接于其中点, 以围合房间"},
      {0.005, false, true, " 墙线错位: 1处墙线错位 (至多5.0 mm) 不超过墙体捕捉距离50 mm (建筑设置): 错位两侧的墙端接于其中点, 以围合房间"},
      // Steps narrower than the distance at which drawn wall ends join: the walls on both sides lie
      // within it of either end of the step face, which is still the step between them.
      {0.0005, true, true, " 墙线错位: 1处墙线错位 (至多0.5 mm) 不超过墙体捕捉距离50 mm (建筑设置): 错位两侧的墙端接于其中点, 以围合房间; "
                           "其间1面窄墙 (共0.00 m2) 未绘出"},
      {0.001, true, true, " 墙线错位: 1处墙线错位 (至多1.0 mm) 不超过墙体捕捉距离50 mm (建筑设置): 错位两侧的墙端接于其中点, 以围合房间; "
                          "其间1面窄墙 (共0.00 m2) 未绘出"},
      {0.002, true, true, " 墙线错位: 1处墙线错位 (至多2.0 mm) 不超过墙体捕捉距离50 mm (建筑设置): 错位两侧的墙端接于其中点, 以围合房间; "
                          "其间1面窄墙 (共0.01 m2) 未绘出"},
      {0.02, true, true, " 墙线错位: 1处墙线错位 (至多20.0 mm) 不超过墙体捕捉距离50 mm (建筑设置): 错位两侧的墙端接于其中点, 以围合房间; "
                         "其间1面窄墙 (共0.06 m2) 未绘出"},
      {0.06, true, true, nullptr},
      {0.1, false, false, "  房间未能围合: 1个房间的墙体未能围合 (101), 不计入模型, 其面积、体积与体形系数无法计算"},
  };
  for (const auto& c : cases) {
    const std::string name = StrFormat("jog-%.1fmm%s", c.jog * 1000.0, c.step ? "-step" : "");
    SCOPED_TRACE(name);
    const fs::path file = dir / (name + ".xml");
    WriteFileAtomic(file.string(), JoggedBox(c.jog, c.step));
    const HostProcess drawn = runs.Drawn(file, name);
    const std::string drgb = CommandText(drawn.out, "DRGB");
    EXPECT_EQ(drawn.status == 0, c.whole) << drawn.out;
    EXPECT_EQ(drgb.find("墙线错位") != std::string::npos, c.whole && c.said) << drgb;
    if (c.said) {
      EXPECT_NE(drgb.find(std::string("\n") + c.said), std::string::npos) << c.said << "\n" << drgb;
    }
    // The open room is the first reason, before any figure it puts off.
    if (!c.whole) {
      EXPECT_NE(drgb.find("未能如实绘出:\n" + std::string(c.said)), std::string::npos) << drgb;
    }
    const std::string areas = CommandText(drawn.out, "TJZMJ");
    const double area = FigureAfter(areas, "\n Building Area(m2)="), volume = FigureAfter(areas, "\n Volume Above Ground(m3)=");
    const double plan = 80.0 - 5.0 * c.jog;
    if (c.whole) {
      EXPECT_NEAR(area, plan, 0.01 * plan) << areas;
      EXPECT_NEAR(volume, 3.0 * plan, 0.03 * plan) << areas;
    } else {
      EXPECT_NE(areas.find("\n Building Area(m2)=－"), std::string::npos) << areas;
      EXPECT_NE(areas.find("个房间的墙体未能围合 (101)"), std::string::npos) << areas;
    }
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// A grid of 12 x 9 rooms of 3 x 3 m whose wall faces all stop `gap` short of the grid's crossings at
// both ends, as exporters leave them. 10 mm short, two ends on one line lie 20 mm apart, a jog under
// the wall snap: they meet halfway, (ny + 1)(nx - 1) + (nx + 1)(ny - 1) = 214 jogs, and the 46 ends on
// the outline are carried to the axis of the wall across them. 100 mm short, too far for a jog: each
// of the 2 x 237 ends is carried. Every end is found wherever the grid places it, and "TJZMJ" measures
// the whole grid: 972 m2, 453.6 m2 of exterior walls, 3499.2 m3.
TEST(GbXmlCorpusDraw, every_wall_end_short_of_a_grids_crossing_is_joined_or_carried) {
  const Runs runs;
  ASSERT_TRUE(runs.Error().empty()) << runs.Error();
  const fs::path dir = fs::path(GetTempFolder()) / ("gbxml-short-ends-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  constexpr int nx = 12, ny = 9;
  constexpr double side = 3.0, height = 3.6;
  const struct {
    double gap; // m
    const char* said[2];
  } cases[] = {
      {0.01,
       {" 墙线错位: 214处墙线错位 (至多20.0 mm) 不超过墙体捕捉距离50 mm (建筑设置): 错位两侧的墙端接于其中点, 以围合房间",
        " 墙端: 46个墙端未到相接的墙, 沿墙线延至其轴线 (至多10 mm), 以围合房间"}},
      {0.1, {" 墙端: 474个墙端未到相接的墙, 沿墙线延至其轴线 (至多100 mm), 以围合房间", nullptr}},
  };
  for (const auto& c : cases) {
    const std::string name = StrFormat("short-%.0fmm", c.gap * 1000.0);
    SCOPED_TRACE(name);
    gbxml_corpus::GFile grid = gbxml_corpus::GridTower(1, nx, ny, side);
    for (gbxml_corpus::GSurface& f : grid.surfaces) {
      if (f.type != "ExteriorWall" && f.type != "InteriorWall")
        continue;
      // The face's foot runs from pts[0] to pts[1]; both ends move towards each other.
      const gbxml_corpus::P3 a = f.pts[0], b = f.pts[1];
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      const double ux = (b.x - a.x) / len * c.gap, uy = (b.y - a.y) / len * c.gap;
      for (gbxml_corpus::P3& p : f.pts) {
        const bool atA = std::hypot(p.x - a.x, p.y - a.y) < 1e-9;
        p.x += atA ? ux : -ux;
        p.y += atA ? uy : -uy;
      }
    }
    const fs::path file = dir / (name + ".xml");
    WriteFileAtomic(file.string(), grid.Bytes());
    const HostProcess drawn = runs.Drawn(file, name);
    const std::string drgb = CommandText(drawn.out, "DRGB");
    for (const char* said : c.said)
      if (said) {
        EXPECT_NE(drgb.find(std::string("\n") + said), std::string::npos) << said << "\n" << drgb;
      }
    EXPECT_EQ(drgb.find("未能围合"), std::string::npos) << drgb;
    const std::map<std::string, double> f = Figures(drawn.out);
    EXPECT_NEAR(f.at("Building Area(m2)="), nx * ny * side * side, 1e-6) << drawn.out;
    EXPECT_NEAR(f.at("Side Area(m2)="), 2.0 * (nx + ny) * side * height, 1e-6) << drawn.out;
    EXPECT_NEAR(f.at("Volume Above Ground(m3)="), nx * ny * side * side * height, 1e-6) << drawn.out;
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// The house whose file puts both floors in one storey and the office under a flat roof whose rooms
// declare the volume under their ceilings are drawn as their faces have them, each figure within 1 %
// of its closed form from the files' own dimensions: the house 10 x 8 m, two floors of 2.66 m; the
// office 60 x 40 ft, 15 ft high (windows as the files give them). The model read of the house counts
// both floors' plans too.
TEST(GbXmlCorpusDraw, floors_of_one_storey_and_a_flat_roof_are_drawn_as_their_faces) {
  const Runs runs;
  ASSERT_TRUE(runs.Error().empty()) << runs.Error();
  constexpr double ft = 0.3048;
  const fs::path corpus = kSource / "tests" / "viewer" / "data" / "gbxml-corpus";
  const struct {
    const char* file;
    std::map<std::string, double> want;
  } cases[] = {
      {"two-floors-in-one-storey.xml",
       {{"South: MainArea=", 10 * 5.32}, {"North: MainArea=", 10 * 5.32}, {"East: MainArea=", 8 * 5.32},
        {"West: MainArea=", 8 * 5.32}, {"Roof: MainArea=", 80}, {"Roof Area(m2)=", 80},
        {"South: WinArea=", (2 + 4) * 1.2 + (3 + 3) * 1.4}, {"Volume Above Ground(m3)=", 80 * 5.32}, {"Building Area(m2)=", 160}}},
      {"flat-roof-volume-under-ceiling-feet.xml",
       {{"South: MainArea=", 60 * 15 * ft * ft}, {"North: MainArea=", 60 * 15 * ft * ft}, {"East: MainArea=", 40 * 15 * ft * ft},
        {"West: MainArea=", 40 * 15 * ft * ft}, {"Roof: MainArea=", 60 * 40 * ft * ft}, {"Roof Area(m2)=", 60 * 40 * ft * ft},
        {"South: WinArea=", 2 * 12 * 7 * ft * ft}, {"Volume Above Ground(m3)=", 60 * 40 * 15 * ft * ft * ft},
        {"Building Area(m2)=", 60 * 40 * ft * ft}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path file = corpus / c.file;
    const HostProcess drawn = runs.Drawn(file, fs::path(c.file).stem().string() + "-closed");
    EXPECT_EQ(drawn.status, 0) << drawn.out << drawn.err;
    const HostProcess model = runs.Model(file, fs::path(c.file).stem().string() + "-closed");
    for (const HostProcess* run : {&drawn, &model}) {
      const auto got = Figures(run->out);
      for (const auto& [figure, value] : c.want)
        EXPECT_NEAR(got.at(figure), value, 0.01 * value) << figure << (run == &drawn ? " drawn\n" : " model\n") << run->out;
    }
  }
}

// Two rooms of 6 x 8 m side by side whose roofs are each written as two faces over the same plan: a
// slab at 3 m and the roof's outer layer at 3.4 m, up to which the walls rise (the west room's slab
// comes first in the file, the east room's after its layer). The outer face is the roof and the slab
// under it is named, with its line and the face over it, by DRGB and by the model read alike; the
// figures are the closed form's: a roof of 96 m² (counting both layers, 192 m², and the shell did not
// close: no volume), walls of 2 x (12 + 8) x 3.4 = 136 m², a volume of 96 x 3.4 = 326.4 m³.
TEST(GbXmlCorpusDraw, a_roof_written_as_two_faces_one_over_the_other_is_its_outer_face) {
  const Runs runs;
  ASSERT_TRUE(runs.Error().empty()) << runs.Error();
  const fs::path file = kSource / "tests" / "viewer" / "data" / "gbxml-corpus" / "roof-written-as-two-layers.xml";
  const HostProcess drawn = runs.Drawn(file, "two-layers");
  const HostProcess model = runs.Model(file, "two-layers");
  EXPECT_EQ(drawn.status, 0) << drawn.out << drawn.err;
  const std::string drgb = CommandText(drawn.out, "DRGB"), read = CommandText(model.out, "TJZMJ");
  for (const char* side : {"w", "e"}) {
    const std::string named = StrFormat("Surface id=\"roof-slab-%s\" 第", side);
    EXPECT_NE(drgb.find("\n 屋面: " + named), std::string::npos) << drgb;
    EXPECT_NE(read.find("\n  推测: " + named), std::string::npos) << read;
    EXPECT_EQ(drgb.find(named), drgb.rfind(named)) << "named once\n" << drgb;
    const std::string outer = StrFormat("Surface id=\"roof-layer-%s\"", side);
    EXPECT_EQ(read.find("\n  推测: " + outer), std::string::npos) << "the outer face is the roof\n" << read;
  }
  const std::map<std::string, double> want = {{"Roof Area(m2)=", 96.0},           {"Roof: MainArea=", 96.0},
                                              {"Side Area(m2)=", 136.0},          {"Building Area(m2)=", 96.0},
                                              {"Volume Above Ground(m3)=", 326.4}, {"South: WinArea=", 6.0}};
  for (const HostProcess* run : {&drawn, &model}) {
    SCOPED_TRACE(run == &drawn ? "drawn" : "model");
    const auto got = Figures(run->out);
    for (const auto& [figure, value] : want)
      EXPECT_NEAR(got.at(figure), value, 1e-6 * value) << figure << "\n" << run->out;
  }
}

// A window whose RectangularGeometry is 1.1 % narrower than its loop (within the band in which the
// rectangle is taken for the loop's) is drawn at its loop's size, as the model read counts it: the
// two south windows of 2 x 1.5 m give 6 m² both ways, in closed form, and DRGB ends well. Drawn as
// wide as the rectangle and as high as the loop, they gave 5.93 m², 1.1 % off the model read's.
TEST(GbXmlCorpusDraw, an_openings_size_comes_from_its_loop_alone) {
  const Runs runs;
  ASSERT_TRUE(runs.Error().empty()) << runs.Error();
  const fs::path dir = fs::path(GetTempFolder()) / ("gbxml-rect-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "rect.xml";
  WriteFileAtomic(file.string(), JoggedBox(0.06, true, 2.0 * 0.989));
  const HostProcess drawn = runs.Drawn(file, "rect");
  const HostProcess model = runs.Model(file, "rect");
  EXPECT_EQ(drawn.status, 0) << drawn.out << drawn.err;
  EXPECT_NEAR(Figures(drawn.out).at("South: WinArea="), 2 * 2.0 * 1.5, 1e-3) << drawn.out;
  EXPECT_NEAR(Figures(model.out).at("South: WinArea="), 2 * 2.0 * 1.5, 1e-3) << model.out;
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// The two-storey office whose interior wall between its two rooms is written once for each room,
// naming both (the second time from the other room's side, its loop turned round): the face is read
// as one wall, said as assumed, and DRGB ends well, its figures the file's in closed form (the
// generator's own sums). Taken for a face given twice by mistake, the repeats were left out and
// failed the command.
TEST(GbXmlCorpusDraw, a_wall_written_once_for_each_room_it_parts_is_one_wall) {
  const Runs runs;
  ASSERT_TRUE(runs.Error().empty()) << runs.Error();
  const fs::path dir = fs::path(GetTempFolder()) / ("gbxml-party-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  gbxml_corpus::GFile office = gbxml_corpus::PlanarOnlyOffice();
  std::vector<gbxml_corpus::GSurface> repeats;
  for (const gbxml_corpus::GSurface& s : office.surfaces)
    if (s.type == "InteriorWall") {
      gbxml_corpus::GSurface r = s;
      r.id += "-other-side";
      std::reverse(r.spaces.begin(), r.spaces.end());
      std::reverse(r.pts.begin(), r.pts.end());
      repeats.push_back(r);
    }
  ASSERT_EQ(repeats.size(), 2u);
  office.surfaces.insert(office.surfaces.end(), repeats.begin(), repeats.end());
  const fs::path file = dir / "party.xml";
  WriteFileAtomic(file.string(), office.Bytes());
  const HostProcess drawn = runs.Drawn(file, "party");
  const std::string drgb = CommandText(drawn.out, "DRGB");
  EXPECT_EQ(drawn.status, 0) << drawn.out << drawn.err;
  EXPECT_EQ(drgb.find("跳过"), std::string::npos) << drgb;
  const gbxml_corpus::GFigures want = office.Figures();
  const auto got = Figures(drawn.out);
  EXPECT_NEAR(got.at("Building Area(m2)="), want.buildingArea, 0.01 * want.buildingArea) << drawn.out;
  EXPECT_NEAR(got.at("Side Area(m2)="), want.walls, 0.01 * want.walls) << drawn.out;
  EXPECT_NEAR(got.at("Volume Above Ground(m3)="), want.volume, 0.01 * want.volume) << drawn.out;
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// A house of 10 x 8 m, two rooms 3 m high, under a gable roof rising 2 m to a ridge along its
// length, whose space under the roof is bounded only by faces of the type "Roof" (the slopes from the
// walls' top and the gable triangles) and the ceilings over the rooms: the space under a roof, not a
// storey. Read as the model of a drawing and drawn by DRGB, the building area is the rooms' 80 m² (not
// 160 m² with the roof space's plan), the volume the enclosed one, 80 x 3 + 10 x 8 x 2 / 2 = 320 m³,
// the walls 108 m², in closed form; the model read says what it took the space for, and DRGB ends well
// (it refused the roof space as a room its walls do not close).
TEST(GbXmlCorpusDraw, a_space_bounded_only_by_roofs_and_the_ceilings_under_it_is_the_roofs) {
  const Runs runs;
  ASSERT_TRUE(runs.Error().empty()) << runs.Error();
  const fs::path dir = fs::path(GetTempFolder()) / ("gbxml-roof-space-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  using gbxml_corpus::GFile;
  using gbxml_corpus::P2;
  constexpr double kWall = 3.0, kRise = 2.0, kX = 10.0, kY = 8.0;
  const double ridge = kWall + kRise;
  GFile f;
  f.name = "roof-space.xml";
  f.storeys = {{"G", "Ground", 0.0, {}}, {"A", "Attic", kWall, {}}};
  const std::vector<P2> west = {{0, 0}, {5, 0}, {5, kY}, {0, kY}}, east = {{5, 0}, {kX, 0}, {kX, kY}, {5, kY}};
  const std::vector<P2> all = {{0, 0}, {kX, 0}, {kX, kY}, {0, kY}};
  const gbxml_corpus::GSpace w = f.Room("g1", "G", "101-Living", west, 0, kWall);
  const gbxml_corpus::GSpace e = f.Room("g2", "G", "102-Kitchen", east, 0, kWall);
  f.Room("at", "A", "201-Attic", all, kWall, kRise / 2.0).volume = false;
  gbxml_corpus::RoomWalls(f, w, {0, 2, 3}, {{{0.3, 0.7, 0.3, 0.8}}, {}, {}});
  gbxml_corpus::RoomWalls(f, e, {0, 1, 2}, {{{0.3, 0.7, 0.3, 0.8}}, {}, {}});
  f.Face("iw", "InteriorWall", {"g1", "g2"}, GFile::Upright({5, 0}, {5, kY}, 0, kWall));
  f.Face("slab-w", "SlabOnGrade", {"g1"}, GFile::Flat(west, 0, false));
  f.Face("slab-e", "SlabOnGrade", {"g2"}, GFile::Flat(east, 0, false));
  f.Face("ceiling-w", "InteriorFloor", {"at", "g1"}, GFile::Flat(west, kWall, false));
  f.Face("ceiling-e", "InteriorFloor", {"at", "g2"}, GFile::Flat(east, kWall, false));
  f.Face("gable-e", "Roof", {"at"}, {{kX, 0, kWall}, {kX, kY, kWall}, {kX, kY / 2, ridge}});
  f.Face("gable-w", "Roof", {"at"}, {{0, kY, kWall}, {0, 0, kWall}, {0, kY / 2, ridge}});
  f.Face("roof-s", "Roof", {"at"}, {{0, 0, kWall}, {kX, 0, kWall}, {kX, kY / 2, ridge}, {0, kY / 2, ridge}});
  f.Face("roof-n", "Roof", {"at"}, {{kX, kY, kWall}, {0, kY, kWall}, {0, kY / 2, ridge}, {kX, kY / 2, ridge}});
  const fs::path file = dir / f.name;
  WriteFileAtomic(file.string(), f.Bytes());
  const HostProcess drawn = runs.Drawn(file, "roof-space");
  const HostProcess model = runs.Model(file, "roof-space");
  const std::string drgb = CommandText(drawn.out, "DRGB");
  EXPECT_EQ(drawn.status, 0) << drawn.out << drawn.err;
  EXPECT_NE(model.out.find("空间只由4面屋面与其下的2面楼板围合: 作为屋面下的空间, 不计入建筑面积"), std::string::npos) << model.out;
  EXPECT_EQ(drgb.find("未能围合"), std::string::npos) << drgb;
  for (const HostProcess* run : {&drawn, &model}) {
    SCOPED_TRACE(run == &drawn ? "drawn" : "model");
    const auto got = Figures(run->out);
    EXPECT_NEAR(got.at("Building Area(m2)="), kX * kY, 0.01) << run->out;
    EXPECT_NEAR(got.at("Volume Above Ground(m3)="), kX * kY * kWall + kX * kY * kRise / 2.0, 0.01 * 320.0) << run->out;
    EXPECT_NEAR(got.at("Side Area(m2)="), 2.0 * (kX + kY) * kWall, 0.01) << run->out;
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// DRGB of a large file and DCGB of the drawing it made print lines of progress while they work (the
// parse of the file too, where it takes more than a second, and the drawing): a storey of 100 x 100
// rooms, whose commands take several seconds each. Lines are counted, not timed; a meter prints its
// lines once it has run a second. DCGB wrote its document without a word.
TEST(GbXmlCorpusDraw, drgb_and_dcgb_of_a_large_file_say_how_far_they_are) {
  const Runs runs;
  ASSERT_TRUE(runs.Error().empty()) << runs.Error();
  const fs::path d = runs.Fresh("progress");
  WriteFileAtomic((d / "grid.xml").string(), gbxml_corpus::GridTower(1, 100, 100, 3.0).Bytes());
  WriteFileAtomic((d / "s.scr").string(), "DRGB\nfile " + (d / "grid.xml").string() + "\nDCGB\nOK\nfile " +
                                              (d / "out.xml").string() + "\nbox ok\n");
  const HostProcess run = RunHost("--data '" + (kSource / "data").string() + "' --load " + kPlugIns +
                                      " plan.dwx --script s.scr",
                                  d.string());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  ASSERT_TRUE(fs::exists(d / "out.xml"));
  auto lines = [&](const std::string& label) {
    int n = 0;
    for (size_t at = run.err.find(label + " "); at != std::string::npos; at = run.err.find(label + " ", at + 1))
      ++n;
    return n;
  };
  // The read of the file (for its model, then to draw it) and the writing of the document, each
  // several seconds long here: lines at its tenths.
  for (const char* label : {"正在读入gbXML文件", "正在写出gbXML文件"})
    EXPECT_GE(lines(label), 2) << label << "\n" << run.err;
}

// DRGB measures the drawing it made as "TJZMJ" does, setting its model up (the storeys read, then
// the steps that join the storeys' floors, roofs and walls, each a while for a storey of many rooms):
// the set-up's own meter moves at its steps, so a line comes at each tenth of them (with the quiet
// first second off, the count does not hang on the machine's speed). A set-up that wrote lines only
// while its storeys were read was silent for the rest, several seconds on a storey of 10^4 rooms.
TEST(GbXmlCorpusDraw, drgb_says_how_far_the_set_up_of_the_drawings_model_is) {
  const Runs runs;
  ASSERT_TRUE(runs.Error().empty()) << runs.Error();
  const fs::path d = runs.Fresh("set-up-progress");
  WriteFileAtomic((d / "grid.xml").string(), gbxml_corpus::GridTower(1, 20, 20, 3.0).Bytes());
  WriteFileAtomic((d / "s.scr").string(), "DRGB\nfile " + (d / "grid.xml").string() + "\n");
  const ScopedEnv fast("VESK_PROGRESS_AFTER_MS", "0");
  const HostProcess run = RunHost("--data '" + (kSource / "data").string() + "' --load " + kPlugIns + " plan.dwx --script s.scr",
                                  d.string());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  // The lines after the drawing was made: the set-ups of the drawing's model.
  const size_t drawn = run.err.rfind("正在绘制gbXML文件的建筑");
  ASSERT_NE(drawn, std::string::npos) << run.err;
  const std::string after = run.err.substr(drawn);
  const std::string label = "\n正在建立建筑模型 ";
  std::set<int> percents;
  for (size_t at = after.find(label); at != std::string::npos; at = after.find(label, at + 1))
    percents.insert(std::atoi(after.c_str() + at + label.size()));
  // A line at each tenth of the set-up's steps (the percentages of the steps it reached), not only
  // its end.
  percents.erase(100);
  EXPECT_GE(percents.size(), 8u) << after;
  // The steps after the storeys were read say how far they are too.
  const size_t storeys = after.find("\n正在读入楼层 ");
  ASSERT_NE(storeys, std::string::npos) << after;
  const size_t next = after.find(label, storeys);
  ASSERT_NE(next, std::string::npos) << after;
  EXPECT_LT(std::atoi(after.c_str() + next + label.size()), 100) << after;
}
