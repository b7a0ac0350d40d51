// BalcPerformKeys.cpp - the closed-balcony attribute names and their values in the item's data.
#include "model/BalcPerformKeys.h"

#include "base/Text.h"

namespace {

// The position is the facade number stored in orient, so reordering would pair names with the
// wrong facade.
const char* const kFacades[4] = {"东", "南", "西", "北"};

struct SQuantity {
  const char* part;
  const char* enKey;
};

const SQuantity kWallOk[] = {
    {"隔墙窗墙比_", "BalcWallWinRatio"},
    {"窗K_", "UnHeatBalcWin"},
    {"门K_", "UnHeatBalcDoor"},
    {"隔墙K_", "UnHeatBalcWall"},
};
// The first key also stands in kWallOk, so enKey alone does not tell which data a value belongs
// to; wallOk does.
const SQuantity kWallFail[] = {
    {"隔墙窗墙比_", "BalcWallWinRatio"}, {"阳台窗墙比_", "BalcExtWinRatio"}, {"阳台侧板K_", "BalcExtWall"},
    {"阳台顶板K_", "BalcRoof"},          {"阳台地板K_", "BalcOuterFloor"},  {"阳台外窗K_", "BalcExtWin"},
};
const char* const kWallOkPrefix = "阳台隔墙满足_";
const char* const kWallFailPrefix = "阳台隔墙不满足_";

} // namespace

// Facades run in the outer loop here but in the inner one in BalcPerformKeyNames, so positions do
// not correspond: entry 1 is 阳台隔墙满足_窗K_东 here and 阳台隔墙满足_隔墙窗墙比_南 there.
std::vector<SBalcPerformValue> BalcPerformValueTable() {
  std::vector<SBalcPerformValue> table;
  // 4 facades × 4 quantities + 4 × 6 = 40.
  table.reserve(40);
  for (int o = 0; o < 4; ++o)
    for (const SQuantity& q : kWallOk)
      table.push_back({std::string(kWallOkPrefix) + q.part + kFacades[o], q.enKey, o, true, 0.0});
  for (int o = 0; o < 4; ++o)
    for (const SQuantity& q : kWallFail)
      table.push_back({std::string(kWallFailPrefix) + q.part + kFacades[o], q.enKey, o, false, 0.0});
  return table;
}

const std::vector<std::string>& BalcPerformKeyNames() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    v.reserve(40);
    for (const SQuantity& q : kWallOk)
      for (const char* f : kFacades)
        v.push_back(std::string(kWallOkPrefix) + q.part + f);
    for (const SQuantity& q : kWallFail)
      for (const char* f : kFacades)
        v.push_back(std::string(kWallFailPrefix) + q.part + f);
    return v;
  }();
  return names;
}

bool IsBalcPerformKey(const std::string& key) {
  for (const std::string& name : BalcPerformKeyNames())
    if (EqualsNoCase(key, name))
      return true;
  return false;
}
