// CDornColdPumpRef.h - a water pump of the design or reference building's cooling system with its
// running steps.
//
// Besides the pump itself the record keeps, for the four part-load steps of the cooling plant, how
// many pumps run and for how many hours, and the maximum load, the pump energy and the pump energy
// efficiency ratio that the simulation link fills in and the reports read.
#pragma once

#include "settings/CDornColdPump.h"

class CDornColdPumpRef : public CDornColdPump {
  DECLARE_SERIAL(CDornColdPumpRef)

public:
  // Archive version of the record's own part (also its class schema).
  static int g_iVersion;
  static constexpr int kSteps = 4;

  CDornColdPumpRef() : CDornColdPump(25, 10) {}
  CDornColdPumpRef(const CDornColdPumpRef&) = default;
  CDornColdPumpRef& operator=(const CDornColdPumpRef&) = default;
  ~CDornColdPumpRef() override = default;

  // XML: adds the element "RefColdPumpRef" after the current one with the pump's attributes, then
  // "RefMaxLoad", "RefColdPumpE", "RefColdPumpEER", "RefColdPumpHours0".."3", "RefColdPumpNum0".."3".
  void SaveTo(CMarkup& xml) const;
  // Finds the next "RefColdPumpRef" at the current level (none: nothing changes) and reads the pump's
  // attributes and all of its own (missing: 0).
  void LoadFrom(CMarkup& xml);
  // Archive: the pump's form, then version 1, the maximum load, pump energy and efficiency ratio,
  // and for each step the hours and the pumps running.
  void Serialize(CArchive& ar) override;

  int RefColdPumpNum[kSteps] = {1, 1, 1, 1};   // pumps running at each step
  int RefColdPumpHours[kSteps] = {0, 0, 0, 0}; // running hours at each step
  double RefMaxLoad = 0;                       // maximum load, kW
  double RefColdPumpE = 0;                     // pump energy
  double RefColdPumpEER = 0;                   // pump energy efficiency ratio
};
