// CRVarable.cpp - named values of the rule language and their command-line line.
#include "rules/language/CRVarable.h"

#include "base/AdsOut.h"

CRVarable::CRVarable(std::string_view name, const CROperand& value) : CROperand(value), m_sName(name) {}

void CRVarable::PrintOut() const {
  adsout << m_sDesc << "  " << m_sName << "：";
  switch (GetKind()) {
  case kInt:
    adsout << GetInt() << ".\n";
    break;
  case kDouble:
    adsout << GetDouble() << ".\n";
    break;
  case kText:
    adsout << GetText() << ".\n";
    break;
  default:
    adsout << "未知.\n";
    break;
  }
}
