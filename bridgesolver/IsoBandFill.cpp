// IsoBandFill.cpp - iso-band pieces of one grid cell.
#include "IsoBandFill.h"

#include "ColourScale.h"

#include "draftkernel/XPushPrec.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

double BandLimit(int j, int n) { return g_dMin + j * (g_dMax - g_dMin) / n; }

XPoint Mid(const XPoint& a, const XPoint& b) { return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0}; }

// The iso-value between the colours of corners i and j: the upper limit of the band of the end that
// is clearly colder (of the second end when neither is). False when that colour names no band.
bool CrossingAt(const std::array<XPoint, 4>& p, const std::array<unsigned long, 4>& c, int n, int i, int j,
                XPoint& crossing) {
  int lower = j;
  if (p[static_cast<std::size_t>(i)].z <= p[static_cast<std::size_t>(j)].z - _distSnap) lower = i;
  double limit = std::numeric_limits<double>::quiet_NaN();
  BandLimitOfColor(c[static_cast<std::size_t>(lower)], n, limit);
  if (std::isnan(limit)) return false;
  crossing = EdgeCrossing(p[static_cast<std::size_t>(i)], p[static_cast<std::size_t>(j)], limit);
  return true;
}

// Puts the two diagonal crossings into the order in which a walk from the crossing `from` towards
// the crossing `to` meets them, so that the region's outline does not cross itself.
void OrderAlong(const XPoint& from, const XPoint& to, XPoint& d1, XPoint& d2) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  const double s1 = (d1.x - from.x) * dx + (d1.y - from.y) * dy;
  const double s2 = (d2.x - from.x) * dx + (d2.y - from.y) * dy;
  if (s2 < s1) std::swap(d1, d2);
}

// The two-colour split of a cell; false for a saddle or a colour outside the bands.
bool SplitCell(const std::array<XPoint, 4>& p, const std::array<unsigned long, 4>& c, int n,
               std::vector<IsoPiece>& pieces) {
  auto at = [](int k) { return static_cast<std::size_t>(((k % 4) + 4) % 4); };
  // One corner differing from the three others.
  for (int k = 0; k < 4; ++k) {
    const unsigned long odd = c[at(k)];
    if (c[at(k + 1)] == odd || c[at(k + 2)] == odd || c[at(k + 3)] == odd) continue;
    XPoint next, diag, prev;
    if (!CrossingAt(p, c, n, static_cast<int>(at(k)), static_cast<int>(at(k + 1)), next) ||
        !CrossingAt(p, c, n, static_cast<int>(at(k)), static_cast<int>(at(k + 2)), diag) ||
        !CrossingAt(p, c, n, static_cast<int>(at(k + 3)), static_cast<int>(at(k)), prev))
      return false;
    pieces.push_back({{next, diag, prev, p[at(k)]}, odd});
    pieces.push_back({{p[at(k + 1)], p[at(k + 2)], p[at(k + 3)], prev, diag, next}, c[at(k + 1)]});
    return true;
  }
  // Two neighbouring corners against the other two; opposite pairs are a saddle.
  int k = -1;
  if (c[0] == c[1] && c[2] == c[3]) k = 0;
  else if (c[1] == c[2] && c[3] == c[0]) k = 1;
  if (k < 0) return false;
  XPoint xa, xb, d1, d2;
  auto idx = [&at](int m) { return static_cast<int>(at(m)); };
  if (!CrossingAt(p, c, n, idx(k + 1), idx(k + 2), xa) || !CrossingAt(p, c, n, idx(k + 3), idx(k), xb) ||
      !CrossingAt(p, c, n, idx(k), idx(k + 2), d1) || !CrossingAt(p, c, n, idx(k + 1), idx(k + 3), d2))
    return false;
  XPoint e1 = d1, e2 = d2;
  OrderAlong(xa, xb, e1, e2);
  pieces.push_back({{p[at(k)], p[at(k + 1)], xa, e1, e2, xb}, c[at(k)]});
  pieces.push_back({{p[at(k + 2)], p[at(k + 3)], xb, e2, e1, xa}, c[at(k + 2)]});
  return true;
}

}  // namespace

void BandOfColors(unsigned long a, unsigned long b, int n, int& indexA, int& indexB) {
  indexA = -1;
  indexB = -1;
  for (int j = 1; j <= n && (indexA < 0 || indexB < 0); ++j) {
    unsigned long colour = 0;
    GetColorV2(BandLimit(j, n), colour);
    if (indexA < 0 && colour == a) indexA = j;
    if (indexB < 0 && colour == b) indexB = j;
  }
}

void BandLimitOfColor(unsigned long colour, int n, double& limit) {
  for (int j = 1; j <= n; ++j) {
    unsigned long c = 0;
    GetColorV2(BandLimit(j, n), c);
    if (c == colour) {
      limit = BandLimit(j, n);
      return;
    }
  }
}

bool ColorsWithinBands(const std::vector<unsigned long>& colours, int n, int k) {
  if (k < 1) return false;
  for (std::size_t i = 1; i < colours.size(); ++i) {
    int a = -1, b = -1;
    BandOfColors(colours[i - 1], colours[i], n, a, b);
    if (std::abs(a - b) + 1 > k) return false;
    if (i >= 2) {
      BandOfColors(colours[i - 2], colours[i], n, a, b);
      if (std::abs(a - b) + 1 > k) return false;
    }
  }
  return true;
}

XPoint EdgeCrossing(const XPoint& a, const XPoint& b, double t) {
  if (std::fabs(a.z - b.z) < _distSnap) return Mid(a, b);
  return a + (b - a) * ((t - a.z) / (b.z - a.z));
}

std::vector<std::array<XPoint, 3>> FillColorPolygon(const std::vector<XPoint>& polygon) {
  std::vector<std::array<XPoint, 3>> fan;
  const std::size_t count = polygon.size();
  if (count < 3) return fan;
  double twiceArea = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const XPoint& a = polygon[i];
    const XPoint& b = polygon[(i + 1) % count];
    twiceArea += a.x * b.y - b.x * a.y;
  }
  std::vector<XPoint> nodes(polygon);
  if (twiceArea < 0.0) std::reverse(nodes.begin(), nodes.end());
  for (std::size_t k = 2; k < count; ++k) fan.push_back({nodes[0], nodes[k - 1], nodes[k]});
  return fan;
}

bool FillIsoCell(const std::array<XPoint, 4>& corners, int n, const std::array<unsigned long, 4>& cornerColours,
                 const std::vector<unsigned long>& colourList, std::vector<IsoPiece>& pieces) {
  std::vector<unsigned long> distinct;
  for (unsigned long c : cornerColours)
    if (std::find(distinct.begin(), distinct.end(), c) == distinct.end()) distinct.push_back(c);
  if (distinct.size() == 1) {
    pieces.push_back({{corners[0], corners[1], corners[2], corners[3]}, distinct.front()});
    return true;
  }
  const std::vector<unsigned long> around(cornerColours.begin(), cornerColours.end());
  if (distinct.size() == 2 && ColorsWithinBands(around, n, 2)) return SplitCell(corners, cornerColours, n, pieces);

  // Halving a cell halves its temperature span; a span the tolerance cannot split any further
  // whose colours still do not fit two neighbouring bands (colours outside the scale) stays blank.
  double lo = corners[0].z, hi = corners[0].z;
  for (const XPoint& p : corners) {
    lo = std::min(lo, p.z);
    hi = std::max(hi, p.z);
  }
  if (hi - lo < _distSnap) return false;

  const XPoint& p0 = corners[0];
  const XPoint& p1 = corners[1];
  const XPoint& p2 = corners[2];
  const XPoint& p3 = corners[3];
  const XPoint m01 = Mid(p0, p1), m12 = Mid(p1, p2), m23 = Mid(p2, p3), m30 = Mid(p3, p0), centre = Mid(p0, p2);
  auto colourOf = [&colourList](const XPoint& p) {
    unsigned long c = 0;
    GetColor1(colourList, p.z, c);
    return c;
  };
  const unsigned long c01 = colourOf(m01), c12 = colourOf(m12), c23 = colourOf(m23), c30 = colourOf(m30),
                      cc = colourOf(centre);
  const unsigned long c0 = cornerColours[0], c1 = cornerColours[1], c2 = cornerColours[2], c3 = cornerColours[3];
  bool drew = false;
  drew |= FillIsoCell({p0, m01, centre, m30}, n, {c0, c01, cc, c30}, colourList, pieces);
  drew |= FillIsoCell({m01, p1, m12, centre}, n, {c01, c1, c12, cc}, colourList, pieces);
  drew |= FillIsoCell({m12, p2, m23, centre}, n, {c12, c2, c23, cc}, colourList, pieces);
  drew |= FillIsoCell({m30, centre, m23, p3}, n, {c30, cc, c23, c3}, colourList, pieces);
  return drew;
}
