// SectionConventions.cpp - conventions shared by the envelope section writers.
#include "report/SectionConventions.h"

#include "report/ReportSupport.h"
#include "writer/CWordTable.h"
#include "writer/CWordWriter.h"

#include "rules/framework/CRItemAttrib.h"
#include "rules/framework/CReportItem.h"
#include "rules/framework/CheckRowNotes.h"
#include "rules/language/CRExpress.h"
#include "rules/language/CRItemCheck.h"

#include "foundation/SVeskUtil.h"

#include "base/AdsOut.h"

namespace {
// The three channels are equal, so the shade is the same whichever order the table code reads them
// in.
constexpr uint32_t kLabelGrey = 0xE6E6E6;

// An undetermined check says why when its figures fall into no band of its limit table, as its row
// of the check list does.
std::string WithReason(const CReportItem& item, const std::string& requirement, int status) {
  // Only an undetermined status gets a reason appended; for a pass, a failure or an unneeded check
  // the requirement text goes out unchanged.
  if (status != -2)
    return requirement;
  // An empty reason means the figures did fall into a band. A requirement that already contains
  // the reason is also left alone, so the sentence is not printed twice.
  const std::string reason = NoLimitBandReason(item);
  if (reason.empty() || requirement.find(reason) != std::string::npos)
    return requirement;
  // The separator is written only between two texts, so an empty requirement yields the bare
  // reason without a leading "；".
  return requirement + (requirement.empty() ? "" : "；") + reason;
}
} // namespace

// Walks the item tree depth first and stops at the first requirement level other than 0. A global
// item or one flagged kNoValidate ends its whole branch: its parts are not looked at, even if they
// set requirements.
bool JudgesAnything(CReportItem& item) {
  if (item.IsGlbItem() || item.HasOtherFlag(CReportItem::kNoValidate))
    return false;
  if (item.GetValidation().m_iReq != 0)
    return true;
  XList<CReportItem>& parts = item.GetChildren();
  for (int i = 0; i < parts.Length(); ++i)
    if (JudgesAnything(parts[i]))
      return true;
  return false;
}

std::string NotNeededConclusion(CReportItem* item, const CRItemCheckList& rows) {
  const std::string notNeeded = SVeskUtil::GetCheckStatus(Vesk::kCheckNotNeeded);
  if (!item)
    return notNeeded;
  // Starts true so that an empty row list counts as "the building lacks it". One row with another
  // word, or with an empty one, turns it false for good: "无", "无" keeps it, "无", "满足" does not.
  bool lacks = true;
  for (int i = 0; i < rows.Length(); ++i) {
    if (rows[i].m_pItem == item && !rows[i].m_sResult.empty())
      return rows[i].m_sResult;
    lacks = lacks && rows[i].m_sResult == "无";
  }
  // "无" also needs a requirement somewhere in the item; without one, missing rows say nothing
  // about the building and the not-needed word stands.
  return lacks && JudgesAnything(*item) ? std::string("无") : notNeeded;
}

// Validates the item once, then looks for its own row to take the wording from. The status is the
// one Validate returns, while the text may come from the row, so the two are obtained separately.
SCheckConclusion ItemCheckConclusion(CReportItem& item, SEBuilding* building) {
  CRItemCheckList rows;
  SCheckConclusion c;
  c.status = item.Validate(rows, building);
  c.rowCount = rows.Length();
  // The item's own row; a row that names no item stands for a top-level item by its title.
  for (int pass = 0; pass < 2 && !c.ownRow; ++pass)
    for (int i = 0; i < rows.Length() && !c.ownRow; ++i)
      if (pass == 0 ? rows[i].m_pItem == &item
                    : !rows[i].m_pItem && !item.GetParent() && rows[i].m_sTitle == item.GetTitle()) {
        // Ends both loops, so a match by pointer in the first pass wins over a match by title,
        // wherever the rows stand in the list.
        c.ownRow = true;
        c.text = rows[i].m_sResult;
      }
  // The fallback depends on the status: 0 needs the rows to choose between "无" and "不需要", any
  // other status has a fixed word for its requirement level.
  if (c.status == Vesk::kCheckNotNeeded && (!c.ownRow || c.text.empty()))
    c.text = NotNeededConclusion(&item, rows);
  else if (!c.ownRow || c.text.empty())
    c.text = GetCheckStatusText(c.status, item.GetValidation().m_iReq);
  return c;
}

// Statuses -2 and 0 return before the pass flag is read, so a writer's flag cannot turn them into
// a verdict. For example, status 1 with pass false and trade-off allowed gives -3.
int ItemRowStatus(int itemStatus, bool pass, bool canTradeOff) {
  if (itemStatus == -2 || itemStatus == 0)
    return itemStatus;
  if (pass)
    return 1;
  return canTradeOff ? -3 : -1;
}

void WriteCheckTrailer(CWordTable& table, int firstRow, int textCol, const std::string& basisLabel,
                       const CReportItem& item, const std::string& requirement, int status) {
  const int req = item.GetValidation().m_iReq;
  table.SetCellText(firstRow, 1, basisLabel);
  table.SetCellText(firstRow, textCol, item.GetValidation().m_sRef);
  table.SetCellText(firstRow + 1, 1, "标准要求");
  table.SetCellText(firstRow + 1, textCol, WithReason(item, requirement, status));
  table.SetCellText(firstRow + 2, 1, "结论");
  // IsPassStatus counts -2 as no failure, so an undetermined conclusion is not highlighted.
  table.SetCellText(firstRow + 2, textCol, GetCheckStatusText(status, req), !IsPassStatus(status));
  for (int r = firstRow; r < firstRow + 3; ++r)
    table.SetCellShading(r, 1, kLabelGrey);
}

// Only -1 is rewritten, and the text is stored as given. Callers that go on merging statuses
// should use the returned value, since it is the one the row carries.
int AppendConclusionRow(CConclusionRowList& rows, const CReportItem& item, const std::string& text, int status) {
  if (status == -1 && item.IfCanTradeOff())
    status = -3;
  rows.push_back(std::make_unique<CConclusionRow>(item.GetTitle(), text, status, item.GetValidation().m_iReq));
  return status;
}

void TypeCheckText(CWordWriter& writer, const CReportItem& item, const std::string& requirement,
                   const std::string& conclusion, bool pass) {
  writer.TypeText("标准依据：");
  writer.TypeText(item.GetValidation().m_sRef);
  writer.TypeText("\r\n标准要求：");
  // No status is passed in, so an undetermined check is recognised by its conclusion being the
  // word for -2; a change to that word must go through GetCheckStatusText to keep this match
  // working.
  writer.TypeText(conclusion == GetCheckStatusText(-2, 0) ? WithReason(item, requirement, -2) : requirement);
  writer.TypeText("\r\n结论：");
  writer.TypeText(conclusion, !pass);
  writer.TypeText("\r\n");
}

// On false the caller has no table to fill and must skip its output.
bool FindTemplateTable(CWordWriter& writer, const std::string& bookmark, CWordTable& table) {
  if (!writer.GetBookmarkTable(bookmark, table)) {
    adsout << " 找不到" << bookmark;
    return false;
  }
  adsout << " 正在输出" << bookmark << "，请稍候...\n";
  return true;
}

// For a given value `*precision` is left untouched, so the caller must initialise it first; a null
// pointer is accepted when the precision is not wanted.
double GetAttribValue(const CRItemAttrib& attrib, int* precision) {
  if (attrib.m_state != CRItemAttrib::kGiven && precision)
    *precision = attrib.m_nPrec;
  if (attrib.m_state == CRItemAttrib::kToAssign && attrib.m_compare == CRExpress::kLessEqual)
    return attrib.m_dLimit;
  return attrib.m_dValue;
}
