// CSysHourlyRes.h - the hourly loads of a DOE-2 run, per air-conditioning system and for the whole
// building, read from the result file.
//
// The monthly loads summaries SS-A of the systems create the items (one per system label) with
// their annual energies and peaks; the hourly reports "HR-<label>" and "HR-Bud-Sys" give the loads
// of every hour, either as text pages of the result file or from the binary hourly file beside it
// (the result file's path + ".HrpSysBin"). Reading the hourly data before the SS-A reports finds no
// items and stores only the building's loads.
//
// In label mode a system whose type only heats (AcType 1) gives no cooling, one that only cools
// (AcType 0) no heating: the values read for its reports are taken as 0.
#pragma once

#include "simlink/SSysHourlyRes.h"

#include <map>
#include <string>

class SEAcSystem;
class SEAcSystemList;

class CSysHourlyRes {
public:
  // The items are ordered by label, byte by byte.
  using Items = std::map<std::string, SSysHourlyRes>;

  // `systems` (not owned, may be null) names the systems of the working set.
  explicit CSysHourlyRes(const SEAcSystemList* systems) : m_systems(systems) {}

  SSysHourlyRes* Find(const std::string& label);
  SSysHourlyRes& FindOrAdd(const std::string& label);
  const Items& GetItems() const { return m_items; }

  // The SS-A reports of the result file; false (with a message) when it cannot be opened, holds no
  // SS-A report (an empty or cut file), or a figure of a report holds no number or one that is not
  // finite after the change from MWh to kWh (the message names the line; the figure is then NaN).
  bool ReadSsa(const std::string& resultFile);
  // The binary file when the settings say so, else the text pages.
  bool ReadHourly(const std::string& resultFile);
  // The hourly text pages. False, with a message naming the file and the line, when the file cannot
  // be opened, when a report of the building or of an item ends before its 8760th hour, when an
  // hour line holds a field that is no number, when the file holds no hourly report of the building
  // or an item. Reports of systems without an item are passed over; an item without a report keeps
  // its hours (the input asks for a limited number of reports).
  bool ReadHourlyText(const std::string& resultFile);
  // The binary hourly file; false when it is missing, short or damaged (nothing is then stored).
  bool ReadHourlyBin(const std::string& binFile);

  // The unit flags and efficiency ratios of every item: those of the default system for all, then
  // those of the system of the item's label.
  void ApplyAcSystems(const SEAcSystemList* systems);
  // The results of the unit systems into the unit air-conditioner file of the building kind; the
  // save's result.
  bool SaveUnitAcResults(const SEAcSystemList* systems, int bldgType) const;

  double SumCoolEnergy() const;
  double SumHeatEnergy() const;
  double SumCoolTotalHourly() const;
  double SumHeatTotalHourly() const;
  double SumCoolElec() const;
  double SumCoolElecHourly() const;
  double SumHeatElec() const;
  double SumHeatElecHourly() const;

  // Every item's loads that the plant serves into the plant's series.
  void AddToPlant(SHourlySeries& plantCool, SHourlySeries& plantHeat) const;
  // The building's series = the sum of all systems (A and B), with peaks and bins.
  void SumBuildingSeries();
  // On the building's series, then on every item.
  void UpdatePeaks();
  void UpdateBins();

  SHourlySeries BuildingCool;
  SHourlySeries BuildingHeat;

private:
  // The system whose types zero the values of the report of `label` (label mode only); null for none.
  const SEAcSystem* ZeroingSystem(const std::string& label) const;

  const SEAcSystemList* m_systems;
  Items m_items;
};

// The building report "HR-Bud-Sys" alone, from the text pages of the result file, into the A values
// of the cooling and heating series, with a progress meter. False, with a message naming the file
// and the line, when the file cannot be opened, holds no such report, ends before the 8760th hour or
// holds an hour field that is no number.
bool ReadBudSysHourly(const std::string& resultFile, SHourlySeries& cool, SHourlySeries& heat);
