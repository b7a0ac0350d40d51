// TriangleMeshTest.cpp - the ray collider: a table of single-triangle cases, random meshes of both
// windings against a brute-force ray/triangle loop with the front-face rule written here, answers
// independent of the building threads and of concurrent queries, and Embree's own normal
// orientation, which the layer's rule relies on.
#include "raycast/TriangleMesh.h"

#include <embree3/rtcore.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using raycast::IndexedTriangle;
using raycast::Point;
using raycast::TriangleMesh;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// ---- brute force, in double precision, with the front-face rule of the layer ----

struct V3 {
  double x, y, z;
};
V3 Of(const Point& p) { return {p.x, p.y, p.z}; }
V3 operator-(const V3& a, const V3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator+(const V3& a, const V3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator*(const V3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(const V3& a, const V3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Cross(const V3& a, const V3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Len(const V3& a) { return std::sqrt(Dot(a, a)); }

// Distance from p to the segment a-b.
double SegmentDistance(const V3& p, const V3& a, const V3& b) {
  const V3 ab = b - a;
  const double t = std::clamp(Dot(p - a, ab) / Dot(ab, ab), 0.0, 1.0);
  return Len(p - (a + ab * t));
}

enum class Meet { kMiss, kFront, kBack, kTooClose };

// Where the ray meets the triangle's plane ahead of the origin inside the triangle: from the front
// (against (b - a) x (c - a)) or from the back. kTooClose when the answer would hang on rounding:
// the meeting point within `margin` of an edge, the origin within `margin` of the plane, or the
// ray within 1e-6 rad of running along the plane.
Meet BruteMeet(const V3& o, const V3& d, const V3& a, const V3& b, const V3& c, double margin) {
  const V3 n = Cross(b - a, c - a);
  const double nl = Len(n);
  const double dn = Dot(d, n);
  if (std::fabs(dn) <= 1e-6 * nl * Len(d))
    return Meet::kTooClose;
  const double t = Dot(a - o, n) / dn;
  if (std::fabs(t * dn / nl) <= margin)
    return Meet::kTooClose;
  if (t < 0.0)
    return Meet::kMiss;
  const V3 p = o + d * t;
  // Inside: p on the inner side of every edge.
  const bool inside = Dot(Cross(b - a, p - a), n) >= 0 && Dot(Cross(c - b, p - b), n) >= 0 && Dot(Cross(a - c, p - c), n) >= 0;
  const double edge = std::min({SegmentDistance(p, a, b), SegmentDistance(p, b, c), SegmentDistance(p, c, a)});
  if (edge <= margin)
    return Meet::kTooClose;
  if (!inside)
    return Meet::kMiss;
  return dn < 0 ? Meet::kFront : Meet::kBack;
}

// The ray is blocked (true/false), or its answer hangs on rounding (nullopt).
std::optional<bool> BruteBlocked(const std::vector<Point>& v, const std::vector<IndexedTriangle>& t, const V3& o,
                                 const V3& d, double margin) {
  bool blocked = false;
  for (const IndexedTriangle& tri : t) {
    const Meet m = BruteMeet(o, d, Of(v[tri.a]), Of(v[tri.b]), Of(v[tri.c]), margin);
    if (m == Meet::kTooClose)
      return std::nullopt;
    blocked = blocked || m == Meet::kFront;
  }
  return blocked;
}

Point P(double x, double y, double z) { return {float(x), float(y), float(z)}; }

// A random mesh of `n` triangles of edge up to about 1 in the cube [-2, 2]^3.
void RandomMesh(std::mt19937& rng, int n, std::vector<Point>& v, std::vector<IndexedTriangle>& t) {
  std::uniform_real_distribution<double> centre(-2.0, 2.0), corner(-0.6, 0.6);
  v.clear();
  t.clear();
  for (int i = 0; i < n; ++i) {
    const V3 c{centre(rng), centre(rng), centre(rng)};
    const auto base = static_cast<std::uint32_t>(v.size());
    for (int k = 0; k < 3; ++k)
      v.push_back(P(c.x + corner(rng), c.y + corner(rng), c.z + corner(rng)));
    t.push_back({base, base + 1, base + 2});
  }
}

struct Ray {
  Point o, d;
};

// The ray as a failure names it.
std::string Text(const Ray& r) {
  std::ostringstream out;
  out << "ray (" << r.o.x << ", " << r.o.y << ", " << r.o.z << ") along (" << r.d.x << ", " << r.d.y << ", " << r.d.z
      << ")";
  return out.str();
}

// Rays from the cube [-3, 3]^3 toward a random point of the mesh's cube (directions not
// normalised), those whose answer hangs on rounding left out.
std::vector<std::pair<Ray, bool>> RaysWithAnswers(std::mt19937& rng, const std::vector<Point>& v,
                                                  const std::vector<IndexedTriangle>& t, int count) {
  std::uniform_real_distribution<double> pos(-3.0, 3.0), target(-2.0, 2.0);
  std::vector<std::pair<Ray, bool>> rays;
  while (static_cast<int>(rays.size()) < count) {
    const V3 o{pos(rng), pos(rng), pos(rng)}, aim{target(rng), target(rng), target(rng)};
    const V3 d = aim - o;
    const Ray r{P(o.x, o.y, o.z), P(d.x * 0.5, d.y * 0.5, d.z * 0.5)};
    if (Len(Of(r.d)) < 0.1)
      continue;
    if (const std::optional<bool> b = BruteBlocked(v, t, Of(r.o), Of(r.d), 1e-6))
      rays.emplace_back(r, *b);
  }
  return rays;
}

TEST(TriangleMesh, embree_normal_is_b_minus_a_cross_c_minus_a) {
  // The layer's front-face filter reads Embree's geometric normal as (v1 - v0) x (v2 - v0); a
  // library with the opposite orientation would turn every answer around. Embree as shipped here
  // culls no back faces itself (RTC_DEVICE_PROPERTY_BACKFACE_CULLING_ENABLED is 0), which is why
  // the layer gives the rule.
  RTCDevice device = rtcNewDevice(nullptr);
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(rtcGetDeviceProperty(device, RTC_DEVICE_PROPERTY_BACKFACE_CULLING_ENABLED), 0);
  EXPECT_EQ(rtcGetDeviceProperty(device, RTC_DEVICE_PROPERTY_FILTER_FUNCTION_SUPPORTED), 1);
  RTCScene scene = rtcNewScene(device);
  RTCGeometry g = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_TRIANGLE);
  auto* v = static_cast<float*>(rtcSetNewGeometryBuffer(g, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, 12, 3));
  auto* i = static_cast<unsigned*>(rtcSetNewGeometryBuffer(g, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, 12, 1));
  // a, b, c with (b - a) x (c - a) = (0, 0, 2) x ... : a tilted triangle so that no axis is special.
  const float corners[9] = {0.f, 0.f, 0.f, 2.f, 0.f, 0.5f, 0.f, 1.f, 0.25f};
  std::copy(corners, corners + 9, v);
  i[0] = 0, i[1] = 1, i[2] = 2;
  rtcCommitGeometry(g);
  rtcAttachGeometry(scene, g);
  rtcReleaseGeometry(g);
  rtcCommitScene(scene);
  for (float dz : {-1.0f, 1.0f}) {
    RTCIntersectContext ctx;
    rtcInitIntersectContext(&ctx);
    RTCRayHit rh{};
    rh.ray.org_x = 0.3f, rh.ray.org_y = 0.3f, rh.ray.org_z = -5.0f * dz;
    rh.ray.dir_z = dz;
    rh.ray.tfar = kInf;
    rh.ray.mask = 0xFFFFFFFFu;
    rh.hit.geomID = RTC_INVALID_GEOMETRY_ID;
    rtcIntersect1(scene, &ctx, &rh);
    ASSERT_EQ(rh.hit.geomID, 0u) << "hit from either side: Embree culls nothing";
    const V3 n = Cross(V3{2, 0, 0.5} - V3{0, 0, 0}, V3{0, 1, 0.25} - V3{0, 0, 0});
    const V3 ng{rh.hit.Ng_x, rh.hit.Ng_y, rh.hit.Ng_z};
    EXPECT_NEAR(Dot(n, ng) / (Len(n) * Len(ng)), 1.0, 1e-6);
  }
  rtcReleaseScene(scene);
  rtcReleaseDevice(device);
}

TEST(TriangleMesh, single_triangle_cases) {
  // The triangle (0,0,0) (1,0,0) (0,1,0) faces +z.
  const std::vector<Point> tri = {P(0, 0, 0), P(1, 0, 0), P(0, 1, 0)};
  struct Case {
    const char* what;
    std::vector<Point> v;
    std::vector<IndexedTriangle> t;
    Point o, d;
    bool blocked;
  };
  const Case cases[] = {
      {"front, straight down", tri, {{0, 1, 2}}, P(0.2, 0.2, 1), P(0, 0, -1), true},
      {"front, oblique and long", tri, {{0, 1, 2}}, P(-50, 0.25, 100), P(0.502, 0, -1), true},
      {"far away ahead", tri, {{0, 1, 2}}, P(0.2, 0.2, 1e6), P(0, 0, -1), true},
      {"back face", tri, {{0, 1, 2}}, P(0.2, 0.2, -1), P(0, 0, 1), false},
      {"back face of the reversed triangle is its front", tri, {{0, 2, 1}}, P(0.2, 0.2, -1), P(0, 0, 1), true},
      {"in the triangle's plane", tri, {{0, 1, 2}}, P(-1, 0.2, 0), P(1, 0, 0), false},
      {"behind the origin", tri, {{0, 1, 2}}, P(0.2, 0.2, -1), P(0, 0, -1), false},
      {"beside the triangle", tri, {{0, 1, 2}}, P(0.8, 0.8, 1), P(0, 0, -1), false},
      {"empty mesh", {}, {}, P(0, 0, 1), P(0, 0, -1), false},
      {"vertices without triangles", tri, {}, P(0.2, 0.2, 1), P(0, 0, -1), false},
      {"degenerate: corners on a line", {P(0, 0, 0), P(1, 0, 0), P(2, 0, 0)}, {{0, 1, 2}}, P(0.5, 0, 1), P(0, 0, -1), false},
      {"degenerate: a corner twice", tri, {{0, 1, 1}}, P(0.2, 0.0, 1), P(0, 0, -1), false},
      {"index beyond the vertices", tri, {{0, 1, 7}}, P(0.2, 0.2, 1), P(0, 0, -1), false},
      {"corner not finite", {P(0, 0, 0), P(1, 0, 0), {0.f, kNaN, 0.f}}, {{0, 1, 2}}, P(0.2, 0.2, 1), P(0, 0, -1), false},
      {"zero direction", tri, {{0, 1, 2}}, P(0.2, 0.2, 1), P(0, 0, 0), false},
      {"direction not finite", tri, {{0, 1, 2}}, P(0.2, 0.2, 1), {0.f, 0.f, -kInf}, false},
      {"origin not finite", tri, {{0, 1, 2}}, {0.2f, kNaN, 1.f}, P(0, 0, -1), false},
      // Origin and direction are tested lane by lane: each coordinate counts.
      {"origin infinite in z", tri, {{0, 1, 2}}, {0.2f, 0.2f, kInf}, P(0, 0, -1), false},
      {"direction not finite in x", tri, {{0, 1, 2}}, P(0.2, 0.2, 1), {kNaN, 0.f, -1.f}, false},
      {"negative zero direction", tri, {{0, 1, 2}}, P(0.2, 0.2, 1), {-0.f, -0.f, -0.f}, false},
      {"tiny direction", tri, {{0, 1, 2}}, P(0.2, 0.2, 1), P(0, 0, -1e-30), true},
      {"direction along x only, triangle facing +x", {P(0, 0, 0), P(0, 1, 0), P(0, 0, 1)}, {{0, 1, 2}},
       P(1, 0.2, 0.2), P(-1, 0, 0), true},
      {"direction along y only, triangle facing +y", {P(0, 0, 0), P(0, 0, 1), P(1, 0, 0)}, {{0, 1, 2}},
       P(0.2, 1, 0.2), P(0, -1, 0), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TriangleMesh mesh;
    ASSERT_TRUE(mesh.Build(c.v, c.t)) << mesh.Error();
    EXPECT_TRUE(mesh.Error().empty());
    EXPECT_EQ(mesh.IsRayBlocked(c.o, c.d), c.blocked);
  }

  // What is left out is not counted; an unbuilt or released mesh blocks nothing.
  TriangleMesh mesh;
  EXPECT_FALSE(mesh.IsBuilt());
  EXPECT_FALSE(mesh.IsRayBlocked(P(0.2, 0.2, 1), P(0, 0, -1)));
  ASSERT_TRUE(mesh.Build(tri, std::vector<IndexedTriangle>{{0, 1, 2}, {0, 1, 1}, {0, 1, 9}}));
  EXPECT_EQ(mesh.TriangleCount(), 1u);
  EXPECT_TRUE(mesh.IsRayBlocked(P(0.2, 0.2, 1), P(0, 0, -1)));
  TriangleMesh moved(std::move(mesh));
  EXPECT_TRUE(moved.IsRayBlocked(P(0.2, 0.2, 1), P(0, 0, -1)));
  moved.Release();
  EXPECT_FALSE(moved.IsBuilt());
  EXPECT_EQ(moved.TriangleCount(), 0u);
  EXPECT_FALSE(moved.IsRayBlocked(P(0.2, 0.2, 1), P(0, 0, -1)));
}

TEST(TriangleMesh, random_meshes_of_both_windings_agree_with_brute_force) {
  std::mt19937 rng(20240611);
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    std::vector<Point> v;
    std::vector<IndexedTriangle> t;
    RandomMesh(rng, 150, v, t);
    for (bool reversed : {false, true}) {
      SCOPED_TRACE(reversed ? "reversed winding" : "as made");
      if (reversed)
        for (IndexedTriangle& tri : t)
          std::swap(tri.b, tri.c);
      TriangleMesh mesh;
      ASSERT_TRUE(mesh.Build(v, t)) << mesh.Error();
      int blocked = 0;
      const auto rays = RaysWithAnswers(rng, v, t, 1500);
      for (const auto& [ray, expected] : rays) {
        ASSERT_EQ(mesh.IsRayBlocked(ray.o, ray.d), expected) << Text(ray);
        blocked += expected ? 1 : 0;
      }
      // Both answers are well represented, so the comparison means something.
      EXPECT_GT(blocked, 150);
      EXPECT_LT(blocked, 1350);
    }
  }
}

TEST(TriangleMesh, a_triangle_given_again_is_kept_once_and_answers_stay) {
  // Repeats by index and by position (corners copied to vertices of their own) are kept once;
  // the same corners in another order (turned round, or reversed so that the other side faces
  // front) are other triangles and stay.
  std::mt19937 rng(196);
  std::vector<Point> v;
  std::vector<IndexedTriangle> t;
  RandomMesh(rng, 150, v, t);
  const std::vector<IndexedTriangle> made = t;
  for (const IndexedTriangle& tri : made)
    t.push_back(tri);
  for (const IndexedTriangle& tri : made) {
    const auto base = static_cast<std::uint32_t>(v.size());
    v.push_back(v[tri.a]), v.push_back(v[tri.b]), v.push_back(v[tri.c]);
    t.push_back({base, base + 1, base + 2});
  }
  for (int i = 0; i < 10; ++i) {
    t.push_back({made[i].b, made[i].c, made[i].a});
    t.push_back({made[i + 10].a, made[i + 10].c, made[i + 10].b});
  }
  TriangleMesh mesh;
  ASSERT_TRUE(mesh.Build(v, t)) << mesh.Error();
  EXPECT_EQ(mesh.TriangleCount(), 170u);
  const auto rays = RaysWithAnswers(rng, v, t, 1500);
  int blocked = 0;
  for (const auto& [ray, expected] : rays) {
    ASSERT_EQ(mesh.IsRayBlocked(ray.o, ray.d), expected) << Text(ray);
    blocked += expected ? 1 : 0;
  }
  EXPECT_GT(blocked, 150);
  // A reversed copy blocks from the side its original leaves free.
  const Point a = v[made[10].a], b = v[made[10].b], c = v[made[10].c];
  const V3 centre = (Of(a) + Of(b) + Of(c)) * (1.0 / 3.0), n = Cross(Of(b) - Of(a), Of(c) - Of(a));
  for (double side : {1.0, -1.0}) {
    const V3 o = centre + n * (side / Len(n));
    const V3 d = n * -side;
    TriangleMesh alone;
    ASSERT_TRUE(alone.Build(std::vector<Point>{a, b, c}, std::vector<IndexedTriangle>{{0, 1, 2}, {0, 2, 1}, {0, 1, 2}}));
    EXPECT_EQ(alone.TriangleCount(), 2u);
    EXPECT_TRUE(alone.IsRayBlocked(P(o.x, o.y, o.z), P(d.x, d.y, d.z))) << side;
  }
}

TEST(TriangleMesh, flat_triangles_facing_up_or_down_answer_as_the_others) {
  // Triangles with their corners at one height, facing up or down, among tilted ones: rays going
  // down, up and sideways get the brute-force answer, alone and asked together.
  std::mt19937 rng(2026);
  std::vector<Point> v;
  std::vector<IndexedTriangle> t;
  RandomMesh(rng, 150, v, t);
  std::uniform_real_distribution<double> centre(-2.0, 2.0), corner(-0.6, 0.6);
  for (int i = 0; i < 150; ++i) {
    const V3 c{centre(rng), centre(rng), centre(rng)};
    const auto base = static_cast<std::uint32_t>(v.size());
    for (int k = 0; k < 3; ++k)
      v.push_back(P(c.x + corner(rng), c.y + corner(rng), c.z));
    t.push_back({base, base + 1, base + 2});
  }
  TriangleMesh mesh;
  ASSERT_TRUE(mesh.Build(v, t)) << mesh.Error();
  EXPECT_EQ(mesh.TriangleCount(), 300u);
  int blockedDown = 0, blockedUp = 0;
  for (const auto& [ray, expected] : RaysWithAnswers(rng, v, t, 3000)) {
    ASSERT_EQ(mesh.IsRayBlocked(ray.o, ray.d), expected) << Text(ray);
    (ray.d.z < 0 ? blockedDown : blockedUp) += expected ? 1 : 0;
  }
  EXPECT_GT(blockedDown, 150);
  EXPECT_GT(blockedUp, 150);
  // The rays of one direction asked together, among them rays in the planes of flat triangles.
  std::uniform_real_distribution<double> pos(-3.0, 3.0);
  for (const Point& d : {P(0, 0, -1), P(0.3, -0.2, -1), P(0.3, -0.2, 1), P(0, 0, 1), P(1, 0.5, 0), P(0.2, 0.1, -1e-30)}) {
    std::vector<Point> origins;
    for (int i = 0; i < 500; ++i)
      origins.push_back(P(pos(rng), pos(rng), i % 5 == 0 ? v[300 + 3 * (i % 150)].z : pos(rng)));
    std::vector<unsigned char> together(origins.size(), 7);
    mesh.AreRaysBlocked(origins, d, together);
    int blocked = 0;
    for (std::size_t i = 0; i < origins.size(); ++i) {
      ASSERT_EQ(together[i], mesh.IsRayBlocked(origins[i], d) ? 1 : 0) << "ray " << i << " along z " << d.z;
      blocked += together[i];
    }
    EXPECT_GT(blocked, 20) << d.z;
  }
}

// A closed grid of 2 x n x n triangles over the unit square: rays aimed exactly at shared edges
// and corners are the ones an index could answer differently if its answers hung on the tree.
void GridMesh(int n, std::vector<Point>& v, std::vector<IndexedTriangle>& t) {
  v.clear();
  t.clear();
  for (int r = 0; r <= n; ++r)
    for (int c = 0; c <= n; ++c)
      v.push_back(P(double(c) / n, double(r) / n, 0.0));
  auto at = [n](int r, int c) { return static_cast<std::uint32_t>(r * (n + 1) + c); };
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      t.push_back({at(r, c), at(r, c + 1), at(r + 1, c + 1)});
      t.push_back({at(r, c), at(r + 1, c + 1), at(r + 1, c)});
    }
}

std::vector<Ray> EdgeRays(std::mt19937& rng, int n, int count) {
  std::uniform_int_distribution<int> cell(0, n);
  std::uniform_real_distribution<double> u(0.0, 1.0), tilt(-0.5, 0.5);
  std::vector<Ray> rays;
  for (int i = 0; i < count; ++i) {
    // A point on a grid line, on a diagonal or at a corner of the grid, hit from above at a slant.
    double x = double(cell(rng)) / n, y = double(cell(rng)) / n;
    if (i % 3 == 1)
      y = u(rng);
    else if (i % 3 == 2) {
      const double s = u(rng) / n;
      x = std::min(1.0, x + s), y = std::min(1.0, y + s);
    }
    const V3 d{tilt(rng), tilt(rng), -1.0};
    const V3 o = V3{x, y, 0.0} - d * 2.0;
    rays.push_back({P(o.x, o.y, o.z), P(d.x, d.y, d.z)});
  }
  return rays;
}

TEST(TriangleMesh, answers_do_not_depend_on_the_building_threads) {
  std::mt19937 rng(7);
  std::vector<Point> v;
  std::vector<IndexedTriangle> t;
  GridMesh(40, v, t);
  std::vector<Point> rv;
  std::vector<IndexedTriangle> rt;
  RandomMesh(rng, 3000, rv, rt);
  for (const IndexedTriangle& tri : rt)
    t.push_back({tri.a + static_cast<std::uint32_t>(v.size()), tri.b + static_cast<std::uint32_t>(v.size()),
                 tri.c + static_cast<std::uint32_t>(v.size())});
  v.insert(v.end(), rv.begin(), rv.end());

  TriangleMesh one, many;
  ASSERT_TRUE(one.Build(v, t, {1})) << one.Error();
  ASSERT_TRUE(many.Build(v, t, {std::max(2u, std::thread::hardware_concurrency())})) << many.Error();
  std::vector<Ray> rays = EdgeRays(rng, 40, 4000);
  std::uniform_real_distribution<double> pos(-3.0, 3.0), dir(-1.0, 1.0);
  for (int i = 0; i < 4000; ++i)
    rays.push_back({P(pos(rng), pos(rng), pos(rng)), P(dir(rng), dir(rng), dir(rng))});
  int differ = 0, blocked = 0;
  for (const Ray& r : rays) {
    const bool a = one.IsRayBlocked(r.o, r.d);
    differ += a != many.IsRayBlocked(r.o, r.d) ? 1 : 0;
    blocked += a ? 1 : 0;
  }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(blocked, 4000) << "the rays aimed at the grid's edges meet it from the front";
}

TEST(TriangleMesh, concurrent_queries_give_the_serial_answers) {
  std::mt19937 rng(11);
  std::vector<Point> v;
  std::vector<IndexedTriangle> t;
  RandomMesh(rng, 500, v, t);
  TriangleMesh mesh;
  ASSERT_TRUE(mesh.Build(v, t)) << mesh.Error();
  std::uniform_real_distribution<double> pos(-3.0, 3.0), dir(-1.0, 1.0);
  std::vector<Ray> rays;
  for (int i = 0; i < 8000; ++i)
    rays.push_back({P(pos(rng), pos(rng), pos(rng)), P(dir(rng), dir(rng), dir(rng))});
  std::vector<char> serial(rays.size()), parallel(rays.size());
  for (std::size_t i = 0; i < rays.size(); ++i)
    serial[i] = mesh.IsRayBlocked(rays[i].o, rays[i].d);
  std::vector<std::thread> workers;
  const std::size_t parts = 4;
  for (std::size_t p = 0; p < parts; ++p)
    workers.emplace_back([&, p] {
      for (std::size_t i = p; i < rays.size(); i += parts)
        parallel[i] = mesh.IsRayBlocked(rays[i].o, rays[i].d);
    });
  for (std::thread& w : workers)
    w.join();
  EXPECT_EQ(serial, parallel);
}

// The rays of a window toward one light go to the mesh together; each answer must be the one the
// ray gets alone, also for rays aimed at shared edges and corners, from points that are not finite,
// along a direction that is zero, and on a mesh that was never built.
TEST(TriangleMesh, rays_asked_together_get_the_answers_they_get_alone) {
  std::mt19937 rng(180);
  std::vector<Point> v;
  std::vector<IndexedTriangle> t;
  GridMesh(30, v, t);
  std::vector<Point> rv;
  std::vector<IndexedTriangle> rt;
  RandomMesh(rng, 1000, rv, rt);
  for (const IndexedTriangle& tri : rt)
    t.push_back({tri.a + static_cast<std::uint32_t>(v.size()), tri.b + static_cast<std::uint32_t>(v.size()),
                 tri.c + static_cast<std::uint32_t>(v.size())});
  v.insert(v.end(), rv.begin(), rv.end());
  TriangleMesh mesh, unbuilt;
  ASSERT_TRUE(mesh.Build(v, t)) << mesh.Error();
  // Origins of the edge rays of one slant each, and scattered ones; a few that are not finite.
  std::uniform_real_distribution<double> pos(-3.0, 3.0);
  const Point dirs[] = {P(0.3, -0.2, -1.0), P(-0.45, 0.1, -1.0), P(0.0, 0.0, -1.0), P(1, 0.5, 0.25), P(0, 0, 0),
                        P(kNaN, 0, -1)};
  for (const Point& d : dirs) {
    std::vector<Point> origins;
    for (const Ray& r : EdgeRays(rng, 30, 700)) {
      const V3 o = V3{r.o.x + r.d.x * 2.0, r.o.y + r.d.y * 2.0, 0.0} - Of(d) * 2.0; // the same grid point
      origins.push_back(P(o.x, o.y, o.z));
    }
    for (int i = 0; i < 700; ++i)
      origins.push_back(P(pos(rng), pos(rng), pos(rng)));
    origins.push_back(P(kNaN, 0.5, 1.0));
    origins.push_back(P(0.5, kInf, 1.0));
    std::vector<unsigned char> together(origins.size(), 7), notBuilt(origins.size(), 7);
    mesh.AreRaysBlocked(origins, d, together);
    unbuilt.AreRaysBlocked(origins, d, notBuilt);
    // The same origins held in double precision, a fourth double after each point.
    std::vector<std::array<double, 4>> wide;
    for (const Point& o : origins)
      wide.push_back({o.x, o.y, o.z, 1e300});
    std::vector<unsigned char> fromDoubles(origins.size(), 7), notBuiltFromDoubles(origins.size(), 7);
    mesh.AreRaysBlocked(&wide[0][0], sizeof(wide[0]), wide.size(), d, fromDoubles);
    unbuilt.AreRaysBlocked(&wide[0][0], sizeof(wide[0]), wide.size(), d, notBuiltFromDoubles);
    int blocked = 0;
    for (std::size_t i = 0; i < origins.size(); ++i) {
      ASSERT_EQ(together[i], mesh.IsRayBlocked(origins[i], d) ? 1 : 0)
          << "ray " << i << " from (" << origins[i].x << ", " << origins[i].y << ", " << origins[i].z << ")";
      ASSERT_EQ(fromDoubles[i], together[i]) << "ray " << i;
      ASSERT_EQ(notBuilt[i], 0);
      ASSERT_EQ(notBuiltFromDoubles[i], 0);
      blocked += together[i];
    }
    if (Len(Of(d)) > 0 && std::isfinite(d.x)) {
      EXPECT_GT(blocked, 300) << "the rays at the grid's edges meet it";
    }
  }
  // A shorter answer span limits the rays asked.
  const std::vector<Point> three = {P(0.51, 0.52, 1), P(0.26, 0.53, 1), P(0.52, 0.27, 1)};
  std::vector<unsigned char> two(2, 7);
  mesh.AreRaysBlocked(three, P(0, 0, -1), two);
  EXPECT_EQ(two, (std::vector<unsigned char>{static_cast<unsigned char>(mesh.IsRayBlocked(three[0], P(0, 0, -1))),
                                             static_cast<unsigned char>(mesh.IsRayBlocked(three[1], P(0, 0, -1)))}));
  // Origins in double precision: the shorter count limits too, and an origin beyond the range of
  // single precision is one that is not finite.
  const double threeWide[] = {0.51, 0.52, 1, 0.26, 0.53, 1e300, 0.52, 0.27, 1};
  std::vector<unsigned char> threeAnswers(3, 7), twoAnswers(2, 7);
  mesh.AreRaysBlocked(threeWide, 3 * sizeof(double), 3, P(0, 0, -1), threeAnswers);
  mesh.AreRaysBlocked(threeWide, 3 * sizeof(double), 2, P(0, 0, -1), twoAnswers);
  EXPECT_EQ(threeAnswers, (std::vector<unsigned char>{1, 0, 1}));
  EXPECT_EQ(twoAnswers, (std::vector<unsigned char>{1, 0}));
}

} // namespace

