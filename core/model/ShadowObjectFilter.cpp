// ShadowObjectFilter.cpp - the selection filter of shading obstacles.
#include "model/ShadowObjectFilter.h"

#include "base/StrFormat.h"
#include "cad/AdsCodes.h"
#include "draftkernel/DrawingUnits.h"
#include "draftkernel/RBList.h"
#include "draftkernel/StdLayers.h"

#include <string>

namespace {

// Polyline flags: 1 closed, 64 polyface mesh.
constexpr int kClosedPolyline = 1;
constexpr int kPolyfaceMesh = 64;
// Thickness (mm) an outline must exceed to stand for a solid obstacle.
constexpr double kMinThicknessMm = 10.0;

} // namespace

resbuf* BuildShadowObjectFilter() {
  const std::string r = LayerKey2Name("建筑-屋顶", 1);
  const std::string b = LayerKey2Name("建筑-阳台", 1);
  const std::string s = LayerKey2Name("日照-建筑", 1);
  const std::string sbr = StrFormatC("%s,%s,%s", s.c_str(), b.c_str(), r.c_str());
  const std::string bs = StrFormatC("%s,%s", b.c_str(), s.c_str());
  const std::string rs = StrFormatC("%s,%s", r.c_str(), s.c_str());
  const double t = dbMM2MU(kMinThicknessMm);
  RBList list(-4, "<OR",
              -4, "<AND", RTDXF0, "QEL_SLAB", 8, sbr, -4, "AND>",
              -4, "<AND", RTDXF0, "POLYLINE,LWPOLYLINE", 8, sbr, 70, kClosedPolyline, -4, ">", 39, t, -4, "AND>",
              -4, "<AND", RTDXF0, "CIRCLE", 8, sbr, -4, ">", 39, t, -4, "AND>",
              -4, "<AND", RTDXF0, "QEL_BALCONY", 8, bs, -4, "AND>",
              -4, "<AND", RTDXF0, "QEL_*ROOF,3DSOLID", 8, rs, -4, "AND>",
              -4, "<AND", RTDXF0, "POLYLINE", 8, r, 70, kPolyfaceMesh, -4, "AND>",
              -4, "<AND", RTDXF0, "POLYLINE", 8, sbr, 70, kPolyfaceMesh, -4, "AND>",
              -4, "OR>");
  return list.Release();
}
