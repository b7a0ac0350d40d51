// CRVarable.h - a named value of the rule language: a rule-file assignment or an item's attribute.
#pragma once

#include "rules/language/CROperand.h"

#include <string>
#include <string_view>

class CRVarable : public CROperand {
public:
  CRVarable() = default;
  // A variable of that name holding a copy of the value; no description.
  CRVarable(std::string_view name, const CROperand& value);
  CRVarable(const CRVarable&) = default;
  // Copies value, name and description.
  CRVarable& operator=(const CRVarable&) = default;
  // Changes only the value.
  CRVarable& operator=(const CROperand& value) {
    CROperand::operator=(value);
    return *this;
  }

  // The assignment's identifier, or an attribute's brief.
  const std::string& GetName() const { return m_sName; }
  void SetName(std::string_view name) { m_sName = name; }
  // Empty for assignments; an attribute's key for variables made from attributes.
  const std::string& GetDesc() const { return m_sDesc; }
  void SetDesc(std::string_view desc) { m_sDesc = desc; }

  // One line on the command line: "<desc>  <name>：<value>.\n", the value an int or double as the
  // command line writes numbers or a text as it is, or "未知" for no number or text.
  void PrintOut() const;

private:
  std::string m_sName;
  std::string m_sDesc;
};
