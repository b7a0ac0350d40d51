// CPrUnit.h - a unit of the simulation input schema and its conversion between inch-pound (IP) and
// metric (SI) values.
//
// The DOE-2 schema files state bounds and defaults in IP units; the system keeps and shows SI
// values: SI = (IP + Plus) x Multiplier, IP = SI / Multiplier - Plus (degrees Fahrenheit to
// Celsius: Plus -32, Multiplier 5/9). XML: element "UnitConvertion" with "SIUnit", "IPUnit",
// "Multiplier", "Plus". Cache record: version byte 1, SI name, IP name, Multiplier, Plus.
#pragma once

#include "base/CObject.h"

#include <cstdint>
#include <string>

class CArchive;
class CMarkup;

class CPrUnit : public CObject {
  DECLARE_SERIAL(CPrUnit)

public:
  static constexpr std::uint8_t g_iVersion = 1;

  CPrUnit() = default;
  // The IP name first.
  CPrUnit(std::string ipName, std::string siName, double multiplier, double plus);

  const std::string& GetSIName() const { return m_sSIName; }
  const std::string& GetIPName() const { return m_sIPName; }
  double GetMultiplier() const { return m_dMultiplier; }
  double GetPlus() const { return m_dPlus; }

  // (x + Plus) x Multiplier.
  double IP2SI(double x) const { return (x + m_dPlus) * m_dMultiplier; }
  // x / Multiplier - Plus.
  double SI2IP(double x) const { return x / m_dMultiplier - m_dPlus; }

  // Reads the current "UnitConvertion" element: both names stripped of blanks and tabs at their
  // ends; only when both are not empty are Multiplier (1 when empty) and Plus (0 when empty) read,
  // each whole: one that is not one finite number gives false with both numbers unchanged.
  bool LoadFrom(CMarkup& xml);
  // Writes the names, and Multiplier and Plus ("%g") when both names are not empty, on the current
  // element.
  bool SaveTo(CMarkup& xml) const;
  void Serialize(CArchive& ar) override;

private:
  std::string m_sSIName;
  std::string m_sIPName;
  double m_dMultiplier = 1.0;
  double m_dPlus = 0.0;
};
