// CDornChillUnitRef.h - the chiller record of the design or reference building's cooling system,
// with its part-load steps and two pump records.
//
// The record keeps, for the four part-load steps of the plant, the chillers' COP, load and energy,
// and the two pump records of the system; the simulation link fills them in and the reports read
// them.
#pragma once

#include "settings/CDornChillUnit.h"
#include "settings/CDornColdPumpRef.h"

#include <string_view>

class CDornChillUnitRef : public CDornChillUnit {
  DECLARE_SERIAL(CDornChillUnitRef)

public:
  // Archive version of the record's own part (also its class schema).
  static int g_iVersion;
  static constexpr int kSteps = 4;
  static constexpr int kPumps = 2;

  CDornChillUnitRef() = default;
  CDornChillUnitRef(const CDornChillUnitRef&) = default;
  CDornChillUnitRef& operator=(const CDornChillUnitRef&) = default;
  ~CDornChillUnitRef() override = default;

  // XML: adds the element `name` after the current one with the chiller's attributes and "RefCop0"..
  // "RefCop3", "RefLoad0".."RefLoad3", "RefLoadE0".."RefLoadE3", then the two pump records as two
  // further elements "RefColdPumpRef" after it, at the same level.
  void SaveTo(CMarkup& xml, std::string_view name) const;
  // Finds the next element `name` at the current level (none: nothing changes), reads the chiller's
  // attributes and the twelve step values (missing: 0), then the two pump records that follow.
  void LoadFrom(CMarkup& xml, std::string_view name);
  // Archive: the chiller's form, then version 1, for each step the COP, load and energy, then the
  // two pump records in their own forms.
  void Serialize(CArchive& ar) override;

  double RefCop[kSteps] = {0, 0, 0, 0};   // COP at each step
  double RefLoad[kSteps] = {0, 0, 0, 0};  // load at each step, kW
  double RefLoadE[kSteps] = {0, 0, 0, 0}; // energy at each step
  CDornColdPumpRef Pumps[kPumps];         // the system's two pump records
};
