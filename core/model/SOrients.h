// SOrients.h - a set of the orientations an element or a weighted item faces, and their texts.
//
// Bit n of the word stands for orientation n (Vesk::OrientType) for 0 <= n < 6: east, south, west,
// north, up and down. The undetermined orientation (-1) and "all orientations" (6) are never
// members; their texts are still given for the callers that print a single orientation.
#pragma once

#include "VeskOrient.h"

#include <string>

class SOrients {
public:
  SOrients() = default;
  explicit SOrients(int bits) : m_bits(bits) {}

  int GetBits() const { return m_bits; }
  void SetBits(int bits) { m_bits = bits; }

  // 0 <= orient < 6.
  static bool IsValidOrient(int orient) { return orient >= 0 && orient < 6; }
  // False for an invalid orientation.
  bool HasOrient(int orient) const { return IsValidOrient(orient) && (m_bits & (1 << orient)) != 0; }
  // Sets or clears the bit of a valid orientation; false for an invalid one or when the bit already
  // has that state.
  bool SetOrient(int orient, bool on = true);
  // Takes the other set's orientations in addition.
  void AddOrients(const SOrients& other) { m_bits |= other.m_bits; }

  // The number of bits 0 to 5 that are set.
  int GetOrientCount() const;
  // The lowest member; 6 (Vesk::kOtherOrient) for an empty set.
  int Get1stOrient() const;
  // The texts of the members in the order 0 to 5 joined by "|" ("南|北"); empty for an empty set.
  std::string GetOrientsStr() const;

  // -1 "待定", 0 "东", 1 "南", 2 "西", 3 "北", 4 "上", 5 "下", 6 "其它", any other value "未知".
  static const char* GetOrientStr(int orient);

private:
  int m_bits = 0;
};
