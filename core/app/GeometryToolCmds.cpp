// GeometryToolCmds.cpp - the drawing geometry tools of the command table.
#include "app/GeometryToolCmds.h"

#include "app/ModelOutputCmds.h"

#include "model/GetRealWithDefault.h"
#include "model/OpeningShadeAh.h"
#include "records/CPrExtShadeData.h"
#include "records/CPrRoof.h"
#include "records/CPrWindow.h"

#include "cad/AcDbOpened.h"
#include "cad/AcDbFaceRecord.h"
#include "cad/AcDbPolyFaceMesh.h"
#include "cad/AcDbPolyFaceMeshVertex.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcutResbuf.h"
#include "cad/EdPrompts.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/EntitySelection.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/PolyConvert.h"
#include "draftkernel/RBList.h"
#include "draftkernel/StdAngle.h"
#include "draftkernel/TDbBalcony.h"
#include "draftkernel/TDbColumn.h"
#include "draftkernel/TDbWall.h"
#include "draftkernel/X3DFace.h"
#include "draftkernel/XLine.h"
#include "draftkernel/XPushPrec.h"

#include "base/AdsOut.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace {

// The offset distance of "tOffset" (drawing units, mm): the last answer is the next default.
double s_offsetDistance = 2000.0;

// Arcs of a contour become this many straight pieces before offsetting or cutting.
constexpr int kArcPieces = 30;
// New contours stand out: 10 mm wide; the offset ones and the largest piece red (colour 1), the
// other pieces yellow (colour 2).
constexpr double kContourWidth = 10.0;
constexpr int kMainColour = 1;
constexpr int kOtherColour = 2;
// "DMWGBD" turns a face away from the point when its normal leaves the point's direction by more
// than this (radians, 36 degrees).
constexpr double kAwayAngle = std::numbers::pi / 5.0;

using OpenEntity = AcDbOpened<AcDbEntity>;

OpenEntity Open(AcDbObjectId id, AcDb::OpenMode mode) {
  AcDbEntity* e = nullptr;
  if (id.isNull() || acdbOpenObject(e, id, mode) != Acad::eOk)
    return OpenEntity();
  return OpenEntity(e);
}

// The selected contour with its arcs cut into straight pieces and its redundant nodes removed;
// false for an entity that is not a contour or one with fewer than three nodes left.
bool StraightContour(AcDbObjectId id, XPoly2D& poly) {
  const OpenEntity ent = Open(id, AcDb::kForRead);
  if (!ent || !PolylineToPoly(ent.get(), poly))
    return false;
  if (poly.HasArc()) {
    poly.Disperse(kArcPieces);
    poly.Compress();
  }
  poly.Compress();
  return poly.GetCount() >= 3;
}

// Adds a new polyline of the polygon to model space.
void AddContour(const XPoly2D& poly, int colour) {
  AcDbPolyline* pl = NewPolyline(poly, kContourWidth);
  pl->setColorIndex(colour);
  if (AddToModelSpace(pl, 1).isNull())
    delete pl;
}

// Selects entities whose type is one of `types` (comma-separated DXF names).
int SelectOfType(const char* prompt, const char* types, PickSet& set) {
  const RBList filter(RTDXF0, types);
  return SelectEntities(prompt, set, filter);
}

XLine Segment(const XPoly2D& poly, size_t i) { return XLine(poly[i], poly[(i + 1) % poly.GetCount()]); }

// The first pair of segments (i, j) that meet, j at least two past i, as the cut of
// SplitOffsetLoops; segments shorter than the distance tolerance are passed over.
bool FindCrossing(const XPoly2D& poly, size_t& iOut, size_t& jOut, XPoint& at) {
  const size_t n = poly.GetCount();
  const size_t segs = poly.GetSegmentCount();
  if (n < 3)
    return false;
  for (size_t i = 0; i + 3 <= n; ++i) {
    const XLine a = Segment(poly, i);
    if (a.Length2d() < _distSnap)
      continue;
    // The closing segment shares the first node with segment 0.
    const size_t jEnd = (i == 0 && poly.IsClosed()) ? segs - 1 : segs;
    for (size_t j = i + 2; j < jEnd; ++j) {
      const XLine b = Segment(poly, j);
      if (b.Length2d() < _distSnap)
        continue;
      if (a.Intersection(b, at)) {
        iOut = i;
        jOut = j;
        return true;
      }
    }
  }
  return false;
}

} // namespace

void SplitOffsetLoops(const XPoly2D& poly, std::vector<XPoly2D>& loops, bool clockwise, bool dropReversed) {
  XPoly2D work = poly;
  size_t i = 0, j = 0;
  XPoint x;
  while (FindCrossing(work, i, j, x)) {
    const double turn = AsStdAngle(Segment(work, j).Angle2d() - Segment(work, i).Angle2d());
    // The loop from the crossing through nodes i + 1 .. j back to the crossing leaves the work.
    XPoly2D cut;
    cut.AppendNode(x);
    for (size_t k = i + 1; k <= j; ++k)
      cut.AppendNode(work[k]);
    for (size_t k = j; k >= i + 2; --k)
      work.RemoveNode(k);
    work[i + 1] = x;
    work.SetAngle(i, 0.0);
    work.SetAngle(i + 1, 0.0);
    // Turning left by more than half a turn into the crossing closes a counter-clockwise loop.
    if (!(dropReversed && turn > std::numbers::pi))
      SplitOffsetLoops(cut, loops, clockwise, dropReversed);
  }
  // A clockwise loop has a positive signed area.
  const double area = clockwise ? work.PathArea() : -work.PathArea();
  if (area > XAreaSnap()) {
    work.Compress();
    loops.push_back(work);
  }
}

int OffsetContour(const XPoly2D& contour, double dist, std::vector<XPoly2D>& loops) {
  XPoly2D moved = contour;
  const int rc = moved.Offset(dist);
  if (rc != RTNORM)
    return rc;
  std::vector<XPoly2D> found;
  SplitOffsetLoops(moved, found, true, dist > 0.0);
  // Where the moved sides overlap (an outward offset closing a gap between two arms) the offset
  // covers a region twice, and the cuts leave its loop inside the outer one: it has no outline of
  // its own. Loops cut at every crossing never cross, so a smaller loop with a point of its
  // inside in another lies wholly in it.
  for (size_t i = 0; i < found.size(); ++i) {
    XPoint inside;
    bool nested = false;
    if (found[i].GetInsidePoint(inside))
      for (size_t k = 0; k < found.size() && !nested; ++k)
        nested = k != i && found[i].Area() < found[k].Area() && (inside & found[k]) == XPoly2D::kInside;
    if (!nested)
      loops.push_back(found[i]);
  }
  return rc;
}

int FlipMeshFaces(AcDbPolyFaceMesh* mesh, int mode, const XPoint& point) {
  if (mesh == nullptr)
    return 0;
  std::vector<XPoint> positions;
  int flipped = 0;
  std::unique_ptr<AcDbObjectIterator> it(mesh->vertexIterator());
  for (it->start(); !it->done(); it->step()) {
    AcDbEntity* item = it->entity();
    if (const auto* v = AcDbPolyFaceMeshVertex::cast(item)) {
      positions.emplace_back(v->position());
      continue;
    }
    auto* face = AcDbFaceRecord::cast(item);
    if (face == nullptr)
      continue;
    // Vertex numbers count from 1; a negative one marks the edge after it invisible. A 0 repeats
    // the previous corner, in the fourth place the first (a triangle).
    Adesk::Int16 numbers[4] = {0, 0, 0, 0};
    XPoint corner[4];
    bool usable = true;
    for (int k = 0; k < 4 && usable; ++k) {
      face->getVertexAt(k, numbers[k]);
      const int n = std::abs(static_cast<int>(numbers[k]));
      if (n > static_cast<int>(positions.size()))
        usable = false;
      else if (n > 0)
        corner[k] = positions[static_cast<size_t>(n - 1)];
      else if (k == 0)
        usable = false;
      else
        corner[k] = k == 3 ? corner[0] : corner[k - 1];
    }
    if (!usable)
      continue;
    const XPoint centre = (corner[0] + corner[1] + corner[2] + corner[3]) * 0.25;
    const XPoint normal = X3DFace(corner[0], corner[1], corner[2], corner[3]).GetNormal();
    bool reverse = false;
    if (mode == 0) {
      reverse = normal.z > 0.0;
    } else if (mode == 1) {
      reverse = normal.z < 0.0;
    } else if (mode == 2) {
      const XPoint away = centre - point;
      if (normal.Length() > 0.0 && away.Length() > _distSnap) {
        const double angle = std::atan2(normal.Cross(away).Length(), normal.Dot(away));
        // A face at 36 degrees within the angle tolerance stays as it is.
        reverse = angle - kAwayAngle > _angSnap;
      }
    }
    if (!reverse)
      continue;
    const Adesk::Int16 reversed[4] = {numbers[2], numbers[1], numbers[0], numbers[3]};
    for (int k = 0; k < 4; ++k) {
      face->setVertexAt(k, static_cast<Adesk::Int16>(std::abs(static_cast<int>(reversed[k]))));
      face->makeEdgeVisibleAt(k);
    }
    ++flipped;
  }
  return flipped;
}

void RoofRoomCodeCmd() {
  PickSet set;
  if (SelectOfType("选择屋顶:", "*", set) != RTNORM)
    return;
  std::string code;
  if (acedGetString(1, "输入房间编号:", code) != RTNORM)
    return;
  for (const AcDbObjectId& id : set.GetIds())
    if (const OpenEntity ent = Open(id, AcDb::kForWrite))
      CPrRoof::SetSpaceCode(ent.get(), code);
}

void WallExtAreaCmd() {
  PickSet walls;
  if (SelectOfType("选择墙体:<退出>", "QEL_WALL", walls) != RTNORM)
    return;
  double total = 0.0; // mm²
  PickSet columns(2);
  for (const AcDbObjectId& id : walls.GetIds()) {
    const OpenEntity ent = Open(id, AcDb::kForRead);
    const TDbWall* wall = TDbWall::cast(ent.get());
    if (wall == nullptr)
      continue;
    const bool roomLinked = Open(wall->GetLeftSpace(), AcDb::kForRead) || Open(wall->GetRightSpace(), AcDb::kForRead);
    if (wall->GetKind() == TDbWall::kExterior && roomLinked) {
      const int side = wall->GetBaseCurve().GetExtSide();
      if (side == 0 || side == 1)
        total += wall->GetStdSideArea1(side);
    }
    for (const AcDbObjectId& end : {wall->GetStartColumn(), wall->GetEndColumn()})
      if (const OpenEntity column = Open(end, AcDb::kForRead); TDbColumn::cast(column.get()))
        columns.Add(end);
  }
  if (columns.SetPickFirst() == RTNORM)
    adsout << " 选择了" << columns.GetCount() << "个柱子";
  adsout << "\n 外表面积" << total * 0.000001 << "m2";
}

void BalconyOverhangCmd() {
  AcDbObjectId balcony, window;
  XPoint picked;
  const RBList balconyFilter(RTDXF0, "QEL_BALCONY");
  if (SelectEntity1("\n请选择阳台:", balcony, picked, balconyFilter) != RTNORM)
    return;
  resbuf* windowFilter = CPrWindow::ExtShadingMask();
  const int rc = SelectEntity1("\n请选择窗:", window, picked, windowFilter);
  acutRelRb(windowFilter);
  if (rc != RTNORM)
    return;
  XPoly2D outline;
  {
    const OpenEntity ent = Open(balcony, AcDb::kForRead);
    const TDbBalcony* slab = TDbBalcony::cast(ent.get());
    if (slab == nullptr)
      return;
    outline = slab->GetOutline();
  }
  // The query shows the overhang and prints it; the shading record it fills on the way is only
  // looked at, so neither the balcony nor the window changes.
  CPrExtShadeData record;
  GetOpeningShadeAh(outline, window, record, true);
}

void OffsetContourCmd() {
  PickSet set;
  if (SelectOfType("选择要偏移的轮廓线", "POLYLINE,LWPOLYLINE", set) != RTNORM)
    return;
  const int rc = GetRealWithDefault("输入偏移距离", s_offsetDistance, 0);
  if (rc != RTNORM && rc != RTNONE)
    return;
  for (const AcDbObjectId& id : set.GetIds()) {
    XPoly2D contour;
    if (!StraightContour(id, contour) || !(contour.Area() > XAreaSnap()))
      continue;
    if (contour.PathArea() < 0.0)
      contour.Reverse(); // clockwise, so that a positive distance moves it inwards
    std::vector<XPoly2D> loops;
    OffsetContour(contour, -s_offsetDistance, loops);
    for (const XPoly2D& loop : loops)
      AddContour(loop, kMainColour);
  }
}

void TrimSelfContourCmd() {
  PickSet set;
  if (SelectOfType("选择要裁减的轮廓线", "POLYLINE,LWPOLYLINE", set) != RTNORM)
    return;
  for (const AcDbObjectId& id : set.GetIds()) {
    XPoly2D contour;
    if (!StraightContour(id, contour) || !contour.IsSelfIntersect())
      continue;
    adsout << "\n 发现轮廓自交!";
    // The pieces run the way the contour runs (a contour without net area: counter-clockwise).
    std::vector<XPoly2D> pieces;
    contour.TrimSelf(pieces, contour.PathArea() <= 0.0);
    size_t largest = 0;
    for (size_t k = 1; k < pieces.size(); ++k)
      if (pieces[k].Area() > pieces[largest].Area())
        largest = k;
    for (size_t k = 0; k < pieces.size(); ++k)
      AddContour(pieces[k], k == largest ? kMainColour : kOtherColour);
    adsout << "\n 已加入" << static_cast<int>(pieces.size()) << "个轮廓.";
  }
}

void FlipMeshFacesCmd(int mode) {
  PickSet set;
  if (SelectOfType("选择多面网格屋顶:<退出>", "POLYLINE", set) != RTNORM)
    return;
  XPoint point;
  if (mode == 2) {
    ads_point ucs = {0.0, 0.0, 0.0}, wcs = {0.0, 0.0, 0.0};
    if (acedGetPoint(nullptr, "\n 选择所有面要背向的点:<退出>", ucs) != RTNORM || !UcsToWcsPoint(ucs, wcs))
      return;
    point = XPoint(wcs[0], wcs[1], wcs[2]);
  }
  int total = 0;
  for (const AcDbObjectId& id : set.GetIds()) {
    const OpenEntity ent = Open(id, AcDb::kForWrite);
    if (auto* mesh = AcDbPolyFaceMesh::cast(ent.get()))
      total += FlipMeshFaces(mesh, mode, point);
  }
  adsout << "\n 修改面数:" << total;
}

void MeshFacesDownCmd() { FlipMeshFacesCmd(0); }
void MeshFacesUpCmd() { FlipMeshFacesCmd(1); }
void MeshFacesAwayCmd() { FlipMeshFacesCmd(2); }
