// CadViewQueries.cpp - the current document's coordinate system, saved names and view direction.
#include "foundation/CadViewQueries.h"

#include "cad/AcApDocManager.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcutResbuf.h"
#include "cad/EdCommandLine.h"
#include "cad/EdViewState.h"

#include "draftkernel/XPoint.h"

#include "base/Text.h"

#include <cmath>
#include <cstdlib>

bool IsWorldUcsCurrent() {
  AcApDocument* doc = curDoc();
  return !doc || doc->viewState().isWorldUcs();
}

std::string FreeSymbolName(const std::string& table, const std::string& prefix) {
  AcApDocument* doc = curDoc();
  const bool ucs = EqualsNoCase(table, "UCS");
  if (!doc || (!ucs && !EqualsNoCase(table, "VIEW")))
    return {};
  const EdViewState& v = doc->viewState();
  for (int n = 1; n < 1000000; ++n) {
    const std::string name = prefix + std::to_string(n);
    if (!(ucs ? v.hasUcs(name) : v.hasView(name)))
      return name;
  }
  return {};
}

bool ViewDirection(double dir[3]) {
  resbuf rb{};
  if (acedGetVar("VIEWDIR", &rb) != RTNORM)
    return false;
  if (rb.restype != RT3DPOINT && rb.restype != RTPOINT) {
    if (rb.restype == RTSTR)
      std::free(rb.resval.rstring);
    return false;
  }
  const double len = std::sqrt(rb.resval.rpoint[0] * rb.resval.rpoint[0] + rb.resval.rpoint[1] * rb.resval.rpoint[1] +
                               rb.resval.rpoint[2] * rb.resval.rpoint[2]);
  if (len == 0)
    return false;
  for (int i = 0; i < 3; ++i)
    dir[i] = rb.resval.rpoint[i] / len;
  return true;
}

bool ScreenCorners(XPoint& corner1, XPoint& corner2) {
  AcApDocument* doc = curDoc();
  if (!doc)
    return false;
  const EdViewState& v = doc->viewState();
  const AcGeMatrix3d toWorld = v.dcsToWorld();
  const double half = v.view().height / 2.0;
  const AcGePoint3d& c = v.view().centre;
  corner1 = XPoint(toWorld * AcGePoint3d(c.x - half, c.y - half, 0.0));
  corner2 = XPoint(toWorld * AcGePoint3d(c.x + half, c.y + half, 0.0));
  return true;
}

int ZoomToCorners(const XPoint& corner1, const XPoint& corner2) {
  const ads_point a = {corner1.x, corner1.y, corner1.z};
  const ads_point b = {corner2.x, corner2.y, corner2.z};
  return acedCommand(RTSTR, "ZOOM", RTSTR, "W", RT3DPOINT, a, RT3DPOINT, b, RTNONE);
}

int EnsureInView(const XPoint& minPt, const XPoint& maxPt) {
  AcApDocument* doc = curDoc();
  if (!doc)
    return -1;
  for (double value : {minPt.x, minPt.y, minPt.z, maxPt.x, maxPt.y, maxPt.z})
    if (!std::isfinite(value))
      return -1;
  if (minPt.x == maxPt.x && minPt.y == maxPt.y)
    return -1;
  // Within the window, seen in display coordinates?
  const EdViewState& v = doc->viewState();
  const AcGeMatrix3d toDcs = v.dcsToWorld().inverse();
  const double half = v.view().height / 2.0;
  const AcGePoint3d& c = v.view().centre;
  bool inside = true;
  for (double x : {minPt.x, maxPt.x})
    for (double y : {minPt.y, maxPt.y})
      for (double z : {minPt.z, maxPt.z}) {
        const AcGePoint3d d = toDcs * AcGePoint3d(x, y, z);
        inside = inside && std::fabs(d.x - c.x) <= half && std::fabs(d.y - c.y) <= half;
      }
  if (inside)
    return 0;
  return ZoomToCorners(minPt, maxPt) == RTNORM ? 0 : -1;
}
