// QelIdGraphFrame.cpp - the chart's mapping between states and drawing points, its frame, its
// relative-humidity curves, process directions and scale-value families.
//
// A state (h, d) lies where the line of equal d (vertical, at d × humidity SP length along X from
// the origin) crosses the line of equal h (down to the right, at h × enthalpy SP length along the
// 45° axis): x = x0 + d·ud·s, y = y0 + √2·h·uh·s − d·ud·s.
#include "QelIdGraph.h"

#include "CVaporPressCal.h"
#include "PsChartTolerance.h"

#include "cad/AcDbLine.h"
#include "cad/AcGeLineSeg3d.h"
#include "cad/AcGeRay3d.h"
#include "draftkernel/XPoly2D.h"

#include <cmath>
#include <limits>

namespace {

double EnthalpyAt(double t, double d) { return PsChart::kCpDryAir * t + 0.001 * d * (PsChart::kLatentHeat0 + PsChart::kCpVapour * t); }

XPoint ToXPoint(const AcGePoint3d& p) { return XPoint(p.x, p.y, p.z); }
AcGePoint3d ToPoint(const XPoint& p) { return AcGePoint3d(p.x, p.y, p.z); }

} // namespace

AcGePoint3d QelIdGraph::HDToLoc(double h, double d) const {
  const AcGeLine3d equalD(m_ptOrigin + m_vtHumidityAxis * (d * GetHumidityUnitSPLength()), m_vtHumidity);
  const AcGePoint3d onAxis = m_ptOrigin + m_vtEnthalpyAxis * (h * GetEnthalpyUnitSPLength());
  // Crossing of the line of equal d with the line of equal h, solved along the latter: the
  // parameter that brings its x to the x of the line of equal d.
  const double t = (equalD.pointOnLine().x - onAxis.x) / m_vtEnthalpy.x;
  return onAxis + m_vtEnthalpy * t;
}

void QelIdGraph::LocToHD(const AcGePoint3d& pt, double& h, double& d) const {
  // Distances from the lines d = 0 and h = 0, measured along the axes that cross them.
  const AcGeVector3d v = pt - m_ptOrigin;
  const AcGeVector3d off = m_vtHumidity * v.dotProduct(m_vtHumidity);
  const AcGeVector3d vd = v - off; // from the line d = 0, perpendicular to it
  d = vd.dotProduct(m_vtHumidityAxis) / GetHumidityUnitSPLength();
  // From the line h = 0 along the enthalpy axis, which is perpendicular to it.
  h = v.dotProduct(m_vtEnthalpyAxis) / GetEnthalpyUnitSPLength();
}

CPsPoint QelIdGraph::LocToHD(const AcGePoint3d& pt) const {
  double h = 0.0, d = 0.0;
  LocToHD(pt, h, d);
  return CPsPoint(this, h, d);
}

void QelIdGraph::GetZeroHumidity(AcGeLine3d& line) const { line.set(m_ptOrigin, m_vtHumidity); }

void QelIdGraph::GetZeroEnthalpy(AcGeLine3d& line) const { line.set(m_ptOrigin, m_vtEnthalpy); }

AcGePoint3d QelIdGraph::GetLeftBottom() const { return HDToLoc(EnthalpyAt(m_dMinTemperature, m_dMinHumidity), m_dMinHumidity); }

AcGePoint3d QelIdGraph::GetRightTop() const { return HDToLoc(EnthalpyAt(m_dMaxTemperature, m_dMaxHumidity), m_dMaxHumidity); }

AcGePoint3d QelIdGraph::GetLeftTop() const {
  AcGeLine3d top, left;
  GetTop(top);
  GetLeft(left);
  AcGePoint3d p;
  top.intersectWith(left, p);
  return p;
}

AcGePoint3d QelIdGraph::GetBottomRight() const {
  XPoly2D curve;
  Get100RH(curve);
  return curve.IsEmpty() ? GetLeftBottom() : ToPoint(curve[0]);
}

AcGePoint3d QelIdGraph::GetRightBottom() const {
  XPoly2D curve;
  Get100RH(curve);
  return curve.IsEmpty() ? GetRightTop() : ToPoint(curve[curve.GetCount() - 1]);
}

void QelIdGraph::GetTop(AcGeLine3d& line) const { line.set(GetRightTop(), m_vtHumidityAxis); }
void QelIdGraph::GetBottom(AcGeLine3d& line) const { line.set(GetLeftBottom(), m_vtHumidityAxis); }
void QelIdGraph::GetLeft(AcGeLine3d& line) const { line.set(GetLeftBottom(), m_vtHumidity); }
void QelIdGraph::GetRight(AcGeLine3d& line) const { line.set(GetRightTop(), m_vtHumidity); }

void QelIdGraph::GetTop(AcDbLine& line) const {
  line.setStartPoint(GetLeftTop());
  line.setEndPoint(GetRightTop());
}
void QelIdGraph::GetLeft(AcDbLine& line) const {
  line.setStartPoint(GetLeftTop());
  line.setEndPoint(GetLeftBottom());
}
void QelIdGraph::GetBottom(AcDbLine& line) const {
  line.setStartPoint(GetLeftBottom());
  line.setEndPoint(GetBottomRight());
}
void QelIdGraph::GetRight(AcDbLine& line) const {
  line.setStartPoint(GetRightTop());
  line.setEndPoint(GetRightBottom());
}

void QelIdGraph::GetVaporPressureAxis(AcDbLine& line) const {
  const double th = GetTextHeight(false);
  line.setStartPoint(GetLeftTop() + m_vtHumidity * (4 * th));
  line.setEndPoint(GetRightTop() + m_vtHumidity * (4 * th));
}
void QelIdGraph::GetTemperatureAxis(AcDbLine& line) const {
  const double th = GetTextHeight(false);
  line.setStartPoint(GetLeftTop() - m_vtHumidityAxis * (2 * th));
  line.setEndPoint(GetLeftBottom() - m_vtHumidityAxis * (2 * th));
}
void QelIdGraph::GetHumidityAxis(AcDbLine& line) const {
  const double th = GetTextHeight(false);
  line.setStartPoint(GetLeftTop() + m_vtHumidity * (2 * th));
  line.setEndPoint(GetRightBottom() + m_vtHumidity * (2 * th));
}
void QelIdGraph::GetEnthalpyAxis(AcDbLine& line) const {
  const double th = GetTextHeight(false);
  line.setStartPoint(GetBottomRight() - m_vtEnthalpy * (2 * th));
  line.setEndPoint(GetRightBottom() - m_vtEnthalpy * (2 * th));
}

void QelIdGraph::GetOutline(XPoly2D& poly) const {
  Get100RH(poly);
  poly.AppendNode(ToXPoint(GetRightTop()));
  poly.AppendNode(ToXPoint(GetLeftTop()));
  poly.AppendNode(ToXPoint(GetLeftBottom()));
  poly.SetClosed(true);
}

void QelIdGraph::GetOutUpLine(XPoly2D& poly) const {
  XPoly2D curve;
  Get100RH(curve);
  poly.Reset();
  poly.SetClosed(false);
  poly.AppendNode(curve.IsEmpty() ? ToXPoint(GetLeftBottom()) : curve[0]);
  poly.AppendNode(ToXPoint(GetLeftBottom()));
  poly.AppendNode(ToXPoint(GetLeftTop()));
  poly.AppendNode(ToXPoint(GetRightTop()));
  poly.AppendNode(curve.IsEmpty() ? ToXPoint(GetRightTop()) : curve[curve.GetCount() - 1]);
}

// Relative-humidity curves.

namespace {

// The chart point of table row (t °C, ps Pa) at relative humidity fa %; false when the vapour
// pressure reaches the air pressure (no such state of moist air).
bool RowPoint(const QelIdGraph& chart, double t, double ps, double fa, AcGePoint3d& pt) {
  const double pq = ps * fa * 0.01;
  const double b = chart.GetAirPress();
  if (!(pq < b))
    return false;
  const double d = PsChart::kMolarRatio * pq / (b - pq);
  pt = chart.HDToLoc((PsChart::kCpVapour * t + PsChart::kLatentHeat0) * d * 0.001 + PsChart::kCpDryAir * t, d);
  return true;
}

} // namespace

// The table is read on its first conversion; ask one so that its rows are there.
static int SaturationRows() {
  const double t = 20.0;
  g_VPCal.GetVaporPress(t);
  return g_VPCal.RowCount();
}

void QelIdGraph::GetOneRH_(double fa, XPoly2D& poly) const {
  poly.Reset();
  poly.SetClosed(false);
  const int rows = SaturationRows();
  for (int i = 0; i < rows; ++i) {
    AcGePoint3d pt;
    if (RowPoint(*this, g_VPCal.RowTemperature(i), g_VPCal.RowPressure(i), fa, pt))
      poly.AppendNode(ToXPoint(pt));
  }
}

void QelIdGraph::GetOneRH(double fa, XPoly2D& poly) const {
  poly.Reset();
  poly.SetClosed(false);
  const AcGePoint3d lb = GetLeftBottom(), rt = GetRightTop();
  const AcGeLine3d bottom(lb, m_vtHumidityAxis), top(rt, m_vtHumidityAxis), right(rt, m_vtHumidity);
  bool started = false, havePrev = false;
  AcGePoint3d prev;
  const int rows = SaturationRows();
  for (int i = 0; i < rows; ++i) {
    AcGePoint3d cur;
    if (!RowPoint(*this, g_VPCal.RowTemperature(i), g_VPCal.RowPressure(i), fa, cur))
      continue;
    if (havePrev) {
      const AcGeLineSeg3d seg(prev, cur);
      const AcGeRay3d back(cur, prev);
      AcGePoint3d x;
      if (!started && back.intersectWith(bottom, x)) {
        poly.AppendNode(ToXPoint(x));
        poly.AppendNode(ToXPoint(cur));
        started = true;
      } else if (seg.intersectWith(top, x)) {
        poly.AppendNode(ToXPoint(x));
        return;
      } else if (seg.intersectWith(right, x)) {
        poly.AppendNode(ToXPoint(x));
        return;
      } else if (started) {
        poly.AppendNode(ToXPoint(cur));
      }
    }
    prev = cur;
    havePrev = true;
  }
}

void QelIdGraph::Get_rsbx_Dir(double rsb, AcGeVector3d& dir) const {
  if (rsb == -std::numeric_limits<double>::infinity()) {
    dir.set(0.0, -1.0, 0.0);
    return;
  }
  if (rsb == std::numeric_limits<double>::infinity()) {
    dir.set(0.0, 1.0, 0.0);
    return;
  }
  dir = (HDToLoc(rsb, 1000.0) - m_ptOrigin).normal();
}

// Value families.

bool QelIdGraph::Contains(const std::vector<double>& family, double v) {
  for (double x : family)
    if (x == v)
      return true;
  return false;
}

bool QelIdGraph::AddTo(std::vector<double>& family, double v) {
  if (Contains(family, v) || !assertWriteEnabled())
    return false;
  family.push_back(v);
  return true;
}

bool QelIdGraph::RemoveFrom(std::vector<double>& family, int i) {
  if (!assertWriteEnabled() || i < 0 || i >= static_cast<int>(family.size()))
    return false;
  family.erase(family.begin() + i);
  return true;
}

void QelIdGraph::ClearFamily(std::vector<double>& family) {
  if (assertWriteEnabled())
    family.clear();
}

void QelIdGraph::ResetLines(double humidityStep, double enthalpyStep, double temperatureStep, double) {
  if (!assertWriteEnabled())
    return;
  // A step that is not positive would never end a family: such a family stays empty.
  m_aHumidity.clear();
  if (humidityStep > 0.0)
    for (double v = m_dMinHumidity; v <= m_dMaxHumidity; v += humidityStep)
      AddEqualHumidity(v);
  m_aEnthalpy.clear();
  if (enthalpyStep > 0.0)
    for (double v = m_dMinEnthalpy; v <= m_dMaxEnthalpy; v += enthalpyStep)
      AddEqualEnthalpy(v);
  m_aTemperature.clear();
  if (temperatureStep > 0.0)
    for (double v = m_dMinTemperature; v <= m_dMaxTemperature; v += temperatureStep)
      AddEqualTemperature(v);
  m_aRH.clear();
  double v = 100.0;
  do {
    AddEqualRH(v);
    v -= 10.0;
  } while (v > 0.0);
}
