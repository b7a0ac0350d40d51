// DormerShapeTest.cpp - the five dormer shapes: worked cases, and every kind checked against a
// closed solid built here from the dormer's own faces and its footprint on the main roof (face
// areas by polygon area, volume by cones from an inner point); conversion, copies and shapes
// without extent.
#include "model/SEDormer.h"

#include "cad/AcGeMatrix3d.h"
#include "draftkernel/TDbDormer.h"
#include "draftkernel/XPushPrec.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

struct Shape {
  int kind;
  double a, W, b, w, s, m;
};

// A dormer whose direction climbs the main roof at `roofDeg` degrees, heading `planDeg` in plan.
SEDormer DormerShapeMakeDormer(const Shape& sh, double roofDeg, double planDeg = 0.0, XPoint base = XPoint(0, 0, 0)) {
  TDbDormer e;
  SDormerData d;
  d.m_nKind = sh.kind;
  d.a = sh.a;
  d.W = sh.W;
  d.b = sh.b;
  d.w = sh.w;
  d.s = sh.s;
  d.m = sh.m;
  d.m_dSpare[0] = 7.0; // read as 0
  e.SetDormerPar(d);
  const double r = roofDeg * std::numbers::pi / 180, t = planDeg * std::numbers::pi / 180;
  e.SetPlacement(base, XPoint(std::cos(r) * std::cos(t), std::cos(r) * std::sin(t), std::sin(r)));
  e.SetLabelText("LD1");
  return SEDormer(&e, nullptr);
}

std::vector<XPoint> Corners(const AcDbPolyline& pl) {
  std::vector<XPoint> pts;
  for (unsigned i = 0; i < pl.numVerts(); ++i) {
    AcGePoint3d q;
    pl.getPointAt(i, q);
    pts.emplace_back(q);
  }
  return pts;
}

// Area vector (Newell): its length is the polygon's area.
XPoint AreaVector(const std::vector<XPoint>& pts) {
  XPoint v(0, 0, 0);
  for (size_t i = 0; i < pts.size(); ++i)
    v = v + pts[i].Cross(pts[(i + 1) % pts.size()]) * 0.5;
  return v;
}
double Area(const std::vector<XPoint>& pts) { return AreaVector(pts).Length(); }

TEST(SEDormerShape, worked_cases_of_the_gables) {
  const double r2 = std::sqrt(2.0);
  {
    const SEDormer d = DormerShapeMakeDormer({0, 0, 2, 0, 1, 1, 0}, 45);
    EXPECT_NEAR(d.FWallArea1(), 1.0, 1e-12);
    EXPECT_NEAR(d.WinArea(), 0.25, 1e-12);
    EXPECT_NEAR(d.TopRoofArea(), r2, 1e-12);
    EXPECT_NEAR(d.BotRoofArea(), r2, 1e-12);
    EXPECT_NEAR(d.Volume(), 1.0 / 3.0, 1e-12);
    EXPECT_EQ(d.SideWallArea(), 0.0);
    EXPECT_EQ(d.GetPolySideWall1().numVerts(), 0u);
    EXPECT_EQ(d.GetPolyRoof().Length(), 2);
    EXPECT_EQ(d.GetLabel(), "LD1");
    EXPECT_EQ(d.GetData().m_dSpare[0], 0.0);
  }
  {
    const SEDormer d = DormerShapeMakeDormer({1, 1, 2, 0.5, 1, 1, 0}, 45);
    EXPECT_NEAR(d.FWallArea1(), 3.0, 1e-12);
    EXPECT_NEAR(d.SideWallArea(), 0.5, 1e-12);
    EXPECT_NEAR(d.TopRoofArea(), 3 * r2, 1e-12);
    EXPECT_NEAR(d.BotRoofArea(), 3 / std::cos(std::numbers::pi / 4), 1e-12);
    EXPECT_NEAR(d.FWallArea2(), 3.0 - (0.5 + 0.25), 1e-12);
  }
}

// Rounded to 1e-11 so that a corner shared by several faces is one point of the hull.
double Snap(double v) { return std::round(v * 1e11) / 1e11; }

// 2D convex hull (monotone chain), counter-clockwise.
std::vector<std::pair<double, double>> Hull(std::vector<std::pair<double, double>> p) {
  std::sort(p.begin(), p.end());
  p.erase(std::unique(p.begin(), p.end()), p.end());
  if (p.size() < 3)
    return p;
  auto cross = [](auto& o, auto& a, auto& b) {
    return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
  };
  std::vector<std::pair<double, double>> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 1e-12)
      --k;
    h[k++] = p[i];
  }
  for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(h[k - 2], h[k - 1], p[i]) <= 1e-12)
      --k;
    h[k++] = p[i];
  }
  h.resize(k - 1);
  return h;
}

TEST(SEDormerShape, every_kind_against_its_closed_solid) {
  const int roofFaces[] = {2, 2, 3, 3, 1};
  for (int kind = 0; kind <= 4; ++kind)
    for (double s : {0.5, 1.0, 1.8})
      for (double roofDeg : {20.0, 35.0, 60.0}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind << " pitch " << s << " roof " << roofDeg);
        const double planDeg = 30;
        const XPoint B(100, 200, 300);
        const Shape sh{kind, 1.2, 3.0, 0.8, 1.4, s, 0.4};
        const SEDormer d = DormerShapeMakeDormer(sh, roofDeg, planDeg, B);
        ASSERT_EQ(d.GetPolyRoof().Length(), roofFaces[kind]);

        // Faces of the dormer.
        std::vector<std::vector<XPoint>> faces;
        faces.push_back(Corners(d.GetPolyFrontWall()));
        if (kind != 0) {
          faces.push_back(Corners(d.GetPolySideWall1()));
          faces.push_back(Corners(d.GetPolySideWall2()));
          EXPECT_NEAR(Area(faces[1]), d.SideWallArea(), 1e-9);
          EXPECT_NEAR(Area(faces[2]), d.SideWallArea(), 1e-9);
        }
        double roofArea = 0;
        for (int i = 0; i < d.GetPolyRoof().Length(); ++i) {
          faces.push_back(Corners(d.GetPolyRoof()[i]));
          roofArea += Area(faces.back());
        }
        EXPECT_NEAR(Area(faces[0]), d.FWallArea1(), 1e-9);
        EXPECT_NEAR(roofArea, d.TopRoofArea(), 1e-9);
        EXPECT_NEAR(Area(Corners(d.GetPolyWin())), d.WinArea(), 1e-9);

        // The main roof: the plane through B holding the front wall's direction and the slope.
        const double r = roofDeg * std::numbers::pi / 180, t = planDeg * std::numbers::pi / 180;
        const XPoint up(std::cos(r) * std::cos(t), std::cos(r) * std::sin(t), std::sin(r)); // along D
        const XPoint across(-std::sin(t), std::cos(t), 0);
        const XPoint normal = up.Cross(across) * (up.Cross(across).z > 0 ? 1 : -1);
        std::vector<std::pair<double, double>> onRoof;
        XPoint centre(0, 0, 0);
        int corners = 0;
        for (const auto& f : faces)
          for (const XPoint& q : f) {
            centre = centre + q;
            ++corners;
            if (std::fabs((q - B).Dot(normal)) < 1e-9)
              onRoof.emplace_back(Snap((q - B).Dot(across)), Snap((q - B).Dot(up)));
          }
        centre = centre * (1.0 / corners);
        const auto hull = Hull(onRoof);
        std::vector<XPoint> foot;
        for (const auto& [u, v] : hull)
          foot.push_back(B + across * u + up * v);
        EXPECT_NEAR(Area(foot), d.BotRoofArea(), 1e-9);
        faces.push_back(foot);

        // Closed: the outward area vectors cancel; volume as cones from the inner point.
        XPoint sum(0, 0, 0);
        double volume = 0;
        for (const auto& f : faces) {
          XPoint av = AreaVector(f);
          const double h = (f[0] - centre).Dot(av) / av.Length();
          if (h < 0)
            av = -av;
          sum = sum + av;
          volume += std::fabs(h) * av.Length() / 3.0;
        }
        EXPECT_LT(sum.Length(), 1e-9);
        EXPECT_NEAR(volume, d.Volume(), 1e-9);
      }
}

TEST(SEDormerShape, unit_conversion_scales_lengths_areas_and_volume) {
  const SEDormer mm = DormerShapeMakeDormer({3, 1200, 3000, 800, 1400, 1.0, 400}, 35, 30, XPoint(1000, 2000, 3000));
  SEDormer m = mm;
  m.UnitConvert(0.001);
  EXPECT_NEAR(m.GetData().a, 1.2, 1e-12);
  EXPECT_NEAR(m.GetData().m, 0.4, 1e-12);
  EXPECT_EQ(m.GetData().s, 1.0);
  EXPECT_EQ(m.Direction(), mm.Direction());
  EXPECT_NEAR(m.GetLocation().z, 3.0, 1e-12);
  struct Case {
    double before, after, power;
  };
  const Case cases[] = {{mm.TopRoofArea(), m.TopRoofArea(), 2}, {mm.BotRoofArea(), m.BotRoofArea(), 2},
                        {mm.WinArea(), m.WinArea(), 2},         {mm.SideWallArea(), m.SideWallArea(), 2},
                        {mm.FWallArea1(), m.FWallArea1(), 2},   {mm.Volume(), m.Volume(), 3}};
  for (const Case& c : cases) {
    EXPECT_GT(c.before, 0);
    EXPECT_NEAR(c.after, c.before * std::pow(1e-3, c.power), 1e-12 * c.after);
  }
  // The polylines follow: the front wall's area in square metres.
  EXPECT_NEAR(Area(Corners(m.GetPolyFrontWall())), m.FWallArea1(), 1e-12);

  SEDormer scaled = mm;
  scaled.ScaleExtEnclosure(2.0);
  EXPECT_NEAR(scaled.FWallArea1(), 4 * mm.FWallArea1(), 1e-6);
  EXPECT_EQ(scaled.Volume(), mm.Volume());
  EXPECT_EQ(scaled.GetLocation(), mm.GetLocation());
  EXPECT_NEAR(Area(Corners(scaled.GetPolyFrontWall())), scaled.FWallArea1(), 1e-6);
}

TEST(SEDormerShape, placing_inner_point_and_roof_normal) {
  SEDormer d = DormerShapeMakeDormer({4, 1, 2, 0.5, 1, 1, 0}, 45, 90, XPoint(10, 20, 5));
  // Flat dormer: depth a / T = 1; the inner point lies half way, in the direction's plan heading.
  const XPoint in = d.GetInnerLoc2D();
  EXPECT_NEAR(in.x, 10, 1e-12);
  EXPECT_NEAR(in.y, 20.5, 1e-12);
  EXPECT_EQ(in.z, 0.0);
  const XPoint n = d.GetBotNormal();
  EXPECT_GT(n.z, 0);
  EXPECT_NEAR(n.Dot(d.Direction()), 0, 1e-12);
  EXPECT_EQ(d.CalcWeight(), 0.0);
  d.TransformBy(AcGeMatrix3d().setToTranslation(AcGeVector3d(1, 1, 1)));
  EXPECT_EQ(d.GetLocation(), XPoint(11, 21, 6));
  EXPECT_NEAR(d.Direction().y, std::sqrt(0.5), 1e-12); // a direction does not move
  const SEDormer copy = d;
  EXPECT_EQ(copy.Volume(), d.Volume());
  EXPECT_EQ(copy.GetPolyRoof().Length(), 1);
  EXPECT_NEAR(Area(Corners(copy.GetPolyRoof()[0])), d.TopRoofArea(), 1e-9);
}

TEST(SEDormerShape, shapes_without_extent_give_no_geometry) {
  struct Case {
    const char* what;
    Shape shape;
    double roofDeg;
    bool told;
  };
  const Case cases[] = {
      {"level direction", {1, 1, 2, 0.5, 1, 1, 0}, 0, true},
      {"no width", {1, 1, 0, 0.5, 1, 1, 0}, 30, true},
      {"no pitch", {0, 1, 2, 0.5, 1, 0, 0}, 30, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdsOutCapture out;
    const SEDormer d = DormerShapeMakeDormer(c.shape, c.roofDeg);
    for (double v : {d.TopRoofArea(), d.BotRoofArea(), d.WinArea(), d.Volume(), d.SideWallArea(), d.FWallArea1()})
      EXPECT_EQ(v, 0.0);
    EXPECT_EQ(d.GetPolyRoof().Length(), 0);
    EXPECT_EQ(d.GetPolyFrontWall().numVerts(), 0u);
    EXPECT_EQ(out.Text().find("LD1") != std::string::npos, c.told) << out.Text();
  }
  // The drawing entity refuses an unknown kind; the model computes nothing for one either.
  class AnyKind : public SEDormer {
  public:
    explicit AnyKind(int kind) : SEDormer(DormerShapeMakeDormer({1, 1, 2, 0.5, 1, 1, 0}, 30)) { m_data.m_nKind = kind; }
  };
  for (int kind : {-1, 5, 7}) {
    AnyKind d(kind);
    EXPECT_FALSE(d.CalShape(std::numbers::pi / 6)) << kind;
  }
  AnyKind known(1);
  EXPECT_TRUE(known.CalShape(std::numbers::pi / 6));
  const SEDormer none(nullptr, nullptr);
  EXPECT_EQ(none.Volume(), 0.0);
  EXPECT_TRUE(none.GetLabel().empty());
}

// The direction has no length unit: a unit vector climbing 30° has a plan part of cos 30° = 0.866,
// far below the 50 mm wall snap the model's set-up pushes while it reads a drawing in millimetres.
// The dormer takes its shape all the same, in millimetres as in metres, and says nothing.
TEST(SEDormerShape, a_unit_direction_shapes_under_a_millimetre_snap) {
  for (double snap : {50.0, 0.05}) {
    SCOPED_TRACE(snap);
    const XPushPrec prec(snap, _angSnap);
    const double scale = snap > 1.0 ? 1000.0 : 1.0; // lengths in mm or m
    AdsOutCapture out;
    const SEDormer d = DormerShapeMakeDormer({1, 1.2 * scale, 1.8 * scale, 0.9 * scale, 1.2 * scale, std::tan(std::numbers::pi / 6), 0}, 30);
    EXPECT_GT(d.Volume(), 0.0);
    EXPECT_NEAR(d.FWallArea1(), (1.8 * 1.2 + 1.8 * 1.8 * std::tan(std::numbers::pi / 6) / 4) * scale * scale, 1e-9 * scale * scale);
    EXPECT_EQ(out.Text(), "");
  }
}

} // namespace
