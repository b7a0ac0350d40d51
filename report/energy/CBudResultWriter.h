// CBudResultWriter.h - the sections that describe one compared building (design or reference) in the
// energy part of the compliance report: room types, system types, cooling, heating and lighting,
// each handed to its table writer; and the tests on the energy kind in force that the energy
// sections share.
//
// The energy kind in force is TWorkSet::GetEnType of the current working set: in label mode the
// kind of the label calculation options, otherwise the working set's own.
#pragma once

#include "model/SSimResults.h"

#include <cstdint>
#include <optional>
#include <string>

class CEnergyReport;
class CWordTable;
class CReportItem;
class CTradeOffReport;
class SEBuilding;
class SEUnitACResList;
class TWorkSet;

// Each is false without a current working set.
// In label mode for the energy-efficiency kinds (4, 5, 6, 27 to 34).
bool IsEnergyEfficiencyKind();
// Kind 33 "采暖能效".
bool IsHeatingEnergyKind();
// Kinds 27 to 32 and 34; any other kind only in label mode for a public-building project.
bool IsPublicEnergyKind();
// Kind 35 "总能耗指标".
bool IsTotalEnergyIndexKind();
// Kind 24 "全年供暖和空调总耗电量".
bool IsAnnualHvacPowerKind();
// The energy kind in force; 0 without a current working set.
int GetEnergyKindInForce();

// The text of an energy figure that was not calculated.
inline constexpr const char* kNotCalculated = "未计算";

// The figure with `decimals` decimals in the cell, or kNotCalculated when there is none.
void SetFigureCell(CWordTable& table, int row, int col, const std::optional<double>& figure, int decimals);
// The figure with `decimals` decimals in the cell, or "－" (CWordTable::kNoFigureText) when it is not
// known (its text in a result file was refused).
void SetKnownFigureCell(CWordTable& table, int row, int col, bool known, double figure, int decimals);
// Names on the command line, once per command, each value the unit air-conditioner results' file
// refused (SEUnitACResList::GetRefusals), so that a "－" of the tables is explained.
void NameUnitResultRefusals(const SEUnitACResList& results);

// The stored engine results of one building for the energy tables. Without an engine, or without a
// result file the engine can read, there are no figures: the tables write "未计算" in their energy
// cells and the reason goes once to the command line, so no figure of an earlier run is shown.
class CBuildingFigures {
public:
  CBuildingFigures(SEBuilding* building, int design);
  bool Ok() const { return m_bOk; }
  // The figure, or none when there are no figures or the engine did not compute that type (a type
  // the result file lacks is not a 0).
  std::optional<double> Find(SSimRes::Type type) const;
  // A figure per square metre times the building's area: the building's total; none when either
  // was not computed.
  std::optional<double> Total(SSimRes::Type perArea) const;
  // Says once on the command line why there are no figures (unless the engine registry has).
  void ReportMissing();
  const std::string& Reason() const { return m_sReason; }

private:
  SSimResults m_res;
  bool m_bOk = false;
  bool m_bReported = false;
  std::string m_sReason;
};

class CBudResultWriter {
public:
  CBudResultWriter(CTradeOffReport& section, uint8_t design) : m_section(section), m_bDesign(design) {}
  virtual ~CBudResultWriter() = default;

  // "房间类型" with the room table and the schedules when the report item is exported; 1.
  int WriteRoomTypeSection(CReportItem& item, int& counter, int level);
  // The room types (when asked), "系统类型", "制冷系统" (CE), "供暖系统" (HE) and "照明" (LE), each
  // when its report item is exported; the counter grows by one per heading written. 1.
  int WriteBuildingSections(CReportItem& item, int& counter, int level, bool withRoomTypes);

  // The standard's energy-efficiency result template filled by the section from the report's
  // energy data (WriteResultTemplate) or from the stored residential results
  // (WriteDwellingResultTemplate) and pasted; 0 when the standard names none, else the paste's
  // result.
  int WriteResultTemplate(CReportItem& item);
  int WriteDwellingResultTemplate(CReportItem& item);

  CTradeOffReport& GetSection() const { return m_section; }
  CEnergyReport& GetReport() const;
  bool IsDesign() const { return m_bDesign != 0; }
  // The building's display name: the parent of its report items.
  std::string GetBuildingName() const;

private:
  CTradeOffReport& m_section;
  uint8_t m_bDesign;
};

// "同" + the design building's display name (the same-as text of a reference building's part).
std::string SameAsDesignText();
