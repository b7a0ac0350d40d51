// CPrProperty.cpp - keyword values of simulation input objects: defaults, shown forms, the XML
// element and the BDL keyword line.
#include "simulation/CPrProperty.h"

#include "simulation/CPrHours.h"
#include "simulation/CPrObject.h"
#include "simulation/CPrObjectClass.h"
#include "simulation/CPrPropertyClass.h"

#include "foundation/ListText.h"

#include "draftkernel/CMarkup.h"

#include "base/NumberText.h"
#include "base/Text.h"

#include <vector>

// Keeps the value text of one keyword for one object and leaves defaults, checks and shown forms
// to the keyword's class, passing the object along where the answer depends on it. Construction,
// copying to another object and XML reading end in MendProp, so an empty required value is filled
// at those moments, but not after SetValue. AppendBDL turns the stored text into an input line and
// may look at other keywords of the object, such as TYPE, to choose the word it writes. Class and
// object are held by plain pointers and must outlive the property.
CPrProperty::CPrProperty(CPrPropertyClass& cls, CPrObject& obj) : m_pClass(&cls), m_pObject(&obj) { MendProp(); }

CPrProperty::CPrProperty(const CPrProperty& src, CPrObject& obj)
    : m_sValue(src.m_sValue), m_iIndRep(src.m_iIndRep), m_pClass(src.m_pClass), m_pObject(&obj) {
  // A value the source has is kept even if it was once filled in as a default; only an empty one
  // is worked out, against the new object.
  MendProp();
}

CPrProperty::~CPrProperty() = default;

bool CPrProperty::IsEqual2Key(std::string_view keyword) const { return m_pClass->GetName() == keyword; }

void CPrProperty::MendProp() {
  if (m_sValue.empty() && m_pClass->IsRequired())
    m_sValue = GetDefaultValue();
}

std::string CPrProperty::GetDefaultValue() const { return m_pClass->GetDefaultValue(*m_pObject); }

std::string CPrProperty::GetRangeTip() const { return m_pClass->GetRangeTip(); }

bool CPrProperty::IsValidateValue() const { return m_pClass->IsValidateValue(m_sValue); }

bool CPrProperty::IsDefaultValue() const { return m_pClass->IsDefaultValue(m_sValue, *m_pObject); }

std::string CPrProperty::GetDisplayValue() const {
  return m_pClass->GetValueDisplay(m_sValue.empty() ? GetDefaultValue() : m_sValue);
}

bool CPrProperty::SetValueByDisplay(const char* text) {
  // The value serves as result and as current value at once; the keyword class copies the old text
  // before it writes.
  return m_pClass->GetValueByDisplay(text ? text : "", m_sValue, m_sValue, m_pObject);
}

std::string CPrProperty::GetWeb() const { return m_pClass->GetWeb(); }

int CPrProperty::GetMaxCount() const {
  // IndRep counts from 0 and FindProperty from 1: VALUES with IndRep 2 asks for the third HOURS.
  // Without such an HOURS the keyword's own MaxCount holds.
  if (EqualsNoCase(m_pClass->GetName(), "VALUES") && EqualsNoCase(m_pObject->GetClass().GetName(), "DAY-SCHEDULE"))
    if (const CPrProperty* hours = m_pObject->FindProperty("HOURS", m_iIndRep + 1))
      return CPrHours::GetHoursCount(hours->GetValue());
  return m_pClass->GetMaxCount();
}

bool CPrProperty::SaveTo(CMarkup& xml) const {
  xml.SetAttrib("Keyword", m_pClass->GetName());
  xml.SetAttrib("Value", m_sValue);
  if (m_iIndRep != 0)
    xml.SetAttrib("IndRep", m_iIndRep);
  return true;
}

bool CPrProperty::LoadFrom(CMarkup& xml) {
  // The Keyword attribute is not read here, so the caller must have chosen the class from it. The
  // value is taken and mended even when the result is false.
  m_sValue = xml.GetAttrib("Value");
  // Absent: 0 as written for none; a text that is no whole number is refused (0 kept, false).
  const std::optional<int> indRep = ReadFieldIntOrBlank("IndRep", xml.GetAttrib("IndRep"), 0);
  m_iIndRep = indRep.value_or(0);
  MendProp();
  return indRep.has_value();
}

void CPrProperty::AppendBDL(std::string& text) const {
  if (m_sValue.empty() || !m_pClass->IsOutputBdl())
    return;
  std::string keyword = m_pClass->GetName();
  const CPrObjectClass& cls = m_pObject->GetClass();
  if (EqualsNoCase(cls.GetName(), "DAY-SCHEDULE")) {
    // Temperature schedules write their values under the type's keyword.
    if (EqualsNoCase(keyword, "VALUES"))
      if (const CPrProperty* type = m_pObject->FindProperty("TYPE", 1))
        if (EqualsNoCase(type->GetValue(), "TEMP") || EqualsNoCase(type->GetValue(), "RADT"))
          keyword = type->GetValue();
  } else if (EqualsNoCase(cls.GetName(), "DAY-RESET-SCH")) {
    // With TYPE equal to TEMP, SUPPLY-HI is written as SUPPLY-HI-TEMP, with another type as
    // SUPPLY-HI-RATIO; without a TYPE the keyword stays as it is.
    if (const CPrProperty* type = m_pObject->FindProperty("TYPE", 1)) {
      const char* suffix = EqualsNoCase(type->GetValue(), "TEMP") ? "-TEMP" : "-RATIO";
      if (EqualsNoCase(keyword, "SUPPLY-HI") || EqualsNoCase(keyword, "SUPPLY-LO"))
        keyword += suffix;
    }
  }
  text += "  ";
  text += keyword;
  // Schedules' end dates read "THRU DEC 31", without an equals sign.
  text += EqualsNoCase(m_pClass->GetName(), "THRU") ? "   " : " = ";
  if (m_pClass->IsMultiValue()) {
    std::vector<std::string> pieces;
    SplitListText(m_sValue, pieces, ',', false);
    std::string value = m_sValue;
    // Lists of three or more values go one to a line with the comma leading: "a,b,c" becomes "(a",
    // ",b", ",c)", while "a,b" stays on one line as "(a,b)".
    if (pieces.size() > 2) {
      value.clear();
      for (std::size_t i = 0; i < pieces.size(); ++i)
        value += (i ? "\n," : "") + pieces[i];
    }
    text += "(" + value + ")";
  } else {
    text += m_sValue;
  }
  text += '\n';
}
