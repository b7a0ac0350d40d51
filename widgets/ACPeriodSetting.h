// ACPeriodSetting.h - two periods of the year (two seasons, or two vacations) for the schedule
// builders of CScheduleMgr.
#pragma once

#include "ACPeriod.h"

struct ACPeriodSetting {
  ACPeriodSetting(const ACPeriod& first, const ACPeriod& second) : m_p1(first), m_p2(second) {}

  ACPeriod m_p1;
  ACPeriod m_p2;
};
