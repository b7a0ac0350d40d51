// CNewLinearThermalGroup.h - one column of the node table: the nodes of one bridge type.
#pragma once

#include "library/CNewLTType.h"
#include "library/CNewLinearThermalItem.h"

#include "foundation/DList.h"

#include <string>
#include <string_view>

class CNewLinearThermalGroup {
public:
  explicit CNewLinearThermalGroup(CNewLTType::NLTType type = CNewLTType::Unknown) : m_type(type) {}

  CNewLTType::NLTType GetType() const { return m_type; }
  DList<CNewLinearThermalItem>& GetItems() { return m_items; }
  const DList<CNewLinearThermalItem>& GetItems() const { return m_items; }

  // The node of that name (exact comparison); the first node when the name is empty, only blanks,
  // or matches none; null for an empty group.
  CNewLinearThermalItem* FindItem(std::string_view indexName) const;
  // The first node; null for an empty group.
  CNewLinearThermalItem* FindDefaultItem() const;
  CNewLinearThermalItem* FindBestItem() const { return FindDefaultItem(); }
  // True when a node has exactly that name.
  bool IsIndexNameValid(std::string_view indexName) const;
  // Replaces a name the group does not know by the first node's name (nothing for an empty group).
  void EnsureIndexName(std::string& indexName) const;

private:
  CNewLTType::NLTType m_type;
  DList<CNewLinearThermalItem> m_items{1};
};
