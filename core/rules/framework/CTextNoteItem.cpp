// CTextNoteItem.cpp - the note lines and heading level of a "TextNote" item.
#include "rules/framework/CTextNoteItem.h"

#include "base/Text.h"

#include <string_view>

bool CTextNoteItem::InitAttribsFromStatement() {
  const bool ok = CReportItem::InitAttribsFromStatement();
  // Initialisation runs once per load; lines are not carried over from an earlier run.
  m_iTitleLevel = 1;
  m_notes.Reset();
  for (int i = 0; i < m_statements.Length(); ++i) {
    const CRVarable* v = m_statements[i].GetVarable();
    if (!v)
      continue;
    const std::string& name = v->GetName();
    if (EqualsNoCase(name, "TitleLevel")) {
      if (v->GetKind() == CROperand::kInt)
        m_iTitleLevel = v->GetInt();
    } else if (name.size() >= 4 && EqualsNoCase(std::string_view(name).substr(0, 4), "NOTE") &&
               v->GetKind() == CROperand::kText) {
      m_notes.Append(v->GetText());
    }
  }
  return ok;
}
