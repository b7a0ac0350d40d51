// CRoofMesh3dTest.cpp - the spatial form of the face-merging mesh: face records, which neighbours
// merge by slope and facing direction, and faces it refuses.
#include "RoofMeshTestUtil.h"

#include "foundation/FaceMergeSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Restores the facet angle tolerance (and with it the mesh-wide angle) a test changes.
class RoofMesh3d : public ::testing::Test {
protected:
  void TearDown() override {
    g_dMinFacetAngle = m_angle;
    CRoofMesh3d restore;
  }
  double m_angle = g_dMinFacetAngle;
};

// Merges the faces in one spatial mesh; returns how many faces give an outline.
int Outlines(const std::vector<X3DFace>& faces, int* kept = nullptr) {
  CRoofMesh3d mesh;
  int n = 0;
  for (const X3DFace& f : faces)
    n += mesh.AddMeshFace(f) ? 1 : 0;
  if (kept)
    *kept = n;
  mesh.LinkTwinEdges();
  mesh.ComputeEdgeAngles();
  mesh.SortVertexLinks();
  mesh.Simplify();
  int outlines = 0;
  XPoly2D poly;
  for (int k = 0; k < mesh.GetFaceCount(); ++k)
    outlines += mesh.GetOutlines(k, poly) ? 1 : 0;
  return outlines;
}

struct PairCase {
  const char* what;
  double slope1, azimuth1, slope2, azimuth2; // degrees
  int outlines;
};

TEST_F(RoofMesh3d, neighbours_merge_when_slope_and_facing_agree_within_two_degrees) {
  const PairCase cases[] = {
      {"slopes 30 and 31, one azimuth", 30, 90, 31, 90, 1},
      {"slopes 30 and 33", 30, 90, 33, 90, 2},
      {"slopes 30 and 32: the tolerance itself", 30, 90, 32, 90, 1},
      {"azimuths 0 and 359 lie 1 apart round the circle", 30, 0, 30, 359, 1},
      {"azimuths 358 and 0", 30, 358, 30, 0, 1},
      {"azimuths 359 and 3", 30, 359, 30, 3, 2},
      {"azimuths 90 and 93", 30, 90, 30, 93, 2},
      {"flat faces with noisy normals", 0.3, 10, 0.4, 200, 1},
      {"flat and one degree, facing anywhere", 0.2, 45, 1.0, 260, 1},
      {"slopes 1 and 1 facing opposite ways", 1.0, 0, 1.0, 180, 2},
  };
  for (const PairCase& c : cases)
    EXPECT_EQ(Outlines(FacePair(NormalOf(c.slope1, c.azimuth1), NormalOf(c.slope2, c.azimuth2))), c.outlines)
        << c.what;
}

TEST_F(RoofMesh3d, the_tolerance_follows_the_facet_angle_rounded_to_whole_degrees) {
  const std::vector<X3DFace> pair = FacePair(NormalOf(30, 90), NormalOf(33, 90));
  g_dMinFacetAngle = 3.4 * std::numbers::pi / 180.0;
  EXPECT_EQ(Outlines(pair), 1);
  EXPECT_EQ(g_nMeshAngleTol, 3);
  g_dMinFacetAngle = 2.5 * std::numbers::pi / 180.0; // halves round away from zero
  EXPECT_EQ(Outlines(pair), 1);
  EXPECT_EQ(g_nMeshAngleTol, 3);
  g_dMinFacetAngle = 2.4 * std::numbers::pi / 180.0;
  EXPECT_EQ(Outlines(pair), 2);
  EXPECT_EQ(g_nMeshAngleTol, 2);
}

TEST_F(RoofMesh3d, face_records_hold_normal_elevation_slope_azimuth_and_centroid) {
  CRoofMesh3d mesh;
  // A flat triangle at 3000: its third corner counts twice in the centroid.
  ASSERT_TRUE(mesh.AddMeshFace(X3DFace(XPoint(0, 0, 3000), XPoint(1200, 0, 3000), XPoint(0, 1200, 3000))));
  const MeshFace& flat = mesh.GetFace(0);
  EXPECT_NEAR(flat.normal.z, 1.0, 1e-12);
  EXPECT_NEAR(flat.elevation, 3000.0, 1e-9);
  EXPECT_EQ(flat.slope, 0);
  EXPECT_EQ(flat.azimuth, 0);
  // X3DFace keeps a triangle's first corner as the fourth.
  EXPECT_NEAR(flat.centroid.x, 300.0, 1e-9);
  EXPECT_NEAR(flat.centroid.y, 300.0, 1e-9);

  // A slope of 45 degrees facing -y, lifted 3000: the plane lies 3000 / sqrt(2) from the origin
  // along its normal.
  const X3DFace slope(XPoint(5000, 0, 3000), XPoint(7000, 0, 3000), XPoint(7000, 500, 3500), XPoint(5000, 500, 3500));
  ASSERT_TRUE(mesh.AddMeshFace(slope));
  const MeshFace& s = mesh.GetFace(1);
  EXPECT_EQ(s.slope, 45);
  EXPECT_EQ(s.azimuth, 270);
  EXPECT_NEAR(s.elevation, 3000.0 / std::sqrt(2.0), 1e-9);

  // 359.6 degrees rounds to 360, which lies 0 from 0 round the circle.
  EXPECT_EQ(Outlines(FacePair(NormalOf(30, 359.6), NormalOf(30, 0.4))), 1);
}

TEST_F(RoofMesh3d, faces_turned_away_from_their_corners_are_dropped) {
  // A flat tetrahedron drawn sides first: the base faces down at corners whose normals point up.
  // (The sides lean little, so that neighbouring sides stay within a right angle of each other.)
  const XPoint a(0, 0, 0), b(3000, 0, 0), c(0, 3000, 0), apex(1000, 1000, 300);
  const std::vector<X3DFace> solid = {X3DFace(a, b, apex), X3DFace(b, c, apex), X3DFace(c, a, apex),
                                      X3DFace(a, c, b)};
  int kept = 0;
  Outlines(solid, &kept);
  EXPECT_EQ(kept, 3) << "the base is dropped";

  // The same face twice: the second finds every side taken.
  const X3DFace square(XPoint(0, 0, 0), XPoint(1000, 0, 0), XPoint(1000, 1000, 0), XPoint(0, 1000, 0));
  Outlines({square, square}, &kept);
  EXPECT_EQ(kept, 1);

  // Points, lines and faces without a number are refused.
  const double nan = std::nan("");
  Outlines({X3DFace(XPoint(0, 0, 0), XPoint(0, 0, 0), XPoint(0, 0, 0)),
            X3DFace(XPoint(0, 0, 0), XPoint(1000, 0, 0), XPoint(2000, 0, 0)),
            X3DFace(XPoint(0, 0, 0), XPoint(nan, 0, 0), XPoint(0, 1000, 0))},
           &kept);
  EXPECT_EQ(kept, 0);
}

TEST_F(RoofMesh3d, a_face_dropped_half_way_leaves_no_edge_naming_it) {
  CRoofMesh3d mesh;
  ASSERT_TRUE(mesh.AddMeshFace(X3DFace(XPoint(0, 0, 0), XPoint(1000, 0, 0), XPoint(1000, 1000, 0))));
  EXPECT_FALSE(mesh.AddMeshFace(X3DFace(XPoint(0, 0, 0), XPoint(1000, 0, 0), XPoint(1000, 1000, 0), XPoint(0, 1000, 0))));
  ASSERT_EQ(mesh.GetFaceCount(), 1);
  for (int e = 0; e < mesh.GetEdgeCount(); ++e) {
    EXPECT_LT(mesh.GetEdge(e).face, 1) << "edge " << e;
    EXPECT_LT(mesh.GetEdge(e).firstFace, 1) << "edge " << e;
  }
  // The orientation test reads the faces of every edge pair (the sanitizer build watches it).
  mesh.LinkTwinEdges();
  mesh.ComputeEdgeAngles();
  mesh.SortVertexLinks();
  EXPECT_EQ(mesh.Simplify(), 0);
  XPoly2D poly;
  EXPECT_TRUE(mesh.GetOutlines(0, poly));
  EXPECT_EQ(poly.GetCount(), 3u);
}

TEST_F(RoofMesh3d, merged_outline_keeps_the_crease_between_two_slopes) {
  CRoofMesh3d mesh;
  for (const X3DFace& f : FacePair(NormalOf(30, 90), NormalOf(31, 90)))
    ASSERT_TRUE(mesh.AddMeshFace(f));
  mesh.LinkTwinEdges();
  mesh.ComputeEdgeAngles();
  mesh.SortVertexLinks();
  EXPECT_EQ(mesh.Simplify(), 1);
  XPoly2D poly;
  int outlines = 0;
  for (int k = 0; k < mesh.GetFaceCount(); ++k)
    if (mesh.GetOutlines(k, poly)) {
      ++outlines;
      // The crease bends the outline in space: its ends stay nodes, six in all.
      EXPECT_EQ(poly.GetCount(), 6u);
      double highest = 0.0;
      for (size_t i = 0; i < poly.GetCount(); ++i)
        highest = std::max(highest, std::fabs(poly[i].z));
      EXPECT_GT(highest, 400.0) << "the nodes are the faces' corners in space";
    }
  EXPECT_EQ(outlines, 1);
}

} // namespace
