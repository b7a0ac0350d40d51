// CDornColdPara.h - the cooling plant of the energy-consumption parameters: chillers, cooling-water
// and chilled-water pumps, part-load rows and the chiller records of the design and reference
// systems.
//
// The energy-consumption options of a working set hold one; the plant dialogs edit it, the energy
// calculation and the reports read it. A new record and every record read from XML hold at least
// one chiller, one pump of each kind and four design part-load rows (the default check).
#pragma once

#include "base/CObject.h"
#include "foundation/DList.h"
#include "settings/CDornChillUnit.h"
#include "settings/CDornChillUnitRef.h"
#include "settings/CDornColdLoadPara.h"
#include "settings/CDornColdPump.h"

class CMarkup;

class CDornColdPara : public CObject {
  DECLARE_SERIAL(CDornColdPara)

public:
  // Archive version of the record (also its class schema).
  static int g_iVersion;
  // Head (m) and shaft power (kW) of a default cooling-water and of a default chilled-water pump.
  static constexpr double kCoolPumpHead = 25, kCoolPumpShaftPower = 10;
  static constexpr double kFreezePumpHead = 30, kFreezePumpShaftPower = 8;
  // The EHR of the cooling-water pumps of a new record, and what the default check puts in place of
  // a negative or zero one.
  static constexpr double kDefaultCoWaterPumpEHR = 0.0241;

  // The defaults, then the default check: one chiller, one pump of each kind, four design rows.
  CDornColdPara();
  // Copies every field, the lists record by record.
  CDornColdPara(const CDornColdPara& other);
  CDornColdPara& operator=(const CDornColdPara& other);
  ~CDornColdPara() override = default;

  // The sum of the chillers' total capacities, kW; 0 without chillers.
  double GetChillUnitTotalCoolCapacity() const;
  // 1 when the plant has no cooling-water pump (flag), no chiller, or only air-source chillers.
  int IsAllAirSourceHeatPump() const;
  // A residential project (current working set) has no central cooling: sets NoCentCool. Without a
  // working set, or for other projects, nothing changes.
  void AutoColdType();
  // Replaces the reference part-load rows by copies of the design rows, in order.
  void SetRefLoadParaFrmDes();

  // XML: adds "DornColdPara" after the current element with the attributes "maxL", "maxLRef",
  // "NoCentCool", "CoWaterPumpEHR", "NoCoolWaterPump" and, inside, "ChillUnit" (one "UnitItem" per
  // chiller), "CoolPump" and "FreezePump" (one "PumpItem" per pump), "LoadPara" (one "LoadCoef" per
  // design row), "LoadParaRef" (one "LoadCoefRef" per reference row), "RefChilUnit", "DesChilUnit".
  void SaveTo(CMarkup& xml) const;
  // Finds "DornColdPara" at the current level. When found: the five attributes (missing: 0), then
  // each list replaced by the items of its element (a missing element empties it; a pump without
  // "ShaftPower" takes its list's default) and the two chiller records. Found or not, ends with the
  // default check.
  void LoadFrom(CMarkup& xml);
  // Archive: version 3; chillers, cooling-water pumps, chilled-water pumps, design rows (count, then
  // each record's own form); (version 2) the reference chiller record; (version 3) NoCentCool, maxL,
  // the design chiller record, the reference rows, maxLRef, CoWaterPumpEHR, NoCoolWaterPump. Fields
  // an older version lacks keep their values; the flags read as 1 when above 0. A newer version or a
  // damaged list count throws CFileException and leaves the record unchanged; so does a record that
  // ends early (CArchiveException). No default check.
  void Serialize(CArchive& ar) override;

  DList<CDornChillUnit> ChillUnits{1};      // chillers, owned
  DList<CDornColdPump> CoolPumps{1};        // cooling-water pumps, owned
  DList<CDornColdPump> FreezePumps{1};      // chilled-water pumps, owned
  DList<CDornColdLoadPara> LoadParas{1};    // design part-load rows, owned
  double maxL = 0;                          // maximum cooling load of the design building, kW
  CDornChillUnitRef DesChilUnit;            // chiller record of the design system
  int NoCentCool = 0;                       // no central cooling (0/1)
  int NoCoolWaterPump = 0;                  // no cooling-water pump (0/1)
  double CoWaterPumpEHR = kDefaultCoWaterPumpEHR; // EHR of the cooling-water pumps
  CDornChillUnitRef RefChilUnit;            // chiller record of the reference system
  DList<CDornColdLoadPara> LoadParasRef{1}; // reference part-load rows, owned
  double maxLRef = 0;                       // maximum cooling load of the reference building, kW

protected:
  // Completes the record: a default chiller, cooling-water pump and chilled-water pump where a list
  // is empty; the four default design rows unless exactly four are held; the default EHR of the
  // cooling-water pumps when it is negative or below the distance tolerance.
  void ChkNeedDefault();
};
