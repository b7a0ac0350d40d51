// ScheduleHours.cpp - hourly values and occupied hours of a compact day schedule.
#include "records/ScheduleHours.h"

#include "CScheduleMgr.h"

#include <vector>

void ParseHourlySchedule(const std::string& sch, double (&hours)[24]) {
  // The schedule manager's reader stops once more than 24 values are collected; the first 24 are
  // the day and the rest is ignored.
  std::vector<double> values;
  CScheduleMgr::ParseDayText(sch.c_str(), values, 24);
  for (int h = 0; h < 24; ++h)
    hours[h] = h < static_cast<int>(values.size()) ? values[h] : 0.0;
}

void ScheduleHours(const std::string& sch, int& startHour, int& endHour) {
  double hours[24];
  ParseHourlySchedule(sch, hours);
  startHour = 0;
  endHour = 23;
  for (int h = 0; h < 24; ++h)
    if (hours[h] > 0) {
      startHour = h;
      break;
    }
  for (int h = 23; h >= 0; --h)
    if (hours[h] > 0) {
      endHour = h;
      break;
    }
  ++startHour;
  ++endHour;
  if (endHour == 24) {
    startHour = 0;
    endHour = 23;
  }
}
