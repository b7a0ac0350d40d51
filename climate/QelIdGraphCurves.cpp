// QelIdGraphCurves.cpp - the chart's relative-humidity curves, its scale of heat-moisture ratios,
// its state points and process lines, and the order in which the whole chart is drawn.
//
// Sizes are on paper times the drawing scale s: the ratio scale is a half circle of radius 40 s
// about the state h = 85 kJ/kg, d = 34 g/kg; a state point is a dot of radius 0.5 s in a circle of
// radius 0.5 s; a process line is 0.25 s wide with an arrow head 1.5 s long and 1 s wide at its
// middle.
#include "QelIdGraph.h"

#include "PsDrawProtocol.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbText.h"
#include "draftkernel/TDbText.h"
#include "draftkernel/XOutputDevice.h"
#include "draftkernel/XPoly2D.h"
#include "cad/DbTextStyles.h"

#include "base/StrFormat.h"
#include "base/Text.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int kRHColor = 5;
// Centre of the ratio scale (kJ/kg, g/kg) and its radius on paper (mm).
constexpr double kScaleCentreH = 85.0;
constexpr double kScaleCentreD = 34.0;
constexpr double kScaleRadius = 40.0;
// The main heat-moisture ratios of the scale (kJ/kg), drawn as ticks with their values; nine
// minor ticks divide each step between two of them.
constexpr double kMainRatios[] = {-10000, -5000, -4000, -3000, -2000, -1000, 0, 1000, 2000, 3000, 4000, 5000, 10000};
constexpr int kMinorTicks = 9;
// A ratio closer to 0 than this (kJ/kg) is the ratio 0, whose tick starts at the centre.
constexpr double kZeroRatio = 1e-6;
// Squared drawing length (mm²) below which a process line is too short for an arrow head.
constexpr double kArrowMinLengthSq = 0.001;
// Alignment of the ratio values about their position: middle (the host text's mode 4).
constexpr int kTextMiddle = 4;

// A library text with the chart's entity properties and text style.
void DrawScaleText(XOutputDevice& device, const QelIdGraph& chart, const std::string& text, const AcGePoint3d& at,
                   double rotation, int alignment) {
  TDbText label;
  label.setPropertiesFrom(&chart);
  label.SetText(text);
  label.SetPosition(XPoint(at));
  label.SetHeight(chart.GetTextHeight(true));
  label.SetRotation(rotation);
  label.SetStyleName(DbTextStyleName(chart.GetTextStyle()));
  label.SetAlignment(alignment);
  label.Output2d(device);
}

} // namespace

Acad::ErrorStatus QelIdGraph::OutputEqualRHLines2d(XOutputDevice& device, int& marker) const {
  if (m_aRH.empty())
    return Acad::eOk;
  PsHairlineScope hairline(device);
  PsLayerScope layer(device, m_idRHLayer);
  const double th = GetTextHeight(false);
  for (double fa : m_aRH) {
    if (!PsTakeMarker(device, marker, GetQuickMarker()))
      continue;
    XPoly2D curve;
    GetOneRH(fa, curve);
    // A curve with no part in the frame has nothing to draw and nowhere to put its label.
    if (curve.IsEmpty())
      continue;
    device.Polyline(curve);
    PsDrawLabel(device, StrFormat("%.0f%%", fa), curve[curve.GetCount() - 1].AsPoint(), th, 0.0, kRHColor,
                m_idTextStyle);
  }
  return Acad::eOk;
}

Acad::ErrorStatus QelIdGraph::OutputEqualRSBXs2d(XOutputDevice& device, int& marker) const {
  PsHairlineScope hairline(device);
  const AcGePoint3d c = HDToLoc(kScaleCentreH, kScaleCentreD);
  const double r = kScaleRadius * GetPScale();
  const double a = std::atan2(m_vtHumidityAxis.y, m_vtHumidityAxis.x);
  const double half = std::numbers::pi / 2.0;
  if (PsTakeMarker(device, marker, GetQuickMarker()))
    device.Arc(c, r, a - half, a + half, m_vtNormal);
  if (PsTakeMarker(device, marker, GetQuickMarker())) {
    AcGeVector3d from(r, 0.0, 0.0), to(r, 0.0, 0.0);
    from.rotateBy(a - half, m_vtNormal);
    to.rotateBy(a + half, m_vtNormal);
    device.Line(c + from, c + to);
  }
  const int count = static_cast<int>(std::size(kMainRatios));
  for (int i = 0; i < count; ++i) {
    const double rsb = kMainRatios[i];
    const bool drawTick = PsTakeMarker(device, marker, GetQuickMarker());
    AcGeVector3d u;
    Get_rsbx_Dir(rsb, u);
    if (drawTick)
      device.Line(std::fabs(rsb) < kZeroRatio ? c : c + u * r, c + u * (1.1 * r));
    // The values are the scale's reading: always drawn, whatever is highlighted.
    DrawScaleText(device, *this, StrFormat("%g", rsb), c + u * (1.15 * r), PsAngle(c, c + u), kTextMiddle);
    if (i == 0)
      continue;
    const double prev = kMainRatios[i - 1];
    const double step = (rsb - prev) * 0.1;
    for (int j = 1; j <= kMinorTicks; ++j) {
      if (!PsTakeMarker(device, marker, GetQuickMarker()))
        continue;
      AcGeVector3d uj;
      Get_rsbx_Dir(prev + j * step, uj);
      device.Line(c + uj * (1.05 * r), c + uj * r);
    }
  }
  DrawScaleText(device, *this, "ε(kJ/kg)", c, 0.0, 0);
  return Acad::eOk;
}

Acad::ErrorStatus QelIdGraph::OutputPsPoints2d(XOutputDevice& device, int& marker) const {
  const double s = GetPScale();
  const double th = GetTextHeight(false);
  for (const auto& p : m_points) {
    if (!PsTakeMarker(device, marker, GetQuickMarker()))
      continue;
    const AcGePoint3d at = HDToLoc(p->GetEnthalpy(), p->GetHumidity());
    PsDrawWideCircle(device, at, 0.25 * s, 0.5 * s);
    device.Circle(at, 0.5 * s, m_vtNormal);
    if (!p->GetName().empty() && !IsAnonymous(p->GetName()))
      PsDrawLabel(device, StrFormat("%s", p->GetName()), at + AcGeVector3d(0.5 * th, -0.5 * th, 0.0), th, 0.0, 256,
                  m_idTextStyle);
  }
  return Acad::eOk;
}

Acad::ErrorStatus QelIdGraph::OutputPsLines2d(XOutputDevice& device, int& marker) const {
  const double w = 0.25 * GetPScale();
  const int n = GetPointCount();
  for (const auto& l : m_lines) {
    if (!PsTakeMarker(device, marker, GetQuickMarker()))
      continue;
    const int si = l->GetStartPoint(), ei = l->GetEndPoint();
    // A line whose ends are not (yet) points of the chart has nothing to draw.
    if (si < 0 || si >= n || ei < 0 || ei >= n)
      continue;
    const AcGePoint3d a = HDToLoc(*m_points[si]), b = HDToLoc(*m_points[ei]);
    PsDrawWideLine(device, a, b, w);
    if ((b - a).lengthSqrd() <= kArrowMinLengthSq)
      continue;
    const AcGeVector3d u = (b - a).normal();
    const AcGePoint3d mid = a + (b - a) * 0.5;
    const AcGePoint3d tip = mid + u * (3.0 * w);
    const AcGePoint3d back = tip - u * (6.0 * w);
    AcGeVector3d side = u;
    side.rotateBy(-std::numbers::pi / 2.0, AcGeVector3d::kZAxis);
    side *= 2.0 * w;
    device.Line(tip, back + side);
    device.Line(tip, back - side);
  }
  return Acad::eOk;
}

Acad::ErrorStatus QelIdGraph::Output2d(XOutputDevice& device) const {
  // A chart outside a drawing drawn on the screen has no pieces to pick: no markers.
  int marker = 1;
  if (!objectId().isValid() && EqualsNoCase(device.GetDescriptor(), kXDrawDeviceDescriptor))
    marker = 0;
  using Step = Acad::ErrorStatus (QelIdGraph::*)(XOutputDevice&, int&) const;
  const Step steps[] = {&QelIdGraph::OutputPsPoints2d,           &QelIdGraph::OutputPsLines2d,
                        &QelIdGraph::OutputEqualHumidityLines2d, &QelIdGraph::OutputEqualEnthalpyLines2d,
                        &QelIdGraph::OutputEqualTemperatureLines2d, &QelIdGraph::OutputEqualRHLines2d,
                        &QelIdGraph::OutputEqualRSBXs2d};
  for (Step step : steps) {
    const Acad::ErrorStatus es = (this->*step)(device, marker);
    if (es != Acad::eOk)
      return es;
  }
  if (PsTakeMarker(device, marker, GetQuickMarker())) {
    XPoly2D outline;
    GetOutline(outline);
    device.Polyline(outline);
  }
  return Acad::eOk;
}

Acad::ErrorStatus QelIdGraph::Output3d(XOutputDevice& device) const {
  device.Draw3d();
  return Acad::eOk;
}
