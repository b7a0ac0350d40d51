// RoofOutlineTest.cpp - roof outlines from faces and lines, checked against Clipper's areas and the
// faces' own planes; outlines with holes cut into pieces; self-intersecting outlines trimmed.
#include "foundation/RoofOutline.h"
#include "foundation/SVeskUtil.h"

#include "base/AdsOut.h"
#include "cad/AcDbFace.h"
#include "cad/AcDbLine.h"

#include <polyclipping/clipper.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {

// A roof: entities and the height z(x, y) of its surface (mm), an oracle for the 3D points.
struct Roof {
  std::vector<std::unique_ptr<AcDbEntity>> owned;
  std::vector<AcDbEntity*> Entities() const {
    std::vector<AcDbEntity*> out;
    for (const auto& e : owned)
      out.push_back(e.get());
    return out;
  }
  // A face over the plan polygon (3 or 4 corners) with heights from z.
  void Face(std::vector<std::pair<double, double>> corners, const std::function<double(double, double)>& z) {
    auto p = [&](size_t i) {
      const auto& c = corners[std::min(i, corners.size() - 1)];
      return AcGePoint3d(c.first, c.second, z(c.first, c.second));
    };
    owned.emplace_back(new AcDbFace(p(0), p(1), p(2), p(3)));
  }
  void Line(double x0, double y0, double x1, double y1) {
    owned.emplace_back(new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0)));
  }
};

double RoofOutlineFlat(double, double) { return 3000.0; }
// A mono-pitch plane rising 1 in 4 towards +y.
double Slope(double, double y) { return 3000.0 + 0.25 * y; }

// Clipper's area of the union of the plan rings, less the hole rings (mm^2).
double RoofOutlineClipperArea(const std::vector<std::vector<std::pair<double, double>>>& outers,
                   const std::vector<std::vector<std::pair<double, double>>>& holes) {
  auto paths = [](const std::vector<std::vector<std::pair<double, double>>>& rings) {
    ClipperLib::Paths out;
    for (const auto& r : rings) {
      ClipperLib::Path p;
      for (const auto& c : r)
        p.push_back({static_cast<ClipperLib::cInt>(std::llround(c.first)), static_cast<ClipperLib::cInt>(std::llround(c.second))});
      out.push_back(p);
    }
    return out;
  };
  ClipperLib::Clipper c;
  c.AddPaths(paths(outers), ClipperLib::ptSubject, true);
  c.AddPaths(paths(holes), ClipperLib::ptClip, true);
  ClipperLib::Paths res;
  c.Execute(ClipperLib::ctDifference, res, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  double a = 0.0;
  for (const auto& p : res)
    a += ClipperLib::Area(p);
  return a;
}

double PlanArea(const XPointList& pts) {
  double a = 0.0;
  for (size_t i = 0; i < pts.GetCount(); ++i) {
    const XPoint& p = pts[i];
    const XPoint& q = pts[(i + 1) % pts.GetCount()];
    a += p.x * q.y - q.x * p.y;
  }
  return a / 2.0;
}

using Rings = std::vector<std::vector<std::pair<double, double>>>;

struct Fixture {
  const char* what;
  std::function<void(Roof&)> draw;
  std::function<double(double, double)> z; // roof height above a plan point
  Rings outers, holes, islands;            // covered plan area: (outers - holes) + islands
};

// A gable roof over 0..8000 x 0..6000, ridge along y = 3000 at 4500, eaves at 3000.
double Gable(double, double y) { return 4500.0 - 0.5 * std::fabs(y - 3000.0); }
// A hip roof over the same rectangle, ridge from (3000, 3000) to (5000, 3000) at 4500.
double Hip(double x, double y) {
  const double dy = std::fabs(y - 3000.0), dx = std::max(3000.0 - x, x - 5000.0);
  return 4500.0 - 0.5 * std::max(dy, dx);
}

std::vector<Fixture> Fixtures() {
  return {
      {"gable",
       [](Roof& r) {
         r.Face({{0, 0}, {8000, 0}, {8000, 3000}, {0, 3000}}, Gable);
         r.Face({{0, 3000}, {8000, 3000}, {8000, 6000}, {0, 6000}}, Gable);
       },
       Gable, {{{0, 0}, {8000, 0}, {8000, 6000}, {0, 6000}}}, {}, {}},
      {"hip",
       [](Roof& r) {
         r.Face({{0, 0}, {8000, 0}, {5000, 3000}, {3000, 3000}}, Hip);
         r.Face({{8000, 0}, {8000, 6000}, {5000, 3000}}, Hip);
         r.Face({{8000, 6000}, {0, 6000}, {3000, 3000}, {5000, 3000}}, Hip);
         r.Face({{0, 6000}, {0, 0}, {3000, 3000}}, Hip);
       },
       Hip, {{{0, 0}, {8000, 0}, {8000, 6000}, {0, 6000}}}, {}, {}},
      // One flat face over all; the courtyard is drawn as lines apart from the face's edges.
      {"courtyard hole",
       [](Roof& r) {
         r.Face({{0, 0}, {9000, 0}, {9000, 9000}, {0, 9000}}, RoofOutlineFlat);
         r.Line(3000, 3000, 6000, 3000);
         r.Line(6000, 3000, 6000, 6000);
         r.Line(6000, 6000, 3000, 6000);
         r.Line(3000, 6000, 3000, 3000);
       },
       RoofOutlineFlat, {{{0, 0}, {9000, 0}, {9000, 9000}, {0, 9000}}}, {{{3000, 3000}, {6000, 3000}, {6000, 6000}, {3000, 6000}}}, {}},
      {"island in a hole",
       [](Roof& r) {
         r.Face({{0, 0}, {12000, 0}, {12000, 12000}, {0, 12000}}, Slope);
         for (double a : {3000.0, 5000.0}) {
           const double b = 12000.0 - a;
           r.Line(a, a, b, a);
           r.Line(b, a, b, b);
           r.Line(b, b, a, b);
           r.Line(a, b, a, a);
         }
       },
       Slope, {{{0, 0}, {12000, 0}, {12000, 12000}, {0, 12000}}}, {{{3000, 3000}, {9000, 3000}, {9000, 9000}, {3000, 9000}}},
       {{{5000, 5000}, {7000, 5000}, {7000, 7000}, {5000, 7000}}}},
      {"outline also drawn as lines",
       [](Roof& r) {
         r.Face({{0, 0}, {5000, 0}, {5000, 4000}, {0, 4000}}, Slope);
         r.Line(0, 0, 5000, 0);
         r.Line(5000, 0, 5000, 4000);
         r.Line(5000, 4000, 0, 4000);
         r.Line(0, 4000, 0, 0);
       },
       Slope, {{{0, 0}, {5000, 0}, {5000, 4000}, {0, 4000}}}, {}, {}},
  };
}

TEST(RoofOutline, PiecesMatchClipperAreasAndLieOnTheirFaces) {
  for (const Fixture& f : Fixtures()) {
    Roof roof;
    f.draw(roof);
    for (bool split : {false, true}) {
      DList<XPointList> out(1);
      AdsOutCapture capture;
      const bool ok = split ? SVeskUtil::CalRoofOutline3dEx(roof.Entities(), out, 10.0)
                            : SVeskUtil::CalRoofOutline3d(roof.Entities(), out, 10.0);
      ASSERT_TRUE(ok) << f.what;
      EXPECT_EQ(capture.Text().find("找不出屋顶板平面"), std::string::npos) << f.what << capture.Text();
      double area = 0.0;
      for (int i = 0; i < out.Length(); ++i) {
        const XPointList& pts = *out[i];
        EXPECT_GT(PlanArea(pts), 0.0) << f.what << ": counter-clockwise from above (shoelace sign)";
        area += std::fabs(PlanArea(pts));
        for (const XPoint& p : pts)
          EXPECT_NEAR(p.z, f.z(p.x, p.y), 1e-6) << f.what << " at " << p.x << "," << p.y;
      }
      // Without splitting, a hole is a region of its own, inside the outer's region, which covers
      // it too. Only the split form equals the covered area.
      if (split) {
        EXPECT_NEAR(area, RoofOutlineClipperArea(f.outers, f.holes) + RoofOutlineClipperArea(f.islands, {}), 1.0) << f.what;
        EXPECT_GE(out.Length(), 1) << f.what;
      }
    }
  }
}

TEST(RoofOutline, OnlyVerticalFacesGiveNoRegion) {
  Roof roof;
  roof.owned.emplace_back(new AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(5000, 0, 0), AcGePoint3d(5000, 0, 3000),
                                       AcGePoint3d(0, 0, 3000)));
  roof.owned.emplace_back(nullptr); // null entries are skipped
  DList<XPointList> out(1);
  EXPECT_FALSE(SVeskUtil::CalRoofOutline3d(roof.Entities(), out, 10.0));
  EXPECT_FALSE(SVeskUtil::CalRoofOutline3dEx(roof.Entities(), out, 10.0));
  EXPECT_EQ(out.Length(), 0);
}

TEST(RoofOutline, SquareWithSquareHoleSplitsAlongTwoBridges) {
  const XPoly2D outer(XPointList{XPoint(0, 0), XPoint(10000, 0), XPoint(10000, 10000), XPoint(0, 10000)});
  const XPoly2D hole(XPointList{XPoint(4000, 4000), XPoint(6000, 4000), XPoint(6000, 6000), XPoint(4000, 6000)});
  std::vector<XPoly2D> pieces;
  SplitOuterByHole(outer, hole, pieces);
  ASSERT_EQ(pieces.size(), 2u);
  // First bridge: hole corner 0 to its nearest outer corner (0, 0); second: the next hole corner
  // to the next outer corner it sees, (10000, 0). The pieces: the trapezoid between the bridges and
  // the rest, each simple, counter-clockwise, and together the outer less the hole.
  const XPointList want0 = {XPoint(0, 0), XPoint(10000, 0), XPoint(6000, 4000), XPoint(4000, 4000)};
  ASSERT_EQ(pieces[0].GetCount(), want0.GetCount());
  for (size_t i = 0; i < want0.GetCount(); ++i)
    EXPECT_TRUE(pieces[0][i].IsEqual(want0[i])) << i;
  EXPECT_EQ(pieces[1].GetCount(), 8u);
  double area = 0.0;
  for (const XPoly2D& p : pieces) {
    EXPECT_LT(p.PathArea(), 0.0);
    EXPECT_FALSE(p.IsSelfIntersect());
    area += p.Area();
  }
  EXPECT_NEAR(area, 96e6, 1e-3);

  // Two holes: every piece is hole-free and the areas add up.
  const XPoly2D hole2(XPointList{XPoint(1000, 7000), XPoint(2000, 7000), XPoint(2000, 8000), XPoint(1000, 8000)});
  std::vector<XPoly2D> out;
  SplitOuterByHoles(outer, {hole, hole2}, out);
  area = 0.0;
  for (const XPoly2D& p : out) {
    EXPECT_FALSE(p.IsSelfIntersect());
    area += p.Area();
  }
  EXPECT_NEAR(area, 100e6 - 4e6 - 1e6, 1.0);

  // Empty polygons: nothing.
  pieces.clear();
  SplitOuterByHole(outer, XPoly2D(), pieces);
  SplitOuterByHole(XPoly2D(), hole, pieces);
  EXPECT_TRUE(pieces.empty());
}

TEST(RoofOutline, TrimSelfInterTrimsOnlyCrossingOutlines) {
  AdsOutCapture capture;
  XPoly2D simple(XPointList{XPoint(0, 0), XPoint(1000, 0), XPoint(1000, 1000), XPoint(0, 1000)});
  EXPECT_FALSE(SVeskUtil::TrimSelfInter(simple));
  EXPECT_EQ(capture.Text(), "");
  // A figure eight whose lobes differ: the larger one stays.
  XPoly2D eight(XPointList{XPoint(0, 0), XPoint(4000, 2000), XPoint(4000, 0), XPoint(0, 2000)});
  EXPECT_TRUE(SVeskUtil::TrimSelfInter(eight));
  EXPECT_FALSE(eight.IsSelfIntersect());
  EXPECT_EQ(capture.Text(), "\n 发现轮廓自交!已经自动裁剪.");
}

} // namespace
