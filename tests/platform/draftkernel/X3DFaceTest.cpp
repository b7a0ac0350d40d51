// X3DFaceTest.cpp - triangles, normals, clean-up and plane sections of four-corner faces, and
// prism volumes under faces.
#include "cad/AcGePlane.h"
#include "draftkernel/FaceVolume.h"
#include "draftkernel/X3DFace.h"

#include <gtest/gtest.h>

namespace {

TEST(X3DFace, triangles_points_and_lines) {
  struct Case {
    const char* name;
    X3DFace face;
    bool triangle, point, linear;
  } cases[] = {
      {"quadrilateral", X3DFace({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}), false, false, false},
      {"three-corner constructor", X3DFace({0, 0, 0}, {1, 0, 0}, {1, 1, 0}), true, false, false},
      {"repeated last corner", X3DFace({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 0}), true, false, false},
      {"all one point", X3DFace({2, 2, 2}, {2, 2, 2}, {2, 2, 2.0005}, {2, 2, 2}), true, true, false},
      {"on one line", X3DFace({0, 0, 0}, {1, 1, 1}, {3, 3, 3}, {2, 2, 2}), false, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.face.IsTriangle(1), c.triangle) << c.name;
    EXPECT_EQ(c.face.IsPoint(), c.point) << c.name;
    EXPECT_EQ(c.face.IsLinear(), c.linear) << c.name;
  }
  // Exactly equal corners only, without the tolerance.
  EXPECT_FALSE(X3DFace({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 0.0005}).IsTriangle(0));
  EXPECT_TRUE(X3DFace({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 0.0005}).IsTriangle(1));
}

TEST(X3DFace, normal_area_reverse_and_clean_up) {
  X3DFace f({0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0});
  EXPECT_NEAR(f.GetNormal().z, 1.0, 1e-12);
  EXPECT_NEAR(f.Area(), 6.0, 1e-12);
  f.SetVisible(0, 0);
  f.Reverse();
  EXPECT_NEAR(f.GetNormal().z, -1.0, 1e-12);
  EXPECT_FALSE(f.IsVisible(3)); // old edge 0 (corner 0 to 1) is the reversed face's edge 3
  EXPECT_TRUE(f.IsVisible(0));
  X3DFace t({0, 0, 0}, {4, 0, 0}, {4, 0, 0}, {0, 4, 0});
  t.MakeBetter();
  EXPECT_TRUE(t.GetFlags() & X3DFace::kTriangle);
  EXPECT_NEAR(t.Area(), 8.0, 1e-12);
  EXPECT_NEAR(t.GetNormal().z, 1.0, 1e-12);
}

TEST(X3DFace, section_by_a_plane_keeps_the_positive_side) {
  const X3DFace wall({0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10});
  struct Case {
    double z;
    double area;
  } cases[] = {{5, 50}, {-1, 100}, {11, 0}, {0, 100}, {10, 0}};
  for (const Case& c : cases) {
    std::vector<X3DFace> pieces;
    wall.SectByPlane(AcGePlane(AcGePoint3d(0, 0, c.z), AcGeVector3d::kZAxis), pieces);
    double area = 0.0;
    for (const X3DFace& p : pieces)
      area += p.Area();
    EXPECT_NEAR(area, c.area, 1e-9) << c.z;
  }
  // A slanted cut leaves a five-corner piece of a square: two faces.
  std::vector<X3DFace> pieces;
  const X3DFace floor({0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0});
  const AcGeVector3d n(-1, -1, 0);
  EXPECT_EQ(floor.SectByPlane(AcGePlane(AcGePoint3d(8, 8, 0), n), pieces), 2);
  double area = 0.0;
  for (const X3DFace& p : pieces)
    area += p.Area();
  EXPECT_NEAR(area, 100.0 - 8.0, 1e-9); // the corner beyond x + y = 16 has legs of 4
}

} // namespace

namespace {

TEST(CountFaceVolume, faces_of_a_closed_box_sum_to_its_volume) {
  // A 2 x 3 x 4 box standing on z = 1, faces turned outwards; the top adds, the bottom (turning
  // clockwise seen from above) takes away the part below the box, the sides add nothing.
  const XPointList top{{0, 0, 5}, {2, 0, 5}, {2, 3, 5}, {0, 3, 5}, {0, 0, 5}};
  const XPointList bottom{{0, 0, 1}, {0, 3, 1}, {2, 3, 1}, {2, 0, 1}};
  const XPointList side{{0, 0, 1}, {2, 0, 1}, {2, 0, 5}, {0, 0, 5}};
  EXPECT_NEAR(CountFaceVolume(top), 30.0, 1e-12);
  EXPECT_NEAR(CountFaceVolume(top) + CountFaceVolume(bottom) + CountFaceVolume(side), 24.0, 1e-12);
  // A sloped triangle: plan area 2 times mean height (0 + 0 + 3) / 3.
  EXPECT_NEAR(CountFaceVolume({{0, 0, 0}, {2, 0, 0}, {0, 2, 3}, {0, 0, 0}}), 2.0, 1e-12);
  EXPECT_EQ(CountFaceVolume({{0, 0, 1}, {1, 1, 1}}), 0.0);
}

} // namespace
