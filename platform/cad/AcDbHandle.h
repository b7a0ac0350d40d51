// AcDbHandle.h - the persistent name of a database object: a 64-bit number written as hex text.
//
// Handles are unique within one drawing and never reused; they are what files store. The text form
// is upper-case hexadecimal without leading zeros ("2A"); 0 is the null handle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class AcDbHandle {
public:
  AcDbHandle() = default;
  explicit AcDbHandle(std::uint64_t value) : m_value(value) {}
  // From hex text; anything that is not 1 to 16 hex digits gives the null handle.
  explicit AcDbHandle(std::string_view hex);
  AcDbHandle(const char* hex) : AcDbHandle(std::string_view(hex ? hex : "")) {}

  bool isNull() const { return m_value == 0; }
  void setNull() { m_value = 0; }
  std::uint64_t value() const { return m_value; }
  AcDbHandle& operator++() {
    ++m_value;
    return *this;
  }
  // Writes the text form into buf (at least 17 bytes for any handle); false when it does not fit.
  bool getIntoAsciiBuffer(char* buf, std::size_t size = 17) const;
  std::string ascii() const;
  // Parses hex text strictly: true and the handle set, or false and the handle untouched.
  static bool parse(std::string_view hex, AcDbHandle& out);

  bool operator==(const AcDbHandle& o) const { return m_value == o.m_value; }
  bool operator!=(const AcDbHandle& o) const { return m_value != o.m_value; }
  bool operator<(const AcDbHandle& o) const { return m_value < o.m_value; }

private:
  std::uint64_t m_value = 0;
};
