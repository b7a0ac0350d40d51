// QelLinearHeatTranBaselineDrawing.cpp - how the baseline draws itself, its tips and grip hints.
#include "QelLinearHeatTranBaseline.h"

#include "draftkernel/XOutputDevice.h"
#include "draftkernel/XPoly2D.h"
#include "draftkernel/XPushPrec.h"

#include "cad/AcDbExtents.h"
#include "cad/AcDbPolyline.h"

#include "base/StrFormat.h"

#include <cmath>
#include <numbers>

namespace {

// Sizes of the picture, drawing units: the line's width, the end circles' radius and vertex
// count, and half the length of the bars and the length of the ticks at the border points.
constexpr double kLineWidth = 5.0;
constexpr double kEndRadius = 10.0;
constexpr int kEndVertices = 16;
constexpr double kMarkLength = 25.0;

// The closed polygon standing for a circle around a point.
XPoly2D EndCircle(const AcGePoint3d& c) {
  // The loop stops at k = 15 and leaves it to the closed flag to draw the last side, so the first
  // vertex is not repeated. The step is 22.5 degrees: k = 0 lies at (c.x + 10, c.y) and k = 4 at
  // (c.x, c.y + 10).
  XPoly2D poly;
  for (int k = 0; k < kEndVertices; ++k) {
    const double a = k * 2.0 * std::numbers::pi / kEndVertices;
    poly.AppendNode(XPoint(c.x + kEndRadius * std::cos(a), c.y + kEndRadius * std::sin(a), 0.0));
  }
  poly.SetClosed(true);
  return poly;
}

} // namespace

void QelLinearHeatTranBaseline::OutputMidPointMark(XOutputDevice& device) const { device.Point(GetMidPoint3d()); }

// The picture is flat, so the 3D output is the 2D one.
Acad::ErrorStatus QelLinearHeatTranBaseline::Output3d(XOutputDevice& device) const { return Output2d(device); }

Acad::ErrorStatus QelLinearHeatTranBaseline::Output2d(XOutputDevice& device) const {
  // A line shorter than the snap distance gives no dependable direction for the normal and the
  // bars below, so just its midpoint is marked.
  if (m_line.length() < _distSnap) {
    OutputMidPointMark(device);
    return Acad::eOk;
  }
  const AcGePoint3d start = GetStartPoint3d(), end = GetEndPoint3d();
  AcDbPolyline line;
  line.addVertexAt(0, AcGePoint2d(start.x, start.y));
  line.addVertexAt(1, AcGePoint2d(end.x, end.y));
  OutputPolyline(device, kLineWidth, line);
  device.Polyline(EndCircle(start));
  device.Polyline(EndCircle(end));

  const AcGeVector3d n = GetUpperNormal();
  // Unit vector along the baseline: each bar reaches 25 units to both sides of its border point,
  // 50 in all.
  const AcGeVector3d e = (end - start).normal();
  const bool highlighted = IsGripHighlight();
  const AcGePoint3d up = GetUpperBorderPoint(), down = GetLowerBorderPoint();
  // The ticks run from the border points back towards the baseline. While a grip is highlighted
  // they give way to one line joining the places where they would end, drawn last.
  if (!highlighted)
    device.Line(up, up - n * kMarkLength);
  device.Line(up + e * kMarkLength, up - e * kMarkLength);
  if (!highlighted)
    device.Line(down, down + n * kMarkLength);
  device.Line(down + e * kMarkLength, down - e * kMarkLength);
  if (highlighted)
    device.Line(up - n * kMarkLength, down + n * kMarkLength);
  return Acad::eOk;
}

void QelLinearHeatTranBaseline::GetObjTips(std::vector<SObjectTip>& tips) const {
  // The tips are appended, so whatever the caller already holds in the vector stays.
  tips.push_back({"长度", StrFormat("%.1f", m_line.length())});
  tips.push_back({"上距", StrFormat("%.1f", m_dUpperRange)});
  tips.push_back({"下距", StrFormat("%.1f", m_dLowerRange)});
}

Acad::ErrorStatus QelLinearHeatTranBaseline::GetGripHint(int grip, std::string& text) const {
  switch (grip) {
  // Grips 0 and 1 are the two ends, 2 moves the whole baseline, and 3 and 4 share the hint for the
  // range. Another index leaves the text as it came and still answers eOk.
  case 0:
    text = "起点";
    break;
  case 1:
    text = "终点";
    break;
  case 2:
    text = "平移";
    break;
  case 3:
  case 4:
    text = "范围";
    break;
  default:
    break;
  }
  return Acad::eOk;
}

bool QelLinearHeatTranBaseline::worldDraw(AcGiWorldDraw* wd) { return WorldDraw(wd); }

void QelLinearHeatTranBaseline::viewportDraw(AcGiViewportDraw* vd) { ViewportDraw(vd); }

Acad::ErrorStatus QelLinearHeatTranBaseline::getGeomExtents(AcDbExtents& extents) const {
  // The corners are used only when GetExtents answers true; otherwise the caller's extents stay as
  // they were.
  AcGePoint3d lo, hi;
  if (!GetExtents(lo, hi))
    return Acad::eInvalidExtents;
  extents.set(lo, hi);
  return Acad::eOk;
}

Acad::ErrorStatus QelLinearHeatTranBaseline::explode(AcDbVoidPtrArray& entitySet) const { return Explode(entitySet); }

void QelLinearHeatTranBaseline::list() const { ListMe(); }
