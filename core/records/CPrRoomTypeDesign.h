// CPrRoomTypeDesign.h - the design overrides of a room type: design temperatures and humidities,
// fresh air, occupancy and heat gains that replace the room type's own values when asked for, and
// the lighting design values (illuminance and luminous efficacy).
//
// An override of -9999 is unassigned. The units of the four value overrides are those of the room
// type's unit fields (CPrRoomType::FAFUnit, PersonUnit, EquipUnit, LightUnit).
#pragma once

#include <string>

class CMarkup;

class CPrRoomTypeDesign {
public:
  // The value of an unassigned override.
  static constexpr double kUnassigned = -9999.0;

  CPrRoomTypeDesign() { Reset(); }

  // Every override unassigned, NotUseLightQ off, 300 lx and 78 lm/W.
  void Reset();
  // True when the value is assigned (greater than -9999).
  static bool IsAssigned(const double& value) { return value > kUnassigned; }
  static void Clear(double& value) { value = kUnassigned; }
  // True when any override is assigned or NotUseLightQ is set: only then is it written.
  bool IsNeedSave() const;
  // W/m²: illuminance / efficacy when NotUseLightQ is set and the efficacy is above 0.0001, else
  // the lighting override (which may be unassigned).
  double GetLightPowerPerArea() const;

  // Adds the elements at the current level of the document (assigned overrides only, then always
  // NotUseLightQ, Illuminace, EffOfLight).
  void SaveTo(CMarkup& xml) const;
  // Looks for the same elements in the same order; a missing override becomes unassigned, the last
  // three keep their values when missing. With `reason` (a room type file) every number is checked
  // (RoomTypeNumber.h) and an empty element counts as missing: the first damaged one stops the
  // reading, false with the element, its text and why in `reason`. Without it numbers are read
  // leniently, as the working set always has.
  bool LoadFrom(CMarkup& xml, std::string* reason = nullptr);

  double SummerT;      // °C
  double WinterT;      // °C
  double SummerFa;     // relative humidity, %
  double WinterFa;     // relative humidity, %
  double FreshAirFlow; // unit of the room type's FAFUnit
  double People;       // unit of the room type's PersonUnit
  double Equip;        // unit of the room type's EquipUnit
  double Light;        // unit of the room type's LightUnit
  bool NotUseLightQ;   // lighting power from illuminance and efficacy
  float Illuminace;    // design illuminance, lx
  float EffOfLight;    // luminous efficacy, lm/W
};
