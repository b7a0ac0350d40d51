// CNewLinearThermalGroup.cpp - look-ups of the nodes of one node-table column.
#include "library/CNewLinearThermalGroup.h"

#include "base/Text.h"

CNewLinearThermalItem* CNewLinearThermalGroup::FindItem(std::string_view indexName) const {
  if (m_items.Length() == 0)
    return nullptr;
  if (!Trim(indexName).empty()) {
    for (int i = 0; i < m_items.Length(); ++i)
      if (m_items[i].GetIndexName() == indexName)
        return &m_items[i];
  }
  return &m_items[0];
}

CNewLinearThermalItem* CNewLinearThermalGroup::FindDefaultItem() const {
  return m_items.Length() > 0 ? &m_items[0] : nullptr;
}

bool CNewLinearThermalGroup::IsIndexNameValid(std::string_view indexName) const {
  for (int i = 0; i < m_items.Length(); ++i)
    if (m_items[i].GetIndexName() == indexName)
      return true;
  return false;
}

void CNewLinearThermalGroup::EnsureIndexName(std::string& indexName) const {
  if (!IsIndexNameValid(indexName) && m_items.Length() > 0)
    indexName = m_items[0].GetIndexName();
}
