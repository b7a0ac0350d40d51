// CRAttribStatement.h - an ATTRIB block of an item body: the brief of the attribute it speaks of and
// its assignments (PREC, LIMIT, CompareMethod, TitleShow, ValueFormat, RequireFormat, AttribValid).
#pragma once

#include "rules/language/CRVarableList.h"

#include <string>

class CRAttribStatement : public CRVarableList {
public:
  CRAttribStatement() = default;
  CRAttribStatement(const CRAttribStatement&) = default;
  CRAttribStatement& operator=(const CRAttribStatement&) = default;

  std::string m_sName;
};
