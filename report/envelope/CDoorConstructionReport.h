// CDoorConstructionReport.h - sections "DoorConstruction" and "OriDoorConstruction": the external and
// balcony door constructions of the building with their K (W/(m²·K)) or R (m²·K/W), each
// construction or the area-weighted mean tested against the rule; the balcony doors also per
// orientation. A door whose K was never entered (the starter library leaves it to the product's test
// report) shows "－" in its K cells and in every mean that includes it, never 0.
#pragma once

#include "report/CEnergyReport.h"

#include <string>
#include <vector>

class CReportItem;
class SCalMeanValue;
class TMatStruct;

class CDoorConstructionReport {
public:
  explicit CDoorConstructionReport(CEnergyReport* report) : m_report(report) {}
  virtual ~CDoorConstructionReport() = default;

  int Write(CReportItem& item, CConclusionRowList& rows);
  // The Guangdong book: the template's table at "外门阳台门构造表" (nothing at all without it), the
  // conclusion row and the name-map entry "外门".
  int WriteToTemplate(CReportItem& item, CConclusionRowList& rows);
  // Fills the template's table, one row per construction: number, name, code, K, solar absorptance,
  // remark; `found` false when the table is missing. The status of the item (0 when each
  // construction is checked: the template shows no per-construction verdict).
  int WriteTemplateTable(CReportItem& item, std::string& text, bool& found);
  // Status of the item's validation with the construction's K and D (null: the item's parameters);
  // `text` the status words.
  int EvaluateConstruction(CReportItem& item, std::string& text, TMatStruct* st);
  int WriteTable(CReportItem& item, std::string& text);
  int WriteAreaTable(CReportItem& item, std::string& text);
  int WriteText(CReportItem& item, std::string& text);
  // The list of constructions with area, share and K (or R), no check rows.
  void WriteConstructionList(CReportItem& item);
  // "无", "最大K＝..." (each construction checked) or "平均K＝..." (the area-weighted mean).
  std::string KSummary(CReportItem& item);

protected:
  // One door construction used in the building with its area (m²).
  struct SDoor {
    TMatStruct* st = nullptr;
    double area = 0.0;
  };
  // The door constructions of the item that the library holds, in the collection's order.
  std::vector<SDoor> Collect(CReportItem& item);
  // K (or R with ListProps bit 2) text of a construction at the precision, beside the limit the item's
  // check compares it with (LimitFigureText: a failing figure never reads as its limit); "－" without
  // a K.
  std::string ValueText(const CReportItem& item, TMatStruct& st) const;
  // The area-weighted mean's text the same way.
  std::string MeanText(const CReportItem& item, const std::vector<SDoor>& doors) const;
  // The area-weighted mean of K (or R); false when some door has no K.
  bool MeanValue(const std::vector<SDoor>& doors, double& value) const;
  // R only when R alone is listed: with K and R both asked the one column keeps K.
  bool ListsR() const { return (m_listProps & 2) != 0 && (m_listProps & 1) == 0; }
  const char* ValueHeader() const;
  // The K precision and the listed properties of the item.
  void TakeItemSettings(const CReportItem& item);

  int m_bArea = 1;
  int m_listProps = 5;
  int m_prec = 2;
  CEnergyReport* m_report; // not owned
};

class COriDoorConstructionReport : public CDoorConstructionReport {
public:
  using CDoorConstructionReport::CDoorConstructionReport;
  int Write(CReportItem& item, CConclusionRowList& rows);

private:
  struct SOriRow {
    std::string name, value, limit, result;
    bool pass = true;
  };
  int GatherOrientRows(CReportItem& item, std::vector<SOriRow>& out, std::string& text, std::string& requirement);
  void WriteOrientTable(CReportItem& item, CConclusionRowList& rows);

  int m_req = 2;
};

void WriteDoorConstructionSection(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth);
void WriteOriDoorConstructionSection(CEnergyReport& report, CReportItem& item, CConclusionRowList& rows, int depth);
