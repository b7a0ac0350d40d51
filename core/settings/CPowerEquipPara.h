// CPowerEquipPara.h - one group of identical power-equipment units of a building and its energy.
//
// A record names a group of lifts, escalators, pumps or fans (or the fans, fan coils and other
// equipment of an air-conditioning system) with the rated power of one unit, the number of units and
// the energy-saving measures A to E fitted; the energy-consumption calculation counts its annual
// electricity from them. Records are grouped by equipment type in CPowerEquipParaMgr sets.
#pragma once

#include "base/CObject.h"

#include <string>

class CMarkup;

class CPowerEquipPara : public CObject {
  DECLARE_SERIAL(CPowerEquipPara)

public:
  // Archive version of the record.
  static int g_iVersion;

  enum TEquipType : int {
    TraTypeEle = 0,     // 曳引式电梯, traction lift
    HydrLift = 1,       // 液压式电梯, hydraulic lift
    Escalator = 2,      // 自动扶梯
    Pump = 3,           // 水泵, water pump
    Fan = 4,            // 风机
    FanCoil = 5,        // 风机盘管
    OtherAirSystem = 6, // 其它设备, other air-side equipment
  };

  explicit CPowerEquipPara(TEquipType type = TraTypeEle);
  CPowerEquipPara(const CPowerEquipPara&) = default;
  CPowerEquipPara& operator=(const CPowerEquipPara&) = default;
  ~CPowerEquipPara() override = default;

  // Comparison of the names (exact, byte order): 0 when equal; the set's equality.
  static int Compare(const CPowerEquipPara* a, const CPowerEquipPara* b);
  // The same against *key (a std::string).
  static int CompareByName(const CPowerEquipPara* item, const void* key);

  // The names of the energy-saving measures A to E of a type; empty where the type has none.
  static std::string GetEnergySavingMethodNameA(TEquipType type);
  static std::string GetEnergySavingMethodNameB(TEquipType type);
  static std::string GetEnergySavingMethodNameC(TEquipType type);
  static std::string GetEnergySavingMethodNameD(TEquipType type);
  static std::string GetEnergySavingMethodNameE(TEquipType type);
  std::string GetEnergySavingMethodNameA() const { return GetEnergySavingMethodNameA(Type()); }
  std::string GetEnergySavingMethodNameB() const { return GetEnergySavingMethodNameB(Type()); }
  std::string GetEnergySavingMethodNameC() const { return GetEnergySavingMethodNameC(Type()); }
  std::string GetEnergySavingMethodNameD() const { return GetEnergySavingMethodNameD(Type()); }
  std::string GetEnergySavingMethodNameE() const { return GetEnergySavingMethodNameE(Type()); }
  // Annual operating hours of a type: 8760 for pumps, 4380 for fans, 2920 for any other type.
  static int GetYearHours(TEquipType type);

  // The share of energy left by the fitted measures (single precision; 1 with none).
  float GetSaveRate() const;
  // Annual energy, kWh: the type's hours × units × power, times the saving rate when `withSaving`.
  double GetEnergy(bool withSaving) const;
  // Energy over `hours`, kWh: saving rate × units × power × hours.
  double GetEnergy(int hours) const;
  // Installed power of the group, kW: units × power.
  float GetTolPower() const { return static_cast<float>(nCount) * nPower; }

  // XML: the element "PowerEquipPara" with every field as an attribute, at the current level.
  // Reading finds that element (nothing changes without it); "Name" takes the attribute's text
  // (empty when absent), every other field only a present, non-empty attribute.
  void SaveTo(CMarkup& xml) const;
  void LoadFrom(CMarkup& xml);
  // Archive: version 1, the name, then the other fields (32 bits each) in declaration order. A later
  // version, or a record that ends early, throws CArchiveException and leaves the record unchanged.
  void Serialize(CArchive& ar) override;

  std::string Name = "未命名"; // unique within its set
  int bUsed = 0;               // the record is in use
  int eEquipType = TraTypeEle; // TEquipType
  float nPower = 0;            // rated power of one unit, kW
  int bHas_a = 0;              // energy-saving measures A to E fitted
  int bHas_b = 0;
  int bHas_c = 0;
  int bHas_d = 0;
  int bHas_e = 0;
  int nCount = 0; // number of units

private:
  TEquipType Type() const { return static_cast<TEquipType>(eEquipType); }
};
