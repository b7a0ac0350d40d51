// ShadeRayBench.cpp - the environment-shading ray test on a district: a 10-storey building with
// windows on its four facades among neighbouring buildings (32-sided prisms) and free 3D objects
// (faceted spheres), over 100 000 triangles in the shade cache's mesh. One ray per window cell and
// light direction (20 directions, those reaching each facade). BM_ShadeRayMesh asks as the shading
// run asks (SEShadeCache::CalcWindowLitRatio): the rays of one window toward one light together, through
// SEShadeRayMesh::AreRaysBlocked, with the mesh's front-face rule and its robust index;
// BM_ShadeRayMeshOneByOne asks the same mesh one ray at a time (SEShadeRayMesh::IsRayBlocked), as the
// run once did.
// BM_RawEmbreeOcclusion casts the same rays one at a time as raw Embree occlusion rays on the same
// triangles (no front-face rule, default scene); BM_RawEmbreeStream the same raw rays a window at a
// time as a coherent stream. Three more raw streams show where the difference goes: with our index's
// settings (BM_RawEmbreeStreamRobustIndex), with our front-face rule as an occlusion filter
// (BM_RawEmbreeStreamFrontFaces), and with both, i.e. the engine set up as ours and asked directly
// (BM_RawEmbreeStreamAsOurs). Every scene is built before anything is timed.
// Target: ours at least 0.9 of the raw rate. The summary lines after the rows read
// ratio_vs_raw_embree=<our rays/s as the run asks over raw rays/s one at a time>, the two ratios of
// like with like (ours one at a time over raw one at a time, ours as a stream over the raw stream),
// then the three set-ups over the plain raw stream and ours over the raw stream set up as ours, all
// from the rows above (their medians with --benchmark_repetitions; on a shared machine use
// --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true, pinned with taskset).
//
// Why ours as a stream stays below 0.9 of the plain raw stream: the front-face rule. Most rays here
// leave the district after a few dozen box tests (6-9 ns a ray in the raw stream), so the library's
// call of an occlusion filter on each candidate hit weighs 15-20 % (the FrontFaces row read 0.79-0.83,
// the RobustIndex row 0.94-0.99, AsOurs 0.75-0.79 of the plain raw stream, one core at load 12-14), and
// a filter that accepts every hit costs the same as the rule: the price is the call, not the test.
// Ours asks the same engine for the same rays through its own layers at 0.70-0.97 of AsOurs (four
// runs at load 9-14; the rays' own set-up is a few nanoseconds a ray against the engine's 6-9). Ways round
// the filter tried on this district (one core, load 6-10): the triangles in 31 geometries by the
// direction of their normals, each with a ray-mask bit, so that groups facing away are masked out and
// groups facing the light need no filter - every one of the 4000 window-light batches met a group
// whose normals straddle the light's grazing plane, so every batch still needs the filter on its
// hits (a filter belongs to a geometry or to the whole query, not to a ray's mask); the nearest
// hit without a filter, the filtered question asked again only for the rays whose nearest hit faces
// away (88 of 249 600 rays): 0.84 of the raw stream against 0.79 for the filtered stream in the same
// run, within the noise, at the cost of the early stop; packets of 16 rays (rtcOccluded16) instead of
// the stream: 0.55-0.6 of the stream. The library's own back-face culling is a build option the
// system's library lacks (its device property reads 0).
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

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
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

// The shade mesh's front-face rule, written as the mesh's own filter is: a hit stands only where
// the ray runs against the triangle's geometric normal.
void FrontFacesOnly(const RTCFilterFunctionNArguments* args) {
  for (unsigned i = 0; i < args->N; ++i) {
    if (args->valid[i] == 0)
      continue;
    const float d = RTCHitN_Ng_x(args->hit, args->N, i) * RTCRayN_dir_x(args->ray, args->N, i) +
                    RTCHitN_Ng_y(args->hit, args->N, i) * RTCRayN_dir_y(args->ray, args->N, i) +
                    RTCHitN_Ng_z(args->hit, args->N, i) * RTCRayN_dir_z(args->ray, args->N, i);
    if (!(d < 0.0f))
      args->valid[i] = 0;
  }
}

// The same triangles in an Embree scene of their own, queried with occlusion rays: by default a
// plain scene (no front-face rule, default index); for the rows that show where our time goes, with
// our index's settings (robust, high quality) or with the same front-face rule as an occlusion
// filter.
class RawEmbree {
public:
  struct Setup {
    bool robustIndex = false; // robust traversal, high-quality build, as the shade mesh's index
    bool frontFaces = false;  // the shade mesh's front-face rule as an occlusion filter
  };
  RawEmbree(const SEShadeRayMesh& mesh, Setup setup) {
    m_device = rtcNewDevice(nullptr);
    m_scene = rtcNewScene(m_device);
    if (setup.robustIndex) {
      rtcSetSceneFlags(m_scene, RTC_SCENE_FLAG_ROBUST);
      rtcSetSceneBuildQuality(m_scene, RTC_BUILD_QUALITY_HIGH);
    }
    RTCGeometry g = rtcNewGeometry(m_device, RTC_GEOMETRY_TYPE_TRIANGLE);
    auto* v = static_cast<float*>(rtcSetNewGeometryBuffer(g, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, 12,
                                                          mesh.GetVertices().size()));
    auto* t = static_cast<unsigned*>(rtcSetNewGeometryBuffer(g, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, 12,
                                                             mesh.GetTriangles().size()));
    for (std::size_t i = 0; i < mesh.GetVertices().size(); ++i) {
      v[3 * i] = mesh.GetVertices()[i].x;
      v[3 * i + 1] = mesh.GetVertices()[i].y;
      v[3 * i + 2] = mesh.GetVertices()[i].z;
    }
    for (std::size_t i = 0; i < mesh.GetTriangles().size(); ++i) {
      t[3 * i] = mesh.GetTriangles()[i].a;
      t[3 * i + 1] = mesh.GetTriangles()[i].b;
      t[3 * i + 2] = mesh.GetTriangles()[i].c;
    }
    if (setup.frontFaces)
      rtcSetGeometryOccludedFilterFunction(g, FrontFacesOnly);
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
    for (std::size_t i = 0; i < b.origins.size(); ++i) {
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
    RTCRay r{};
    r.org_x = float(o.x), r.org_y = float(o.y), r.org_z = float(o.z);
    r.dir_x = float(-light.x), r.dir_y = float(-light.y), r.dir_z = float(-light.z);
    r.tfar = std::numeric_limits<float>::infinity();
    r.mask = 0xFFFFFFFFu;
    rtcOccluded1(m_scene, &ctx, &r);
    return r.tfar < 0.0f;
  }

private:
  RTCDevice m_device = nullptr;
  RTCScene m_scene = nullptr;
  mutable std::vector<RTCRay> m_stream;
};

const RawEmbree& TheRaw() {
  static const RawEmbree raw(TheDistrict().Mesh(), {});
  return raw;
}
const RawEmbree& TheRawRobustIndex() {
  static const RawEmbree raw(TheDistrict().Mesh(), {.robustIndex = true});
  return raw;
}
const RawEmbree& TheRawFrontFaces() {
  static const RawEmbree raw(TheDistrict().Mesh(), {.frontFaces = true});
  return raw;
}
const RawEmbree& TheRawAsOurs() {
  static const RawEmbree raw(TheDistrict().Mesh(), {.robustIndex = true, .frontFaces = true});
  return raw;
}

int CastOurs() {
  int blocked = 0;
  std::vector<unsigned char> answers;
  for (const District::Batch& b : TheDistrict().Batches()) {
    TheDistrict().Mesh().AreRaysBlocked(b.origins, b.light, answers);
    for (unsigned char a : answers)
      blocked += a;
  }
  return blocked;
}

int CastOursOneByOne() {
  int blocked = 0;
  for (const District::Ray& r : TheDistrict().Rays())
    blocked += TheDistrict().Mesh().IsRayBlocked(r.origin, r.light) ? 1 : 0;
  return blocked;
}

int CastRaw() {
  int blocked = 0;
  for (const District::Ray& r : TheDistrict().Rays())
    blocked += TheRaw().Occluded(r.origin, r.light) ? 1 : 0;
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
int CastRawStreamFrontFaces() { return CastRawStreamOf(TheRawFrontFaces()); }
int CastRawStreamAsOurs() { return CastRawStreamOf(TheRawAsOurs()); }

// Rays per second of each benchmark, from the rows the library reports: the median of the
// repetitions where there are several (--benchmark_repetitions), else the one row.
std::map<std::string, double> g_rate, g_median;

double Rate(const char* name) {
  const auto m = g_median.find(name);
  if (m != g_median.end())
    return m->second;
  const auto r = g_rate.find(name);
  return r != g_rate.end() ? r->second : 0.0;
}

void Rays(benchmark::State& state, int (*cast)()) {
  // The district and the raw scenes are built here, before the timed loop.
  const double rays = static_cast<double>(TheDistrict().Rays().size());
  TheRaw();
  TheRawRobustIndex();
  TheRawFrontFaces();
  TheRawAsOurs();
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

void BM_RawEmbreeStreamFrontFaces(benchmark::State& state) { Rays(state, CastRawStreamFrontFaces); }
BENCHMARK(BM_RawEmbreeStreamFrontFaces)->Unit(benchmark::kMillisecond);

void BM_RawEmbreeStreamAsOurs(benchmark::State& state) { Rays(state, CastRawStreamAsOurs); }
BENCHMARK(BM_RawEmbreeStreamAsOurs)->Unit(benchmark::kMillisecond);

class Rows : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      const auto c = r.counters.find("items_per_second");
      if (r.error_occurred || c == r.counters.end())
        continue;
      if (r.run_type == Run::RT_Iteration)
        g_rate[r.run_name.function_name] = c->second.value;
      else if (r.aggregate_name == "median")
        g_median[r.run_name.function_name] = c->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

// a / b, or 0 where a row is missing.
double Over(double a, double b) { return a > 0 && b > 0 ? a / b : 0.0; }

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Rows rows;
  benchmark::RunSpecifiedBenchmarks(&rows);
  benchmark::Shutdown();
  const double ours = Rate("BM_ShadeRayMesh"), single = Rate("BM_ShadeRayMeshOneByOne");
  const double raw = Rate("BM_RawEmbreeOcclusion"), stream = Rate("BM_RawEmbreeStream");
  const double robust = Rate("BM_RawEmbreeStreamRobustIndex"), front = Rate("BM_RawEmbreeStreamFrontFaces");
  const double asOurs = Rate("BM_RawEmbreeStreamAsOurs");
  if (ours > 0 && raw > 0) {
    std::printf("triangles %u, rays %zu (blocked counts may differ: raw counts back faces too)\n",
                TheDistrict().Mesh().GetTriangleCount(), TheDistrict().Rays().size());
    std::printf("rays/s ours %.0f (one at a time %.0f)  raw embree %.0f (stream %.0f), from the rows above%s\n", ours,
                single, raw, stream, g_median.empty() ? "" : " (medians)");
    std::printf("ratio_vs_raw_embree=%.3f (ours as the run asks over raw one at a time); like with like: one at a "
                "time %.3f, stream over the raw stream %.3f\n",
                ours / raw, single / raw, Over(ours, stream));
  }
  if (stream > 0 && asOurs > 0)
    std::printf("raw stream with our index %.3f, with our front-face rule %.3f, with both %.3f of the plain raw "
                "stream; ours over the raw stream set up as ours %.3f\n",
                Over(robust, stream), Over(front, stream), Over(asOurs, stream), Over(ours, asOurs));
  return 0;
}
