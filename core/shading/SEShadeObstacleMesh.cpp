// SEShadeObstacleMesh.cpp - the shade cache's one triangle mesh of all registered obstacles:
// counting, the outlines' cap triangulation, writing and indexing.
//
// Counting and writing go through the same tests of each obstacle (UsableFace, UsablePrism), so
// the mesh holds exactly what was counted: faces without area or with a coordinate that is not
// finite, and prisms whose outline does not triangulate, are in neither.
#include "shading/SEShadeCache.h"

#include "model/SEBuildingOutline.h"
#include "model/SEComplexObject3d.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"
#include "cad/AcGeTol.h"
#include "draftkernel/X3DFace.h"
#include "draftkernel/XPolygonEx.h"
#include "draftkernel/XPushPrec.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Distance tolerance of the outline triangulation (model units).
constexpr double kTriangulateDistTol = 1e-6;
// Arcs of a prism's outline become straight pieces no farther than this from the arc (model units:
// 1 cm in a calculation in metres).
constexpr double kArcChordTol = 0.01;

bool IsFinite(const XPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// The corners a face gives the mesh: 3 for a triangle (X3DFace::IsTriangle, tolerant: its distinct
// corners in order), else its 4 corners. False for a face with a coordinate that is not finite or
// without area.
bool UsableFace(const X3DFace& f, XPoint (&out)[4], int& n) {
  for (int i = 0; i < 4; ++i)
    if (!IsFinite(f[i]))
      return false;
  n = 0;
  if (f.IsTriangle(1)) {
    const int count = (f.GetFlags() & X3DFace::kTriangle) ? 3 : 4;
    for (int i = 0; i < count; ++i)
      if (n == 0 || !f[i].IsEqual(out[n - 1]))
        out[n++] = f[i];
    while (n > 1 && out[n - 1].IsEqual(out[0]))
      --n;
    if (n != 3)
      return false;
  } else {
    for (int i = 0; i < 4; ++i)
      out[i] = f[i];
    n = 4;
  }
  auto twice = [](const XPoint& a, const XPoint& b, const XPoint& c) { return (b - a).Cross(c - a).Length(); };
  const double area = twice(out[0], out[1], out[2]) + (n == 4 ? twice(out[0], out[2], out[3]) : 0.0);
  return area > 0.0;
}

// A prism's plan outline (arcs as chords), bottom and top elevation and its cap triangulation.
struct SPrism {
  std::vector<AcGePoint2d> outline;
  double z0 = 0.0, z1 = 0.0;
  std::vector<AcGePoint2d> unique;
  std::vector<unsigned> indices;
};

// False for a prism with fewer than three points, a value that is not finite, or an outline that
// gives no triangle.
bool UsablePrism(const SEBuildingOutline& o, SPrism& p) {
  p.z0 = o.GetBottom();
  p.z1 = o.GetBottom() + o.GetHeight();
  if (!std::isfinite(p.z0) || !std::isfinite(p.z1))
    return false;
  XPoly2D poly = o.GetOutline();
  for (size_t i = 0; i < poly.GetCount(); ++i)
    if (!IsFinite(poly[i]))
      return false;
  if (poly.HasArc())
    poly.Disperse1(kArcChordTol);
  p.outline.clear();
  for (size_t i = 0; i < poly.GetCount(); ++i)
    p.outline.emplace_back(poly[i].x, poly[i].y);
  if (p.outline.size() < 3)
    return false;
  SEShadeCache::TriangulateOutline(p.outline, p.unique, p.indices);
  return p.indices.size() >= 3;
}

} // namespace

unsigned SEShadeCache::FindOrAddVertex2d(std::vector<AcGePoint2d>& unique, const AcGePoint2d& p) {
  for (size_t i = 0; i < unique.size(); ++i)
    if (unique[i].isEqualTo(p, AcGeContext::gTol))
      return static_cast<unsigned>(i);
  unique.push_back(p);
  return static_cast<unsigned>(unique.size() - 1);
}

void SEShadeCache::TriangulateOutline(const std::vector<AcGePoint2d>& outline, std::vector<AcGePoint2d>& unique,
                                      std::vector<unsigned>& indices) {
  unique.clear();
  indices.clear();
  XPolygonEx polygon;
  for (const AcGePoint2d& p : outline)
    polygon.AppendNode(XPoint(p.x, p.y, 0.0), 1);
  std::vector<XTriangle> triangles;
  {
    const XPushPrec prec(kTriangulateDistTol, AcGeContext::gTol.equalVector());
    polygon.Trianglize(triangles, 0);
  }
  for (const XTriangle& t : triangles)
    for (int k = 0; k < 3; ++k)
      indices.push_back(FindOrAddVertex2d(unique, AcGePoint2d(t[k].x, t[k].y)));
}

void SEShadeCache::CountObstacleMesh(const SEShadeObstacle& o, std::uint64_t& vertexCount, std::uint64_t& triangleCount) {
  if (o.m_kind == SEShadeObstacle::kOutlinePrism) {
    SPrism p;
    if (!UsablePrism(*o.m_pOutline, p))
      return;
    const std::uint64_t n = p.outline.size();
    vertexCount += 2 * n + 2 * p.unique.size();
    triangleCount += 2 * n + 2 * (p.indices.size() / 3);
    return;
  }
  const XList<X3DFace>& faces = o.m_pObject->GetFaces();
  for (int i = 0; i < faces.Length(); ++i) {
    XPoint c[4];
    int n = 0;
    if (!UsableFace(faces[i], c, n))
      continue;
    for (int k = 0; k < n; ++k)
      m_extents.addPoint(c[k].AsPoint());
    vertexCount += static_cast<std::uint64_t>(n);
    triangleCount += n == 3 ? 1 : 2;
  }
}

bool SEShadeCache::MeasureMesh(std::uint64_t& vertexCount, std::uint64_t& triangleCount) {
  m_extents = AcDbExtents();
  vertexCount = triangleCount = 0;
  for (const auto& [key, bands] : m_groups)
    for (const auto& [bk, band] : bands)
      for (const SEShadeObstacle& o : band.m_obstacles)
        CountObstacleMesh(o, vertexCount, triangleCount);
  if (m_extents.isEmpty()) {
    m_origin = XPoint(0.0, 0.0, 0.0);
  } else {
    const AcGePoint3d lo = m_extents.minPoint(), hi = m_extents.maxPoint();
    m_origin = XPoint((lo.x + hi.x) / 2.0, (lo.y + hi.y) / 2.0, (lo.z + hi.z) / 2.0);
  }
  return vertexCount <= UINT_MAX && triangleCount <= UINT_MAX;
}

void SEShadeCache::MeasureObstacleMesh(unsigned& vertexCount, unsigned& triangleCount) {
  std::uint64_t v = 0, t = 0;
  MeasureMesh(v, t);
  vertexCount = static_cast<unsigned>(std::min<std::uint64_t>(v, UINT_MAX));
  triangleCount = static_cast<unsigned>(std::min<std::uint64_t>(t, UINT_MAX));
}

XPoint SEShadeCache::ToMeshPoint(const XPoint& world) const { return (world - m_origin) * kMeshScale; }

void SEShadeCache::WriteObstacleMesh(const SEShadeObstacle& o, unsigned& v, unsigned& t) {
  auto vertex = [this, &v](const XPoint& p) {
    const XPoint m = ToMeshPoint(p);
    m_mesh.SetVertex(v++, m.x, m.y, m.z);
  };
  if (o.m_kind == SEShadeObstacle::kOutlinePrism) {
    SPrism p;
    if (!UsablePrism(*o.m_pOutline, p))
      return;
    const unsigned n = static_cast<unsigned>(p.outline.size());
    // Side walls: bottom B_k at v + 2k, top T_k at v + 2k + 1; the wall from point k - 1 to k.
    const unsigned walls = v;
    for (unsigned k = 0; k < n; ++k) {
      vertex(XPoint(p.outline[k].x, p.outline[k].y, p.z0));
      vertex(XPoint(p.outline[k].x, p.outline[k].y, p.z1));
    }
    for (unsigned k = 0; k < n; ++k) {
      const unsigned prev = k == 0 ? n - 1 : k - 1;
      const unsigned bp = walls + 2 * prev, tp = bp + 1, bk = walls + 2 * k, tk = bk + 1;
      m_mesh.SetTriangle(t++, bp, bk, tk);
      m_mesh.SetTriangle(t++, bp, tk, tp);
    }
    // Caps: the bottom's triangles reversed, the top's as triangulated.
    for (const bool bottom : {true, false}) {
      const unsigned base = v;
      for (const AcGePoint2d& q : p.unique)
        vertex(XPoint(q.x, q.y, bottom ? p.z0 : p.z1));
      for (size_t i = 0; i + 2 < p.indices.size(); i += 3) {
        const unsigned i0 = base + p.indices[i], i1 = base + p.indices[i + 1], i2 = base + p.indices[i + 2];
        if (bottom)
          m_mesh.SetTriangle(t++, i2, i1, i0);
        else
          m_mesh.SetTriangle(t++, i0, i1, i2);
      }
    }
    return;
  }
  const XList<X3DFace>& faces = o.m_pObject->GetFaces();
  for (int i = 0; i < faces.Length(); ++i) {
    XPoint c[4];
    int n = 0;
    if (!UsableFace(faces[i], c, n))
      continue;
    const unsigned a = v;
    for (int k = 0; k < n; ++k)
      vertex(c[k]);
    // The faces are stored reversed: a face stops the rays that pass it the way its normal points.
    m_mesh.SetTriangle(t++, a + 2, a + 1, a);
    if (n == 4)
      m_mesh.SetTriangle(t++, a + 3, a + 2, a);
  }
}

void SEShadeCache::BuildShadeObstacleModel() {
  std::uint64_t vc = 0, tc = 0;
  std::string fault;
  if (!MeasureMesh(vc, tc))
    fault = "too many faces";
  else if (!m_mesh.Create(static_cast<unsigned>(vc), static_cast<unsigned>(tc)))
    fault = "out of memory";
  if (fault.empty()) {
    unsigned v = 0, t = 0;
    for (const auto& [key, bands] : m_groups)
      for (const auto& [bk, band] : bands)
        for (const SEShadeObstacle& o : band.m_obstacles)
          WriteObstacleMesh(o, v, t);
    if (v != vc || t != tc)
      fault = StrFormat("%u of %llu vertices, %u of %llu triangles written", v, static_cast<unsigned long long>(vc), t,
                        static_cast<unsigned long long>(tc));
    else if (!m_mesh.Build())
      fault = m_mesh.GetBuildError();
  }
  if (!fault.empty()) {
    m_mesh.Release();
    adsout << StrFormat("\n 环境遮阳遮挡物网格不能建立(%s)，各窗按无遮挡计算.", fault.c_str());
  }
}
