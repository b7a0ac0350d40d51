// CPrKey.cpp - code-words: their XML element and cache record.
#include "simulation/CPrKey.h"

#include "simulation/SchemaArchive.h"

#include "draftkernel/CMarkup.h"

#include <utility>

// Moves a code-word's two texts between memory and either the current XML element's attributes or
// a versioned binary record.
IMPLEMENT_SERIAL(CPrKey, CObject, 1)

CPrKey::CPrKey(std::string name, std::string chsName) : m_sName(std::move(name)), m_sChsName(std::move(chsName)) {}

// Succeeds whatever the attributes hold; neither text is checked here.
bool CPrKey::LoadFrom(CMarkup& xml) {
  m_sName = xml.GetAttrib("Name");
  m_sChsName = xml.GetAttrib("ChsName");
  return true;
}

bool CPrKey::SaveTo(CMarkup& xml) const {
  xml.SetAttrib("Name", m_sName);
  xml.SetAttrib("ChsName", m_sChsName);
  return true;
}

void CPrKey::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The loading branch must read in this same order, since the fields are written without names.
    ar << g_iVersion << m_sName << m_sChsName;
  } else {
    ReadSchemaVersion(ar, g_iVersion, "CPrKey");
    ar >> m_sName >> m_sChsName;
  }
}
