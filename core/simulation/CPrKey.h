// CPrKey.h - one code-word that a keyword of the simulation input schema may take.
//
// Name is the code-word as the input file writes it (a reserved name of the schema); ChsName the
// caption shown in choice lists. XML: element "Key" with "Name" and "ChsName". Cache record:
// version byte 1, Name, ChsName.
#pragma once

#include "base/CObject.h"

#include <cstdint>
#include <string>

class CArchive;
class CMarkup;

class CPrKey : public CObject {
  DECLARE_SERIAL(CPrKey)

public:
  static constexpr std::uint8_t g_iVersion = 1;

  CPrKey() = default;
  CPrKey(std::string name, std::string chsName);

  const std::string& GetName() const { return m_sName; }
  const std::string& GetChsName() const { return m_sChsName; }

  // The current "Key" element's attributes.
  bool LoadFrom(CMarkup& xml);
  bool SaveTo(CMarkup& xml) const;
  void Serialize(CArchive& ar) override;

private:
  std::string m_sName;
  std::string m_sChsName;
};
