// CPrBits.h - one 32-bit word of status flags, kept with the property records.
//
// The week and hour sets of schedules are flag words of this shape; the storey assembly keeps
// arrays of them (CPrBitsArray).
#pragma once

#include <cstdint>

class CPrBits {
public:
  CPrBits() = default;
  explicit CPrBits(int word) : m_word(static_cast<std::uint32_t>(word)) {}

  // On sets the bits, off clears them; the other bits stay.
  void SetStatus(int bits, bool on) {
    const auto mask = static_cast<std::uint32_t>(bits);
    m_word = on ? (m_word | mask) : (m_word & ~mask);
  }
  // True when any of the bits is set.
  bool HasStatus(int bits) const { return (m_word & static_cast<std::uint32_t>(bits)) != 0; }
  std::uint32_t GetWord() const { return m_word; }

  friend bool operator==(const CPrBits&, const CPrBits&) = default;

private:
  std::uint32_t m_word = 0;
};
