// XIniDesc.h - one entry of an ini section: its key and its value, as the file holds them.
#pragma once

#include <string>

class XIniDesc {
public:
  XIniDesc() = default;
  XIniDesc(std::string key, std::string value) : m_sKey(std::move(key)), m_sValue(std::move(value)) {}

  // The key and the value without the blanks around them (UTF-8).
  const std::string& GetKey() const { return m_sKey; }
  const std::string& GetValue() const { return m_sValue; }

  std::string m_sKey;
  std::string m_sValue;
};
