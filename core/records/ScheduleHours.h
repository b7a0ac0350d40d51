// ScheduleHours.h - hourly values and occupied hours of a compact day schedule.
//
// The compact day form: comma-separated items for the 24 hours from hour 0, each a value or
// "count*value" (that many hours of that value): "6*0, 12*1, 6*0".
#pragma once

#include <string>

// The 24 hourly values: hours past the 24th are ignored, hours the text does not reach are 0.
void ParseHourlySchedule(const std::string& sch, double (&hours)[24]);
// The first and last hour, counted from 1, whose value is above 0. 0 and 23 when no hour is above 0
// or when the last such hour is the 24th ("24*1" gives 0 and 23).
void ScheduleHours(const std::string& sch, int& startHour, int& endHour);
