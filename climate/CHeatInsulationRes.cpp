// CHeatInsulationRes.cpp - the table of terms recorded by the summer insulation calculations.
#include "CHeatInsulationRes.h"

#include "base/StrFormat.h"

#include <iterator>

bool CHeatInsulationRes::m_bOn = false;
CHeatInsulationRes g_HIRes;

CHeatInsulationRes& CHeatInsulationRes::operator=(const CHeatInsulationRes& other) {
  if (this != &other) {
    m_table.clear();
    m_table.insert(other.m_table.begin(), other.m_table.end());
  }
  return *this;
}

const char* CHeatInsulationRes::GetKey(int index) const {
  if (index < 0 || index >= Length())
    return nullptr;
  return std::next(m_table.begin(), index)->first.c_str();
}

double CHeatInsulationRes::GetValue(int index) const {
  if (index < 0 || index >= Length())
    return 0.0;
  return std::next(m_table.begin(), index)->second;
}

double CHeatInsulationRes::GetValue(const std::string& key) { return m_table[key]; }

bool CHeatInsulationRes::HasKey(const std::string& key) const { return m_table.count(key) != 0; }

bool CHeatInsulationRes::HasKey(const std::string& key, double& value) const {
  auto it = m_table.find(key);
  if (it == m_table.end())
    return false;
  value = it->second;
  return true;
}

void CHeatInsulationRes::SetValue(const std::string& key, double value) { m_table[key] = value; }

void CHeatInsulationRes::AppendValue(const std::string& key, double& value) {
  if (!m_bOn)
    return;
  auto it = m_table.find(key);
  if (it != m_table.end())
    value = it->second;
  else
    m_table.emplace(key, value);
}

void CHeatInsulationRes::AppendValue(const std::string& key, int& value) {
  double v = value;
  AppendValue(key, v);
  value = static_cast<int>(v >= 0 ? v + 0.5 : v - 0.5);
}

void CHeatInsulationRes::Dump(std::string& text) const {
  for (const auto& [key, value] : m_table)
    text += StrFormat("\n%s\t:%g", key, value);
}
