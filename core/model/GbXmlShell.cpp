// GbXmlShell.cpp - closure and enclosed volume of a shell of planar faces.
#include "model/GbXmlShell.h"

#include "base/StrFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace {

// mm² per m² and mm³ per m³, for messages.
constexpr double kMm2PerM2 = 1.0e6;
constexpr double kMm3PerM3 = 1.0e9;
// Grid (mm) on which two faces' points are compared when looking for a face given twice.
constexpr double kDuplicateGrid = 1.0;

// The loop without the points that repeat the one before (and a last point repeating the first).
std::vector<XPoint> WithoutRepeats(const std::vector<XPoint>& pts) {
  std::vector<XPoint> out;
  for (const XPoint& p : pts)
    if (out.empty() || (p - out.back()).Length() > 0.0)
      out.push_back(p);
  while (out.size() > 1 && (out.back() - out.front()).Length() == 0.0)
    out.pop_back();
  return out;
}

// The signed area (twice) of the triangle a, b, c in a plane.
double Orient(double ax, double ay, double bx, double by, double cx, double cy) {
  return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

// Σ over the fan triangles of a loop of (the triangle's vector area along `axis`) × (the mean of
// `value` over its corners): the flux of a field along `axis` whose size is the linear `value`.
template <class Value> double FanFlux(const std::vector<XPoint>& pts, int axis, Value value) {
  double sum = 0.0;
  for (size_t i = 1; i + 1 < pts.size(); ++i) {
    const XPoint a = pts[0], b = pts[i], c = pts[i + 1];
    const XPoint twice = (b - a).Cross(c - a);
    const double component = axis == 0 ? twice.x : axis == 1 ? twice.y : twice.z;
    sum += component / 2.0 * (value(a) + value(b) + value(c)) / 3.0;
  }
  return sum;
}

} // namespace

XPoint CGbXmlShell::VectorArea(const std::vector<XPoint>& pts) {
  XPoint n(0.0, 0.0, 0.0);
  for (size_t i = 0; i < pts.size(); ++i) {
    const XPoint& a = pts[i];
    const XPoint& b = pts[(i + 1) % pts.size()];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  return n * 0.5;
}

bool CGbXmlShell::SelfIntersects(const std::vector<XPoint>& loop) {
  const std::vector<XPoint> pts = WithoutRepeats(loop);
  const size_t n = pts.size();
  if (n < 4 || n > kShellMaxCrossingSearch)
    return false;
  // Drop the coordinate along which the loop's normal is largest: the loop's shadow on the other
  // two keeps its crossings.
  const XPoint normal = VectorArea(pts);
  const double ax = std::abs(normal.x), ay = std::abs(normal.y), az = std::abs(normal.z);
  const int drop = ax >= ay && ax >= az ? 0 : ay >= az ? 1 : 2;
  std::vector<std::array<double, 2>> p(n);
  double extent = 0.0;
  for (size_t i = 0; i < n; ++i) {
    p[i] = drop == 0 ? std::array<double, 2>{pts[i].y, pts[i].z}
           : drop == 1 ? std::array<double, 2>{pts[i].z, pts[i].x}
                       : std::array<double, 2>{pts[i].x, pts[i].y};
    extent = std::max({extent, std::abs(p[i][0] - p[0][0]), std::abs(p[i][1] - p[0][1])});
  }
  // Orientations smaller than this count as touching, not crossing: only a clear crossing is a fault.
  const double eps = 1.0e-9 * extent * extent;
  auto side = [&](size_t a, size_t b, size_t c) {
    const double o = Orient(p[a][0], p[a][1], p[b][0], p[b][1], p[c][0], p[c][1]);
    return o > eps ? 1 : o < -eps ? -1 : 0;
  };
  for (size_t i = 0; i < n; ++i) {
    const size_t i1 = (i + 1) % n;
    for (size_t j = i + 2; j < n; ++j) {
      const size_t j1 = (j + 1) % n;
      if (j1 == i)
        continue; // the edge before the first one shares its point
      if (side(i, i1, j) * side(i, i1, j1) < 0 && side(j, j1, i) * side(j, j1, i1) < 0)
        return true;
    }
  }
  return false;
}

double CGbXmlShell::FluxAbove(const std::vector<XPoint>& pts, double z0) {
  // The part of the loop at or above z0 (the loop is planar, so the part is one planar loop).
  std::vector<XPoint> part;
  const size_t n = pts.size();
  for (size_t i = 0; i < n; ++i) {
    const XPoint& p = pts[i];
    const XPoint& q = pts[(i + 1) % n];
    const bool pIn = p.z >= z0, qIn = q.z >= z0;
    if (pIn)
      part.push_back(p);
    if (pIn != qIn) {
      const double t = (z0 - p.z) / (q.z - p.z);
      part.push_back(XPoint(p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, z0));
    }
  }
  return FanFlux(part, 2, [z0](const XPoint& p) { return p.z - z0; });
}

bool CGbXmlShell::Closes(std::string* why) const {
  if (m_faces.empty()) {
    if (why)
      *why = "无外围护面";
    return false;
  }
  XPoint sum(0.0, 0.0, 0.0), lo = m_faces[0].pts.empty() ? XPoint() : m_faces[0].pts[0], hi = lo;
  double total = 0.0;
  for (const SShellFace& f : m_faces) {
    const XPoint a = VectorArea(f.pts);
    sum += a;
    total += a.Length();
    for (const XPoint& p : f.pts) {
      lo.x = std::min(lo.x, p.x);
      lo.y = std::min(lo.y, p.y);
      lo.z = std::min(lo.z, p.z);
      hi.x = std::max(hi.x, p.x);
      hi.y = std::max(hi.y, p.y);
      hi.z = std::max(hi.z, p.z);
    }
  }
  // The volume by each of the three fields, measured from the middle of the shell's box: a gap
  // changes a field's volume by its vector area times its distance from where the field is measured,
  // so measured from the middle a gap weighs the same on either side of the building (measured from
  // a corner, a gap at the far end weighed twice as much as one at the near end, and the same file
  // closed or not by where its exporter put its gaps).
  const XPoint mid((lo.x + hi.x) / 2.0, (lo.y + hi.y) / 2.0, (lo.z + hi.z) / 2.0);
  double v[3] = {0.0, 0.0, 0.0};
  for (const SShellFace& f : m_faces) {
    v[0] += FanFlux(f.pts, 0, [&](const XPoint& p) { return p.x - mid.x; });
    v[1] += FanFlux(f.pts, 1, [&](const XPoint& p) { return p.y - mid.y; });
    v[2] += FanFlux(f.pts, 2, [&](const XPoint& p) { return p.z - mid.z; });
  }
  const double vmax = std::max({std::abs(v[0]), std::abs(v[1]), std::abs(v[2])});
  const bool sumsToNothing = sum.Length() <= kShellClosureRel * total;
  const bool fieldsAgree = v[2] > 0.0 && std::abs(v[0] - v[2]) <= kShellClosureRel * vmax &&
                           std::abs(v[1] - v[2]) <= kShellClosureRel * vmax;
  if (sumsToNothing && fieldsAgree)
    return true;
  if (why)
    *why = StrFormat("面矢量和 %.3f m², 面积共 %.3f m², 按 x、y、z 三轴所得体积 %.3f、%.3f、%.3f m³",
                     sum.Length() / kMm2PerM2, total / kMm2PerM2, v[0] / kMm3PerM3, v[1] / kMm3PerM3,
                     v[2] / kMm3PerM3);
  return false;
}

double CGbXmlShell::VolumeAbove(double z0) const {
  double v = 0.0;
  for (const SShellFace& f : m_faces)
    v += FluxAbove(f.pts, z0);
  return v;
}

CGbXmlShell::FaceKey CGbXmlShell::KeyOf(const std::vector<XPoint>& pts) {
  FaceKey key;
  for (const XPoint& p : WithoutRepeats(pts))
    key.push_back({std::llround(p.x / kDuplicateGrid), std::llround(p.y / kDuplicateGrid),
                   std::llround(p.z / kDuplicateGrid)});
  std::sort(key.begin(), key.end());
  key.erase(std::unique(key.begin(), key.end()), key.end());
  return key;
}

std::vector<std::pair<size_t, std::string>> CGbXmlShell::Duplicates(const std::vector<const SShellFace*>& faces) {
  std::vector<std::pair<size_t, std::string>> out;
  std::map<FaceKey, const SShellFace*> seen;
  for (size_t at = 0; at < faces.size(); ++at) {
    const auto [it, fresh] = seen.emplace(KeyOf(faces[at]->pts), faces[at]);
    if (!fresh)
      out.emplace_back(at, it->second->id);
  }
  return out;
}
