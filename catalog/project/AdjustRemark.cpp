// AdjustRemark.cpp - reading the correction coefficient out of a material's remark.
#include "project/AdjustRemark.h"

#include "base/NumberText.h"

bool ParseAdjustFromRemark(const std::string& text, double& factor) {
  static const std::string kMarker = "修正系数=";
  const size_t at = text.find(kMarker);
  if (at == std::string::npos)
    return false;
  const double value = AtofC(std::string_view(text).substr(at + kMarker.size()));
  if (!(value >= 0.001 && value <= 3)) // "nan" is refused too
    return false;
  factor = value;
  return true;
}
