// CCopyRelNoteItem.cpp - the heading level and mark of a "CopyRelNote" item.
#include "rules/framework/CCopyRelNoteItem.h"

#include "base/Text.h"

bool CCopyRelNoteItem::InitAttribsFromStatement() {
  const bool ok = CReportItem::InitAttribsFromStatement();
  m_iTitleLevel = 1;
  m_sMark.clear();
  for (int i = 0; i < m_statements.Length(); ++i) {
    const CRVarable* v = m_statements[i].GetVarable();
    if (!v)
      continue;
    if (EqualsNoCase(v->GetName(), "TitleLevel") && v->GetKind() == CROperand::kInt)
      m_iTitleLevel = v->GetInt();
    else if (EqualsNoCase(v->GetName(), "Mark") && v->GetKind() == CROperand::kText)
      m_sMark = v->GetText();
  }
  return ok;
}
