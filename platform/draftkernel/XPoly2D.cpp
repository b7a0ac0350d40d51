// XPoly2D.cpp - areas, clean-up, dispersion and point relations of plan polygons with arcs.
#include "draftkernel/XPoly2D.h"

#include "cad/AcGeMatrix3d.h"
#include "draftkernel/CurveIntersect.h"
#include "draftkernel/PolyBoolean.h"
#include "draftkernel/StdAngle.h"
#include "draftkernel/XPushPrec.h"

#include <algorithm>
#include <cmath>
#include <numbers>

XPoly2D::XPoly2D(const XPointList& pts, bool closed) : m_closed(closed) {
  for (const XPoint& p : pts)
    AppendNode(p);
}

double XPoly2D::GetBulge(size_t i) const { return std::tan(m_angles[i] / 4.0); }

void XPoly2D::AppendNode(const XPoint& pt, double angle) {
  m_pts.push_back(pt);
  m_angles.push_back(angle);
}

void XPoly2D::InsertNode(size_t at, const XPoint& pt, double angle) {
  at = std::min(at, m_pts.size());
  m_pts.insert(m_pts.begin() + static_cast<std::ptrdiff_t>(at), pt);
  m_angles.insert(m_angles.begin() + static_cast<std::ptrdiff_t>(at), angle);
}

void XPoly2D::RemoveNode(size_t i) {
  if (i >= m_pts.size())
    return;
  m_pts.erase(m_pts.begin() + static_cast<std::ptrdiff_t>(i));
  m_angles.erase(m_angles.begin() + static_cast<std::ptrdiff_t>(i));
}

void XPoly2D::Reset() {
  m_pts.clear();
  m_angles.clear();
}

void XPoly2D::SetElevation(double z) {
  for (XPoint& p : m_pts)
    p.z = z;
}

bool XPoly2D::HasArc() const {
  for (size_t i = 0; i < GetSegmentCount(); ++i)
    if (GetSegment(i).IsArc())
      return true;
  return false;
}

bool XPoly2D::IsValid() const {
  if (m_pts.size() >= 3)
    return true;
  return m_closed && m_pts.size() == 2 && HasArc();
}

size_t XPoly2D::GetSegmentCount() const {
  if (m_pts.size() < 2)
    return 0;
  return m_closed ? m_pts.size() : m_pts.size() - 1;
}

XCurveSegment XPoly2D::GetSegment(size_t i) const {
  const size_t j = (i + 1) % m_pts.size();
  return XCurveSegment(m_pts[i], m_pts[j], m_angles[i]);
}

int XPoly2D::Nth(size_t i, XCurveSegment& seg) const {
  if (i >= GetSegmentCount())
    return -5001;
  seg = GetSegment(i);
  return 5100;
}

std::vector<XCurveSegment> XPoly2D::GetSegments() const {
  std::vector<XCurveSegment> r;
  for (size_t i = 0; i < GetSegmentCount(); ++i)
    r.push_back(GetSegment(i));
  return r;
}

double XPoly2D::PathArea() const {
  const size_t n = m_pts.size();
  if (n < 2)
    return 0.0;
  double ccw = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const XPoint& a = m_pts[i];
    const XPoint& b = m_pts[(i + 1) % n];
    ccw += (a.x * b.y - b.x * a.y) / 2.0;
    if (m_closed || i + 1 < n) {
      const XCurveSegment s = GetSegment(i);
      if (s.IsArc()) {
        // Circular segment between chord and arc: r^2/2 (theta - sin theta), signed with theta;
        // a counter-clockwise arc bulges to the right of its chord, away from a ccw inside.
        const double r = s.Radius(), t = s.GetAngle();
        ccw += r * r / 2.0 * (t - std::sin(t));
      }
    }
  }
  return -ccw;
}

double XPoly2D::Area() const { return std::fabs(PathArea()); }

double XPoly2D::Length() const {
  double len = 0.0;
  for (size_t i = 0; i < GetSegmentCount(); ++i)
    len += GetSegment(i).Length();
  return len;
}

void XPoly2D::GetExtend(XPoint& minPt, XPoint& maxPt) const {
  minPt = maxPt = XPoint();
  if (m_pts.empty())
    return;
  minPt = maxPt = m_pts.front();
  auto add = [&](const XPoint& p) {
    minPt.Set(std::min(minPt.x, p.x), std::min(minPt.y, p.y), std::min(minPt.z, p.z));
    maxPt.Set(std::max(maxPt.x, p.x), std::max(maxPt.y, p.y), std::max(maxPt.z, p.z));
  };
  for (const XPoint& p : m_pts)
    add(p);
  for (size_t i = 0; i < GetSegmentCount(); ++i) {
    const XCurveSegment s = GetSegment(i);
    if (!s.IsArc())
      continue;
    // The arc reaches the box at the quarter angles that it sweeps over.
    const XPoint c = s.Center();
    const double r = s.Radius();
    const double a0 = std::atan2(s.StartPoint().y - c.y, s.StartPoint().x - c.x);
    for (int q = 0; q < 4; ++q) {
      const double aq = q * std::numbers::pi / 2.0;
      const double travelled = s.GetAngle() > 0.0 ? AsStdAngle(aq - a0) : AsStdAngle(a0 - aq);
      if (travelled < std::fabs(s.GetAngle())) {
        XPoint p(c.x + r * std::cos(aq), c.y + r * std::sin(aq), s.StartPoint().z);
        add(p);
      }
    }
  }
}

XPoint XPoly2D::Center() const { return ToPointList().Center(); }

XPointList XPoly2D::ToPointList() const {
  XPointList r;
  for (const XPoint& p : m_pts)
    r.Append(p);
  return r;
}

namespace {

// Direction of travel of a straight run, in plan.
bool SameDirection(const XPoint& a, const XPoint& b, const XPoint& c) {
  const XPoint u = b - a, v = c - b;
  const double lu = u.Length2d(), lv = v.Length2d();
  if (lu == 0.0 || lv == 0.0)
    return false;
  const double sine = u.Cross2d(v) / (lu * lv);
  const double cosine = (u.x * v.x + u.y * v.y) / (lu * lv);
  return cosine > 0.0 && std::fabs(sine) <= std::sin(_angSnap);
}

} // namespace

void XPoly2D::Compress() {
  bool changed = true;
  while (changed && m_pts.size() >= 2) {
    changed = false;
    // Repeated nodes: the later one goes; the curve leaving it now leaves the earlier one.
    for (size_t i = 0; m_pts.size() >= 2 && i < m_pts.size();) {
      const bool last = i + 1 == m_pts.size();
      if (last && !m_closed)
        break;
      const size_t j = last ? 0 : i + 1;
      if (!m_pts[i].IsEqual2d(m_pts[j])) {
        ++i;
        continue;
      }
      if (j == 0) {
        RemoveNode(i); // the last node repeats the first: the curve into it now ends at the first
      } else {
        m_angles[i] = m_angles[j];
        RemoveNode(j);
      }
      changed = true;
    }
    // Collinear nodes between straight runs.
    if (m_pts.size() < 3)
      break;
    for (size_t j = 0; j < m_pts.size() && m_pts.size() >= 3; ++j) {
      const size_t cnt = m_pts.size();
      if (!m_closed && (j == 0 || j + 1 == cnt))
        continue;
      const size_t i = (j + cnt - 1) % cnt, k = (j + 1) % cnt;
      const XCurveSegment si = GetSegment(i), sj = GetSegment(j);
      if (si.IsArc() && sj.IsArc()) {
        // Two arcs of one circle turning the same way are one arc.
        const double sum = m_angles[i] + m_angles[j];
        if ((m_angles[i] > 0.0) == (m_angles[j] > 0.0) && std::fabs(sum) < 2.0 * std::numbers::pi - _angSnap &&
            si.Center().Distance2d(sj.Center()) <= _distSnap && std::fabs(si.Radius() - sj.Radius()) <= _distSnap) {
          m_angles[i] = sum;
          RemoveNode(j);
          changed = true;
          --j;
        }
        continue;
      }
      if (si.IsArc() || sj.IsArc())
        continue;
      if (SameDirection(m_pts[i], m_pts[j], m_pts[k])) {
        m_angles[i] = 0.0;
        RemoveNode(j);
        changed = true;
        --j;
      }
    }
  }
}

void XPoly2D::Compress1() {
  Compress();
  bool changed = true;
  while (changed && m_pts.size() >= 3) {
    changed = false;
    for (size_t j = 0; j < m_pts.size() && m_pts.size() >= 3; ++j) {
      const size_t cnt = m_pts.size();
      if (!m_closed && (j == 0 || j + 1 == cnt))
        continue;
      const size_t i = (j + cnt - 1) % cnt, k = (j + 1) % cnt;
      if (std::fabs(m_angles[i]) > _angSnap || std::fabs(m_angles[j]) > _angSnap)
        continue;
      const XCurveSegment chord(m_pts[i], m_pts[k]);
      const double t = chord.ParamOf(m_pts[j]);
      if (t > 0.0 && t < 1.0 && chord.Distance2d(m_pts[j]) < _distSnap) {
        m_angles[i] = 0.0;
        RemoveNode(j);
        changed = true;
        --j;
      }
    }
    Compress();
  }
}

void XPoly2D::Reverse() {
  const size_t n = m_pts.size();
  if (n < 2)
    return;
  std::vector<double> a(n, 0.0);
  // New node k is old node n-1-k; its curve to new node k+1 is the old curve into old node n-1-k.
  for (size_t k = 0; k < n; ++k) {
    const size_t old = (2 * n - 2 - k) % n;
    if (!m_closed && k == n - 1)
      a[k] = 0.0;
    else
      a[k] = -m_angles[old];
  }
  std::reverse(m_pts.begin(), m_pts.end());
  m_angles = a;
}

void XPoly2D::TransformBy(const AcGeMatrix3d& m) {
  for (XPoint& p : m_pts)
    p.TransformBy(m);
  const double det2 = m.entry[0][0] * m.entry[1][1] - m.entry[0][1] * m.entry[1][0];
  if (det2 < 0.0)
    for (double& a : m_angles)
      a = -a;
  m_normal.TransformVecBy(m);
  if (!m_normal.Normalize())
    m_normal.Set(0.0, 0.0, 1.0);
}

void XPoly2D::Disperse(int n) {
  XPoly2D r;
  r.m_closed = m_closed;
  r.m_normal = m_normal;
  for (size_t i = 0; i < m_pts.size(); ++i) {
    if (i >= GetSegmentCount() || !GetSegment(i).IsArc()) {
      r.AppendNode(m_pts[i]);
      continue;
    }
    const XPointList pts = GetSegment(i).Disperse(std::max(n, 1));
    for (size_t k = 0; k + 1 < pts.size(); ++k)
      r.AppendNode(pts[k]);
  }
  *this = r;
}

void XPoly2D::Disperse1(double chordTol) {
  XPoly2D r;
  r.m_closed = m_closed;
  r.m_normal = m_normal;
  for (size_t i = 0; i < m_pts.size(); ++i) {
    if (i >= GetSegmentCount() || !GetSegment(i).IsArc()) {
      r.AppendNode(m_pts[i]);
      continue;
    }
    const XPointList pts = GetSegment(i).Disperse1(chordTol);
    for (size_t k = 0; k + 1 < pts.size(); ++k)
      r.AppendNode(pts[k]);
  }
  *this = r;
}

XPointList XPoly2D::Polygon(int n) const {
  XPoly2D r = *this;
  r.Disperse(n);
  return r.ToPointList();
}

int XPoly2D::Winding(const XPoint& p) const {
  const size_t n = m_pts.size();
  if (n < 2)
    return 0;
  int w = 0;
  for (size_t i = 0; i < n; ++i) {
    // An open polygon counts as closed by a straight segment.
    const XCurveSegment s = (m_closed || i + 1 < n) ? GetSegment(i) : XCurveSegment(m_pts[i], m_pts[0]);
    w += RayCrossings(s, p);
  }
  return w;
}

int operator&(const XPoint& p, const XPoly2D& poly) {
  const size_t n = poly.GetCount();
  if (n == 0)
    return XPoly2D::kOutside;
  for (size_t i = 0; i < n; ++i)
    if (poly[i].IsEqual2d(p))
      return XPoly2D::kOnNode;
  for (size_t i = 0; i < poly.GetSegmentCount(); ++i) {
    const XCurveSegment s = poly.GetSegment(i);
    if (s.HitTest2d(p))
      return s.IsArc() ? XPoly2D::kOnArc : XPoly2D::kOnLine;
  }
  if (n < 3 && !poly.HasArc())
    return XPoly2D::kOutside;
  return poly.Winding(p) != 0 ? XPoly2D::kInside : XPoly2D::kOutside;
}

bool XPoly2D::GetInsidePoint(XPoint& pt) const {
  if (!IsValid())
    return false;
  XPoint lo, hi;
  GetExtend(lo, hi);
  XPoly2D d = *this;
  d.Disperse1(std::max(_distSnap, (hi - lo).Length2d() * 1e-4));
  // Scan lines half-way between neighbouring node heights never pass through a node; try the
  // widest gaps first and keep the widest inside interval found.
  std::vector<double> ys;
  for (const XPoint& q : d.m_pts)
    ys.push_back(q.y);
  std::sort(ys.begin(), ys.end());
  std::vector<std::pair<double, double>> gaps; // (gap, mid y)
  for (size_t i = 0; i + 1 < ys.size(); ++i)
    if (ys[i + 1] > ys[i])
      gaps.push_back({ys[i + 1] - ys[i], (ys[i] + ys[i + 1]) / 2.0});
  std::sort(gaps.begin(), gaps.end(), [](auto& a, auto& b) { return a.first > b.first; });
  if (gaps.size() > 16)
    gaps.resize(16);
  bool found = false;
  double bestWidth = -1.0;
  const size_t m = d.m_pts.size();
  for (const auto& g : gaps) {
    const double y = g.second;
    std::vector<double> xs;
    for (size_t i = 0; i < m; ++i) {
      const XPoint& a = d.m_pts[i];
      const XPoint& b = d.m_pts[(i + 1) % m];
      if ((a.y < y) != (b.y < y))
        xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
      const double w = xs[i + 1] - xs[i];
      if (w <= bestWidth)
        continue;
      const XPoint cand((xs[i] + xs[i + 1]) / 2.0, y, GetElevation());
      if ((cand & *this) == kInside) {
        bestWidth = w;
        pt = cand;
        found = true;
      }
    }
  }
  return found;
}

namespace {

bool SegmentsMeet(const XPoint& a, const XPoint& b, const XPoint& c, const XPoint& d, double tol) {
  const XCurveSegment s1(a, b), s2(c, d);
  if (s1.HitTest2d(c, tol) || s1.HitTest2d(d, tol) || s2.HitTest2d(a, tol) || s2.HitTest2d(b, tol))
    return true;
  const double d1 = (b - a).Cross2d(c - a), d2 = (b - a).Cross2d(d - a);
  const double d3 = (d - c).Cross2d(a - c), d4 = (d - c).Cross2d(b - c);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

} // namespace

bool XPoly2D::IsSelfIntersect() const {
  XPoly2D d = *this;
  d.Compress();
  if (d.HasArc()) {
    XPoint lo, hi;
    d.GetExtend(lo, hi);
    d.Disperse1(std::max(_distSnap, (hi - lo).Length2d() * 1e-5));
  }
  const size_t n = d.m_pts.size();
  const size_t segs = d.GetSegmentCount();
  if (segs < 2)
    return false;
  const double tol = _distSnap;
  for (size_t i = 0; i < segs; ++i) {
    const XPoint& a = d.m_pts[i];
    const XPoint& b = d.m_pts[(i + 1) % n];
    for (size_t j = i + 1; j < segs; ++j) {
      const XPoint& c = d.m_pts[j];
      const XPoint& e = d.m_pts[(j + 1) % n];
      const bool neighbours = j == i + 1 || (d.m_closed && i == 0 && j == segs - 1);
      if (neighbours) {
        // Neighbours share a node; they meet elsewhere only when one runs back over the other.
        const XPoint shared = j == i + 1 ? b : a;
        const XPoint u = (j == i + 1 ? a : b) - shared, v = (j == i + 1 ? e : c) - shared;
        const double lu = u.Length2d(), lv = v.Length2d();
        if (lu > 0 && lv > 0 && std::fabs(u.Cross2d(v)) / (lu * lv) <= std::sin(_angSnap) &&
            (u.x * v.x + u.y * v.y) > 0.0)
          return true;
        continue;
      }
      if (SegmentsMeet(a, b, c, e, tol))
        return true;
    }
  }
  return false;
}

int XPoly2D::HitTestOnCurve(const XPoint& p, double tol) const {
  for (size_t i = 0; i < GetSegmentCount(); ++i)
    if (GetSegment(i).HitTest2d(p, tol))
      return static_cast<int>(i);
  return -1;
}

int XPoly2D::TrimSelf(std::vector<XPoly2D>& pieces, bool ccw) const {
  pieces.clear();
  if (!IsValid())
    return 0;
  std::vector<XPoly2D> loops;
  PolyBoolean(XPolyBoolEngine::kUnion, {*this}, {}, loops);
  for (XPoly2D& p : loops) {
    if (p.PathArea() >= 0.0)
      continue; // holes of the trimmed region are not pieces
    if (!ccw)
      p.Reverse();
    pieces.push_back(p);
  }
  return static_cast<int>(pieces.size());
}

bool XPoly2D::AutoTrimSelf() {
  if (!IsSelfIntersect())
    return false;
  std::vector<XPoly2D> pieces;
  if (TrimSelf(pieces, PathArea() <= 0.0) == 0)
    return false;
  size_t best = 0;
  for (size_t i = 1; i < pieces.size(); ++i)
    if (pieces[i].Area() > pieces[best].Area())
      best = i;
  const XPoint normal = m_normal;
  *this = pieces[best];
  m_normal = normal;
  return true;
}

int XPoly2D::Offset(double dist) {
  const size_t segs = GetSegmentCount();
  if (segs == 0)
    return -5001;
  std::vector<XCurveSegment> moved;
  for (size_t i = 0; i < segs; ++i) {
    const XCurveSegment s = GetSegment(i);
    const XPoint t0 = s.TangentAt(0.0), t1 = s.TangentAt(1.0);
    const XPoint n0(-t0.y, t0.x), n1(-t1.y, t1.x);
    if (s.IsArc()) {
      // The centre lies left of a counter-clockwise arc: moving left takes the arc towards it.
      const double r = s.Radius() + (s.GetAngle() > 0.0 ? -dist : dist);
      if (!(r > _distSnap))
        return -5001;
    }
    moved.emplace_back(s.StartPoint() + n0 * dist, s.EndPoint() + n1 * dist, s.IsArc() ? s.GetAngle() : 0.0);
  }
  XPoly2D r;
  r.m_closed = m_closed;
  r.m_normal = m_normal;
  auto joint = [&](const XCurveSegment& a, const XCurveSegment& b) {
    // Adds the node(s) where curve a hands over to curve b; the last one added starts b.
    if (a.EndPoint().IsEqual2d(b.StartPoint())) {
      r.AppendNode(b.StartPoint(), b.GetAngle());
      return;
    }
    if (!a.IsArc() && !b.IsArc()) {
      const XPoint da = a.EndPoint() - a.StartPoint(), db = b.EndPoint() - b.StartPoint();
      const double cross = da.Cross2d(db);
      if (std::fabs(cross) > 1e-12 * da.Length2d() * db.Length2d()) {
        const double t = (b.StartPoint() - a.StartPoint()).Cross2d(db) / cross;
        XPoint x = a.StartPoint() + da * t;
        x.z = b.StartPoint().z;
        r.AppendNode(x, b.GetAngle());
        return;
      }
    }
    r.AppendNode(a.EndPoint(), 0.0);
    r.AppendNode(b.StartPoint(), b.GetAngle());
  };
  if (m_closed) {
    for (size_t i = 0; i < segs; ++i)
      joint(moved[(i + segs - 1) % segs], moved[i]);
  } else {
    r.AppendNode(moved[0].StartPoint(), moved[0].GetAngle());
    for (size_t i = 1; i < segs; ++i)
      joint(moved[i - 1], moved[i]);
    r.AppendNode(moved[segs - 1].EndPoint(), 0.0);
  }
  *this = r;
  return 5100;
}
