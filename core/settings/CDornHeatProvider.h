// CDornHeatProvider.h - the heat source of a project's heating plant: its type and local fuel, the
// boilers, the municipal heat, the heat-pump units and the boiler records of the design and
// reference buildings.
#pragma once

#include "base/CObject.h"
#include "foundation/DList.h"
#include "settings/CDornBoiler.h"
#include "settings/CDornBoilerRef.h"
#include "settings/CDornHeatPumpUnit.h"
#include "settings/CDornMunicipalHeat.h"

#include <string>

class CMarkup;

class CDornHeatProvider : public CObject {
  DECLARE_SERIAL(CDornHeatProvider)

public:
  // Archive version of the record (also its class schema).
  static int g_iVersion;

  // Heat source types.
  enum HeatType { Boilers = 0, MunicipalHeat = 1, HeatPumpUnits = 2, NoCentralHeat = 3 };

  // Type 0, fuel 0, no boilers and no heat-pump units (the heating plant's default check adds them).
  CDornHeatProvider() = default;
  // Copies every field, the lists record by record.
  CDornHeatProvider(const CDornHeatProvider& other);
  CDornHeatProvider& operator=(const CDornHeatProvider& other);
  ~CDornHeatProvider() override = default;

  // Repairs a record read from a file: a type or fuel outside 0..3 becomes 0; an empty boiler list
  // gets one default boiler and an empty heat-pump list one default unit.
  void ChkNeedDefault();
  // A residential project (current working set) gets municipal heat in climate regions 1 and 2 and
  // no central heat source in regions 3 and 4. Other projects, other regions and no working set
  // leave the type.
  void AutoHeatType();
  // The name of the local fuel ("烟煤II", "烟煤III", "燃油", "燃气"; empty for another value).
  std::string GetFuelName() const { return CDornBoiler::GetFuelTypeName(FuelVal); }
  // 1000 × Σ count × capacity over the boilers, kW (boiler capacities are in MW).
  double GetBoilersCapacity() const;
  // Σ over the heat-pump units of count × rated capacity, kW; 0 without units.
  double GetPumpUnitCapacity() const;
  // The lowest allowed design efficiency (fraction) of a boiler of `capacity` MW burning the local
  // fuel (JGJ 26-2010 Table 5.2.4, see the .cpp).
  double GetLimitOfBoilerEff(double capacity) const;
  // Standard coal per kWh of generated electricity, kg/kWh: 0.326 when the current working set
  // calculates the total energy index (energy kind 35), else 0.36 (also without a working set).
  double GetGenerateElectCoalConsumeRatio() const;

  // XML: adds "HeatType" at the current level with "HeatTypeVal" and "FuelVal", holding "HeatBoiler"
  // and "HeatPumpUnit" (one "HeatItem" per record), "Municipal", "BoilerRef" and "BoilerDes".
  void SaveTo(CMarkup& xml) const;
  // Finds "HeatType" (missing: nothing changes), reads its two attributes (missing: 0), empties both
  // lists and fills them from their elements when present, and reads the municipal heat and the two
  // boiler records when their elements are present.
  void LoadFrom(CMarkup& xml);
  // Archive: version 3; type, fuel, boilers, heat-pump units (count, then each record's own form),
  // municipal heat; (version 2) the reference boiler record; (version 3) the design boiler record.
  // A newer version or a damaged count throws CFileException, the record unchanged.
  void Serialize(CArchive& ar) override;

  int HeatTypeVal = Boilers;             // heat source type (HeatType)
  int FuelVal = CDornBoiler::BituminousCoalII; // local main fuel (CDornBoiler::Fuel)
  DList<CDornBoiler> BoilerList{1};      // boilers, owned
  CDornMunicipalHeat Municipal;          // municipal heat
  DList<CDornHeatPumpUnit> PumpUnits{1}; // heat-pump units, owned
  CDornBoilerRef BoilerRef;              // the reference building's boiler
  CDornBoilerRef BoilerDes;              // the design building's boiler
};
