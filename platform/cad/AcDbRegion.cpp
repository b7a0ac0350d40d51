// AcDbRegion.cpp - regions as loops.
#include "cad/AcDbRegion.h"

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbPolyline.h"
#include "cad/DbDxfReader.h"
#include "cad/DbXform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

VESK_DB_DEFINE_MEMBERS(AcDbRegion, AcDbEntity, "REGION")

namespace {

// Line ends closer than this (drawing units) chain into one loop.
constexpr double kChainTol = 1e-6;
// Two regions lie in one plane when their planes are this close (drawing units).
constexpr double kPlaneTol = 1e-6;
// Arcs of closed polylines become chords of at most this angle (radians).
constexpr double kChordAngle = 5.0 * std::numbers::pi / 180.0;

std::unique_ptr<AcDbRegionBoolEngine>& EngineSlot() {
  static std::unique_ptr<AcDbRegionBoolEngine> engine;
  return engine;
}

// Drops repeated points (the closing repeat included); a loop needs three distinct points.
bool CleanLoop(DbLoop& loop) {
  DbLoop out;
  for (const AcGePoint3d& p : loop)
    if (out.empty() || out.back().distanceTo(p) > kChainTol)
      out.push_back(p);
  while (out.size() > 1 && out.front().distanceTo(out.back()) <= kChainTol)
    out.pop_back();
  loop = std::move(out);
  return loop.size() >= 3;
}

// The world points of a closed polyline, arcs cut into chords.
DbLoop PolylineLoop(const AcDbPolyline& pl) {
  DbLoop loop;
  const unsigned n = pl.numVerts();
  for (unsigned i = 0; i < n; ++i) {
    AcGePoint2d a, b;
    pl.getPointAt(i, a);
    pl.getPointAt((i + 1) % n, b);
    double bulge = 0.0;
    pl.getBulgeAt(i, bulge);
    loop.push_back(DbEcsToWorldPoint(pl.normal(), AcGePoint3d(a.x, a.y, pl.elevation())));
    if (bulge == 0.0 || !std::isfinite(bulge))
      continue;
    // The arc from a to b turning by 4 atan(bulge): centre and radius from the chord.
    const double sweep = 4.0 * std::atan(bulge);
    const double dx = b.x - a.x, dy = b.y - a.y, chord = std::hypot(dx, dy);
    if (chord <= kChainTol)
      continue;
    const double radius = chord / (2.0 * std::sin(std::fabs(sweep) / 2.0));
    const double h = radius * std::cos(sweep / 2.0) * (sweep > 0 ? 1.0 : -1.0);
    const double mx = (a.x + b.x) / 2.0, my = (a.y + b.y) / 2.0;
    const double cx = mx - dy / chord * h, cy = my + dx / chord * h;
    const double start = std::atan2(a.y - cy, a.x - cx);
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / kChordAngle)));
    for (int k = 1; k < pieces; ++k) {
      const double t = start + sweep * k / pieces;
      loop.push_back(DbEcsToWorldPoint(
          pl.normal(), AcGePoint3d(cx + radius * std::cos(t), cy + radius * std::sin(t), pl.elevation())));
    }
  }
  return loop;
}

// Closed loops that lines make end to end; each line serves one loop at most.
std::vector<DbLoop> ChainLines(std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines) {
  std::vector<DbLoop> loops;
  std::vector<bool> used(lines.size(), false);
  for (size_t s = 0; s < lines.size(); ++s) {
    if (used[s])
      continue;
    std::vector<size_t> chain{s};
    DbLoop loop{lines[s].first};
    AcGePoint3d end = lines[s].second;
    used[s] = true;
    bool closed = false;
    for (;;) {
      if (end.distanceTo(loop.front()) <= kChainTol) {
        closed = true;
        break;
      }
      size_t next = lines.size();
      for (size_t k = 0; k < lines.size() && next == lines.size(); ++k) {
        if (used[k])
          continue;
        if (lines[k].first.distanceTo(end) <= kChainTol) {
          next = k;
        } else if (lines[k].second.distanceTo(end) <= kChainTol) {
          std::swap(lines[k].first, lines[k].second);
          next = k;
        }
      }
      if (next == lines.size())
        break;
      used[next] = true;
      chain.push_back(next);
      loop.push_back(lines[next].first);
      end = lines[next].second;
    }
    if (closed && CleanLoop(loop))
      loops.push_back(std::move(loop));
    else
      for (size_t k : chain) // an open chain gives its lines back for other loops
        used[k] = k == s;
  }
  return loops;
}

} // namespace

std::unique_ptr<AcDbRegionBoolEngine> SetRegionBoolEngine(std::unique_ptr<AcDbRegionBoolEngine> engine) {
  std::unique_ptr<AcDbRegionBoolEngine> old = std::move(EngineSlot());
  EngineSlot() = std::move(engine);
  return old;
}

AcDbRegionBoolEngine* GetRegionBoolEngine() { return EngineSlot().get(); }

Acad::ErrorStatus AcDbRegion::createFromCurves(const AcDbVoidPtrArray& curves, AcDbVoidPtrArray& regions) {
  std::vector<std::pair<DbLoop, AcGeVector3d>> loops;
  std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
  for (void* item : curves) {
    const AcDbEntity* ent = static_cast<const AcDbEntity*>(item);
    if (ent == nullptr)
      continue;
    if (const AcDbPolyline* pl = AcDbPolyline::cast(ent)) {
      if (!pl->isClosed())
        continue;
      DbLoop loop = PolylineLoop(*pl);
      if (CleanLoop(loop))
        loops.emplace_back(std::move(loop), pl->normal());
    } else if (const AcDbLine* line = AcDbLine::cast(ent)) {
      if (line->startPoint().distanceTo(line->endPoint()) > kChainTol)
        lines.emplace_back(line->startPoint(), line->endPoint());
    }
  }
  for (DbLoop& loop : ChainLines(std::move(lines))) {
    AcGeVector3d n = DbLoopNormal(loop);
    if (n.isZeroLength())
      continue;
    // Line loops lie in the plane their points make; face it the way +z, then +y, then +x is.
    n = DbNormalized(n);
    if (n.z < 0.0 || (n.z == 0.0 && (n.y < 0.0 || (n.y == 0.0 && n.x < 0.0))))
      n = AcGeVector3d(-n.x, -n.y, -n.z);
    loops.emplace_back(std::move(loop), n);
  }
  int made = 0;
  for (auto& [loop, normal] : loops) {
    if (DbLoopNormal(loop).isZeroLength())
      continue;
    // The outer loop turns counter-clockwise about the region's normal.
    if (DbLoopArea(loop, normal) < 0.0)
      std::reverse(loop.begin(), loop.end());
    auto* region = new AcDbRegion();
    region->m_normal = DbNormalized(normal);
    region->m_loops.push_back(std::move(loop));
    regions.append(region);
    ++made;
  }
  return made > 0 ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbRegion::booleanOper(AcDb::BoolOperType op, AcDbRegion* other) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (other == nullptr || other == this)
    return Acad::eInvalidInput;
  AcDbRegionBoolEngine* engine = GetRegionBoolEngine();
  if (engine == nullptr)
    return Acad::eNotApplicable;
  if (!other->m_loops.empty() && !m_loops.empty()) {
    // One plane: parallel normals and the other's first point on this region's plane.
    const AcGeVector3d n = m_normal;
    if (!n.isParallelTo(other->m_normal) ||
        std::fabs((other->m_loops[0][0] - m_loops[0][0]).dotProduct(n)) > kPlaneTol)
      return Acad::eNotApplicable;
  }
  std::vector<DbLoop> b = other->m_loops;
  if (m_normal.dotProduct(other->m_normal) < 0.0) // seen from this side the other's loops turn back
    for (DbLoop& loop : b)
      std::reverse(loop.begin(), loop.end());
  std::vector<DbLoop> result;
  const Acad::ErrorStatus es = engine->Execute(op, m_normal, m_loops, b, result);
  if (es != Acad::eOk)
    return es;
  m_loops = std::move(result);
  other->m_loops.clear();
  return Acad::eOk;
}

AcDbRegion::AcDbRegion() = default;
AcDbRegion::~AcDbRegion() = default;

Acad::ErrorStatus AcDbRegion::appendLoop(const std::vector<AcGePoint3d>& points) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (points.size() < 3)
    return Acad::eDegenerateGeometry;
  m_loops.push_back(points);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::setNormal(const AcGeVector3d& n) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  return DbSetNormal(m_normal, n);
}

Acad::ErrorStatus AcDbRegion::getArea(double& area) const {
  area = DbLoopsArea(m_loops, m_normal);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::transformBy(const AcGeMatrix3d& xform) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  DbXformLoops(xform, m_loops);
  m_normal = DbNormalized(DbXformVector(xform, m_normal));
  if (DbXformDeterminant(xform) < 0) // a mirror turns the loops; keep the normal on their front
    m_normal = AcGeVector3d(-m_normal.x, -m_normal.y, -m_normal.z);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::getGeomExtents(AcDbExtents& extents) const {
  return DbLoopsExtents(m_loops, extents);
}

Acad::ErrorStatus AcDbRegion::explode(AcDbVoidPtrArray& entitySet) const {
  for (const auto& loop : m_loops) {
    auto* pl = new AcDbPolyline();
    pl->setNormal(m_normal);
    for (unsigned i = 0; i < loop.size(); ++i) {
      const AcGePoint3d e = DbWorldToEcs(m_normal, loop[i]);
      pl->addVertexAt(i, AcGePoint2d(e.x, e.y));
      pl->setElevation(e.z);
    }
    pl->setClosed(true);
    copyPropertiesTo(pl);
    entitySet.append(pl);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::dwgOutFields(AcDbDwgFiler* filer) const {
  AcDbEntity::dwgOutFields(filer);
  filer->writeVector3d(m_normal);
  DbWriteLoops(filer, m_loops);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbRegion::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->readVector3d(&m_normal);
  return DbReadLoops(filer, m_loops);
}

Acad::ErrorStatus AcDbRegion::dxfOutFields(AcDbDxfFiler* filer) const {
  AcDbEntity::dxfOutFields(filer);
  filer->writeSubclassMarker("AcDbRegion");
  filer->writeVector3d(210, m_normal);
  DbWriteLoops(filer, m_loops);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbRegion::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  DbDxfReader r(filer);
  if (!r.marker("AcDbRegion"))
    return filer->filerStatus();
  r.opt(210, m_normal);
  DbReadLoops(filer, r, m_loops);
  return filer->filerStatus();
}
