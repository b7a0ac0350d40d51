// FaceMergeTest.cpp - face merging: the settings prompts, plane groups, merging by the mesh and by
// the old region search, roof outlines in 3D and the splitting of self-intersecting outlines.
#include "foundation/FaceMerge.h"
#include "foundation/FaceMergeSettings.h"
#include "foundation/SVeskUtil.h"

#include "base/AdsOut.h"
#include "cad/AcDbFace.h"
#include "cad/EdResponder.h"
#include "cad/EdScriptResponder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

// Restores the module-wide settings every test may change.
class FaceMerge : public ::testing::Test {
protected:
  void SetUp() override {
    m_height = g_dMinFacetHeight;
    m_angle = g_dMinFacetAngle;
    m_old = g_bMergeFacesOld;
  }
  void TearDown() override {
    g_dMinFacetHeight = m_height;
    g_dMinFacetAngle = m_angle;
    g_bMergeFacesOld = m_old;
  }

private:
  double m_height = 0.0, m_angle = 0.0;
  bool m_old = false;
};

// Collects the outlines with the group each belongs to.
class Collect : public CFaceMergeReceiver {
public:
  bool Receive(const XPoly2D& outline) override {
    outlines.push_back(outline);
    return true;
  }
  std::vector<XPoly2D> outlines;
};

XPoint Unit(double x, double y, double z) {
  XPoint p(x, y, z);
  p.Normalize();
  return p;
}

// A square face of side `s` in the plane through `origin` spanned by the unit vectors u and v
// (counter-clockwise about u x v).
X3DFace FaceMergeSquare(const XPoint& origin, const XPoint& u, const XPoint& v, double s = 3000.0) {
  return X3DFace(origin, origin + u * s, origin + u * s + v * s, origin + v * s);
}

TEST_F(FaceMerge, prompts_show_and_keep_the_settings_or_take_new_ones) {
  {
    EdScriptResponder script("\n\n\n");
    EdResponderScope scope(&script);
    AdsOutCapture out;
    EXPECT_TRUE(AskMergeSettings());
    EXPECT_NE(out.Text().find("面片最小高度差:<5000.000000>"), std::string::npos) << out.Text();
    EXPECT_NE(out.Text().find("面片最小角度差:<2.000000>"), std::string::npos) << out.Text();
    EXPECT_NE(out.Text().find("是否用老的合并方式:<0>"), std::string::npos) << out.Text();
    EXPECT_EQ(g_dMinFacetHeight, 5000.0);
    EXPECT_NEAR(g_dMinFacetAngle, 2.0 * std::numbers::pi / 180.0, 1e-15);
    EXPECT_FALSE(g_bMergeFacesOld);
  }
  {
    EdScriptResponder script("300\n5\n1\n");
    EdResponderScope scope(&script);
    AdsOutCapture out;
    EXPECT_TRUE(AskMergeSettings());
    EXPECT_EQ(g_dMinFacetHeight, 300.0);
    EXPECT_NEAR(g_dMinFacetAngle, 5.0 * std::numbers::pi / 180.0, 1e-15);
    EXPECT_TRUE(g_bMergeFacesOld);
  }
  {
    // A cancel at the angle: the height entered before it stays.
    EdScriptResponder script("700\n^C\n");
    EdResponderScope scope(&script);
    AdsOutCapture out;
    EXPECT_FALSE(AskMergeSettings());
    EXPECT_EQ(g_dMinFacetHeight, 700.0);
    EXPECT_NEAR(g_dMinFacetAngle, 5.0 * std::numbers::pi / 180.0, 1e-15);
  }
}

TEST_F(FaceMerge, faces_share_a_group_when_offset_inclination_and_direction_agree) {
  const XPoint o(0, 0, 0), x(1, 0, 0), y(0, 1, 0);
  // A slope of 30 degrees rising towards +y (its normal faces -y) and its mirror facing +y.
  const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
  const XPoint up30(0, c, s), down30(0, -c, s);
  struct Case {
    const char* what;
    X3DFace a, b;
    size_t groups;
  };
  const Case cases[] = {
      {"coplanar neighbours", FaceMergeSquare(o, x, y), FaceMergeSquare(XPoint(3000, 0, 0), x, y), 1},
      {"offsets 4000 apart, within the height tolerance", FaceMergeSquare(o, x, y), FaceMergeSquare(XPoint(0, 0, 4000), x, y), 1},
      {"offsets 6000 apart", FaceMergeSquare(o, x, y), FaceMergeSquare(XPoint(0, 0, 6000), x, y), 2},
      {"the two slopes of a gable face opposite ways", FaceMergeSquare(XPoint(0, 0, 3000), x, up30),
       FaceMergeSquare(XPoint(3000, 6000, 3000), XPoint(-1, 0, 0), down30), 2},
      {"slopes facing -x by 179.9 and -179.9 degrees", FaceMergeSquare(o, Unit(0.0017, 1, 0), XPoint(0.5, 0, 0.8)),
       FaceMergeSquare(o, Unit(-0.0017, 1, 0), XPoint(0.5, 0, 0.8)), 1},
      {"a flat face and one tilted by 0.1 degree towards any side", FaceMergeSquare(o, x, y),
       FaceMergeSquare(XPoint(3000, 0, 0), x, Unit(0, 1, 0.0017)), 1},
  };
  for (const Case& k : cases) {
    std::vector<SFaceGroup> groups;
    ASSERT_TRUE(AddFaceToGroups(groups, k.a)) << k.what;
    ASSERT_TRUE(AddFaceToGroups(groups, k.b)) << k.what;
    EXPECT_EQ(groups.size(), k.groups) << k.what;
    for (const SFaceGroup& g : groups)
      for (const X3DFace& f : g.faces)
        for (int i = 0; i < 4; ++i)
          EXPECT_EQ(f[i].z, 0.0) << k.what << ": faces are kept flattened";
  }
  // Points and lines are not added.
  std::vector<SFaceGroup> groups;
  EXPECT_FALSE(AddFaceToGroups(groups, X3DFace(o, o, o)));
  EXPECT_FALSE(AddFaceToGroups(groups, X3DFace(o, XPoint(1000, 0, 0), XPoint(2000, 0, 0))));
  EXPECT_FALSE(AddFaceToGroups(groups, static_cast<const AcDbFace*>(nullptr)));
  EXPECT_TRUE(groups.empty());
}

TEST_F(FaceMerge, groups_merge_by_the_mesh_or_by_the_old_region_search) {
  const XPoint o(0, 0, 0);
  std::vector<SFaceGroup> groups;
  // Two triangles of a 3000 square at 2800, and a far 500 square (250 000 mm^2).
  AddFaceToGroups(groups, X3DFace(XPoint(0, 0, 2800), XPoint(3000, 0, 2800), XPoint(3000, 3000, 2800)));
  AddFaceToGroups(groups, X3DFace(XPoint(0, 0, 2800), XPoint(3000, 3000, 2800), XPoint(0, 3000, 2800)));
  AddFaceToGroups(groups, FaceMergeSquare(XPoint(10000, 0, 2800), XPoint(1, 0, 0), XPoint(0, 1, 0), 500.0));
  // A triangle that is a line is not counted.
  AddFaceToGroups(groups, X3DFace(XPoint(0, 0, 2800), XPoint(1000, 0, 2800), XPoint(2000, 0, 2800)));
  ASSERT_EQ(groups.size(), 1u);

  Collect mesh;
  MergeFaceGroups(groups, mesh);
  EXPECT_EQ(mesh.faceTotal, 3);
  ASSERT_EQ(mesh.accepted, 2);
  EXPECT_NEAR(std::fabs(mesh.outlines[0].PathArea()), 9e6, 1e-6);
  EXPECT_LT(mesh.outlines[0].PathArea(), 0.0);

  g_bMergeFacesOld = true;
  Collect old;
  MergeFaceGroups(groups, old);
  EXPECT_EQ(old.faceTotal, 3);
  ASSERT_EQ(old.accepted, 1) << "the outline below 500 000 mm^2 is dropped";
  EXPECT_NEAR(std::fabs(old.outlines[0].PathArea()), 9e6, 1e-6);
  EXPECT_LT(old.outlines[0].PathArea(), 0.0);
}

TEST_F(FaceMerge, roof_outlines_in_3d_lie_on_their_faces_planes) {
  // A gable: eaves at 3000 along y = 0 and y = 6000, ridge at 4500 along y = 3000, two triangles per
  // slope; a vertical gable end and a null entry are skipped.
  const XPoint a(0, 0, 3000), b(8000, 0, 3000), r1(8000, 3000, 4500), r0(0, 3000, 4500), c(8000, 6000, 3000),
      d(0, 6000, 3000);
  std::vector<std::unique_ptr<AcDbFace>> faces;
  auto add = [&](XPoint p, XPoint q, XPoint t) {
    faces.push_back(std::make_unique<AcDbFace>(p.AsPoint(), q.AsPoint(), t.AsPoint(), t.AsPoint()));
  };
  add(a, b, r1);
  add(a, r1, r0);
  add(r0, r1, c);
  add(r0, c, d);
  add(a, r0, d); // the gable end stands upright
  std::vector<AcDbEntity*> entities;
  for (auto& f : faces)
    entities.push_back(f.get());
  entities.push_back(nullptr);

  DList<SPoly3d> out(1);
  AdsOutCapture capture;
  EXPECT_TRUE(SVeskUtil::CalRoofOutline3d2(entities, out, 10.0));
  EXPECT_NE(capture.Text().find("已经把5个面转换成了3个多边形"), std::string::npos) << capture.Text();
  int slopes = 0;
  for (int i = 0; i < out.Length(); ++i) {
    const SPoly3d& p = *out[i];
    // Each polygon lies on the plane of a face it came from.
    const XPoint& first = p.points[0];
    for (size_t k = 0; k < p.points.GetCount(); ++k)
      EXPECT_NEAR((p.points[k] - first).Dot(p.normal), 0.0, 1e-6) << "polygon " << i;
    bool onSlope = true;
    for (size_t k = 0; k < p.points.GetCount(); ++k)
      onSlope = onSlope && p.points[k].z >= 3000.0 - 1e-6;
    if (std::fabs(p.normal.z) > 0.5 && onSlope) {
      ++slopes;
      EXPECT_EQ(p.points.GetCount(), 4u) << "one rectangle per slope";
      for (size_t k = 0; k < p.points.GetCount(); ++k) {
        const double expectZ = 3000.0 + 1500.0 * (p.points[k].y <= 3000.0 ? p.points[k].y : 6000.0 - p.points[k].y) / 3000.0;
        EXPECT_NEAR(p.points[k].z, expectZ, 1e-6) << "polygon " << i;
      }
    }
  }
  EXPECT_EQ(slopes, 2);
}

TEST_F(FaceMerge, a_figure_eight_breaks_into_two_simple_outlines) {
  struct Case {
    const char* what;
    std::vector<XPoint> pts;
    size_t pieces;
  };
  const Case cases[] = {
      {"square", {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, 1},
      {"figure eight", {{0, 0}, {1000, 1000}, {1000, 0}, {0, 1000}}, 2},
      {"figure eight with a tail", {{0, 0}, {3000, 1000}, {3000, 0}, {0, 1000}, {0, 500}, {-500, 500}}, 2},
  };
  for (const Case& k : cases) {
    XPoly2D poly;
    for (const XPoint& p : k.pts)
      poly.AppendNode(p);
    std::vector<XPoly2D> out;
    BreakPolygon(poly, out);
    EXPECT_EQ(out.size(), k.pieces) << k.what;
    for (const XPoly2D& piece : out) {
      EXPECT_GE(piece.GetCount(), 3u) << k.what;
      EXPECT_FALSE(piece.IsSelfIntersect()) << k.what;
    }
  }
}

} // namespace
