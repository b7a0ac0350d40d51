// CPrRoomTypeSch.h - the schedule overrides of a room type: twelve hourly schedules in the compact
// day form ("6*0, 12*1, 6*0": count*value items for the 24 hours from hour 0) that replace the room
// type's own schedules. An empty override means that the room type's own schedule applies.
#pragma once

#include <string>

class CMarkup;

class CPrRoomTypeSch {
public:
  // All twelve empty.
  void Reset();
  // Adds an element for each override that is not empty, in member order.
  void SaveTo(CMarkup& xml) const;
  // Empties all twelve, then takes the text of each element found (same order).
  void LoadFrom(CMarkup& xml);

  // Working days.
  std::string AC;        // air conditioning on/off
  std::string Person;    // people (fractions)
  std::string Light;     // lighting (fractions)
  std::string Equip;     // equipment (fractions)
  std::string WorkHighT; // upper set point, °C
  std::string WorkLowT;  // lower set point, °C
  // Weekends and holidays.
  std::string ACWEH;
  std::string PersonWEH;
  std::string LightWEH;
  std::string EquipWEH;
  std::string WorkHighTWEH;
  std::string WorkLowTWEH;
};
