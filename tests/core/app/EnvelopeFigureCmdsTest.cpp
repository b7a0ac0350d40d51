// EnvelopeFigureCmdsTest.cpp - the envelope figures on the command line: areas, volume, shape
// coefficient and window ratios of a drawn building against figures worked out by hand from the
// builder's dimensions, the rule-file run of "TestRep" with fixture rule files, the picking loop of
// "TZYXS", the loaded standard put back after "TWinRatio" and "TestSC", and the error paths.
//
// The whole runs go through cadhost, as a user runs the commands; the error paths, the standard's
// switches and the picks call the handlers in this process with a scripted command line.
#include "app/EnvelopeFigureCmds.h"

#include "core/CoreTestContext.h"
#include "core/app/AppTestUtil.h"
#include "core/model/SampleFigures.h"
#include "host/cases/HostProcess.h"
#include "platform/cad/EdTestScript.h"
#include "platform/draftkernel/ArchTestUtil.h"
#include "support/DataRoot.h"

#include "foundation/CAutoSysVar.h"
#include "model/SEOpening.h"
#include "records/CPrThermoObject.h"
#include "records/CPrWindow.h"
#include "settings/COpeningType.h"
#include "records/SEExtShading.h"
#include "rules/framework/CReportRule.h"
#include "model/ModelSetupSettings.h"
#include "model/SEBuilding.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcDbDatabase.h"
#include "cad/AdsCodes.h"
#include "cad/AcDbFace.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbWall.h"

#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include "buildings/BuildingBuilder.h"
#include "buildings/SampleBuildings.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace {

const std::string kResidential = std::string(VESK_SOURCE_DIR) + "/samples/residential/residential-2storey.dwx";

// One tolerance for every printed figure: the command line prints six significant digits, so a
// figure below 1000 may be off by half a unit of its sixth digit.
double Tol(double expected) { return std::max(1e-6, std::fabs(expected) * 5e-6); }

// The number printed right after `label` in `out`, searching from `from`; NaN when the label is
// missing or no number follows it.
double Figure(const std::string& out, const std::string& label, size_t from = 0) {
  const size_t at = out.find(label, from);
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

// The text a command printed: from its echo in cadhost's output to the next command's echo.
std::string CommandText(const std::string& out, const std::string& name) {
  const std::string echo = "命令: " + name + "\n";
  const size_t at = out.find(echo);
  if (at == std::string::npos)
    return {};
  const size_t begin = at + echo.size() - 1; // keep the line break the first figure starts with
  const size_t next = out.find("命令: ", begin);
  return out.substr(begin, next == std::string::npos ? std::string::npos : next - begin);
}

// A building of `storeys` storeys of 2 x 2 rooms of 3.6 x 4.8 m, 3 m high, under a flat roof.
std::string DrawGrid(const std::string& folder, int storeys) {
  const std::string path = folder + "grid.dwx";
  auto db = NewArchDrawing();
  BuildingBuilder b(*db);
  DrawGridBuilding(b, storeys, 4);
  EXPECT_EQ(db->saveAs(path.c_str()), Acad::eOk);
  return path;
}

HostProcess RunScript(const std::string& dir, const std::string& drawing, const std::string& script) {
  const std::string scriptPath = dir + "run.scr";
  EXPECT_TRUE(WriteFileAtomic(scriptPath, script));
  return RunHost("--data '" + kDataRoot + "' --load " + ENERGYMODEL_MODULE + " '" + drawing + "' --script '" +
                     scriptPath + "'",
                 dir);
}

// ---- in this process: a drawing opened as the current document and a working set ----

class EnvelopeFiguresHere : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterArchEntities();
    m_previous = acDocManager->curDocument();
  }
  void TearDown() override {
    TestSettings().workSet = nullptr;
    if (m_doc)
      acDocManager->closeDocument(m_doc);
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
  }
  // Opens the drawing as the current document, with a working set of the program's defaults.
  void Open(const std::string& path) {
    std::string error;
    m_doc = acDocManager->openDocument(path, error);
    ASSERT_NE(m_doc, nullptr) << error;
    acDocManager->setCurDocument(m_doc);
    TestSettings().workSet = &m_ws;
  }

  CScratchFolder m_dir;
  TWorkSet m_ws;
  AcApDocument* m_doc = nullptr;
  AcApDocument* m_previous = nullptr;
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet};
  ScopedValue<double> m_lowStorey{g_dLowStoreyMaxH}; // the conversion to metres scales it
};

// Figures of a box building worked out from the builder's dimensions (samples/buildings): walls'
// axes X east-west and Y north-south, storeys H high; per storey `perSide` windows on the south
// wall and as many on the north one, winW wide and 1.5 m high, and one door in the south wall,
// doorW wide and 2.1 m high; a flat roof over the top storey with `skylight` m² of skylights.
struct SBoxFigures {
  int storeys;
  double X, Y, H;
  int perSide;
  double winW, doorW, skylight;
  double Plan() const { return X * Y; }
  double SouthWindows() const { return storeys * perSide * winW * 1.5; }
  double ExtDoors() const { return storeys * doorW * 2.1; }
  double Facade(double length) const { return storeys * H * length; }
  double Volume() const { return storeys * Plan() * H; }
  // The exterior walls' surface, their windows and doors included.
  double Side() const { return Facade(2 * (X + Y)); }
  // The walls' own area: the facades less windows and the door.
  double WallsLessOpenings() const { return Side() - 2 * SouthWindows() - ExtDoors(); }
};
// The grid building of two storeys of 2 x 2 rooms of 3.6 x 4.8 m, 3 m high: windows 0.35 x 3.6 m
// wide, the door 0.2 x 3.6 m.
const SBoxFigures kGrid2 = {2, 7.2, 9.6, 3.0, 2, 1.26, 0.72, 0.0};
// The public sample: one storey of 3 x 2 rooms of 7.2 x 6 m, 4.2 m high: windows 1.5 m wide, the
// door 0.9 m, a 2 x 2 m skylight (the columns change none of these figures).
const SBoxFigures kPublic = {1, 21.6, 12.0, 4.2, 3, 1.5, 0.9, 4.0};

// "TJZMJ" and "TWinRatio" as printed, checked against the box's figures.
void ExpectAreaAndRatioFigures(const std::string& out, const SBoxFigures& g) {
  const std::string areas = CommandText(out, "TJZMJ");
  const struct {
    const char* label;
    double expected;
  } figures[] = {
      {"\n Building Area(m2)=", g.storeys * g.Plan()},
      {"\n Side Area(m2)=", g.Side()},
      {"\n Ext Floor Area(m2)=", 0.0},
      {"\n Roof Area(m2)=", g.Plan()},
      {"\n Volume Above Ground(m3)=", g.Volume()},
      {"\n Add Volume(m3)=", 0.0},
      {"\n Add ext SurfArea(m2)=", 0.0},
      {"\n Shape Coef=", (g.Side() + g.Plan()) / g.Volume()},
  };
  size_t at = 0;
  for (const auto& f : figures) {
    const size_t next = areas.find(f.label, at);
    ASSERT_NE(next, std::string::npos) << f.label << " in order\n" << areas;
    EXPECT_NEAR(Figure(areas, f.label, at), f.expected, Tol(f.expected)) << f.label;
    at = next;
  }

  // Window ratios: window area over the facade (openings included) of each orientation.
  const std::string ratios = CommandText(out, "TWinRatio");
  const struct {
    const char* label;
    double envelope, window;
  } rows[] = {
      {"\n South: ", g.Facade(g.X), g.SouthWindows()},
      {"\n North: ", g.Facade(g.X), g.SouthWindows()},
      {"\n East: ", g.Facade(g.Y), 0.0},
      {"\n West: ", g.Facade(g.Y), 0.0},
      {"\n Mean", g.Facade(2 * (g.X + g.Y)), 2 * g.SouthWindows()},
      {"\n Roof: ", g.Plan(), g.skylight},
  };
  at = 0;
  for (const auto& r : rows) {
    at = ratios.find(r.label, at);
    ASSERT_NE(at, std::string::npos) << r.label << "\n" << ratios;
    EXPECT_NEAR(Figure(ratios, r.label + std::string("MainArea="), at), r.envelope, Tol(r.envelope)) << r.label;
    EXPECT_NEAR(Figure(ratios, "; WinArea=", at), r.window, Tol(r.window)) << r.label;
    const double ratio = r.window / r.envelope;
    EXPECT_NEAR(Figure(ratios, "; WinRatio=", at), ratio, Tol(ratio)) << r.label;
  }
}

TEST(EnvelopeFigures, public_sample_areas_and_ratios_in_cadhost_match_its_dimensions) {
  CScratchFolder dir;
  const HostProcess run =
      RunScript(dir.Path(), std::string(VESK_SOURCE_DIR) + "/samples/public/public-small.dwx", "TJZMJ\nTWinRatio\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  ExpectAreaAndRatioFigures(run.out, kPublic);
}

TEST(EnvelopeFigures, grid_building_figures_in_cadhost_match_its_dimensions) {
  CScratchFolder dir;
  const std::string drawing = DrawGrid(dir.Path(), 2);
  const HostProcess run = RunScript(dir.Path(), drawing, "TJZMJ\nTWinRatio\nTestKD\nTEncArea\nGCL\nTCWDB\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const SBoxFigures& g = kGrid2;
  ExpectAreaAndRatioFigures(run.out, g);

  // Mean K and D: six rows in their order, each with both values.
  const std::string kd = CommandText(run.out, "TestKD");
  size_t at = 0;
  for (const char* label : {"\n South: K=", "\n North: K=", "\n East: K=", "\n West: K=", "\n Mean: K=", "\n Roof: K="}) {
    at = kd.find(label, at);
    ASSERT_NE(at, std::string::npos) << label << "\n" << kd;
    EXPECT_GT(Figure(kd, label, at), 0.0) << label;
    EXPECT_FALSE(std::isnan(Figure(kd, "; D=", at))) << label;
  }

  // One line per enclosure type the model knows (1 to 26), also without area; roof, ground floor
  // (inner and perimeter ground together) and the floor between the storeys each cover the plan once.
  const std::string enc = CommandText(run.out, "TEncArea");
  EXPECT_EQ(Split(Trim(enc), "\n").size(), 26u) << enc;
  EXPECT_NEAR(Figure(enc, "\n屋顶 = "), g.Plan(), Tol(g.Plan()));
  // The ground listed here is the inner ground: each room of the 2 x 2 grid has two exterior walls,
  // and the band within the standard's 2 m of them is perimeter ground (its own enclosure type).
  const double innerGround = 4 * (g.X / 2 - 2.0) * (g.Y / 2 - 2.0);
  EXPECT_NEAR(Figure(enc, "\n地面 = "), innerGround, Tol(innerGround));
  EXPECT_NEAR(Figure(enc, "\n周边地面 = "), g.Plan() - innerGround, Tol(g.Plan()));
  EXPECT_NEAR(Figure(enc, "\n中间楼板 = "), (g.storeys - 1) * g.Plan(), Tol(g.Plan()));
  // Walls, windows and doors, their walls bounding the rooms on their sides: exterior walls less
  // their openings, interior walls (the shared room sides, 7.2 + 9.6 m of axis per storey) less
  // the 3 doors between rooms per storey.
  const double innerDoors = g.storeys * 3 * g.doorW * 2.1;
  EXPECT_NEAR(Figure(enc, "\n外墙 = "), g.WallsLessOpenings(), Tol(g.Side())) << enc;
  EXPECT_NEAR(Figure(enc, "\n内墙 = "), g.Facade(g.X + g.Y) - innerDoors, Tol(g.Side())) << enc;
  EXPECT_NEAR(Figure(enc, "\n外窗 = "), 2 * g.SouthWindows(), Tol(g.SouthWindows())) << enc;
  // The south wall's door is the entrance (door type 1, an exterior door) in a residential
  // project, where a door of the default type in an exterior wall would count as a balcony's.
  EXPECT_NEAR(Figure(enc, "\n外门 = "), g.ExtDoors(), Tol(g.ExtDoors())) << enc;
  EXPECT_NE(enc.find("\n阳台外门 = 0(m2)"), std::string::npos) << enc;
  EXPECT_NEAR(Figure(enc, "\n内门 = "), innerDoors, Tol(innerDoors)) << enc;
  EXPECT_NE(enc.find("\n不采暖阳台窗 = 0(m2)"), std::string::npos) << enc;

  // Quantities: each printed line's volume is its thickness times its area, and the totals are the
  // sums of the printed lines.
  const std::string gcl = CommandText(run.out, "GCL");
  double area = 0.0, volume = 0.0;
  int lines = 0;
  for (size_t p = gcl.find(": 面积="); p != std::string::npos; p = gcl.find(": 面积=", p + 1)) {
    const double a = Figure(gcl, ": 面积=", p), t = Figure(gcl, " 厚度=", p), v = Figure(gcl, " 体积=", p);
    EXPECT_NEAR(v, t * a * 0.001, Tol(v)) << gcl;
    area += a;
    volume += v;
    ++lines;
  }
  EXPECT_GT(lines, 0) << gcl;
  EXPECT_NEAR(Figure(gcl, "\n 总面积="), area, Tol(area));
  EXPECT_NEAR(Figure(gcl, "m2  总体积="), volume, Tol(volume));

  EXPECT_EQ(CommandText(run.out, "TCWDB"), "\n") << "a model that builds prints nothing";
}

// The residential sample's ground-K look-ups have something to say (a ground the 2018 table has no
// rows for): the area commands say it before their lists, never between two of their lines. Each
// command runs in a process of its own, since a notice is said once per process.
TEST(EnvelopeFigures, ground_k_notices_come_before_the_area_lists_not_between_their_lines) {
  const std::string drawing = std::string(VESK_SOURCE_DIR) + "/samples/residential/residential-2storey.dwx";
  const auto listLine = [](const std::string& line, const char* command) {
    return std::string(command) == "TEncArea" ? line.find(" = ") != std::string::npos && line.ends_with("(m2)")
                                              : line.find(": 面积=") != std::string::npos || line.find("总面积=") != std::string::npos;
  };
  for (const char* command : {"TEncArea", "GCL"}) {
    SCOPED_TRACE(command);
    CScratchFolder dir;
    const HostProcess run = RunScript(dir.Path(), drawing, std::string(command) + "\n");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::vector<std::string> lines = Split(Trim(CommandText(run.out, command)), "\n");
    size_t first = lines.size();
    for (size_t i = 0; i < lines.size() && first == lines.size(); ++i)
      if (listLine(lines[i], command))
        first = i;
    ASSERT_LT(first, lines.size()) << run.out;
    bool noticed = false;
    for (size_t i = 0; i < first; ++i)
      noticed = noticed || lines[i].find("地面K") != std::string::npos;
    EXPECT_TRUE(noticed) << "the sample's ground has a notice to give\n" << run.out;
    for (size_t i = first; i < lines.size(); ++i)
      EXPECT_TRUE(listLine(lines[i], command)) << "line " << i << " interrupts the list: " << lines[i];
  }
}

TEST(EnvelopeFigures, a_drawing_without_a_building_prints_only_the_model_error_in_cadhost) {
  CScratchFolder dir;
  const std::string drawing = dir.Path() + "empty.dwx";
  ASSERT_EQ(NewArchDrawing()->saveAs(drawing.c_str()), Acad::eOk);
  const HostProcess run = RunScript(dir.Path(), drawing, "TCWDB\nTEncArea\n");
  // Both commands ran and failed: the script run says so in its status.
  ASSERT_EQ(run.status, 1) << run.out << run.err;
  // The set-up names what is wrong with the floor table; the commands add the model error only.
  EXPECT_EQ(CommandText(run.out, "TCWDB"), "\n楼层表不正确!\n模型错误!\n");
  EXPECT_EQ(CommandText(run.out, "TEncArea"), "\n楼层表不正确!\n模型错误!\n");
}

TEST(EnvelopeFigures, test_rep_without_a_rule_file_ends_after_the_loaders_message_in_cadhost) {
  // A copy of the sample in a folder without project settings: no standard, so no rule file.
  CScratchFolder dir;
  const std::string drawing = dir.Path() + "residential.dwx";
  std::filesystem::copy_file(kResidential, drawing);
  const HostProcess run = RunScript(dir.Path(), drawing, "TestRep\n");
  ASSERT_EQ(run.status, 1) << "a check without rules fails\n" << run.out << run.err;
  const std::string text = CommandText(run.out, "TestRep");
  EXPECT_NE(text.find("\n请设置节能标准!"), std::string::npos) << text;
  EXPECT_EQ(text.find("结论"), std::string::npos) << "no conclusion from an empty rule set\n" << text;
}

// A copy of the residential sample (no project settings: no standard, so no coefficient table)
// whose first south window carries a slab record: "TZYXS" prints the JGJ 75 annual coefficient of
// the northern zone worked from the published coefficients, and "TestEC" draws the overhang's box
// on the window's storey's shade layer.
TEST(EnvelopeFigures, tzyxs_and_testec_on_the_residential_sample_with_a_slab_record_in_cadhost) {
  RegisterArchEntities();
  CScratchFolder dir;
  const std::string drawing = dir.Path() + "residential.dwx";
  std::string handle;
  double height = 0.0;
  {
    AcDbDatabase db(false);
    ASSERT_EQ(db.readDwgFile(kResidential.c_str()), Acad::eOk) << db.lastError();
    std::vector<AcDbObjectId> openings;
    GetEntByDxf("QEL_OPENING", openings, 0, &db);
    for (const AcDbObjectId& id : openings) {
      AcDbEntity* e = nullptr;
      ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
      const TDbOpening* op = TDbOpening::cast(e);
      TDbWall* wall = nullptr;
      bool south = false;
      if (op && op->IsWindow() && op->GetKind() == TDbOpening::kWindow &&
          acdbOpenObject(wall, op->GetWallId(), AcDb::kForRead) == Acad::eOk) {
        south = std::fabs(wall->GetBaseCurve().ExtDirection(op->GetInsertPoint()) - 3 * std::numbers::pi / 2) < 1e-9;
        wall->close();
      }
      if (south && handle.empty()) {
        handle = e->objectId().handle().ascii();
        height = op->GetHeight() * 0.001; // m
        CPrWindow::SetShadingType(e, SEExtShading::kSlab);
        SESlabShading slab;
        slab.Ah = 600.0; // mm
        slab.Eh = 200.0;
        slab.Av = slab.Ev = slab.Dh = slab.nStar = 0.0;
        CPrWindow::SetSlabShading(e, slab);
      }
      e->close();
    }
    ASSERT_FALSE(handle.empty()) << "the sample has a south window";
    ASSERT_EQ(db.saveAs(drawing.c_str()), Acad::eOk);
  }
  const std::string script = dir.Path() + "run.scr";
  ASSERT_TRUE(WriteFileAtomic(script, "TZYXS\nhandle=" + handle + "\n\nTestEC\n0,0\n"));
  const HostProcess run = RunHost("--data '" + kDataRoot + "' --load " + ENERGYMODEL_MODULE + " '" + drawing +
                                      "' --script '" + script + "' --save",
                                  dir.Path());
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  // JGJ 75-2003, south: summer a 0.35, b -0.65; winter a 0.10, b -0.45; PF = 0.6 / (H + 0.2).
  const double pf = std::min(1.0, 0.6 / (height + 0.2));
  const double summer = 0.35 * pf * pf - 0.65 * pf + 1, winter = 0.10 * pf * pf - 0.45 * pf + 1;
  const double expected = (summer + winter) / 2;
  EXPECT_NEAR(Figure(CommandText(run.out, "TZYXS"), "\n外遮阳系数="), expected, Tol(expected)) << run.out;

  AcDbDatabase saved(false);
  ASSERT_EQ(saved.readDwgFile(drawing.c_str()), Acad::eOk) << saved.lastError();
  std::vector<AcDbObjectId> ids;
  GetEntityFromDatabase(ids, &saved);
  std::map<std::string, int> faces;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
      continue;
    if (AcDbFace::cast(e) && e->layer().rfind("SHADE_", 0) == 0)
      ++faces[e->layer()];
    e->close();
  }
  ASSERT_EQ(faces.size(), 1u) << run.out;
  EXPECT_EQ(faces.begin()->second, 6) << faces.begin()->first;
}

// An installation of the shipped data whose standard folder also holds a fixture standard naming
// a fixture rule file, and a copy of the residential sample whose project names that standard.
TEST(EnvelopeFigures, test_rep_runs_a_fixture_rule_file_on_the_residential_sample_in_cadhost) {
  namespace fs = std::filesystem;
  CScratchFolder dir;
  const std::string root = dir.Path() + "install/";
  fs::create_directories(root + "sys/STD");
  fs::create_directory_symlink(kDataRoot + "/StrucLib", root + "StrucLib");
  for (const auto& e : fs::directory_iterator(kDataRoot + "/sys"))
    if (e.path().filename() != "STD")
      fs::create_symlink(e.path(), root + "sys/" + e.path().filename().string());
  for (const auto& e : fs::directory_iterator(kDataRoot + "/sys/STD"))
    fs::create_symlink(e.path(), root + "sys/STD/" + e.path().filename().string());
  const auto write936 = [](const std::string& path, const std::string& utf8) {
    std::string cp936;
    ASSERT_TRUE(Cp936FromUtf8(utf8, cp936));
    ASSERT_TRUE(WriteFileAtomic(path, cp936));
  };
  write936(root + "sys/STD/test.rul",
           "RK-VESK-STD VERSION 1\n"
           "ITEM ShapeCoef \"体形系数\" { DECLARE \"体型系数\" AS S PREC 2; VALIDATE { REQ = 2; DESC = \"≤0.70\"; VALUE = S <= 0.7; } }\n"
           "ITEM Plain \"总则\" { VALIDATE { REQ = 2; DESC = \"必须\"; VALUE = 1; } }\n");
  write936(root + "sys/STD/t.std", "[节能评估]\n规定指标=test.rul\n");
  const std::string project = dir.Path() + "project/";
  fs::create_directories(project);
  fs::copy_file(kResidential, project + "residential.dwx");
  {
    ScopedAppRoot installed(kDataRoot + "/");
    TWorkSet ws;
    ASSERT_TRUE(ws.LoadDefault());
    ws.SetStdName("t.std");
    ASSERT_TRUE(ws.SaveWsFile(project + "qel_workset.ws", 0));
  }
  const std::string script = dir.Path() + "run.scr";
  ASSERT_TRUE(WriteFileAtomic(script, "TestRep\n"));
  const HostProcess run = RunHost("--data '" + root + "' --load " + ENERGYMODEL_MODULE + " '" + project +
                                      "residential.dwx' --script '" + script + "'",
                                  dir.Path());
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::string text = CommandText(run.out, "TestRep");
  // The project's stored figures are the default working set's: no building area, so no shape
  // coefficient was computed; its check concludes nothing, and so does the whole.
  EXPECT_NE(text.find("\n体形系数 | － | 体形系数未计算: 工程的建筑数据(建筑面积、外表面积、建筑体积)尚未提取保存，"
                      "请先用[数据提取]命令计算并确定保存；≤0.70 | 未知结论\n"
                      "总则 |  | 必须 | 满足\n结论：未知结论"),
            std::string::npos)
      << run.out;
}

// ---- in this process ----

TEST_F(EnvelopeFiguresHere, test_rep_prints_each_finding_and_the_conclusion_of_a_fixture_rule_file) {
  Open(DrawGrid(m_dir.Path(), 2));
  ScopedAppRoot root(m_dir.Path());
  std::filesystem::create_directories(m_dir.Path() + "SYS/STD");
  // The shape coefficient is read from the project's figures (the building-data command stores it
  // there with the building area).
  m_ws.m_curEnvSetting.SetBuildingShapeCoe(0.42);
  m_ws.m_curEnvSetting.SetBuildingArea(138.24);
  m_ws.m_curEnvSetting.SetBuildingExtSurfArea(100.0);
  m_ws.m_curEnvSetting.SetBuildingVolumn(400.0);
  const struct {
    const char* what;
    std::string body;
    std::string expected; // what TestRep prints after the model
  } cases[] = {
      {"one passing and one failing check",
       "ITEM ShapeCoef \"体形系数\" { DECLARE \"体型系数\" AS S PREC 2; VALIDATE { REQ = 2; DESC = \"≤0.70\"; VALUE = S <= 0.7; } }\n"
       "ITEM Plain \"总则\" { VALIDATE { REQ = 2; DESC = \"必须\"; VALUE = 0; } }\n",
       "\n体形系数 | 0.42 | ≤0.70 | 满足\n总则 |  | 必须 | 不满足\n结论：不满足"},
      {"all checks pass", "ITEM ShapeCoef \"体形系数\" { DECLARE \"体型系数\" AS S PREC 3; VALIDATE { REQ = 2; DESC = \"≤0.50\"; VALUE = S <= 0.5; } }\n",
       "\n体形系数 | 0.420 | ≤0.50 | 满足\n结论：满足"},
      {"a syntax error: the parser's line only", "ITEM Plain \"总则\" { VALIDATE { REQ = 2; VALUE = ; } }\n",
       "test.rul 第2行有误：语法错误（“;”不该在这里）"},
  };
  for (const auto& c : cases) {
    std::string cp936;
    ASSERT_TRUE(Cp936FromUtf8("RK-VESK-STD VERSION 1\n" + c.body, cp936));
    ASSERT_TRUE(WriteFileAtomic(m_dir.Path() + "SYS/STD/test.rul", cp936));
    ASSERT_TRUE(Cp936FromUtf8("[节能评估]\n规定指标=test.rul\n", cp936));
    ASSERT_TRUE(WriteFileAtomic(m_dir.Path() + "SYS/STD/t.std", cp936));
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(m_dir.Path() + "SYS/STD/t.std"));
    AdsOutCapture out;
    TestRuleReportCmd();
    EXPECT_NE(out.Text().find(c.expected), std::string::npos) << c.what << "\n" << c.expected << "\n---\n" << out.Text();
    const bool loaded = c.expected.find("结论") != std::string::npos;
    EXPECT_EQ(out.Text().find("结论") != std::string::npos, loaded) << c.what << "\n" << out.Text();
    EXPECT_EQ(CReportRule::g_pCurRule, nullptr) << c.what;
  }
}

// A working set of the program's defaults holds one nameless construction without layers per
// group (ids 1 to 8 in the order 外墙, 户墙, 内墙, 门, 窗, 楼板, 地面, 屋顶) and the inner doors' "内门"
// it adds on reading: the quantities list the roof, the exterior and interior walls (their rooms
// on either side), the floor between the storeys, the ground floor, the windows, the exterior and
// the interior doors in the order of their types, each 0 mm thick.
TEST_F(EnvelopeFiguresHere, gcl_numbers_lines_in_type_order_and_totals_them) {
  Open(DrawGrid(m_dir.Path(), 2));
  AdsOutCapture out;
  ConstructionQuantityCmd();
  const SBoxFigures& g = kGrid2;
  // Per storey one door between rooms in each room but the first: 3 of doorW by 2.1 m; interior
  // walls along the room sides shared, 7.2 + 9.6 m of axis.
  const double innerDoors = g.storeys * 3 * g.doorW * 2.1;
  const double innerWalls = g.Facade(g.X + g.Y) - innerDoors;
  // The ground floor: the inner ground and the perimeter band within 2 m of each corner room's two
  // exterior walls, whose construction (26) the working set adds for the perimeter ground.
  const double innerGround = 4 * (g.X / 2 - 2.0) * (g.Y / 2 - 2.0);
  const struct {
    double area;
    const char* construction;
  } lines[] = {{g.Plan(), "8|"},           {g.WallsLessOpenings(), "1|"},  {innerWalls, "3|"}, {g.Plan(), "6|"},
               {innerGround, "7|"},        {g.Plan() - innerGround, "26|"},
               {2 * g.SouthWindows(), "5|"}, {g.ExtDoors(), "4|"},
               {innerDoors, "|内门"}};
  const std::string text = out.Text();
  double total = 0.0;
  size_t at = 0;
  int n = 0;
  for (const auto& l : lines) {
    const std::string head = "\n " + std::to_string(++n) + ": 面积=";
    at = text.find(head, at);
    ASSERT_NE(at, std::string::npos) << head << "\n" << text;
    EXPECT_NEAR(Figure(text, head, at), l.area, Tol(l.area)) << head << "\n" << text;
    const size_t eol = text.find('\n', at + 1);
    const std::string line = text.substr(at, eol == std::string::npos ? std::string::npos : eol - at);
    EXPECT_NE(line.find(" 厚度=0mm 体积=0m3 构造="), std::string::npos) << line;
    EXPECT_NE(line.find(l.construction), std::string::npos) << line;
    total += l.area;
  }
  EXPECT_EQ(text.find("\n " + std::to_string(n + 1) + ": "), std::string::npos) << text;
  EXPECT_NEAR(Figure(text, "\n 总面积="), total, Tol(total)) << text;
  EXPECT_NE(text.find("m2  总体积=0m3"), std::string::npos) << text;
}

TEST_F(EnvelopeFiguresHere, useri1_is_a_drawing_variable_of_integers_starting_at_0) {
  Open(DrawGrid(m_dir.Path(), 1));
  int v = -1;
  ASSERT_TRUE(GetIntSysVar("USERI1", v));
  EXPECT_EQ(v, 0);
  ASSERT_EQ(SetIntSysVar("useri1", 3), RTNORM) << "any case";
  ASSERT_TRUE(GetIntSysVar("USERI1", v));
  EXPECT_EQ(v, 3);
}

TEST_F(EnvelopeFiguresHere, the_standard_is_as_before_after_twinratio_and_testsc_on_every_path) {
  const std::string grid = DrawGrid(m_dir.Path(), 1);
  const std::string empty = m_dir.Path() + "empty.dwx";
  ASSERT_EQ(NewArchDrawing()->saveAs(empty.c_str()), Acad::eOk);
  for (const std::string& drawing : {grid, empty}) {
    Open(drawing);
    ASSERT_EQ(SetIntSysVar("USERI1", 1), RTNORM);
    CVesStdSetting::g_stdSet.SetBayWinMode(2);
    CVesStdSetting::g_stdSet.SetParentStd(CVesStdSetting::PS_JGJ75_2012);
    AdsOutCapture out;
    WindowRatioFiguresCmd();
    WindowKSCFiguresCmd();
    EXPECT_EQ(CVesStdSetting::g_stdSet.GetBayWinMode(), 2) << drawing;
    EXPECT_EQ(CVesStdSetting::g_stdSet.GetParentStd(), CVesStdSetting::PS_JGJ75_2012) << drawing;
    acDocManager->closeDocument(m_doc);
    m_doc = nullptr;
  }
}

// "TWinRatio" prints the ratios of the checks and reports, bay windows as the standard treats them,
// while USERI1 is 0 (its value until a user sets it); another USERI1 tries that treatment for the
// command and says so first. The residential sample's bay window stands on a west wall with both
// sides glazed (0.6 x 1.5 m each): treatment 1 (set here in place of the sample standard's 6) counts
// each side with the facade it faces (south, north); treatment 2 turns the bay's glass to the wall's
// orientation (west); treatment 6, JGJ 26-2018's, counts the bay by its opening (the sample's figures).
TEST_F(EnvelopeFiguresHere, twinratio_follows_the_standard_unless_useri1_tries_another_bay_treatment) {
  Open(std::string(VESK_SOURCE_DIR) + "/samples/residential/residential-2storey.dwx");
  const SSampleFigures want = ResidentialSampleFigures();
  const double side = 0.6 * 1.5;
  const struct {
    int useri1;
    bool saysSo;
    double south, north, west; // window areas
  } cases[] = {
      {0, false, want.rows[0].window + side, want.rows[1].window + side, want.rows[3].window},
      {1, false, want.rows[0].window + side, want.rows[1].window + side, want.rows[3].window}, // the standard's own
      {2, true, want.rows[0].window, want.rows[1].window, want.rows[3].window + 2 * side},
      {6, true, want.rows[0].window, want.rows[1].window, want.rows[3].window},
  };
  CVesStdSetting::g_stdSet.SetBayWinMode(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.useri1);
    ASSERT_EQ(SetIntSysVar("USERI1", c.useri1), RTNORM);
    AdsOutCapture out;
    WindowRatioFiguresCmd();
    const std::string text = out.Text();
    EXPECT_EQ(text.find("\n 凸窗处理=" + std::to_string(c.useri1)) == 0, c.saysSo) << text;
    const std::pair<const char*, double> rows[] = {{"\n South: ", c.south}, {"\n North: ", c.north}, {"\n West: ", c.west}};
    for (const auto& [row, window] : rows) {
      const size_t at = text.find(row);
      ASSERT_NE(at, std::string::npos) << row << text;
      EXPECT_PRED2(SampleFigureNear, Figure(text, "; WinArea=", at), window) << row << text;
    }
    EXPECT_EQ(CVesStdSetting::g_stdSet.GetBayWinMode(), 1);
  }
}

// "TestSC" reads shading devices as JGJ 75-2003 does. Under a standard of that family its figures
// are the checks' and it prints them alone; under any other family (whose checks, "ZYXS" and the
// report treat devices their own way) its first line names the treatment it prints and the
// standard's own. The loaded standard is as before afterwards.
TEST_F(EnvelopeFiguresHere, testsc_names_the_treatment_first_when_it_is_not_the_standards) {
  Open(DrawGrid(m_dir.Path(), 1));
  const struct {
    int parent;
    const char* first; // the first line, empty for none
  } cases[] = {
      {CVesStdSetting::PS_JGJ75_2003, ""},
      {CVesStdSetting::PS_JGJ75_2012, ""},
      {CVesStdSetting::PS_JGJ26_2010, "\n 外遮阳按JGJ75-2003计算(TestSC; 标准为JGJ26-2010)"},
      {CVesStdSetting::PS_GB50189_2005, "\n 外遮阳按JGJ75-2003计算(TestSC; 标准为GB50189-2005)"},
      {CVesStdSetting::PS_JGJ134_2001, "\n 外遮阳按JGJ75-2003计算(TestSC; 标准为JGJ134-2001)"},
      {CVesStdSetting::PS_UNKNOWN, "\n 外遮阳按JGJ75-2003计算(TestSC; 标准为－)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parent);
    CVesStdSetting::g_stdSet.SetParentStd(c.parent);
    AdsOutCapture out;
    WindowKSCFiguresCmd();
    const std::string text = out.Text();
    const std::string first = text.substr(0, text.find('\n', 1));
    if (*c.first)
      EXPECT_EQ(first, c.first) << text;
    else
      EXPECT_EQ(first.rfind("\n South: ", 0), 0u) << "the rows come first: " << text;
    EXPECT_NE(text.find("\n South: "), std::string::npos) << text;
    EXPECT_EQ(CVesStdSetting::g_stdSet.GetParentStd(), c.parent);
  }
}

// "TestSC" prints "－" for a figure the windows do not give, never the model's 0: here the working
// set's window construction has no K, and the east and west facades and the roof have no windows.
TEST_F(EnvelopeFiguresHere, testsc_prints_a_dash_for_a_figure_the_windows_lack) {
  Open(DrawGrid(m_dir.Path(), 1));
  AdsOutCapture out;
  WindowKSCFiguresCmd();
  const std::string text = out.Text();
  // The figure printed after `label` in the row that `row` begins, up to the next ';' or line end.
  const auto printed = [&](const std::string& row, const std::string& label) {
    const size_t r = text.find(row);
    const size_t at = r == std::string::npos ? r : text.find(label, r);
    if (at == std::string::npos)
      return std::string("(none)");
    const size_t begin = at + label.size();
    return text.substr(begin, std::min(text.find(';', begin), text.find('\n', begin)) - begin);
  };
  for (const char* row : {"\n South: ", "\n North: ", "\n East: ", "\n West: ", "\n Mean: ", "\n Sky: "})
    EXPECT_EQ(printed(row, "K="), "－") << row << text;
  for (const char* row : {"\n East: ", "\n West: ", "\n Sky: "})
    EXPECT_EQ(printed(row, "SC="), "－") << row << text;
  // The south and north windows have a shading coefficient.
  for (const char* row : {"\n South: ", "\n North: ", "\n Mean: "}) {
    double sc = 0.0;
    EXPECT_TRUE(ParseDouble(printed(row, "SC="), sc)) << row << text;
    EXPECT_GT(sc, 0.0) << row << text;
  }
}

// One storey of 2 x 2 rooms of 600 m with a flat roof: 1.2 km across, beyond the 727,000 mm the
// region boolean once took (it failed, and "TJZMJ" printed a roof all the same). The roof is the
// storey's plan, 1.44 km², and the shape coefficient a figure.
TEST_F(EnvelopeFiguresHere, tjzmj_measures_the_roof_of_a_building_a_kilometre_wide) {
  const double room = 600000.0; // mm
  const std::string path = m_dir.Path() + "wide.dwx";
  {
    auto db = NewArchDrawing();
    BuildingBuilder b(*db);
    DrawGridBuilding(b, 1, 4, 3000.0, room, room);
    ASSERT_EQ(db->saveAs(path.c_str()), Acad::eOk);
  }
  Open(path);
  AdsOutCapture out;
  BuildingAreaFiguresCmd();
  const std::string text = out.Text();
  EXPECT_EQ(text.find("面域运算"), std::string::npos) << text;
  const double plan = 4 * (room / 1000) * (room / 1000);
  EXPECT_NEAR(Figure(text, "\n Roof Area(m2)="), plan, Tol(plan)) << text;
  EXPECT_NEAR(Figure(text, "\n Building Area(m2)="), plan, Tol(plan)) << text;
  EXPECT_GT(Figure(text, "\n Shape Coef="), 0.0) << text;
}

TEST_F(EnvelopeFiguresHere, without_a_working_set_each_command_prints_one_line_and_fails) {
  Open(DrawGrid(m_dir.Path(), 1));
  TestSettings().workSet = nullptr;
  const struct {
    const char* name;
    void (*run)();
  } commands[] = {{"TJZMJ", BuildingAreaFiguresCmd}, {"TWinRatio", WindowRatioFiguresCmd},
                  {"TestKD", WallKDFiguresCmd},      {"TestSC", WindowKSCFiguresCmd},
                  {"TEncArea", EnclosureAreaFiguresCmd}, {"GCL", ConstructionQuantityCmd},
                  {"TestRep", TestRuleReportCmd},    {"TCWDB", TestModelBuildCmd}};
  for (const auto& c : commands) {
    AdsOutCapture out;
    c.run();
    EXPECT_EQ(out.Text(), "\n没有当前工作集!") << c.name;
  }
}

TEST_F(EnvelopeFiguresHere, tzyxs_prints_one_for_an_unshaded_window_and_picks_until_nothing_is_picked) {
  Open(DrawGrid(m_dir.Path(), 1));
  std::vector<AcDbObjectId> openings;
  GetEntByDxf("QEL_OPENING", openings, 0, m_doc->database());
  AcDbObjectId window, door;
  for (AcDbObjectId id : openings) {
    TDbOpening* op = nullptr;
    ASSERT_EQ(acdbOpenObject(op, id, AcDb::kForRead), Acad::eOk);
    (op->IsWindow() ? window : door) = id;
    op->close();
  }
  ASSERT_FALSE(window.isNull());
  ASSERT_FALSE(door.isNull());
  const auto pick = [](AcDbObjectId id) { return "handle=" + id.handle().ascii() + "\n"; };
  const struct {
    const char* what;
    std::string answers;
    std::string expected;
  } cases[] = {
      {"two picks, then Enter", pick(window) + pick(door) + "\n", "\n外遮阳系数=1\n外遮阳系数=1"},
      {"a cancel ends the loop", pick(window) + "^C\n", "\n外遮阳系数=1"},
      {"nothing picked", "\n", ""},
  };
  for (const auto& c : cases) {
    EdTestScript script(c.answers);
    WindowShadeCoefCmd();
    std::string printed;
    for (size_t p = script.Output().find("\n外遮阳系数="); p != std::string::npos;
         p = script.Output().find("\n外遮阳系数=", p + 1))
      printed += script.Output().substr(p, std::string("\n外遮阳系数=1").size());
    EXPECT_EQ(printed, c.expected) << c.what << "\n" << script.Output();
    EXPECT_TRUE(script.Script().Empty()) << c.what;
  }

  // The figure the command prints after "外遮阳系数=".
  const auto printed = [](const std::string& out) {
    const size_t at = out.find("\n外遮阳系数=");
    return at == std::string::npos ? -1.0 : std::strtod(out.c_str() + at + std::string("\n外遮阳系数=").size(), nullptr);
  };

  // A glass set back from the wall's outer face shades the window like a slab (its reveal), unless
  // the standard keeps the set-back apart (second extension flag 8).
  {
    TDbOpening* op = nullptr;
    ASSERT_EQ(acdbOpenObject(op, window, AcDb::kForRead), Acad::eOk);
    auto* type = new COpeningType;
    type->SetLabel(op->GetLabelText());
    ASSERT_TRUE(type->SetGlazType(DoorWinStr2GlazType(CPrThermoObject::GetGroupKey(op))));
    type->SetGlsDistExt(0.1); // m
    op->close();
    m_ws.m_openingTypes.Append(type);
    for (const int keepApart : {0, 1}) {
      CVesStdSetting::g_stdSet.SetOtherExtFlag2(8, keepApart);
      EdTestScript script(pick(window) + "\n");
      WindowShadeCoefCmd();
      const double coef = printed(script.Output());
      if (keepApart)
        EXPECT_EQ(coef, 1.0) << script.Output();
      else
        EXPECT_TRUE(coef > 0.0 && coef < 1.0) << script.Output();
    }
    CVesStdSetting::g_stdSet.SetOtherExtFlag2(8, 0);
    m_ws.m_openingTypes.Reset();
  }

  // A window with a slab record of its own (a cleared record: a 500 mm overhang at the head): the
  // JGJ 75 annual coefficient of its northern zone for the window's width, height and facing.
  double width = 0, height = 0, facing = 0;
  {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, window, AcDb::kForWrite), Acad::eOk);
    CPrWindow::SetShadingType(e, SEExtShading::kSlab);
    const TDbOpening* op = TDbOpening::cast(e);
    width = op->GetWidth() * 0.001;
    height = op->GetHeight() * 0.001;
    TDbWall* wall = nullptr;
    ASSERT_EQ(acdbOpenObject(wall, op->GetWallId(), AcDb::kForRead), Acad::eOk);
    facing = wall->GetBaseCurve().ExtDirection(op->GetInsertPoint()); // the drawing's north is up
    wall->close();
    e->close();
  }
  SESlabShading overhang;
  overhang.Ah = 0.5;
  EdTestScript script(pick(window) + "\n");
  WindowShadeCoefCmd();
  const double expected =
      SEExtShading(overhang).CalShadeCoef(SEExtShading::kMethodJGJ75, 1, width, height, facing, SEExtShading::kAnnual);
  ASSERT_LT(expected, 1.0);
  EXPECT_NEAR(printed(script.Output()), expected, 1e-4) << script.Output();
}

} // namespace
