// CKeyValueCache.cpp - the review forms' keyword-value cache and the plug-in's instance.
#include "forms/CKeyValueCache.h"

namespace {

// Made when the plug-in is loaded, destroyed when it is unloaded.
CKeyValueCache g_keyValueCache;

} // namespace

CKeyValueCache& GetKeyValueCache() { return g_keyValueCache; }

void CKeyValueCache::Reset() {
  m_bQuiet = false;
  m_nFormIndex = -1;
  m_values.clear();
  m_arrays.clear();
  m_tables.clear();
}

bool CKeyValueCache::GetValue(const std::string& field, std::string& value) const {
  const auto it = m_values.find(field);
  if (it == m_values.end()) return false;
  value = it->second;
  return true;
}

CKeyValueArray& CKeyValueCache::AddArray(const std::string& name, const std::vector<std::string>& values,
                                         int mode) {
  auto entry = std::make_unique<CKeyValueArray>();
  entry->m_strName = name;
  entry->m_values = values;
  entry->m_nMode = mode;
  m_arrays.push_back(std::move(entry));
  return *m_arrays.back();
}
