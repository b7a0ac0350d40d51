// SEWallColumns.cpp - the columns, girder parts and lintels of a wall: where they lie in its face,
// their lengths, heights, areas, K and D means and weights, and which columns belong to the wall.
#include "model/SEWall.h"

#include "model/FaceGeometry.h"
#include "model/SEBuilding.h"
#include "model/SEColumn.h"
#include "model/SEStorey.h"
#include "model/SEWallIntersectWithColumn.h"

#include "library/CompareFloat.h"
#include "settings/TWorkSet.h"

#include "cad/AcDbPolyline.h"
#include "cad/AcGeMatrix3d.h"
#include "draftkernel/CoordFrame.h"
#include "draftkernel/PolyBoolean.h"
#include "draftkernel/PolyClip.h"
#include "draftkernel/XPushPrec.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {
// Project settings' "consider thermal bridges" answer that switches the wall parts off.
constexpr int kColumnsConsiderRQ = 1;
constexpr int kMethodDetailed = 0;       // 详细加权平均
constexpr int kMethodFireCompartment = 3; // 按防火分仓
// Face vertices within this of a plane x stand on that vertical line.
constexpr double kSameX = 0.0001;
// An edge narrower than this in x is taken as vertical.
constexpr double kVerticalEdge = 0.001;
// Girder heights below this count as none.
constexpr double kNoHeight = 1e-5;
// Summed areas (m²) below this give the plain sum instead of a mean.
constexpr double kNoMeanArea = 1e-6;
// A strip lower than this has no length.
constexpr double kMinStripHeight = 0.0001;
// Snap distances are given in drawing units (mm); in a model converted to metres they are scaled.
constexpr double kColumnsMetresPerMm = 0.001;
// Snap distance for cutting the girder strips out of a roof-derived face.
constexpr double kStripSnap = 0.001;

} // namespace

// True only with a working set, a consider answer other than 1 and method 0. Column lengths,
// column heights and girder parts 1 and 2 hang on this gate, so under any other method they come
// out as 0 or false.
bool SEWall::IsDetailedGate() const {
  const TWorkSet* ws = WorkSetOrCurrent();
  return ws && ws->m_curEnvSetting.GetConsiderRQ() != kColumnsConsiderRQ && ws->GetThermalMethod() == kMethodDetailed;
}

// Wider than IsDetailedGate: it excludes only method 3, so whatever passes the detailed gate
// passes this one too. The girder parts other than 1 and 2 use it.
bool SEWall::IsBandGate() const {
  const TWorkSet* ws = WorkSetOrCurrent();
  return ws && ws->m_curEnvSetting.GetConsiderRQ() != kColumnsConsiderRQ &&
         ws->GetThermalMethod() != kMethodFireCompartment;
}

// False without a working set as well, and then the callers treat the girders as running over the
// end columns.
bool SEWall::ColumnPassSlab() const {
  const TWorkSet* ws = WorkSetOrCurrent();
  return ws && ws->IsColumnPassSlab() != 0;
}

// Adds every entry of m_girders without asking IsPresent, whereas GetColuMidGeom takes off only
// girders 1 and 2, and only when present.
double SEWall::GirderSum() const {
  double sum = 0.0;
  for (const auto& g : m_girders)
    sum += g.GetHeight();
  return sum;
}

// The inverse matrix takes a world point into the plane of the wall's normal. The x found there is
// what FaceSpanAt compares with the vertices of GetFacePoly, so world x must not be passed to it
// directly.
double SEWall::PlaneX(const XPoint& world) const {
  XPoint p = world;
  p.TransformBy(GetEcs2WcsMatrix(GetNormal()).inverse());
  return p.x;
}

// Height of the face along the vertical line at x, in face-plane coordinates. Without crossing
// only vertices standing on the line widen the range, which suits the wall's ends; with crossing
// the edges are cut at x, which a column in mid-wall needs because no vertex has to stand there.
double SEWall::FaceSpanAt(double x, bool crossing) const {
  XPoly2D face;
  GetFacePoly(face);
  const size_t n = face.GetCount();
  if (n == 0)
    return 0.0;
  if (!crossing) {
    // The range starts at the first vertex, so a line that meets no vertex gives 0 and not an
    // inverted range.
    double lo = face[0].y, hi = face[0].y;
    for (size_t i = 0; i < n; ++i)
      if (std::fabs(face[i].x - x) <= kSameX) {
        lo = std::min(lo, face[i].y);
        hi = std::max(hi, face[i].y);
      }
    return hi - lo;
  }
  // Starts inverted, so that when no edge reaches x, hi stays below lo and the result is 0.
  double lo = std::numeric_limits<double>::max(), hi = -std::numeric_limits<double>::max();
  // An open outline has no edge from its last vertex back to the first.
  const size_t edges = face.IsClosed() ? n : n - 1;
  for (size_t i = 0; i < edges; ++i) {
    const XPoint& a = face[i];
    const XPoint& b = face[(i + 1) % n];
    const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    if (CompareFloat(x, x0, 3) < 0 || CompareFloat(x, x1, 3) > 0)
      continue;
    // Interpolates along the edge: from (0, 3) to (4, 5) at x = 1 this gives y = 3 + 2 * 1 / 4 =
    // 3.5. A nearly vertical edge would divide by almost nothing, so both its end heights are
    // taken instead.
    if (x1 - x0 >= kVerticalEdge) {
      const double y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
      lo = std::min(lo, y);
      hi = std::max(hi, y);
    } else {
      lo = std::min(lo, std::min(a.y, b.y));
      hi = std::max(hi, std::max(a.y, b.y));
    }
  }
  return hi >= lo ? hi - lo : 0.0;
}

// Plan length of the wall axis inside the column's outline, summed over all pieces. It returns -1
// when there is no inside piece, which callers must keep apart from a length of 0, and
// midOfLongest is then left untouched. With pieces of 0.3 and 0.1 the result is 0.4 and the point
// is the middle of the 0.3 piece.
double SEWall::InsideLength(const SEColumn& c, XPoint* midOfLongest) const {
  std::vector<XCurveSegment> in, out, on;
  PolyClip(XLine(m_start, m_end), c.GetOutline(), in, out, on);
  double total = 0.0, best = -1.0;
  for (const XCurveSegment& piece : in) {
    const double l = piece.StartPoint().Distance2d(piece.EndPoint());
    total += l;
    if (l > best) {
      best = l;
      if (midOfLongest)
        *midOfLongest = (piece.StartPoint() + piece.EndPoint()) * 0.5;
    }
  }
  return in.empty() ? -1.0 : total;
}

// ---- end columns ----

bool SEWall::GetColuSGeom(XPoint& pt, double& h) const {
  XPoint p1, p2;
  double clear = 0.0;
  if (!IsDetailedGate() || !m_pStartCol || !GetMainGeom(p1, p2, clear))
    return false;
  // The column's stretch runs from m_start to the point where the main part begins, so that point
  // alone describes it.
  pt = p1;
  h = m_pStartCol->GetHeight();
  // Where columns do not pass the slab, the girders run over them and their heights come off the
  // column.
  if (!ColumnPassSlab())
    h = std::fabs(h - GirderSum());
  return true;
}

bool SEWall::GetColuEGeom(XPoint& pt, double& h) const {
  XPoint p1, p2;
  double clear = 0.0;
  if (!IsDetailedGate() || !m_pEndCol || !GetMainGeom(p1, p2, clear))
    return false;
  pt = p2;
  h = m_pEndCol->GetHeight();
  if (!ColumnPassSlab())
    h = std::fabs(h - GirderSum());
  return true;
}

// The stretch of the axis, measured in plan, between the wall's start and the start of its main
// part.
double SEWall::GetColuSLength() const {
  XPoint p1, p2;
  double h = 0.0;
  if (!IsDetailedGate() || !m_pStartCol || !GetMainGeom(p1, p2, h))
    return 0.0;
  return m_start.Distance2d(p1);
}

double SEWall::GetColuELength() const {
  XPoint p1, p2;
  double h = 0.0;
  if (!IsDetailedGate() || !m_pEndCol || !GetMainGeom(p1, p2, h))
    return 0.0;
  return m_end.Distance2d(p2);
}

// The smallest of what the face and the column allow at that end. With a face span of 3.0, girders
// of 0.5 and a column of 2.8 the result is min(2.5, 2.8) = 2.5; if columns pass the slab it is
// min(3.0, 2.8) = 2.8.
double SEWall::EndColumnHeight(bool start) const {
  const SEColumn* c = start ? m_pStartCol : m_pEndCol;
  if (!IsDetailedGate() || !c)
    return 0.0;
  const double span = FaceSpanAt(PlaneX(start ? m_start : m_end), false);
  double h = span;
  // The girders come off only if something remains; otherwise the full span stays, so the height
  // is not driven negative by them.
  if (!ColumnPassSlab() && span - GirderSum() > 0.0)
    h = span - GirderSum();
  return std::min(h, c->GetHeight());
}

double SEWall::GetColuSHeight() const { return EndColumnHeight(true); }
double SEWall::GetColuEHeight() const { return EndColumnHeight(false); }

// There is no gate check here, but GetColuSHeight returns 0 outside the detailed method and takes
// the area to 0 with it.
double SEWall::CalColuSArea() const {
  XPoint p1, p2;
  double h = 0.0;
  if (!m_pStartCol || !GetMainGeom(p1, p2, h))
    return 0.0;
  return std::max(0.0, p1.Distance2d(m_start) * GetColuSHeight());
}

double SEWall::CalColuEArea() const {
  XPoint p1, p2;
  double h = 0.0;
  if (!m_pEndCol || !GetMainGeom(p1, p2, h))
    return 0.0;
  return std::max(0.0, p2.Distance2d(m_end) * GetColuEHeight());
}

// ---- middle columns ----

double SEWall::GetColuMidLength(int i) const {
  if (i < 0 || i >= static_cast<int>(m_midColumns.size()) || !IsDetailedGate())
    return 0.0;
  // Turns InsideLength's -1 for "no piece inside" into a plain 0.
  return std::max(0.0, InsideLength(*m_midColumns[i], nullptr));
}

// Replaces all pieces of the axis inside the column by one stretch of their total length, centred
// on the longest piece. Pieces of 0.3 and 0.1 become a stretch reaching 0.2 to each side of the
// middle of the first, so its length agrees with GetColuMidLength.
bool SEWall::GetColuMidGeom(int i, XPoint& p1, XPoint& p2, double& h) const {
  if (i < 0 || i >= static_cast<int>(m_midColumns.size()) || !IsDetailedGate())
    return false;
  const SEColumn& c = *m_midColumns[i];
  XPoint mid;
  const double total = InsideLength(c, &mid);
  if (total < 0.0)
    return false;
  const XPoint dir = (m_end - m_start).Normalized() * (total / 2);
  p1 = mid - XPoint(dir.x, dir.y, 0.0);
  // The shift above is made in plan only; the heights come from the two ends of the axis.
  p1.z = m_start.z;
  p2 = mid + XPoint(dir.x, dir.y, 0.0);
  p2.z = m_end.z;
  // Needs the crossing mode, since the column's middle usually falls between two vertices of the
  // face.
  h = FaceSpanAt(PlaneX(mid), true);
  if (m_girders[kGirder1].IsPresent())
    h -= m_girders[kGirder1].GetHeight();
  if (m_girders[kGirder2].IsPresent())
    h -= m_girders[kGirder2].GetHeight();
  // First lifted to 0 in case the girders exceed the span, then capped at the column's own height.
  h = std::min(std::max(h, 0.0), c.GetHeight());
  return true;
}

double SEWall::GetColuMidHeight(int i) const {
  XPoint p1, p2;
  double h = 0.0;
  return GetColuMidGeom(i, p1, p2, h) ? h : 0.0;
}

// Both factors are 0 for an index out of range or outside the detailed method, so no check is
// needed here.
double SEWall::CalColuMidArea(int i) const { return GetColuMidLength(i) * GetColuMidHeight(i); }

// Takes the end columns together: the axis length outside the main part times their mean height,
// plus the middle columns. With an axis of 6.0, a main part of 5.2 and heights of 2.8 and 3.0 the
// ends give 0.8 * 5.8 / 2 = 2.32. Heights are the columns' own, not limited by the face as in
// CalColuSArea, so the two ways need not agree.
double SEWall::CalColuArea() const {
  XPoint p1, p2;
  double clear = 0.0;
  if (!GetMainGeom(p1, p2, clear))
    return 0.0;
  double heights = 0.0;
  int ends = 0;
  for (const SEColumn* c : {m_pStartCol, m_pEndCol}) {
    if (!c)
      continue;
    double h = c->GetHeight();
    if (!ColumnPassSlab() && h - GirderSum() > 0.0)
      h -= GirderSum();
    heights += h;
    ++ends;
  }
  double area = 0.0;
  if (ends > 0)
    area = std::max(0.0, (m_start.Distance2d(m_end) - p1.Distance2d(p2)) * heights / ends);
  for (int i = 0; i < static_cast<int>(m_midColumns.size()); ++i)
    area += CalColuMidArea(i);
  return area;
}

// ---- girder parts ----

namespace {
// Decides which gate a part answers to: girders 1 and 2 need the detailed method, the other parts
// IsBandGate.
bool NeedsDetailedGate(SEWall::GirderPart part) { return part == SEWall::kGirder1 || part == SEWall::kGirder2; }
} // namespace

// Gives the base line of a part by lifting the main part's line over everything stacked beneath
// it. With a clear height of 2.4, a girder wall of 0.2, girder 1 of 0.3 and girder 2 of 0.1, the
// girder wall starts at 2.4, girder 1 at 2.6, girder 2 at 2.9 and the bar at 3.0.
bool SEWall::GetGirderGeom(GirderPart part, XPoint& p1, XPoint& p2) const {
  const SEGirderData& g = m_girders[part];
  double h = 0.0;
  if (g.GetKind() == SEGirderData::kNone || !(NeedsDetailedGate(part) ? IsDetailedGate() : IsBandGate()) ||
      !GetMainGeom(p1, p2, h))
    return false;
  // Girders that run over the end columns span the whole axis, not just the main part between
  // them.
  if (!ColumnPassSlab()) {
    p1 = m_start;
    p2 = m_end;
  }
  auto below = [this](GirderPart p) {
    const SEGirderData& b = m_girders[p];
    return b.IsPresent() && b.GetHeight() > kNoHeight ? static_cast<double>(b.GetHeight()) : 0.0;
  };
  double offset = h;
  if (part != kGirderWall)
    offset += below(kGirderWall);
  if (part == kGirder2 || part == kGirderBar)
    offset += below(kGirder1);
  if (part == kGirderBar)
    offset += below(kGirder2);
  XPoint up(0.0, 0.0, offset);
  // On a roof-derived face "up" is the vertical projected into the face's plane, so the line stays
  // in a sloping wall. For a normal of (0, -0.6, 0.8) the direction is (0, 0.8, 0.6); for an
  // upright face it is straight up.
  if (m_iBorder == kBorderRoofFace) {
    const XPoint n = GetNormal();
    up = n.Cross(XPoint(0, 0, 1)).Cross(n).Normalized() * offset;
  }
  p1 += up;
  p2 += up;
  return true;
}

// A roof-derived face has the part cut out of its real outline; other walls get a rectangle of the
// part's height standing on the line from GetGirderGeom.
bool SEWall::GetGirderPolygon(GirderPart part, AcDbPolyline& out) const {
  if (m_iBorder == kBorderRoofFace) {
    const SEGirderData& g = m_girders[part];
    XPoly2D piece;
    if (g.GetKind() == SEGirderData::kNone || !(NeedsDetailedGate(part) ? IsDetailedGate() : IsBandGate()) ||
        !RoofFaceStrip(part, piece))
      return false;
    // The piece lies in the face's own plane: it keeps the face's normal and elevation.
    out.reset(false, 0);
    out.setNormal(GetNormal().AsVector());
    for (size_t i = 0; i < piece.GetCount(); ++i)
      out.addVertexAt(static_cast<unsigned>(i), AcGePoint2d(piece[i].x, piece[i].y), piece.GetBulge(i));
    out.setClosed(true);
    out.setElevation(GetPolygon().elevation());
    return true;
  }
  XPoint p1, p2;
  const double h = m_girders[part].GetHeight();
  if ((NeedsDetailedGate(part) && h < kNoHeight) || !GetGirderGeom(part, p1, p2))
    return false;
  return MakeVerticalFacePolyEx(p1, p2, h, GetNormal(), out);
}

bool SEWall::GetColuSPolygon(AcDbPolyline& out) const {
  XPoint pt;
  double h = 0.0;
  return GetColuSGeom(pt, h) && MakeVerticalFacePolyEx(m_start, pt, h, GetNormal(), out);
}

// Drawn from the main part to m_end, as the start column is drawn from m_start to the main part,
// so both follow the axis direction.
bool SEWall::GetColuEPolygon(AcDbPolyline& out) const {
  XPoint pt;
  double h = 0.0;
  return GetColuEGeom(pt, h) && MakeVerticalFacePolyEx(pt, m_end, h, GetNormal(), out);
}

// The height is set even when out is null, so a caller can ask for it without building a polygon.
bool SEWall::GetColuMidPolygon(int i, AcDbPolyline* out, double& h) const {
  XPoint p1, p2;
  if (!GetColuMidGeom(i, p1, p2, h))
    return false;
  return !out || MakeVerticalFacePolyEx(p1, p2, h, GetNormal(), *out);
}

double SEWall::GetGirderLength(GirderPart part) const {
  const SEGirderData& g = m_girders[part];
  if (g.GetKind() == SEGirderData::kNone || !(NeedsDetailedGate(part) ? IsDetailedGate() : IsBandGate()))
    return 0.0;
  // A strip cut from a sloping face need not be a rectangle, so its length is the mean one, area
  // over height: an area of 1.5 at a height of 0.5 gives 3.0. Very low strips return 0 before the
  // division.
  if (m_iBorder == kBorderRoofFace) {
    const double h = g.GetHeight();
    return h > kMinStripHeight ? RoofFaceStripArea(part) / h : 0.0;
  }
  XPoint p1, p2;
  double clear = 0.0;
  if (!g.IsPresent() || !GetMainGeom(p1, p2, clear))
    return 0.0;
  double len = p1.Distance2d(p2);
  // Adds the end columns' stretches that the girder covers, matching the longer line used by
  // GetGirderGeom.
  if (!ColumnPassSlab()) {
    if (m_pStartCol)
      len += GetColuSLength();
    if (m_pEndCol)
      len += GetColuELength();
  }
  return std::max(0.0, len);
}

double SEWall::CalGirderArea(GirderPart part) const {
  const SEGirderData& g = m_girders[part];
  if (g.GetKind() == SEGirderData::kNone || !(NeedsDetailedGate(part) ? IsDetailedGate() : IsBandGate()))
    return 0.0;
  // Takes the strip's area directly rather than through GetGirderLength, which itself derives the
  // length from this area.
  if (m_iBorder == kBorderRoofFace)
    return RoofFaceStripArea(part);
  return std::max(0.0, GetGirderLength(part) * g.GetHeight());
}

double SEWall::CalGirderWeight(GirderPart part) const {
  return m_girders[part].CalcWeightPerArea() * CalGirderArea(part);
}

// The sign of the area depends on the direction of the outline, so only its size is used.
double SEWall::RoofFaceStripArea(GirderPart part) const {
  XPoly2D piece;
  return RoofFaceStrip(part, piece) ? std::fabs(piece.Area()) : 0.0;
}

// Measures girders 1 and 2 downward from the top of the face and clips the strip to the outline.
// With the top at 3.0, girder 1 of 0.4 and girder 2 of 0.2, girder 2 takes 2.8 to 3.0 and girder 1
// takes 2.4 to 2.8. The bar starts at girder 1's lower edge and grows upward over the girders.
bool SEWall::RoofFaceStrip(GirderPart part, XPoly2D& piece) const {
  XPoly2D face;
  GetFacePoly(face);
  if (face.GetCount() < 3)
    return false;
  XPoint lo, hi;
  face.GetExtend(lo, hi);
  auto height = [this](GirderPart p) {
    return m_girders[p].IsPresent() ? static_cast<double>(m_girders[p].GetHeight()) : 0.0;
  };
  const double g1 = height(kGirder1), g2 = height(kGirder2);
  double y0 = 0.0, y1 = 0.0;
  switch (part) {
  case kGirder2:
    y0 = hi.y - g2;
    y1 = hi.y;
    break;
  case kGirder1:
    y0 = hi.y - g2 - g1;
    y1 = hi.y - g2;
    break;
  case kGirderBar:
    y0 = hi.y - g2 - g1;
    y1 = y0 + m_girders[kGirderBar].GetHeight();
    break;
  default:
    y0 = hi.y;
    y1 = y0 + m_girders[kGirderWall].GetHeight();
    break;
  }
  // A part without height has no strip, so nothing is clipped.
  if (y1 - y0 <= 0.0)
    return false;
  XPoly2D strip;
  strip.AppendNode(XPoint(lo.x, y0, face.GetElevation()));
  strip.AppendNode(XPoint(hi.x, y0, face.GetElevation()));
  strip.AppendNode(XPoint(hi.x, y1, face.GetElevation()));
  strip.AppendNode(XPoint(lo.x, y1, face.GetElevation()));
  strip.SetClosed(true);
  std::vector<XPoly2D> pieces;
  {
    // The inner block ends the life of this precision object right after Intersect, so later
    // geometry does not run under it.
    XPushPrec snap(kStripSnap, -1.0);
    Intersect(face, strip, pieces);
  }
  if (pieces.empty())
    return false;
  piece = pieces.front();
  return true;
}

// Takes the bar's height out of girder 2 first and the remainder out of girder 1. With girder 1 at
// 0.4, girder 2 at 0.2 and the bar at 0.3, girder 2 drops to 0 and girder 1 to 0.3. The change is
// made in place, so a second call subtracts the bar again; call it once for freshly set heights.
void SEWall::AdjustGirder12Height() {
  const double g1 = m_girders[kGirder1].GetHeight();
  const double g2 = m_girders[kGirder2].GetHeight();
  const double b = m_girders[kGirderBar].GetHeight();
  // Uses the girder 2 height read before any change, because the step below overwrites the stored
  // one.
  if (g1 > kNoHeight && g2 + kNoHeight < b) {
    const double n = g1 - (b - g2);
    m_girders[kGirder1].SetHeight(n < kNoHeight ? 0.0 : n);
  }
  if (g2 > kNoHeight) {
    const double n = g2 - b;
    m_girders[kGirder2].SetHeight(n < kNoHeight ? 0.0 : n);
  }
}

// ---- fire-barrier band heights ----

namespace {
// The strip scheme of fire-barrier bands is in use for the wall's working set.
const TWorkSet* StripScheme(const TWorkSet* ws) {
  // Stricter than the gates above: the consider answer must be exactly 0 here, not merely
  // different from 1.
  if (!ws || ws->m_curEnvSetting.GetConsiderRQ() != 0 || ws->GetThermalMethod() == kMethodFireCompartment ||
      !ws->IfUseAntiFireBar(1))
    return nullptr;
  return ws;
}
} // namespace

// The share of the band lying on the girders; GetAFBarExtWallHeight gives the rest. In the
// detailed method the two add up to the band width: a band of 0.3 over girders of 0.2 splits into
// 0.2 and 0.1, and over girders of 0.5 into 0.3 and 0.
double SEWall::GetAFBarGirderHeight() const {
  const TWorkSet* ws = StripScheme(WorkSetOrCurrent());
  if (!ws || ws->GetThermalMethod() != kMethodDetailed)
    return 0.0;
  const float girders = m_girders[kGirder1].GetHeight() + m_girders[kGirder2].GetHeight();
  return std::min(ws->GetExtWallAFBarWidth(), static_cast<double>(girders));
}

double SEWall::GetAFBarExtWallHeight() const {
  const TWorkSet* ws = StripScheme(WorkSetOrCurrent());
  if (!ws)
    return 0.0;
  const double band = ws->GetExtWallAFBarWidth();
  // Other methods do not count girders separately, so the wall carries the whole band.
  if (ws->GetThermalMethod() != kMethodDetailed)
    return band;
  const float girders = m_girders[kGirder1].GetHeight() + m_girders[kGirder2].GetHeight();
  return girders < band ? band - girders : 0.0;
}

// ---- lintels ----

template <class F> double SEWall::LintelMean(F value) const {
  // Mean weighted by lintel area: values 1.0 on 0.2 and 2.0 on 0.6 give 1.4 / 0.8 = 1.75. Openings
  // without a lintel, or with a part of another kind, do not count.
  double sum = 0.0, area = 0.0;
  const XList<SEOpening>& openings = GetOpenings();
  for (int i = 0; i < openings.Length(); ++i) {
    const SEGirderData* l = openings[i].GetLintel();
    if (!l || l->GetKind() != SEGirderData::kLintel)
      continue;
    const double a = l->GetLength() * l->GetHeight();
    sum += value(*l) * a;
    area += a;
  }
  // Without lintels both sums are 0, and returning the sum avoids dividing zero by zero.
  return area > kNoMeanArea ? sum / area : sum;
}

double SEWall::CalLintelArea() const {
  double area = 0.0;
  const XList<SEOpening>& openings = GetOpenings();
  for (int i = 0; i < openings.Length(); ++i) {
    const SEGirderData* l = openings[i].GetLintel();
    if (l && l->GetKind() == SEGirderData::kLintel)
      area += l->GetLength() * l->GetHeight();
  }
  return area;
}

double SEWall::CalLintelKValue() const { return LintelMean([](const SEGirderData& l) { return l.GetUValue(); }); }
double SEWall::CalLintelDValue() const { return LintelMean([](const SEGirderData& l) { return l.GetDValue(); }); }

double SEWall::CalLintelWeight() const {
  double w = 0.0;
  const XList<SEOpening>& openings = GetOpenings();
  for (int i = 0; i < openings.Length(); ++i) {
    const SEGirderData* l = openings[i].GetLintel();
    if (l && l->GetKind() == SEGirderData::kLintel)
      w += l->CalcWeightPerArea() * l->GetLength() * l->GetHeight();
  }
  return w;
}

// ---- column means and weights ----

template <class F> double SEWall::ColumnMean(F value) const {
  // Mean over end and middle columns weighted by area. The areas are 0 outside the detailed
  // method, so the K and D means are then 0 as well.
  double sum = 0.0, area = 0.0;
  auto add = [&](const SEColumn* c, double a) {
    if (!c)
      return;
    sum += value(*c) * a;
    area += a;
  };
  add(m_pStartCol, CalColuSArea());
  add(m_pEndCol, CalColuEArea());
  for (int i = 0; i < static_cast<int>(m_midColumns.size()); ++i)
    add(m_midColumns[i], CalColuMidArea(i));
  // The mean only once the summed product is worth dividing; a zero sum stays zero.
  return sum > kNoMeanArea ? sum / area : sum;
}

double SEWall::CalColuKValue() const { return ColumnMean([](const SEColumn& c) { return c.GetUValue(); }); }
double SEWall::CalColuDValue() const { return ColumnMean([](const SEColumn& c) { return c.GetDValue(); }); }

double SEWall::CalColuSWeight() const {
  return m_pStartCol ? m_pStartCol->CalcWeightPerArea() * CalColuSArea() : 0.0;
}

double SEWall::CalColuEWeight() const {
  return m_pEndCol ? m_pEndCol->CalcWeightPerArea() * CalColuEArea() : 0.0;
}

double SEWall::CalColuMidWeight(int i) const {
  // This check must come before the column is read below; the one inside CalColuMidArea would be
  // too late to protect the index.
  if (i < 0 || i >= static_cast<int>(m_midColumns.size()))
    return 0.0;
  return m_midColumns[i]->CalcWeightPerArea() * CalColuMidArea(i);
}

double SEWall::CalColuWeight() const {
  double w = CalColuEWeight() + CalColuSWeight();
  for (int i = 0; i < static_cast<int>(m_midColumns.size()); ++i)
    w += CalColuMidWeight(i);
  return w;
}

// ---- column stretches for curtain walls ----

void SEWall::CreateSEColumnIntersectWithWalls(XList<SEWallIntersectWithColumn>& out) {
  if (!IsDetailedGate())
    return;
  XPoint m1, m2;
  double clear = 0.0;
  // The end column's sort key, which puts it at the far end of the axis.
  const double len = m_start.Distance2d(m_end);
  std::vector<SEWallIntersectWithColumn*> made;
  if (GetMainGeom(m1, m2, clear)) {
    if (m_pStartCol)
      made.push_back(new SEWallIntersectWithColumn{this, m_pStartCol, m_start, m1, m_pStartCol->GetHeight(), 0.0});
    if (m_pEndCol)
      made.push_back(new SEWallIntersectWithColumn{this, m_pEndCol, m2, m_end, m_pEndCol->GetHeight(), len});
  }
  // Middle columns whose geometry fails, for example with no piece of the axis inside them, get no
  // entry.
  for (int i = 0; i < static_cast<int>(m_midColumns.size()); ++i) {
    XPoint p1, p2;
    double h = 0.0;
    if (!GetColuMidGeom(i, p1, p2, h))
      continue;
    const XPoint mid = (p1 + p2) * 0.5;
    made.push_back(new SEWallIntersectWithColumn{this, m_midColumns[i], p1, p2, h, mid.Distance2d(m_start)});
  }
  // Orders the stretches from the wall's start: for an axis of 6.0 with a middle column at 2.5 the
  // keys are 0, 2.5 and 6.0. Equal keys keep the order start, end, middle in which they were made.
  std::stable_sort(made.begin(), made.end(), [](const auto* a, const auto* b) {
    return CompareFloat(a->distance, b->distance, 5) < 0;
  });
  // The objects made above are handed over to the list here and are not deleted by this method.
  for (auto* m : made)
    out.Append(m);
}

// ---- which columns belong to the wall ----

void SEWall::SetupFortifyColumn2Wall() {
  // Cleared before the storey check, so a repeated call rebuilds the list and a wall without a
  // storey ends up with none.
  m_midColumns.clear();
  SEStorey* storey = GetStorey();
  if (!storey)
    return;
  // Axis and outlines are both brought to height 0, so the test depends on the plan position
  // alone.
  const XLine base(XPoint(m_start.x, m_start.y, 0.0), XPoint(m_end.x, m_end.y, 0.0));
  XList<SEColumn>& columns = storey->GetColumns();
  for (int i = 0; i < columns.Length(); ++i) {
    SEColumn* c = &columns[i];
    // The end columns must be settled before this call, since they are kept out of the list by
    // comparing pointers.
    if (!c->IsFortify() || c == m_pStartCol || c == m_pEndCol)
      continue;
    XPoly2D outline = c->GetOutline();
    outline.SetElevation(0.0);
    // A first selection only; CheckColus later drops columns with no piece of the axis inside.
    if ((base & outline) != 0)
      m_midColumns.push_back(c);
  }
}

void SEWall::DecideEntirelyIn1Column() {
  const SEBuilding* b = GetBuilding();
  // Declared out here so that the scaled precision, when set, still holds during the hit test
  // below.
  std::optional<XPushPrec> snap;
  if (b && b->GetUnitMode() == SEBuilding::kUnitMeter)
    snap.emplace(_distSnap * kColumnsMetresPerMm, -1.0);
  const SEStorey* storey = GetStorey();
  const SEColumn* hit = storey ? storey->HitTestColumn((m_start + m_end) * 0.5, false) : nullptr;
  // Both ends in one column are not enough: with a U-shaped column the axis may leave it in
  // between, so the midpoint must hit the same one. The leading null check keeps a wall with no
  // columns from passing because three null pointers are equal.
  SetFeature(kInOneColumn, m_pStartCol && m_pStartCol == m_pEndCol && m_pStartCol == hit);
}

// Corrects the end columns against the actual axis ends and then cleans the middle list.
// Candidates for a new end come from m_midColumns, so SetupFortifyColumn2Wall has to run first.
void SEWall::CheckColus() {
  auto rehome = [this](SEColumn*& end, const XPoint& pt) {
    // An end without a column stays without one; only a column that no longer contains its end
    // point is replaced, by the first middle column that does, or else by null.
    if (!end || end->HitTest(pt) != 0)
      return;
    end = nullptr;
    for (SEColumn* c : m_midColumns)
      if (c->HitTest(pt) != 0) {
        end = c;
        break;
      }
  };
  rehome(m_pStartCol, m_start);
  rehome(m_pEndCol, m_end);
  // Filtered after both ends are settled, so a column promoted to an end leaves the middle list
  // and its area and weight are not counted twice.
  std::vector<SEColumn*> kept;
  for (SEColumn* c : m_midColumns)
    if (c != m_pStartCol && c != m_pEndCol && InsideLength(*c, nullptr) >= 0.0)
      kept.push_back(c);
  m_midColumns = std::move(kept);
}
