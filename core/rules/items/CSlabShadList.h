// CSlabShadList.h - the distinct slab (overhang) shading devices of a building's windows, for the
// report's shading table.
//
// A device is listed once per name (case ignored), movable flag and slab data; lengths compare at
// the list's number of decimals (metres in the converted model: 3 decimals is a millimetre).
#pragma once

#include "foundation/XList.h"
#include "records/SESlabShading.h"

#include <string>

// One listed slab device: its data (six lengths and the balcony flag), its name and its movable
// flag.
class CSlabShadEx {
public:
  CSlabShadEx() = default;
  CSlabShadEx(const SESlabShading& slab, const std::string& name, int movable)
      : m_slab(slab), m_sName(name), m_iActi(movable) {}

  SESlabShading m_slab;
  std::string m_sName;
  int m_iActi = 0; // not 0: movable
};

class CSlabShadList : public XList<CSlabShadEx> {
public:
  CSlabShadList() : XList<CSlabShadEx>(1) {}

  // The index of the first device of that name (case ignored), equal data and movable flag;
  // otherwise the device is appended and its index (the former count) returned.
  int NewAppend(const SESlabShading& slab, const std::string& name, int movable);
  // 1 when the six lengths agree at m_nPrec decimals (the balcony flag is not compared); else 0.
  int IsEqual(const SSlabShading& a, const SSlabShading& b) const;

  int m_nPrec = 3; // decimals of the comparison
};
