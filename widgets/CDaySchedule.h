// CDaySchedule.h - 24 hourly values of one kind of day.
#pragma once

#include "CSchedule.h"

class CDaySchedule : public CSchedule {
public:
  static constexpr int kHours = 24;

  explicit CDaySchedule(CScheduleMgr* owner = nullptr) : CSchedule(owner) {}
  CDaySchedule(const CDaySchedule&) = default;
  CDaySchedule& operator=(const CDaySchedule&) = default;

  // Refused when the owner already holds a day schedule of that name.
  bool setName(const std::string& name) override;

  // The value of an hour 0..23 (hour 0 runs from midnight to 1 o'clock). Both throw
  // CSchException(SCH_EXC_INVALID_HOUR) for any other hour.
  double getData(int hour) const;
  bool setData(int hour, double value);
  // Sets all 24 values, hour 0 first.
  void setData(const double values[kHours]);

  void SetSchType(TSchType type) { m_type = type; }
  TSchType GetSchType() const { return m_type; }
  bool GetIsTemp() const { return m_type == 3; }

  // Same type and every hourly value within 0.0001 (absolute); names are not compared.
  bool Equal(const CDaySchedule& other) const;

  // The base dump, then the values truncated to integers, joined by ", ", without a line end.
  void Dump(std::string& out) const;

private:
  static void isValidTime(int hour);

  double m_values[kHours] = {};
  TSchType m_type = 2;
};
