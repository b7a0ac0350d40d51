// CInputShadList.h - the distinct user-entered shading devices (given by their coefficients) of a
// building's windows, for the report's shading table.
//
// A device is listed once per name (case ignored) and entered data; the coefficients compare at the
// list's number of decimals.
#pragma once

#include "foundation/XList.h"
#include "records/SUserInputShading.h"

#include <string>

// One listed user-entered device: its data and its name.
class CInputShadEx {
public:
  CInputShadEx() = default;
  CInputShadEx(const SUserInputShading& input, const std::string& name) : m_input(input), m_sName(name) {}

  SUserInputShading m_input;
  std::string m_sName;
};

class CInputShadList : public XList<CInputShadEx> {
public:
  CInputShadList() : XList<CInputShadEx>(1) {}

  // The index of the first device of that name (case ignored) and equal data; otherwise the device
  // is appended and its index (the former count) returned.
  int NewAppend(const SUserInputShading& input, const std::string& name);
  // 1 when the summer coefficients and the effective winter coefficients (GetWinterSC) agree at
  // m_nPrec decimals and the descriptions are equal (exactly); else 0.
  int IsEqual(const SUserInputShading& a, const SUserInputShading& b) const;

  int m_nPrec = 3; // decimals of the comparison
};
