// CTradeOffReport.h - the trade-off section of the compliance report: the section object with the
// report it belongs to and, built once on demand, the reference building and its working set, which
// the building result sections (CBudResultWriter) read.
//
// Write picks the section's form by the energy kind in force: the result and saving-rate table, the
// Henan table with totals, or the building-function limit table before the result table, after the
// room types, calculation conditions and building results. The whole-energy kinds and the kinds
// written through result templates have no form of their own yet: they get the item's check rows
// as the rule engine gives them. A figure that was not calculated reads "未计算", never a number.
#pragma once

#include "report/CEnergyReport.h"

#include "energy/CCompareRow.h"

#include <memory>
#include <string>

class CReportItem;
class CRItemCheckList;
class CWordTable;
class CRTradeOffItem;
class SEBuilding;
class TWorkSet;

// The trade-off item's switches, each the attribute's value rounded half away from zero: the
// calculation conditions through the review forms ("按报审表输出计算条件", default 0), the room-type
// table ("输出房间类型表", 0) and its detailed form ("房间类型表输出详细结果", 1 under a
// public-building standard, else 0).
int IsCalcCondByAuditForm(const CReportItem& item);
int IsRoomTypeTableOut(const CReportItem& item);
int IsRoomTypeTableDetailed(const CReportItem& item);

class CTradeOffReport {
public:
  explicit CTradeOffReport(CEnergyReport& report);
  // Frees the reference building before its working set.
  virtual ~CTradeOffReport();
  // Nothing for an item that does not validate; otherwise the item's remark (outside label mode)
  // and the form of its energy kind. A result table appends one conclusion row that counts in the
  // overall verdict.
  void Write(CReportItem& item, CConclusionRowList& rows, int depth);

  // The result table at the cursor: the energy rows, the item's detail rows, the saving rates and
  // (unless results are withheld) basis, requirement and conclusion. Nothing, and no conclusion
  // row, when the item gives no summary row.
  void WriteSavingRateTable(CRTradeOffItem& item, CConclusionRowList& rows);
  // The same with totals in kWh (unit figure times the engine's building area) for the Henan
  // projects; the totals read "未计算" without an area.
  void WriteHenanSavingRateTable(CRTradeOffItem& item, CConclusionRowList& rows);
  // The Guangdong book's trade-off chapter: the comparison bookmarks below. The book's pasted
  // calculation-condition table is not written by this program yet; its bookmark keeps the
  // template's text.
  void WriteTradeOffCompareTable(CRTradeOffItem& item, CConclusionRowList& rows);
  // The comparison rows into the bookmarks of the report template (one bookmark per energy name and
  // its "参照建筑" twin), the basis, requirement and conclusion bookmarks, one conclusion row and
  // the conclusion "综合评定" of the report.
  void WriteTradeOffCompareBookmarks(CRTradeOffItem& item, CConclusionRowList& rows);
  // The building functions above 0.0001 m² with area, share and limit; nothing for none.
  void WriteUseTypeLimitTable(CRTradeOffItem& item);

  // The calculation conditions under "计算条件" (in label mode for the energy-efficiency kinds
  // "围护结构概况", at the bookmark of that name when the report has one): with the review-form
  // switch only the heading and the bookmark "书签：计算条件", which the report fills at its end;
  // otherwise the item's filled calculation-condition table. False, nothing written, when there is
  // no table to paste.
  bool WriteConditionsBlock(CRTradeOffItem& item, int& counter, int level, bool withHeading);
  // The block with its heading and the item's remark ("备注："); false in label mode for goal 2.
  bool WriteCalcConditions(CRTradeOffItem& item, int& counter, int level);
  // "围护结构热工性能对比" and the block without heading; the heading is removed again when the
  // block writes nothing.
  bool WriteEnvelopeCompare(CRTradeOffItem& item, int& counter, int level);
  // Fills the item's calculation-condition template and copies its first table; false without a
  // template name. The keyword fill of such forms is not part of the program yet: a named
  // template is reported on the command line and gives false.
  bool FillCalcConditionTemplate(CRTradeOffItem& item);
  // The room types of the design building with their areas (and, in the detailed form, design
  // temperatures, fresh air, people, lighting and equipment) under the heading "房间类型表"; false,
  // with nothing written, without a working set or room types.
  bool WriteRoomTypeTable(CRTradeOffItem& item, int& counter, int level);
  // The room-type table when the item asks for it, the building results by label goal and energy
  // kind, and the heading "计算结果" after a sub-heading or in label mode.
  void WriteCalcAndResults(CRTradeOffItem& item, int level);

  CWordTable AddResultTableHeader(int rows);
  CWordTable AddHenanTableHeader(int rows);
  CWordTable AddUseTypeTableHeader(int rows);

  // Builds the reference building and its working set from the report's design building once; true
  // when the reference building exists after the call (a failed derivation leaves neither).
  bool EnsureRefBuilding(CRTradeOffItem& item);

  CEnergyReport& GetReport() const { return m_report; }
  SEBuilding* GetRefBuilding() const { return m_refBuilding.get(); }
  TWorkSet* GetRefWorkSet() const { return m_refWorkSet.get(); }

private:
  // The check rows of an item whose form is not part of the program yet, and its conclusion row.
  void WriteCheckRows(CReportItem& item, CConclusionRowList& rows);
  // The comparison rows of the bookmark form (energy rows, cleaned detail rows, saving rates).
  void BuildCompareRows(CRTradeOffItem& item, const CRItemCheckList& details, CCompareRowList& out);

  CEnergyReport& m_report;
  std::unique_ptr<TWorkSet> m_refWorkSet;   // declared first: destroyed after the building
  std::unique_ptr<SEBuilding> m_refBuilding;
};
