// DbLoops.cpp - point loops.
#include "cad/DbLoops.h"

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcDbExtents.h"
#include "cad/DbDxfReader.h"
#include "cad/DbXform.h"

#include <cmath>

void DbWriteLoops(AcDbDwgFiler* filer, const std::vector<DbLoop>& loops) {
  filer->writeUInt32(static_cast<Adesk::UInt32>(loops.size()));
  for (const auto& loop : loops) {
    filer->writeUInt32(static_cast<Adesk::UInt32>(loop.size()));
    for (const auto& p : loop)
      filer->writePoint3d(p);
  }
}

Acad::ErrorStatus DbReadLoops(AcDbDwgFiler* filer, std::vector<DbLoop>& loops) {
  Adesk::UInt32 n = 0;
  filer->readUInt32(&n);
  std::vector<DbLoop> out;
  for (Adesk::UInt32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
    Adesk::UInt32 m = 0;
    filer->readUInt32(&m);
    DbLoop loop;
    for (Adesk::UInt32 j = 0; j < m && filer->filerStatus() == Acad::eOk; ++j) {
      AcGePoint3d p;
      filer->readPoint3d(&p);
      loop.push_back(p);
    }
    out.push_back(std::move(loop));
  }
  if (filer->filerStatus() == Acad::eOk)
    loops = std::move(out);
  return filer->filerStatus();
}

void DbWriteLoops(AcDbDxfFiler* filer, const std::vector<DbLoop>& loops) {
  for (const auto& loop : loops) {
    filer->writeInt32(91, static_cast<Adesk::Int32>(loop.size()));
    for (const auto& p : loop)
      filer->writePoint3d(10, p);
  }
}

bool DbReadLoops(AcDbDxfFiler* filer, DbDxfReader& r, std::vector<DbLoop>& loops) {
  std::vector<DbLoop> out;
  Adesk::Int32 n = 0;
  while (r.opt(91, n)) {
    DbLoop loop;
    for (Adesk::Int32 i = 0; i < n; ++i) {
      AcGePoint3d p;
      if (!r.opt(10, p)) {
        if (r.status() == Acad::eOk)
          filer->setError(Acad::eInvalidInput, "a loop announces %d points and has %d", n, i);
        return false;
      }
      loop.push_back(p);
    }
    out.push_back(std::move(loop));
  }
  if (r.status() != Acad::eOk)
    return false;
  loops = std::move(out);
  return true;
}

AcGeVector3d DbLoopNormal(const DbLoop& loop) {
  double nx = 0, ny = 0, nz = 0;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const AcGePoint3d& a = loop[i];
    const AcGePoint3d& b = loop[(i + 1) % loop.size()];
    nx += (a.y - b.y) * (a.z + b.z);
    ny += (a.z - b.z) * (a.x + b.x);
    nz += (a.x - b.x) * (a.y + b.y);
  }
  return AcGeVector3d(nx, ny, nz);
}

double DbLoopArea(const DbLoop& loop, const AcGeVector3d& normal) {
  // Newell's vector has the length of twice the area and points along the counter-clockwise normal.
  const AcGeVector3d n = DbLoopNormal(loop);
  const AcGeVector3d u = DbNormalized(normal);
  return 0.5 * (n.x * u.x + n.y * u.y + n.z * u.z);
}

double DbLoopsArea(const std::vector<DbLoop>& loops, const AcGeVector3d& normal) {
  double sum = 0.0;
  for (const auto& loop : loops)
    sum += DbLoopArea(loop, normal);
  return std::fabs(sum);
}

void DbXformLoops(const AcGeMatrix3d& m, std::vector<DbLoop>& loops) {
  for (auto& loop : loops)
    for (auto& p : loop)
      p = DbXformPoint(m, p);
}

Acad::ErrorStatus DbLoopsExtents(const std::vector<DbLoop>& loops, AcDbExtents& extents) {
  if (loops.empty())
    return Acad::eInvalidExtents;
  extents = AcDbExtents();
  for (const auto& loop : loops)
    for (const auto& p : loop)
      extents.addPoint(p);
  return Acad::eOk;
}
