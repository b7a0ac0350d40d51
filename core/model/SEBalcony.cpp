// SEBalcony.cpp - copying a balcony of a storey into a copied model.
#include "model/SEBalcony.h"

#include "model/CPtrMap.h"

void SEBalcony::CopyTo(SEBalcony& dst, const CPtrMap& map) const {
  dst = *this;
  dst.m_pStorey = map.MapPtr(m_pStorey);
}
