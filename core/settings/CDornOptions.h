// CDornOptions.h - the energy-consumption options of a working set: the simulation parameters of
// the design and the reference building, the other energy parameters, the cooling and heating plant
// and the calculation options of the energy-efficiency label calculation.
#pragma once

#include "base/CObject.h"
#include "settings/CDornCalcOpt.h"
#include "settings/CDornColdPara.h"
#include "settings/CDornHeatPara.h"
#include "settings/CDornParaOther.h"
#include "settings/CDornSimuPara.h"

class CMarkup;

class CDornOptions : public CObject {
  DECLARE_SERIAL(CDornOptions)

public:
  // Archive version of the record (also its class schema).
  static int g_iVersion;

  CDornOptions() = default;
  // Copies by assignment into fresh defaults (the other-parameter records copy only by assignment).
  CDornOptions(const CDornOptions& other) : CObject() { *this = other; }
  CDornOptions& operator=(const CDornOptions&) = default;
  ~CDornOptions() override = default;

  CDornCalcOpt::GoalType GetCalGoal() const { return CalcOpt.CalGoal; }

  // COP of the cold source: the reference building's "CSCOP" for the reference building and for a
  // design building whose cold source is taken from the standard ("CSSTR"), else the mean COP of
  // the design building's own cold sources.
  double GetColdSourceCoefficientOfPerformance(bool design) const;
  // The same for the heat source with "HSSTR", the reference "BE" and the mean heat-source efficiency.
  double GetHeatSourceEfficiency(bool design) const;
  // The stored "CSCOP" / "BE" of the design (true) or reference (false) simulation parameters, without
  // averaging (the Yunnan full-energy calculation).
  double GetColdSourceCoefficientOfPerformanceYunNan(bool design) const;
  double GetHeatSourceEfficiencyYunNan(bool design) const;

  // XML at the current level, in this order: "SimuParaDesin" and "SimuParaRef" (each holding its
  // simulation parameters), "DornParaOther", "DornColdPara", "HeatPara", "CalcOpt",
  // "HotWaterElevator". Reading looks them up in the same order; a missing one leaves its member to
  // what the member's own reader does without its element.
  void SaveTo(CMarkup& xml) const;
  void LoadFrom(CMarkup& xml);
  // Archive: version 5; the two simulation parameters; (2) the other parameters; (3) the cooling
  // plant; (4) the heating plant; (5) the calculation options and the hot-water and elevator
  // parameters. A newer version throws CFileException (none, -1); a failed reading leaves the
  // options unchanged.
  void Serialize(CArchive& ar) override;

  CDornSimuPara SimuParaDesin;     // design building's simulation parameters
  CDornSimuPara SimuParaRef;       // reference building's simulation parameters
  CDornParaOther ParaOther;        // other energy parameters
  CDornParaOther HotWaterElevator; // hot water and elevators
  CDornColdPara ColdPara;          // cooling plant
  CDornHeatPara HeatPara;          // heating plant
  CDornCalcOpt CalcOpt;            // calculation options
};
