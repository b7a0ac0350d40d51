// CScAbItems.cpp - a standard's coefficient table of external shading devices.
#include "settings/CScAbItems.h"

#include <cmath>

bool CScAbItems::IsEmptyBlock(int block) const {
  constexpr double kZero = 1e-5;
  for (double v : m_blocks.at(block))
    if (std::fabs(v) > kZero)
      return false;
  return true;
}
