// CPrCondition.h - a test of one keyword value of a simulation input object, a part of a
// conditional default.
//
// PropertyName is a keyword of the object's command, PropertyValue the value it must have. XML:
// element "Condition" with "PropertyName" and "PropertyValue". Cache record: version byte 1, the two
// texts. Whether an object meets the condition is answered with the objects.
#pragma once

#include "base/CObject.h"

#include <cstdint>
#include <string>

class CArchive;
class CMarkup;

class CPrCondition : public CObject {
  DECLARE_SERIAL(CPrCondition)

public:
  static constexpr std::uint8_t g_iVersion = 1;

  CPrCondition() = default;
  CPrCondition(std::string propertyName, std::string propertyValue);

  const std::string& GetPropertyName() const { return m_sPropertyName; }
  const std::string& GetPropertyValue() const { return m_sPropertyValue; }

  // The current "Condition" element's attributes.
  bool LoadFrom(CMarkup& xml);
  bool SaveTo(CMarkup& xml) const;
  void Serialize(CArchive& ar) override;

private:
  std::string m_sPropertyName;
  std::string m_sPropertyValue;
};
