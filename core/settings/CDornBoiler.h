// CDornBoiler.h - one boiler (or group of equal boilers) of a project's heat source.
//
// Boilers are kept by the heat source of the heating plant (CDornHeatProvider). The fuel and boiler
// types are those of the heat source's local fuel.
#pragma once

#include "base/CObject.h"

#include <string>

class CMarkup;

class CDornBoiler : public CObject {
  DECLARE_SERIAL(CDornBoiler)

public:
  // Archive version of the record (also its class schema).
  static int g_iVersion;

  // Fuel and boiler types, shared with the heat source's local fuel.
  enum Fuel { BituminousCoalII = 0, BituminousCoalIII = 1, Oil = 2, Gas = 3 };

  CDornBoiler() = default;
  CDornBoiler(const CDornBoiler&) = default;
  CDornBoiler& operator=(const CDornBoiler&) = default;
  ~CDornBoiler() override = default;

  // The name of a fuel and boiler type: "烟煤II", "烟煤III", "燃油", "燃气"; empty for any other value.
  static std::string GetFuelTypeName(int type);
  std::string GetTypeName() const { return GetFuelTypeName(Type); }

  // XML: the attributes "Type", "Capacity", "Eifficiency", "Count" on the element the caller is
  // positioned on; reading converts each (missing: 0).
  void SaveTo(CMarkup& xml) const;
  void LoadFrom(CMarkup& xml);
  // Archive: version 1; type, capacity, efficiency, count. A newer version throws CFileException
  // (none, -1) and leaves the record unchanged.
  void Serialize(CArchive& ar) override;

  int Type = BituminousCoalII; // fuel and boiler type (Fuel)
  double Capacity = 1.0;       // rated capacity of one boiler, MW
  double Efficiency = 78.0;    // thermal efficiency, % (XML "Eifficiency")
  int Count = 1;               // number of boilers
};
