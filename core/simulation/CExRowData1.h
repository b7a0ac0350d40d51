// CExRowData1.h - one object's share of a property grid row: the object and its property for the
// row's keyword and occurrence.
//
// While the object does not hold the property its value is the keyword's default for it; setting
// a value through the row makes the property. Neither the object nor the property is owned: both
// belong to the document.
#pragma once

#include <string>
#include <vector>

class CExRowDatas;
class CPrObject;
class CPrProperty;
class CPrPropertyClass;

class CExRowData1 {
public:
  CExRowData1() = default;
  CExRowData1(CPrObject* obj, CPrProperty* prop) : m_pProperty(prop), m_pObject(obj) {}

  // The row's keyword and occurrence (none and 1 without a row).
  CPrPropertyClass* GetPropertyClass() const;
  int GetRepeatCount() const;

  // True without object or keyword; otherwise whether the object holds the property.
  bool IsExistProp() const;
  // The keyword repeats (Repeat flag) and its command allows more than one group.
  bool IsRepeatProp() const;
  // The property's number of values when held, else the keyword's MaxCount.
  int GetPropValueMaxCount() const;
  // The property's shown value when held, else the shown default for the object; empty without
  // object or keyword.
  std::string GetValueDisplay() const;
  // The shown default for the object; empty without object or keyword.
  std::string GetValueDisplayDefault() const;
  // False without object or keyword; true when the property is absent; otherwise whether it shows
  // what the default shows.
  bool IsDefaultValue() const;
  // The keyword's choice lists for the object; false without keyword.
  bool GetValueDisplayList(std::vector<std::string>& list) const;
  bool GetNewValueDisplayList(std::vector<std::string>& list) const;
  // The property's, else the keyword's, else empty.
  std::string GetWeb() const;
  std::string GetRangeTip() const;
  // Makes the property when absent and lets it convert the shown text; false without object or
  // keyword, or when the property refuses.
  bool SetValueByDisplay(const char* text);
  // Removes the row's occurrence from the object; true when removed.
  bool DeleteProp();
  // Empties the held property's value (it stays).
  void EmptyPropValue();

  CPrProperty* m_pProperty = nullptr;
  CPrObject* m_pObject = nullptr;
  CExRowDatas* m_pOwner = nullptr;
};
