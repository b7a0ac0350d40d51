// CHeatPlantWriter.h - the section "供暖系统" of one compared building: heat pumps, boilers or district
// heat with their pumps and energy by load rate, the unit heat-pump results, and for a plant taken
// from the standard the standard boiler and pump or the residential unit heat pump.
#pragma once

#include <cstdint>

class CDornHeatPara;
class CEnergyReport;

class CHeatPlantWriter {
public:
  // The plant is the one of the report building's working set.
  CHeatPlantWriter(CEnergyReport& report, uint8_t design);
  virtual ~CHeatPlantWriter() = default;

  // The section body below the caller's heading; 0 without a building or plant, else 1.
  int Write(int level);

  void WriteHeatPumpTable(int level);
  void WritePumpTable(int level);
  void WriteHeatPumpEnergyTable(int level);
  void WriteBoilerTable(int level);
  void WritePumpEnergyTable(int level);
  void WriteDistrictTable();
  void WriteUnitResultTable();
  void WriteStdBoilerTable();
  void WriteStdPumpTable();
  void WriteResidentialUnitTable();

private:
  CEnergyReport& m_report;
  CDornHeatPara* m_plant = nullptr;
  uint8_t m_bDesign;
};
