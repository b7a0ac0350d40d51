// CSRColumn_Prov.h - one orientation of a provincial solar radiation table.
//
// The hourly radiation (W/m²) of the summer design day for the hours 6 to 18, with the daily total
// and the daily mean. In the table file a column is one key whose value lists the 13 hourly values,
// then the total, then the mean, separated by commas.
#pragma once

#include "CSRColumn_WeaData.h"

#include <string>
#include <string_view>

class XIniAccess;

class CSRColumn_Prov {
public:
  // No item of a table lies beyond this (the limit of the national tables).
  static constexpr double kMaxValue = CSRColumn_WeaData::kMaxValue;
  static constexpr int kFirstHour = 6;
  static constexpr int kLastHour = 18;
  static constexpr int kHours = kLastHour - kFirstHour + 1;

  // The value of an hour (W/m²); 0 outside 6 to 18. Mirrored, the hour is taken as 24 - hour (the
  // afternoon of a west face is the morning of an east face).
  double GetValue(int hour, bool mirrored) const;
  // The sum of the 13 hourly values (W·h/m²).
  double CalTotal() const;

  // Reads the key of the selected section. Hours without an item keep their values; a total
  // (14th item) below 0.01 or missing is the sum of the hours, a mean (15th item) below 0.01 or
  // missing is the sum / 24 (the sum itself when it is not above 0.0001). False, with the reason in
  // `error` when asked, when the key is absent or an item is not a number or beyond kMaxValue.
  bool Open(XIniAccess& ini, std::string_view key, std::string* error = nullptr);
  // Appends the line "key=v6,...,v18,total,mean" with every number as "%g".
  bool Save(std::string& text, std::string_view key) const;

  double m_dValue[kHours] = {}; // W/m², index = hour - 6
  double m_dTotal = 0.0;        // W·h/m²
  double m_dAvg = 0.0;          // W/m², daily mean over 24 hours
};
