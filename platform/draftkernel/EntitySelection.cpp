// EntitySelection.cpp - selecting entities for commands.
#include "draftkernel/EntitySelection.h"

#include "base/AdsOut.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbExtents.h"
#include "cad/AdsCodes.h"
#include "cad/EdSelection.h"
#include "draftkernel/PickSet.h"

#include <algorithm>

int SelectEntities(const char* prompt, PickSet& set, const resbuf* filter) {
  return set.Get(":$", prompt, nullptr, filter);
}

int SelectEntity1(const char* prompt, AcDbObjectId& id, XPoint& picked, const resbuf* filter) {
  for (;;) {
    ads_name e;
    ads_point p;
    const int rc = acedEntSel(prompt, e, p);
    if (rc != RTNORM)
      return rc;
    AcDbObjectId got;
    if (acdbGetObjectId(got, e) != Acad::eOk)
      return RTERROR;
    PickSet one;
    if (filter == nullptr || (one.Add(got), !one.BaseFilter(filter).IsEmpty())) {
      id = got;
      picked = XPoint(p[0], p[1], p[2]);
      return RTNORM;
    }
    adsout << "\n选择的对象不符合要求。";
  }
}

int GetSafeSelection(PickSet& set, int mode, const XPoint& p1, const XPoint& p2, const resbuf* filter) {
  set.Clear();
  if (mode < 0 || mode > 2)
    return RTERROR;
  PickSet all;
  if (all.Get("X", filter) != RTNORM)
    return RTERROR;
  const double x0 = std::min(p1.x, p2.x), x1 = std::max(p1.x, p2.x);
  const double y0 = std::min(p1.y, p2.y), y1 = std::max(p1.y, p2.y);
  for (AcDbObjectId id : all.GetIds()) {
    if (mode == 2) {
      set.Add(id);
      continue;
    }
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
      continue;
    AcDbExtents ext;
    const bool has = e->getGeomExtents(ext) == Acad::eOk;
    e->close();
    if (!has)
      continue;
    const AcGePoint3d lo = ext.minPoint(), hi = ext.maxPoint();
    const bool inside = lo.x >= x0 && hi.x <= x1 && lo.y >= y0 && hi.y <= y1;
    const bool meets = lo.x <= x1 && hi.x >= x0 && lo.y <= y1 && hi.y >= y0;
    if (mode == 0 ? inside : meets)
      set.Add(id);
  }
  return set.IsEmpty() ? RTERROR : RTNORM;
}
