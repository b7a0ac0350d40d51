// RoofOutline.cpp - roof regions from faces and lines, the roof face above a region, outlines
// with holes cut into hole-free pieces.
#include "foundation/RoofOutline.h"

#include "foundation/LineIntersectPoly.h"

#include "base/AdsOut.h"
#include "cad/AcDbFace.h"
#include "cad/AcDbLine.h"
#include "draftkernel/CurveIntersect.h"
#include "draftkernel/CurveNetwork.h"
#include "draftkernel/PolyBoolean.h"
#include "draftkernel/X3DFace.h"
#include "draftkernel/XLine.h"
#include "draftkernel/XPushPrec.h"
#include "draftkernel/XSearchRegionFromCurve.h"
#include "draftkernel/XSortedVertexList.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace {

// A face whose unit normal has a smaller z is vertical or faces down: no roof.
constexpr double kUpwardNormalZ = 1e-6;
// Two outline areas this close (mm^2) belong to one outline: a hole and the region filling it.
constexpr double kSameArea = 1e-6;
// Pieces one split may make before it is taken for a split that does not end.
constexpr size_t kMaxPieces = 10000;
// Recursion depth of SplitOuterByHoles beyond which it stops.
constexpr int kMaxDepth = 256;

// The face of an entity, cleaned, with its unit normal; false for other entities and for faces
// that are vertical or face down.
bool UpwardFace(const AcDbEntity* ent, X3DFace& face, XPoint& normal) {
  const AcDbFace* f = AcDbFace::cast(ent);
  if (f == nullptr)
    return false;
  AcGePoint3d p[4];
  for (int i = 0; i < 4; ++i)
    f->getVertexAt(i, p[i]);
  face = X3DFace(XPoint(p[0]), XPoint(p[1]), XPoint(p[2]), XPoint(p[3]));
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite(face[i].x) || !std::isfinite(face[i].y) || !std::isfinite(face[i].z))
      return false;
  face.MakeBetter();
  normal = face.GetNormal();
  if (!normal.Normalize())
    return false;
  return normal.z >= kUpwardNormalZ;
}

// Valid bridge: the segment meets neither polygon anywhere but at its two ends, nor `other`.
bool ValidBridge(const XPoint& a, const XPoint& b, const XPoly2D& hole, const XPoly2D& outer, const XLine* other) {
  if (a.Distance2d(b) <= _distSnap)
    return false;
  const XLine line(a, b);
  XSortedVertexList list(a, b);
  if (LineIntersectPoly(line, hole, list) != 0 || LineIntersectPoly(line, outer, list) != 0)
    return false;
  if (other != nullptr &&
      !IntersectCurvePair(XCurveSegment(a, b), XCurveSegment(other->StartPoint(), other->EndPoint()), _distSnap).empty())
    return false;
  return true;
}

// The shortest valid bridge from the first hole point that has one (later among equal lengths);
// hole and outer indices run from the given starts, skipping the starts themselves when `skip`.
bool FindBridge(const XPoly2D& outer, const XPoly2D& hole, size_t i0, size_t j0, bool skip, const XLine* other,
                size_t& bi, size_t& bj) {
  const size_t nh = hole.GetCount(), nr = outer.GetCount();
  for (size_t k = skip ? 1 : 0; k < nh; ++k) {
    const size_t i = (i0 + k) % nh;
    double best = std::numeric_limits<double>::infinity();
    bool found = false;
    for (size_t m = skip ? 1 : 0; m < nr; ++m) {
      const size_t j = (j0 + m) % nr;
      if (!ValidBridge(hole[i], outer[j], hole, outer, other))
        continue;
      const double len = hole[i].Distance2d(outer[j]);
      if (len <= best) {
        best = len;
        bi = i;
        bj = j;
        found = true;
      }
    }
    if (found)
      return true;
  }
  return false;
}

// Appends outer[a..b] (forward, wrapping) to `piece`; the last point's curve is straight.
void AppendOuterRange(const XPoly2D& outer, size_t a, size_t b, XPoly2D& piece) {
  const size_t n = outer.GetCount();
  for (size_t k = a;; k = (k + 1) % n) {
    piece.AppendNode(outer[k], k == b ? 0.0 : outer.GetAngle(k));
    if (k == b)
      break;
  }
}

// Appends hole[a], hole[a - 1] ... hole[b] (backward, wrapping): the hole walked the other way, its
// arcs turning back; the last point's curve is straight.
void AppendHoleRangeBack(const XPoly2D& hole, size_t a, size_t b, XPoly2D& piece) {
  const size_t n = hole.GetCount();
  for (size_t k = a;; k = (k + n - 1) % n) {
    // Walking back from k, the curve to k - 1 is the hole's curve from k - 1, reversed.
    piece.AppendNode(hole[k], k == b ? 0.0 : -hole.GetAngle((k + n - 1) % n));
    if (k == b)
      break;
  }
}

// The points where the curves of two polygons meet (repeats within _distSnap counted once).
size_t MeetingCount(const XPoly2D& a, const XPoly2D& b) {
  std::vector<XPoint> pts;
  for (const XCurveSegment& sa : a.GetSegments())
    for (const XCurveSegment& sb : b.GetSegments())
      for (const CurveMeeting& m : IntersectCurvePair(sa, sb, _distSnap))
        if (std::none_of(pts.begin(), pts.end(), [&](const XPoint& p) { return p.IsEqual2d(m.pt); }))
          pts.push_back(m.pt);
  return pts.size();
}

void SplitRecursive(const XPoly2D& outer, const std::vector<XPoly2D>& holes, std::vector<XPoly2D>& out, int depth,
                    bool& stopped) {
  if (holes.empty()) {
    out.push_back(outer);
    return;
  }
  if (holes.size() == 1) {
    SplitOuterByHole(outer, holes.front(), out);
    return;
  }
  std::vector<XPoly2D> pieces;
  SplitOuterByHole(outer, holes.front(), pieces);
  for (size_t p = 0; p < pieces.size(); ++p) {
    if (pieces.size() > kMaxPieces || depth > kMaxDepth) {
      stopped = true;
      return;
    }
    std::vector<XPoly2D> remaining;
    for (size_t h = 1; h < holes.size(); ++h) {
      const XPoly2D& hole = holes[h];
      if (MeetingCount(pieces[p], hole) > 1) {
        std::vector<XPoly2D> diff;
        if (Subtract(pieces[p], hole, diff) != 5100 || diff.empty())
          continue;
        const XPoly2D former = pieces[p];
        pieces[p] = diff.front();
        for (size_t k = 1; k < diff.size(); ++k)
          if (!SamePolygon(diff[k], former) && !SamePolygon(diff[k], hole))
            pieces.push_back(diff[k]);
      } else {
        XPoint inside;
        if (hole.GetInsidePoint(inside) && (inside & pieces[p]) == XPoly2D::kInside)
          remaining.push_back(hole);
      }
    }
    if (remaining.empty())
      out.push_back(pieces[p]);
    else
      SplitRecursive(pieces[p], remaining, out, depth + 1, stopped);
    if (stopped)
      return;
  }
}

} // namespace

bool SamePolygon(const XPoly2D& a, const XPoly2D& b) {
  if (a.GetCount() != b.GetCount())
    return false;
  for (size_t i = 0; i < a.GetCount(); ++i)
    if (!a[i].IsEqual(b[i]) || !(std::fabs(a.GetBulge(i) - b.GetBulge(i)) < _distSnap))
      return false;
  return true;
}

bool CollectRoofRegions(const std::vector<AcDbEntity*>& entities, XSearchRegionFromCurve& search, double tolerance) {
  std::vector<XCurveSegment> curves;
  for (const AcDbEntity* ent : entities) {
    if (ent == nullptr)
      continue;
    X3DFace face;
    XPoint normal;
    if (UpwardFace(ent, face, normal)) {
      for (int i = 0; i < 4; ++i)
        face[i].z = 0.0;
      for (int i = 0; i < 4; ++i)
        if (!face[i].IsEqual(face[i + 1]))
          curves.emplace_back(face[i], face[i + 1]);
    } else if (const AcDbLine* line = AcDbLine::cast(ent)) {
      XPoint a(line->startPoint()), b(line->endPoint());
      a.z = b.z = 0.0;
      curves.emplace_back(a, b);
    }
  }
  const XPushPrec prec(tolerance, _angSnap);
  RemoveDupCurves(curves);
  IntersectCurves(curves, _distSnap);
  try {
    if (search.InitStart(curves) != 5100)
      return false;
  } catch (const std::exception&) {
    adsout << "\n合并屋顶轮廓发生例外情况!";
    return false;
  }
  if (search.SearchRegions() <= 0)
    return false;
  search.RemoveOutsideRegions();
  return search.GetRegionCount() > 0;
}

std::vector<SRoofFace> PrepareRoofFaces(const std::vector<AcDbEntity*>& entities) {
  std::vector<SRoofFace> faces;
  for (const AcDbEntity* ent : entities) {
    X3DFace face;
    SRoofFace rf;
    if (ent == nullptr || !UpwardFace(ent, face, rf.normal))
      continue;
    rf.first = face[0];
    for (int i = 0; i < 4; ++i)
      face[i].z = 0.0;
    if (face.IsPoint() || face.IsLinear())
      continue;
    rf.plan = XPoly2D(XPointList{face[0], face[1], face[2]});
    if (face[3].Distance2d(face[0]) > _distSnap)
      rf.plan.AppendNode(face[3]);
    if (rf.plan.PathArea() > 0.0)
      rf.plan.Reverse();
    rf.plan.GetExtend(rf.boxMin, rf.boxMax);
    faces.push_back(std::move(rf));
  }
  return faces;
}

bool FindRoofPlane(const XPoly2D& outline, const std::vector<AcDbEntity*>& entities, AcGePlane& plane) {
  return FindRoofPlane(outline, PrepareRoofFaces(entities), plane);
}

namespace {

// Whether the face lies above the outline whose inside point is `inside`, by FindRoofPlane's rule.
bool FaceAbove(const SRoofFace& f, const XPoint& inside, const XPoly2D& outline) {
  // A face whose box (grown by the snap distance) misses the point can neither hold it nor have
  // it on an edge.
  if (inside.x < f.boxMin.x - _distSnap || inside.x > f.boxMax.x + _distSnap || inside.y < f.boxMin.y - _distSnap ||
      inside.y > f.boxMax.y + _distSnap)
    return false;
  const int rel = inside & f.plan;
  bool selected = rel == XPoly2D::kInside;
  if (!selected && (rel == XPoly2D::kOnNode || rel == XPoly2D::kOnLine || rel == XPoly2D::kOnArc)) {
    XPoint faceInside;
    selected = f.plan.GetInsidePoint(faceInside) && (faceInside & outline) == XPoly2D::kInside;
  }
  return selected;
}

} // namespace

bool FindRoofPlane(const XPoly2D& outline, const std::vector<SRoofFace>& faces, AcGePlane& plane) {
  XPoint inside;
  if (!outline.GetInsidePoint(inside))
    return false;
  for (const SRoofFace& f : faces)
    if (FaceAbove(f, inside, outline)) {
      plane.set(f.first.AsPoint(), f.normal.AsVector());
      return true;
    }
  return false;
}

PlanBoxGrid RoofFaceGrid(const std::vector<SRoofFace>& faces) {
  std::vector<PlanBoxGrid::Box> boxes;
  boxes.reserve(faces.size());
  for (const SRoofFace& f : faces)
    boxes.push_back({f.boxMin.x, f.boxMin.y, f.boxMax.x, f.boxMax.y});
  return PlanBoxGrid(boxes, _distSnap);
}

bool FindRoofPlane(const XPoly2D& outline, const std::vector<SRoofFace>& faces, const PlanBoxGrid& grid,
                   AcGePlane& plane) {
  XPoint inside;
  if (!outline.GetInsidePoint(inside))
    return false;
  std::vector<int> near;
  grid.Candidates(inside.x, inside.y, near);
  for (const int k : near) {
    const SRoofFace& f = faces[static_cast<size_t>(k)];
    if (FaceAbove(f, inside, outline)) {
      plane.set(f.first.AsPoint(), f.normal.AsVector());
      return true;
    }
  }
  return false;
}

void GroupOutlinesWithHoles(const XSearchRegionFromCurve& search, std::vector<XPoly2D>& out, bool holesAsOuters) {
  std::vector<SOutlineRecord> recs;
  for (const XRegion& region : search.GetRegions()) {
    SOutlineRecord r;
    if (region.CenterPoly2D(r.poly) != 5100)
      continue;
    r.poly.Compress();
    if (r.poly.PathArea() > 0.0)
      r.poly.Reverse();
    r.area = r.poly.Area();
    if (!r.poly.GetInsidePoint(r.inside))
      continue; // no inside: no roof piece
    recs.push_back(std::move(r));
  }
  std::stable_sort(recs.begin(), recs.end(),
                   [](const SOutlineRecord& a, const SOutlineRecord& b) { return a.area > b.area; });
  // A point strictly inside an outline lies in its box: the box is asked first, so that the many
  // outlines of a large storey are not each tested point by point against every other.
  struct Box {
    double x0, y0, x1, y1;
    bool Holds(const XPoint& p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  };
  std::vector<Box> boxes;
  boxes.reserve(recs.size());
  for (const SOutlineRecord& rec : recs) {
    XPoint lo, hi;
    rec.poly.GetExtend(lo, hi);
    boxes.push_back({lo.x - _distSnap, lo.y - _distSnap, hi.x + _distSnap, hi.y + _distSnap});
  }
  auto strictlyIn = [&](size_t point, size_t outline) {
    return boxes[outline].Holds(recs[point].inside) && (recs[point].inside & recs[outline].poly) == XPoly2D::kInside;
  };
  // The inside points by a grid: the later outlines an outline may hold are those whose inside
  // points lie in its box, not every later outline.
  std::vector<PlanBoxGrid::Box> insides;
  insides.reserve(recs.size());
  for (const SOutlineRecord& rec : recs)
    insides.push_back({rec.inside.x, rec.inside.y, rec.inside.x, rec.inside.y});
  const PlanBoxGrid insideGrid(insides, 0.0);
  std::vector<int> held;
  for (size_t r = 0; r < recs.size(); ++r) {
    if (recs[r].nesting % 2 != 0)
      continue;
    std::vector<size_t> holes;
    insideGrid.Candidates(PlanBoxGrid::Box{boxes[r].x0, boxes[r].y0, boxes[r].x1, boxes[r].y1}, held);
    for (const int k : held) {
      const size_t q = static_cast<size_t>(k);
      if (q <= r || !strictlyIn(q, r))
        continue;
      bool inHole = false;
      for (size_t h : holes) {
        if (!strictlyIn(q, h))
          continue;
        inHole = true;
        if (!holesAsOuters && std::fabs(recs[q].area - recs[h].area) < kSameArea)
          ++recs[q].nesting;
        break;
      }
      if (!inHole) {
        holes.push_back(q);
        ++recs[q].nesting;
      }
    }
    std::vector<XPoly2D> holePolys;
    for (size_t h : holes)
      holePolys.push_back(recs[h].poly);
    SplitOuterByHoles(recs[r].poly, holePolys, out);
  }
}

void SplitOuterByHoles(const XPoly2D& outer, const std::vector<XPoly2D>& holes, std::vector<XPoly2D>& out) {
  std::vector<XPoly2D> pieces;
  bool stopped = false;
  SplitRecursive(outer, holes, pieces, 0, stopped);
  if (stopped) {
    adsout << "\n轮廓分割未能结束, 保留原轮廓!";
    out.push_back(outer);
    return;
  }
  out.insert(out.end(), pieces.begin(), pieces.end());
}

void SplitOuterByHole(const XPoly2D& outer, const XPoly2D& hole, std::vector<XPoly2D>& out) {
  if (outer.IsEmpty() || hole.IsEmpty())
    return;
  size_t i0 = 0, j0 = 0, i1 = 0, j1 = 0;
  if (!FindBridge(outer, hole, 0, 0, false, nullptr, i0, j0))
    return;
  const XLine first(hole[i0], outer[j0]);
  if (!FindBridge(outer, hole, i0, j0, true, &first, i1, j1))
    return;
  XPoly2D a;
  AppendOuterRange(outer, j0, j1, a);
  AppendHoleRangeBack(hole, i1, i0, a);
  XPoly2D b;
  AppendOuterRange(outer, j1, j0, b);
  AppendHoleRangeBack(hole, i0, i1, b);
  out.push_back(std::move(a));
  out.push_back(std::move(b));
}
