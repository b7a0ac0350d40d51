// CBEPUData.h - the annual energy use of one building by end use, as an engine reads it from the
// end-use summary of a simulation run, with its result file and the energy attributes the rule
// language asks of it.
//
// The engine fills one record for the design building and one for the reference building and saves
// each to "<project>[_BASE].dornres" in the working-set folder; the evaluation export, the result
// page and the rule language read them back. Energies are annual values in the unit of the report
// (kWh for the meters of electricity); SpaceHeat2, the second meter, is held in tonnes of standard
// coal while b80 is set and in therms otherwise. No third file exists: the base building's figures
// are derived from the reference record.
//
// The static functions answer the energy attributes of the rule language (CalcAttr, CalcAttrPlus)
// and hold the regional rules of Yunnan for lighting, domestic hot water and power (lifts,
// escalators, pumps, fans). An attribute function answers true with the value written, or false
// with the value untouched when the name is not its own or cannot be computed (no working set, a
// result file that cannot be read, a division by an area or a reference value of about 0).
#pragma once

#include <string>

class CPrRoomType;
class SEBuilding;

class CBEPUData {
public:
  // All values 0, all flags false, b80 true, bBase false.
  CBEPUData() = default;
  // The same, for the reference building when bBase is set.
  explicit CBEPUData(bool base) : bBase(base) {}

  // The ten values 0, the ten flags false, b80 true; bBase is kept.
  void clear();

  // ---- Totals ----
  // AreaLights + SpaceHeat + SpaceCool + PumpMisc, with MiscEquipmt and VentFans when the applied
  // standard counts them; never HeatReject, Tolal or Tolal2.
  double GetTotalWithoutHeatReject() const;
  // The above plus SpaceHeat2.
  double GetTotalEnergy() const;
  // The total without heat rejection in tonnes of standard coal: × 527.1 (b80) or 415.5 (therms)
  // × 1e-6. The second meter's coal equivalent is not part of it.
  double GetTotalCoalTon() const;
  // SpaceHeat2 in tonnes of standard coal, and in therms.
  double GetSpaceHeat2Ton() const;
  double GetSpaceHeat2Therm() const;
  // SpaceHeat + SpaceHeat2 + SpaceCool + the standard's four additional intensities of the design
  // (bDesign) or reference building (per m²) × area (m²).
  double GetTotalEnergyWithPlusEnergy(bool bDesign, double area) const;

  // ---- Result file ----
  // The current working set's folder, its project name and "_BASE" for the reference record, then
  // ".dornres"; the bare ".dornres" without a current working set.
  std::string GetDefualtFile() const;
  // Replaces xml with the record as an XML document: the declaration, then "Root" holding one
  // element per field in declaration order, doubles written "%g", flags "%d".
  void SaveTo(std::string& xml) const;
  // Reads the record from an XML document: the first element is the root whatever its name; each
  // field takes the text of the root's child of its name, wherever it stands; a field without one
  // keeps its value. False, the record unchanged, for a text that is no XML, has no element, or
  // holds a value that is no number (`error` says why).
  bool LoadFrom(const char* xml, std::string* error = nullptr);
  // Writes the document whole or not at all; false (the old file kept) when it cannot be written.
  bool SaveToFile(const char* path, std::string* error = nullptr) const;
  bool SaveToFile() const { return SaveToFile(GetDefualtFile().c_str()); }
  // Reads the file with LoadFrom (its line breaks dropped); false, the record unchanged, when the
  // file cannot be read or LoadFrom refuses it.
  bool LoadFromFile(const char* path, std::string* error = nullptr);
  bool LoadFromFile() { return LoadFromFile(GetDefualtFile().c_str()); }

  // ---- Regional totals (Yunnan) ----
  // k × (SpaceHeat + SpaceHeat2 + SpaceCool) + k × CalcLightEnergyYunNan2 + hot water + power, with
  // k 1 for the design and 2 for the reference building.
  double GetTotalEnergyYunNan(bool bDesign, double area, SEBuilding& building) const;
  // The lighting energy of CalcLightEnergyYunNan, taking this record's AreaLights when the global
  // switch takes lighting from the simulation.
  double CalcLightEnergyYunNan2(bool bDesign, double area, SEBuilding& building) const;

  // ---- Attributes of the rule language ----
  // Names "<stem>-Design" / "<stem>-Ref" of the stored design / reference record.
  static bool CalcAttr(const char* name, double& value, int& decimals);
  // Names ending in "Design", "Ref" or "Base": first the regional attributes, then the heat and
  // cold source energies, the additional intensities and their totals and saving rates.
  static bool CalcAttrPlus(SEBuilding* building, const char* name, double& value, int& decimals);
  // Names ending in "-Design", "-Ref" or "-L-Base": hot water, lighting, power, then the regional
  // totals. Only "电热水器能效等级-HW-Design" sets decimals (0).
  static bool CalcAttrYunNan(SEBuilding* building, const char* name, double& value, int& decimals);
  static bool CalcAttrYunNan_HotWater(SEBuilding* building, const char* name, double& value, int& decimals);
  static bool CalcAttrYunNan_Light(SEBuilding* building, const char* name, double& value, int& decimals);
  static bool CalcAttrYunNan_Power(SEBuilding* building, const char* name, double& value, int& decimals);

  // ---- Regional rules (Yunnan); 0 where their inputs are missing ----
  // Lighting: from the simulation (the stored record's AreaLights) when the global switch says so,
  // else by area; the design building less the light guides' saving and the photovoltaic yield.
  static double CalcLightEnergyYunNan(bool bDesign, double area, SEBuilding& building);
  // Σ lighting power density (design or standard, W/m²) × axis area (m²) × 3650 h × 0.001 over the
  // spaces with a room type, kWh. `area` is not used.
  static double _CalcLightEnergyYunNan(bool bDesign, double area, SEBuilding& building);
  // AreaLights of the stored design or reference record; 0 when it cannot be read.
  static double _CalcLightEnergyYunNan2(bool bDesign, double area, SEBuilding& building);
  // Σ P × A × (H_all + 0.5 × H_part) × 0.001 over the spaces with a room type, kWh, with the
  // daylight zone of the working set (1 without one).
  static double CalcLightEnergyYunNanDayLight(bool bDesign, SEBuilding& building);
  // Hours a year of lighting fully and partly needed in daylight zone 1 to 5 for the room type's
  // building type; 0 for another zone, another building type or no room type.
  static float GetDayLightNumOfHoursAll(int zone, const CPrRoomType* roomType);
  static float GetDayLightNumOfHoursPart(int zone, const CPrRoomType* roomType);
  // Light guides: NumOfLIH × 150 W × 3650 h × 0.001 (kWh); photovoltaic yield: PhotPowerGen.
  static double CalcLightEnergyInduced(SEBuilding& building);
  static double CalcLightEnergyPhotovoltaic(SEBuilding& building);
  // Domestic hot water: c (1 − s) (60 − T0) k2 k1 V × 4.2 × 365 / 3600, kWh (V the daily volume of
  // area / area per person persons).
  static double CalcHotWaterEnergyYunNan(bool bDesign, double area, SEBuilding& building);
  // The five power-equipment sets' energy; `area` is not used.
  static double CalcPowerEnergyYunNan(bool bDesign, double area, SEBuilding& building);

  // ---- Fields (the element names of the file) ----
  double AreaLights = 0.0;  // lighting
  double MiscEquipmt = 0.0; // miscellaneous equipment
  double SpaceHeat = 0.0;   // space heating of the report's first meter
  double SpaceCool = 0.0;   // space cooling
  double HeatReject = 0.0;  // heat rejection
  double PumpMisc = 0.0;    // pumps and miscellaneous
  double VentFans = 0.0;    // ventilation fans
  double Tolal = 0.0;       // total of the first meter (the file's spelling)
  double SpaceHeat2 = 0.0;  // space heating of the second meter (t of coal with b80, else therms)
  double Tolal2 = 0.0;      // total of the second meter
  // The value was found in the report.
  bool bHasAreaLights = false;
  bool bHasMiscEquipmt = false;
  bool bHasSpaceHeat = false;
  bool bHasSpaceCool = false;
  bool bHasHeatReject = false;
  bool bHasPumpMisc = false;
  bool bHasVentFans = false;
  bool bHasTolal = false;
  bool bHasSpaceHeat2 = false;
  bool bHasTolal2 = false;
  bool b80 = true;    // SpaceHeat2 in tonnes of standard coal (false: therms)
  bool bBase = false; // the reference building's record ("_BASE")
};
