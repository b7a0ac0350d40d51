// CPsPoint.cpp - the state of moist air: derived properties, setters and the chart intersections.
//
// Relations of the h-d chart (h in kJ/kg dry air, d in g/kg dry air, t in °C, pressures in Pa):
//   h = 1.01 t + d (2501 + 1.84 t) / 1000,   d = 622 Pq / (B - Pq),   φ = Pq / Ps(t) × 100.
// The wet-bulb state lies on the saturation curve where the process of ratio ε = 4.19 ts from the
// state meets it; it is found by intersecting lines on the chart drawing.
#include "CPsPoint.h"

#include "CVaporPressCal.h"
#include "PsChartTolerance.h"
#include "PsCurvePolyline.h"
#include "QelIdGraph.h"

#include "cad/AcDbDwgFiler.h"
#include "draftkernel/XPoly2D.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double EnthalpyOf(double d, double t) { return (PsChart::kCpVapour * t + PsChart::kLatentHeat0) * d * 0.001 + PsChart::kCpDryAir * t; }

// d of a vapour pressure under B; false when no state of moist air has it.
bool HumidityOfPq(double b, double pq, double& d) {
  if (!(pq < b) || !std::isfinite(pq))
    return false;
  d = PsChart::kMolarRatio * pq / (b - pq);
  return std::isfinite(d);
}

} // namespace

CPsPoint::CPsPoint(const QelIdGraph* owner, double h, double d) : m_dEnthalpy(h), m_dHumidity(d), m_pOwner(owner) {
  m_name.reserve(256);
}

bool CPsPoint::SetName(const std::string& name) {
  m_name = name;
  return true;
}

bool CPsPoint::SetEnthalpy(double h) {
  if (!m_pOwner)
    return false;
  m_dEnthalpy = h;
  return true;
}

bool CPsPoint::SetHumidity(double d) {
  if (!m_pOwner || !(d >= QelIdGraph::m_dMinHumidity && d <= QelIdGraph::m_dMaxHumidity))
    return false;
  m_dHumidity = d;
  return true;
}

double CPsPoint::Get_T() const {
  return (m_dEnthalpy - PsChart::kLatentHeat0 * 0.001 * m_dHumidity) / (PsChart::kCpDryAir + PsChart::kCpVapour * 0.001 * m_dHumidity);
}

double CPsPoint::Get_Pq() const {
  if (!m_pOwner)
    return kNaN;
  return m_pOwner->GetAirPress() * m_dHumidity / (m_dHumidity + PsChart::kMolarRatio);
}

double CPsPoint::Get_Fa() const {
  if (!m_pOwner)
    return kNaN;
  double t = Get_T();
  return Get_Pq() / g_VPCal.GetVaporPress(t) * 100.0;
}

double CPsPoint::Get_Rou() const {
  if (!m_pOwner)
    return kNaN;
  return (PsChart::kRhoDryCoef * m_pOwner->GetAirPress() - PsChart::kRhoVapourCoef * Get_Pq()) / (Get_T() + PsChart::kCelsiusToKelvin);
}

double CPsPoint::Get_Tl() const {
  if (!m_pOwner)
    return kNaN;
  CPsPoint sat(m_pOwner);
  if (!sat.Set_D_Fa(m_dHumidity, 100.0))
    return kNaN;
  return sat.Get_T();
}

// A saturated state set from its temperature can come out a few units in the last place above
// 100 %; it is still saturated, not fog.
bool CPsPoint::IsDewState() const { return Get_Fa() > 100.0 + PsChart::kSaturationSlack; }

double CPsPoint::Get_Ts() const {
  if (!m_pOwner)
    return kNaN;
  if (Get_Fa() == 100.0)
    return Get_T();
  CPsPoint sameEnthalpy(m_pOwner);
  sameEnthalpy.Set_H_Fa(m_dEnthalpy, 100.0);
  const CPsPoint p(*this);
  CPsPoint s(*this);
  s.m_dEnthalpy = sameEnthalpy.m_dEnthalpy;
  s.m_dHumidity = sameEnthalpy.m_dHumidity;

  // The saturation curve through every table row, unclipped: a wet bulb may lie off the frame.
  XPoly2D curve;
  m_pOwner->Get100RH_(curve);
  const AcGePoint3d from = m_pOwner->HDToLoc(p);
  for (int pass = 0; pass < PsChart::kMaxPasses; ++pass) {
    const double ts = s.Get_T();
    const double rsb = (s.m_dEnthalpy - p.m_dEnthalpy) / ((s.m_dHumidity - p.m_dHumidity) * 0.001);
    if (std::fabs(rsb - PsChart::kCpWater * ts) < PsChart::kConvergence)
      break;
    AcGeVector3d dir;
    m_pOwner->Get_rsbx_Dir(PsChart::kCpWater * ts, dir);
    AcGePoint3d hit;
    if (!PsFirstCrossing(curve, from, dir, hit))
      return sameEnthalpy.Get_T();
    m_pOwner->LocToHD(hit, s.m_dEnthalpy, s.m_dHumidity);
  }
  return s.Get_T();
}

void CPsPoint::StoreDT(double d, double t) {
  m_dHumidity = d;
  m_dEnthalpy = EnthalpyOf(d, t);
}

bool CPsPoint::SaturatedHumidity(double t, double& d) const {
  if (!m_pOwner)
    return false;
  CPsPoint sat(m_pOwner);
  if (!sat.Set_T_Fa(t, 100.0))
    return false;
  d = sat.m_dHumidity;
  return true;
}

bool CPsPoint::Set_D_H(const double& d, const double& h) {
  m_dHumidity = d;
  m_dEnthalpy = h;
  return true;
}

bool CPsPoint::Set_D_T(const double& d, const double& t) {
  StoreDT(d, t);
  return true;
}

bool CPsPoint::Set_T_H(const double& t, const double& h) {
  m_dHumidity = (h - PsChart::kCpDryAir * t) * 1000.0 / (PsChart::kLatentHeat0 + PsChart::kCpVapour * t);
  m_dEnthalpy = h;
  return true;
}

bool CPsPoint::Set_D_Fa(const double& d, const double& fa) {
  if (!m_pOwner)
    return false;
  const double b = m_pOwner->GetAirPress();
  const double ps = b * d / (d + PsChart::kMolarRatio) / fa * 100.0;
  const double t = g_VPCal.GetTemperature(ps);
  if (!std::isfinite(t))
    return false;
  StoreDT(d, t);
  return true;
}

bool CPsPoint::Set_T_Fa(const double& t, const double& fa) {
  if (!m_pOwner)
    return false;
  const double pq = g_VPCal.GetVaporPress(t) * fa * 0.01;
  double d = 0.0;
  if (!HumidityOfPq(m_pOwner->GetAirPress(), pq, d))
    return false;
  StoreDT(d, t);
  return true;
}

bool CPsPoint::Set_H_Fa(const double& h, const double& fa) {
  if (!m_pOwner)
    return false;
  m_dEnthalpy = h;
  double lo = QelIdGraph::m_dMinHumidity, hi = QelIdGraph::m_dMaxHumidity;
  double mid = (lo + hi) * 0.5;
  for (int pass = 0; pass < PsChart::kMaxPasses; ++pass) {
    CPsPoint probe(m_pOwner);
    probe.Set_D_Fa(mid, fa);
    const double delta = h - probe.m_dEnthalpy;
    if (std::fabs(delta) < PsChart::kConvergence)
      break;
    if (delta < 0)
      hi = mid;
    else if (delta > 0)
      lo = mid;
    mid = (lo + hi) * 0.5;
  }
  m_dHumidity = mid;
  return true;
}

bool CPsPoint::Set_Pq_Fa(const double& pq, const double& fa) {
  double d = 0.0;
  if (!m_pOwner || !HumidityOfPq(m_pOwner->GetAirPress(), pq, d))
    return false;
  return Set_D_Fa(d, fa);
}

bool CPsPoint::Set_Pq_H(const double& pq, const double& h) {
  double d = 0.0;
  if (!m_pOwner || !HumidityOfPq(m_pOwner->GetAirPress(), pq, d))
    return false;
  m_dEnthalpy = h;
  m_dHumidity = d;
  return true;
}

bool CPsPoint::Set_T_Pq(const double& t, const double& pq) {
  double d = 0.0;
  if (!m_pOwner || !HumidityOfPq(m_pOwner->GetAirPress(), pq, d))
    return false;
  return Set_D_T(d, t);
}

bool CPsPoint::Set_Tl_Fa(const double& tl, const double& fa) {
  double d = 0.0;
  if (!SaturatedHumidity(tl, d))
    return false;
  return Set_D_Fa(d, fa);
}

bool CPsPoint::Set_Tl_H(const double& tl, const double& h) {
  double d = 0.0;
  if (!SaturatedHumidity(tl, d))
    return false;
  m_dHumidity = d;
  m_dEnthalpy = h;
  return true;
}

bool CPsPoint::Set_T_Tl(const double& t, const double& tl) {
  double d = 0.0;
  if (!SaturatedHumidity(tl, d))
    return false;
  return Set_D_T(d, t);
}

bool CPsPoint::WetBulbLine(double ts, AcGeLine3d& line) const {
  CPsPoint sat(m_pOwner);
  if (!sat.Set_T_Fa(ts, 100.0))
    return false;
  AcGeVector3d dir;
  m_pOwner->Get_rsbx_Dir(PsChart::kCpWater * ts, dir);
  line.set(m_pOwner->HDToLoc(sat), dir);
  return true;
}

bool CPsPoint::StoreCrossing(const AcGeLine3d& a, const AcGeLine3d& b) {
  AcGePoint3d x;
  if (!a.intersectWith(b, x))
    return false;
  m_pOwner->LocToHD(x, m_dEnthalpy, m_dHumidity);
  return true;
}

bool CPsPoint::Set_D_Ts(const double& d, const double& ts) {
  AcGeLine3d wet;
  if (!m_pOwner || !WetBulbLine(ts, wet))
    return false;
  const AcGeLine3d equalD(m_pOwner->GetOrigin() + QelIdGraph::m_vtHumidityAxis * (d * m_pOwner->GetHumidityUnitSPLength()),
                          QelIdGraph::m_vtHumidity);
  return StoreCrossing(wet, equalD);
}

bool CPsPoint::Set_Pq_Ts(const double& pq, const double& ts) {
  double d = 0.0;
  if (!m_pOwner || !HumidityOfPq(m_pOwner->GetAirPress(), pq, d))
    return false;
  m_dHumidity = d;
  Set_D_Ts(d, ts);
  return true;
}

bool CPsPoint::Set_Tl_Ts(const double& tl, const double& ts) {
  AcGeLine3d wet;
  if (!m_pOwner || !WetBulbLine(ts, wet))
    return false;
  CPsPoint dew(m_pOwner);
  if (!dew.Set_T_Fa(tl, 100.0))
    return false;
  return StoreCrossing(wet, AcGeLine3d(m_pOwner->HDToLoc(dew), QelIdGraph::m_vtHumidity));
}

bool CPsPoint::Set_T_Ts(const double& t, const double& ts) {
  AcGeLine3d wet;
  if (!m_pOwner || !WetBulbLine(ts, wet))
    return false;
  CPsPoint dry(m_pOwner), wetEnd(m_pOwner);
  dry.Set_D_T(QelIdGraph::m_dMinHumidity, t);
  wetEnd.Set_D_T(QelIdGraph::m_dMaxHumidity, t);
  return StoreCrossing(wet, AcGeLine3d(m_pOwner->HDToLoc(dry), m_pOwner->HDToLoc(wetEnd)));
}

bool CPsPoint::Set_Fa_Ts(const double& fa, const double& ts) {
  if (!m_pOwner)
    return false;
  double lo = QelIdGraph::m_dMinHumidity, hi = QelIdGraph::m_dMaxHumidity;
  double mid = (lo + hi) * 0.5;
  CPsPoint probe(m_pOwner);
  for (int pass = 0; pass < PsChart::kMaxPasses; ++pass) {
    probe.Set_D_Fa(mid, fa);
    const double delta = ts - probe.Get_Ts();
    if (std::fabs(delta) < PsChart::kConvergence)
      break;
    if (delta < 0)
      hi = mid;
    else if (delta > 0)
      lo = mid;
    mid = (lo + hi) * 0.5;
  }
  m_dEnthalpy = probe.m_dEnthalpy;
  m_dHumidity = probe.m_dHumidity;
  return true;
}

CPsPoint CPsPoint::GetSatPoint() const {
  CPsPoint sat(m_pOwner, m_dEnthalpy, m_dHumidity);
  sat.Set_H_Fa(m_dEnthalpy, 100.0);
  return sat;
}

CPsPoint& CPsPoint::TrunToSatState() {
  Set_H_Fa(m_dEnthalpy, 100.0);
  return *this;
}

CPsPoint CPsPoint::GetDewPoint() const {
  CPsPoint dew(m_pOwner, m_dEnthalpy, m_dHumidity);
  dew.Set_T_Fa(Get_Ts(), 100.0);
  return dew;
}

CPsPoint& CPsPoint::TrunToDewState() {
  const double ts = Get_Ts();
  Set_T_Fa(ts, 100.0);
  return *this;
}

void CPsPoint::dwgOutFields(AcDbDwgFiler* filer) const {
  filer->writeString(m_name);
  filer->writeDouble(m_dEnthalpy);
  filer->writeDouble(m_dHumidity);
}

void CPsPoint::dwgInFields(AcDbDwgFiler* filer) {
  std::string name;
  if (filer->readString(name) != Acad::eOk)
    name.clear();
  m_name = name;
  filer->readDouble(&m_dEnthalpy);
  filer->readDouble(&m_dHumidity);
}
