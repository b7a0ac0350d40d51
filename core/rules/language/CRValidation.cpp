// CRValidation.cpp - reading a validation block from its assignments.
#include "rules/language/CRValidation.h"

#include "rules/language/CRVarableList.h"

namespace {

// A description's "\n" pairs, written as two characters in the rule file, are its line breaks.
std::string UnescapeLineBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

} // namespace

bool CRValidation::InitFrom(const CRVarableList* vars) {
  if (!vars)
    return false;
  if (const CRVarable* v = vars->FindVar("REQ")) {
    if (v->GetKind() != CROperand::kInt)
      return false;
    m_iReq = v->GetInt();
  }
  if (const CRVarable* v = vars->FindVar("TradeOff"))
    m_tradeOff = static_cast<const CROperand&>(*v);
  if (const CRVarable* v = vars->FindVar("DESC")) {
    if (v->GetKind() != CROperand::kText)
      return false;
    m_sDesc = UnescapeLineBreaks(v->GetText());
  }
  if (const CRVarable* v = vars->FindVar("REF")) {
    if (v->GetKind() != CROperand::kText)
      return false;
    m_sRef = v->GetText();
  }
  if (const CRVarable* v = vars->FindVar("VALUE")) {
    m_table.ResetRows();
    m_table.SetValue(static_cast<const CROperand&>(*v));
  }
  return true;
}
