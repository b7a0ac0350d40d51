// XIniDesc.h - one entry of an ini section: its key and its value, as the file holds them.
#pragma once

#include "base/NumberText.h"

#include <optional>
#include <string>
#include <string_view>

class XIniDesc {
public:
  XIniDesc() = default;
  XIniDesc(std::string key, std::string value) : m_sKey(std::move(key)), m_sValue(std::move(value)) {}

  // The key and the value without the blanks around them (UTF-8).
  const std::string& GetKey() const { return m_sKey; }
  const std::string& GetValue() const { return m_sValue; }
  // The value's leading integer or decimal number, as atoi and atof read it (0 when there is none).
  int GetInt() const { return AtoiC(m_sValue); }
  double GetDouble() const { return AtofC(m_sValue); }
  // The value read whole, for a number of the installation's or the user's ini files: nothing for
  // a value that is not one ("abc", "1,5", "nan", "8x"), `refusal` then naming the key and the text.
  std::optional<int> ReadInt(std::string* refusal = nullptr) const { return ReadFieldInt(m_sKey, m_sValue, refusal); }
  std::optional<double> ReadDouble(std::string* refusal = nullptr) const {
    return ReadFieldNumber(m_sKey, m_sValue, refusal);
  }
  // ReadInt / ReadDouble for a setting of the file named `file`: a value that is not one number is
  // named on the command line ("\n 文件\"vesk.ini\"：最大空调系统数“18abc”数值后有多余字符，该项未取。")
  // and nothing is returned, so that the setting keeps what it had.
  std::optional<int> ReadSettingInt(std::string_view file) const;
  std::optional<double> ReadSettingDouble(std::string_view file) const;

  std::string m_sKey;
  std::string m_sValue;
};
