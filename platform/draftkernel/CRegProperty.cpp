// CRegProperty.cpp - typed values of a settings key.
#include "draftkernel/CRegProperty.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"

#include <cmath>

std::string GetRegLocation() { return "Software\\Vesk"; }

std::string DialogSettingsKey(std::string_view className) {
  return GetRegLocation() + "\\Settings\\" + std::string(className);
}

namespace ArchReg {

bool CRegProperty::Read(std::string_view name, std::string& value) const { return m_store.GetString(m_key, name, value); }

bool CRegProperty::Read(std::string_view name, int& value) const { return m_store.GetInt(m_key, name, value); }

bool CRegProperty::Read(std::string_view name, double& value) const {
  std::string text;
  if (!m_store.GetString(m_key, name, text) || text.empty())
    return false;
  // Written with "%.17g"; read in the C library's syntax whatever the machine's locale.
  const NumberPrefix<double> n = ScanDouble(text);
  if (n.length != text.size() || n.outOfRange || !std::isfinite(n.value))
    return false;
  value = n.value;
  return true;
}

bool CRegProperty::Read(std::string_view name, bool& value) const {
  int v = 0;
  if (!Read(name, v))
    return false;
  value = v != 0;
  return true;
}

bool CRegProperty::Write(std::string_view name, std::string_view value) { return m_store.SetString(m_key, name, value); }

bool CRegProperty::Write(std::string_view name, int value) { return m_store.SetInt(m_key, name, value); }

bool CRegProperty::Write(std::string_view name, double value) { return m_store.SetString(m_key, name, StrFormat("%.17g", value)); }

} // namespace ArchReg
