// CValidateItemReport.cpp - a stand-alone verdict of the rule file.
#include "envelope/CValidateItemReport.h"

#include "report/ReportSupport.h"
#include "writer/CWordTable.h"

#include "rules/framework/CRItemAttrib.h"
#include "rules/framework/CReportItem.h"
#include "rules/language/CRItemCheck.h"
#include "rules/language/CROperand.h"

// Validates the item against the building and turns its first check into a small table, then adds
// one row to the caller's conclusion list. An item that yields no checks leaves neither a table
// nor a row.
void CValidateItemReport::Write(CReportItem& item, CConclusionRowList& rows) {
  CRItemCheckList checks;
  const int status = item.Validate(checks, m_report->m_pBuilding);
  if (checks.Length() == 0)
    return;
  CReportWriter& w = m_report->m_writer;
  // The requirement and result texts come from this check alone, while the status that marks the
  // cell and goes into the conclusion row is the one Validate returned for the whole item.
  const CRItemCheck& first = checks[0];
  CWordTable table = w.AddTableWithWidths(3, 2, {113.2, 353.467}, 1);
  table.SetColumnShading(1, 0xE6E6E6);
  table.SetCellText(1, 1, "标准依据");
  table.SetCellText(1, 2, item.GetValidation().m_sRef);
  table.SetCellText(2, 1, "标准要求");
  table.SetCellText(2, 2, first.m_sRequire);
  table.SetCellText(3, 1, "结论");
  table.SetCellText(3, 2, first.m_sResult, !IsPassStatus(status)); // an undetermined check is no failure
  if (const CRItemAttrib* remark = item.FindAttribByKey("备注内容")) {
    const CROperand* text = remark->GetExtVal();
    if (text && text->GetKind() == CROperand::kText && !text->GetText().empty()) {
      w.GoToEnd();
      w.TypeText(text->GetText());
      w.TypeText("\n");
    }
  }
  rows.push_back(std::make_unique<CConclusionRow>(item.GetChsName(), first.m_sResult, status, item.GetValidation().m_iReq));
}
