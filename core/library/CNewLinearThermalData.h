// CNewLinearThermalData.h - one node of a node table: its name, its ψ and the node it is reduced by.
#pragma once

#include <string>

class CNewLinearThermalData {
public:
  CNewLinearThermalData() = default;
  CNewLinearThermalData(std::string indexName, double value, std::string refName)
      : m_sIndexName(std::move(indexName)), m_dValue(value), m_sRefName(std::move(refName)) {}
  virtual ~CNewLinearThermalData() = default;

  // The node's name, prefix + "-" + row ("W-1").
  const std::string& GetIndexName() const { return m_sIndexName; }
  void SetIndexName(std::string name) { m_sIndexName = std::move(name); }
  // ψ of the node, W/(m·K).
  double GetValue() const { return m_dValue; }
  void SetValue(double value) { m_dValue = value; }
  // When not empty, the node whose value is subtracted from this one.
  const std::string& GetRefName() const { return m_sRefName; }
  void SetRefName(std::string name) { m_sRefName = std::move(name); }

private:
  std::string m_sIndexName;
  double m_dValue = 0.0;
  std::string m_sRefName;
};
