// CDornBoilerRef.h - the boiler record of the design or reference building's heat source, with the
// network's transfer efficiency, the heat load, the heating electricity and the heating pumps.
//
// The simulation link and the plant dialogs fill the values in; the reports read them.
#pragma once

#include "settings/CDornBoiler.h"
#include "settings/CDornHeatWaterPumpRef.h"

class CDornBoilerRef : public CDornBoiler {
  DECLARE_SERIAL(CDornBoilerRef)

public:
  // Archive version of the record's own part (also its class schema).
  static int g_iVersion;

  CDornBoilerRef() = default;
  CDornBoilerRef(const CDornBoilerRef&) = default;
  CDornBoilerRef& operator=(const CDornBoilerRef&) = default;
  ~CDornBoilerRef() override = default;

  // XML, on the element the caller is positioned on: the boiler's attributes, "HeTransEffiRef",
  // "HeatLoadRef", "HeElectRef", "dERef", and inside it the element "HeatWaterPumpRef". Reading takes
  // the attributes (missing: 0) and the pumps when their element is present.
  void SaveTo(CMarkup& xml) const;
  void LoadFrom(CMarkup& xml);
  // Archive: the boiler's form, then version 1, the four reals and the pumps' own form.
  void Serialize(CArchive& ar) override;

  double HeTransEffiRef = 0;      // heat transfer efficiency of the network
  double HeatLoadRef = 0;         // heat load
  double HeElectRef = 0;          // heating electricity
  double dERef = 0;               // further value of the simulation link
  CDornHeatWaterPumpRef PumpRef;  // the heating pumps
};
