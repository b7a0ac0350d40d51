// CPrObject.cpp - simulation input objects: the unique-name form of names.
#include "simulation/CPrObject.h"

#include "base/Cp936.h"
#include "base/Text.h"

std::string CPrObject::GetUniqueName(std::string_view name) {
  return Cp936Truncate(AsciiUpper(name), kUniqueNameBytes);
}
