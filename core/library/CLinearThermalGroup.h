// CLinearThermalGroup.h - the details of one linear thermal bridge type in a bridge library, with
// the choice of a default or best detail for an insulation type.
//
// A group of a correction-coefficient library is keyed by insulation type instead: its type is
// 200 + the insulation type (CLinearThermalType::kHeatTypeBase).
#pragma once

#include "library/CLinearThermalItem.h"

#include "foundation/DList.h"

#include <string>
#include <string_view>

class CLinearThermal;
class CMarkup;

class CLinearThermalGroup {
public:
  CLinearThermalGroup() = default;

  int GetType() const { return m_iType; }
  void SetType(int type) { m_iType = type; }
  // Index names of the default details, separated by "," or "，".
  const std::string& GetDefault() const { return m_sDefault; }
  void SetDefault(std::string names) { m_sDefault = std::move(names); }
  DList<CLinearThermalItem>& GetItems() { return m_items; }
  const DList<CLinearThermalItem>& GetItems() const { return m_items; }

  // Reads the main element "Group": "Type" as a type name or insulation name, else as an integer (0
  // for any other text); "Default"; its items replaced by its "Item" children.
  void LoadFrom(CMarkup& xml);
  // Adds a "Group" element with its items after the main element. "Type" is the type name, for a
  // group keyed by insulation type the insulation name, for any other type the number.
  void SaveTo(CMarkup& xml) const;

  // The item of that index name, else the first item; null for a group without items.
  CLinearThermalItem* GetIndex(std::string_view indexName) const;
  // The first item of that index name (of that insulation type); null when none.
  CLinearThermalItem* FindItem(std::string_view indexName) const;
  CLinearThermalItem* FindItem(int heatType, std::string_view indexName) const;
  // The best item of the insulation type (CLinearThermalItem::BetterThan); the last of equally
  // good ones; null when no item has that type.
  CLinearThermalItem* FindBestItem(int heatType) const;
  // The first default index name that names an item of the insulation type, else the best item.
  CLinearThermalItem* FindDefaultItem(int heatType) const;
  // Fills a record of this group's type: from the first item of the record's index name and the
  // insulation type that has rows, else from the default item of the insulation type. False, the
  // record unchanged, when the type differs or no item fills it.
  bool InitLinearThermal(CLinearThermal& record, double thick, int heatType) const;

private:
  int m_iType = 0;
  DList<CLinearThermalItem> m_items{1};
  std::string m_sDefault;
};
