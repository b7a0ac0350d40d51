// CExRowData1.cpp - one object's share of a property grid row.
#include "simulation/CExRowData1.h"

#include "simulation/CExRowDatas.h"
#include "simulation/CPrObject.h"
#include "simulation/CPrObjectClass.h"
#include "simulation/CPrProperty.h"
#include "simulation/CPrPropertyClass.h"

// Answers a grid row's questions for one object, from the property it holds or, while it holds
// none, from the keyword's defaults and limits. Keyword and occurrence are read through m_pOwner,
// so an item not yet in a row has no keyword. SetValueByDisplay and DeleteProp change the object
// and keep m_pProperty in step with it; the other methods take a null m_pProperty to mean that the
// object has no such property.
CPrPropertyClass* CExRowData1::GetPropertyClass() const { return m_pOwner ? m_pOwner->m_pPropClass : nullptr; }

int CExRowData1::GetRepeatCount() const { return m_pOwner ? m_pOwner->m_nRepeat : 1; }

bool CExRowData1::IsExistProp() const {
  if (!m_pObject || !GetPropertyClass())
    return true;
  return m_pProperty != nullptr;
}

bool CExRowData1::IsRepeatProp() const {
  const CPrPropertyClass* cls = GetPropertyClass();
  return cls && cls->IsRepeat() && cls->GetObjectClass()->GetMaxRepeatCount() > 1;
}

int CExRowData1::GetPropValueMaxCount() const {
  if (m_pProperty)
    return m_pProperty->GetMaxCount();
  const CPrPropertyClass* cls = GetPropertyClass();
  // 0 means that neither property nor keyword can tell; CExRowDatas::GetPropValueMaxCount raises
  // it to at least 1 for the row.
  return cls ? cls->GetMaxCount() : 0;
}

std::string CExRowData1::GetValueDisplay() const {
  if (!m_pObject || !GetPropertyClass())
    return {};
  return m_pProperty ? m_pProperty->GetDisplayValue() : GetValueDisplayDefault();
}

std::string CExRowData1::GetValueDisplayDefault() const {
  const CPrPropertyClass* cls = GetPropertyClass();
  if (!m_pObject || !cls)
    return {};
  // The default is worked out for this object, so items of one row need not show the same one.
  return cls->GetValueDisplay(cls->GetDefaultValue(*m_pObject));
}

// Both sides in their shown form: a stored code-word and the default it equals show alike.
bool CExRowData1::IsDefaultValue() const {
  if (!m_pObject || !GetPropertyClass())
    return false;
  // An absent property shows the default itself, so there is nothing to compare.
  if (!m_pProperty)
    return true;
  return GetValueDisplayDefault() == m_pProperty->GetDisplayValue();
}

bool CExRowData1::GetValueDisplayList(std::vector<std::string>& list) const {
  const CPrPropertyClass* cls = GetPropertyClass();
  return cls && cls->GetValueDisplayList(list, m_pObject);
}

bool CExRowData1::GetNewValueDisplayList(std::vector<std::string>& list) const {
  const CPrPropertyClass* cls = GetPropertyClass();
  return cls && cls->GetNewValueDisplayList(list, m_pObject);
}

std::string CExRowData1::GetWeb() const {
  if (m_pProperty)
    return m_pProperty->GetWeb();
  const CPrPropertyClass* cls = GetPropertyClass();
  return cls ? cls->GetWeb() : std::string();
}

std::string CExRowData1::GetRangeTip() const {
  if (m_pProperty)
    return m_pProperty->GetRangeTip();
  const CPrPropertyClass* cls = GetPropertyClass();
  return cls ? cls->GetRangeTip() : std::string();
}

bool CExRowData1::SetValueByDisplay(const char* text) {
  const CPrPropertyClass* cls = GetPropertyClass();
  if (!m_pObject || !cls)
    return false;
  // The pointer is kept so that later reads come from the property instead of the default.
  if (!m_pProperty)
    m_pProperty = m_pObject->AssureProperty(cls->GetName(), GetRepeatCount());
  return m_pProperty && m_pProperty->SetValueByDisplay(text);
}

bool CExRowData1::DeleteProp() {
  const CPrPropertyClass* cls = GetPropertyClass();
  if (!m_pObject || !cls || !m_pProperty)
    return false;
  if (!m_pObject->DeleteProperty(cls->GetName(), GetRepeatCount()))
    return false;
  // Cleared only after the object has removed the property; a pointer left here would be used by
  // the next read. From now on the item shows the default.
  m_pProperty = nullptr;
  return true;
}

void CExRowData1::EmptyPropValue() {
  if (m_pProperty)
    m_pProperty->SetValue({});
}
