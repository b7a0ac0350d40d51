// SectionConventions.h - what every envelope section writer of the compliance report shares: the
// check trailer at the foot of a table, the text form of a check, the status of a row of the
// conclusion table, the template-table lookup of the Guangdong calculation book and the number an
// attribute stands for.
//
// Statuses are the rule engine's: 1 satisfied, 0 not needed, -1 not satisfied, -3 not satisfied with
// trade-off allowed, -2 undetermined (a limit the rule file does not source). An undetermined item
// never turns into a pass or a failure on its way into the conclusion table (ItemRowStatus).
#pragma once

#include "report/CEnergyReport.h"

#include <string>

class CRItemAttrib;
class CRItemCheckList;
class CReportItem;
class CWordTable;
class CWordWriter;
class SEBuilding;

// What an item's check concludes, as "TestRep" prints the item's own row: its status and result
// text ("满足", "不满足", "未知结论", "适宜", "无", "不需要" ...).
struct SCheckConclusion {
  int status = 0;
  std::string text;
  bool ownRow = false; // the item's check gave a row of its own
  int rowCount = 0;    // the rows its check gave, its parts' included
};

// True when the item, or a part of it, sets a requirement the building could be judged by.
bool JudgesAnything(CReportItem& item);

// The conclusion of an item that needs no check (of the whole rule when `item` is null, as the
// check's "结论：" line reads it), from its check rows `rows`: its own row's word ("无" for a part
// the building lacks); without a row of its own, "无" when the building has nothing the item judges
// (no row of its parts, or every one reads "无": a building without windows for the air tightness),
// else "不需要", the word of a check the standard sets no requirement for. Never empty, never a
// verdict.
std::string NotNeededConclusion(CReportItem* item, const CRItemCheckList& rows);

// The item's check against the building, as its own check row concludes; an item whose check gives
// no row of its own reads as NotNeededConclusion says (status 0) unless its parts' rows decide.
SCheckConclusion ItemCheckConclusion(CReportItem& item, SEBuilding* building);

// The status of a row that a writer derives from a pass flag: -2 when the item's own status is -2
// (undetermined stays undetermined), 0 when it is 0 (an item that needs no check is neither met nor
// failed), else 1 when passing, -3 when failing and the item allows trade-off, -1 otherwise.
int ItemRowStatus(int itemStatus, bool pass, bool canTradeOff);

// The three trailer rows from `firstRow`: basis (label `basisLabel`), "标准要求" and "结论", labels in
// column 1 and texts in column `textCol`; the conclusion cell red when `status` is no pass.
void WriteCheckTrailer(CWordTable& table, int firstRow, int textCol, const std::string& basisLabel,
                       const CReportItem& item, const std::string& requirement, int status);

// Appends the item's conclusion row: a failing (-1) item that allows trade-off carries -3; the text
// is the one written into the document. Returns the row's status.
int AppendConclusionRow(CConclusionRowList& rows, const CReportItem& item, const std::string& text, int status);

// The check typed at the cursor: "标准依据：" REF, "标准要求：" requirement, "结论：" conclusion.
void TypeCheckText(CWordWriter& writer, const CReportItem& item, const std::string& requirement,
                   const std::string& conclusion, bool pass);

// The template table at `bookmark`; prints " 找不到" and the name when it is missing, else
// " 正在输出" with the name.
bool FindTemplateTable(CWordWriter& writer, const std::string& bookmark, CWordTable& table);

// The number an attribute stands for: its limit when it is assigned by the rule file (state 3) with
// the comparison "≤", else its value; its precision too unless it is a given value (state 4).
double GetAttribValue(const CRItemAttrib& attrib, int* precision);
