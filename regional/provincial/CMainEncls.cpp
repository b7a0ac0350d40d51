// CMainEncls.cpp - an opaque element under the sun.
#include "CMainEncls.h"

#include "DesignDayState.h"
#include "EnvelopeHeatFormulas.h"

#include "cad/EdPrompts.h"

double CMainEncls::SolAirTemp(int hour) const {
  return ::SolAirTemp(DesignDayTe(hour), m_dRou, DesignDayWallIrradiance(hour, m_iOrient));
}

double CMainEncls::MeanSolAirTemp() const {
  double sum = 0.0;
  for (int h = 0; h < 24; ++h)
    sum += SolAirTemp(h);
  return sum / 24.0;
}

double CMainEncls::GetF() {
  if (const auto f = DecrementFactor(m_dRou, m_dNu, GetK()))
    return *f;
  if (!m_bWarned) {
    m_bWarned = true;
    acutPrintf("\n%s: 无构造或传热系数为0,衰减计算按0计", GetLabel().c_str());
  }
  return 0.0;
}

double CMainEncls::EquivalentTemp(int hour) {
  const double mean = Province::kGuizhou ? kIndoorSummerTemp : MeanSolAirTemp();
  return ::EquivalentTemp(GetF(), SolAirTemp(LaggedHour(hour, m_iLag)), mean);
}

double CMainEncls::TempDiff(int hour) { return EquivalentTemp(hour) - kIndoorSummerTemp; }
