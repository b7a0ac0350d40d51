// CPrProperty.h - one keyword value of a simulation input object.
//
// The value is stored as the document keeps it and the input file writes it (numbers in SI, lists
// separated by ","); empty means not given. The repetition index ("IndRep") is 0 for the first
// group of a repeated keyword and n - 1 for the n-th. Value rules, shown forms and defaults come
// from the keyword's class in the schema.
//
// XML: element "Key2Value" with "Keyword", "Value" and "IndRep" (only when not 0).
#pragma once

#include <string>
#include <string_view>

class CMarkup;
class CPrObject;
class CPrPropertyClass;

class CPrProperty {
public:
  // An empty value of repetition index 0; a required keyword takes its default.
  CPrProperty(CPrPropertyClass& cls, CPrObject& obj);
  CPrProperty(const CPrProperty& other) = default;
  // src's value, repetition index and keyword for the object `obj`; then MendProp.
  CPrProperty(const CPrProperty& src, CPrObject& obj);
  CPrProperty& operator=(const CPrProperty&) = delete;
  ~CPrProperty();

  CPrPropertyClass& GetClass() const { return *m_pClass; }
  CPrObject& GetObject() const { return *m_pObject; }
  const std::string& GetValue() const { return m_sValue; }
  void SetValue(std::string value) { m_sValue = std::move(value); }
  int GetIndRep() const { return m_iIndRep; }
  void SetIndRep(int indRep) { m_iIndRep = indRep; }

  // The keyword's Name equals `keyword` exactly.
  bool IsEqual2Key(std::string_view keyword) const;
  // An empty value of a required keyword takes the keyword's default for the object.
  void MendProp();
  // The keyword's default for the owning object.
  std::string GetDefaultValue() const;
  std::string GetRangeTip() const;
  bool IsValidateValue() const;
  bool IsDefaultValue() const;
  // The shown form of the value, or of the default when the value is empty.
  std::string GetDisplayValue() const;
  // Converts a shown text into the stored value (pieces that fail drop out of a list); the
  // keyword's answer whether every piece converted.
  bool SetValueByDisplay(const char* text);
  std::string GetWeb() const;
  // The number of values the property may hold: the keyword's MaxCount, but for VALUES of a day
  // schedule the number of hours its HOURS of the same group covers.
  int GetMaxCount() const;

  // Writes the current "Key2Value" element.
  bool SaveTo(CMarkup& xml) const;
  // Reads "Value" and "IndRep" (missing: 0) of the current element, then MendProp; always true.
  bool LoadFrom(CMarkup& xml);
  // Appends the keyword line, or nothing for an empty value or a keyword not written to the input.
  void AppendBDL(std::string& text) const;

private:
  std::string m_sValue;
  int m_iIndRep = 0;
  CPrPropertyClass* m_pClass;
  CPrObject* m_pObject;
};
