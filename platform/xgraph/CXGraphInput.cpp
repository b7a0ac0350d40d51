// CXGraphInput.cpp - the mouse and keyboard operations of the curve chart window.
#include "xgraph/CXGraph.h"

#include "ui/InputMessages.h"
#include "xgraph/XGraphPixels.h"

#include <algorithm>
#include <cmath>

namespace {
CPoint PointOf(LPARAM lParam) {
  return CPoint(static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF));
}
// Drags shorter than this (pixels, both ways) are clicks, not zoom rectangles or measures.
constexpr int kMinDrag = 3;
} // namespace

LRESULT CXGraph::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_LBUTTONDOWN:
    OnLButtonDown(PointOf(lParam));
    return 0;
  case WM_MOUSEMOVE:
    OnMouseMove(PointOf(lParam), (wParam & MK_LBUTTON) != 0);
    return 0;
  case WM_LBUTTONUP:
    OnLButtonUp(PointOf(lParam));
    return 0;
  case WM_LBUTTONDBLCLK:
    OnLButtonDblClk(PointOf(lParam));
    return 0;
  case WM_RBUTTONUP:
    if (m_bInteraction)
      Notify(XG_RBUTTONUP, 0);
    return 0;
  case WM_KEYDOWN:
    if (wParam == VK_DELETE && m_bInteraction)
      OnDeleteKey();
    return 0;
  default:
    return CWnd::WindowProc(message, wParam, lParam);
  }
}

bool CXGraph::NearestPoint(CPoint p, int onlyCurve, int& curve, long& index) const {
  double best = static_cast<double>(m_nSnapRange) + 0.5;
  bool found = false;
  for (int c = 0; c < GetCurveCount(); ++c) {
    if (onlyCurve >= 0 && c != onlyCurve)
      continue;
    const CXGraphDataSerie& s = *m_Data[static_cast<std::size_t>(c)];
    const CXGraphAxis* x = GetXAxis(s.m_nXAxis);
    const CXGraphAxis* y = GetYAxis(s.m_nYAxis);
    if (!x || !y || !s.m_bVisible)
      continue;
    for (long i = 0; i < s.GetCount(); ++i) {
      const TDataPoint& q = s.GetPoints()[i];
      const double d = std::hypot(x->GetPointForValue(q.fXVal) - p.x, y->GetPointForValue(q.fYVal) - p.y);
      if (d < best) {
        best = d;
        curve = c;
        index = i;
        found = true;
      }
    }
  }
  return found;
}

CPoint CXGraph::SnapCursor(CPoint p) const {
  if (!m_bSnapCursor)
    return p;
  int curve = -1;
  long index = -1;
  if (!NearestPoint(p, GetCurve(m_nForcedSnapCurve) ? m_nForcedSnapCurve : -1, curve, index))
    return p;
  const CXGraphDataSerie& s = *m_Data[static_cast<std::size_t>(curve)];
  const TDataPoint& q = s.GetPoints()[index];
  return CPoint(GetXAxis(s.m_nXAxis)->GetPointForValue(q.fXVal), GetYAxis(s.m_nYAxis)->GetPointForValue(q.fYVal));
}

int CXGraph::CurveAt(CPoint p) const {
  // a point of a curve, or a segment between two of its points, within the snap range
  const double range = static_cast<double>(m_nSnapRange) + 0.5;
  for (int c = GetCurveCount() - 1; c >= 0; --c) {
    const CXGraphDataSerie& s = *m_Data[static_cast<std::size_t>(c)];
    const CXGraphAxis* x = GetXAxis(s.m_nXAxis);
    const CXGraphAxis* y = GetYAxis(s.m_nYAxis);
    if (!x || !y || !s.m_bVisible)
      continue;
    for (long i = 0; i < s.GetCount(); ++i) {
      const TDataPoint& q = s.GetPoints()[i];
      const double ax = x->GetPointForValue(q.fXVal), ay = y->GetPointForValue(q.fYVal);
      if (std::hypot(ax - p.x, ay - p.y) < range)
        return c;
      if (i + 1 >= s.GetCount() || s.m_gtType == gtScatter)
        continue;
      const TDataPoint& r = s.GetPoints()[i + 1];
      const double bx = x->GetPointForValue(r.fXVal), by = y->GetPointForValue(r.fYVal);
      const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
      if (len2 <= 0)
        continue;
      const double t = std::clamp(((p.x - ax) * dx + (p.y - ay) * dy) / len2, 0.0, 1.0);
      if (std::hypot(ax + t * dx - p.x, ay + t * dy - p.y) < range)
        return c;
    }
  }
  return -1;
}

int CXGraph::AxisAt(CPoint p, bool horizontal) const {
  const auto& list = horizontal ? m_XAxis : m_YAxis;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i]->m_bVisible && list[i]->m_clRect.PtInRect(p.x, p.y))
      return static_cast<int>(i);
  return -1;
}

void CXGraph::OnLButtonDown(CPoint p) {
  if (!m_bInteraction)
    return;
  SetFocus();
  m_bDragging = true;
  m_DragStart = m_DragNow = p;
  switch (m_opOperation) {
  case opCursor:
    m_CursorPosition = SnapCursor(p);
    Notify(XG_CURSORMOVED, 0);
    Repaint();
    break;
  case opEditCurve: {
    int curve = -1;
    long index = -1;
    if (NearestPoint(p, -1, curve, index) && m_Data[static_cast<std::size_t>(curve)]->OwnsPoints()) {
      m_nEditCurve = curve;
      m_nEditPoint = index;
    } else {
      m_nEditCurve = -1;
      m_bDragging = false;
    }
    break;
  }
  case opReset:
    m_bDragging = false;
    ResetZoom();
    break;
  case opMoveObject:
  case opEditObject:
    m_pDragObject = nullptr;
    for (std::size_t i = m_Objects.size(); i-- > 1;) {
      CXGraphObject& o = *m_Objects[i];
      o.m_bSelected = !m_pDragObject && o.m_bVisible && o.m_clRect.PtInRect(p.x, p.y);
      if (o.m_bSelected)
        m_pDragObject = &o;
    }
    m_bDragging = m_pDragObject != nullptr;
    Repaint();
    break;
  case opNone: {
    m_bDragging = false;
    // what is under the click becomes the one selected thing
    for (auto* list : {&m_XAxis, &m_YAxis})
      for (auto& a : *list)
        a->m_bSelected = false;
    for (auto& c : m_Data)
      c->m_bSelected = false;
    for (std::size_t i = m_Objects.size(); i-- > 1;) {
      CXGraphObject& o = *m_Objects[i];
      o.m_bSelected = o.m_bVisible && o.m_clRect.PtInRect(p.x, p.y);
    }
    if (const int c = CurveAt(p); c >= 0) {
      SelectCurve(c);
      Notify(XG_CURVECLICK, c);
    } else if (const int x = AxisAt(p, true); x >= 0) {
      SelectXAxis(x);
      Notify(XG_XAXISCLICK, x);
    } else if (const int y = AxisAt(p, false); y >= 0) {
      SelectYAxis(y);
      Notify(XG_YAXISCLICK, y);
    }
    Repaint();
    break;
  }
  default:
    break;
  }
}

void CXGraph::OnMouseMove(CPoint p, bool dragging) {
  if (!m_bInteraction || !m_bDragging || !dragging)
    return;
  const CPoint last = m_DragNow;
  m_DragNow = p;
  switch (m_opOperation) {
  case opPan:
    for (auto& a : m_XAxis) {
      const double d = a->GetValueForPos(last.x) - a->GetValueForPos(p.x);
      a->m_bAutoScale = false;
      a->SetRange(a->GetMin() + d, a->GetMax() + d);
    }
    for (auto& a : m_YAxis) {
      const double d = a->GetValueForPos(last.y) - a->GetValueForPos(p.y);
      a->m_bAutoScale = false;
      a->SetRange(a->GetMin() + d, a->GetMax() + d);
    }
    break;
  case opCursor:
    m_CursorPosition = SnapCursor(p);
    Notify(XG_CURSORMOVED, 0);
    break;
  case opEditCurve:
    if (CXGraphDataSerie* s = GetCurve(m_nEditCurve))
      if (const CXGraphAxis* y = GetYAxis(s->m_nYAxis))
        s->SetPointY(m_nEditPoint, y->GetValueForPos(p.y));
    break;
  case opMoveObject:
    if (m_pDragObject) {
      CRect& r = m_pDragObject->m_clRect;
      r = xgraph::BoundRect(r);
      r.OffsetRect(p.x - last.x, p.y - last.y);
    }
    break;
  case opEditObject:
    if (m_pDragObject) {
      // the corner follows the mouse; the box keeps a size it can be grabbed by
      CRect& r = m_pDragObject->m_clRect;
      r = xgraph::BoundRect(r);
      r.right = std::max(r.left + kMinDrag, p.x);
      r.bottom = std::max(r.top + kMinDrag, p.y);
    }
    break;
  default:
    break;
  }
  Repaint();
}

void CXGraph::OnLButtonUp(CPoint p) {
  if (!m_bInteraction || !m_bDragging)
    return;
  m_bDragging = false;
  m_pDragObject = nullptr;
  m_DragNow = p;
  const bool moved = std::abs(p.x - m_DragStart.x) >= kMinDrag && std::abs(p.y - m_DragStart.y) >= kMinDrag;
  switch (m_opOperation) {
  case opZoom:
    if (moved) {
      for (auto& a : m_XAxis)
        a->Zoom(a->GetValueForPos(m_DragStart.x), a->GetValueForPos(p.x));
      for (auto& a : m_YAxis)
        a->Zoom(a->GetValueForPos(m_DragStart.y), a->GetValueForPos(p.y));
      Notify(XG_ZOOMCHANGE, 0);
    }
    break;
  case opPan:
    Notify(XG_ZOOMCHANGE, 0);
    break;
  case opMeasure:
    if (moved && GetXAxis(0) && GetYAxis(0)) {
      const CXGraphAxis& x = *m_XAxis.front();
      const CXGraphAxis& y = *m_YAxis.front();
      m_Measures.push_back({{x.GetValueForPos(m_DragStart.x), y.GetValueForPos(m_DragStart.y)},
                            {x.GetValueForPos(p.x), y.GetValueForPos(p.y)}});
    }
    break;
  case opEditCurve:
    if (GetCurve(m_nEditCurve))
      Notify(XG_POINTCHANGED, m_nEditPoint);
    m_nEditCurve = -1;
    break;
  default:
    break;
  }
  Repaint();
}

void CXGraph::OnLButtonDblClk(CPoint p) {
  if (!m_bInteraction)
    return;
  if (const int c = CurveAt(p); c >= 0)
    Notify(XG_CURVEDBLCLICK, c);
  else if (const int x = AxisAt(p, true); x >= 0)
    Notify(XG_XAXISDBLCLICK, x);
  else if (const int y = AxisAt(p, false); y >= 0)
    Notify(XG_YAXISDBLCLICK, y);
  else
    Notify(XG_GRAPHDBLCLICK, 0);
}

void CXGraph::OnDeleteKey() {
  if (m_Objects.size() <= 1 || m_bDragging)
    return;
  const auto first = m_Objects.begin() + 1;
  m_Objects.erase(std::remove_if(first, m_Objects.end(), [](const auto& o) { return o->m_bSelected; }),
                  m_Objects.end());
  Repaint();
}
