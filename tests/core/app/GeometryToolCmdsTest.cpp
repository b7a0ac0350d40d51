// GeometryToolCmdsTest.cpp - the drawing geometry tools: offset contours and cut self-intersecting
// ones (against Clipper as an independent oracle), turn mesh faces, number roofs, measure walls and
// the overhang a balcony gives a window.
//
// The commands run in cadhost as a user runs them, on small drawings saved for the run and read
// back afterwards; the mesh test and the wall measure call their code in this process with a
// scripted command line, where the mesh lists and the pick-first selection can be looked at.
#include "app/GeometryToolCmds.h"

#include "core/app/AppTestUtil.h"
#include "host/cases/HostProcess.h"
#include "platform/cad/EdTestScript.h"
#include "support/DataRoot.h"

#include "records/CPrRoof.h"

#include "cad/AcDb2dPolyline.h"
#include "cad/AcDbFaceRecord.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbPolyFaceMesh.h"
#include "cad/AcDbPolyFaceMeshVertex.h"
#include "cad/AcDbPolyline.h"
#include "cad/EdSelection.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/PolyConvert.h"
#include "draftkernel/TDbBalcony.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbWall.h"
#include "draftkernel/XPushPrec.h"

#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"

#include "buildings/BuildingBuilder.h"

#include <polyclipping/clipper.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace {

// One tolerance for every area compared with Clipper (mm²): Clipper works on a 0.001 mm grid, so
// each loop may differ by its perimeter (at most 40 m here) times half a grid step, 20 mm².
constexpr double kAreaTol = 20.0;

// ---- drawings and runs ----------------------------------------------------------------------

// A closed plan polygon from corner coordinates (mm), moved by (dx, dy); reversed on request.
XPoly2D Contour(const std::vector<std::pair<double, double>>& corners, double dx = 0.0, double dy = 0.0,
                bool reversed = false) {
  XPoly2D p;
  for (const auto& [x, y] : corners)
    p.AppendNode(XPoint(x + dx, y + dy));
  if (reversed)
    p.Reverse();
  return p;
}

// The polylines of a drawing read back from its file.
struct SPolyline {
  XPoly2D poly;
  int colour = 0;
  double width = 0.0; // the first segment's start width, mm
  std::string handle;
};

class GeometryTools : public ::testing::Test {
protected:
  void SetUp() override { RegisterArchEntities(); }

  // Runs the script on the drawing in cadhost (EnergyModel loaded) and saves the drawing.
  HostProcess Run(const std::string& drawing, const std::string& script) {
    const std::string scriptPath = m_dir.Path() + "run.scr";
    EXPECT_TRUE(WriteFileAtomic(scriptPath, script));
    return RunHost("--data '" + kDataRoot + "' --load " + ENERGYMODEL_MODULE + " '" + drawing + "' --script '" +
                       scriptPath + "' --save",
                   m_dir.Path());
  }

  std::string Save(AcDbDatabase& db, const char* name) {
    const std::string path = m_dir.Path() + name;
    EXPECT_EQ(db.saveAs(path.c_str()), Acad::eOk) << db.lastError();
    return path;
  }

  // The lightweight polylines of a saved drawing, in drawing order.
  static std::vector<SPolyline> Polylines(const std::string& path) {
    std::vector<SPolyline> out;
    AcDbDatabase db(false);
    EXPECT_EQ(db.readDwgFile(path.c_str()), Acad::eOk) << db.lastError();
    std::vector<AcDbObjectId> ids;
    GetEntityFromDatabase(ids, &db);
    for (const AcDbObjectId& id : ids) {
      AcDbEntity* ent = nullptr;
      if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk)
        continue;
      if (const AcDbPolyline* pl = AcDbPolyline::cast(ent)) {
        SPolyline s;
        PolyConvert(pl, s.poly);
        s.colour = pl->colorIndex();
        double end = 0.0;
        pl->getWidthsAt(0, s.width, end);
        s.handle = id.handle().ascii();
        out.push_back(s);
      }
      ent->close();
    }
    return out;
  }

  CScratchFolder m_dir;
};

// The handle of the first entity of a type in a saved drawing.
std::string HandleOf(const std::string& path, const char* dxfName) {
  AcDbDatabase db(false);
  EXPECT_EQ(db.readDwgFile(path.c_str()), Acad::eOk) << db.lastError();
  std::vector<AcDbObjectId> ids;
  GetEntByDxf(dxfName, ids, 0, &db);
  EXPECT_FALSE(ids.empty()) << dxfName;
  return ids.empty() ? std::string() : ids.front().handle().ascii();
}

AcDbObjectId AddPolyline(AcDbDatabase& db, const XPoly2D& poly) {
  AcDbPolyline* pl = NewPolyline(poly);
  const AcDbObjectId id = AddToModelSpace(pl, 1, &db);
  if (id.isNull())
    delete pl;
  return id;
}

// ---- the oracle -----------------------------------------------------------------------------

// Clipper works on integers: 1000 grid steps a millimetre.
constexpr double kGrid = 1000.0;

ClipperLib::Path ToPath(const XPoly2D& poly) {
  ClipperLib::Path path;
  for (size_t i = 0; i < poly.GetCount(); ++i)
    path.emplace_back(std::llround(poly[i].x * kGrid), std::llround(poly[i].y * kGrid));
  return path;
}

// Areas (mm²) of the outer loops of Clipper's mitred offset of the contour by `grow` mm (negative:
// inwards), largest first; `holes` counts the holes it made.
std::vector<double> ClipperOffsetAreas(const XPoly2D& contour, double grow, int& holes) {
  ClipperLib::ClipperOffset offset(100.0); // every corner mitred, as the offset of the contours is
  offset.AddPath(ToPath(contour), ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
  ClipperLib::Paths out;
  offset.Execute(out, grow * kGrid);
  std::vector<double> areas;
  holes = 0;
  for (const ClipperLib::Path& p : out) {
    const double a = ClipperLib::Area(p) / (kGrid * kGrid);
    if (a > 0.0)
      areas.push_back(a);
    else
      ++holes;
  }
  std::sort(areas.rbegin(), areas.rend());
  return areas;
}

// Areas (mm²) of the pieces of a self-intersecting contour under the non-zero rule, largest first.
std::vector<double> ClipperPieceAreas(const XPoly2D& contour) {
  ClipperLib::Paths out;
  ClipperLib::SimplifyPolygon(ToPath(contour), out, ClipperLib::pftNonZero);
  std::vector<double> areas;
  for (const ClipperLib::Path& p : out)
    areas.push_back(std::fabs(ClipperLib::Area(p)) / (kGrid * kGrid));
  std::sort(areas.rbegin(), areas.rend());
  return areas;
}

// ---- tOffset --------------------------------------------------------------------------------

// Each contour of the offset drawing stands in its own cell of a 20 m grid.
constexpr double kCell = 20000.0;

const std::vector<std::pair<double, double>> kRect = {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}};
const std::vector<std::pair<double, double>> kL = {{0, 0}, {6000, 0}, {6000, 2000}, {2000, 2000}, {2000, 6000}, {0, 6000}};
// A U whose arms are 2000 wide and of unequal height around a gap 3000 wide.
const std::vector<std::pair<double, double>> kU = {{0, 0},       {7000, 0},    {7000, 4500}, {5000, 4500},
                                                   {5000, 2000}, {2000, 2000}, {2000, 5000}, {0, 5000}};
// Two 3000 squares joined by a bridge 1000 wide.
const std::vector<std::pair<double, double>> kDumbbell = {{0, 0},       {3000, 0},    {3000, 1000}, {4000, 1000},
                                                          {4000, 0},    {7000, 0},    {7000, 3000}, {4000, 3000},
                                                          {4000, 2000}, {3000, 2000}, {3000, 3000}, {0, 3000}};

struct SShape {
  const char* name;
  const std::vector<std::pair<double, double>>* corners;
};
const SShape kShapes[] = {{"rectangle", &kRect}, {"L", &kL}, {"U", &kU}, {"dumbbell", &kDumbbell}};

// The drawing of every shape drawn counter-clockwise (row 0) and clockwise (row 1); contour k of
// the list stands in cell k.
std::vector<XPoly2D> OffsetShapes() {
  std::vector<XPoly2D> shapes;
  for (int row = 0; row < 2; ++row)
    for (size_t k = 0; k < std::size(kShapes); ++k)
      shapes.push_back(Contour(*kShapes[k].corners, kCell * static_cast<double>(shapes.size()), 0.0, row == 1));
  return shapes;
}

TEST_F(GeometryTools, offset_contours_agree_with_clipper_in_both_orientations_inwards_and_outwards) {
  const std::vector<XPoly2D> shapes = OffsetShapes();
  // A positive distance moves the contour inwards. 600 splits the dumbbell at its bridge, 1200
  // leaves nothing of the L and the U (arms 2000 wide) and a 1600 x 600 rectangle; -1600 closes
  // the U's gap (3000 wide) over the shorter arm, where the moved sides of the two arms overlap:
  // that strip, covered twice, must not come out as a loop of its own (from one of the two
  // starting points the cuts leave it as one).
  const double distances[] = {400.0, -500.0, 600.0, 1200.0, -1600.0};
  for (const double d : distances) {
    AcDbDatabase db;
    for (const XPoly2D& s : shapes)
      AddPolyline(db, s);
    // Contours without area, in the cells after the shapes, give no loop: two nodes, and three
    // nodes on one line.
    const double spare = kCell * static_cast<double>(shapes.size());
    AddPolyline(db, Contour({{0, 0}, {3000, 0}}, spare));
    AddPolyline(db, Contour({{0, 0}, {1000, 0}, {3000, 0}}, spare + kCell));
    const std::string path = Save(db, "offset.dwx");
    const HostProcess run = Run(path, "tOffset\nALL\n\n" + StrFormat("%g", d) + "\n");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::vector<SPolyline> all = Polylines(path);
    ASSERT_GE(all.size(), shapes.size() + 2);
    std::vector<std::vector<double>> areas(shapes.size());
    for (size_t k = shapes.size() + 2; k < all.size(); ++k) {
      const SPolyline& loop = all[k];
      EXPECT_EQ(loop.colour, 1);
      EXPECT_EQ(loop.width, 10.0);
      EXPECT_TRUE(loop.poly.IsClosed());
      EXPECT_GT(loop.poly.PathArea(), 0.0) << "loops run clockwise";
      XPoint lo, hi;
      loop.poly.GetExtend(lo, hi);
      const auto cell = static_cast<size_t>(std::floor((lo.x + kCell / 4) / kCell));
      ASSERT_LT(cell, shapes.size()) << "a loop of a contour without area, distance " << d;
      areas[cell].push_back(loop.poly.Area());
    }
    for (size_t k = 0; k < shapes.size(); ++k) {
      const std::string what = StrFormat("%s %s, distance %g", kShapes[k % std::size(kShapes)].name,
                                         k < std::size(kShapes) ? "counter-clockwise" : "clockwise", d);
      int holes = 0;
      const std::vector<double> want = ClipperOffsetAreas(shapes[k], -d, holes);
      EXPECT_EQ(holes, 0) << what << ": the oracle made a hole; the case does not test what it means to";
      std::sort(areas[k].rbegin(), areas[k].rend());
      ASSERT_EQ(areas[k].size(), want.size()) << what;
      for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(areas[k][i], want[i], kAreaTol) << what << ", loop " << i;
    }
  }
}

TEST_F(GeometryTools, offset_distance_starts_at_2000_and_remembers_the_last_answer) {
  AcDbDatabase db;
  // An old-style polyline is a contour too, and a mesh (also "POLYLINE") is passed over.
  auto* old = new AcDb2dPolyline();
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}})
    old->appendVertex(new AcDb2dVertex(AcGePoint3d(x, y, 0)));
  old->makeClosed();
  const AcDbObjectId oldId = AddToModelSpace(old, 1, &db);
  ASSERT_FALSE(oldId.isNull());
  auto* mesh = new AcDbPolyFaceMesh();
  mesh->appendVertex(new AcDbPolyFaceMeshVertex(AcGePoint3d(0, 0, 0)));
  mesh->appendVertex(new AcDbPolyFaceMeshVertex(AcGePoint3d(100, 0, 0)));
  mesh->appendVertex(new AcDbPolyFaceMeshVertex(AcGePoint3d(0, 100, 0)));
  mesh->appendFaceRecord(new AcDbFaceRecord(1, 2, 3, 0));
  const AcDbObjectId meshId = AddToModelSpace(mesh, 1, &db);
  ASSERT_FALSE(meshId.isNull());
  const std::string path = Save(db, "remember.dwx");
  // Enter keeps 2000; 500 is typed; Enter then keeps 500; a cancel adds nothing. Each run offsets
  // the first contour only (the loops of earlier runs are not selected).
  const std::string select = "handle=" + oldId.handle().ascii() + "\nhandle=" + meshId.handle().ascii() + "\n\n";
  const HostProcess run = Run(path, "tOffset\n" + select + "\ntOffset\n" + select + "500\ntOffset\n" + select +
                                        "\ntOffset\n" + select + "^C\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::string prompts[] = {"输入偏移距离<2000>:", "输入偏移距离<2000>:", "输入偏移距离<500>:",
                                 "输入偏移距离<500>:"};
  size_t at = 0;
  for (const std::string& p : prompts) {
    at = run.out.find(p, at);
    ASSERT_NE(at, std::string::npos) << p << "\n" << run.out;
    ++at;
  }
  const std::vector<SPolyline> loops = Polylines(path);
  ASSERT_EQ(loops.size(), 3u) << run.out;
  const double want[] = {6000.0 * 4000.0, 9000.0 * 7000.0, 9000.0 * 7000.0};
  for (size_t k = 0; k < 3; ++k)
    EXPECT_NEAR(loops[k].poly.Area(), want[k], kAreaTol) << k;
}

// ---- SplitOffsetLoops and OffsetContour on their own ----------------------------------------

TEST(SplitOffsetLoops, keeps_the_loops_of_the_wanted_direction_and_drops_reversed_ones_on_request) {
  // A figure-eight crossing at (2000, 1333): its left lobe (2000 x 2000 / 2) runs counter-clockwise,
  // its right lobe (4000 x 4000 / 2) clockwise.
  const XPoly2D eight = Contour({{0, 0}, {6000, 4000}, {6000, 0}, {0, 2000}});
  // A clockwise square with a counter-clockwise loop twisted into its top edge, as an outward
  // offset makes in a notch: the loop turns left by more than half a turn into the crossing.
  const XPoly2D twisted = Contour({{0, 0}, {0, 4000}, {3000, 4000}, {3000, 5000}, {2000, 5000}, {2000, 3000}, {4000, 3000}, {4000, 0}});
  struct Case {
    const char* what;
    const XPoly2D* poly;
    bool clockwise, drop;
    std::vector<double> areas; // signed (PathArea), in the order appended
  } cases[] = {
      {"figure-eight, clockwise wanted", &eight, true, false, {8.0e6}},
      {"figure-eight, counter-clockwise wanted", &eight, false, false, {-2.0e6}},
      {"clockwise square", nullptr, true, false, {1.0e6}},
      {"clockwise square, counter-clockwise wanted", nullptr, false, false, {}},
      // The square less its corner [2000, 4000] x [3000, 4000]; the 1000 x 1000 loop never counts.
      {"twisted square", &twisted, true, false, {14.0e6}},
      {"twisted square, reversed loops dropped", &twisted, true, true, {14.0e6}},
  };
  const XPoly2D square = Contour({{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}});
  for (Case& c : cases) {
    std::vector<XPoly2D> loops;
    SplitOffsetLoops(c.poly ? *c.poly : square, loops, c.clockwise, c.drop);
    ASSERT_EQ(loops.size(), c.areas.size()) << c.what;
    for (size_t i = 0; i < loops.size(); ++i)
      EXPECT_NEAR(loops[i].PathArea(), c.areas[i], kAreaTol) << c.what;
  }
}

TEST(SplitOffsetLoops, a_loop_cut_off_against_the_direction_goes_with_the_loops_inside_it) {
  // The clockwise square of the twisted case, its reversed loop now a figure-eight of its own:
  // X (2000, 4000), A (3000, 4000), B (2000, 6000), C (3000, 6000), D (2000, 4500). A-B and C-D
  // cross at Y (2428.6, 5142.9); the lobe Y B C runs clockwise (1000 x 857.1 / 2 mm²).
  const XPoly2D poly = Contour({{0, 0}, {0, 4000}, {3000, 4000}, {2000, 6000}, {3000, 6000}, {2000, 4500},
                                {2000, 3000}, {4000, 3000}, {4000, 0}});
  std::vector<XPoly2D> kept, dropped;
  SplitOffsetLoops(poly, kept, true, false);
  SplitOffsetLoops(poly, dropped, true, true);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_NEAR(kept[0].PathArea(), 1000.0 * (6000.0 - 4000.0 - 2000.0 * 4.0 / 7.0) / 2.0, kAreaTol);
  EXPECT_NEAR(kept[1].PathArea(), 14.0e6, kAreaTol);
  ASSERT_EQ(dropped.size(), 1u) << "the clockwise lobe goes with the reversed loop around it";
  EXPECT_NEAR(dropped[0].PathArea(), 14.0e6, kAreaTol);
}

TEST(OffsetContour, a_failed_offset_adds_nothing_and_says_so) {
  XPoly2D disc;
  disc.AppendNode(XPoint(0, 0), -std::numbers::pi);
  disc.AppendNode(XPoint(1000, 0), -std::numbers::pi); // a clockwise circle of radius 500
  std::vector<XPoly2D> loops;
  EXPECT_NE(OffsetContour(disc, -600.0, loops), 5100) << "the arc would shrink to nothing";
  EXPECT_TRUE(loops.empty());
  EXPECT_EQ(OffsetContour(XPoly2D(), 100.0, loops), -5001);
  EXPECT_TRUE(loops.empty());
}

// ---- TCJZJ ----------------------------------------------------------------------------------

TEST_F(GeometryTools, cutting_gives_the_pieces_of_a_figure_eight_the_larger_one_red) {
  struct Case {
    const char* what;
    XPoly2D contour;
    bool wantClockwise;
  };
  const std::vector<std::pair<double, double>> uneven = {{0, 0}, {6000, 4000}, {6000, 0}, {0, 2000}};
  const std::vector<std::pair<double, double>> even = {{0, 0}, {4000, 2000}, {4000, 0}, {0, 2000}};
  const Case cases[] = {
      // Net clockwise (the larger lobe is): the pieces run clockwise.
      {"uneven figure-eight", Contour(uneven), true},
      {"uneven figure-eight drawn the other way", Contour(uneven, 0, 0, true), false},
      // No net area: counter-clockwise pieces, the first of two equal ones red.
      {"even figure-eight", Contour(even), false},
  };
  for (const Case& c : cases) {
    AcDbDatabase db;
    AddPolyline(db, c.contour);
    // A simple contour beside it is left alone.
    AddPolyline(db, Contour(kRect, 10000.0));
    const std::string path = Save(db, "eight.dwx");
    const HostProcess run = Run(path, "TCJZJ\nALL\n\n");
    ASSERT_EQ(run.status, 0) << c.what << "\n" << run.out << run.err;
    EXPECT_NE(run.out.find("\n 发现轮廓自交!\n 已加入2个轮廓."), std::string::npos) << c.what << "\n" << run.out;
    const std::vector<SPolyline> all = Polylines(path);
    ASSERT_EQ(all.size(), 4u) << c.what;
    const std::vector<double> want = ClipperPieceAreas(c.contour);
    ASSERT_EQ(want.size(), 2u);
    const SPolyline& first = all[2];
    const SPolyline& second = all[3];
    const SPolyline& red = first.colour == 1 ? first : second;
    const SPolyline& yellow = first.colour == 1 ? second : first;
    EXPECT_EQ(red.colour, 1) << c.what;
    EXPECT_EQ(yellow.colour, 2) << c.what;
    EXPECT_NEAR(red.poly.Area(), want[0], kAreaTol) << c.what;
    EXPECT_NEAR(yellow.poly.Area(), want[1], kAreaTol) << c.what;
    for (const SPolyline* p : {&red, &yellow}) {
      EXPECT_EQ(p->width, 10.0) << c.what;
      EXPECT_EQ(p->poly.PathArea() > 0.0, c.wantClockwise) << c.what;
    }
  }
}

TEST_F(GeometryTools, cutting_a_simple_contour_adds_and_prints_nothing) {
  AcDbDatabase db;
  AddPolyline(db, Contour(kU));
  AddPolyline(db, Contour(kL, 10000.0, 0.0, true));
  const std::string path = Save(db, "simple.dwx");
  const HostProcess run = Run(path, "TCJZJ\nALL\n\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("发现轮廓自交"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("已加入"), std::string::npos) << run.out;
  EXPECT_EQ(Polylines(path).size(), 2u);
}

// ---- mesh faces -----------------------------------------------------------------------------

struct SFace {
  int v[4];
  bool visible[4] = {true, true, true, true};
};

// A mesh not in a drawing (open for write by nature) of the vertices and faces.
std::unique_ptr<AcDbPolyFaceMesh> MakeMesh(const std::vector<XPoint>& vertices, const std::vector<SFace>& faces) {
  auto mesh = std::make_unique<AcDbPolyFaceMesh>();
  for (const XPoint& p : vertices)
    mesh->appendVertex(new AcDbPolyFaceMeshVertex(p.AsPoint()));
  const auto count = static_cast<int>(vertices.size());
  for (const SFace& f : faces) {
    Adesk::Int16 v[4];
    for (int k = 0; k < 4; ++k)
      v[k] = static_cast<Adesk::Int16>(f.v[k] > count ? 1 : f.v[k]);
    auto* rec = new AcDbFaceRecord(v[0], v[1], v[2], v[3], f.visible[0], f.visible[1], f.visible[2], f.visible[3]);
    EXPECT_EQ(mesh->appendFaceRecord(rec), Acad::eOk);
    for (int k = 0; k < 4; ++k)
      if (f.v[k] > count)
        rec->setVertexAt(k, static_cast<Adesk::Int16>(f.v[k]));
  }
  return mesh;
}

SFace FaceOf(const AcDbPolyFaceMesh& mesh, int i) {
  SFace f{};
  const AcDbFaceRecord* rec = mesh.faceAt(i);
  for (int k = 0; k < 4; ++k) {
    Adesk::Int16 n = 0;
    rec->getVertexAt(k, n);
    f.v[k] = n;
    rec->isEdgeVisibleAt(k, f.visible[k]);
  }
  return f;
}

TEST(FlipMeshFaces, each_mode_reverses_the_faces_that_fail_its_test) {
  const double deg = std::numbers::pi / 180.0;
  // A square at height 1000 (vertices 1-4, counter-clockwise from above: normal up) and the same
  // square clockwise (normal down) over vertices 5-8.
  const std::vector<XPoint> verts = {{0, 0, 1000},   {1000, 0, 1000}, {1000, 1000, 1000}, {0, 1000, 1000},
                                     {0, 0, 2000},   {0, 1000, 2000}, {1000, 1000, 2000}, {1000, 0, 2000}};
  const SFace up{{1, 2, 3, 4}};
  const SFace upInvisible{{1, 2, 3, 4}, {true, false, true, false}};
  const SFace down{{5, 6, 7, 8}};
  const SFace downInvisible{{5, 6, 7, 8}, {false, true, true, true}};
  const SFace upTriangle{{1, 2, 3, 0}};
  const SFace downTriangle{{5, 6, 7, 0}};
  // The up square's centre is (500, 500, 1000): from a point straight below it the face points
  // away at 0 degrees; points below and off to the side see it at 35, 36 and 37 degrees.
  const auto below = [&](double angle) {
    return XPoint(500.0 - 1000.0 * std::tan(angle), 500.0, 0.0);
  };
  struct Case {
    const char* what;
    std::vector<SFace> faces;
    int mode;
    XPoint point;
    int flipped;
    std::vector<SFace> after;
  } cases[] = {
      {"up: a face pointing down is reversed, losing its invisible edges", {downInvisible}, 1, {}, 1,
       {{{7, 6, 5, 8}}}},
      {"up: a mesh already up is unchanged, invisible edges too", {up, upInvisible, upTriangle}, 1, {}, 0,
       {up, upInvisible, upTriangle}},
      {"down: faces pointing up are reversed", {up, down}, 0, {}, 1, {{{3, 2, 1, 4}}, down}},
      {"down: a triangle keeps its empty fourth number", {upTriangle}, 0, {}, 1, {{{3, 2, 1, 0}}}},
      {"up: a clockwise triangle", {downTriangle}, 1, {}, 1, {{{7, 6, 5, 0}}}},
      {"point: a face turned away from the point stays", {up}, 2, below(0.0), 0, {up}},
      {"point: a face looking at the point is reversed", {up}, 2, XPoint(500, 500, 3000), 1, {{{3, 2, 1, 4}}}},
      {"point: 35 degrees stays", {up}, 2, below(35.0 * deg), 0, {up}},
      // The bound itself, whichever way rounding takes the angle.
      {"point: exactly 36 degrees stays", {up}, 2, below(36.0 * deg), 0, {up}},
      {"point: 37 degrees is reversed", {up}, 2, below(37.0 * deg), 1, {{{3, 2, 1, 4}}}},
      {"point: a face pointing down, seen from above, stays", {down}, 2, XPoint(500, 500, 9000), 0, {down}},
      {"a face numbering vertex 0 first is passed over", {{{0, 1, 2, 3}}, up}, 0, {}, 1, {{{0, 1, 2, 3}}, {{3, 2, 1, 4}}}},
      // The mesh refuses such a number when a face is appended; MakeMesh writes it afterwards, as a
      // damaged file could bring it.
      {"a vertex beyond the count is passed over", {{{1, 2, 9, 4}}, down}, 1, {}, 1, {{{1, 2, 9, 4}}, {{7, 6, 5, 8}}}},
  };
  for (const Case& c : cases) {
    auto mesh = MakeMesh(verts, c.faces);
    EXPECT_EQ(FlipMeshFaces(mesh.get(), c.mode, c.point), c.flipped) << c.what;
    ASSERT_EQ(mesh->numFaces(), static_cast<int>(c.after.size())) << c.what;
    for (size_t i = 0; i < c.after.size(); ++i) {
      const SFace got = FaceOf(*mesh, static_cast<int>(i));
      for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(got.v[k], c.after[i].v[k]) << c.what << ", face " << i << ", number " << k;
        EXPECT_EQ(got.visible[k], c.after[i].visible[k]) << c.what << ", face " << i << ", edge " << k;
      }
    }
  }
}

TEST_F(GeometryTools, mesh_commands_report_how_many_faces_they_turned_and_save_them) {
  AcDbDatabase db;
  const std::vector<XPoint> verts = {{0, 0, 3000}, {1000, 0, 3000}, {1000, 1000, 3000}, {0, 1000, 3000}};
  // One face down (clockwise), one up.
  AddToModelSpace(MakeMesh(verts, {{{1, 4, 3, 2}}, {{1, 2, 3, 0}}}).release(), 1, &db);
  const std::string path = Save(db, "mesh.dwx");
  // Up turns the first face; up again turns nothing; away from a point high above turns both.
  const HostProcess run = Run(path, "DMWGCS\nALL\n\nDMWGCS\nALL\n\nDMWGBD\nALL\n\n500,500,90000\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const auto first = run.out.find("\n 修改面数:1");
  const auto second = run.out.find("\n 修改面数:0", first);
  const auto third = run.out.find("\n 修改面数:2", second);
  EXPECT_NE(first, std::string::npos) << run.out;
  EXPECT_NE(second, std::string::npos) << run.out;
  EXPECT_NE(third, std::string::npos) << run.out;
  EXPECT_NE(run.out.find("选择所有面要背向的点"), std::string::npos) << run.out;
  AcDbDatabase back(false);
  ASSERT_EQ(back.readDwgFile(path.c_str()), Acad::eOk);
  std::vector<AcDbObjectId> ids;
  GetEntByDxf("POLYLINE", ids, 0, &back);
  ASSERT_EQ(ids.size(), 1u);
  AcDbPolyFaceMesh* mesh = nullptr;
  ASSERT_EQ(acdbOpenObject(mesh, ids[0], AcDb::kForRead), Acad::eOk);
  const SFace a = FaceOf(*mesh, 0), b = FaceOf(*mesh, 1);
  mesh->close();
  EXPECT_EQ(std::vector<int>(a.v, a.v + 4), (std::vector<int>{1, 4, 3, 2})) << "turned up, then down again";
  EXPECT_EQ(std::vector<int>(b.v, b.v + 4), (std::vector<int>{3, 2, 1, 0}));
}

// ---- WDSSFJ, YTZY ---------------------------------------------------------------------------

TEST_F(GeometryTools, room_number_goes_to_every_selected_entity_unless_a_prompt_is_cancelled) {
  struct Case {
    const char* what;
    const char* script;
    const char* code;
  } cases[] = {
      {"a number", "WDSSFJ\nALL\n\nR-101\n", "R-101"},
      {"cancelled at the number", "WDSSFJ\nALL\n\n^C\n", ""},
      {"cancelled at the selection", "WDSSFJ\n^C\n", ""},
  };
  for (const Case& c : cases) {
    AcDbDatabase db;
    BuildingBuilder b(db);
    b.AddFlatRoof(MakeRectPoly(0, 0, 6000, 4000), 3000.0);
    AddToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)), 1, &db);
    const std::string path = Save(db, "roof.dwx");
    const HostProcess run = Run(path, c.script);
    ASSERT_EQ(run.status, 0) << c.what << "\n" << run.out << run.err;
    AcDbDatabase back(false);
    ASSERT_EQ(back.readDwgFile(path.c_str()), Acad::eOk);
    std::vector<AcDbObjectId> ids;
    ASSERT_TRUE(GetEntityFromDatabase(ids, &back));
    ASSERT_EQ(ids.size(), 2u);
    for (const AcDbObjectId& id : ids) {
      AcDbEntity* ent = nullptr;
      ASSERT_EQ(acdbOpenObject(ent, id, AcDb::kForRead), Acad::eOk);
      EXPECT_EQ(CPrRoof::GetSpaceCode(ent), c.code) << c.what << ": " << ent->isA()->name();
      ent->close();
    }
  }
}

// The overhang "YTZY" printed, read back; NaN when it printed none.
double PrintedOverhang(const std::string& out) {
  const std::string label = "遮阳挑出距离Ah: ";
  const size_t at = out.find(label);
  if (at == std::string::npos)
    return std::nan("");
  const NumberPrefix<double> v = ScanDouble(std::string_view(out).substr(at + label.size()));
  return v.length == 0 ? std::nan("") : v.value;
}

// The plan area of a polygon by the shoelace formula (mm², either orientation).
double ShoelaceArea(const std::vector<std::pair<double, double>>& pts) {
  double twice = 0.0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const auto& [x1, y1] = pts[i];
    const auto& [x2, y2] = pts[(i + 1) % pts.size()];
    twice += x1 * y2 - x2 * y1;
  }
  return std::fabs(twice) / 2.0;
}

// A balcony in front of a window drawn in a 6 m external wall along the x axis, outside below it
// (y < 0). Its slab stands on the wall's line along the edge [x0, x1] at y 0 and reaches down to
// y = -depth. The overhang the slab gives the window is its area spread over that edge (its mean
// depth), but never more than it reaches: a slab wider outside than at the wall overhangs by its
// depth.
TEST_F(GeometryTools, balcony_overhang_prints_the_slab_depth_over_the_window_and_changes_nothing) {
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> outline; // starts with the edge on the wall's line
  } cases[] = {
      {"a rectangle", {{1000, 0}, {5000, 0}, {5000, -1500}, {1000, -1500}}},
      {"narrowing outwards", {{1000, 0}, {5000, 0}, {4000, -1500}, {2000, -1500}}},
      {"widening outwards", {{2000, 0}, {4000, 0}, {5000, -1500}, {1000, -1500}}},
      {"shallow and wide", {{0, 0}, {6000, 0}, {6000, -600}, {0, -600}}},
  };
  for (const Case& c : cases) {
    AcDbDatabase db;
    BuildingBuilder b(db);
    const AcDbObjectId wall = b.AddWall(XPoint(0, 0), XPoint(6000, 0), TDbWall::kExterior, 3000.0, 240.0, 1);
    b.AddWindow(wall, 3000.0, 1800.0, 1500.0, 900.0, "C1");
    b.AddBalcony(Contour(c.outline), 1, false);
    const std::string path = Save(db, "balcony.dwx");
    std::string before;
    ASSERT_TRUE(ReadFileBytes(path, before));
    const std::string balcony = "handle=" + HandleOf(path, "QEL_BALCONY");
    const std::string window = "handle=" + HandleOf(path, "QEL_OPENING");

    const double edge = c.outline[1].first - c.outline[0].first;
    double depth = 0.0;
    for (const auto& [x, y] : c.outline)
      depth = std::max(depth, -y);
    const double want = std::min(ShoelaceArea(c.outline) / edge, depth);

    const HostProcess run = Run(path, "YTZY\n" + balcony + "\n" + window + "\n");
    ASSERT_EQ(run.status, 0) << c.what << "\n" << run.out << run.err;
    EXPECT_NEAR(PrintedOverhang(run.out), want, want * 5e-6) << c.what << "\n" << run.out;
    // The drawing is saved after the run: byte for byte the one drawn, the window's shading too.
    std::string after;
    ASSERT_TRUE(ReadFileBytes(path, after));
    EXPECT_EQ(after, before) << c.what;
  }
}

// The residential sample's balcony stands in front of the south wall of its upper storey; asked
// for an opening of that wall whose middle lies within the balcony's span, "YTZY" gives its depth.
TEST_F(GeometryTools, balcony_overhang_of_the_sample_balcony_is_its_depth) {
  const std::string path = m_dir.Path() + "residential-2storey.dwx";
  std::filesystem::copy_file(std::string(VESK_SOURCE_DIR) + "/samples/residential/residential-2storey.dwx", path);
  std::string balcony, window;
  double lowY = 0.0, highY = 0.0;
  {
    AcDbDatabase db(false);
    ASSERT_EQ(db.readDwgFile(path.c_str()), Acad::eOk) << db.lastError();
    std::vector<AcDbObjectId> ids;
    GetEntByDxf("QEL_BALCONY", ids, 0, &db);
    ASSERT_EQ(ids.size(), 1u);
    TDbBalcony* slab = nullptr;
    ASSERT_EQ(acdbOpenObject(slab, ids[0], AcDb::kForRead), Acad::eOk);
    const XPoly2D outline = slab->GetOutline();
    slab->close();
    balcony = "handle=" + ids[0].handle().ascii();
    // The sample's slab is a rectangle drawn square to the axes.
    ASSERT_EQ(outline.GetCount(), 4u);
    double lowX = outline[0].x, highX = outline[0].x;
    lowY = highY = outline[0].y;
    for (size_t i = 0; i < outline.GetCount(); ++i) {
      lowX = std::min(lowX, outline[i].x);
      highX = std::max(highX, outline[i].x);
      lowY = std::min(lowY, outline[i].y);
      highY = std::max(highY, outline[i].y);
    }
    ASSERT_NEAR(ShoelaceArea({{lowX, lowY}, {highX, lowY}, {highX, highY}, {lowX, highY}}), outline.Area(), 1.0);
    // An opening on the slab's wall-side edge, within its span.
    std::vector<AcDbObjectId> openings;
    GetEntByDxf("QEL_OPENING", openings, 0, &db);
    for (const AcDbObjectId& id : openings) {
      TDbOpening* op = nullptr;
      ASSERT_EQ(acdbOpenObject(op, id, AcDb::kForRead), Acad::eOk);
      const XPoint at = op->GetInsertPoint();
      const bool faces = std::fabs(at.y - highY) < 1.0 && at.x > lowX && at.x < highX;
      op->close();
      if (faces && window.empty())
        window = "handle=" + id.handle().ascii();
    }
    ASSERT_FALSE(window.empty()) << "no opening on the balcony's side";
  }
  const HostProcess run = Run(path, "YTZY\n" + balcony + "\n" + window + "\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const double depth = highY - lowY;
  EXPECT_NEAR(PrintedOverhang(run.out), depth, depth * 5e-6) << run.out;
}

TEST_F(GeometryTools, balcony_overhang_cancelled_at_either_prompt_prints_nothing) {
  AcDbDatabase db;
  BuildingBuilder b(db);
  const AcDbObjectId wall = b.AddWall(XPoint(0, 0), XPoint(6000, 0), TDbWall::kExterior, 3000.0, 240.0, 1);
  b.AddWindow(wall, 3000.0, 1800.0, 1500.0, 900.0, "C1");
  b.AddBalcony(MakeRectPoly(1000, -1500, 4000, 1500), 1, false);
  const std::string path = Save(db, "balcony.dwx");
  const std::string balcony = "handle=" + HandleOf(path, "QEL_BALCONY");
  for (const std::string& script : {std::string("YTZY\n^C\n"), "YTZY\n" + balcony + "\n^C\n"}) {
    const HostProcess run = Run(path, script);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out.find("遮阳挑出距离"), std::string::npos) << run.out;
  }
}

// ---- QDZZ -----------------------------------------------------------------------------------

// The walls' measure runs in this process: the pick-first selection it leaves is looked at here.
class WallExtArea : public ::testing::Test {
protected:
  void SetUp() override { RegisterArchEntities(); }
  void TearDown() override { acedSSSetFirst(nullptr, nullptr); }
};

TEST_F(WallExtArea, sums_the_external_side_of_linked_external_walls_and_picks_their_end_columns) {
  AcDbDatabase db;
  CWorkingDatabaseScope working(&db);
  BuildingBuilder b(db);
  const AcDbObjectId room = b.AddSpace(MakeRectPoly(0, 0, 5000, 4000), "房间");
  const AcDbObjectId gone = b.AddSpace(MakeRectPoly(0, 0, 1000, 1000), "拆除");
  const AcDbObjectId column1 = b.AddColumn(MakeRectPoly(-200, -200, 400, 400));
  const AcDbObjectId column2 = b.AddColumn(MakeRectPoly(4800, -200, 400, 400));
  struct Wall {
    const char* what;
    int catalog, extSide;
    double length; // mm, 3000 high
    AcDbObjectId left, right, startColumn, endColumn;
    bool counted;
  } walls[] = {
      {"external, outside left, room right", TDbWall::kExterior, 0, 5000.0, {}, room, column1, room, true},
      {"external, outside right, room left", TDbWall::kExterior, 1, 4000.0, room, {}, {}, {}, true},
      {"external without rooms", TDbWall::kExterior, 0, 7000.0, {}, {}, {}, column2, false},
      {"external beside an erased room", TDbWall::kExterior, 0, 9000.0, gone, {}, {}, {}, false},
      {"external, outside unknown", TDbWall::kExterior, -1, 11000.0, room, {}, {}, {}, false},
      {"internal", TDbWall::kInner, 0, 13000.0, room, room, column1, {}, false},
  };
  double want = 0.0;
  for (const Wall& w : walls) {
    const AcDbObjectId id = b.AddWall(XPoint(0, 0), XPoint(w.length, 0), w.catalog, 3000.0, 240.0, w.extSide);
    TDbWall* wall = nullptr;
    ASSERT_EQ(acdbOpenObject(wall, id, AcDb::kForWrite), Acad::eOk) << w.what;
    wall->SetSpaces(w.left, w.right);
    wall->SetColumns(w.startColumn, w.endColumn);
    wall->close();
    if (w.counted)
      want += w.length * 3000.0 / 1.0e6;
  }
  AcDbEntity* erased = nullptr;
  ASSERT_EQ(acdbOpenObject(erased, gone, AcDb::kForWrite), Acad::eOk);
  erased->erase();
  erased->close();

  EdTestScript script("ALL\n\n");
  WallExtAreaCmd();
  const std::string out = script.Output();
  EXPECT_NE(out.find(" 选择了2个柱子"), std::string::npos) << out;
  EXPECT_NE(out.find(StrFormat("\n 外表面积%gm2", want)), std::string::npos) << out << " want " << want;
  PickSet first;
  ASSERT_EQ(first.Get("I"), RTNORM);
  EXPECT_EQ(first.GetIds(), (std::vector<AcDbObjectId>{column1, column2}));
}

TEST_F(WallExtArea, a_cancelled_selection_prints_nothing_and_keeps_the_pick_first_selection) {
  AcDbDatabase db;
  CWorkingDatabaseScope working(&db);
  BuildingBuilder b(db);
  const AcDbObjectId column = b.AddColumn(MakeRectPoly(0, 0, 400, 400));
  PickSet before(2);
  before.Add(column);
  ASSERT_EQ(before.SetPickFirst(), RTNORM);
  EdTestScript script("^C\n");
  WallExtAreaCmd();
  EXPECT_EQ(script.Output().find("外表面积"), std::string::npos) << script.Output();
  PickSet first;
  ASSERT_EQ(first.Get("I"), RTNORM);
  EXPECT_EQ(first.GetIds(), before.GetIds());
}

} // namespace
