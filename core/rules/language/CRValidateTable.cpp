// CRValidateTable.cpp - evaluation, requirement text and filtering of a validation's table.
#include "rules/language/CRValidateTable.h"

#include "rules/language/CRExpress.h"
#include "rules/language/CRVarableList.h"

namespace {

template <class F> void ForEachRow(const DList<CRCaseStatement>& rows, F f) {
  for (int i = 0; i < rows.Length(); ++i)
    if (!f(rows[i]))
      return;
}

} // namespace

CRValidateTable& CRValidateTable::operator=(const CRValidateTable& other) {
  if (this == &other)
    return *this;
  m_rows.Reset();
  ForEachRow(other.m_rows, [this](const CRCaseStatement& row) {
    AddRow(row);
    return true;
  });
  m_value = other.m_value;
  return *this;
}

const CRCaseStatement* CRValidateTable::FirstTrueRow(const CRVarableList& vars, bool& unknown) const {
  const CRCaseStatement* taken = nullptr;
  unknown = false;
  ForEachRow(m_rows, [&](const CRCaseStatement& row) {
    if (!row.IsValid())
      return true;
    CROperand cond;
    if (!row.GetCondition()->EvaluateAs(vars, cond)) {
      unknown = true; // whether this row applies is not known: no later row may stand in for it
      return false;
    }
    if (cond.GetKind() == CROperand::kInt && cond.GetInt() != 0) {
      taken = &row;
      return false;
    }
    return true;
  });
  return taken;
}

Vesk::CheckStatus CRValidateTable::Evaluate(const CRVarableList& vars) const {
  if (m_rows.Length() == 0) {
    CROperand result;
    if (!m_value.EvaluateAs(vars, result))
      return Vesk::kCheckUnknown;
    if (result.GetKind() == CROperand::kInt)
      return result.GetInt() != 0 ? Vesk::kCheckSatisfied : Vesk::kCheckFailed;
    return Vesk::kCheckNotNeeded;
  }
  bool unknown = false;
  const CRCaseStatement* row = FirstTrueRow(vars, unknown);
  if (unknown)
    return Vesk::kCheckUnknown;
  if (!row)
    return Vesk::kCheckFailed;
  CROperand result;
  if (!row->GetValue()->EvaluateAs(vars, result) || result.GetKind() == CROperand::kNone)
    return Vesk::kCheckUnknown;
  if (result.GetKind() == CROperand::kInt && result.GetInt() != 0)
    return Vesk::kCheckSatisfied;
  // A row whose requirement the standard does not set there ("不限制") needs no verdict.
  if (result.GetKind() == CROperand::kText && result.GetText() == CRExpress::kNoRequirement)
    return Vesk::kCheckNotNeeded;
  return Vesk::kCheckFailed;
}

std::string CRValidateTable::GetValidateDesc(const CRVarableList& vars) const {
  if (m_rows.Length() == 0)
    return m_value.GetValidateDesc(vars);
  bool unknown = false;
  const CRCaseStatement* row = FirstTrueRow(vars, unknown);
  return row ? row->GetValue()->GetValidateDesc(vars) : std::string();
}

bool CRValidateTable::FindComparedLimit(const CRVarableList& vars, std::string_view name, int& type,
                                        double& limit) const {
  const CROperand* value = &m_value;
  if (m_rows.Length() > 0) {
    bool unknown = false;
    const CRCaseStatement* row = FirstTrueRow(vars, unknown);
    value = row ? row->GetValue() : nullptr;
  }
  const CRExpress* e = value && value->GetKind() == CROperand::kExpress ? value->GetExpress() : nullptr;
  return e && e->FindComparedLimit(vars, name, type, limit);
}

bool CRValidateTable::FilterValidation(std::string_view name, CRValidateTable& target) const {
  if (&target == this) {
    const CRValidateTable copy(*this);
    return copy.FilterValidation(name, target);
  }
  target.m_rows.Reset();
  target.m_value.ReInit();
  if (m_rows.Length() == 0)
    return m_value.FilterValidation(name, target.m_value);
  bool kept = false;
  ForEachRow(m_rows, [&](const CRCaseStatement& row) {
    if (!row.IsValid())
      return true;
    CROperand filtered;
    if (row.GetValue()->FilterValidation(name, filtered)) {
      target.AddRow(new CRCaseStatement(new CROperand(*row.GetCondition()), new CROperand(filtered)));
      kept = true;
    }
    return true;
  });
  return kept;
}
