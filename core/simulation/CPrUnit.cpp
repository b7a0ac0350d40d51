// CPrUnit.cpp - schema units: their XML element and cache record.
#include "simulation/CPrUnit.h"

#include "simulation/SchemaArchive.h"

#include "draftkernel/CMarkup.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"

#include <optional>
#include <utility>

// Moves a unit's two names and its two conversion numbers between the object, the attributes of an
// XML element and a cache record.
IMPLEMENT_SERIAL(CPrUnit, CObject, 1)

namespace {

// Blanks and tabs only: the names are compared byte by byte afterwards.
std::string StripBlanksAndTabs(const std::string& s) {
  const std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos)
    return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

} // namespace

CPrUnit::CPrUnit(std::string ipName, std::string siName, double multiplier, double plus)
    : m_sSIName(std::move(siName)), m_sIPName(std::move(ipName)), m_dMultiplier(multiplier), m_dPlus(plus) {}

bool CPrUnit::LoadFrom(CMarkup& xml) {
  m_sSIName = StripBlanksAndTabs(xml.GetAttrib("SIUnit"));
  m_sIPName = StripBlanksAndTabs(xml.GetAttrib("IPUnit"));
  // With either name empty the numbers are not read and keep what they held, which is 1 and 0 in a
  // default-constructed unit.
  if (!m_sSIName.empty() && !m_sIPName.empty()) {
    const std::string multiplier = xml.GetAttrib("Multiplier");
    const std::string plus = xml.GetAttrib("Plus");
    // Absent: the identity; present: one finite number, else the unit is refused and unchanged.
    const std::optional<double> m = multiplier.empty() ? 1.0 : ParseFiniteDouble(multiplier);
    const std::optional<double> p = plus.empty() ? 0.0 : ParseFiniteDouble(plus);
    // Both texts are parsed before either number is stored, so a bad Plus cannot leave a new
    // Multiplier beside an old Plus.
    if (!m || !p)
      return false;
    m_dMultiplier = *m;
    m_dPlus = *p;
  }
  return true;
}

bool CPrUnit::SaveTo(CMarkup& xml) const {
  xml.SetAttrib("SIUnit", m_sSIName);
  xml.SetAttrib("IPUnit", m_sIPName);
  if (!m_sSIName.empty() && !m_sIPName.empty()) {
    // "%g" keeps six significant digits, so 5/9 is written as 0.555556; the cache record stores
    // the doubles themselves.
    xml.SetAttrib("Multiplier", StrFormat("%g", m_dMultiplier));
    xml.SetAttrib("Plus", StrFormat("%g", m_dPlus));
  }
  return true;
}

void CPrUnit::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << g_iVersion << m_sSIName << m_sIPName << m_dMultiplier << m_dPlus;
  } else {
    ReadSchemaVersion(ar, g_iVersion, "CPrUnit");
    // The record has no field tags, so this order must stay the same as in the storing branch.
    ar >> m_sSIName >> m_sIPName >> m_dMultiplier >> m_dPlus;
  }
}
