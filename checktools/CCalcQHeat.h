// CCalcQHeat.h - the heating-consumption engine "QHeat": the heat-consumption index q_H (W per m² of
// building area) of a steady balance over the envelope items of the standard's settings file -
// transmission less the solar gain through windows, plus air infiltration, less the internal gain
// of 3.8 W/m² - and from it the coal-consumption index. Registered in the engine registry while
// the module is loaded; the trade-off check and "CNJN" run it.
#pragma once

#include "checktools/CQHeatSettings.h"

#include "model/SEnergySimulator.h"

#include <string>

class CCalcQHeat : public SEnergySimulator {
public:
  CCalcQHeat() = default;
  CCalcQHeat(const CCalcQHeat&) = delete;
  CCalcQHeat& operator=(const CCalcQHeat&) = delete;

  void InsertRes(SSimResTypeSet& types) override;
  const char* GetKey() override { return "QHeat"; }
  const char* GetDesc() override { return "采暖耗热量计算器"; }
  bool Prepare() override { return true; }
  bool Run() override { return true; }
  // The heat evaluation and the coal index into the requested results. False, with its message
  // printed, when the settings file cannot be loaded, when there is no heating-period mean outside
  // temperature, or when a divisor (the building area, the efficiencies) is not above 0.001.
  bool Evaluate() override;

  // The heat evaluation: q_H (W/m²) into `qh`, with the sum of K·F·corrections (W/K), the
  // transmission and the infiltration parts (W/m²); false as Evaluate.
  bool CalcHeat(double& qh, double& sumEKF, double& qht, double& qinf);

  // The settings file: empty to find it by the applied standard (FindQHeatSettingsFile).
  std::string m_sSettingsFile;
  // True while "CNJN" runs: the evaluation then also prints the whole envelope's mean K and area.
  static bool s_bCNJN;

  CQHeatSettings m_settings;
  double m_dB = 0.0; // infiltration heat per kelvin and m³ when the standard says so

private:
  double OutsideTemp();
  void ResolveVars();
  const CQHeatModCoefGroup* ChooseGroup() const;
  double GroupValue(const std::string& text) const;
  bool IsOn(const std::string& filter) const;
  void PrintItemLog() const;
};
