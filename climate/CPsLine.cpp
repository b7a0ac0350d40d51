// CPsLine.cpp - a process line of a psychrometric chart.
#include "CPsLine.h"

#include "PsChartTolerance.h"
#include "PsCurvePolyline.h"
#include "QelIdGraph.h"

#include "base/StrFormat.h"
#include "cad/AcDbDwgFiler.h"
#include "draftkernel/XPoly2D.h"

#include <cmath>
#include <limits>

CPsLine::CPsLine(QelIdGraph* owner) : m_pOwner(owner) {}

bool CPsLine::ValidIndex(int index) const { return m_pOwner && index >= 0 && index < m_pOwner->GetPointCount(); }

bool CPsLine::SetStartPoint(int index) {
  if (!m_pOwner || index < -1 || index >= m_pOwner->GetPointCount())
    return false;
  m_nStart = index;
  return true;
}

bool CPsLine::SetEndPoint(int index) {
  if (!m_pOwner || index < -1 || index >= m_pOwner->GetPointCount())
    return false;
  m_nEnd = index;
  return true;
}

void CPsLine::SwapPoint() { std::swap(m_nStart, m_nEnd); }

bool CPsLine::SetAirflow(double g) {
  if (!(g > 0.0))
    return false;
  m_dAirflow = g;
  return true;
}

std::string CPsLine::GetName() const {
  if (!ValidIndex(m_nStart) || !ValidIndex(m_nEnd))
    return {};
  const QelIdGraph* owner = m_pOwner;
  return owner->GetPointAt(m_nStart).GetName() + owner->GetPointAt(m_nEnd).GetName();
}

bool CPsLine::Ends(CPsPoint& start, CPsPoint& end) const {
  if (!ValidIndex(m_nStart) || !ValidIndex(m_nEnd))
    return false;
  const QelIdGraph* owner = m_pOwner;
  start = owner->GetPointAt(m_nStart);
  end = owner->GetPointAt(m_nEnd);
  return true;
}

double CPsLine::GetQ() const {
  CPsPoint a, b;
  if (!Ends(a, b))
    return std::numeric_limits<double>::quiet_NaN();
  return (b.GetEnthalpy() - a.GetEnthalpy()) * m_dAirflow;
}

double CPsLine::GetW() const {
  CPsPoint a, b;
  if (!Ends(a, b))
    return std::numeric_limits<double>::quiet_NaN();
  return (b.GetHumidity() - a.GetHumidity()) * m_dAirflow * 0.001;
}

double CPsLine::GetRSB() const {
  CPsPoint a, b;
  if (!Ends(a, b))
    return std::numeric_limits<double>::quiet_NaN();
  const double dh = b.GetEnthalpy() - a.GetEnthalpy();
  double dd = b.GetHumidity() - a.GetHumidity();
  if (std::fabs(dd) < PsChart::kZeroHumidityChange)
    dd = 0.0;
  return dh / dd * 1000.0;
}

void CPsLine::FormatRSB(const std::string& format, std::string& out) const {
  const double rsb = GetRSB();
  if (rsb == -std::numeric_limits<double>::infinity())
    out = "-∞";
  else if (rsb == std::numeric_limits<double>::infinity() || rsb > PsChart::kInfiniteRatio)
    out = "+∞";
  else
    out = StrFormat(format.c_str(), rsb);
}

void CPsLine::SetRSB(double rsb) {
  if (!ValidIndex(m_nStart))
    return;
  const CPsPoint start = static_cast<const QelIdGraph*>(m_pOwner)->GetPointAt(m_nStart);
  if (start.Get_Fa() == 100.0)
    return;
  // The process runs forward from its start: only crossings ahead of it count.
  AcGeVector3d dir;
  m_pOwner->Get_rsbx_Dir(rsb, dir);
  XPoly2D curve;
  m_pOwner->Get100RH(curve);
  AcGePoint3d hit;
  if (!PsFirstCrossing(curve, m_pOwner->HDToLoc(start), dir, hit, true))
    return;
  const int added = m_pOwner->AddPoint(m_pOwner->LocToHD(hit));
  if (added >= 0)
    m_nEnd = added;
}

void CPsLine::dwgOutFields(AcDbDwgFiler* filer) const {
  filer->writeString(GetName());
  filer->writeInt32(m_nStart);
  filer->writeInt32(m_nEnd);
  filer->writeDouble(m_dAirflow);
}

void CPsLine::dwgInFields(AcDbDwgFiler* filer) {
  std::string name; // derived from the points, not kept
  filer->readString(name);
  Adesk::Int32 v = -1;
  if (filer->readInt32(&v) == Acad::eOk)
    m_nStart = v;
  if (filer->readInt32(&v) == Acad::eOk)
    m_nEnd = v;
  filer->readDouble(&m_dAirflow);
}
