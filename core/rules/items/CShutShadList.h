// CShutShadList.h - the distinct louver (shutter) shading devices of a building's windows, for the
// report's shading table.
//
// A device is listed once per name (case ignored) and louver data; lengths compare at the list's
// number of decimals.
#pragma once

#include "draftkernel/SShutterShading.h"
#include "foundation/XList.h"

#include <string>

// One listed louver device: its data and its name.
class CShutShadEx {
public:
  CShutShadEx() = default;
  CShutShadEx(const SShutterShading& shutter, const std::string& name) : m_shutter(shutter), m_sName(name) {}

  SShutterShading m_shutter;
  std::string m_sName;
};

class CShutShadList : public XList<CShutShadEx> {
public:
  CShutShadList() : XList<CShutShadEx>(1) {}

  // The index of the first device of that name (case ignored) and equal data; otherwise the device
  // is appended and its index (the former count) returned.
  int NewAppend(const SShutterShading& shutter, const std::string& name);
  // 1 when the blade direction and the blade count are equal and the four lengths agree at m_nPrec
  // decimals; else 0.
  int IsEqual(const SShutterShading& a, const SShutterShading& b) const;

  int m_nPrec = 3; // decimals of the comparison
};
