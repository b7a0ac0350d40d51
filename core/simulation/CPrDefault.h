// CPrDefault.h - a default value of a keyword that applies to an object when one of its conditions
// holds.
//
// The value is used as it stands (no unit conversion). XML: element "Default" with "Value" and the
// child "Conditions" holding one "Condition" per condition. Cache record: version byte 1, Value,
// condition count, the condition records. Whether an object meets it is answered with the objects.
#pragma once

#include "simulation/CPrCondition.h"

#include "base/CObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CArchive;
class CMarkup;

class CPrDefault : public CObject {
  DECLARE_SERIAL(CPrDefault)

public:
  static constexpr std::uint8_t g_iVersion = 1;

  CPrDefault() = default;
  explicit CPrDefault(std::string value) : m_sValue(std::move(value)) {}

  const std::string& GetValue() const { return m_sValue; }
  int GetConditionCount() const { return static_cast<int>(m_conditions.size()); }
  const CPrCondition& GetCondition(int i) const { return *m_conditions.at(static_cast<std::size_t>(i)); }
  void AppendCondition(std::unique_ptr<CPrCondition> condition) { m_conditions.push_back(std::move(condition)); }

  // Reads the current "Default" element: "Value", then, from its first child on, the child
  // "Conditions", whose "Condition" children replace the list in order.
  bool LoadFrom(CMarkup& xml);
  // Writes "Value" and always a child "Conditions".
  bool SaveTo(CMarkup& xml) const;
  // Reading appends the conditions it reads.
  void Serialize(CArchive& ar) override;

private:
  std::string m_sValue;
  std::vector<std::unique_ptr<CPrCondition>> m_conditions;
};
