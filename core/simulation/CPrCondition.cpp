// CPrCondition.cpp - conditions of conditional defaults: their XML element and cache record.
#include "simulation/CPrCondition.h"

#include "simulation/SchemaArchive.h"

#include "draftkernel/CMarkup.h"

#include <utility>

// Moves a condition's two texts between the object, the attributes of the current XML element and
// a versioned archive record.
IMPLEMENT_SERIAL(CPrCondition, CObject, 1)

CPrCondition::CPrCondition(std::string propertyName, std::string propertyValue)
    : m_sPropertyName(std::move(propertyName)), m_sPropertyValue(std::move(propertyValue)) {}

// Works on the element the caller has already entered and does not move the position;
// CPrDefault::LoadFrom steps in and out around it.
bool CPrCondition::LoadFrom(CMarkup& xml) {
  m_sPropertyName = xml.GetAttrib("PropertyName");
  m_sPropertyValue = xml.GetAttrib("PropertyValue");
  return true;
}

bool CPrCondition::SaveTo(CMarkup& xml) const {
  xml.SetAttrib("PropertyName", m_sPropertyName);
  xml.SetAttrib("PropertyValue", m_sPropertyValue);
  return true;
}

void CPrCondition::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << g_iVersion << m_sPropertyName << m_sPropertyValue;
  } else {
    // Must read in the order of the storing branch: version, name, value.
    ReadSchemaVersion(ar, g_iVersion, "CPrCondition");
    ar >> m_sPropertyName >> m_sPropertyValue;
  }
}
