// RoofMeshAnalysisTest.cpp - the analysis drawing of the face-merging meshes, and the diagnostic
// drawing a failed walk leaves behind.
#include "RoofMeshTestUtil.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbLayerTableRecord.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbPoint.h"
#include "cad/AcDbText.h"
#include "draftkernel/DrawingSpace.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace {

// What a database's model space holds, by kind, for entities left or right of x = split.
struct Drawn {
  int points = 0, lines = 0, texts = 0;
  std::set<std::string> labels;
  std::map<std::string, int> textLayers;
};

void Collect(AcDbDatabase& db, Drawn& left, Drawn& right, double split = 500000.0) {
  std::vector<AcDbObjectId> ids;
  ASSERT_TRUE(GetEntityFromDatabase(ids, &db));
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenObject(ent, id, AcDb::kForRead), Acad::eOk);
    if (auto* p = AcDbPoint::cast(ent)) {
      ++(p->position().x < split ? left : right).points;
    } else if (auto* l = AcDbLine::cast(ent)) {
      ++(l->startPoint().x < split ? left : right).lines;
    } else if (auto* t = AcDbText::cast(ent)) {
      Drawn& d = t->position().x < split ? left : right;
      ++d.texts;
      d.labels.insert(t->textStringConst());
      AcDbLayerTableRecord* layer = nullptr;
      if (acdbOpenObject(layer, ent->layerId(), AcDb::kForRead) == Acad::eOk) {
        std::string name;
        layer->getName(name);
        ++d.textLayers[name];
        layer->close();
      }
      EXPECT_DOUBLE_EQ(t->height(), 20.0);
    }
    ent->close();
  }
}

// Two triangles of a flat 1000 x 1000 roof at z = 0, read into a spatial mesh.
void TwoTriangles(CRoofMesh3d& mesh) {
  mesh.AddMeshFace(X3DFace(XPoint(0, 0, 0), XPoint(1000, 0, 0), XPoint(1000, 1000, 0)));
  mesh.AddMeshFace(X3DFace(XPoint(0, 0, 0), XPoint(1000, 1000, 0), XPoint(0, 1000, 0)));
  mesh.LinkTwinEdges();
  mesh.ComputeEdgeAngles();
  mesh.SortVertexLinks();
}

TEST(RoofMeshAnalysis, a_mesh_of_two_triangles_before_and_after_merging) {
  CRoofMesh3d mesh;
  TwoTriangles(mesh);
  {
    // As read: four vertices, ten half-edges (the diagonal pair shared), two faces.
    AcDbDatabase db;
    mesh.DrawAnalysis(&db, false, XPoint(0, 0, 0));
    Drawn d, far;
    Collect(db, d, far);
    EXPECT_EQ(d.points, 4 + 2);
    EXPECT_EQ(d.lines, 4 + 10 * 2 + 2) << "vertex normals, edge strokes with barbs, face normals";
    EXPECT_EQ(d.texts, 4 + 10 + 2);
    EXPECT_EQ(d.textLayers["DMWG_TXT"], d.texts) << "every text on the analysis layer";
    EXPECT_EQ(far.points + far.lines + far.texts, 0);
  }
  ASSERT_EQ(mesh.Simplify(), 1);
  int diagonal = -1;
  for (int e = 0; e < mesh.GetEdgeCount(); ++e)
    if (mesh.GetEdge(e).removed)
      diagonal = e;
  ASSERT_GE(diagonal, 0);
  {
    AcDbDatabase db;
    mesh.DrawAnalysis(&db, false, XPoint(0, 0, 0));
    mesh.DrawAnalysis(&db, true, XPoint(1000000, 0, 0));
    Drawn live, all;
    Collect(db, live, all);
    EXPECT_EQ(live.texts, 4 + 8 + 2) << "the removed diagonal pair is left out";
    EXPECT_EQ(all.texts, 4 + 10 + 2);
    const std::string label = StrFormat("%d:%d(%d)", diagonal, mesh.GetEdge(diagonal).twin, mesh.GetEdge(diagonal).face);
    EXPECT_EQ(live.labels.count(label), 0u);
    EXPECT_EQ(all.labels.count(label), 1u);
    // A vertex at an end of the diagonal lists its live out-edges only, unless all are shown.
    const int v = mesh.GetEdge(diagonal).from;
    std::string liveLabel = StrFormat("%d", v), allLabel = liveLabel;
    for (int e : mesh.GetVertex(v).outEdges) {
      allLabel += StrFormat("/%d", e);
      if (!mesh.GetEdge(e).removed)
        liveLabel += StrFormat("/%d", e);
    }
    EXPECT_NE(liveLabel, allLabel);
    EXPECT_EQ(live.labels.count(liveLabel), 1u) << liveLabel;
    EXPECT_EQ(all.labels.count(allLabel), 1u) << allLabel;
  }
}

TEST(RoofMeshAnalysis, the_plan_form_draws_no_normals_and_no_faces) {
  CRoofMesh mesh;
  mesh.AddQuadFace(XPoint(0, 0), XPoint(1000, 0), XPoint(1000, 1000), XPoint(1000, 1000));
  mesh.SortVertexLinks();
  AcDbDatabase db;
  mesh.DrawAnalysis(&db, true, XPoint(0, 0, 0));
  Drawn d, far;
  Collect(db, d, far);
  EXPECT_EQ(d.points, 3);
  EXPECT_EQ(d.lines, 6 * 2);
  EXPECT_EQ(d.texts, 3 + 6);
  EXPECT_EQ(d.textLayers["0"], d.texts) << "texts on the current layer";
}

// A mesh whose walk can be broken on purpose: one edge removed without its twin.
class CBrokenMesh : public CRoofMesh3d {
public:
  void RemoveOneSide(int e) { m_edges[static_cast<size_t>(e)].removed = true; }
};

TEST(RoofMeshAnalysis, a_failed_walk_writes_one_drawing_and_says_where) {
  CBrokenMesh mesh;
  TwoTriangles(mesh);
  const int e = mesh.GetFaceEdge(0);
  const int twin = mesh.GetEdge(e).twin;
  mesh.RemoveOneSide(e);
  AdsOutCapture out;
  EXPECT_EQ(mesh.Next(twin), -1);
  const std::string path = mesh.GetDumpPath();
  ASSERT_FALSE(path.empty());
  EXPECT_NE(out.Text().find(path), std::string::npos) << out.Text();
  EXPECT_EQ(mesh.Next(twin), -1);
  mesh.Loop(twin);
  EXPECT_EQ(mesh.GetDumpPath(), path) << "one drawing per mesh";
  const std::string text = out.Text();
  EXPECT_EQ(text.find(path), text.rfind(path)) << "the path is printed once";

  AcDbDatabase db(false);
  ASSERT_EQ(db.readDwgFile(path.c_str()), Acad::eOk) << db.lastError();
  Drawn live, all;
  Collect(db, live, all);
  EXPECT_EQ(all.texts, 4 + 10 + 2) << "everything at 1 000 000";
  EXPECT_EQ(live.texts, 4 + 9 + 2) << "the live part at the origin";
  EXPECT_EQ(all.points, live.points);
  std::remove(path.c_str());
}

} // namespace
