// XRegionBoolEngine.cpp - region booleans through the geometry layer's polygon engine.
#include "draftkernel/XRegionBoolEngine.h"

#include "cad/DbXform.h"
#include "draftkernel/XPolyBoolEngine.h"
#include "draftkernel/XPushPrec.h"

namespace {

std::vector<XPoly2D> ToPolys(const std::vector<DbLoop>& loops, const AcGeVector3d& normal, double& elevation) {
  std::vector<XPoly2D> polys;
  for (const DbLoop& loop : loops) {
    XPoly2D poly;
    for (const AcGePoint3d& p : loop) {
      const AcGePoint3d e = DbWorldToEcs(normal, p);
      elevation = e.z;
      poly.AppendNode(XPoint(e.x, e.y, 0.0));
    }
    polys.push_back(std::move(poly));
  }
  return polys;
}

// Installed when the geometry layer loads, so every region boolean of the process has an engine,
// and taken out again when it unloads: the host's slot outlives this library's code.
struct SInstaller {
  SInstaller() {
    if (GetRegionBoolEngine() == nullptr) {
      auto engine = std::make_unique<XRegionBoolEngine>();
      mine = engine.get();
      SetRegionBoolEngine(std::move(engine));
    }
  }
  ~SInstaller() {
    if (mine != nullptr && GetRegionBoolEngine() == mine)
      SetRegionBoolEngine(nullptr);
  }
  XRegionBoolEngine* mine = nullptr;
};
const SInstaller g_installer;

} // namespace

Acad::ErrorStatus XRegionBoolEngine::Execute(AcDb::BoolOperType op, const AcGeVector3d& normal,
                                             const std::vector<DbLoop>& a, const std::vector<DbLoop>& b,
                                             std::vector<DbLoop>& result) {
  XPolyBoolEngine::Op xop = XPolyBoolEngine::kUnion;
  switch (op) {
  case AcDb::kBoolUnite:
    xop = XPolyBoolEngine::kUnion;
    break;
  case AcDb::kBoolIntersect:
    xop = XPolyBoolEngine::kIntersect;
    break;
  case AcDb::kBoolSubtract:
    xop = XPolyBoolEngine::kDifference;
    break;
  default:
    return Acad::eInvalidInput;
  }
  double elevation = 0.0;
  const std::vector<XPoly2D> pa = ToPolys(a, normal, elevation);
  double ignored = 0.0;
  const std::vector<XPoly2D> pb = ToPolys(b, normal, ignored);
  std::vector<XPoly2D> out;
  if (GetPolyBoolEngine().Execute(xop, pa, pb, _distSnap, out) != 5100)
    return Acad::eInvalidInput;
  result.clear();
  for (XPoly2D& poly : out) {
    if (poly.HasArc())
      poly.Disperse1(_distSnap);
    DbLoop loop;
    for (size_t i = 0; i < poly.GetCount(); ++i)
      loop.push_back(DbEcsToWorldPoint(normal, AcGePoint3d(poly[i].x, poly[i].y, elevation)));
    result.push_back(std::move(loop));
  }
  return Acad::eOk;
}
