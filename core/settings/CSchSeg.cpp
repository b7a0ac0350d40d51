// CSchSeg.cpp - a run of hours of a day schedule that share one value.
#include "settings/CSchSeg.h"

int CSchSeg::Get(int hour) const {
  const int n = Used(hour);
  return n < 1 ? 0 : n;
}

int CSchSeg::Dif() const {
  constexpr int kHoursPerDay = 24;
  return m_iStart <= m_iEnd ? m_iEnd - m_iStart + 1 : m_iEnd - m_iStart + 1 + kHoursPerDay;
}
