// CLinearThermalGroup.cpp - reading a bridge type's details and choosing one of them.
#include "library/CLinearThermalGroup.h"
#include "library/CLinearThermalData.h"

#include "library/CLinearThermal.h"
#include "library/CLinearThermalType.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "draftkernel/CMarkup.h"

void CLinearThermalGroup::LoadFrom(CMarkup& xml) {
  m_items.Reset();
  CLinearThermalType type;
  const std::string typeText = xml.GetAttrib("Type");
  m_iType = type.SetByTypeStr(typeText)
                ? type.GetType()
                : static_cast<int>(LinearThermalNumber(xml, "Type", 0.0, true).value_or(0.0));
  m_sDefault = xml.GetAttrib("Default");
  xml.IntoElem();
  while (xml.FindElem("Item")) {
    auto* item = new CLinearThermalItem;
    item->LoadFrom(xml);
    m_items.Append(item);
  }
  xml.OutOfElem();
}

void CLinearThermalGroup::SaveTo(CMarkup& xml) const {
  std::string typeText = CLinearThermalType(m_iType).GetTypeStr();
  if (typeText.empty())
    typeText = CLinearThermalType::GetHeatTypeChsStr(m_iType - CLinearThermalType::kHeatTypeBase);
  if (typeText.empty())
    typeText = StrFormatC("%d", m_iType);
  xml.AddElem("Group");
  xml.SetAttrib("Type", typeText);
  xml.SetAttrib("Default", m_sDefault);
  xml.IntoElem();
  for (int i = 0; i < m_items.Length(); ++i)
    m_items[i].SaveTo(xml);
  xml.OutOfElem();
}

CLinearThermalItem* CLinearThermalGroup::GetIndex(std::string_view indexName) const {
  if (CLinearThermalItem* item = FindItem(indexName))
    return item;
  return m_items.Length() > 0 ? &m_items[0] : nullptr;
}

CLinearThermalItem* CLinearThermalGroup::FindItem(std::string_view indexName) const {
  for (int i = 0; i < m_items.Length(); ++i)
    if (m_items[i].GetIndexName() == indexName)
      return &m_items[i];
  return nullptr;
}

CLinearThermalItem* CLinearThermalGroup::FindItem(int heatType, std::string_view indexName) const {
  for (int i = 0; i < m_items.Length(); ++i)
    if (m_items[i].GetHeatType() == heatType && m_items[i].GetIndexName() == indexName)
      return &m_items[i];
  return nullptr;
}

CLinearThermalItem* CLinearThermalGroup::FindBestItem(int heatType) const {
  CLinearThermalItem* best = nullptr;
  for (int i = 0; i < m_items.Length(); ++i) {
    CLinearThermalItem& item = m_items[i];
    if (item.GetHeatType() == heatType && !(best && best->BetterThan(item)))
      best = &item;
  }
  return best;
}

CLinearThermalItem* CLinearThermalGroup::FindDefaultItem(int heatType) const {
  if (!m_sDefault.empty()) {
    for (const std::string& piece : Split(Replaced(m_sDefault, "，", ","), ","))
      if (CLinearThermalItem* item = FindItem(heatType, Trim(piece)))
        return item;
  }
  return m_items.Length() > 0 ? FindBestItem(heatType) : nullptr;
}

bool CLinearThermalGroup::InitLinearThermal(CLinearThermal& record, double thick, int heatType) const {
  if (record.GetType() != m_iType)
    return false;
  if (!record.GetIndexName().empty()) {
    for (int i = 0; i < m_items.Length(); ++i) {
      const CLinearThermalItem& item = m_items[i];
      if (item.GetHeatType() == heatType && item.GetIndexName() == record.GetIndexName() &&
          item.InitLinearThermal(record, thick))
        return true;
    }
  }
  const CLinearThermalItem* item = FindDefaultItem(heatType);
  if (!item || item->GetHeatType() != heatType)
    return false;
  return item->InitLinearThermal(record, thick);
}
