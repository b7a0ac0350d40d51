// GetStructDatByKey.cpp - construction group keys: the girder-and-column predicate.
#include "rules/items/GetStructDatByKey.h"

bool IsGirderColKey(std::string_view key) {
  for (std::string_view k : {"梁柱", "梁", "柱", "柱子", "长柱子"})
    if (key == k)
      return true;
  return false;
}
