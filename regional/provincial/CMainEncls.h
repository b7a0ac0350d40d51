// CMainEncls.h - an opaque element (roof, wall, overhanging floor) under the sun.
//
// Its gain is driven by the equivalent temperature: the sol-air temperature of the element's
// orientation, delayed by the construction's time lag ξ and damped by the factor f.
#pragma once

#include "CEncls.h"

class CMainEncls : public CEncls {
public:
  using CEncls::CEncls;

  // t_eq(h) − 26 (K).
  double TempDiff(int hour) override;

  // Sol-air temperature of the hour (°C).
  double SolAirTemp(int hour) const;
  // Daily mean of the sol-air temperature (°C).
  double MeanSolAirTemp() const;
  // The decrement factor f of the equivalent temperature; 0 for an item without construction or
  // with K = 0, which is then named once on the command line.
  double GetF();
  // Equivalent temperature of the hour (°C).
  double EquivalentTemp(int hour);

private:
  bool m_bWarned = false;
};
