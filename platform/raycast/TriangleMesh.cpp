// TriangleMesh.cpp - the triangle mesh over Embree 3: scenes of one triangle geometry each, queried
// with occlusion rays; the front-face rule is an occlusion filter on the hit's geometric normal.
//
// Embree's geometric normal of a triangle (v0, v1, v2) is (v1 - v0) x (v2 - v0), the normal of this
// layer (pinned by the layer's tests). Debian's Embree is built without back-face culling, and its
// culling would follow Embree's own orientation rule anyway, so the rule is given here: a hit
// counts only where the ray runs against that normal. The filter is the one cost per hit that the
// rule adds to the library's own occlusion test, so it reads the hits as the library hands them
// over, a lane array per coordinate, and tests four lanes at a time. A ray record is written as
// the library loads it, three rows of four lanes: field by field, the library's row loads would
// wait for the stores to drain (a ray asked alone took about a fifth longer so).
//
// Triangles facing straight up (corners at one height, normal up) are indexed apart and asked only
// for rays going down: no other ray meets them from the front, and the shading run's rays, which
// climb toward the sun, would otherwise test every roof they pass under. A triangle given twice
// over is indexed once.
//
// The scenes are built robust: the traversal never loses a triangle to rounding in its box tests, so
// whether a ray is blocked follows from the triangles alone, whatever tree the builder's threads
// made. (Without it, rays aimed at shared edges get other answers in a stream than alone.)
#include "raycast/TriangleMesh.h"

#include <embree3/rtcore.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace raycast {

namespace {

// The triangle's area is not zero: its normal, in double precision from the float corners, is not
// the zero vector.
bool HasArea(const Point& a, const Point& b, const Point& c) {
  const double ux = double(b.x) - a.x, uy = double(b.y) - a.y, uz = double(b.z) - a.z;
  const double vx = double(c.x) - a.x, vy = double(c.y) - a.y, vz = double(c.z) - a.z;
  const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
  return nx != 0.0 || ny != 0.0 || nz != 0.0;
}

// True when x, y and z are all finite: v - v is 0 for a finite v and not a number for an infinite
// one or one that is not a number, and such a term makes the sum fail the comparison with itself.
bool AllFinite(float x, float y, float z) {
  const float s = (x - x) + (y - y) + (z - z);
  return s == s;
}
bool IsFinite(const Point& p) { return AllFinite(p.x, p.y, p.z); }

// Four lanes of floats or of ints (GCC and Clang vector extensions: plain SSE on x86-64).
typedef float Float4 __attribute__((vector_size(16)));
typedef int Int4 __attribute__((vector_size(16)));

// Occlusion filter: a hit stands only where the ray meets the triangle from its front, i.e. where
// Ng . dir < 0 (not a number counts as not below 0). Embree hands over N lanes, each coordinate of
// the hits' normals and of the rays' directions as an array of N floats; valid[i] is -1 for a
// lane to test and becomes 0 where the hit does not stand.
void FrontFacesOnly(const RTCFilterFunctionNArguments* args) {
  const unsigned n = args->N;
  const float* ngx = &RTCHitN_Ng_x(args->hit, n, 0);
  const float* ngy = &RTCHitN_Ng_y(args->hit, n, 0);
  const float* ngz = &RTCHitN_Ng_z(args->hit, n, 0);
  const float* dx = &RTCRayN_dir_x(args->ray, n, 0);
  const float* dy = &RTCRayN_dir_y(args->ray, n, 0);
  const float* dz = &RTCRayN_dir_z(args->ray, n, 0);
  int* valid = args->valid;
  unsigned i = 0;
  for (; i + 4 <= n; i += 4) {
    Float4 nx, ny, nz, rx, ry, rz;
    Int4 v;
    std::memcpy(&nx, ngx + i, sizeof nx);
    std::memcpy(&ny, ngy + i, sizeof ny);
    std::memcpy(&nz, ngz + i, sizeof nz);
    std::memcpy(&rx, dx + i, sizeof rx);
    std::memcpy(&ry, dy + i, sizeof ry);
    std::memcpy(&rz, dz + i, sizeof rz);
    std::memcpy(&v, valid + i, sizeof v);
    const Float4 zero = {};
    const Float4 d = nx * rx + ny * ry + nz * rz;
    v &= d < zero; // -1 where below 0, else 0
    std::memcpy(valid + i, &v, sizeof v);
  }
  for (; i < n; ++i)
    if (!(ngx[i] * dx[i] + ngy[i] * dy[i] + ngz[i] * dz[i] < 0.0f))
      valid[i] = 0;
}

// Leaves out of `kept` each triangle whose corners lie exactly where an earlier one's do, in the
// same order: the same triangle facing the same way, which answers every ray as the first does
// while the library would test it, and run the filter on its hits, once more. (The shade cache
// meshes an obstacle once for each facade it stands before, so half of a district's triangles are
// such repeats.) A triangle whose corners come round in another order is kept: its normal is
// computed from other edges and need not round the same way. The order of the others is kept.
void DropRepeats(std::span<const Point> vertices, std::vector<IndexedTriangle>& kept) {
  struct Corners {
    std::array<std::uint32_t, 9> bits; // the corners' coordinates as stored
    std::size_t at;                    // the triangle's place in `kept`
  };
  std::vector<Corners> sorted(kept.size());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const Point corners[3] = {vertices[kept[i].a], vertices[kept[i].b], vertices[kept[i].c]};
    static_assert(sizeof corners == sizeof sorted[i].bits);
    std::memcpy(sorted[i].bits.data(), corners, sizeof corners);
    sorted[i].at = i;
  }
  std::sort(sorted.begin(), sorted.end(),
            [](const Corners& x, const Corners& y) { return x.bits != y.bits ? x.bits < y.bits : x.at < y.at; });
  std::vector<unsigned char> repeat(kept.size(), 0);
  for (std::size_t i = 1; i < sorted.size(); ++i)
    if (sorted[i].bits == sorted[i - 1].bits)
      repeat[sorted[i].at] = 1;
  std::size_t n = 0;
  for (std::size_t i = 0; i < kept.size(); ++i)
    if (!repeat[i])
      kept[n++] = kept[i];
  kept.resize(n);
}

// The triangle faces straight up: its corners at one height and its normal pointing up by a margin
// that no rounding of the library's single-precision normal can turn round. Its normal then has no
// horizontal part, so a ray that does not go down meets it from behind or along its plane, never
// from its front. (The products of the float differences are exact in double precision.)
bool FacesStraightUp(const Point& a, const Point& b, const Point& c) {
  if (!(a.z == b.z && b.z == c.z))
    return false;
  const double p = (double(b.x) - a.x) * (double(c.y) - a.y), q = (double(b.y) - a.y) * (double(c.x) - a.x);
  return p - q > 1e-5 * (std::fabs(p) + std::fabs(q));
}

// A robust scene of one geometry holding `triangles` over the shared vertex buffer, hits on it
// standing only from the front. nullptr when the scene could not be made (the device reports why).
RTCScene MakeScene(RTCDevice device, RTCBuffer vertices, std::size_t vertexCount,
                   const std::vector<IndexedTriangle>& triangles) {
  RTCScene scene = rtcNewScene(device);
  if (!scene)
    return nullptr;
  rtcSetSceneFlags(scene, RTC_SCENE_FLAG_ROBUST);
  rtcSetSceneBuildQuality(scene, RTC_BUILD_QUALITY_HIGH);
  if (!triangles.empty()) {
    RTCGeometry geom = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_TRIANGLE);
    if (geom) {
      rtcSetGeometryBuffer(geom, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, vertices, 0, 3 * sizeof(float),
                           vertexCount);
      auto* idx = static_cast<std::uint32_t*>(rtcSetNewGeometryBuffer(geom, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3,
                                                                      3 * sizeof(std::uint32_t), triangles.size()));
      if (idx) {
        for (std::size_t i = 0; i < triangles.size(); ++i) {
          idx[3 * i] = triangles[i].a;
          idx[3 * i + 1] = triangles[i].b;
          idx[3 * i + 2] = triangles[i].c;
        }
        rtcSetGeometryOccludedFilterFunction(geom, FrontFacesOnly);
        rtcCommitGeometry(geom);
        rtcAttachGeometry(scene, geom);
      }
      rtcReleaseGeometry(geom);
    }
  }
  rtcCommitScene(scene);
  return scene;
}

// The first error the device reports, kept for Error().
void KeepFirstError(void* user, RTCError code, const char* text) {
  auto* error = static_cast<std::string*>(user);
  if (error->empty())
    *error = "Embree error " + std::to_string(static_cast<int>(code)) + (text ? std::string(": ") + text : std::string());
}

} // namespace

struct TriangleMesh::Impl {
  RTCDevice device = nullptr;
  // Every kept triangle but those facing straight up, which are in `upScene` (none: nullptr).
  RTCScene scene = nullptr;
  RTCScene upScene = nullptr;

  ~Impl() {
    if (upScene)
      rtcReleaseScene(upScene);
    if (scene)
      rtcReleaseScene(scene);
    if (device)
      rtcReleaseDevice(device);
  }
};

TriangleMesh::TriangleMesh() = default;
TriangleMesh::~TriangleMesh() = default;
TriangleMesh::TriangleMesh(TriangleMesh&&) noexcept = default;
TriangleMesh& TriangleMesh::operator=(TriangleMesh&&) noexcept = default;

void TriangleMesh::Release() {
  m_impl.reset();
  m_kept = 0;
}

bool TriangleMesh::IsBuilt() const { return m_impl != nullptr; }
std::size_t TriangleMesh::TriangleCount() const { return m_kept; }
const std::string& TriangleMesh::Error() const { return m_error; }

bool TriangleMesh::Build(std::span<const Point> vertices, std::span<const IndexedTriangle> triangles,
                         const BuildOptions& options) {
  Release();
  m_error.clear();

  std::vector<IndexedTriangle> kept;
  kept.reserve(triangles.size());
  const std::size_t nv = vertices.size();
  for (const IndexedTriangle& t : triangles) {
    if (t.a >= nv || t.b >= nv || t.c >= nv)
      continue;
    const Point &a = vertices[t.a], &b = vertices[t.b], &c = vertices[t.c];
    if (IsFinite(a) && IsFinite(b) && IsFinite(c) && HasArea(a, b, c))
      kept.push_back(t);
  }
  DropRepeats(vertices, kept);

  auto impl = std::make_unique<Impl>();
  const std::string config = options.threads > 0 ? "threads=" + std::to_string(options.threads) : std::string();
  impl->device = rtcNewDevice(config.empty() ? nullptr : config.c_str());
  if (!impl->device) {
    const RTCError code = rtcGetDeviceError(nullptr);
    m_error = "Embree device not created (error " + std::to_string(static_cast<int>(code)) + ")";
    return false;
  }
  rtcSetDeviceErrorFunction(impl->device, KeepFirstError, &m_error);
  // The triangles facing straight up (flat roofs, tops of slabs) go to an index of their own, asked
  // only by rays going down: rays toward the sun climb, and every climbing ray that passes through
  // a roof from below would otherwise test it and run the filter on a hit that never stands.
  std::vector<IndexedTriangle> up;
  {
    std::size_t n = 0;
    for (const IndexedTriangle& t : kept)
      if (FacesStraightUp(vertices[t.a], vertices[t.b], vertices[t.c]))
        up.push_back(t);
      else
        kept[n++] = t;
    kept.resize(n);
  }
  // One vertex buffer for both, padded as the library reads it (four floats at a time).
  RTCBuffer shared = nullptr;
  if (!kept.empty() || !up.empty()) {
    shared = rtcNewBuffer(impl->device, nv * 3 * sizeof(float) + sizeof(float));
    if (float* v = shared ? static_cast<float*>(rtcGetBufferData(shared)) : nullptr) {
      // Corners no kept triangle uses may be anything; they are stored as the origin.
      for (std::size_t i = 0; i < nv; ++i) {
        const Point p = IsFinite(vertices[i]) ? vertices[i] : Point{};
        v[3 * i] = p.x;
        v[3 * i + 1] = p.y;
        v[3 * i + 2] = p.z;
      }
      v[3 * nv] = 0.0f;
    }
  }
  if (shared || (kept.empty() && up.empty())) {
    impl->scene = MakeScene(impl->device, shared, nv, kept);
    if (impl->scene && !up.empty())
      impl->upScene = MakeScene(impl->device, shared, nv, up);
  }
  if (shared)
    rtcReleaseBuffer(shared);
  const bool made = impl->scene && (up.empty() || impl->upScene);
  if (!made || rtcGetDeviceError(impl->device) != RTC_ERROR_NONE || !m_error.empty()) {
    if (m_error.empty())
      m_error = "Embree scene not built";
    // The device's error function points at m_error: unhook it before the device goes.
    rtcSetDeviceErrorFunction(impl->device, nullptr, nullptr);
    return false;
  }
  rtcSetDeviceErrorFunction(impl->device, nullptr, nullptr);
  m_kept = kept.size() + up.size();
  m_impl = std::move(impl);
  return true;
}

namespace {

// A ray from `o` along `dir` over all distances ahead of its origin, every field stored (no
// clearing pass before).
void SetRay(RTCRay& ray, const Point& o, const Point& dir) {
  ray.org_x = o.x;
  ray.org_y = o.y;
  ray.org_z = o.z;
  ray.tnear = 0.0f;
  ray.dir_x = dir.x;
  ray.dir_y = dir.y;
  ray.dir_z = dir.z;
  ray.time = 0.0f;
  ray.tfar = std::numeric_limits<float>::infinity();
  ray.mask = 0xFFFFFFFFu;
  ray.id = 0;
  ray.flags = 0;
}

// The direction is one rays can be cast along: finite and not zero.
bool IsDirection(const Point& dir) {
  return IsFinite(dir) && !(dir.x == 0.0f && dir.y == 0.0f && dir.z == 0.0f);
}

// A ray record is three rows of four: origin and near distance; direction and time; far distance,
// mask, id and flags. A window's rays differ only in the first row.
static_assert(sizeof(RTCRay) == 3 * sizeof(Float4) && offsetof(RTCRay, dir_x) == sizeof(Float4) &&
              offsetof(RTCRay, tfar) == 2 * sizeof(Float4));

// An origin in single precision as the first row of a ray (near distance 0).
Float4 OriginRow(const Point& p) { return Float4{p.x, p.y, p.z, 0.0f}; }
// The same from three doubles in a row, narrowed two and one at a time.
Float4 OriginRow(const double* p) {
  typedef double Double2 __attribute__((vector_size(16)));
  typedef float Float2 __attribute__((vector_size(8)));
  Double2 xy;
  std::memcpy(&xy, p, sizeof xy);
  const Float2 f = __builtin_convertvector(xy, Float2);
  return Float4{f[0], f[1], static_cast<float>(p[2]), 0.0f};
}

// The third row of every ray: all distances ahead (far distance infinite), every mask bit, id and
// flags 0.
Float4 FarRow() {
  RTCRay like;
  SetRay(like, Point{}, Point{});
  Float4 row;
  std::memcpy(&row, &like.tfar, sizeof row);
  return row;
}

// Writes a ray as three row stores.
void WriteRay(RTCRay& ray, const Float4& originRow, const Float4& dirRow, const Float4& farRow) {
  auto* row = reinterpret_cast<unsigned char*>(&ray);
  std::memcpy(row, &originRow, sizeof originRow);
  std::memcpy(row + sizeof(Float4), &dirRow, sizeof dirRow);
  std::memcpy(row + 2 * sizeof(Float4), &farRow, sizeof farRow);
}

} // namespace

namespace {

// Whether the ray from `origin` along `dir` (both finite, dir not zero) meets a triangle of `scene`
// from its front. The ray is written from the points themselves, so that no copy of its rows has
// to outlive the library's call: a copy kept in registers across it would be written back to the
// stack and the rows then stored in halves, which the library's row loads wait for.
bool AskOne(RTCScene scene, const Point& origin, const Point& dir) {
  RTCIntersectContext context;
  rtcInitIntersectContext(&context);
  RTCRay ray;
  WriteRay(ray, OriginRow(origin), Float4{dir.x, dir.y, dir.z, 0.0f}, FarRow());
  rtcOccluded1(scene, &context, &ray);
  // An occluded ray has its far distance set to minus infinity.
  return ray.tfar < 0.0f;
}

} // namespace

bool TriangleMesh::IsRayBlocked(const Point& origin, const Point& dir) const {
  if (!m_impl || m_kept == 0)
    return false;
  {
    // The origin and the direction as the first two rows of the ray; both finite (v - v is 0 in
    // every lane) and the direction not zero, tested four lanes at a time.
    const Float4 o = OriginRow(origin), d = {dir.x, dir.y, dir.z, 0.0f};
    const Float4 f = (o - o) + (d - d);
    const Int4 finite = f == f, zero = d == Float4{};
    if ((finite[0] & finite[1] & finite[2]) == 0 || (zero[0] & zero[1] & zero[2]) != 0)
      return false;
  }
  if (AskOne(m_impl->scene, origin, dir))
    return true;
  // Only a ray going down can meet a triangle facing straight up from its front.
  return m_impl->upScene && dir.z < 0.0f && AskOne(m_impl->upScene, origin, dir);
}

namespace {

// The rays from origin(0) .. origin(n - 1) along dir through the scene as coherent streams;
// blocked[i] for each. origin(i) gives the i-th origin as the first row of its ray.
// `up` is the index of the triangles facing straight up (or nullptr), asked for the rays the first
// leaves free when they go down.
template <class OriginAt>
void AskStream(RTCScene scene, RTCScene up, std::size_t n, OriginAt origin, const Point& dir, unsigned char* blocked) {
  // Parallel rays from nearby points: the stream traverses the index for them together.
  RTCIntersectContext context;
  rtcInitIntersectContext(&context);
  context.flags = RTC_INTERSECT_CONTEXT_FLAG_COHERENT;
  // The second and third rows, the same for every ray of the call.
  const Float4 dirRow = {dir.x, dir.y, dir.z, 0.0f}, farRow = FarRow();
  // The rays go to the library a block at a time from a buffer on the stack: callers ask a
  // window's few dozen rays at a time, thousands of times, and a heap buffer per call costs more
  // than filling the rays.
  constexpr std::size_t kChunk = 256;
  std::array<RTCRay, kChunk> rays;
  for (std::size_t at = 0; at < n; at += kChunk) {
    const std::size_t m = std::min(kChunk, n - at);
    // Each ray is three row stores. Whether every origin was finite is summed without a branch per
    // ray (v - v is not a number for a v that is not finite, and the sum keeps it).
    Float4 notFinite = {};
    for (std::size_t i = 0; i < m; ++i) {
      const Float4 o = origin(at + i);
      notFinite += o - o;
      WriteRay(rays[i], o, dirRow, farRow);
    }
    const float sum = notFinite[0] + notFinite[1] + notFinite[2];
    const bool allFinite = sum == sum;
    if (!allFinite)
      for (std::size_t i = 0; i < m; ++i)
        if (!IsFinite(Point{rays[i].org_x, rays[i].org_y, rays[i].org_z})) {
          // Left out: a far distance below the near one makes the traversal skip the ray.
          rays[i].tnear = 1.0f;
          rays[i].tfar = 0.0f;
        }
    rtcOccluded1M(scene, &context, rays.data(), static_cast<unsigned>(m), sizeof(RTCRay));
    // An occluded ray's far distance is minus infinity; a ray left out (near distance 1) is free.
    for (std::size_t i = 0; i < m; ++i)
      blocked[at + i] = rays[i].tfar < 0.0f ? 1 : 0;
    if (!allFinite)
      for (std::size_t i = 0; i < m; ++i)
        if (rays[i].tnear != 0.0f)
          blocked[at + i] = 0;
    if (up && dir.z < 0.0f) {
      // The rays still free, again through the index of the triangles facing up; the others are
      // left out.
      for (std::size_t i = 0; i < m; ++i)
        if (blocked[at + i] || rays[i].tnear != 0.0f) {
          rays[i].tnear = 1.0f;
          rays[i].tfar = 0.0f;
        } else {
          rays[i].tfar = std::numeric_limits<float>::infinity();
        }
      rtcOccluded1M(up, &context, rays.data(), static_cast<unsigned>(m), sizeof(RTCRay));
      for (std::size_t i = 0; i < m; ++i)
        if (rays[i].tnear == 0.0f && rays[i].tfar < 0.0f)
          blocked[at + i] = 1;
    }
  }
}

} // namespace

bool TriangleMesh::CanAskAlong(const Point& dir) const { return m_impl && m_kept > 0 && IsDirection(dir); }

void TriangleMesh::AreRaysBlocked(std::span<const Point> origins, const Point& dir, std::span<unsigned char> blocked) const {
  const std::size_t n = std::min(origins.size(), blocked.size());
  if (!CanAskAlong(dir)) {
    std::fill(blocked.begin(), blocked.begin() + static_cast<std::ptrdiff_t>(n), 0);
    return;
  }
  AskStream(m_impl->scene, m_impl->upScene, n, [&](std::size_t i) { return OriginRow(origins[i]); }, dir, blocked.data());
}

void TriangleMesh::AreRaysBlocked(const double* x, std::size_t stride, std::size_t count, const Point& dir,
                                  std::span<unsigned char> blocked) const {
  const std::size_t n = std::min(count, blocked.size());
  if (!CanAskAlong(dir) || x == nullptr) {
    std::fill(blocked.begin(), blocked.begin() + static_cast<std::ptrdiff_t>(n), 0);
    return;
  }
  const auto* first = reinterpret_cast<const unsigned char*>(x);
  AskStream(
      m_impl->scene, m_impl->upScene, n,
      [&](std::size_t i) { return OriginRow(reinterpret_cast<const double*>(first + i * stride)); },
      dir, blocked.data());
}

} // namespace raycast

