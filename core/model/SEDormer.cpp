// SEDormer.cpp - copying a dormer of a storey into a copied model.
#include "model/SEDormer.h"

#include "model/CPtrMap.h"

void SEDormer::CopyTo(SEDormer& dst, const CPtrMap& map) const {
  dst = *this;
  dst.m_pStorey = map.MapPtr(m_pStorey);
}
