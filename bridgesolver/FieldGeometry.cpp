// FieldGeometry.cpp - point values, outer boundaries, field regions and the minimum mark.
#include "FieldGeometry.h"

#include "ScatData.h"
#include "SurfaceGrid.h"

#include "draftkernel/CurveNetwork.h"
#include "draftkernel/PolyBoolean.h"
#include "draftkernel/TDbRect.h"
#include "draftkernel/XPushPrec.h"
#include "draftkernel/XSearchRegionFromCurve.h"

#include "cad/AdsCodes.h"

#include "ui/CDC.h"

#include <cmath>

namespace {

// The gridding's mark of a node without a value.
constexpr double kNoGeometryValue = -99999.0;

// A point that the area test puts outside gets a second test against the outline's curves, so a
// point on an edge still counts as held.
bool Holds(const XPoly2D& outline, const XPoint& pt) {
  if ((pt & outline) != XPoly2D::kOutside)
    return true;
  return outline.HitTestOnCurve(pt) >= 0;
}

// The curves ready for a region search: flat, de-duplicated as `flag` says, cut where they meet.
int StartSearch(const std::vector<XCurveSegment>& curves, int flag, XSearchRegionFromCurve& search) {
  // The elevations are set on a copy; the caller's curves stay as they are.
  std::vector<XCurveSegment> flat = curves;
  for (XCurveSegment& c : flat)
    c.SetElevation(0.0);
  std::vector<XCurveSegment> prepared;
  // With `flag` set, the curves of type 0 are de-duplicated on their own and placed first. The
  // others are appended only afterwards, so RemoveDupCurves never sees them.
  if (flag) {
    std::vector<XCurveSegment> others;
    for (XCurveSegment& c : flat)
      (c.Is(0) ? prepared : others).push_back(c);
    RemoveDupCurves(prepared);
    prepared.insert(prepared.end(), others.begin(), others.end());
  } else {
    prepared = std::move(flat);
    RemoveDupCurves(prepared);
  }
  // Cutting comes last, on curves already freed of duplicates, and has to precede InitStart, which
  // takes the cut curves as its input.
  IntersectCurves(prepared, _distSnap);
  return search.InitStart(prepared);
}

} // namespace

// Only the first region in list order that holds the point supplies samples, so the order of
// `regions` decides where outlines overlap. The samples are loaded and gridded anew on each call,
// which makes the cost per point grow with the region's sample count.
int CaclPointZ(const CPolyDataList& regions, const XPoint& pt, double& value) {
  value = 0.0;
  const CPolyData* region = nullptr;
  for (const auto& r : regions)
    if (r && Holds(r->m_outline, pt)) {
      region = r.get();
      break;
    }
  if (region == nullptr)
    return 0;
  const int n = region->GetSampleCount();
  ScatData data(n);
  const XPoint* nearest = nullptr;
  double best = 0.0;
  for (int i = 0; i < n; ++i) {
    const XPoint& s = region->GetSample(i);
    data.SetNext(static_cast<float>(s.x), static_cast<float>(s.y), static_cast<float>(s.z));
    const double d = std::hypot(s.x - pt.x, s.y - pt.y);
    // A later sample must be nearer by more than the snap distance to take over, so among
    // practically equal distances the earlier sample stays.
    if (nearest == nullptr || d < best - _distSnap) {
      nearest = &s;
      best = d;
    }
  }
  // The grid has a single node, placed at `pt`, so Xpand computes just the one value wanted.
  // Coordinates are narrowed to float here as they are for the samples.
  SurfaceGrid grid(1, 1);
  grid.xset(0, static_cast<float>(pt.x));
  grid.yset(0, static_cast<float>(pt.y));
  Xpand(grid, data);
  value = grid.xsize() > 0 && grid.ysize() > 0 ? grid.z(0, 0) : 0.0;
  // The mark is compared with a tolerance and must not reach the caller as a temperature; the
  // nearest sample found above replaces it.
  if (std::fabs(value - kNoGeometryValue) <= _distSnap && nearest != nullptr)
    value = nearest->z;
  return 1;
}

int GetExternalBoundary(const std::vector<XCurveSegment>& curves, XPoly2D& outline, int flag) {
  XSearchRegionFromCurve search;
  StartSearch(curves, flag, search);
  // Region 0 is read next, so an empty result has to leave here; `outline` then keeps its former
  // content.
  if (search.SearchRegions() <= 0 || search.GetRegionCount() == 0)
    return RTERROR;
  outline = XPoly2D();
  search.GetRegion(0).CenterPoly2D(outline);
  return RTNORM;
}

int GetExternalBoundary(const std::vector<XCurveSegment>& curves, std::vector<XPoly2D>& outlines, int flag) {
  XSearchRegionFromCurve search;
  StartSearch(curves, flag, search);
  if (search.SearchRegions() <= 0)
    return RTERROR;
  std::vector<XRegion> outside;
  search.GetOutsideRegions1(outside);
  for (const XRegion& r : outside) {
    XPoly2D poly;
    // A region without a usable outline is skipped and the result is still RTNORM. A caller
    // therefore has to test the list for being empty as well, as CollectFieldRegions does.
    if (r.CenterPoly2D(poly) != RTNORM)
      continue;
    poly.Compress();
    outlines.push_back(poly);
  }
  return RTNORM;
}

bool CollectFieldRegions(const std::vector<AcDbObjectId>& rects, const XPoint& lowerLeft, const XPoint& upperRight,
                         CPolyDataList& regions) {
  std::vector<XCurveSegment> curves;
  for (const AcDbObjectId& id : rects) {
    TDbRect* rect = nullptr;
    if (acdbOpenObject(rect, id, AcDb::kForRead) != Acad::eOk)
      continue;
    // The outline is taken by value before the rectangle is closed, because the entity may not be
    // used after close().
    XPoly2D outline = rect->GetPolyline();
    rect->close();
    outline.SetElevation(0.0);
    ExplodePoly2D(outline, curves);
  }
  const XPoly2D window(XPointList{XPoint(lowerLeft.x, lowerLeft.y), XPoint(upperRight.x, lowerLeft.y),
                                  XPoint(upperRight.x, upperRight.y), XPoint(lowerLeft.x, upperRight.y)},
                       true);
  std::vector<XPoly2D> outlines;
  // Flag 0 de-duplicates all curves, so an edge that two adjoining rectangles have in common
  // enters the search once.
  if (curves.empty() || GetExternalBoundary(curves, outlines, 0) != RTNORM || outlines.empty())
    return false;
  for (const XPoly2D& outline : outlines) {
    std::vector<XPoly2D> pieces;
    Intersect(outline, window, pieces);
    if (!pieces.empty())
      regions.push_back(std::make_unique<CPolyData>(pieces.front()));
  }
  return !regions.empty();
}

void MarkPointOfMinT(CPoint pt, CDC* dc, int size) {
  if (dc == nullptr)
    return;
  const CBrush black(RGB(0, 0, 0));
  dc->FillRect(CRect(pt.x - 2, pt.y - 2, pt.x + 2, pt.y + 2), &black);
  // With pt (15, 15) and size 10 the arms run towards (25, 5), (25, 25), (5, 5) and (5, 25).
  const CPoint ends[4] = {{pt.x + size, pt.y - size}, {pt.x + size, pt.y + size},
                          {pt.x - size, pt.y - size}, {pt.x - size, pt.y + size}};
  for (const CPoint& e : ends) {
    // LineTo moves the current position, so each arm has to start again from the centre.
    dc->MoveTo(pt);
    dc->LineTo(e);
  }
}
