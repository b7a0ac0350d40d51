// XGetPoint.cpp - the point and corner prompts through the host's command line.
#include "draftkernel/XGetPoint.h"

#include "cad/EdPrompts.h"

int XGetPoint(const char* prompt, XPoint& point, const XPoint* base) {
  ads_point basePt = {0.0, 0.0, 0.0};
  if (base) {
    basePt[0] = base->x;
    basePt[1] = base->y;
    basePt[2] = base->z;
  }
  ads_point result = {0.0, 0.0, 0.0};
  const int rc = acedGetPoint(base ? basePt : nullptr, prompt, result);
  if (rc == RTNORM)
    point = XPoint(result[0], result[1], result[2]);
  return rc;
}

int XGetCorner(const XPoint& base, const char* prompt, XPoint& corner) {
  const ads_point basePt = {base.x, base.y, base.z};
  ads_point result = {0.0, 0.0, 0.0};
  const int rc = acedGetCorner(basePt, prompt, result);
  if (rc == RTNORM)
    corner = XPoint(result[0], result[1], result[2]);
  return rc;
}
