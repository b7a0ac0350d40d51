// CCheckingMoistureItem.cpp - the verdict of one construction's condensation check.
#include "rules/items/CCheckingMoistureItem.h"

#include "rules/items/CCheckingMoistureCondensation.h"

#include "library/CompareFloat.h"

#include <cmath>

bool CCheckingMoistureItem::IsOK() const {
  if (!std::isfinite(m_dHoi) || !std::isfinite(m_dHoiNeed))
    return false;
  return CompareFullValue(m_dHoi, m_dHoiNeed) >= 0;
}
