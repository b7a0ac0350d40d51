// PolyfaceMeshCommands.cpp - simplification and analysis of polyface meshes.
#include "model/PolyfaceMeshCommands.h"

#include "model/CRoofMesh3d.h"

#include "foundation/WcsToEcs.h"

#include "cad/AcDbDatabase.h"
#include "cad/EdPrompts.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/EntitySelection.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/RBList.h"
#include "draftkernel/TDbSlab.h"

namespace {

// Polyface meshes are old-style polylines: the entity type filter "POLYLINE" takes them (and other
// such polylines, which the mesh skips).
int SelectPolylines(const char* prompt, PickSet& set) {
  const RBList filter(RTDXF0, "POLYLINE");
  return SelectEntities(prompt, set, filter);
}

} // namespace

void SimplifyPolyfaceMeshCmd() {
  CRoofMesh3d mesh;
  PickSet set;
  if (SelectPolylines("选择要简化的多面网格:<退出>", set) != RTNORM)
    return;
  mesh.LoadPolyfaceMeshes(set);
  mesh.Simplify();
  XPoly2D outline;
  for (int k = 0; k < mesh.GetFaceCount(); ++k) {
    if (!mesh.GetOutlines(k, outline))
      continue;
    const MeshFace& face = mesh.GetFace(k);
    // The outline in the slab's own plane coordinates: the entity system of the face's normal.
    for (size_t i = 0; i < outline.GetCount(); ++i)
      outline[i] = WcsToEcs(outline[i], face.normal, 0);
    auto* slab = new TDbSlab();
    slab->SetNormal(face.normal);
    slab->SetOutline(outline);
    slab->SetElevation(face.elevation);
    if (AddToModelSpace(slab, 1).isNull())
      delete slab;
  }
}

void AnalysePolyfaceMeshCmd() {
  CRoofMesh3d mesh;
  PickSet set;
  if (SelectPolylines("选择要分析化的多面网格:<退出>", set) != RTNORM)
    return;
  mesh.LoadPolyfaceMeshes(set);
  ads_point at = {0.0, 0.0, 0.0};
  const int rc = acedGetPoint(nullptr, "\n 拾取定位点:<退出>", at);
  if (rc != RTNORM && rc != RTNONE)
    return;
  if (rc == RTNONE)
    at[0] = at[1] = at[2] = 0.0; // Enter: the origin
  mesh.DrawAnalysis(acdbWorkingDatabase(), false, XPoint(at[0], at[1], at[2]));
}
