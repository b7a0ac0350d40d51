// CWeekSchedule.h - the day schedule (by name) of each day type of a week.
#pragma once

#include "CSchedule.h"

#include <string>

class CWeekSchedule : public CSchedule {
public:
  enum DayType {
    MON = 0,
    TUE = 1,
    WED = 2,
    THU = 3,
    FRI = 4,
    SAT = 5,
    SUN = 6,
    HOL = 7,  // holidays
    WD = 8,   // working days
    WE = 9,   // weekends
    WEH = 10, // weekends and holidays
    HDD = 11, // heating design day
    CDD = 12, // cooling design day
    UNNAMED = 13, // storable, without a text
    DAY_TYPE_COUNT = 14,
  };

  explicit CWeekSchedule(CScheduleMgr* owner = nullptr) : CSchedule(owner) {}
  CWeekSchedule(const CWeekSchedule&) = default;
  CWeekSchedule& operator=(const CWeekSchedule&) = default;

  // Refused when the owner already holds a week schedule of that name.
  bool setName(const std::string& name) override;

  // Stores a day schedule name (not looked up); false for a day type outside 0..13.
  bool setDaySchedule(int dayType, const std::string& name);
  // The stored name; the day type must be 0..13.
  const std::string& getDaySchedule(int dayType) const { return m_days[dayType]; }

  // "MON".."CDD" for 0..12; empty for 13 and for values outside the table.
  static std::string GetDayTypeStr(int dayType);

  // All 14 day schedule names equal; the week's own name is not compared.
  bool Equal(const CWeekSchedule& other) const;

  // The type of the first named day schedule that the owner holds, in day-type order; 2 when none.
  TSchType GetSchType_1st() const;

  // The base dump, then "TYPE=name\n" for every day type that has a name.
  void Dump(std::string& out) const;

private:
  std::string m_days[DAY_TYPE_COUNT];
};
