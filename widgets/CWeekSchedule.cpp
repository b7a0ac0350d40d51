// CWeekSchedule.cpp - the day schedules of the day types of a week.
#include "CWeekSchedule.h"

#include "CScheduleMgr.h"

bool CWeekSchedule::setName(const std::string& name) {
  if (schMgrPtr() && schMgrPtr()->hasWeekSchedule(name))
    return false;
  return CSchedule::setName(name);
}

bool CWeekSchedule::setDaySchedule(int dayType, const std::string& name) {
  if (dayType < 0 || dayType >= DAY_TYPE_COUNT)
    return false;
  m_days[dayType] = name;
  return true;
}

std::string CWeekSchedule::GetDayTypeStr(int dayType) {
  static const char* const texts[] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN",
                                      "HOL", "WD",  "WE",  "WEH", "HDD", "CDD"};
  if (dayType < 0 || dayType >= UNNAMED)
    return {};
  return texts[dayType];
}

bool CWeekSchedule::Equal(const CWeekSchedule& other) const {
  for (int d = 0; d < DAY_TYPE_COUNT; ++d) {
    if (m_days[d] != other.m_days[d])
      return false;
  }
  return true;
}

TSchType CWeekSchedule::GetSchType_1st() const {
  const CScheduleMgr* mgr = schMgrPtr();
  if (!mgr)
    return 2;
  for (const std::string& name : m_days) {
    if (name.empty())
      continue;
    const int index = mgr->findDaySchedule(name);
    if (index >= 0)
      return mgr->getDaySchedule(static_cast<unsigned>(index)).GetSchType();
  }
  return 2;
}

void CWeekSchedule::Dump(std::string& out) const {
  CSchedule::Dump(out);
  for (int d = 0; d < DAY_TYPE_COUNT; ++d) {
    if (m_days[d].empty())
      continue;
    out += GetDayTypeStr(d);
    out += "=";
    out += m_days[d];
    out += "\n";
  }
}
