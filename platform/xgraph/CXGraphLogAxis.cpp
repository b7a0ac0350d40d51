// CXGraphLogAxis.cpp - the logarithmic reading and range of a chart axis.
#include "xgraph/CXGraphLogAxis.h"

#include <cmath>

// Works on the exponents of the range, not its values: for 1 to 100, the position halfway along
// gives t = 0.5, exponent 1 and the value 10.
double CXGraphLogAxis::GetValueForPos(int pos) const {
  // The negated comparisons also catch NaN, so log10 never sees it.
  if (m_nHi == m_nLo || !(m_fMin > 0) || !(m_fMax > 0))
    return m_fMin;
  const double t = (static_cast<double>(pos) - m_nLo) / (static_cast<double>(m_nHi) - m_nLo);
  const double a = std::log10(m_fMin), b = std::log10(m_fMax);
  return std::pow(10.0, a + t * (b - a));
}

bool CXGraphLogAxis::SetLogRange(double fMin, double fMax) {
  if (!std::isfinite(fMin) || !std::isfinite(fMax) || !(fMin > 0) || !(fMin < fMax))
    return false;
  m_bAutoScale = false;
  SetRange(fMin, fMax);
  return true;
}
