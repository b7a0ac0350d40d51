// CHeatInsulationRes.h - the table of terms recorded by the summer insulation calculations.
//
// An ordered table from key texts to values, keys in byte order of their code-page-936 form. While
// the class-wide switch m_bOn is set, AppendValue records a calculated term, or, when the key is
// already held, hands the held value back in place of the calculated one (a stored set of terms
// can so be replayed).
#pragma once

#include "base/Cp936.h"

#include <map>
#include <string>

class CHeatInsulationRes {
public:
  CHeatInsulationRes() = default;
  CHeatInsulationRes(const CHeatInsulationRes& other) = default;
  CHeatInsulationRes& operator=(const CHeatInsulationRes& other);
  virtual ~CHeatInsulationRes() = default;

  int Length() const { return static_cast<int>(m_table.size()); }
  // Key and value at a position in key order; null and 0.0 outside the table.
  const char* GetKey(int index) const;
  double GetValue(int index) const;
  double GetValue(int index) { return static_cast<const CHeatInsulationRes&>(*this).GetValue(index); }
  // The value under a key; a missing key is inserted with 0.0 first.
  double GetValue(const std::string& key);
  bool HasKey(const std::string& key) const;
  bool HasKey(const std::string& key, double& value) const;
  void SetValue(const std::string& key, double value);
  void AppendValue(const std::string& key, double& value);
  // Integer form: the result is rounded half away from zero.
  void AppendValue(const std::string& key, int& value);
  void Reset() { m_table.clear(); }
  // Appends "\n<key>\t:<value>" per entry, the value with "%g".
  void Dump(std::string& text) const;

  static bool m_bOn;

private:
  std::map<std::string, double, Cp936Less> m_table;
};

extern CHeatInsulationRes g_HIRes;
