// CWallOverallItemReport.cpp - the table of the wall values under test.
#include "envelope/CWallOverallItemReport.h"

#include "report/ReportSupport.h"
#include "report/SectionConventions.h"
#include "writer/CWordTable.h"

#include "rules/framework/CRItemAttrib.h"
#include "rules/items/CRWallOverallItem.h"

#include <algorithm>

// Builds the wall table from two passes over the item: Validate gives the overall status, and
// ValidateSubItems fills parallel lists of checks and attributes that become the rows. An item
// with a requirement also gets a three-row trailer and a conclusion row, while one without returns
// its status only.
int CWallOverallItemReport::Write(CReportItem& item, CConclusionRowList& rows, int /*level*/) {
  const int req = item.GetValidation().m_iReq;
  CRItemCheckList discarded;
  const int status = item.Validate(discarded, m_pReport->m_pBuilding);
  CRItemCheckList checks;
  DStack<const CRItemAttrib> attribs;
  if (const auto* wall = dynamic_cast<const CRWallOverallItem*>(&item))
    wall->ValidateSubItems(checks, attribs);
  // The shorter list bounds the loop, so both can be indexed with k. An item of another type
  // leaves both empty, and n is 0.
  const int n = std::min(checks.Length(), attribs.Length());
  CWordTable table = m_pReport->m_writer.AddTableWithHeader(
      1 + n + (req != 0 ? 3 : 0), 4, {176.026, 84.9, 142.066, 63.675}, {"检查项", "计算值", "标准要求", "结论"}, 1);
  for (int k = 0; k < n; ++k) {
    std::string name;
    CRWallOverallItem::CoverKeyName(attribs[k]->m_sKey, name);
    const CRItemCheck& c = checks[k];
    table.SetCellText(k + 2, 1, name);
    table.SetCellText(k + 2, 2, c.m_sValue);
    table.SetCellText(k + 2, 3, c.m_sRequire);
    table.SetCellText(k + 2, 4, c.m_sResult, !IsPassStatus(c.m_status));
  }
  std::string conclusion;
  if (req != 0) {
    conclusion = GetCheckStatusText(status, req);
    // With n = 4 the values fill rows 2 to 5 and the trailer rows 6 to 8.
    WriteCheckTrailer(table, n + 2, 2, "标准依据", item, item.GetValidateDesc(), status);
    for (int r = n + 2; r < n + 5; ++r)
      table.AddMergeCell(r, 2, r, 4);
  }
  table.ApplyMerges();
  m_pReport->m_writer.GoToEnd();
  if (conclusion.empty() || req == 0)
    return status;
  return AppendConclusionRow(rows, item, conclusion, status);
}
