// MatchOriAttribKey.h - the attribute keys that may name a facade: a name, optionally followed by
// "-" or "_" and "东向", "南向", "西向", "北向" or "平均".
#pragma once

#include <string>

// True when the key begins with `name` (ASCII case ignored) and continues with nothing (o = -1) or
// with "-" or "_" and exactly one of "东向" (o 0), "南向" (1), "西向" (2), "北向" (3) or "平均" (-1).
// o is 6 (all facades, no match) when false.
bool MatchOriAttribKey(const std::string& key, const std::string& name, int& o);
