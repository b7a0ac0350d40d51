// CXGraphAxis.cpp - value and screen mapping, markers, colour ranges, zoom levels and tick texts of
// a chart axis.
#include "xgraph/CXGraphAxis.h"
#include "xgraph/XGraphPixels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// The value scale of a logarithmic axis: log10 of values at or below zero stays at the smallest
// positive double.
double LogOf(double v) { return std::log10(std::max(v, std::numeric_limits<double>::min())); }

// Civil date of a day count from 1899-12-30 (the automation date's day 0).
void DateOfDays(long long days, int& y, unsigned& m, unsigned& d) {
  long long z = days - 25569 + 719468; // to days from 0000-03-01 by way of 1970-01-01
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long yy = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<int>(yy + (m <= 2));
}

} // namespace

bool IsSafeNumberFormat(const std::string& fmt) {
  int conversions = 0;
  for (std::size_t i = 0; i < fmt.size(); ++i) {
    if (fmt[i] != '%')
      continue;
    if (++i < fmt.size() && fmt[i] == '%')
      continue;
    while (i < fmt.size() && std::string_view("-+ #0").find(fmt[i]) != std::string_view::npos)
      ++i;
    // A width or precision of at most two digits: the label holds fewer than 100 characters, and
    // the C library builds all the digits a larger one asks for (gigabytes for "%.999999999f")
    // before it cuts them to the buffer.
    auto digits = [&] {
      const std::size_t first = i;
      while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9')
        ++i;
      return i - first <= 2;
    };
    if (!digits())
      return false;
    if (i < fmt.size() && fmt[i] == '.') {
      ++i;
      if (!digits())
        return false;
    }
    if (i < fmt.size() && fmt[i] == 'l')
      ++i; // "%lf" is "%f"
    if (i >= fmt.size() || std::string_view("eEfFgG").find(fmt[i]) == std::string_view::npos)
      return false;
    ++conversions;
  }
  return conversions == 1 && fmt.size() < 64;
}

double CXGraphAxis::GetValueForPos(int pos) const {
  if (m_nHi == m_nLo)
    return m_fMin;
  const double t = (static_cast<double>(pos) - m_nLo) / (static_cast<double>(m_nHi) - m_nLo);
  if (IsLog()) {
    const double a = LogOf(m_fMin), b = LogOf(m_fMax);
    return std::pow(10.0, a + t * (b - a));
  }
  return m_fMin + t * (m_fMax - m_fMin);
}

int CXGraphAxis::GetPointForValue(double value) const {
  double t = 0;
  if (IsLog()) {
    const double a = LogOf(m_fMin), b = LogOf(m_fMax);
    t = b == a ? 0 : (LogOf(value) - a) / (b - a);
  } else {
    t = m_fMax == m_fMin ? 0 : (value - m_fMin) / (m_fMax - m_fMin);
  }
  const double p = static_cast<double>(m_nLo) + t * (static_cast<double>(m_nHi) - m_nLo);
  if (std::isnan(p))
    return m_nLo;
  // far outside the window: kept to a drawable coordinate
  return xgraph::BoundPixel(p);
}

void CXGraphAxis::SetAxisMarker(int nMarker, double fValue, COLORREF crColor, unsigned nStyle) {
  const int n = static_cast<int>(m_AxisMarkers.size());
  if (nMarker < 0 || nMarker > n)
    return;
  if (nMarker == n)
    m_AxisMarkers.push_back({});
  CAxisMarker& m = m_AxisMarkers[static_cast<std::size_t>(nMarker)];
  m.fValue = fValue;
  m.crColor = crColor;
  m.nStyle = nStyle;
}

bool CXGraphAxis::SetMarkerLabel(int nPos, const std::string& label) {
  if (nPos < 0 || nPos >= static_cast<int>(m_AxisMarkers.size()))
    return false;
  m_AxisMarkers[static_cast<std::size_t>(nPos)].cLabel = label;
  return true;
}

void CXGraphAxis::SetColorRange(int nRange, double fMin, double fMax, COLORREF crMinColor, COLORREF crMaxColor,
                                const std::string& label, unsigned nStyle) {
  const int n = static_cast<int>(m_ColorRanges.size());
  if (nRange < 0 || nRange > n)
    return;
  if (nRange == n)
    m_ColorRanges.push_back({});
  m_ColorRanges[static_cast<std::size_t>(nRange)] = {fMin, fMax, crMinColor, crMaxColor, label, nStyle};
}

void CXGraphAxis::DeleteColorRange(int nRange) {
  if (nRange >= 0 && nRange < static_cast<int>(m_ColorRanges.size()))
    m_ColorRanges.erase(m_ColorRanges.begin() + nRange);
}

void CXGraphAxis::SetRange(double fMin, double fMax) {
  if (!std::isfinite(fMin) || !std::isfinite(fMax) || fMin == fMax)
    return;
  m_fMin = std::min(fMin, fMax);
  m_fMax = std::max(fMin, fMax);
}

void CXGraphAxis::AutoScale(double lo, double hi) {
  if (!m_bAutoScale || !std::isfinite(lo) || !std::isfinite(hi))
    return;
  if (IsLog()) {
    if (hi <= 0)
      return; // nothing to show on a logarithmic scale
    lo = lo > 0 ? lo : hi / 10;
    if (lo == hi) {
      lo /= 10;
      hi *= 10;
    }
  } else if (lo == hi) {
    lo -= 0.5;
    hi += 0.5;
  }
  SetRange(lo, hi);
}

void CXGraphAxis::Zoom(double fMin, double fMax) {
  if (!std::isfinite(fMin) || !std::isfinite(fMax) || fMin == fMax)
    return;
  m_ZoomHistory.push_back({m_fMin, m_fMax, m_bAutoScale});
  m_bAutoScale = false;
  SetRange(fMin, fMax);
}

void CXGraphAxis::ResetZoom() {
  if (m_ZoomHistory.empty())
    return;
  const ZoomLevel first = m_ZoomHistory.front();
  m_ZoomHistory.clear();
  m_fMin = first.fMin;
  m_fMax = first.fMax;
  m_bAutoScale = first.bAutoScale;
}

std::string CXGraphAxis::FormatValue(double value) const {
  char buf[96];
  if (m_bDateTime && std::isfinite(value) && std::fabs(value) < 3.0e6) {
    int y = 0;
    unsigned m = 0, d = 0;
    DateOfDays(static_cast<long long>(std::floor(value)), y, m, d);
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", y, m, d);
    return buf;
  }
  if (IsSafeNumberFormat(m_cDisplayFmt))
    std::snprintf(buf, sizeof buf, m_cDisplayFmt.c_str(), value); // checked: one floating conversion
  else
    std::snprintf(buf, sizeof buf, "%g", value);
  return buf;
}

std::vector<double> CXGraphAxis::TickValues() const {
  std::vector<double> ticks;
  if (IsLog()) {
    const double a = std::floor(LogOf(m_fMin)), b = std::ceil(LogOf(m_fMax));
    for (double e = a; e <= b && ticks.size() < 64; e += 1) {
      const double v = std::pow(10.0, e);
      if (v >= m_fMin && v <= m_fMax)
        ticks.push_back(v);
    }
    return ticks;
  }
  const double span = m_fMax - m_fMin;
  if (!(span > 0) || !std::isfinite(span))
    return ticks;
  const double rough = span / 5;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power;
  for (double f : {2.0, 5.0, 10.0})
    if (step < rough)
      step = power * f;
  for (double v = std::ceil(m_fMin / step) * step; v <= m_fMax + step * 1e-9 && ticks.size() < 64; v += step)
    ticks.push_back(std::fabs(v) < step * 1e-9 ? 0.0 : v);
  return ticks;
}
