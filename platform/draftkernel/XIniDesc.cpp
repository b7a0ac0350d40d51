// XIniDesc.cpp - the numbers of an ini entry read whole for a setting, a refused one named.
#include "draftkernel/XIniDesc.h"

#include "base/AdsOut.h"

namespace {

void NameRefused(std::string_view file, const std::string& refusal) {
  adsout << "\n 文件\"" << file << "\"：" << refusal << "，该项未取。";
}

} // namespace

std::optional<int> XIniDesc::ReadSettingInt(std::string_view file) const {
  std::string refusal;
  const std::optional<int> v = ReadInt(&refusal);
  if (!v)
    NameRefused(file, refusal);
  return v;
}

std::optional<double> XIniDesc::ReadSettingDouble(std::string_view file) const {
  std::string refusal;
  const std::optional<double> v = ReadDouble(&refusal);
  if (!v)
    NameRefused(file, refusal);
  return v;
}
