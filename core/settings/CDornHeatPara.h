// CDornHeatPara.h - the heating plant of the energy-consumption parameters: the heat source, the
// heating water pumps, the part-load rows of the source and of the pumps, and the EHRs of the pump
// systems of the design and reference buildings.
//
// The energy-consumption options of a working set hold one. A new record, and every record read
// from a file, holds at least one pump, one boiler, one heat-pump unit and four rows in each design
// list (ChkNeedDefault). The reference row lists are kept only in the archive form; the simulation
// link rebuilds them from the design rows (SetRefLoadParaFrmDes).
#pragma once

#include "base/CObject.h"
#include "foundation/DList.h"
#include "settings/CDornHeatLoadPara.h"
#include "settings/CDornHeatProvider.h"
#include "settings/CDornHeatWaterPump.h"
#include "settings/CDornWaterPumpLoadPara.h"

class CMarkup;

class CDornHeatPara : public CObject {
  DECLARE_SERIAL(CDornHeatPara)

public:
  // Archive version of the record (also its class schema).
  static int g_iVersion;
  // EHR of the design and reference buildings of a new record.
  static constexpr double kDefaultBudEHR = 0.00577;
  // EHR of the heating water pumps of a new record, and what ChkNeedDefault puts in place of a
  // negative or zero one.
  static constexpr double kDefaultHeWaterPumpEHR = 0.00433;

  // The defaults, then ChkNeedDefault.
  CDornHeatPara();
  // Copies every field, the lists record by record.
  CDornHeatPara(const CDornHeatPara& other);
  CDornHeatPara& operator=(const CDornHeatPara& other);
  ~CDornHeatPara() override = default;

  // The design building's EHR from its pumps: Σ number × shaft power / (efficiency × 0.01) over the
  // pumps (pumps of no efficiency left out), over the heating capacity of the fourth (100 %) pump
  // part-load row. 0 unless exactly four pump rows are held, and when that capacity is below
  // kTolPlantZero.
  double GetDesignBudEHR() const;
  // The boilers' capacity when the heat source is boilers, else 0; kW.
  double GetBoilerTotalHeatCapacity() const;
  // The heat-pump units' capacity when the heat source is heat-pump units, else 0; kW.
  double GetChillUnitTotalHeatCapacity() const;
  // Replaces both reference row lists by copies of the design rows, in order.
  void SetRefLoadParaFrmDes();

  // XML: adds "HeatPara" at the current level with "RefBudEHR", "DesignBudEHR", "MaxLoad",
  // "HeWaterPumpEHR" and, inside, the heat source ("HeatType"), "WaterPump", "LoadPara" and
  // "WaterPumpLoadPara", one "HeatItem" per record. The reference rows and the reserved value are not
  // written.
  void SaveTo(CMarkup& xml) const;
  // Finds "HeatPara" (missing: nothing changes), reads its four attributes (missing: 0), the heat
  // source and each list whose element is present (a missing list element keeps the list), then
  // ChkNeedDefault. The reference rows are not touched.
  void LoadFrom(CMarkup& xml);
  // Archive: version 4; RefBudEHR, DesignBudEHR, MaxLoad, the heat source, the pumps, the design
  // rows, the design pump rows; (version 4) the reference rows, the reference pump rows, the reserved
  // value and HeWaterPumpEHR; then ChkNeedDefault. A newer version or a damaged count throws
  // CFileException, the record unchanged.
  void Serialize(CArchive& ar) override;

  double DesignBudEHR = kDefaultBudEHR;                  // the design building's EHR
  CDornHeatProvider HeatProvider;                        // the heat source
  DList<CDornHeatWaterPump> WaterPumps{1};               // heating water pumps, owned
  DList<CDornHeatLoadPara> LoadParas{1};                 // design part-load rows, owned
  DList<CDornWaterPumpLoadPara> WaterPumpLoadParas{1};   // design pump part-load rows, owned
  double MaxLoad = 0;                                    // maximum heat load, kW
  double RefBudEHR = kDefaultBudEHR;                     // the reference building's EHR
  double HeWaterPumpEHR = kDefaultHeWaterPumpEHR;        // EHR of the heating water pumps
  DList<CDornHeatLoadPara> LoadParasRef{1};              // reference part-load rows, owned
  DList<CDornWaterPumpLoadPara> WaterPumpLoadParasRef{1}; // reference pump part-load rows, owned
  double Reserved = 0;                                   // kept for the simulation link

protected:
  // Repairs and completes the record: the heat source's own check; one default pump when there is
  // none; the four default design rows unless exactly four are held; the four default pump rows
  // unless exactly four are held, else the energy of each pump row given as not set (negative by at
  // least the distance tolerance) computed as its count × the first pump's shaft power; the default
  // pump EHR when it is negative or below the distance tolerance. The reference rows and the other
  // EHRs are not repaired.
  void ChkNeedDefault();
};
