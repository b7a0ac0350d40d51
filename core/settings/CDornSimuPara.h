// CDornSimuPara.h - the system-level energy parameters of one building for the energy-consumption
// calculation: fan power, transport energy ratios of the water systems, boiler efficiency, the COP of
// the cold source, and the make-up of the cold and heat sources (or the choice to take them from the
// standard).
//
// The energy-consumption options keep two records, one for the design building and one for the
// reference building. The fields carry the names of their XML elements.
#pragma once

#include "base/CObject.h"

#include <string>

class CMarkup;

class CDornSimuPara : public CObject {
  DECLARE_SERIAL(CDornSimuPara)

public:
  // Archive version of the record (also its class schema).
  static int g_iVersion;
  // The answer of GetAvgColdSourceSize when no cold source of the project's own is set.
  static constexpr double kNoColdSourceSize = -111;

  CDornSimuPara() = default;
  CDornSimuPara(const CDornSimuPara&) = default;
  CDornSimuPara& operator=(const CDornSimuPara&) = default;
  ~CDornSimuPara() override = default;

  // Mean COP of the cold sources present (chillers at CSCOP, unitary units at their own COP), weighted
  // by their numbers; 1 when none is counted.
  double GetAvgColdSourceCoefficientOfPerformance() const;
  // Mean efficiency of the heat sources present (boilers at BE, one heat pump at its COP), weighted by
  // their numbers; 1 when none is counted.
  double GetAvgHeatSourceEfficiency() const;
  // Count-weighted mean capacity of the cold sources; kNoColdSourceSize when the cold source is taken
  // from the standard or none is present.
  double GetAvgColdSourceSize() const;
  // The number of cold sources the calculation models (see the .cpp).
  int GetAvgColdSourceCount() const;
  // The number of boilers when the project sets them, else 1.
  int GetAvgHeatSourceCount() const;

  // Names of the source kinds and of their efficiency measures, for a type or the record's own.
  static std::string GetHeatRateName(int type);
  static std::string GetColdRateName(int type);
  static std::string GetHeatSourceName(int type);
  static std::string GetColdSourceName(int type);
  std::string GetHeatRateName() const { return GetHeatRateName(HST); }
  std::string GetColdRateName() const { return GetColdRateName(CST); }
  std::string GetHeatSourceName() const { return GetHeatSourceName(HST); }
  std::string GetColdSourceName() const { return GetColdSourceName(CST); }

  // XML: one element per value at the current level; the chiller and unitary-unit groups only when
  // the cold source is not taken from the standard, the boiler and heat-pump group only when the heat
  // source is not. Reading resets the record to its defaults first and reads a group only when its
  // switch was found and is 0; a value that is not a number reads as 0.
  void SaveTo(CMarkup& xml) const;
  void LoadFrom(CMarkup& xml);
  // Archive of versions 1 to 4: fields a stored version does not hold keep their values; the 0/1
  // switches are single bytes. A later version throws CFileException (none, -1); a record that ends
  // early throws CArchiveException; the record is unchanged either way.
  void Serialize(CArchive& ar) override;

  double EnPerUSF = 0.42;     // fan power per unit air volume, W/(m³/h)
  double EnPerEHW = 0.00433;  // transport energy ratio of the heating-water system
  double EnPerECW = 0.0241;   // transport energy ratio of the chilled-water system
  double BE = 0.78;           // boiler thermal efficiency
  double CSCOP = 4.4;         // COP of the cold source
  int HST = 0;                // heat source type: 0 boiler, 1 heat pump
  int CST = 0;                // cold source type: 0 chillers, 1 unitary units
  int HSSTR = 1;              // heat source taken from the standard (0/1)
  int CSSTR = 1;              // cold source taken from the standard (0/1)
  int bChiller = 1;           // chillers present (0/1)
  int ChillerT = 0;           // chiller type
  int ChillerC = 1;           // number of chillers
  double ChillerCAP = 100;    // capacity of one chiller
  int bUnitChiller = 0;       // unitary units present (0/1)
  int UnitChillerT = 0;       // unitary unit type
  int UnitChillerC = 1;       // number of unitary units
  double UnitChillerCAP = 10; // capacity of one unitary unit
  double UnitChillerCOP = 1;  // COP of the unitary units
  int bBoiler = 1;            // boilers present (0/1)
  int BoilerT = 0;            // boiler type
  int BoilerC = 1;            // number of boilers
  int bHeatPump = 0;          // heat pump present (0/1)
  double HeatPumpCOP = 1;     // COP of the heat pump
};
