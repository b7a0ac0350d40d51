// ShadingSolidsTest.cpp - the solids of slab and louvre shading devices: where they stand, how big
// they are, and that they are closed boxes turned outward (a one-sided ray test relies on it).
//
// The oracle is the divergence theorem: for a closed surface whose faces all turn outward, the sum
// over its triangles of p0 . (p1 x p2) / 6 is the enclosed volume, which the test works out from
// the device's dimensions; a face turned inward or a missing face changes it.
#include "cad/AcDbFace.h"
#include "draftkernel/SShutterShading.h"
#include "draftkernel/SSlabShading.h"
#include "draftkernel/XEntityDevice.h"
#include "draftkernel/XPoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <tuple>
#include <vector>

namespace {

struct Solids {
  std::vector<std::vector<XPoint>> faces; // four corners each
  XPoint lo{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
            std::numeric_limits<double>::max()};
  XPoint hi{std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest(),
            std::numeric_limits<double>::lowest()};

  double Area() const {
    double a = 0.0;
    for (const auto& q : faces)
      a += (q[2] - q[0]).Cross(q[3] - q[1]).Length() / 2.0;
    return a;
  }
  // Signed enclosed volume by the divergence theorem (positive for outward faces).
  double Volume() const {
    double v = 0.0;
    for (const auto& q : faces)
      v += (q[0].Dot(q[1].Cross(q[2])) + q[0].Dot(q[2].Cross(q[3]))) / 6.0;
    return v;
  }
  // Every directed edge is met as often by its reverse: the surface is closed and turned one way
  // (two boxes may share an edge, each closing it on its own).
  bool Closed() const {
    auto key = [](const XPoint& p) {
      return std::make_tuple(std::llround(p.x * 1e6), std::llround(p.y * 1e6), std::llround(p.z * 1e6));
    };
    std::map<std::pair<decltype(key(XPoint())), decltype(key(XPoint()))>, int> edges;
    for (const auto& q : faces)
      for (int i = 0; i < 4; ++i)
        ++edges[{key(q[i]), key(q[(i + 1) % 4])}];
    for (const auto& [e, n] : edges) {
      auto it = edges.find({e.second, e.first});
      if (it == edges.end() || it->second != n)
        return false;
    }
    return true;
  }
};

template <class Device>
Solids Draw(const Device& device, const XPoint& insert, double azimuth, double width, double height,
            Acad::ErrorStatus expected = Acad::eOk) {
  AcDbVoidPtrArray set;
  XEntityDevice out(set, nullptr);
  EXPECT_EQ(device.Output3d(out, insert, azimuth, width, height), expected);
  Solids s;
  for (int i = 0; i < set.length(); ++i) {
    const auto* f = AcDbFace::cast(static_cast<const AcDbEntity*>(set[i]));
    EXPECT_NE(f, nullptr);
    if (!f)
      continue;
    std::vector<XPoint> q(4);
    for (int k = 0; k < 4; ++k) {
      AcGePoint3d p;
      f->getVertexAt(k, p);
      q[k] = XPoint(p);
      s.lo = XPoint(std::min(s.lo.x, p.x), std::min(s.lo.y, p.y), std::min(s.lo.z, p.z));
      s.hi = XPoint(std::max(s.hi.x, p.x), std::max(s.hi.y, p.y), std::max(s.hi.z, p.z));
    }
    s.faces.push_back(q);
  }
  ReleaseEntSet(set);
  return s;
}

void ExpectBox(const Solids& s, const XPoint& lo, const XPoint& hi) {
  constexpr double kTol = 1e-6;
  EXPECT_NEAR(s.lo.x, lo.x, kTol);
  EXPECT_NEAR(s.lo.y, lo.y, kTol);
  EXPECT_NEAR(s.lo.z, lo.z, kTol);
  EXPECT_NEAR(s.hi.x, hi.x, kTol);
  EXPECT_NEAR(s.hi.y, hi.y, kTol);
  EXPECT_NEAR(s.hi.z, hi.z, kTol);
}

SSlabShading Slab(double ah, double eh, double av, double ev, double dh) {
  SSlabShading s;
  s.Ah = ah;
  s.Eh = eh;
  s.Av = av;
  s.Ev = ev;
  s.Dh = dh;
  return s;
}

TEST(ShadingSolids, an_overhang_is_one_outward_box_over_the_window_facing_its_way) {
  // A south window 1500 x 1200 whose sill midpoint is (0, 0, 1000); the overhang projects 600 and
  // stands 200 above the head. Boards are min(1500, 1200) / 20 = 60 thick.
  const Solids s = Draw(Slab(600, 200, 0, 0, 0), XPoint(0, 0, 1000), 3 * std::numbers::pi / 2, 1500, 1200);
  ASSERT_EQ(s.faces.size(), 6u);
  // South: the width runs east (+X), the projection south (-Y); the underside at 1000 + 1200 + 200.
  ExpectBox(s, XPoint(-750, -600, 2400), XPoint(750, 0, 2460));
  EXPECT_NEAR(s.Area(), 2 * (1500.0 * 60 + 1500.0 * 600 + 60.0 * 600), 1e-3);
  EXPECT_NEAR(s.Volume(), 1500.0 * 60 * 600, 1e-3);
  EXPECT_TRUE(s.Closed());
}

TEST(ShadingSolids, fins_and_a_baffle_add_their_boxes_beside_and_below_the_overhang) {
  // An east window (azimuth 0) 1000 x 1500 at the origin: the width runs north (+Y), the projection
  // east (+X). Overhang 500 over fins 300 deep standing 100 off the jambs, a baffle 400 high.
  const Solids s = Draw(Slab(500, 0, 300, 100, 400), XPoint(0, 0, 0), 0.0, 1000, 1500);
  ASSERT_EQ(s.faces.size(), 4u * 6u);
  const double t = 1000.0 / 20;
  // Frame u -150..1150 (fins t outside the 100 gaps), v 0..1550, w 0..500; u is Y - 500.
  ExpectBox(s, XPoint(0, -150 - 500, 0), XPoint(500, 1150 - 500, 1500 + t));
  const double overhang = 1200 * t * 500, fin = t * 1500 * 300, baffle = 1200 * 400 * t;
  EXPECT_NEAR(s.Volume(), overhang + 2 * fin + baffle, 1e-3);
  const double area = 2 * (1200 * t + 1200 * 500 + t * 500) + 2 * 2 * (t * 1500 + t * 300 + 1500 * 300) +
                      2 * (1200 * 400 + 1200 * t + 400 * t);
  EXPECT_NEAR(s.Area(), area, 1e-3);
  EXPECT_TRUE(s.Closed());
}

TEST(ShadingSolids, louvre_blades_droop_from_the_head_down_to_the_sill) {
  // Horizontal blades 200 deep at 300 spacing drooping 100 over a 1000 x 1000 east window: roots at
  // 1000, 700, 400, 100; thickness min(1000 / 20, 300 / 4) = 50.
  SShutterShading louvre;
  louvre.Type = 0;
  louvre.Extrude = 200;
  louvre.Spacing = 300;
  louvre.Droop = 100;
  const Solids s = Draw(louvre, XPoint(0, 0, 0), 0.0, 1000, 1000);
  ASSERT_EQ(s.faces.size(), 4u * 6u);
  // The lowest tip hangs 100 below its root at 100, and is 50 thick.
  ExpectBox(s, XPoint(0, -500, -50), XPoint(200, 500, 1000));
  // A blade is a parallelepiped on 1000 x 50 pushed (w 200, v -100): volume 1000 x 50 x 200.
  EXPECT_NEAR(s.Volume(), 4 * 1000.0 * 50 * 200, 1e-3);
  const double blade = 2 * 1000.0 * 50 + 2 * 1000.0 * std::hypot(200.0, 100.0) + 2 * 50.0 * 200;
  EXPECT_NEAR(s.Area(), 4 * blade, 1e-3);
  EXPECT_TRUE(s.Closed());

  // Vertical blades: roots at u = 0, 300, 600, 900 across the width, tips 100 further along u.
  louvre.Type = 1;
  const Solids v = Draw(louvre, XPoint(0, 0, 0), 0.0, 1000, 1000);
  ASSERT_EQ(v.faces.size(), 4u * 6u);
  ExpectBox(v, XPoint(0, -500, 0), XPoint(200, 900 + 100 + 50 - 500, 1000));
  EXPECT_NEAR(v.Volume(), 4 * 1000.0 * 50 * 200, 1e-3);
  EXPECT_TRUE(v.Closed());
}

TEST(ShadingSolids, missing_or_bad_lengths_draw_nothing_of_that_part) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A negative overhang, a baffle of no number: only the fins remain.
  const Solids s = Draw(Slab(-500, 0, 300, 0, nan), XPoint(0, 0, 0), 0.0, 1000, 1000);
  EXPECT_EQ(s.faces.size(), 2u * 6u);
  EXPECT_TRUE(s.Closed());
  // A window without width or height gives nothing and says so.
  EXPECT_TRUE(Draw(Slab(500, 0, 0, 0, 0), XPoint(0, 0, 0), 0.0, 0, 1000, Acad::eInvalidInput).faces.empty());
  EXPECT_TRUE(Draw(Slab(500, 0, 0, 0, 0), XPoint(0, 0, 0), 0.0, 1000, nan, Acad::eInvalidInput).faces.empty());
  // A louvre without spacing has no blades; a tiny spacing stops at the blade limit.
  SShutterShading louvre;
  louvre.Spacing = 0;
  EXPECT_TRUE(Draw(louvre, XPoint(0, 0, 0), 0.0, 1000, 1000).faces.empty());
  louvre.Spacing = 1e-3;
  EXPECT_EQ(Draw(louvre, XPoint(0, 0, 0), 0.0, 1000, 1000).faces.size(), 6u * SShutterShading::kMaxBlades);
}

} // namespace
