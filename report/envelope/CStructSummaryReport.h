// CStructSummaryReport.h - sections "SturctSimple" and "StructHeatIns": the constructions that the
// construction check items of the rule file use, as a numbered list of their layers coloured by role
// (insulating, load-bearing, both), and as the table of the insulating and load-bearing layers with,
// when asked, the table of the window constructions.
//
// The role limits and colours start from the applied standard's judge (CHeatConJudge) and are
// overridden by the item's statements "MinHeatInsR" (m²·K/W), "MinConWeightPerArea" (kg/m²),
// "MinConThick" (mm), "coLayHeatIns", "coLayCon", "coLayHeatInsCon" (colours) and "ListGlass".
#pragma once

#include "report/CEnergyReport.h"

#include "settings/CHeatConJudge.h"

#include <string>
#include <vector>

class CReportItem;
class TMatLayer;
class TMatStruct;

class CStructSimpleReport {
public:
  explicit CStructSimpleReport(CEnergyReport* report) : m_report(report) {}
  virtual ~CStructSimpleReport() = default;

  virtual int Write(CReportItem& item, CConclusionRowList& rows, int level);

  // One construction used by one item, numbered within that item from 1.
  struct SEntry {
    TMatStruct* st = nullptr;
    CReportItem* item = nullptr;
    int serial = 0;
  };
  // The entries of every construction item of the rule, depth first.
  void Collect();
  void ReadSettings(const CReportItem& item);
  // Role bits of a layer: 1 insulating (it is `insLayer` and reaches the least resistance),
  // 2 load-bearing (the heaviest layer, reaching the least weight per area and thickness).
  int LayerRole(const TMatLayer* layer, const TMatLayer* insLayer, const TMatLayer* heavyLayer) const;
  uint32_t RoleColour(int role) const;
  static bool IsDoor(const TMatStruct& st);

  const std::vector<SEntry>& Entries() const { return m_entries; }
  const CHeatConJudge& Judge() const { return m_judge; }

protected:
  CEnergyReport* m_report; // not owned
  std::vector<SEntry> m_entries;
  CHeatConJudge m_judge;
  int m_listGlass = 0;
};

class CStructHeatInsReport : public CStructSimpleReport {
public:
  using CStructSimpleReport::CStructSimpleReport;
  int Write(CReportItem& item, CConclusionRowList& rows, int level) override;

private:
  void WriteLayerTable(int level);
  void WriteWindowTable(int level);
};

void WriteStructSimpleSection(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth);
void WriteStructHeatInsSection(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth);
