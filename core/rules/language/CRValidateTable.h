// CRValidateTable.h - the value table of a validation: one value expression or rows of cases.
//
// Without rows the value decides: an int gives satisfied (non-zero) or not satisfied (zero), any
// other result "not needed", a failed evaluation "no conclusion". With rows the first row whose
// condition gives a non-zero int decides; its value must give a non-zero int to be satisfied, and
// no row taken is not satisfied. A condition that cannot be evaluated (a missing figure) leaves it
// open which row applies, and a taken row whose value cannot be evaluated or has none decides
// nothing: both give "no conclusion". The value is not consulted when there are rows.
#pragma once

#include "rules/language/CRCaseStatement.h"
#include "rules/language/CROperand.h"

#include "base/CObject.h"
#include "foundation/DList.h"
#include "foundation/VeskCheckStatus.h"

#include <string>
#include <string_view>

class CRVarableList;

class CRValidateTable : public CObject {
public:
  CRValidateTable() : m_rows(1) {}
  CRValidateTable(const CRValidateTable& other) : CRValidateTable() { *this = other; }
  // Deep: the rows are emptied first.
  CRValidateTable& operator=(const CRValidateTable& other);
  ~CRValidateTable() override = default;

  const DList<CRCaseStatement>& GetRows() const { return m_rows; }
  // Appends a copy of the row.
  void AddRow(const CRCaseStatement& row) { m_rows.Append(new CRCaseStatement(row)); }
  // Takes over the row.
  void AddRow(CRCaseStatement* row) { m_rows.Append(row); }
  void ResetRows() { m_rows.Reset(); }
  const CROperand& GetValue() const { return m_value; }
  void SetValue(const CROperand& value) { m_value = value; }

  Vesk::CheckStatus Evaluate(const CRVarableList& vars) const;
  // The requirement text of the value, or of the value of the first row whose condition holds;
  // empty when none holds.
  std::string GetValidateDesc(const CRVarableList& vars) const;
  // The comparison of the variable `name` with a number in the deciding expression (the value, or
  // the value of the first row whose condition holds; CRExpress::FindComparedLimit): its type and
  // limit; false when it compares none.
  bool FindComparedLimit(const CRVarableList& vars, std::string_view name, int& type, double& limit) const;
  // Fills `target` (emptied first) with the part of the table that concerns the variable; answers
  // whether anything was kept.
  bool FilterValidation(std::string_view name, CRValidateTable& target) const;

private:
  // The first row whose condition evaluates to a non-zero int; null when none, or when a condition
  // before it cannot be evaluated (then `unknown` is set).
  const CRCaseStatement* FirstTrueRow(const CRVarableList& vars, bool& unknown) const;

  DList<CRCaseStatement> m_rows;
  CROperand m_value;
};
