// CLTNodeTypeIndexTab.cpp - reading the index pointers of the drawing and the walls they stand on.
#include "library/CLTNodeTypeIndexTab.h"

#include "library/Poly6Line.h"

#include "foundation/CAutoSysVar.h"
#include "foundation/CadViewQueries.h"
#include "foundation/XTempWCS.h"
#include "foundation/XTempZoomWindowEx.h"

#include "cad/AcDbObject.h"
#include "cad/AcutResbuf.h"
#include "cad/EdSelection.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/RBList.h"
#include "draftkernel/TDbSymbIndexPointer.h"
#include "draftkernel/TDbWall.h"
#include "draftkernel/XPoly2D.h"

#include <cmath>
#include <numbers>

CLTNodeTypeIndexTab CLTNodeTypeIndexTab::g_NodeIndexTab;

namespace {

constexpr const char* kPointerDxf = "QEL_INDEXPOINTER";
constexpr const char* kWallDxf = "QEL_WALL";

XPoint Polar(const XPoint& from, double angle, double dist) {
  return XPoint(from.x + dist * std::cos(angle), from.y + dist * std::sin(angle), from.z);
}

// The entities that cross a polygon (the current coordinate system) and pass the filter; the host's
// answer (RTNORM when something was selected).
int SelectCrossingPolygon(const XPoly2D& polygon, const resbuf* filter, std::vector<AcDbObjectId>& ids) {
  ids.clear();
  resbuf* chain = nullptr;
  resbuf* last = nullptr;
  for (size_t i = 0; i < polygon.GetCount(); ++i) {
    resbuf* rb = acutNewRb(RTPOINT);
    rb->resval.rpoint[0] = polygon[i].x;
    rb->resval.rpoint[1] = polygon[i].y;
    rb->resval.rpoint[2] = polygon[i].z;
    (last ? last->rbnext : chain) = rb;
    last = rb;
  }
  ads_name ss = {0, 0};
  const int rc = acedSSGet("CP", chain, nullptr, filter, ss);
  acutRelRb(chain);
  if (rc != RTNORM)
    return rc;
  std::int32_t count = 0;
  acedSSLength(ss, &count);
  for (std::int32_t i = 0; i < count; ++i) {
    ads_name ent;
    AcDbObjectId id;
    if (acedSSName(ss, i, ent) == RTNORM && acdbGetObjectId(id, ent) == Acad::eOk)
      ids.push_back(id);
  }
  acedSSFree(ss);
  return rc;
}

} // namespace

std::string CLTNodeTypeIndexTab::NodeNameOf(std::string_view text) {
  const size_t slash = text.find('/');
  if (slash == std::string_view::npos)
    return std::string(text) + "-";
  return std::string(text.substr(slash + 1)) + "-" + std::string(text.substr(0, slash));
}

void CLTNodeTypeIndexTab::Load() {
  if (m_items.Length() == 0)
    ReLoad();
}

void CLTNodeTypeIndexTab::ReLoad() {
  Reset();
  PickSet pointers;
  if (pointers.Get("X", RBList(RTDXF0, kPointerDxf)) != RTNORM)
    return;
  // The view is kept first and given back last, after the coordinate system.
  XTempZoomWindowEx keepView;
  XTempWCS world;
  for (const AcDbObjectId& id : pointers.GetIds()) {
    TDbSymbIndexPointer* pointer = nullptr;
    if (acdbOpenObject(pointer, id, AcDb::kForRead) != Acad::eOk)
      continue;
    LoadFrom(pointer, true);
    pointer->close();
  }
}

void CLTNodeTypeIndexTab::LoadStorey(const XPoint& corner1, const XPoint& corner2) {
  // Object snaps would pull the window's corners to nearby geometry.
  CAutoSysVar noSnaps("OSMODE", 0);
  PickSet pointers;
  if (pointers.Get("C", corner1, corner2, RBList(RTDXF0, kPointerDxf)) != RTNORM)
    return;
  for (const AcDbObjectId& id : pointers.GetIds()) {
    TDbSymbIndexPointer* pointer = nullptr;
    if (acdbOpenObject(pointer, id, AcDb::kForRead) != Acad::eOk)
      continue;
    LoadFrom(pointer, false);
    pointer->close();
  }
}

bool CLTNodeTypeIndexTab::LoadFrom(const TDbSymbIndexPointer* pointer, bool zoom) {
  if (!pointer)
    return false;
  const XPoint at = pointer->GetPosition();
  const double size = pointer->GetSize();
  if (zoom)
    ZoomToCorners(Polar(at, 5.0 * std::numbers::pi / 4.0, size), Polar(at, std::numbers::pi / 4.0, size));
  const std::vector<std::string>& texts = pointer->GetTexts();
  // A mark without text names no node; one without size has no hexagon to find walls with.
  if (texts.empty() || texts.front().empty() || !(size > 0.0) || !std::isfinite(size))
    return false;
  XPoly2D hexagon;
  GetPoly6Line(hexagon, at, size * 0.5);
  std::vector<AcDbObjectId> walls;
  if (SelectCrossingPolygon(hexagon, RBList(RTDXF0, kWallDxf), walls) != RTNORM || walls.empty())
    return false;
  auto* entry = new CLTNodeTypeIndex(NodeNameOf(texts.front()));
  for (const AcDbObjectId& id : walls) {
    TDbWall* wall = nullptr;
    if (acdbOpenObject(wall, id, AcDb::kForRead) != Acad::eOk)
      continue;
    entry->GetHandles().push_back(wall->getAcDbHandle().ascii());
    wall->close();
  }
  m_items.Append(entry);
  return true;
}

CLTNodeTypeIndex* CLTNodeTypeIndexTab::FindItem(const std::vector<std::string>& handles) const {
  for (int i = 0; i < m_items.Length(); ++i)
    if (m_items[i].Fit(handles))
      return &m_items[i];
  return nullptr;
}
