// ShadeCacheTest.cpp - the shade cache's groups and its obstacle mesh: facing groups and plane
// bands with their rounding, the registration thresholds, obstacles meshed once per registration,
// 3D faces reversed, prisms as closed consistently turned solids with caps at their base and top,
// and bad input left out of both the count and the mesh.
#include "core/model/ElementTestUtil.h"

#include "shading/SEShadeCache.h"

#include "model/SEBuildingOutline.h"
#include "model/SEComplexObject3d.h"
#include "model/SEWindow.h"

#include "base/AdsOut.h"
#include "draftkernel/X3DFace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A prism over a plan outline between bottom and bottom + height.
class Prism : public SEBuildingOutline {
public:
  Prism(std::vector<std::pair<double, double>> pts, double bottom, double height) {
    for (auto [x, y] : pts)
      m_outline.AppendNode(XPoint(x, y));
    m_outline.SetClosed(true);
    m_dBottom = bottom;
    m_dHeight = height;
  }
};

Prism Box(double x0, double y0, double x1, double y1, double bottom, double height) {
  return Prism({{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}, bottom, height); // clockwise, as drawn ones are kept
}

// A 3D object of the given faces.
std::unique_ptr<SEComplexObject3d> Object(std::vector<X3DFace> faces) {
  auto o = std::make_unique<SEComplexObject3d>();
  for (const X3DFace& f : faces)
    o->AddFace(new X3DFace(f));
  return o;
}

X3DFace Tri(XPoint a, XPoint b, XPoint c) {
  X3DFace f(a, b, c);
  return f;
}

// Windows owned by the test, made from faces (see ElementTestUtil.h).
class ShadeCacheFixture : public ::testing::Test {
protected:
  SEWindow* Win(const Face& f, const char* handle = "W") {
    m_windows.push_back(std::make_unique<SEWindow>());
    SEWindow* w = m_windows.back().get();
    w->SetHandle(handle);
    EXPECT_TRUE(SetFace(*w, f));
    return w;
  }
  // A 1 x 1 south window (normal -Y) in the plane y = -elev.
  SEWindow* South(double elev, const char* handle = "S") { return Win(Upright(PlanRect(0, 0, 1, 1, elev)), handle); }

  size_t Registrations() const {
    size_t n = 0;
    for (const auto& [k, bands] : m_cache.GetGroups())
      for (const auto& [bk, band] : bands)
        n += band.m_obstacles.size();
    return n;
  }

  SEShadeCache m_cache;
  std::vector<std::unique_ptr<SEWindow>> m_windows;
};

using ShadeCacheGroups = ShadeCacheFixture;

TEST(ShadeGroupKey, components_round_half_away_from_zero) {
  // 0.03125 x 10000 is exactly 312.5: halves go away from zero, not to the even neighbour.
  const SEShadeGroupKey k = SEShadeGroupKey::Of(XPoint(0.03125, -0.03125, 0.999));
  EXPECT_EQ(k.m_code[0], 313);
  EXPECT_EQ(k.m_code[1], -313);
  EXPECT_EQ(k.m_code[2], 9990);
  // Keys order by x, then y, then z.
  EXPECT_TRUE(SEShadeGroupKey::Of(XPoint(0, -1, 0)) < SEShadeGroupKey::Of(XPoint(0, 0, -1)));
  EXPECT_TRUE(SEShadeGroupKey::Of(XPoint(-1, 0, 0)) < SEShadeGroupKey::Of(XPoint(0, -1, 0)));
}

TEST_F(ShadeCacheGroups, windows_group_by_facing_and_band_by_plane) {
  struct Case {
    const char* what;
    Face a, b;
    bool sameGroup, sameBand;
  };
  // A south face turned by t: its normal is (sin t, -cos t, 0).
  const Case cases[] = {
      {"normals 0.00004 apart", Upright(PlanRect(0, 0, 1, 1, 3.0)), Upright(PlanRect(0, 0, 1, 1, 3.0), std::asin(0.00004)),
       true, true},
      {"normals 0.00006 apart", Upright(PlanRect(0, 0, 1, 1, 3.0)), Upright(PlanRect(0, 0, 1, 1, 3.0), std::asin(0.00006)),
       false, false},
      {"planes 0.0005 apart in one thousandth", Upright(PlanRect(0, 0, 1, 1, 2.9998)), Upright(PlanRect(5, 0, 1, 1, 3.0003)),
       true, true},
      {"planes 0.002 apart", Upright(PlanRect(0, 0, 1, 1, 3.0)), Upright(PlanRect(5, 0, 1, 1, 3.002)), true, false},
      {"planes far from the origin (survey coordinates)", Upright(PlanRect(0, 0, 1, 1, 4.0e6)),
       Upright(PlanRect(5, 0, 1, 1, 4.0e6 + 0.002)), true, false},
      {"opposite facades", Upright(PlanRect(0, 0, 1, 1, 3.0)), Upright(PlanRect(0, 0, 1, 1, -3.0), std::numbers::pi), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_cache.Clear();
    SEWindow* a = Win(c.a, "A");
    SEWindow* b = Win(c.b, "B");
    m_cache.AddWindow(a);
    m_cache.AddWindow(b);
    EXPECT_EQ(m_cache.GetGroups().size(), c.sameGroup ? 1u : 2u);
    size_t bands = 0;
    for (const auto& [k, g] : m_cache.GetGroups())
      bands += g.size();
    EXPECT_EQ(bands, c.sameBand ? 1u : 2u);
    EXPECT_EQ(m_cache.CountWindows(), 2u);
    // The group keeps the normal of its first window, the band the elevation of its first.
    const auto& [key, group] = *m_cache.GetGroups().begin();
    EXPECT_NEAR(group.begin()->second.m_windows.front() == a ? c.a.z : c.b.z, group.begin()->second.m_elevation, 1e-9);
  }

  // A window filed twice counts twice; one whose plane has no finite elevation is not filed (the
  // polyline refuses a zero normal itself).
  m_cache.Clear();
  SEWindow* w = South(1.0);
  m_cache.AddWindow(w);
  m_cache.AddWindow(w);
  SEWindow* lost = South(2.0, "lost");
  ASSERT_EQ(lost->GetPolygon().setElevation(kNaN), Acad::eOk);
  m_cache.AddWindow(lost);
  m_cache.AddWindow(nullptr);
  EXPECT_EQ(m_cache.CountWindows(), 2u);
  EXPECT_EQ(m_cache.CountGridCells(), 0u) << "no grids yet";
}

TEST_F(ShadeCacheGroups, registration_thresholds) {
  // South windows at elevations 0 and 5 (planes y = 0 and y = -5); an obstacle's reach along -Y is
  // minus its least y.
  SEWindow* nearWin = South(0.0, "near");
  SEWindow* farWin = South(5.0, "far");
  struct Case {
    const char* what;
    double reach; // the obstacle's greatest dot(p, -Y)
    bool prism;   // a prism, else a 3D object
    int band;     // elevation of the band that takes it; -1 none
  };
  const Case cases[] = {
      {"prism touching the near plane", 0.0, true, -1},
      {"prism just in front of it", 1e-9, true, 0},
      {"3D object 1e-6 in front", 1e-6, false, -1},
      {"3D object 2e-6 in front", 2e-6, false, 0},
      {"prism reaching the far plane exactly", 5.0, true, 0},
      {"prism beyond the far plane", 6.0, true, 5},
      {"3D object beyond the far plane", 6.0, false, 5},
      {"behind both", -1.0, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SEShadeCache cache;
    cache.AddWindow(nearWin);
    cache.AddWindow(farWin);
    // The obstacle lies north of y, up to y. It keeps below z = 0: the windows' normal, turned
    // upright by rotation, carries a z of about 6e-17, which would lift the reach of points above.
    const double y = -c.reach;
    Prism p = Box(0, y, 1, y + 10, -3, 3);
    auto o = Object({Tri(XPoint(0, y, 0), XPoint(1, y + 10, 0), XPoint(0, y + 10, -1))});
    if (c.prism)
      cache.AddBuildingOutline(p);
    else
      cache.AddComplexObject(*o);
    std::map<int, size_t> taken;
    for (const auto& [k, bands] : cache.GetGroups())
      for (const auto& [bk, band] : bands)
        if (!band.m_obstacles.empty())
          taken[static_cast<int>(std::lround(band.m_elevation))] += band.m_obstacles.size();
    if (c.band < 0) {
      EXPECT_TRUE(taken.empty());
    } else {
      ASSERT_EQ(taken.size(), 1u);
      EXPECT_EQ(taken.begin()->first, c.band);
      EXPECT_EQ(taken.begin()->second, 1u);
    }
  }
  // An object without faces has no points: registered nowhere.
  m_cache.AddWindow(nearWin);
  SEComplexObject3d empty;
  m_cache.AddComplexObject(empty);
  EXPECT_EQ(Registrations(), 0u);
}

TEST_F(ShadeCacheGroups, enclosure_faces_register_unless_they_face_against_the_group) {
  m_cache.AddWindow(South(0.0));
  auto faces = Object({Tri(XPoint(0, -2, 0), XPoint(1, -2, 0), XPoint(0, -2, 1))});
  struct Case {
    const char* what;
    AcGeVector3d normal;
    bool registered;
  } cases[] = {
      {"exactly opposite", AcGeVector3d(0, 1, 0), false},
      {"just past the tolerance", AcGeVector3d(std::sqrt(1 - 4e-12), 2e-6, 0), false},
      {"at right angles", AcGeVector3d(1, 0, 0), true},
      {"the same way", AcGeVector3d(0, -1, 0), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t before = Registrations();
    m_cache.AddEnclosureFace(*faces, c.normal);
    EXPECT_EQ(Registrations() - before, c.registered ? 1u : 0u);
  }
}

// ---- the mesh ----

// Every edge of the mesh used by exactly two triangles, once in each direction: a closed surface
// whose triangles all turn the same way.
bool IsClosedAndConsistent(const SEShadeRayMesh& mesh, unsigned firstTri, unsigned endTri) {
  std::map<std::pair<std::tuple<float, float, float>, std::tuple<float, float, float>>, int> edges;
  auto key = [&](unsigned v) {
    const raycast::Point& p = mesh.GetVertices()[v];
    return std::make_tuple(p.x, p.y, p.z);
  };
  for (unsigned t = firstTri; t < endTri; ++t) {
    const raycast::IndexedTriangle& tr = mesh.GetTriangles()[t];
    const unsigned v[3] = {tr.a, tr.b, tr.c};
    for (int k = 0; k < 3; ++k)
      ++edges[{key(v[k]), key(v[(k + 1) % 3])}];
  }
  for (const auto& [e, n] : edges) {
    auto back = edges.find({e.second, e.first});
    if (n != 1 || back == edges.end() || back->second != 1)
      return false;
  }
  return true;
}

// Sum of the triangles' (b - a) x (c - a) of a mesh range: the area vector.
XPoint AreaVector(const SEShadeRayMesh& mesh, unsigned firstTri, unsigned endTri, double zOnly = kNaN) {
  XPoint sum;
  for (unsigned t = firstTri; t < endTri; ++t) {
    const raycast::IndexedTriangle& tr = mesh.GetTriangles()[t];
    const auto& v = mesh.GetVertices();
    const XPoint a(v[tr.a].x, v[tr.a].y, v[tr.a].z), b(v[tr.b].x, v[tr.b].y, v[tr.b].z), c(v[tr.c].x, v[tr.c].y, v[tr.c].z);
    if (!std::isnan(zOnly) && !(std::fabs(a.z - zOnly) < 1e-3 && std::fabs(b.z - zOnly) < 1e-3 && std::fabs(c.z - zOnly) < 1e-3))
      continue;
    sum += (b - a).Cross(c - a);
  }
  return sum;
}

using ShadeCacheMesh = ShadeCacheFixture;

TEST_F(ShadeCacheMesh, three_d_faces_are_stored_reversed_around_the_obstacles_centre) {
  m_cache.AddWindow(South(0.0));
  const XPoint a(0, -4, 0), b(2, -4, 0), c(2, -4, 2), d(0, -4, 2), e(0, -6, 0), f(2, -6, 0), g(1, -6, 3);
  auto o = Object({X3DFace(a, b, c, d), Tri(e, f, g)});
  m_cache.AddComplexObject(*o);
  unsigned nv = 0, nt = 0;
  m_cache.MeasureObstacleMesh(nv, nt);
  EXPECT_EQ(nv, 7u);
  EXPECT_EQ(nt, 3u);
  // Extents (0, -6, 0) .. (2, -4, 3): origin at their centre.
  const XPoint origin(1, -5, 1.5);
  EXPECT_NEAR(m_cache.GetMeshOrigin().Distance(origin), 0.0, 1e-12);
  m_cache.BuildShadeObstacleModel();
  const SEShadeRayMesh& mesh = m_cache.GetRayMesh();
  ASSERT_TRUE(mesh.IsBuilt());
  ASSERT_EQ(mesh.GetVertexCount(), 7u);
  ASSERT_EQ(mesh.GetTriangleCount(), 3u);
  const XPoint corners[7] = {a, b, c, d, e, f, g};
  for (unsigned i = 0; i < 7; ++i) {
    const XPoint m = (corners[i] - origin) * 100.0;
    const raycast::Point& p = mesh.GetVertices()[i];
    EXPECT_NEAR(p.x, m.x, 1e-4) << i;
    EXPECT_NEAR(p.y, m.y, 1e-4) << i;
    EXPECT_NEAR(p.z, m.z, 1e-4) << i;
  }
  // (a, b, c, d) -> (c, b, a), (d, c, a); (e, f, g) -> (g, f, e).
  const unsigned expect[3][3] = {{2, 1, 0}, {3, 2, 0}, {6, 5, 4}};
  for (unsigned t = 0; t < 3; ++t) {
    EXPECT_EQ(mesh.GetTriangles()[t].a, expect[t][0]) << t;
    EXPECT_EQ(mesh.GetTriangles()[t].b, expect[t][1]) << t;
    EXPECT_EQ(mesh.GetTriangles()[t].c, expect[t][2]) << t;
  }
  // The quad's normal (a, b, c) points -Y; reversed it stops rays travelling -Y (the way the face
  // points), from a point north of it, and lets through those travelling +Y.
  const XPoint north = m_cache.ToMeshPoint(XPoint(1, -2, 1)), south = m_cache.ToMeshPoint(XPoint(1, -5, 1));
  EXPECT_TRUE(mesh.IsRayBlocked(north, XPoint(0, 1, 0)));  // ray goes -Y toward the light
  EXPECT_FALSE(mesh.IsRayBlocked(south, XPoint(0, -1, 0)));
}

TEST_F(ShadeCacheMesh, an_obstacle_before_two_facades_is_meshed_twice) {
  m_cache.AddWindow(South(0.0));                                             // facing -Y
  m_cache.AddWindow(Win(Upright(PlanRect(0, 0, 1, 1, 0.0), std::numbers::pi / 2), "E")); // facing +X
  // South-east of both planes.
  auto o = Object({Tri(XPoint(2, -2, 0), XPoint(4, -2, 0), XPoint(3, -4, 2))});
  Prism p = Box(2, -4, 4, -2, 0, 3);
  m_cache.AddComplexObject(*o);
  m_cache.AddBuildingOutline(p);
  EXPECT_EQ(Registrations(), 4u);
  unsigned nv = 0, nt = 0;
  m_cache.MeasureObstacleMesh(nv, nt);
  // Per registration: the triangle (3, 1); the box: 8 + 8 wall vertices and triangles, caps of 4
  // vertices and 2 triangles each.
  EXPECT_EQ(nv, 2 * 3 + 2 * (8 + 8));
  EXPECT_EQ(nt, 2 * 1 + 2 * (8 + 4));
  m_cache.BuildShadeObstacleModel();
  EXPECT_EQ(m_cache.GetRayMesh().GetTriangleCount(), nt);
}

TEST_F(ShadeCacheMesh, prisms_are_closed_solids_with_caps_at_base_and_top) {
  m_cache.AddWindow(South(0.0));
  // A 3D object puts the mesh origin away from 0 in every axis: (5, -7, 2.5).
  auto o = Object({Tri(XPoint(4, -8, 0), XPoint(6, -8, 0), XPoint(6, -6, 5))});
  m_cache.AddComplexObject(*o);
  struct Case {
    const char* what;
    Prism prism;
    bool clockwise;
  };
  const Case cases[] = {
      {"clockwise box", Box(0, -20, 4, -10, 1.5, 6.0), true},
      {"counter-clockwise L", Prism({{0, -20}, {6, -20}, {6, -16}, {3, -16}, {3, -10}, {0, -10}}, 1.5, 6.0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SEShadeCache cache;
    cache.AddWindow(South(0.0));
    cache.AddComplexObject(*o);
    cache.AddBuildingOutline(c.prism);
    cache.BuildShadeObstacleModel();
    const SEShadeRayMesh& mesh = cache.GetRayMesh();
    ASSERT_TRUE(mesh.IsBuilt());
    const XPoint origin = cache.GetMeshOrigin();
    EXPECT_NEAR(origin.Distance(XPoint(5, -7, 2.5)), 0.0, 1e-12);
    const unsigned n = static_cast<unsigned>(c.prism.GetOutline().GetCount());
    // The object's triangle first, then the prism: 2n wall triangles, then the two caps.
    const unsigned first = 1, end = mesh.GetTriangleCount();
    EXPECT_EQ(end - first, 2 * n + 2 * (n - 2));
    EXPECT_TRUE(IsClosedAndConsistent(mesh, first, end));
    // Wall vertices: B_k and T_k at the base and the top, relative to the origin.
    for (unsigned k = 0; k < n; ++k) {
      const XPoint& p = c.prism.GetOutline()[k];
      const raycast::Point& b = mesh.GetVertices()[3 + 2 * k];
      const raycast::Point& t = mesh.GetVertices()[3 + 2 * k + 1];
      EXPECT_NEAR(b.x, (p.x - origin.x) * 100, 1e-3);
      EXPECT_NEAR(b.y, (p.y - origin.y) * 100, 1e-3);
      EXPECT_NEAR(b.z, (1.5 - origin.z) * 100, 1e-3);
      EXPECT_NEAR(t.z, (7.5 - origin.z) * 100, 1e-3);
    }
    // Caps lie at the base and the top and turn with the walls: all outward for a
    // counter-clockwise outline, all inward for a clockwise one.
    const double zb = (1.5 - origin.z) * 100, zt = (7.5 - origin.z) * 100;
    const double sign = c.clockwise ? -1.0 : 1.0;
    EXPECT_GT(sign * AreaVector(mesh, first, end, zt).z, 0.0);
    EXPECT_LT(sign * AreaVector(mesh, first, end, zb).z, 0.0);
    // Either way a ray crossing the prism is stopped, one passing beside or over it is not: from
    // the window's side, sun high in the south, over the near wall into the top.
    const XPoint light(0, std::cos(0.3), -std::sin(0.3));
    EXPECT_TRUE(mesh.IsRayBlocked(cache.ToMeshPoint(XPoint(2, -8, 3)), light));
    const XPoint steep(0, std::cos(0.6), -std::sin(0.6));
    EXPECT_TRUE(mesh.IsRayBlocked(cache.ToMeshPoint(XPoint(1, -9, 2)), steep)) << "enters a wall, leaves by the top";
    EXPECT_FALSE(mesh.IsRayBlocked(cache.ToMeshPoint(XPoint(20, -8, 3)), light));
    EXPECT_FALSE(mesh.IsRayBlocked(cache.ToMeshPoint(XPoint(2, -8, 9)), light));
  }
}

// A window's rays go to the mesh together, several blocks of them at a time: each answer must be the
// one the ray gets alone, across the blocks' seams, for rays that enter a prism through faces
// turned either way, pass beside or over it, start inside it or from a point that is not finite or
// beyond single precision.
TEST_F(ShadeCacheMesh, rays_asked_together_get_the_answers_they_get_alone) {
  m_cache.AddWindow(South(0.0));
  const Prism box = Box(0, -20, 4, -10, 1.5, 6.0);                                          // clockwise
  const Prism ell = Prism({{6, -20}, {12, -20}, {12, -16}, {9, -16}, {9, -10}, {6, -10}}, 0.0, 4.0); // counter-clockwise
  m_cache.AddBuildingOutline(box);
  m_cache.AddBuildingOutline(ell);
  m_cache.BuildShadeObstacleModel();
  const SEShadeRayMesh& mesh = m_cache.GetRayMesh();
  ASSERT_TRUE(mesh.IsBuilt());
  // 30 x 25 cells of a plane before both prisms, some inside them, two that are not finite and one
  // too far: 753 rays, three blocks and a part. No cell lies in the plane of a wall: a ray running in a
  // wall's plane onto an edge is a tie that rounding decides.
  std::vector<XPoint> origins;
  for (int i = 0; i < 30; ++i)
    for (int j = 0; j < 25; ++j)
      origins.push_back(m_cache.ToMeshPoint(XPoint(-1.97 + 0.5 * i, -12.0 - 0.1 * j, 0.3 * j)));
  origins.insert(origins.begin() + 256, m_cache.ToMeshPoint(XPoint(kNaN, -5, 1)));
  origins.push_back(m_cache.ToMeshPoint(XPoint(1, -5, std::numeric_limits<double>::infinity())));
  origins.push_back(XPoint(1e300, 0, 0)); // beyond single precision
  for (const XPoint& light : {XPoint(0, std::cos(0.3), -std::sin(0.3)), XPoint(0.4, 0.8, -0.3), XPoint(0, 0, -1)}) {
    std::vector<unsigned char> together(3, 7); // the answers are sized to the rays
    mesh.AreRaysBlocked(origins, light, together);
    ASSERT_EQ(together.size(), origins.size());
    std::size_t blocked = 0;
    for (std::size_t i = 0; i < origins.size(); ++i) {
      ASSERT_EQ(together[i], mesh.IsRayBlocked(origins[i], light) ? 1 : 0) << "ray " << i;
      blocked += together[i];
    }
    EXPECT_EQ(together[256], 0);
    EXPECT_EQ(together[origins.size() - 2], 0);
    EXPECT_EQ(together.back(), 0);
    EXPECT_GT(blocked, 50u);
    EXPECT_LT(blocked, origins.size() - 50);
  }
}

TEST(ShadeCacheOutline, triangulation_shares_vertices_and_keeps_the_turn) {
  std::vector<AcGePoint2d> unique;
  std::vector<unsigned> idx;
  const std::vector<AcGePoint2d> square = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  SEShadeCache::TriangulateOutline(square, unique, idx);
  EXPECT_EQ(unique.size(), 4u);
  ASSERT_EQ(idx.size(), 6u);
  for (size_t t = 0; t < idx.size(); t += 3) {
    const AcGePoint2d &a = unique[idx[t]], &b = unique[idx[t + 1]], &c = unique[idx[t + 2]];
    EXPECT_GT((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), 0.0) << "counter-clockwise like the outline";
  }
  // A repeated point is one vertex.
  std::vector<AcGePoint2d> u = {{1, 1}};
  EXPECT_EQ(SEShadeCache::FindOrAddVertex2d(u, AcGePoint2d(1, 1)), 0u);
  EXPECT_EQ(SEShadeCache::FindOrAddVertex2d(u, AcGePoint2d(1, 1 + 1e-7)), 1u);
  EXPECT_EQ(u.size(), 2u);
  // Points on a line give no triangle.
  SEShadeCache::TriangulateOutline({{0, 0}, {1, 0}, {2, 0}}, unique, idx);
  EXPECT_TRUE(idx.empty());
}

TEST_F(ShadeCacheMesh, bad_obstacles_are_left_out_of_the_count_and_the_mesh) {
  m_cache.AddWindow(South(0.0));
  const XPoint p(0, -3, 0), q(1, -3, 0), r(0, -3, 1), s(1, -3, 1);
  auto good = Object({Tri(p, q, r)});
  auto zeroArea = Object({Tri(p, q, XPoint(2, -3, 0)), X3DFace(p, p, q, q)});
  auto notFinite = Object({Tri(p, q, XPoint(kNaN, -3, 1)), Tri(p, XPoint(0, -std::numeric_limits<double>::infinity(), 1), r)});
  auto mixed = Object({Tri(p, q, XPoint(0, kNaN, 1)), X3DFace(p, q, s, r)});
  Prism line({{0, -5}, {1, -5}, {2, -5}}, 0, 3);        // does not triangulate
  Prism nanPrism({{0, -5}, {1, -5}, {0, kNaN}}, 0, 3);  // a point that is no number
  Prism nanHeight({{0, -5}, {1, -5}, {0, -6}}, 0, kNaN);
  for (SEComplexObject3d* o : {good.get(), zeroArea.get(), notFinite.get(), mixed.get()})
    m_cache.AddComplexObject(*o);
  for (const Prism* pr : {&line, &nanPrism, &nanHeight})
    m_cache.AddBuildingOutline(*pr);
  unsigned nv = 0, nt = 0;
  m_cache.MeasureObstacleMesh(nv, nt);
  EXPECT_EQ(nv, 3u + 4u);
  EXPECT_EQ(nt, 1u + 2u);
  EXPECT_TRUE(std::isfinite(m_cache.GetMeshOrigin().x) && std::isfinite(m_cache.GetMeshOrigin().y) &&
              std::isfinite(m_cache.GetMeshOrigin().z));
  AdsOutCapture out;
  m_cache.BuildShadeObstacleModel();
  EXPECT_TRUE(out.Text().empty()) << out.Text();
  ASSERT_TRUE(m_cache.GetRayMesh().IsBuilt());
  EXPECT_EQ(m_cache.GetRayMesh().GetTriangleCount(), nt);
  for (const raycast::Point& v : m_cache.GetRayMesh().GetVertices())
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
}

TEST_F(ShadeCacheMesh, a_cache_without_obstacles_blocks_nothing) {
  m_cache.AddWindow(South(0.0));
  m_cache.BuildShadeObstacleModel();
  EXPECT_EQ(m_cache.GetRayMesh().GetTriangleCount(), 0u);
  EXPECT_EQ(m_cache.GetMeshOrigin().Distance(XPoint()), 0.0);
  EXPECT_FALSE(m_cache.GetRayMesh().IsRayBlocked(XPoint(0, 0, 0), XPoint(0, 1, -1)));
  // Clear drops the groups but keeps the mesh.
  auto o = Object({Tri(XPoint(0, -3, 0), XPoint(1, -3, 0), XPoint(0, -3, 1))});
  m_cache.AddComplexObject(*o);
  m_cache.BuildShadeObstacleModel();
  m_cache.Clear();
  EXPECT_TRUE(m_cache.GetGroups().empty());
  EXPECT_EQ(m_cache.GetRayMesh().GetTriangleCount(), 1u);
}

} // namespace
