// CHeatConJudge.cpp - the standard's rule for insulation and bearing layers.
#include "settings/CHeatConJudge.h"

#include "library/CompareFloat.h"
#include "library/TMatLayer.h"

bool CHeatConJudge::IsHeatInsR(double r) const {
  return CompareFullValue(r, m_dMinHeatInsR) >= 0;
}

bool CHeatConJudge::IsConsWeightThick(double weightPerArea, int thickMm) const {
  return CompareFullValue(weightPerArea, m_dMinConsWeight) >= 0 && thickMm >= m_iMinConsThick;
}

bool CHeatConJudge::IsHeatInsMatLay(const TMatLayer* layer) const {
  return layer && IsHeatInsR(layer->CalcR());
}

bool CHeatConJudge::IsConsMatLay(const TMatLayer* layer) const {
  return layer && IsConsWeightThick(layer->CalcWeightPerArea(), layer->GetThick());
}
