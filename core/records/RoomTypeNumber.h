// RoomTypeNumber.h - the check every number of a room type passes when it is read from a file
// (space files, room type exchange files): one finite number, inside the range its quantity has.
//
// Ranges are given only where they are physically plain: a temperature is not below absolute zero,
// a relative humidity or a recovery ratio in % lies between 0 and 100, a fraction between 0 and 1,
// and powers, densities, flows, weights and counts of people are not negative. Other numbers are
// only required to be finite.
#pragma once

#include <string>
#include <string_view>

enum class RoomTypeRange {
  kAny,         // any finite number
  kNotNegative, // >= 0: heat gains, occupancy, air flows, weights, coefficients of people
  kPercent,     // 0 to 100: relative humidity, heat recovery ratios (%)
  kFraction,    // 0 to 1
  kTemperature, // >= -273.15 °C
  kInteger,     // a whole number (flags, kinds, hours)
};

// Reads `text` as one number of the range into `value`. Empty when it is one; otherwise the reason,
// in the words of the system's messages ("不是数字", "不应小于 0" ...), and `value` unchanged.
std::string CheckRoomTypeNumber(std::string_view text, RoomTypeRange range, double& value);
