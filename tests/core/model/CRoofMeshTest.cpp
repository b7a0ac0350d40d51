// CRoofMeshTest.cpp - the plan form of the face-merging mesh: which faces it keeps, which it
// merges, the outlines it gives, and a face that is dropped half-way.
#include "RoofMeshTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct PlanCase {
  const char* what;
  std::vector<RoofPlanFace> faces;
  size_t outlines;
  std::vector<double> areas; // |PathArea| of each outline, in face-entry order (mm^2)
};

TEST(CRoofMesh, edge_cases_of_the_plan_form) {
  // A ring of four trapezoids framing a square hole: the last diagonal joins the ring and stays.
  const std::vector<RoofPlanFace> frame = {
      Quad({0, 0}, {3000, 0}, {2000, 1000}, {1000, 1000}),
      Quad({3000, 0}, {3000, 3000}, {2000, 2000}, {2000, 1000}),
      Quad({3000, 3000}, {0, 3000}, {1000, 2000}, {2000, 2000}),
      Quad({0, 3000}, {0, 0}, {1000, 1000}, {1000, 2000}),
  };
  const PlanCase cases[] = {
      {"square as two counter-clockwise triangles",
       {Tri({0, 0}, {1000, 0}, {1000, 1000}), Tri({0, 0}, {1000, 1000}, {0, 1000})}, 1, {1e6}},
      {"two squares sharing a side", {Square(0, 0, 1000), Square(1000, 0, 1000)}, 1, {2e6}},
      {"clockwise square: no face", {Quad({0, 0}, {0, 1000}, {1000, 1000}, {1000, 0})}, 0, {}},
      // The smallest face kept is 5000 mm^2 (corners far enough apart not to weld).
      {"area 4999: ignored", {Tri({0, 0}, {100, 0}, {0, 99.98})}, 0, {}},
      {"area 5000: kept", {Tri({0, 0}, {100, 0}, {0, 100})}, 1, {5000}},
      {"four triangles around the centre",
       {Tri({0, 0}, {1000, 0}, {500, 500}), Tri({1000, 0}, {1000, 1000}, {500, 500}),
        Tri({1000, 1000}, {0, 1000}, {500, 500}), Tri({0, 1000}, {0, 0}, {500, 500})},
       1, {1e6}},
      {"ring of four faces around a hole", frame, 1, {8e6}},
      {"two squares touching at a corner", {Square(0, 0, 1000), Square(1000, 1000, 1000)}, 2, {1e6, 1e6}},
      // Corners 19 units apart are one vertex, so the squares share a side; at 20 they do not.
      {"corners 19 apart weld",
       {Square(0, 0, 1000), Quad({1019, 0}, {2000, 0}, {2000, 1000}, {1019, 1000})}, 1, {2e6}},
      {"corners 20 apart stay apart",
       {Square(0, 0, 1000), Quad({1020, 0}, {2000, 0}, {2000, 1000}, {1020, 1000})}, 2, {1e6, 980e3}},
  };
  for (const PlanCase& c : cases) {
    const std::vector<XPoly2D> out = MergePlan(c.faces);
    ASSERT_EQ(out.size(), c.outlines) << c.what;
    for (size_t i = 0; i < out.size(); ++i) {
      EXPECT_LT(out[i].PathArea(), 0.0) << c.what << ": every outline runs counter-clockwise";
      EXPECT_NEAR(out[i].Area(), c.areas[i], 1e-6) << c.what;
    }
  }
}

TEST(CRoofMesh, merged_square_is_the_square_and_the_ring_runs_round_the_hole) {
  const std::vector<XPoly2D> square =
      MergePlan({Tri({0, 0}, {1000, 0}, {1000, 1000}), Tri({0, 0}, {1000, 1000}, {0, 1000})});
  ASSERT_EQ(square.size(), 1u);
  ASSERT_EQ(square[0].GetCount(), 4u) << "the diagonal's ends are no corners";
  for (const XPoint& corner : {XPoint(0, 0), XPoint(1000, 0), XPoint(1000, 1000), XPoint(0, 1000)}) {
    bool found = false;
    for (size_t i = 0; i < 4; ++i)
      found = found || square[0][i].IsEqual(corner);
    EXPECT_TRUE(found) << corner.x << "," << corner.y;
  }

  const std::vector<XPoly2D> ring = MergePlan({
      Quad({0, 0}, {3000, 0}, {2000, 1000}, {1000, 1000}),
      Quad({3000, 0}, {3000, 3000}, {2000, 2000}, {2000, 1000}),
      Quad({3000, 3000}, {0, 3000}, {1000, 2000}, {2000, 2000}),
      Quad({0, 3000}, {0, 0}, {1000, 1000}, {1000, 2000}),
  });
  ASSERT_EQ(ring.size(), 1u);
  // Outside (4 corners), the bridge, the hole (4 corners) and back over the bridge: the bridge's
  // two ends each appear twice.
  EXPECT_EQ(ring[0].GetCount(), 10u);
  // The hole's centre is outside the merged face, a point of the frame inside it.
  EXPECT_EQ(XPoint(1500, 1500) & ring[0], XPoly2D::kOutside);
  EXPECT_EQ(XPoint(500, 1500) & ring[0], XPoly2D::kInside);
}

TEST(CRoofMesh, merging_counts_the_removed_pairs) {
  int merged = 0;
  MergePlan({Tri({0, 0}, {1000, 0}, {500, 500}), Tri({1000, 0}, {1000, 1000}, {500, 500}),
             Tri({1000, 1000}, {0, 1000}, {500, 500}), Tri({0, 1000}, {0, 0}, {500, 500})},
            &merged);
  EXPECT_EQ(merged, 4) << "three spokes join the triangles, the last is removed as a spike";
  MergePlan({Square(0, 0, 1000)}, &merged);
  EXPECT_EQ(merged, 0);
}

// A face that gets only two new sides is not kept; the sides it made or claimed must not name it,
// since the face table never holds that index.
TEST(CRoofMesh, a_face_dropped_half_way_leaves_no_edge_naming_it) {
  CRoofMesh mesh;
  mesh.AddQuadFace(XPoint(0, 0), XPoint(1000, 0), XPoint(1000, 1000), XPoint(1000, 1000));
  // The square takes the triangle's two sides and adds two of its own: two new sides, dropped.
  mesh.AddQuadFace(XPoint(0, 0), XPoint(1000, 0), XPoint(1000, 1000), XPoint(0, 1000));
  ASSERT_EQ(mesh.GetFaceCount(), 1);
  for (int e = 0; e < mesh.GetEdgeCount(); ++e) {
    EXPECT_LT(mesh.GetEdge(e).face, mesh.GetFaceCount()) << "edge " << e;
    EXPECT_EQ(mesh.GetEdge(e).twin >= 0, true) << "edge " << e;
  }
  // Nothing after it reads outside the face table (the sanitizer build watches this run).
  mesh.SortVertexLinks();
  mesh.Simplify();
  XPoly2D poly;
  EXPECT_TRUE(mesh.GetOutlines(0, poly));
  EXPECT_NEAR(poly.Area(), 5e5, 1e-6);

  // The free sides can still be claimed by a later face.
  CRoofMesh again;
  again.AddQuadFace(XPoint(0, 0), XPoint(1000, 0), XPoint(1000, 1000), XPoint(1000, 1000));
  again.AddQuadFace(XPoint(0, 0), XPoint(1000, 0), XPoint(1000, 1000), XPoint(0, 1000));
  again.AddQuadFace(XPoint(0, 0), XPoint(1000, 1000), XPoint(0, 1000), XPoint(0, 1000));
  ASSERT_EQ(again.GetFaceCount(), 2);
  again.SortVertexLinks();
  EXPECT_EQ(again.Simplify(), 1);
  int outlines = 0;
  for (int k = 0; k < again.GetFaceCount(); ++k)
    if (again.GetOutlines(k, poly)) {
      ++outlines;
      EXPECT_NEAR(poly.Area(), 1e6, 1e-6);
    }
  EXPECT_EQ(outlines, 1);
}

TEST(CRoofMesh, degenerate_and_unreadable_faces_are_skipped) {
  const double nan = std::nan("");
  const std::vector<RoofPlanFace> bad = {
      Quad({0, 0}, {0, 0}, {0, 0}, {0, 0}),                 // a point
      Quad({0, 0}, {1000, 0}, {2000, 0}, {3000, 0}),        // a line
      Quad({0, 0}, {1000, 0}, {1010, 10}, {10, 10}),        // 10000 mm^2, but welds to two vertices
      Quad({0, 0}, {nan, 0}, {1000, 1000}, {0, 1000}),      // not a number
  };
  EXPECT_TRUE(MergePlan(bad).empty());
  CRoofMesh empty;
  empty.SortVertexLinks();
  EXPECT_EQ(empty.Simplify(), 0);
  XPoly2D poly;
  EXPECT_FALSE(empty.GetOutlines(0, poly));
  EXPECT_FALSE(empty.GetOutlines(-1, poly));
  EXPECT_EQ(empty.Next(0), -1);
  EXPECT_TRUE(empty.Loop(5).empty());
}

TEST(CRoofMesh, walks_go_round_the_face_counter_clockwise) {
  CRoofMesh mesh;
  mesh.AddQuadFace(XPoint(0, 0), XPoint(1000, 0), XPoint(1000, 1000), XPoint(0, 1000));
  mesh.SortVertexLinks();
  const int e = mesh.GetFaceEdge(0);
  const std::vector<int> loop = mesh.Loop(e);
  ASSERT_EQ(loop.size(), 4u);
  for (size_t i = 0; i < loop.size(); ++i) {
    EXPECT_EQ(mesh.Next(loop[i]), loop[(i + 1) % 4]);
    EXPECT_EQ(mesh.Prev(loop[(i + 1) % 4]), loop[i]);
    EXPECT_EQ(mesh.GetEdge(loop[i]).face, 0);
  }
  // The outside runs the other way and is positive.
  const int outside = mesh.GetEdge(e).twin;
  EXPECT_TRUE(mesh.IsPositiveLoop(outside));
  EXPECT_FALSE(mesh.IsPositiveLoop(e));
  EXPECT_TRUE(mesh.GetDumpPath().empty()) << "no walk failed";
}

} // namespace
