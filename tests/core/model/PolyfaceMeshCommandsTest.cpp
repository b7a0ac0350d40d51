// PolyfaceMeshCommandsTest.cpp - "DMWGJH" and "DMWGFX" run in cadhost as users run them, on small
// drawings of polyface meshes: the slabs and the analysis drawing in the saved drawing.
#include "cad/AcDb2dPolyline.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbFaceRecord.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbPoint.h"
#include "cad/AcDbPolyFaceMesh.h"
#include "cad/AcDbPolyFaceMeshVertex.h"
#include "cad/AcDbText.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbSlab.h"

#include "platform/draftkernel/RunCommand.h"

#include "base/FileIO.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A scratch folder for one test's drawings, removed afterwards.
class PolyfaceCommands : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterArchEntities();
    // The process id and test name keep the folder apart from other tests and parallel runs, which
    // reuse names such as flat.dwx and run.scr.
    m_dir = fs::path(GetTempFolder()) /
            ("dmwg-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(m_dir);
  }
  void TearDown() override {
    // With an error code remove_all reports failure without throwing, so a failed clean-up does
    // not fail the test.
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }

  // Saves a drawing with the given meshes (vertex lists and 1-based face records) and returns its path.
  std::string Drawing(const char* name, const std::vector<std::pair<std::vector<AcGePoint3d>, std::vector<std::vector<int>>>>& meshes,
                      bool withPlainPolyline = false) {
    AcDbDatabase db;
    for (const auto& [vertices, faces] : meshes) {
      auto* mesh = new AcDbPolyFaceMesh();
      // Face records name vertices by their place in this list, counted from 1, so {1, 3, 4} means
      // the first, third and fourth point given.
      for (const AcGePoint3d& p : vertices)
        mesh->appendVertex(new AcDbPolyFaceMeshVertex(p));
      // The first three indices are read unchecked, so every face needs at least three; 0 as the
      // fourth marks a triangle.
      for (const std::vector<int>& f : faces)
        mesh->appendFaceRecord(new AcDbFaceRecord(f[0], f[1], f[2], f.size() > 3 ? f[3] : 0));
      AddToModelSpace(mesh, 1, &db);
    }
    if (withPlainPolyline) {
      // An old-style 2D polyline: the "POLYLINE" filter takes it, the mesh skips it.
      auto* pl = new AcDb2dPolyline();
      pl->appendVertex(new AcDb2dVertex(AcGePoint3d(0, 0, 0)));
      pl->appendVertex(new AcDb2dVertex(AcGePoint3d(1000, 0, 0)));
      pl->appendVertex(new AcDb2dVertex(AcGePoint3d(1000, 1000, 0)));
      pl->makeClosed();
      AddToModelSpace(pl, 1, &db);
    }
    const std::string path = (m_dir / name).string();
    // ASSERT macros return without a value and cannot stand in a function that returns a string.
    // After a failed save the test therefore goes on with the path.
    EXPECT_EQ(db.saveAs(path.c_str()), Acad::eOk) << db.lastError();
    return path;
  }

  // Runs the script on the drawing in cadhost with EnergyModel loaded and saves it.
  std::string Run(const std::string& drawing, const std::string& script, int& status) {
    const std::string scriptPath = (m_dir / "run.scr").string();
    EXPECT_TRUE(WriteFileAtomic(scriptPath, script));
    int raw = 0;
    // The shell starts in the scratch folder, so relative paths resolve there. Input from
    // /dev/null keeps a prompt the script leaves unanswered from waiting on a terminal, and stderr
    // joins the returned text so that failure messages show it. The tests read the result back
    // from the same drawing path.
    const std::string out = RunCommand("cd '" + m_dir.string() + "' && " + CADHOST_PATH + " --data '" +
                                           VESK_SOURCE_DIR + "/data' --load " + ENERGYMODEL_MODULE + " '" +
                                           drawing + "' --script '" + scriptPath + "' --save </dev/null 2>&1",
                                       raw);
    // The raw value is a wait status, not an exit code. A host ended by a signal gives -1, which
    // the tests' check for 0 catches.
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
  }

  fs::path m_dir;
};

// Declare it after the database it is read from: locals are destroyed in reverse order, so the
// slabs are closed while their database still exists.
struct PolyfaceMeshCommandsContent {
  std::vector<TDbSlab*> slabs; // open for read; closed by the destructor
  int points = 0, lines = 0, texts = 0, meshes = 0;
  ~PolyfaceMeshCommandsContent() {
    for (TDbSlab* s : slabs)
      s->close();
  }
};

// Returns void because the ASSERT macros need it. A failed one leaves only this function, and the
// calling test goes on with whatever was collected so far.
void PolyfaceMeshCommandsRead(AcDbDatabase& db, const std::string& path, PolyfaceMeshCommandsContent& c) {
  ASSERT_EQ(db.readDwgFile(path.c_str()), Acad::eOk) << db.lastError();
  std::vector<AcDbObjectId> ids;
  ASSERT_TRUE(GetEntityFromDatabase(ids, &db));
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenObject(ent, id, AcDb::kForRead), Acad::eOk);
    if (auto* slab = TDbSlab::cast(ent)) {
      // The slab skips the close below and stays open, so the tests can query it until the content
      // object is destroyed.
      c.slabs.push_back(slab);
      continue;
    }
    // cast gives null for another class, so an entity of none of these kinds, such as the plain 2D
    // polyline, is closed uncounted.
    c.points += AcDbPoint::cast(ent) ? 1 : 0;
    c.lines += AcDbLine::cast(ent) ? 1 : 0;
    c.texts += AcDbText::cast(ent) ? 1 : 0;
    c.meshes += AcDbPolyFaceMesh::cast(ent) ? 1 : 0;
    ent->close();
  }
}

// A flat 2000 x 1000 roof at 3000 of two triangles.
const std::vector<AcGePoint3d> kFlat = {{0, 0, 3000}, {2000, 0, 3000}, {2000, 1000, 3000}, {0, 1000, 3000}};
// Both triangles run counter-clockwise from above and pass their common diagonal in opposite
// directions: 3 to 1 in the first, 1 to 3 in the second.
const std::vector<std::vector<int>> kFlatFaces = {{1, 2, 3}, {1, 3, 4}};
// A gable roof: eaves at 3000 along y = 0 and y = 1000, ridge at 3500 along y = 500; two triangles
// per slope.
const std::vector<AcGePoint3d> kGable = {{0, 0, 3000},   {2000, 0, 3000},    {2000, 500, 3500},
                                         {0, 500, 3500}, {2000, 1000, 3000}, {0, 1000, 3000}};
// The first two faces are the south slope, the last two the north one. The ridge between vertices
// 3 and 4 is shared by faces whose normals differ, so the slopes must stay apart.
const std::vector<std::vector<int>> kGableFaces = {{1, 2, 3}, {1, 3, 4}, {4, 3, 5}, {4, 5, 6}};

TEST_F(PolyfaceCommands, simplify_makes_one_slab_of_a_flat_roof_of_two_triangles) {
  const std::string path = Drawing("flat.dwx", {{kFlat, kFlatFaces}});
  int status = -1;
  // The script names the command, selects everything, and ends the selection with the empty line.
  const std::string out = Run(path, "DMWGJH\nALL\n\n", status);
  ASSERT_EQ(status, 0) << out;
  // As in ObjectARX, false leaves out the default drawing content, since readDwgFile is to fill
  // the database.
  AcDbDatabase db(false);
  PolyfaceMeshCommandsContent c;
  PolyfaceMeshCommandsRead(db, path, c);
  ASSERT_EQ(c.slabs.size(), 1u) << out;
  EXPECT_EQ(c.meshes, 1) << "the mesh stays";
  const TDbSlab* slab = c.slabs[0];
  EXPECT_NEAR(slab->GetNormal().z, 1.0, 1e-12);
  EXPECT_NEAR(slab->GetElevation(), 3000.0, 1e-9);
  EXPECT_NEAR(slab->GetArea(), 2e6, 1e-6);
  // Four corners show that the diagonal is gone and no extra node was left on the border.
  EXPECT_EQ(slab->GetOutline().GetCount(), 4u);
  EXPECT_LT(slab->GetOutline().PathArea(), 0.0) << "counter-clockwise in the slab's plane";
}

TEST_F(PolyfaceCommands, simplify_makes_one_slab_per_slope_of_a_gable_roof) {
  const std::string path = Drawing("gable.dwx", {{kGable, kGableFaces}});
  int status = -1;
  const std::string out = Run(path, "DMWGJH\nALL\n\n", status);
  ASSERT_EQ(status, 0) << out;
  AcDbDatabase db(false);
  PolyfaceMeshCommandsContent c;
  PolyfaceMeshCommandsRead(db, path, c);
  ASSERT_EQ(c.slabs.size(), 2u) << out;
  // Each slope rises 500 over a run of 500, so it is 500 * sqrt(2), about 707.1, long and covers
  // about 1,414,214.
  const double slopeArea = 2000.0 * 500.0 * std::sqrt(2.0);
  double ys = 0.0;
  for (const TDbSlab* slab : c.slabs) {
    const XPoint n = slab->GetNormal();
    // The order of the slabs is not fixed by the test, so either sign of y passes here; the sum
    // after the loop checks that both occur.
    EXPECT_NEAR(std::fabs(n.y), std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(n.z, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(n.x, 0.0, 1e-12);
    ys += n.y;
    EXPECT_NEAR(slab->GetArea(), slopeArea, 1e-6);
    // Each slope's plane: the eave (3000 high at y = 0 or 1000) projected onto its normal.
    const double eaveY = n.y < 0.0 ? 0.0 : 1000.0;
    // The south slope gives 0.7071 * 3000, about 2121.3; the north one adds 0.7071 * 1000, about
    // 2828.4.
    EXPECT_NEAR(slab->GetElevation(), n.y * eaveY + n.z * 3000.0, 1e-9);
    // Every corner of the outline, carried back into the world, lies on the roof.
    std::vector<X3DFace> faces;
    // Without this check a slab with no faces would pass, as the loop below would test nothing.
    ASSERT_GT(slab->GetFaces(faces), 0);
    for (const X3DFace& f : faces)
      for (int i = 0; i < 3; ++i) {
        const XPoint p = f[i];
        // The roof height at y: 3000 at either eave, where y is 500 from the ridge, and 3500 on
        // the ridge.
        EXPECT_NEAR(p.z, 3500.0 - std::fabs(p.y - 500.0), 1e-6);
      }
  }
  // Two slabs facing the same way would sum to about 1.414 in size instead of 0.
  EXPECT_NEAR(ys, 0.0, 1e-12) << "one slab faces south, one north";
}

// Each mesh has its own vertices at x = 1000, so no vertex number links the halves. Unmerged they
// would give two slabs of 1e6 each.
TEST_F(PolyfaceCommands, meshes_selected_together_merge_across_their_shared_edge) {
  // The flat roof cut in two meshes along x = 1000.
  const std::vector<AcGePoint3d> west = {{0, 0, 3000}, {1000, 0, 3000}, {1000, 1000, 3000}, {0, 1000, 3000}};
  const std::vector<AcGePoint3d> east = {{1000, 0, 3000}, {2000, 0, 3000}, {2000, 1000, 3000}, {1000, 1000, 3000}};
  const std::string path = Drawing("two.dwx", {{west, kFlatFaces}, {east, kFlatFaces}});
  int status = -1;
  const std::string out = Run(path, "DMWGJH\nALL\n\n", status);
  ASSERT_EQ(status, 0) << out;
  AcDbDatabase db(false);
  PolyfaceMeshCommandsContent c;
  PolyfaceMeshCommandsRead(db, path, c);
  ASSERT_EQ(c.slabs.size(), 1u) << out;
  EXPECT_NEAR(c.slabs[0]->GetArea(), 2e6, 1e-6);
}

TEST_F(PolyfaceCommands, analyse_draws_the_mesh_at_the_origin_on_enter) {
  const std::string path = Drawing("flat.dwx", {{kFlat, kFlatFaces}});
  int status = -1;
  // The third line break after ALL answers the point prompt with Enter.
  const std::string out = Run(path, "DMWGFX\nALL\n\n\n", status);
  ASSERT_EQ(status, 0) << out;
  EXPECT_NE(out.find("拾取定位点"), std::string::npos) << out;
  AcDbDatabase db(false);
  PolyfaceMeshCommandsContent c;
  PolyfaceMeshCommandsRead(db, path, c);
  EXPECT_TRUE(c.slabs.empty());
  // Four vertices and two faces as points, ten half-edges; no merging.
  EXPECT_EQ(c.points, 4 + 2);
  EXPECT_EQ(c.texts, 4 + 10 + 2);
  // The total of 26 fits one line per vertex and face and two per half-edge.
  EXPECT_EQ(c.lines, 4 + 10 * 2 + 2);
}

TEST_F(PolyfaceCommands, nothing_to_merge_or_a_cancel_leaves_the_drawing_as_it_was) {
  struct Case {
    const char* what;
    const char* script;
    // Chooses the drawing: the flat roof mesh if true, otherwise only the plain polyline.
    bool meshes;
  };
  const Case cases[] = {
      {"only a plain polyline selected: no slab", "DMWGJH\nALL\n\n", false},
      {"only a plain polyline: the point is asked, nothing drawn", "DMWGFX\nALL\n\n\n", false},
      {"selection cancelled", "DMWGJH\n^C\n", true},
      {"point prompt cancelled", "DMWGFX\nALL\n\n^C\n", true},
  };
  for (const Case& k : cases) {
    // Each case saves in.dwx afresh, so nothing drawn in one case reaches the next.
    const std::string path =
        k.meshes ? Drawing("in.dwx", {{kFlat, kFlatFaces}}) : Drawing("in.dwx", {}, true);
    int status = -1;
    const std::string out = Run(path, k.script, status);
    EXPECT_EQ(status, 0) << k.what << "\n" << out;
    AcDbDatabase db(false);
    PolyfaceMeshCommandsContent c;
    PolyfaceMeshCommandsRead(db, path, c);
    EXPECT_TRUE(c.slabs.empty()) << k.what;
    // Counts cannot be negative, so a zero sum means that each of them is zero.
    EXPECT_EQ(c.points + c.lines + c.texts, 0) << k.what;
    // rfind from position 0 tests whether the script starts with the command. Only the second case
    // meets both conditions.
    if (std::string(k.script).rfind("DMWGFX", 0) == 0 && !k.meshes) {
      EXPECT_NE(out.find("拾取定位点"), std::string::npos) << k.what;
    }
  }
}

} // namespace
