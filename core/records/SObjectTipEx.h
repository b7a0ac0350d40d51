// SObjectTipEx.h - one row of the properties that the 3D view shows for a model object: a name, a
// value text and a unit (or remark) text.
//
// Objects describe themselves by appending rows to a list the caller owns (XList<SObjectTipEx>,
// each row on the heap). Values are formatted by the object that appends them.
#pragma once

#include "draftkernel/SRootEntity.h"

#include <string>
#include <utility>

class SObjectTipEx : public SObjectTip {
public:
  SObjectTipEx() = default;
  SObjectTipEx(std::string name, std::string value, std::string unitText) : unit(std::move(unitText)) {
    label = std::move(name);
    this->value = std::move(value);
  }

  // The unit of the value, or a remark on it; may be empty.
  std::string unit;
};
