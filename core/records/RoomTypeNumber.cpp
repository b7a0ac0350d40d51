// RoomTypeNumber.cpp - reading one number of a room type with its range.
#include "records/RoomTypeNumber.h"

#include "base/NumberText.h"

#include <cmath>

namespace {
// Absolute zero, °C.
constexpr double kAbsoluteZero = -273.15;
} // namespace

std::string CheckRoomTypeNumber(std::string_view text, RoomTypeRange range, double& value) {
  double v = 0.0;
  if (range == RoomTypeRange::kInteger) {
    int i = 0;
    if (!ParseInt(text, i))
      return "不是整数";
    value = i;
    return {};
  }
  if (!ParseDouble(text, v) || !std::isfinite(v))
    return "不是数字";
  switch (range) {
  case RoomTypeRange::kNotNegative:
    if (v < 0)
      return "不应小于 0";
    break;
  case RoomTypeRange::kPercent:
    if (v < 0 || v > 100)
      return "应在 0 到 100 之间";
    break;
  case RoomTypeRange::kFraction:
    if (v < 0 || v > 1)
      return "应在 0 到 1 之间";
    break;
  case RoomTypeRange::kTemperature:
    if (v < kAbsoluteZero)
      return "不应低于绝对零度 -273.15";
    break;
  case RoomTypeRange::kAny:
  case RoomTypeRange::kInteger:
    break;
  }
  value = v;
  return {};
}
