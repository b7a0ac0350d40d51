// CDaySchedule.cpp - 24 hourly values of one kind of day.
#include "CDaySchedule.h"

#include "CSchException.h"
#include "CScheduleMgr.h"

#include "base/StrFormat.h"

#include <cmath>

namespace {
// Two hourly values closer than this are the same value (schedule fractions and °C alike).
constexpr double kValueTolerance = 0.0001;
} // namespace

bool CDaySchedule::setName(const std::string& name) {
  if (schMgrPtr() && schMgrPtr()->hasDaySchedule(name))
    return false;
  return CSchedule::setName(name);
}

void CDaySchedule::isValidTime(int hour) {
  if (hour < 0 || hour >= kHours)
    throw CSchException(SCH_EXC_INVALID_HOUR);
}

double CDaySchedule::getData(int hour) const {
  isValidTime(hour);
  return m_values[hour];
}

bool CDaySchedule::setData(int hour, double value) {
  isValidTime(hour);
  m_values[hour] = value;
  return true;
}

void CDaySchedule::setData(const double values[kHours]) {
  for (int h = 0; h < kHours; ++h)
    m_values[h] = values[h];
}

bool CDaySchedule::Equal(const CDaySchedule& other) const {
  if (m_type != other.m_type)
    return false;
  for (int h = 0; h < kHours; ++h) {
    // Written as "not within" so that a NaN value never equals anything.
    if (!(std::fabs(m_values[h] - other.m_values[h]) <= kValueTolerance))
      return false;
  }
  return true;
}

void CDaySchedule::Dump(std::string& out) const {
  CSchedule::Dump(out);
  for (int h = 0; h < kHours; ++h) {
    if (h)
      out += ", ";
    const double v = std::trunc(m_values[h]);
    // Values beyond int (never met in practice) are written whole rather than cast out of range.
    if (v >= -2147483648.0 && v <= 2147483647.0)
      out += StrFormat("%d", static_cast<int>(v));
    else
      out += StrFormat("%.0f", v);
  }
}
