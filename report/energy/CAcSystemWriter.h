// CAcSystemWriter.h - the section "系统类型" of one compared building: one row per air-conditioning
// system (number, type, efficiency ratios, conditioned area, rooms), or for a residential reference
// building the unit air-conditioner the standard assumes.
#pragma once

#include <string>

class CEnergyReport;
class CReportItem;

class CAcSystemWriter {
public:
  explicit CAcSystemWriter(CEnergyReport& report) : m_report(report) {}
  virtual ~CAcSystemWriter() = default;

  // "双管制风机盘管" ... by system type number; empty for an unknown number.
  static std::string GetSysTypeName(int type);
  // The system table of the building; the working set's list is copied, never changed. 1.
  int Write(CReportItem& item, int& counter, int level, bool design);
  // The residential reference building's one-row table. 1.
  int WriteUnitTable();

private:
  CEnergyReport& m_report;
};
