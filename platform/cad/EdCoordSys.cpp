// EdCoordSys.cpp - conversions between coordinate systems.
#include "cad/EdCoordSys.h"

#include "cad/AcGePoint3d.h"
#include "cad/EdViewState.h"

bool EdSystemToWorld(const EdViewState& view, const EdCoordSys& sys, AcGeMatrix3d& m) {
  switch (sys.kind) {
  case EdCoordSys::kWorld:
    m = AcGeMatrix3d::kIdentity;
    return true;
  case EdCoordSys::kUser:
    m = view.ucsToWorld();
    return true;
  case EdCoordSys::kDisplay:
  case EdCoordSys::kPaperDisplay:
    m = view.dcsToWorld();
    return true;
  case EdCoordSys::kEntity:
    if (sys.normal.isZeroLength())
      return false;
    m = AcGeMatrix3d::planeToWorld(sys.normal);
    return true;
  }
  return false;
}

bool EdTransform(const EdViewState& view, const double in[3], const EdCoordSys& from, const EdCoordSys& to,
                 bool displacement, double out[3]) {
  AcGeMatrix3d a, b;
  if (!EdSystemToWorld(view, from, a) || !EdSystemToWorld(view, to, b))
    return false;
  const AcGeMatrix3d m = b.inverse() * a;
  if (displacement) {
    AcGeVector3d v(in[0], in[1], in[2]);
    v.transformBy(m);
    out[0] = v.x, out[1] = v.y, out[2] = v.z;
  } else {
    const AcGePoint3d p = m * AcGePoint3d(in[0], in[1], in[2]);
    out[0] = p.x, out[1] = p.y, out[2] = p.z;
  }
  return true;
}
