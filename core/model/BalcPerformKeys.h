// BalcPerformKeys.h - the forty attribute names under which the closed-balcony check item's
// results per facade are asked, and the value each names inside the item's result data.
//
// A name is "阳台隔墙满足_" (the partition to the balcony meets its limits) or "阳台隔墙不满足_"
// (it does not, so the balcony's own envelope must), a quantity and a facade "东", "南", "西" or
// "北". The partition-satisfies data carry four quantities per facade, the other data six.
#pragma once

#include <string>
#include <vector>

struct SBalcPerformValue {
  std::string name;  // attribute name
  std::string enKey; // key of the value inside the item's data of the facade
  int orient = 0;    // facade: 0 east, 1 south, 2 west, 3 north
  bool wallOk = false; // from the partition-satisfies data (else the does-not-satisfy data)
  double value = 0.0;
};

// The forty entries, values 0: satisfies east, south, west, north, then does-not-satisfy east,
// south, west, north, each facade's quantities in their fixed order.
std::vector<SBalcPerformValue> BalcPerformValueTable();
// The forty names in the order of the attribute tables: per quantity the four facades east, south,
// west, north.
const std::vector<std::string>& BalcPerformKeyNames();
// True when the key is one of the forty names (ASCII letters compared without case).
bool IsBalcPerformKey(const std::string& key);
