// CDornHeatWaterPumpRef.h - the heating water pumps of a reference (or design) boiler record: pump
// counts and running hours at the four part-load rows, their EHR, the maximum heat load and the
// heating electricity.
#pragma once

#include "base/CObject.h"

class CMarkup;

class CDornHeatWaterPumpRef : public CObject {
  DECLARE_SERIAL(CDornHeatWaterPumpRef)

public:
  // Archive version of the record (also its class schema).
  static int g_iVersion;
  static constexpr int kRows = 4;

  CDornHeatWaterPumpRef() = default;
  CDornHeatWaterPumpRef(const CDornHeatWaterPumpRef&) = default;
  CDornHeatWaterPumpRef& operator=(const CDornHeatWaterPumpRef&) = default;
  ~CDornHeatWaterPumpRef() override = default;

  // XML: adds the element "HeatWaterPumpRef" at the current level with the attributes "RefCount0"..
  // "RefCount3", "RefHours0".."RefHours3", "EHRRef", "MaxHeRef", "HeElectRef".
  void SaveTo(CMarkup& xml) const;
  // Finds the next "HeatWaterPumpRef" at the current level (none: nothing changes; false) and reads
  // its eleven attributes (missing: 0).
  bool LoadFrom(CMarkup& xml);
  // Archive: version 1; EHRRef, MaxHeRef, HeElectRef; then for each row the pump count and the hours.
  void Serialize(CArchive& ar) override;

  int RefCount[kRows] = {1, 1, 1, 1}; // pumps running at each part-load row
  int RefHours[kRows] = {0, 0, 0, 0}; // running hours at each part-load row
  double EHRRef = 0;                  // EHR of the pumps
  double MaxHeRef = 0;                // maximum heat load
  double HeElectRef = 0;              // heating electricity
};
