// WcsToEcs.cpp - one coordinate conversion of the host from the world into an entity system.
#include "foundation/WcsToEcs.h"

#include "cad/AcutResbuf.h"
#include "cad/EdCoordSys.h"

XPoint WcsToEcs(const XPoint& point, const XPoint& normal, int displacement) {
  resbuf from{};
  from.restype = RTSHORT;
  from.resval.rint = 0; // world
  resbuf to{};
  to.restype = RT3DPOINT;
  to.resval.rpoint[0] = normal.x;
  to.resval.rpoint[1] = normal.y;
  to.resval.rpoint[2] = normal.z;
  const ads_point in = {point.x, point.y, point.z};
  ads_point out = {point.x, point.y, point.z};
  acedTrans(in, &from, &to, displacement, out);
  return XPoint(out[0], out[1], out[2]);
}
