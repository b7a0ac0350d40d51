// CExprVar.cpp - the numeric value of a form-expression variable.
#include "forms/CExprVar.h"

#include <cstdlib>

double CExprVar::GetValue() const {
  switch (m_nKind) {
  case kInteger:
    return m_nInteger;
  case kReal:
    return m_dReal;
  case kText:
    return std::atof(m_strText.c_str());
  default:
    return 0.0;
  }
}
