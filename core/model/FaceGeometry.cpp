// FaceGeometry.cpp - volumes under planar faces, vertical faces and face coordinate transforms.
#include "model/FaceGeometry.h"

#include "foundation/WcsToEcs.h"

#include "cad/AcDbPolyline.h"
#include "cad/AcGeMatrix3d.h"
#include "cad/AcutResbuf.h"
#include "cad/EdCoordSys.h"
#include "draftkernel/CoordFrame.h"
#include "draftkernel/FaceVolume.h"
#include "draftkernel/XPoly2D.h"
#include "draftkernel/XPolygonEx.h"
#include "draftkernel/XPushPrec.h"

#include <cmath>
#include <vector>

double CalFaceVolumeToPlane(const XPoly2D& face, const XPoint& normal, double baseZ) {
  XPoly2D plain(face);
  plain.MapToPolygon(kFaceArcPieces);
  const double elevation = face.GetElevation();
  XPolygonEx polygon;
  for (size_t i = 0; i < plain.GetCount(); ++i)
    polygon.AppendNode(plain[i]);
  std::vector<XTriangle> triangles;
  if (polygon.Trianglize(triangles) <= 0)
    return 0.0;
  double volume = 0.0;
  for (const XTriangle& t : triangles) {
    XPointList corners;
    for (int k = 0; k < 3; ++k) {
      XPoint p = t[k];
      p.z = elevation;
      p = EcsToWcs(p, normal, 0);
      p.z -= baseZ;
      corners.Append(p);
    }
    corners.Append(corners[0]);
    volume += CountFaceVolume(corners);
  }
  return volume;
}

void MakeVerticalFacePoly(const XPoint& p1, const XPoint& p2, double height, const XPoint& normal, AcDbPolyline& out) {
  const AcGeMatrix3d toEcs = GetEcs2WcsMatrix(normal).inverse();
  const XPoint world[4] = {p1, p2, XPoint(p2.x, p2.y, p2.z + height), XPoint(p1.x, p1.y, p1.z + height)};
  out.reset(false, 0);
  out.setNormal(normal.AsVector());
  double elevation = 0.0;
  for (unsigned i = 0; i < 4; ++i) {
    const AcGePoint3d e = toEcs * world[i].AsPoint();
    if (i == 0)
      elevation = e.z;
    out.addVertexAt(i, AcGePoint2d(e.x, e.y));
  }
  out.setClosed(true);
  out.setElevation(elevation);
}

bool MakeVerticalFacePolyEx(const XPoint& p0, const XPoint& p1, double height, const XPoint& normal,
                            AcDbPolyline& out) {
  if (std::fabs(height) < _distSnap || p0.Distance2d(p1) < _distSnap)
    return false;
  MakeVerticalFacePoly(p0, p1, height, normal, out);
  return true;
}

XPoint EcsToWcs(const XPoint& point, const XPoint& normal, int displacement) {
  resbuf from{};
  from.restype = RT3DPOINT;
  from.resval.rpoint[0] = normal.x;
  from.resval.rpoint[1] = normal.y;
  from.resval.rpoint[2] = normal.z;
  resbuf to{};
  to.restype = RTSHORT;
  to.resval.rint = 0; // world
  const ads_point in = {point.x, point.y, point.z};
  ads_point out = {point.x, point.y, point.z};
  acedTrans(in, &from, &to, displacement, out);
  return XPoint(out[0], out[1], out[2]);
}

void PolyWcsToEcs(XPoly2D& outline, const XPoint& normal) {
  for (size_t i = 0; i < outline.GetCount(); ++i)
    outline[i] = WcsToEcs(outline[i], normal, 0);
}

XPoint CrossProduct(const XPoint& a, const XPoint& b) {
  return XPoint(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
