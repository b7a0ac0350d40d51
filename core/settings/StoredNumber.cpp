// StoredNumber.cpp - the suite's own stored numbers read whole, damage thrown as an archive error.
#include "settings/StoredNumber.h"

#include "base/CArchiveException.h"
#include "base/NumberText.h"

#include <cmath>
#include <limits>
#include <string>

double StoredReal(std::string_view field, std::string_view text) {
  std::string refusal;
  if (const std::optional<double> v = ReadFieldNumber(field, text, &refusal))
    return *v;
  throw CArchiveException(CArchiveException::badIndex, {}, refusal);
}

float StoredFloat(std::string_view field, std::string_view text) {
  const double v = StoredReal(field, text);
  if (std::abs(v) > std::numeric_limits<float>::max())
    throw CArchiveException(CArchiveException::badIndex, {}, FieldRefusal(field, text, "不是有限数值"));
  return static_cast<float>(v);
}

int StoredInt(std::string_view field, std::string_view text) {
  std::string refusal;
  if (const std::optional<int> v = ReadFieldInt(field, text, &refusal))
    return *v;
  throw CArchiveException(CArchiveException::badIndex, {}, refusal);
}
