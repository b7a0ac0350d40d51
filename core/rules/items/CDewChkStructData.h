// CDewChkStructData.h - the dew-point results of one construction (SDewChkData) and the
// construction they belong to (CDewChkStructData), kept as texts as the report and the check tools
// show them, and stored in the check tools' dialog key of the settings store.
#pragma once

#include <string>

namespace ArchReg {
class CRegProperty;
}

struct SDewChkData {
  std::string m_sTl;         // dew point of the indoor air, °C, "%.2f"
  std::string m_sTSurIn;     // inner surface temperature, °C, "%.2f"
  std::string m_sConclusion; // "结露!", "不结露!" or, without a verdict, "未知结论"
  std::string m_sRZX;        // "热阻Ro=<Ri + extra + Re>+∑R"
  std::string m_sRZ;         // total thermal resistance Ro, m²·K/W, "%.2f"

  void Set(const std::string& tl, const std::string& tSurIn, const std::string& conclusion) {
    m_sTl = tl;
    m_sTSurIn = tSurIn;
    m_sConclusion = conclusion;
  }
  // The margin surface temperature minus dew point (K), both texts read as numbers (an empty text
  // reads as 0).
  double GetTLSubTSurIn() const;
  // The conclusion decides (wet or dry).
  bool HasVerdict() const;
};

class CDewChkStructData : public SDewChkData {
public:
  CDewChkStructData() = default;
  CDewChkStructData(int structId, std::string groupKey) : m_iStructId(structId), m_sGroupKey(std::move(groupKey)) {}

  // The six values, all texts: "m_sCurStruct" (the identifier; one that is no integer is not taken),
  // "m_sTl", "m_sTSurIn", "m_sConclusion", "m_sRZX" and
  // "m_sRZ"; a value the key lacks leaves its field as it was. The group key is not stored.
  void ReadDataFromReg(const ArchReg::CRegProperty& reg);
  // False when a value could not be stored.
  bool WriteDataToReg(ArchReg::CRegProperty& reg) const;

  int m_iStructId = -1;    // the construction's identifier in the working set's library
  std::string m_sGroupKey; // the construction group key it was collected under ("外墙", "屋顶" ...)
};
