// ShadeRayBench.cpp - the environment-shading rays of a district against raw Embree on the same
// triangles: a 10-storey building with windows on its four facades among neighbouring buildings
// (32-sided prisms) and free 3D objects (faceted spheres), over 200 000 triangles in the shade
// cache's mesh, one ray per window cell and light direction (20 directions, those reaching each
// facade).
//
// Run it on one core, as anyone repeats it:
//
//     taskset -c 2 build/bin/ShadeRayBench
//
// It prints the district's size and the two ratios the shading run is held to (target: 0.9 each),
// ours over raw Embree's rays per second on the same triangles:
//   - stream: the rays of one window toward one light asked together, as the shading run asks
//     (SEShadeCache::CalcWindowLitRatio -> SEShadeRayMesh::AreRaysBlocked), against the same rays
//     as one raw coherent stream per window (rtcOccluded1M);
//   - one at a time: SEShadeRayMesh::IsRayBlocked against raw rtcOccluded1, ray by ray.
// Raw Embree is the library as a plain caller sets it up: a default scene, no front-face rule,
// answering whether any triangle is ahead, each ray record cleared and its fields set one by one.
// Beside those two, the program prints the same two ratios like with like: raw over the triangles
// ours keeps (each triangle the shade cache gives again indexed once, none of no area) with its ray
// records written as rows, as ours writes them, so that what is left between the two is what the
// front-face rule and the robust index cost (BM_RawEmbreeSameWorkStream and
// BM_RawEmbreeSameWorkOcclusion are its rows).
// Ours answers whether a triangle is met from its front,
// on a robust index (TriangleMesh.h). Each ratio is the median over interleaved rounds (default 11,
// --rounds=N) of ours and raw timed back to back in the same round, each side in the thread's CPU
// time of enough passes to last a fifth of a second, the order of the two sides alternating from
// round to round; the lowest and highest round follow. On a loaded machine the rounds spread; the
// median of a pinned run is the figure.
//
// --benchmark_filter=... runs the Google Benchmark rows instead (BM_ShadeRayMesh,
// BM_ShadeRayMeshOneByOne, BM_RawEmbreeStream, BM_RawEmbreeOcclusion, and
// BM_RawEmbreeStreamRobustIndex: the raw stream on an index built as ours, robust and of high
// quality, which shows what the index alone costs).
//
// What the front-face rule costs. The rule is an occlusion filter on the hit's geometric normal,
// called for the hits of a packet of rays together, a lane array per coordinate, tested four lanes
// at a time. The library as Debian ships it culls no back faces
// (RTC_DEVICE_PROPERTY_BACKFACE_CULLING_ENABLED is 0; no other build of it is packaged), and it
// tests a geometry's ray mask only once a triangle of it is hit, so nothing in one scene can leave a
// back face out before the traversal reaches it. The robust index is needed: without it the mesh's
// own test of rays aimed at shared edges fails (such a ray gets another answer in a stream than
// alone). The library pairs its watertight triangle test with the robust traversal in every index
// it offers (Embree 3.13.5: the Pluecker kernels of bvh4/bvh8.triangle4v and .triangle4i are built
// with the robust traversal only, the fast traversal only with the Moeller test, and neither
// tri_accel nor tri_traverser in the device's configuration parts them), so the watertight test
// cannot be had without the robust traversal. Where the gap to raw Embree comes from, measured with
// builds of the mesh's layer that leave one part out, against the same raw baseline (median of 3
// runs of --rounds=3, the builds alternating run by run, taskset -c 2, load average 14-16), stream
// / one at a time:
//   the layer as it is                                           0.826 / 0.976
//   without the filter (back faces block too: wrong answers)     0.868 / 1.070
//   without the robust index                                     0.857 / 1.167
//   neither                                                      0.949 / 1.176
//   neither, the index of default quality (raw's own index)      0.865 / 1.217
// and again on the quiet machine (three alternating runs of --rounds=5 each, load average 2-3),
// stream only, one build with switches for the parts: all of them 0.848-0.859, without the filter
// 0.931-0.946, without the robust index 0.897-0.918, neither 0.963-1.003. The filter's own code is
// under 1 % of the stream's samples (perf); its cost is the library's work around each call, and
// the calls come from back faces as much as from the hits that stand: the traversal of an occlusion
// ray visits a node's children in no order, so the face by which a ray leaves an obstacle is often
// tested before the one by which it entered. Per pass over the district: 5217 filter calls on
// 35 043 hit lanes, 15 056 of them back faces at 10-100 m, as the mesh was; 3782 calls on 29 948
// lanes with each repeated triangle indexed once; 2211 calls on 23 890 lanes (3903 back faces, all
// but 40 of them walls) with the flat roofs indexed apart too.
//
// What the layer does about it (both kept, both leave every answer as it was):
//   - a triangle given twice (the shade cache meshes an obstacle once for each facade it stands
//     before: 234 312 triangles -> 123 496) is indexed once: on the quiet machine stream 0.813-0.847
//     against 0.750-0.795, one at a time 0.940-0.975 against 0.974-0.990 (four alternating runs of
//     --rounds=7); under load, earlier, the gain had been lost in the rounds' spread;
//   - the triangles that face straight up (flat roofs: corners at one height, normal up by a margin
//     the library's single-precision normal cannot turn round; 18 480 of the 123 496) are indexed
//     apart and asked only for rays going down: a ray climbing toward the sun meets them from
//     behind, yet tested and filtered every roof it passed under. Stream 0.913-0.937 against
//     0.881-0.895 for the build before, one at a time 1.239-1.383 against 1.293-1.484 (four
//     alternating runs of --rounds=7, quiet). Asked alone, the ray must be written again from the
//     points for the second index: a copy kept across the first call was stored in halves and one
//     at a time fell from 8.1 to 13.0 ms a pass (the store waits below).
//
// How a ray record is written matters as much as the index. The layer writes each record as the
// library loads it, three rows of four lanes (origin and near distance; direction and time; far
// distance, mask, id and flags); raw's plain set-up, field by field, makes the library's row loads
// wait for the stores to drain. That is why ours one at a time is at or above raw's rate: raw with
// its rays written as rows too (a build of this program changed only there) takes 9.7 ms a pass
// instead of 11.5 ms one at a time, and ours over it is 0.72-0.75 one at a time (stream 0.86-0.88:
// in the stream, raw's rows were no faster), three runs of --rounds=5, load average 6-8. The rule
// and the robust index are what that 0.72-0.75 leaves.
//
// Tried, measured, and not kept (same district, same raw baseline):
//   - a scene per light holding only the triangles that face it, no filter: building the index of
//     one light's 117 156 front faces takes 26 ms (low quality) to 38 ms on one thread, while all
//     the rays toward one light take about 0.1 ms; enabling and disabling geometries per light
//     needs the same commit, i.e. the same rebuild, and a scene changed per light could not be
//     asked from several threads at once;
//   - triangles grouped by the octant of their normal, each group an indexed scene of its own,
//     instanced with a ray-mask bit each and the group facing away from the ray masked out (the
//     instance mask is tested before the group's tree is entered): every other group's tree spans
//     the whole district and is traversed too: stream 0.18, one at a time 0.28;
//   - triangles grouped by normal with a ray-mask bit each in one scene: a masked hit costs what a
//     rejected one does;
//   - asking first with no rule (an empty filter in the intersection context) and again, with the
//     rule, for the rays met by anything: the met rays are the costly ones (they go down to the
//     leaves), one at a time 0.62 against 0.80 for the first pass alone;
//   - the rays as 16-wide packets (rtcOccluded16) or as a stream of lane arrays (rtcOccludedNp),
//     rays whose shared fields stay from call to call, and the finiteness tests made on the bits:
//     no change beyond the rounds' spread; 16-wide packets tried again with the rows written
//     (taskset -c 2, --rounds=3, three runs each, alternating): stream 0.50-0.55 against 0.65-0.67;
//     packets of the library's own width (16 lanes here), aligned, as one coherent stream of
//     packets (rtcOccludedNM, which the library traverses as they are instead of gathering ray
//     records into packets): stream 0.71-0.73 against 0.89-0.90 (quiet, two runs of --rounds=5);
//   - triangles sharing an edge paired into quads (RTC_GEOMETRY_TYPE_QUAD, 123 480 quads): stream
//     0.703 and 0.709 against 0.803 and 0.605;
//   - a 4-wide tree (tri_accel=bvh4.triangle4v): stream 0.750 and 0.867 against 0.826 and 0.820;
//     with spatial splits too (tri_builder=sah_fast_spatial) 0.768 against 0.826, one at a time
//     0.753; medium build quality: stream 0.714-0.751 against 0.654-0.715, low: 0.586; the compact
//     robust index (RTC_SCENE_FLAG_COMPACT too): stream 0.686-0.760 against 0.842-0.900, one at a
//     time 0.905-1.046 against 1.347-1.428 (three alternating runs of --rounds=3, load 19);
//   - spatial splits in the robust 8-wide index (tri_builder=sah_fast_spatial; the robust flag
//     otherwise builds without them, whatever the build quality): wrong answers, 2676 rays
//     blocked instead of 19 987 (4106 without the filter); with the fast index they are right;
//   - the device at frequency_level=simd512: the kernels are AVX-512 already (verbose=2 names
//     avx512::BVH8Triangle4vIntersector1Pluecker and the like; raw's default device picks the same
//     ISA), stream 0.832-0.861 against 0.848-0.859; narrower kernels for ours alone (the packets
//     narrower, each filter call cheaper): max_isa=avx2 0.809-0.819, frequency_level=simd128
//     0.882-0.900 and one at a time 1.09-1.10, against 0.921-0.948 and 1.37-1.38;
//   - the stream's ray buffer aligned to 64 bytes, at offsets 0, 16, 32 and 48: 0.791-0.847, in
//     no order; thread-local instead of on the stack: stream 0.662-0.718 against 0.645-0.700; huge
//     pages asked of the library (hugepages=1; none were granted): 0.798-0.853 against
//     0.759-0.827; the stream without the coherent flag: 0.291;
//   - the stream's rays written as raw writes them (cleared, then field by field): stream
//     0.690-0.746 against 0.751-0.823 for the rows (four alternating runs of --rounds=5).
//
// Figures of `taskset -c 2 build/bin/ShadeRayBench` (11 rounds) on the shared 8-core machine at
// the end, quiet (load average under 2, nothing else running): three runs, stream 0.926, 0.928,
// 0.942 (rounds 0.900-1.560), one at a time 1.377, 1.336, 1.378 (rounds 1.241-1.525); the build
// before the two changes above, run alternately with this one: stream 0.816-0.837 against
// 0.927-0.937, one at a time 1.363-1.397 against 1.181-1.365. Under load (load average 8-10 from
// other builds) three runs gave stream 0.924, 0.891, 0.922 and one at a time 0.949, 0.932, 1.373:
// the stream's margin over 0.9 is a few hundredths, and a loaded run can fall below it. One at a
// time moves between two levels from one period to the next (raw's rate with it: about 1.0 and
// about 1.35 for the same build), both above 0.9. Instruction counts under valgrind
// --tool=callgrind (load-independent, but blind to the stores' waits above; valgrind offers no
// AVX-512, so the library picks other kernels there than natively), inclusive counts per pass over
// the district: stream 25.9 M ours against 22.6 M raw (0.87; 29.9 M before), one at a time 106.4 M
// against 77.0 M (0.72; 105.3 M before). Both ratios reach 0.9 on one quiet core.
#include "model/SEBuildingOutline.h"
#include "model/SEComplexObject3d.h"
#include "model/SEPoly3dWithGrids.h"
#include "model/SEWindow.h"
#include "shading/SEShadeCache.h"

#include "cad/AcDbPolyline.h"
#include "cad/AcGeMatrix3d.h"
#include "draftkernel/X3DFace.h"

#include <benchmark/benchmark.h>
#include <embree3/rtcore.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

class District {
public:
  District() { Build(); }

  struct Ray {
    XPoint origin; // mesh units
    XPoint light;  // the way the light travels
  };
  // The rays of one window toward one light.
  struct Batch {
    XPoint light;
    std::vector<XPoint> origins; // mesh units
  };
  const std::vector<Ray>& Rays() const { return m_rays; }
  const std::vector<Batch>& Batches() const { return m_batches; }
  const SEShadeRayMesh& Mesh() const { return m_cache.GetRayMesh(); }

private:
  // A neighbour: a regular polygon of `sides` corners, counter-clockwise, radius r about (x, y).
  class Prism : public SEBuildingOutline {
  public:
    Prism(double x, double y, double r, double height, int sides) {
      for (int k = 0; k < sides; ++k) {
        const double a = 2 * kPi * k / sides;
        m_outline.AppendNode(XPoint(x + r * std::cos(a), y + r * std::sin(a)));
      }
      m_outline.SetClosed(true);
      m_dBottom = 0.0;
      m_dHeight = height;
    }
  };

  // A faceted sphere: `lon` x `lat` quadrilaterals (triangles at the poles), outward.
  static SEComplexObject3d* Sphere(const XPoint& c, double r, int lon, int lat) {
    auto* o = new SEComplexObject3d;
    auto at = [&](int i, int j) {
      const double th = kPi * j / lat - kPi / 2, ph = 2 * kPi * i / lon;
      return XPoint(c.x + r * std::cos(th) * std::cos(ph), c.y + r * std::cos(th) * std::sin(ph), c.z + r * std::sin(th));
    };
    for (int j = 0; j < lat; ++j)
      for (int i = 0; i < lon; ++i) {
        const XPoint a = at(i, j), b = at(i + 1, j), cc = at(i + 1, j + 1), d = at(i, j + 1);
        if (j == 0)
          o->AddFace(new X3DFace(a, cc, d));
        else if (j == lat - 1)
          o->AddFace(new X3DFace(a, b, cc));
        else
          o->AddFace(new X3DFace(a, b, cc, d));
      }
    return o;
  }

  // A window of w x h on the facade whose outward normal is turned `turn` from -Y (south), with its
  // lower left corner `along` metres along the facade and `up` above the ground, the facade at
  // `depth` from the building's centre.
  SEWindow* Window(double turn, double depth, double along, double up, double w, double h) {
    auto* win = new SEWindow;
    AcDbPolyline p;
    const double pts[4][2] = {{along, up}, {along + w, up}, {along + w, up + h}, {along, up + h}};
    for (unsigned i = 0; i < 4; ++i)
      p.addVertexAt(i, AcGePoint2d(pts[i][0], pts[i][1]));
    p.setClosed(true);
    p.setElevation(0.0);
    AcGeMatrix3d m;
    m.setToRotation(kPi / 2, AcGeVector3d::kXAxis); // plan (x, y) -> (x, 0, y), facing -Y
    p.transformBy(m);
    m.setToTranslation(AcGeVector3d(0.0, -depth, 0.0));
    p.transformBy(m);
    m.setToRotation(turn, AcGeVector3d::kZAxis);
    p.transformBy(m);
    win->SetPolygon(p);
    m_windows.emplace_back(win);
    return win;
  }

  void Build() {
    // The designed building: 40 x 40 m, 10 storeys of 3 m, 10 windows of 1.5 x 1.5 m per storey
    // and facade.
    for (int f = 0; f < 4; ++f)
      for (int s = 0; s < 10; ++s)
        for (int k = 0; k < 10; ++k)
          m_cache.AddWindow(Window(f * kPi / 2, 20.0, -19.0 + 3.8 * k, 0.9 + 3.0 * s, 1.5, 1.5));
    // Neighbours on a 25 x 25 grid of 30 m, the middle kept free for the building.
    for (int i = -12; i <= 12; ++i)
      for (int j = -12; j <= 12; ++j) {
        if (std::abs(i) <= 1 && std::abs(j) <= 1)
          continue;
        const double h = 6.0 + 3.0 * ((i * 7 + j * 13 + 100) % 11);
        m_prisms.emplace_back(30.0 * i, 30.0 * j, 9.0, h, 32);
      }
    for (Prism& p : m_prisms)
      m_cache.AddBuildingOutline(p);
    // Trees between them.
    for (int i = -12; i < 12; ++i)
      for (int j = -12; j < 12; j += 2) {
        if (std::abs(i) <= 1 && std::abs(j) <= 1)
          continue;
        m_objects.emplace_back(Sphere(XPoint(30.0 * i + 15.0, 30.0 * j + 15.0, 6.0), 3.0, 12, 8));
      }
    for (auto& o : m_objects)
      m_cache.AddComplexObject(*o);
    m_cache.BuildShadeObstacleModel();
    for (auto& w : m_windows)
      w->SetupGrids();

    // 20 light directions: five azimuths by four altitudes.
    std::vector<XPoint> lights;
    for (int a = 0; a < 5; ++a)
      for (int b = 1; b <= 4; ++b) {
        const double az = (a * 72.0 + 10.0) * kPi / 180.0, alt = b * 15.0 * kPi / 180.0;
        lights.emplace_back(-std::sin(az) * std::cos(alt), std::cos(az) * std::cos(alt), -std::sin(alt));
      }
    for (const auto& [key, bands] : m_cache.GetGroups())
      for (const XPoint& l : lights) {
        if (!(l.Dot(key.m_normal) < 0.0))
          continue;
        for (const auto& [bk, band] : bands)
          for (const SEWindow* w : band.m_windows) {
            Batch b{l, {}};
            for (const SEGridCell& c : w->GetGrids()->GetCells()) {
              m_rays.push_back({m_cache.ToMeshPoint(c.world), l});
              b.origins.push_back(m_rays.back().origin);
            }
            m_batches.push_back(std::move(b));
          }
      }
  }

  SEShadeCache m_cache;
  std::vector<std::unique_ptr<SEWindow>> m_windows;
  std::vector<Prism> m_prisms;
  std::vector<std::unique_ptr<SEComplexObject3d>> m_objects;
  std::vector<Ray> m_rays;
  std::vector<Batch> m_batches;
};

const District& TheDistrict() {
  static const District d;
  return d;
}

// The same triangles in an Embree scene of their own, queried with occlusion rays: by default a
// plain scene (default index); for the row that shows what our index costs, with its settings
// (robust, high quality).
class RawEmbree {
public:
  struct Setup {
    bool robustIndex = false; // robust traversal, high-quality build, as the shade mesh's index
    // Like with like: each triangle given again (corners where an earlier one's are, in the same
    // order) indexed once, as ours indexes them, and each ray record written as three rows of four
    // (origin and near distance; direction and time; far distance, mask, id and flags), as ours
    // writes them.
    bool sameWork = false;
  };
  RawEmbree(const SEShadeRayMesh& mesh, Setup setup) {
    m_device = rtcNewDevice(nullptr);
    m_scene = rtcNewScene(m_device);
    if (setup.robustIndex) {
      rtcSetSceneFlags(m_scene, RTC_SCENE_FLAG_ROBUST);
      rtcSetSceneBuildQuality(m_scene, RTC_BUILD_QUALITY_HIGH);
    }
    m_rows = setup.sameWork;
    const std::vector<raycast::IndexedTriangle> triangles =
        setup.sameWork ? WithoutRepeats(mesh) : mesh.GetTriangles();
    m_triangles = triangles.size();
    RTCGeometry g = rtcNewGeometry(m_device, RTC_GEOMETRY_TYPE_TRIANGLE);
    auto* v = static_cast<float*>(rtcSetNewGeometryBuffer(g, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, 12,
                                                          mesh.GetVertices().size()));
    auto* t = static_cast<unsigned*>(rtcSetNewGeometryBuffer(g, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, 12,
                                                             triangles.size()));
    for (std::size_t i = 0; i < mesh.GetVertices().size(); ++i) {
      v[3 * i] = mesh.GetVertices()[i].x;
      v[3 * i + 1] = mesh.GetVertices()[i].y;
      v[3 * i + 2] = mesh.GetVertices()[i].z;
    }
    for (std::size_t i = 0; i < triangles.size(); ++i) {
      t[3 * i] = triangles[i].a;
      t[3 * i + 1] = triangles[i].b;
      t[3 * i + 2] = triangles[i].c;
    }
    rtcCommitGeometry(g);
    rtcAttachGeometry(m_scene, g);
    rtcReleaseGeometry(g);
    rtcCommitScene(m_scene);
  }
  ~RawEmbree() {
    rtcReleaseScene(m_scene);
    rtcReleaseDevice(m_device);
  }
  // The rays of a batch as one coherent stream; how many are occluded.
  int OccludedStream(const District::Batch& b) const {
    RTCIntersectContext ctx;
    rtcInitIntersectContext(&ctx);
    ctx.flags = RTC_INTERSECT_CONTEXT_FLAG_COHERENT;
    m_stream.resize(b.origins.size());
    if (m_rows) {
      const Row dir = {float(-b.light.x), float(-b.light.y), float(-b.light.z), 0.0f}, far = FarRow();
      for (std::size_t i = 0; i < b.origins.size(); ++i)
        WriteRows(m_stream[i], Row{float(b.origins[i].x), float(b.origins[i].y), float(b.origins[i].z), 0.0f}, dir, far);
    }
    for (std::size_t i = 0; i < b.origins.size() && !m_rows; ++i) {
      RTCRay& r = m_stream[i];
      r = RTCRay{};
      r.org_x = float(b.origins[i].x), r.org_y = float(b.origins[i].y), r.org_z = float(b.origins[i].z);
      r.dir_x = float(-b.light.x), r.dir_y = float(-b.light.y), r.dir_z = float(-b.light.z);
      r.tfar = std::numeric_limits<float>::infinity();
      r.mask = 0xFFFFFFFFu;
    }
    rtcOccluded1M(m_scene, &ctx, m_stream.data(), static_cast<unsigned>(m_stream.size()), sizeof(RTCRay));
    int n = 0;
    for (const RTCRay& r : m_stream)
      n += r.tfar < 0.0f ? 1 : 0;
    return n;
  }
  bool Occluded(const XPoint& o, const XPoint& light) const {
    RTCIntersectContext ctx;
    rtcInitIntersectContext(&ctx);
    RTCRay r;
    if (m_rows) {
      WriteRows(r, Row{float(o.x), float(o.y), float(o.z), 0.0f}, Row{float(-light.x), float(-light.y), float(-light.z), 0.0f},
                FarRow());
    } else {
      r = RTCRay{};
      r.org_x = float(o.x), r.org_y = float(o.y), r.org_z = float(o.z);
      r.dir_x = float(-light.x), r.dir_y = float(-light.y), r.dir_z = float(-light.z);
      r.tfar = std::numeric_limits<float>::infinity();
      r.mask = 0xFFFFFFFFu;
    }
    rtcOccluded1(m_scene, &ctx, &r);
    return r.tfar < 0.0f;
  }
  std::size_t TriangleCount() const { return m_triangles; }

private:
  typedef float Row __attribute__((vector_size(16)));
  static_assert(sizeof(RTCRay) == 3 * sizeof(Row) && offsetof(RTCRay, dir_x) == sizeof(Row) &&
                offsetof(RTCRay, tfar) == 2 * sizeof(Row));
  // The third row of every ray: far distance infinite, every mask bit, id and flags 0.
  static Row FarRow() {
    RTCRay like{};
    like.tfar = std::numeric_limits<float>::infinity();
    like.mask = 0xFFFFFFFFu;
    Row row;
    std::memcpy(&row, &like.tfar, sizeof row);
    return row;
  }
  static void WriteRows(RTCRay& ray, const Row& origin, const Row& dir, const Row& far) {
    auto* at = reinterpret_cast<unsigned char*>(&ray);
    std::memcpy(at, &origin, sizeof origin);
    std::memcpy(at + sizeof(Row), &dir, sizeof dir);
    std::memcpy(at + 2 * sizeof(Row), &far, sizeof far);
  }
  // The mesh's triangles as ours keeps them: less those of no area (corners on one line) and those
  // whose corners lie exactly where an earlier one's do, in the same order (the order of the others
  // kept).
  static std::vector<raycast::IndexedTriangle> WithoutRepeats(const SEShadeRayMesh& mesh) {
    const auto& vs = mesh.GetVertices();
    std::vector<std::pair<std::array<float, 9>, std::size_t>> sorted;
    const auto& ts = mesh.GetTriangles();
    std::vector<unsigned char> repeat(ts.size(), 0);
    for (std::size_t i = 0; i < ts.size(); ++i) {
      const raycast::Point& a = vs[ts[i].a];
      const raycast::Point& b = vs[ts[i].b];
      const raycast::Point& c = vs[ts[i].c];
      const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, wx = c.x - a.x, wy = c.y - a.y, wz = c.z - a.z;
      if (uy * wz - uz * wy == 0.0f && uz * wx - ux * wz == 0.0f && ux * wy - uy * wx == 0.0f) {
        repeat[i] = 1; // no area: ours leaves it out
        continue;
      }
      sorted.push_back({{a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z}, i});
    }
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 1; i < sorted.size(); ++i)
      if (sorted[i].first == sorted[i - 1].first)
        repeat[sorted[i].second] = 1;
    std::vector<raycast::IndexedTriangle> kept;
    for (std::size_t i = 0; i < ts.size(); ++i)
      if (!repeat[i])
        kept.push_back(ts[i]);
    return kept;
  }

  bool m_rows = false;
  std::size_t m_triangles = 0;
  RTCDevice m_device = nullptr;
  RTCScene m_scene = nullptr;
  mutable std::vector<RTCRay> m_stream;
};

const RawEmbree& TheRaw() {
  static const RawEmbree raw(TheDistrict().Mesh(), {});
  return raw;
}
const RawEmbree& TheRawSameWork() {
  static const RawEmbree raw(TheDistrict().Mesh(), {.sameWork = true});
  return raw;
}
const RawEmbree& TheRawRobustIndex() {
  static const RawEmbree raw(TheDistrict().Mesh(), {.robustIndex = true});
  return raw;
}
// Each pass casts every ray once and counts the blocked ones; the district and the scenes are
// looked up once per pass, outside the loops.
int CastOurs() {
  const District& d = TheDistrict();
  const SEShadeRayMesh& mesh = d.Mesh();
  int blocked = 0;
  std::vector<unsigned char> answers;
  for (const District::Batch& b : d.Batches()) {
    mesh.AreRaysBlocked(b.origins, b.light, answers);
    for (unsigned char a : answers)
      blocked += a;
  }
  return blocked;
}

int CastOursOneByOne() {
  const District& d = TheDistrict();
  const SEShadeRayMesh& mesh = d.Mesh();
  int blocked = 0;
  for (const District::Ray& r : d.Rays())
    blocked += mesh.IsRayBlocked(r.origin, r.light) ? 1 : 0;
  return blocked;
}

int CastRaw() {
  const RawEmbree& raw = TheRaw();
  int blocked = 0;
  for (const District::Ray& r : TheDistrict().Rays())
    blocked += raw.Occluded(r.origin, r.light) ? 1 : 0;
  return blocked;
}

int CastRawSameWork() {
  const RawEmbree& raw = TheRawSameWork();
  int blocked = 0;
  for (const District::Ray& r : TheDistrict().Rays())
    blocked += raw.Occluded(r.origin, r.light) ? 1 : 0;
  return blocked;
}

int CastRawStreamOf(const RawEmbree& raw) {
  int blocked = 0;
  for (const District::Batch& b : TheDistrict().Batches())
    blocked += raw.OccludedStream(b);
  return blocked;
}
int CastRawStream() { return CastRawStreamOf(TheRaw()); }
int CastRawStreamRobustIndex() { return CastRawStreamOf(TheRawRobustIndex()); }
int CastRawStreamSameWork() { return CastRawStreamOf(TheRawSameWork()); }

void Rays(benchmark::State& state, int (*cast)()) {
  // The district and the raw scenes are built here, before the timed loop.
  const double rays = static_cast<double>(TheDistrict().Rays().size());
  TheRaw();
  TheRawRobustIndex();
  TheRawSameWork();
  int blocked = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(blocked = cast());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rays));
  state.counters["blocked"] = blocked;
  state.counters["triangles"] = TheDistrict().Mesh().GetTriangleCount();
}

void BM_ShadeRayMesh(benchmark::State& state) { Rays(state, CastOurs); }
BENCHMARK(BM_ShadeRayMesh)->Unit(benchmark::kMillisecond);

void BM_ShadeRayMeshOneByOne(benchmark::State& state) { Rays(state, CastOursOneByOne); }
BENCHMARK(BM_ShadeRayMeshOneByOne)->Unit(benchmark::kMillisecond);

void BM_RawEmbreeOcclusion(benchmark::State& state) { Rays(state, CastRaw); }
BENCHMARK(BM_RawEmbreeOcclusion)->Unit(benchmark::kMillisecond);

void BM_RawEmbreeStream(benchmark::State& state) { Rays(state, CastRawStream); }
BENCHMARK(BM_RawEmbreeStream)->Unit(benchmark::kMillisecond);

void BM_RawEmbreeStreamRobustIndex(benchmark::State& state) { Rays(state, CastRawStreamRobustIndex); }
BENCHMARK(BM_RawEmbreeStreamRobustIndex)->Unit(benchmark::kMillisecond);

void BM_RawEmbreeSameWorkStream(benchmark::State& state) { Rays(state, CastRawStreamSameWork); }
BENCHMARK(BM_RawEmbreeSameWorkStream)->Unit(benchmark::kMillisecond);

void BM_RawEmbreeSameWorkOcclusion(benchmark::State& state) { Rays(state, CastRawSameWork); }
BENCHMARK(BM_RawEmbreeSameWorkOcclusion)->Unit(benchmark::kMillisecond);

// ---- the interleaved comparison the program prints by default ----

// The calling thread's CPU time (s): what the thread ran, not what other processes took from it.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// CPU time (s) of `passes` passes of `cast`.
double Time(int (*cast)(), int passes) {
  const double start = ThreadSeconds();
  int blocked = 0;
  for (int i = 0; i < passes; ++i)
    benchmark::DoNotOptimize(blocked += cast());
  return ThreadSeconds() - start;
}

// Passes of `cast` that last at least `seconds` of CPU time (one pass warms the caches first).
int PassesFor(int (*cast)(), double seconds) {
  Time(cast, 1);
  const double one = std::max(Time(cast, 1), 1e-6);
  return std::max(1, static_cast<int>(std::ceil(seconds / one)));
}

struct Spread {
  double median = 0.0, lowest = 0.0, highest = 0.0;
};

Spread SpreadOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  const double median = n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
  return {median, v.front(), v.back()};
}

// Ours over raw (rays per second, i.e. raw's time over ours) in each of `rounds` rounds, ours and
// raw timed back to back, the first of the two alternating.
Spread Compare(int (*ours)(), int (*raw)(), int rounds) {
  const double kSeconds = 0.2;
  const int oursPasses = PassesFor(ours, kSeconds), rawPasses = PassesFor(raw, kSeconds);
  std::vector<double> ratios;
  for (int r = 0; r < rounds; ++r) {
    double tOurs = 0.0, tRaw = 0.0;
    if (r % 2 == 0) {
      tOurs = Time(ours, oursPasses) / oursPasses;
      tRaw = Time(raw, rawPasses) / rawPasses;
    } else {
      tRaw = Time(raw, rawPasses) / rawPasses;
      tOurs = Time(ours, oursPasses) / oursPasses;
    }
    ratios.push_back(tRaw / tOurs);
  }
  return SpreadOf(ratios);
}

// "--rounds=N" taken out of the arguments; -1 when not given.
int TakeRounds(int& argc, char** argv) {
  int rounds = -1;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--rounds=", 0) == 0)
      rounds = std::atoi(a.c_str() + 9);
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  return rounds;
}

bool AsksForRows(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]).rfind("--benchmark_filter", 0) == 0)
      return true;
  return false;
}

} // namespace

int main(int argc, char** argv) {
  int rounds = TakeRounds(argc, argv);
  // Asked before Initialize, which takes the benchmark options out of the arguments.
  const bool rows = AsksForRows(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (rows) {
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
  }
  benchmark::Shutdown();
  if (rounds < 1)
    rounds = 11;
  TheRaw();
  TheRawSameWork();
  std::printf("district: %u triangles, %zu rays in %zu window-light batches; blocked: ours %d, raw Embree %d "
              "(raw counts back faces too)\n",
              TheDistrict().Mesh().GetTriangleCount(), TheDistrict().Rays().size(), TheDistrict().Batches().size(),
              CastOurs(), CastRawStream());
  const Spread stream = Compare(CastOurs, CastRawStream, rounds);
  const Spread single = Compare(CastOursOneByOne, CastRaw, rounds);
  const Spread sameStream = Compare(CastOurs, CastRawStreamSameWork, rounds);
  const Spread sameSingle = Compare(CastOursOneByOne, CastRawSameWork, rounds);
  std::printf("ours over raw Embree, rays per second, median of %d interleaved rounds (lowest-highest round):\n", rounds);
  std::printf(" raw as a plain caller sets it up: every triangle the shade cache gives (%zu), each ray record cleared\n"
              " and written field by field; target 0.9:\n",
              TheRaw().TriangleCount());
  std::printf("  stream, a window's rays toward one light together: %.3f (%.3f-%.3f)\n", stream.median, stream.lowest,
              stream.highest);
  std::printf("  one at a time:                                     %.3f (%.3f-%.3f)\n", single.median, single.lowest,
              single.highest);
  std::printf(" like with like: raw over the triangles ours keeps (%zu: each repeat once, none of no area), its ray\n"
              " records written as rows as ours writes them; what the front-face rule and the robust index cost:\n",
              TheRawSameWork().TriangleCount());
  std::printf("  stream, a window's rays toward one light together: %.3f (%.3f-%.3f)\n", sameStream.median,
              sameStream.lowest, sameStream.highest);
  std::printf("  one at a time:                                     %.3f (%.3f-%.3f)\n", sameSingle.median,
              sameSingle.lowest, sameSingle.highest);
  return 0;
}
