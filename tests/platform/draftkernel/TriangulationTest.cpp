// TriangulationTest.cpp - ear clipping of polygons with holes: areas, orientation, visibility.
#include "GeomFixtures.h"

#include "draftkernel/XPolygonEx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

XPolygonEx FromPoly(const XPoly2D& p) {
  XPolygonEx ex;
  for (size_t i = 0; i < p.GetCount(); ++i)
    ex.AppendNode(p[i]);
  return ex;
}

double TriangulationSumArea(const std::vector<XTriangle>& tris) {
  double a = 0.0;
  for (const XTriangle& t : tris)
    a += t.Area();
  return a;
}

// Every triangle lies inside the outline and outside the holes, and turns like the outline.
void ExpectCovering(const std::vector<XTriangle>& tris, const XPoly2D& outline, const std::vector<XPoly2D>& holes,
                    const std::string& name) {
  const double sense = outline.PathArea() < 0.0 ? 1.0 : -1.0; // ccw outline: normals up
  for (const XTriangle& t : tris) {
    EXPECT_GT(t.GetNormal().z * sense, 0.0) << name;
    const XPoint c = (t[0] + t[1] + t[2]) / 3.0;
    // A thin ear's centre may lie within the snap of an edge: on it, but never outside.
    EXPECT_NE(c & outline, XPoly2D::kOutside) << name;
    for (const XPoly2D& h : holes)
      EXPECT_TRUE((c & h) != XPoly2D::kInside) << name;
  }
}

TEST(XPolygonEx, triangle_areas_sum_to_the_polygons_area_for_random_simple_polygons) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> count(3, 40);
  std::uniform_real_distribution<double> radius(1.0, 100.0), jitter(0.0, 0.9);
  for (int k = 0; k < 200; ++k) {
    const int n = count(rng);
    XPoly2D p;
    // Star-shaped about the origin, so simple; angles jittered, radii wild (deep reflex corners).
    for (int i = 0; i < n; ++i) {
      const double a = 2 * std::numbers::pi * (i + jitter(rng)) / n;
      const double r = radius(rng);
      p.AppendNode(XPoint(r * std::cos(a), r * std::sin(a), 42.0));
    }
    if (k % 2)
      p.Reverse();
    std::vector<XTriangle> tris;
    const int made = FromPoly(p).Trianglize(tris, 0);
    EXPECT_EQ(made, n - 2) << k;
    EXPECT_NEAR(TriangulationSumArea(tris), p.Area(), 1e-9 * p.Area()) << k;
    ExpectCovering(tris, p, {}, "star " + std::to_string(k));
    for (const XTriangle& t : tris)
      EXPECT_DOUBLE_EQ(t[0].z, 42.0); // corners are the polygon's own points
  }
}

TEST(XPolygonEx, holes_are_left_out) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> holesIn(1, 4), cell(0, 3);
  for (int k = 0; k < 50; ++k) {
    // Holes sit in distinct cells of a 4 x 4 grid over a 100 x 100 outline, so they never touch.
    const XPoly2D outline = MakeRectangle(0, 0, 100, 100);
    XPolygonEx ex = FromPoly(outline);
    std::vector<XPoly2D> holes;
    std::vector<bool> used(16, false);
    const int h = holesIn(rng);
    double holeArea = 0.0;
    for (int i = 0; i < h; ++i) {
      const int cx = cell(rng), cy = cell(rng);
      if (used[cx * 4 + cy])
        continue;
      used[cx * 4 + cy] = true;
      XPoly2D hole = (i % 2) ? MakeRectangle(cx * 25 + 5, cy * 25 + 5, 15, 10)
                             : MakePoly({{cx * 25 + 5.0, cy * 25 + 5.0}, {cx * 25 + 20.0, cy * 25 + 12.0},
                                         {cx * 25 + 6.0, cy * 25 + 20.0}});
      holeArea += hole.Area();
      ex.AddHole(hole);
      holes.push_back(hole);
    }
    std::vector<XTriangle> tris;
    ex.Trianglize(tris, 0);
    EXPECT_NEAR(TriangulationSumArea(tris), 10000.0 - holeArea, 1e-7) << k;
    ExpectCovering(tris, outline, holes, "holes " + std::to_string(k));
  }
}

TEST(XPolygonEx, holes_bridged_to_one_outline_vertex_do_not_overlap) {
  // All three holes see the outline's corner (72, 60) first: the later bridges must leave from the
  // right copy of that corner, or triangles overlap and their areas exceed the polygon's.
  const XPoly2D outline = MakePoly({{72, 60}, {-20, 71}, {-56, 83}, {-75, -32}, {14, -76}, {52, -34}});
  const std::vector<XPoly2D> holes{MakeRectangle(20, 0, 2, 2), MakeRectangle(-10, 17, 2, 2),
                                   MakeRectangle(-10, -17, 2, 2)};
  XPolygonEx ex = FromPoly(outline);
  for (const XPoly2D& h : holes)
    ex.AddHole(h);
  std::vector<XTriangle> tris;
  EXPECT_EQ(ex.Trianglize(tris, 0), 6 + 3 * 4 + 2 * 3 - 2);
  EXPECT_NEAR(TriangulationSumArea(tris), outline.Area() - 12.0, 1e-9);
  ExpectCovering(tris, outline, holes, "three holes");
}

TEST(XPolygonEx, awkward_outlines) {
  struct Case {
    const char* name;
    XPoly2D poly;
  } cases[] = {
      {"comb", MakePoly({{0, 0}, {100, 0}, {100, 100}, {80, 100}, {80, 20}, {60, 20}, {60, 100}, {40, 100}, {40, 20},
                         {20, 20}, {20, 100}, {0, 100}})},
      {"nodes on straight runs", MakePoly({{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {5, 10}, {0, 10}, {0, 5}})},
      {"repeated nodes", MakePoly({{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}})},
      {"spiral", MakePoly({{0, 0}, {50, 0}, {50, 50}, {10, 50}, {10, 20}, {30, 20}, {30, 30}, {20, 30}, {20, 40},
                           {40, 40}, {40, 10}, {0, 10}})},
  };
  for (Case& c : cases) {
    std::vector<XTriangle> tris;
    XPoly2D clean = c.poly;
    clean.Compress();
    EXPECT_GT(FromPoly(c.poly).Trianglize(tris, 0), 0) << c.name;
    EXPECT_NEAR(TriangulationSumArea(tris), clean.Area(), 1e-9) << c.name;
    ExpectCovering(tris, clean, {}, c.name);
  }
  std::vector<XTriangle> tris{XTriangle()};
  EXPECT_EQ(FromPoly(MakePoly({{0, 0}, {1, 1}})).Trianglize(tris, 0), 0);
  EXPECT_TRUE(tris.empty());
  EXPECT_EQ(FromPoly(MakePoly({{0, 0}, {1, 1}, {2, 2}})).Trianglize(tris, 0), 0);
}

TEST(XPolygonEx, polygons_in_a_wall_plane_keep_their_points_and_normal) {
  // A window-wall face in the plane y = 5, running counter-clockwise seen from -y.
  XPolygonEx ex;
  ex.AppendNode(XPoint(0, 5, 0));
  ex.AppendNode(XPoint(4, 5, 0));
  ex.AppendNode(XPoint(4, 5, 3));
  ex.AppendNode(XPoint(2, 5, 4));
  ex.AppendNode(XPoint(0, 5, 3));
  std::vector<XTriangle> tris;
  ASSERT_EQ(ex.Trianglize(tris, 0), 3);
  EXPECT_NEAR(TriangulationSumArea(tris), 12.0 + 2.0, 1e-12); // 4 x 3 and a gable 1 high
  for (const XTriangle& t : tris) {
    EXPECT_NEAR(t.GetNormal().y, -1.0, 1e-12);
    for (int i = 0; i < 3; ++i)
      EXPECT_DOUBLE_EQ(t[i].y, 5.0);
  }
}

TEST(XPolygonEx, outline_edges_are_visible_by_their_node_flags_and_diagonals_are_not) {
  XPolygonEx ex;
  ex.AppendNode(XPoint(0, 0), 1);
  ex.AppendNode(XPoint(10, 0), 0); // the edge from here to (10, 10) is hidden
  ex.AppendNode(XPoint(10, 10), 1);
  ex.AppendNode(XPoint(0, 10), 1);
  std::vector<XTriangle> tris;
  ASSERT_EQ(ex.Trianglize(tris, 0), 2);
  int visible = 0;
  for (const XTriangle& t : tris)
    for (int e = 0; e < 3; ++e)
      if (t.IsEdgeVisible(e)) {
        ++visible;
        const bool hidden = t[e].IsEqual(XPoint(10, 0)) && t[e + 1].IsEqual(XPoint(10, 10));
        EXPECT_FALSE(hidden);
      }
  EXPECT_EQ(visible, 3);
  const X3DFace f = tris[0].AsFace();
  EXPECT_TRUE(f.IsTriangle(0));
  EXPECT_FALSE(f.IsVisible(3));
}

} // namespace
