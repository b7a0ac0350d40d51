// CLinearThermalLib.h - a linear thermal bridge library of a standard: groups per bridge type,
// details per group, ψ rows per detail.
//
// The standard names the library file (key "线性热桥库") and its correction-coefficient file (key
// "线性热桥修正系数文件", the same format, groups keyed by insulation type); both lie in the
// installation's "sys\std\" folder or in the standard's own sub-folder of it. The format:
//   <LinearThermalLib Code="n">
//     <Group Type="Wall2Roof" Default="index,index"> (or an insulation name, or a number)
//       <Item Index="..." Pic="..." HeatType="0"> <Data Thick="30" Tran="0.5"/> ... </Item>
//     </Group> ...
//   </LinearThermalLib>
// Thick is the insulation thickness (mm), Tran the ψ (W/(m·K)).
#pragma once

#include "library/CLinearThermalGroup.h"
#include "library/CLinearThermalType.h"

#include "foundation/DList.h"

#include <string>
#include <string_view>

class CLinearThermal;
class CMarkup;
class CVesStdSetting;

class CLinearThermalLib {
public:
  // Which file of the standard LoadFrom reads.
  enum FileSelector { kBridgeLibrary = 0, kCorrectionCoefficients = 1 };

  CLinearThermalLib() = default;

  int GetCode() const { return m_iCode; }
  void SetCode(int code) { m_iCode = code; }
  DList<CLinearThermalGroup>& GetGroups() { return m_groups; }
  const DList<CLinearThermalGroup>& GetGroups() const { return m_groups; }
  // Why the last LoadFrom from a file or a standard failed; empty after one that succeeded.
  const std::string& GetError() const { return m_error; }

  // Reads the document's root "LinearThermalLib": its "Code" and its "Group" children. Without that
  // root the library stays empty.
  void LoadFrom(CMarkup& xml);
  // Reads a library file. False, the library empty and the reason kept, when the file cannot be read,
  // is not XML or holds no "LinearThermalLib" root.
  bool LoadFrom(std::string_view path);
  // Reads the bridge library (or, by the selector, the correction-coefficient file) of a standard;
  // null stands for the applied standard. False, with the reason, when the standard names no file or
  // the file is missing or unreadable.
  bool LoadFrom(const CVesStdSetting* standard);
  bool LoadFrom(int selector, const CVesStdSetting* standard);
  // Writes the document's root "LinearThermalLib" with its groups.
  void SaveTo(CMarkup& xml) const;

  // The first group of a bridge type; of an insulation type (type 200 + it); null when none.
  CLinearThermalGroup* FindGroup(int bridgeType) const;
  CLinearThermalGroup* FindGroup(CLinearThermalType::HeatType heatType) const;
  // ψ of the detail of that insulation type and index name in the group of the bridge type, by the
  // standard's value method at the thickness (mm); 0 when the group or the detail is missing.
  double FindItem(int heatType, int bridgeType, std::string_view indexName, double thick) const;
  // Fills a record from the first group that fills it (CLinearThermalGroup::InitLinearThermal); the
  // record takes this library's code either way. False, the record unchanged, for a record of a
  // negative code; false, with the code taken, when no group fills it.
  bool InitLinearThermal(CLinearThermal& record, double thick, int heatType) const;

private:
  DList<CLinearThermalGroup> m_groups{1};
  int m_iCode = 0;
  std::string m_error;
};
