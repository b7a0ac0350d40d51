// CoordFrame.cpp - frames from axes and from normals.
#include "draftkernel/CoordFrame.h"

#include "cad/AcGeMatrix3d.h"
#include "draftkernel/XPoint.h"

bool get_matrix(const XPoint& origin, const XPoint& xAxis, const XPoint& yAxis, AcGeMatrix3d& m) {
  m.setToIdentity();
  AcGeVector3d x = xAxis.AsVector().normal();
  AcGeVector3d y = yAxis.AsVector();
  if (x.isZeroLength())
    return false;
  y = (y - x * y.dotProduct(x)).normal();
  if (y.isZeroLength())
    return false;
  const AcGeVector3d z = x.crossProduct(y);
  AcGeMatrix3d frame;
  frame.setCoordSystem(origin.AsPoint(), x, y, z);
  m = frame.inverse();
  return true;
}

AcGeMatrix3d GetEcs2WcsMatrix(const XPoint& normal) { return AcGeMatrix3d::planeToWorld(normal.AsVector()); }
