// CDornColdPump.h - one water pump (or group of equal pumps) of a project's cooling plant.
//
// The cooling plant has a list of cooling-water pumps and one of chilled-water pumps; both hold
// these records, which differ only in their defaults (head and shaft power).
#pragma once

#include "base/CObject.h"

#include <string>
#include <vector>

class CMarkup;

class CDornColdPump : public CObject {
  DECLARE_SERIAL(CDornColdPump)

public:
  // Archive version of the record (also its class schema).
  static int g_iVersion;

  // Pump types.
  enum Type { SingleSpeed = 0, VariableFrequency = 1, UserDefined = 2 };

  // A pump of `head` m and `shaftPower` kW (the cooling-water pump's defaults).
  explicit CDornColdPump(double head = 25, double shaftPower = 10) : ShaftPower(shaftPower), PressHead(head) {}
  CDornColdPump(const CDornColdPump&) = default;
  CDornColdPump& operator=(const CDornColdPump&) = default;
  ~CDornColdPump() override = default;

  // Appends "单速" and "变频".
  static void GetAllTypeStr(std::vector<std::string>& names);
  // "变频" for type 1, CSType for type 2, "单速" otherwise.
  std::string GetTypeStr() const;
  // "变频" sets 1, "单速" sets 0; any other text sets 2 and is kept.
  void SetTypeStr(const std::string& name);

  // XML: the attributes "EType", "ShaftPower", "PressHead", "DeltaT", "Coef", "Num", "CSType" on the
  // element the caller is positioned on. Reading keeps the shaft power unless the attribute is
  // present and not empty; the other numbers are always converted (missing: 0).
  void SaveTo(CMarkup& xml) const;
  void LoadFrom(CMarkup& xml);
  // Archive: version 2; type, shaft power, head, temperature difference, coefficient, number, then
  // (version 2) the type text. A newer version throws CFileException (none, -1).
  void Serialize(CArchive& ar) override;

  int EType = SingleSpeed; // pump type (Type)
  std::string CSType;      // name of a user-defined type
  double ShaftPower;       // shaft power of one pump, kW
  double PressHead;        // pressure head, m
  double DeltaT = 5;       // supply and return water temperature difference, °C
  double Coef = 80;        // pump efficiency, %
  int Num = 1;             // number of pumps
};
