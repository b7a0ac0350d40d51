// AcdbUnits.cpp - distance texts to reals.
#include "cad/AcdbUnits.h"

#include <cctype>
#include <cstdlib>
#include <string>

int acdbDisToF(const char* str, int unit, ads_real* result) {
  if (!str || !result || (unit != 2 && unit != -1))
    return RTERROR;
  std::string s(str);
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos)
    return RTERROR;
  s = s.substr(first, s.find_last_not_of(" \t") - first + 1);
  size_t i = (s[0] == '+' || s[0] == '-') ? 1 : 0;
  int digits = 0;
  int points = 0;
  for (; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (std::isdigit(c))
      ++digits;
    else if (c == '.' && ++points == 1)
      continue;
    else
      return RTERROR;
  }
  if (digits == 0)
    return RTERROR;
  *result = std::strtod(s.c_str(), nullptr); // the C locale of the host: '.' is the decimal point
  return RTNORM;
}
