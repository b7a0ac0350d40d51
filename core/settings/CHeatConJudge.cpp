// CHeatConJudge.cpp - the standard's rule for insulation and bearing layers.
#include "settings/CHeatConJudge.h"

#include "settings/StdCompare.h"

bool CHeatConJudge::IsHeatInsR(double r) const { return StdCompareAt(r, m_dMinHeatInsR, 3) >= 0; }

bool CHeatConJudge::IsConsWeightThick(double weightPerArea, int thickMm) const {
  return StdCompareAt(weightPerArea, m_dMinConsWeight, 3) >= 0 && thickMm >= m_iMinConsThick;
}
