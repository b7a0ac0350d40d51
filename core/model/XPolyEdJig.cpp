// XPolyEdJig.cpp - polygon input with rubber-band preview and arc segments.
#include "model/XPolyEdJig.h"

#include "cad/AdsCodes.h"
#include "cad/AcGePoint2d.h"
#include "draftkernel/XPoint.h"
#include "draftkernel/XPushPrec.h"

#include <algorithm>
#include <cmath>

namespace {

// Keywords of the input loop once two vertices stand: the first starts an arc segment, the second
// undoes the last vertex. The index the jig reports is 1 for the first.
constexpr const char* kKeywords = "A U";
constexpr int kArcKeyword = 1;

constexpr const char* kPromptFirst = "\n下一点<退出>: ";
constexpr const char* kPromptNext = "\n下一点或 [回退(U)]<退出>: ";
constexpr const char* kPromptArcEnd = "\n弧段下一点<退出>:";
constexpr const char* kPromptArcMiddle = "\n点取弧段位置<取消>: ";

// Signed included angle (radians, positive counter-clockwise) of the arc from s through m to e;
// 0 when the three points are collinear or two of them coincide.
double ArcAngleThrough(const XPoint& s, const XPoint& m, const XPoint& e) {
  const double cross = (e.x - s.x) * (m.y - s.y) - (e.y - s.y) * (m.x - s.x);
  const double ax = s.x - m.x, ay = s.y - m.y, bx = e.x - m.x, by = e.y - m.y;
  const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
  if (la <= _distSnap || lb <= _distSnap || std::fabs(cross) <= _distSnap * std::hypot(e.x - s.x, e.y - s.y))
    return 0.0;
  const double atM = std::acos(std::clamp((ax * bx + ay * by) / (la * lb), -1.0, 1.0));
  const double included = 2.0 * (M_PI - atM);
  // A counter-clockwise arc bulges to the right of its chord.
  return cross < 0.0 ? included : -included;
}

} // namespace

XPolyEdJig::XPolyEdJig() { m_preview.setColorIndex(kPreviewColor); }

bool XPolyEdJig::update() {
  const size_t n = m_poly.GetCount();
  if (n == 0)
    return true;
  if (m_mode == kNextVertex) {
    m_poly[n - 1] = m_point;
  } else if (m_mode == kArcMiddle && n >= 3) {
    m_poly[n - 2] = m_poly[n - 1];
    m_poly.SetAngle(n - 3, ArcAngleThrough(m_poly[n - 3], m_point, m_poly[n - 2]));
  }
  RefreshPreview();
  return true;
}

AcDbEntity* XPolyEdJig::entity() const { return &m_preview; }

int XPolyEdJig::DoIt(const char* prompt) {
  if (!m_poly.IsEmpty())
    m_anchor = m_poly[0];
  return TEdJigEx::DoIt(prompt);
}

AcEdJig::DragStatus XPolyEdJig::sampler() {
  const size_t n = m_poly.GetCount();
  const XPoint from = n >= 2 ? m_poly[n - 2] : m_anchor;
  AcGePoint3d p;
  const DragStatus st = acquirePoint(p, from.AsPoint());
  m_changed = st == kNormal;
  if (m_changed)
    m_point = XPoint(p);
  return st;
}

void XPolyEdJig::RefreshPreview() {
  m_preview.reset(false, 0);
  for (size_t i = 0; i < m_poly.GetCount(); ++i)
    m_preview.addVertexAt(static_cast<unsigned>(i), m_poly[i].AsPoint2d(), m_poly.GetBulge(i));
  m_preview.setClosed(m_poly.IsClosed());
}

void GetInputJigPoly(XPolyEdJig& jig) {
  XPoly2D& poly = jig.GetPoly();
  for (;;) {
    jig.SetMode(XPolyEdJig::kNextVertex);
    const bool fewVertices = poly.GetCount() <= 2;
    jig.setKeywordList(fewVertices ? "" : kKeywords);
    const int rc = jig.DoIt(fewVertices ? kPromptFirst : kPromptNext);
    if (rc == RTNORM) {
      const XPoint picked = jig.GetPoint();
      if (poly.IsEmpty()) { // no first vertex given: the pick is it, the rubber vertex follows it
        poly.AppendNode(picked);
        poly.AppendNode(picked);
        continue;
      }
      if (picked.IsEqual(poly[0]))
        return; // closed on the first vertex
      poly[poly.GetCount() - 1] = picked;
      poly.AppendNode(picked, 0.0);
    } else if (rc == RTKWORD && jig.GetKeywordIndex() == kArcKeyword) {
      jig.setKeywordList("");
      if (jig.DoIt(kPromptArcEnd) != RTNORM)
        continue;
      const XPoint end = jig.GetPoint();
      poly[poly.GetCount() - 1] = end;
      poly.AppendNode(end, 0.0);
      jig.SetMode(XPolyEdJig::kArcMiddle);
      if (jig.DoIt(kPromptArcMiddle) != RTNORM) // no middle point: the segment stays straight
        poly.SetAngle(poly.GetCount() - 3, 0.0);
    } else if (rc == RTKWORD) {
      if (poly.GetCount() <= 2)
        return;
      poly.RemoveNode(poly.GetCount() - 1);
      poly.SetAngle(poly.GetCount() - 1, 0.0);
    } else {
      return;
    }
  }
}
