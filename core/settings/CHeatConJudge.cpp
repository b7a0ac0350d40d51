// CHeatConJudge.cpp - the standard's rule for insulation and bearing layers.
#include "settings/CHeatConJudge.h"

#include "library/CompareFloat.h"
#include "library/TMatLayer.h"

bool CHeatConJudge::IsHeatInsR(double r) const {
  return CompareFloat(r, m_dMinHeatInsR, 3) >= 0;
}

bool CHeatConJudge::IsConsWeightThick(double weightPerArea, int thickMm) const {
  return CompareFloat(weightPerArea, m_dMinConsWeight, 3) >= 0 && thickMm >= m_iMinConsThick;
}

bool CHeatConJudge::IsHeatInsMatLay(const TMatLayer* layer) const {
  return layer && IsHeatInsR(layer->CalcR());
}

bool CHeatConJudge::IsConsMatLay(const TMatLayer* layer) const {
  return layer && IsConsWeightThick(layer->CalcWeightPerArea(), layer->GetThick());
}
