// CDoe2.h - the DOE-2.1E engine "DOE2.1E": preparation of the building, the input file, the run of
// the two DOE-2 programs and the reading of their reports into the results.
//
// The engine writes the design, reference or base building as a DOE-2 input file, runs the input
// processor and the simulation program on it (CDoe2Run.cpp), and reads the summary reports of the
// simulation's output file back (Doe2Reports.cpp). EnergyModel's run protocol (SEnergySimulator::Go)
// calls Prepare, Run and Evaluate in this order for one building of one kind. One instance is
// registered by the module for the whole session; the commands and the settings dialog make their
// own on the stack.
#pragma once

#include "simlink/CDoe2File.h"
#include "simlink/SLabelEnergyData.h"

#include "model/SEnergySimulator.h"

#include <functional>
#include <string>

class CBEPUData;
class CDornHeatPara;
class CEnergyERes_Dwelling;
class TWorkSet;
struct SHourlySeries;

class CDoe2 : public SEnergySimulator {
public:
  CDoe2() = default;
  ~CDoe2() override = default;

  // ---- The engine ----
  // The result types the engine offers (Area is filled when asked, never offered).
  void InsertRes(SSimResTypeSet& types) override;
  const char* GetKey() override { return "DOE2.1E"; }
  // Improved mode for a library version above 5.4, the model repair, then the input file (unless
  // the standard's inner flag 1 keeps an input file already in place).
  bool Prepare() override;
  // The weather file of the input (asked for when the input was kept in place), then the batch
  // file when that file lies loose (HasLooseWeatherFile), else the two programs directly; nothing
  // at all under inner flag 2.
  bool Run() override;
  // Reads the reports into the requested result types (below).
  bool Evaluate() override;
  // True when the building has user-input shading with different summer and winter coefficients
  // and the standard allows the two-run calculation.
  bool NeedRun2() override;

  // The model repair: codes, thermal bridges, slab thickness, layer factors, seasonal shading,
  // purged libraries, room types, systems, project name and the simulation documents. False, with
  // "\n修正模型失败：<why>", when there is no building or working set or the systems cannot be
  // assigned.
  bool ModifyModel();
  // The room types' check (CheckRoomTypeFields), the weather file of the run (GetDoe2WeatherFile;
  // without one false, unless the standard's inner flag 2 reads the reports in place without a
  // run), then the input file at GetInputFilePath. Each failure says why, once.
  bool ExportInput();

  // The input file of the run: the project folder, the run name and ".inp".
  std::string GetInputFilePath() const;
  // The city of the project settings; empty without a working set.
  std::string GetCity() const;
  // The building's north angle (radians); 0 without a building.
  double GetNorthAngle() const;
  // True for a public-building project.
  bool IsPublicBuilding() const;

  // ---- Input file ----
  // Writes the whole input file to `path`: the text is made by WriteInputFile and put in place
  // whole. False when it fails, the previous file unchanged and one line on the command line
  // "\n输出DOE2输入文件失败：<why>" (after the elements without construction, one line each).
  bool CreateInputFile(const std::string& path);
  // True when every space the input file writes names a defined room type and no room type the
  // building uses leaves a value of the input file empty. Else false: the room types defined
  // nowhere named on one line "\n输出DOE2输入文件失败：房间的房间类型“…”没有定义…", or each empty value
  // named on its line (MissingRoomTypeFields), then "\n输出DOE2输入文件失败：房间类型有<n>项数值为空。".
  bool CheckRoomTypeFields();
  // Writes the sections of the input file in their order; false when the writer failed.
  virtual bool WriteInputFile(CDoe2File& file);
  // The head of the own SYSTEMS section: the standard's system operation schedule lines, the
  // all-year report schedule and the residential thermostat schedules. False when the residential
  // periods cannot be read (the thermostat schedules are then not written).
  bool WriteSystemSchedules(CDoe2File& file);

  // ---- Program run ----
  // Stages the input and the program files in the project's work folder, runs the input processor
  // and the simulation program and copies their outputs beside the input file; sets the report
  // file on success. `weather` is the weather file's name (GetDoe2WeatherFile without it). A loose
  // weather file is the batch run's: false without a word. Any other failure says why in one line.
  bool RunDirect();
  bool RunDirect(const std::string& weather);
  // Writes the batch file from the installation's template and runs it with "sh"; the weather file
  // as above. A failure says why in one line.
  bool RunBatch();
  bool RunBatch(const std::string& weather);
  // True when the weather file lies loose in the project's or the DOE-2 folder's "WEATHER" folder
  // (the batch run's weather), not only in the weather pack.
  bool HasLooseWeatherFile(const std::string& weather) const;

  // ---- Summary report readers: true on success (see Doe2Reports.cpp) ----
  // BEPU SPACE HEAT / SPACE COOL (the report's units), corrected for the city; the area in m².
  bool ReadBepuHeatCool(double& heating, double& cooling, double& area);
  // SS-D totals, kWh (heating positive), corrected for the city; the area in m².
  bool ReadSsdTotals(double& heating, double& cooling, double& area);
  // LS-D peak loads, W (heating positive); the area in m².
  bool ReadLsdPeaks(double& heating, double& cooling, double& area);
  // LS-D January heating and July cooling as mean loads, W (heating positive); the area in m².
  bool ReadLsdJanJul(double& heating, double& cooling, double& area);
  // The BEPU table into the record.
  bool ReadBepu(CBEPUData& data);
  // The floor area of the report's BUILDING TOTALS line (or the model's), m².
  bool ReadBuildingArea(double& area);
  // SS-D (fromPlant) or LS-D totals: cooling and heating in kWh (heating positive) and the third
  // column as it stands.
  bool ReadMonthlyTotals(double& heating, double& cooling, double& third, bool fromPlant);
  // The values of table B1 by the "DOE2" switches of "vesk.ini", with the BEPU record just read.
  bool ReadB1Loads(double& heating, double& cooling, double& lightsEquip, const CBEPUData& bepu);

  // ---- Label calculations from the hourly loads (Doe2LabelEnergy.cpp) ----
  // The label figures of the design or reference building: lighting, plant energy, largest loads
  // and the floor area. False when a room type of the building's spaces lacks its lighting gain or
  // schedule, when the project's plant cannot give its heating energy (a boiler efficiency or coal
  // ratio of 0; both said on the command line) or when the loads of the result file cannot be read
  // whole (the reader said why).
  bool CalcLabelEnergy(SLabelEnergyData& data, bool design);
  // The figures of the total-energy index (design building only; false for the reference, when a
  // room type's lighting is unknown, and when the loads cannot be read whole).
  bool CalcLabelEnergyTJ(SLabelEnergyData& data, bool design);
  // The dwelling heating results; false when the floor area is below 0.001 m², or, for the design
  // building, when no working set is active or the loads cannot be read whole.
  bool CalcDwellingHeating(CEnergyERes_Dwelling& res, bool design);
  // The plant's cooling and heating series of the report (peaks, no bins), the unit systems'
  // energies (indices 8, 12, 15, 16) and the building's largest loads. False when a reader of the
  // result file failed (it said why); the figures are then not to be used.
  bool ReadPlantSeries(SLabelEnergyData& data, SHourlySeries& cool, SHourlySeries& heat, double& budCoolMax,
                       double& budHeatMax);
  // The standard path: the plant of the standard (central or unitary).
  bool CalcStdPlantEnergy(SLabelEnergyData& data);
  // The project path: the project's own plant, with the write-back of the bins.
  bool CalcProjectPlantEnergy(SLabelEnergyData& data);
  bool CalcProjectPlantEnergyTJ(SLabelEnergyData& data);
  // False (said on the command line) when the heat source's efficiency or coal ratio is not above 0.
  bool CalcHeatingPlantEnergy(SLabelEnergyData& data, const SHourlySeries& heat, const CDornHeatPara& para);
  bool CalcHeatingPlantEnergyTJ(SLabelEnergyData& data, const SHourlySeries& heat, const CDornHeatPara& para);

  // ---- Plant energy with the standard's efficiencies (Doe2PlantEnergy.cpp) ----
  // Central plant from the plant series with peaks and bins; writes the figures into the active
  // working set's chiller and boiler records of the engine's building kind. False (said on the
  // command line) when there is a heating load and no boiler efficiency to divide it by.
  bool CalcCentralPlantEnergy(SLabelEnergyData& data, const SHourlySeries& cool, const SHourlySeries& heat);
  // Unitary equipment from indices 15 and 16 (the annual plant cooling and heating).
  void CalcUnitaryEnergy(SLabelEnergyData& data);

  // ---- Calculation summary ----
  // The summary of the run's report (city, weather, area, table B1, table B2), printed and/or
  // appended to the report file, and the annual BEPU results saved. False when the report file
  // cannot be appended to (the annual results are then not saved).
  bool WriteCalcSummary(bool print, bool append);

  // The working set of the building (not owned); set by the model repair.
  TWorkSet* GetRunWorkSet() const { return m_pWorkSet; }

  // The report file of the run (the copied ".out" beside the input).
  std::string m_strReportFile;
  // The working set of the last model repair (not owned).
  TWorkSet* m_pWorkSet = nullptr;
  // The floor-slab thickness (m): the thickness of the applied floor construction.
  double m_dSlabThickness = 0.0;
  // The weather file chosen for the run (its file name).
  std::string m_strWeaFile;
  // The clock of the input file's title; the local date when empty.
  std::function<SDoe2Date()> m_clock;
};

// Corrects a heating and a cooling value of a report by the city's heating and cooling scale factors,
// except for a city of Hubei under the standard "夏热冬冷居建2010".
void ApplyCityLoadFactors(double& heating, double& cooling);

// The annual results of the last summer run of a two-run label calculation, shared by all engines
// of the process (the winter run takes its cooling, pumps and fans).
CBEPUData& Doe2SummerBepu();
