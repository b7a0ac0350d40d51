// MatchOriAttribKey.h - the attribute keys that may name a facade: a name, optionally followed by
// "-" or "_" and "东向", "南向", "西向", "北向" or "平均"; and the keys that name a building use type:
// a name followed by "-" or "_" and the type's index or its name.
#pragma once

#include <string>

// True when the key begins with `name` (ASCII case ignored) and continues with nothing (o = -1) or
// with "-" or "_" and exactly one of "东向" (o 0), "南向" (1), "西向" (2), "北向" (3) or "平均" (-1).
// o is 6 (all facades, no match) when false.
bool MatchOriAttribKey(const std::string& key, const std::string& name, int& o);

// True when the key begins with `name` (ASCII case ignored) and continues with "-" or "_" and at
// least one more character. A rest beginning with a digit gives its leading number as `index`; any
// other rest is taken as a use-type name (or its alias) of the applied standard and gives the
// name's position in the standard's list, 0 when the standard does not list it. index is 0 when
// false.
bool MatchUseTypeAttribKey(const std::string& key, const std::string& name, int& index);
