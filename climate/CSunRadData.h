// CSunRadData.h - measured summer solar radiation of one city: four rows (south, west, north,
// horizontal) of hourly values (W/m²) for the hours 6 to 18.
//
// Rows are addressed by the orientation codes of Vesk::OrientType: 1 south, 2 west, 3 north,
// 4 and above horizontal; 0 (east) is the west row with the hour mirrored about noon (24 - h).
#pragma once

class CSunRadData {
public:
  static constexpr int kRows = 4;
  static constexpr int kHours = 13; // 6 to 18 o'clock

  virtual ~CSunRadData() = default;

  // W/m²; 0 for hours outside 6 to 18 and negative codes.
  double GetValue(int code, int hour) const;
  // Ignored for hours outside 6 to 18 and negative codes.
  void SetValue(int code, int hour, double value);

  // The hour (6 to 18) of the row's first strictly greatest value; 6 for a row without a value
  // above 0.
  int GetMaxHour(int code) const;
  // The row's greatest value, at least 0 (W/m²).
  double GetMaxValue(int code) const;
  // The sum of the thirteen hours over 24 (W/m², the daily mean).
  double GetDayAverage(int code) const;

private:
  // The row of a code and the hour it is stored under, or false.
  static bool Locate(int code, int hour, int& row, int& index);

  double m_dValue[kRows][kHours] = {};
};
