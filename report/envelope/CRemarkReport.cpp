// CRemarkReport.cpp - free text of the rule file: every assignment of a text, whatever its name.
#include "envelope/CRemarkReport.h"

#include "rules/framework/CReportItem.h"
#include "rules/language/CROperand.h"
#include "rules/language/CRStatement.h"
#include "rules/language/CRVarable.h"

void CRemarkReport::Write(CReportItem& item) {
  CRStatementList& statements = item.GetStatements();
  for (int i = 0; i < statements.Length(); ++i) {
    const CRVarable* var = statements[i].GetVarable();
    if (!var || var->GetKind() != CROperand::kText)
      continue;
    m_report->m_writer.TypeText(var->GetText());
    m_report->m_writer.TypeText("\r\n");
  }
}
