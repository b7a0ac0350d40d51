// PsDrawProtocol.cpp - markers, layers, hairlines, labels and wide outlines of the chart's drawing.
#include "PsDrawProtocol.h"

#include "cad/AcDbPolyline.h"
#include "cad/AcDbText.h"
#include "cad/AcGiViewportDraw.h"
#include "cad/AcGiWorldDraw.h"
#include "draftkernel/TDbText.h"
#include "draftkernel/XCurveSegment.h"
#include "draftkernel/XDrawDevice.h"
#include "draftkernel/XPoly2D.h"

#include "base/Text.h"

#include <cmath>
#include <numbers>

bool PsTakeMarker(XOutputDevice& device, int& marker, Adesk::GsMarker quickMarker) {
  if (marker == 0)
    return true;
  const int mine = marker++;
  device.SubEntityMarker(mine);
  return quickMarker == 0 || quickMarker == mine;
}

PsLayerScope::PsLayerScope(XOutputDevice& device, AcDbObjectId layer) : m_device(device), m_saved(device.GetLayer()) {
  device.SetLayer(layer);
}

PsLayerScope::~PsLayerScope() { m_device.SetLayer(m_saved); }

PsHairlineScope::PsHairlineScope(XOutputDevice& device) {
  if (!EqualsNoCase(device.GetDescriptor(), kXDrawDeviceDescriptor))
    return;
  const auto* screen = dynamic_cast<const XDrawDevice*>(&device);
  if (screen == nullptr)
    return;
  if (screen->GetWorldDraw())
    m_traits = &screen->GetWorldDraw()->subEntityTraits();
  else if (screen->GetViewportDraw())
    m_traits = &screen->GetViewportDraw()->subEntityTraits();
  if (m_traits) {
    m_saved = m_traits->lineWeight();
    m_traits->setLineWeight(AcDb::kLnWt000);
  }
}

PsHairlineScope::~PsHairlineScope() {
  if (m_traits)
    m_traits->setLineWeight(m_saved);
}

void PsDrawLabel(XOutputDevice& device, const std::string& text, const AcGePoint3d& at, double height,
                 double rotation, int color, AcDbObjectId style) {
  AcDbText host(at, text.c_str(), style, height, rotation);
  host.setColorIndex(color);
  TDbText label;
  label.ConvertFrom(host);
  label.Output2d(device);
}

namespace {
// The polygon's nodes as a host polyline of constant width on the device's layer and colour.
void DrawWide(XOutputDevice& device, const XPoly2D& poly, double width) {
  AcDbPolyline pl;
  for (size_t i = 0; i < poly.GetCount(); ++i)
    pl.addVertexAt(static_cast<unsigned>(i), poly[i].AsPoint2d(), poly.GetBulge(i), width, width);
  if (pl.numVerts() == 0)
    return;
  pl.setClosed(poly.IsClosed());
  pl.setElevation(poly.GetElevation());
  if (!device.GetLayer().isNull())
    pl.setLayer(device.GetLayer());
  pl.setColorIndex(device.GetColorIndex());
  device.Entity(&pl);
}
} // namespace

void PsDrawWideCircle(XOutputDevice& device, const AcGePoint3d& center, double radius, double width) {
  // A full circle as two half circles: one curve segment turns less than a full turn.
  const XPoint c(center), east = c + XPoint(radius, 0.0), west = c - XPoint(radius, 0.0);
  XPoly2D poly;
  poly.AppendNode(east, std::numbers::pi); // bulge 1: half circles turning counter-clockwise
  poly.AppendNode(west, std::numbers::pi);
  poly.SetClosed(true);
  DrawWide(device, poly, width);
}

void PsDrawWideLine(XOutputDevice& device, const AcGePoint3d& start, const AcGePoint3d& end, double width) {
  const XCurveSegment seg{XPoint(start), XPoint(end)};
  XPoly2D poly(seg.Disperse(1), false);
  DrawWide(device, poly, width);
}

double PsAngle(const AcGePoint3d& a, const AcGePoint3d& b) {
  double angle = std::atan2(b.y - a.y, b.x - a.x);
  if (angle < 0.0)
    angle += 2.0 * std::numbers::pi;
  return angle;
}
