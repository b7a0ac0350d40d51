// AcDbHandle.cpp - handle text forms.
#include "cad/AcDbHandle.h"

#include <cstdio>
#include <cstring>

AcDbHandle::AcDbHandle(std::string_view hex) { parse(hex, *this); }

bool AcDbHandle::parse(std::string_view hex, AcDbHandle& out) {
  if (hex.empty() || hex.size() > 16)
    return false;
  std::uint64_t v = 0;
  for (char c : hex) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else
      return false;
    v = v << 4 | static_cast<std::uint64_t>(d);
  }
  out.m_value = v;
  return true;
}

bool AcDbHandle::getIntoAsciiBuffer(char* buf, std::size_t size) const {
  char tmp[24];
  int n = std::snprintf(tmp, sizeof tmp, "%llX", static_cast<unsigned long long>(m_value));
  if (buf == nullptr || static_cast<std::size_t>(n) + 1 > size)
    return false;
  std::memcpy(buf, tmp, n + 1);
  return true;
}

std::string AcDbHandle::ascii() const {
  char tmp[24];
  getIntoAsciiBuffer(tmp, sizeof tmp);
  return tmp;
}
