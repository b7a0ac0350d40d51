// CTempThermalMethod.h - the working set's thermal method switched for one collection of weighted
// items, and switched back at the end of the scope.
//
// Only a working set that counts linear thermal bridges one by one (methods 2 and 5), in a project
// that does not take them by a correction of the constructions, under a standard whose heat-bridge
// flags contain 1, is switched; any other is left alone. With method 0 the walls between heated and
// unheated dwellings count by the detailed weighted mean.
#pragma once

class TWorkSet;

class CTempThermalMethod {
public:
  CTempThermalMethod(TWorkSet* ws, int method);
  ~CTempThermalMethod();
  CTempThermalMethod(const CTempThermalMethod&) = delete;
  CTempThermalMethod& operator=(const CTempThermalMethod&) = delete;

  bool IsActive() const { return m_bActive; }

private:
  TWorkSet* m_pWorkSet;
  bool m_bActive = false;
  int m_iSaved = 0;
};
