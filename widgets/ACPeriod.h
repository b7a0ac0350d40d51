// ACPeriod.h - a period of the year between a start date and an end date.
//
// The start date is the last day before the period: the period's own days run from the day after
// the start date through the end date. A period may run across the year end (start later in the
// year than end).
#pragma once

#include "ACDate.h"

struct ACPeriod {
  ACPeriod(const ACDate& start, const ACDate& end) : m_start(start), m_end(end) {}

  ACDate m_start;
  ACDate m_end;
};
