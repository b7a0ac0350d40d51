// CExprVar.cpp - the numeric value of a form-expression variable.
#include "forms/CExprVar.h"

#include "base/NumberText.h"

#include <limits>

double CExprVar::GetValue() const {
  switch (m_nKind) {
  case kInteger:
    return m_nInteger;
  case kReal:
    return m_dReal;
  case kText:
    // A text that is no number whole ("－", "1,5") gives no figure, never its leading digits or 0.
    return ParseFiniteDouble(m_strText).value_or(std::numeric_limits<double>::quiet_NaN());
  default:
    return 0.0;
  }
}
