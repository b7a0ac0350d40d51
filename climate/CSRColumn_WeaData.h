// CSRColumn_WeaData.h - one orientation column of a summer solar irradiance table.
//
// Thirteen hourly values (W/m²) for the solar hours 6 to 18 (index 0 is 6 o'clock), then the daily
// total (W·h/m² over the thirteen hours) and the daily average (the total over 24 hours, W/m²).
// The columns of the orientations that have none of their own (north-west, west, south-west) are
// read from their mirror partners with the hour mirrored about noon.
#pragma once

#include "CSRValue_WeaData.h"

#include <string>
#include <string_view>

class XIniAccess;

class CSRColumn_WeaData {
public:
  // No figure of a radiation table lies beyond this (W/m², W·h/m²): sunlight at the top of the
  // atmosphere is about 1361 W/m², a day's total of 13 hours below 2e4 W·h/m². Larger figures are
  // damage, and their sums and the interpolation between latitudes would leave the range of numbers.
  static constexpr double kMaxValue = 1e6;
  static constexpr int kHours = 13;

  static bool IsValidIdx(int index) { return index >= 0 && index < kHours; }
  static bool Is6To18(int hour) { return hour >= 6 && hour <= 18; }
  // Index of an hour (0 for hours outside 6 to 18); mirrored reads the hour 24 - hour.
  static int Time2Index(int hour, bool mirror);

  void SetValue(int index, CSRValue_WeaData value);
  double GetValue(int index) const { return IsValidIdx(index) ? m_dHour[index] : 0.0; }
  // The value at an hour of the day, 0 outside 6 to 18.
  double GetData(int hour, bool mirror) const;

  double CalTol() const;      // sum of the thirteen hourly values
  double CalAverage() const;  // CalTol / 24 (CalTol itself when not above 0.0001)
  double GetTol() const { return m_dTol; }
  double GetAverage() const { return m_dAverage; }
  void SetTol(double value) { m_dTol = value; }
  void SetAverage(double value) { m_dAverage = value; }

  // Appends the key line "<key>=h6,...,h18,total,average" (every value "%g").
  bool Save(std::string& out, std::string_view key) const;
  // Reads the key of the ini reader's selected section; false when the key is missing or one of its
  // items is not one finite number within kMaxValue (the column then stays as it is, and `error`,
  // when given, names the key, the item and its text: "S 第3项“12a”数值后有多余字符").
  bool Open(XIniAccess& ini, std::string_view key, std::string* error = nullptr);
  // Replaces a total or average below 0.01 by the one computed from the hours.
  void FixTolAverage();

private:
  double m_dHour[kHours] = {};
  double m_dTol = 0.0;
  double m_dAverage = 0.0;
};
