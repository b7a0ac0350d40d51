// CColdPlantWriter.h - the section "制冷系统" of one compared building: chillers, pumps, the cooling
// energy by load rate, the unit air-conditioner results, and for a plant taken from the standard the
// standard chiller with its energy and pumps or the residential unit air-conditioner.
#pragma once

#include <cstdint>

class CDornColdPara;
class CEnergyReport;

class CColdPlantWriter {
public:
  // The plant is the one of the report building's working set.
  CColdPlantWriter(CEnergyReport& report, uint8_t design);
  virtual ~CColdPlantWriter() = default;

  // The section body below the caller's heading; 0 without a building or plant, else 1.
  int Write(int level);

  void WriteChillerTable();
  void WritePumpTable(bool coolingWater);
  void WriteLoadTable8();
  void WriteLoadTable11(bool totalIndex);
  void WriteUnitResultTable();
  void WriteStdChillerSelection(int level);
  void WriteStdChillerEnergy(int level);
  void WriteStdPumpTable(bool coolingWater);
  void WriteResidentialUnitTable();

private:
  void TypeSameAs();
  CEnergyReport& m_report;
  CDornColdPara* m_plant = nullptr;
  uint8_t m_bDesign;
};
