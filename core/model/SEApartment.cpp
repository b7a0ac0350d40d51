// SEApartment.cpp - copying a dwelling unit of a storey into a copied model.
#include "model/SEApartment.h"

#include "model/CPtrMap.h"

void SEApartment::CopyTo(SEApartment& dst, const CPtrMap& map) const {
  dst = *this;
  dst.m_pStorey = map.MapPtr(m_pStorey);
}
