// CSchException.h - the error thrown by the schedule model.
//
// Schedules report range errors by throwing a CSchException by value; it carries only the kind of
// error.
#pragma once

enum SchExcType {
  SCH_EXC_INVALID_DATE = 0, // a month/day pair that is no date of the 365-day year
  SCH_EXC_INVALID_HOUR = 1, // an hour outside 0..23 given to a day schedule
  SCH_EXC_NO_IMPL = 2,      // the implementation object of a manager or year schedule is missing
};

class CSchException {
public:
  explicit CSchException(SchExcType type) : m_type(type) {}

  SchExcType getSchExcType() const { return m_type; }

private:
  SchExcType m_type;
};
