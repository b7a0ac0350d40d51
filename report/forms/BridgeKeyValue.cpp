// BridgeKeyValue.cpp - the linear-thermal-bridge keywords of the review forms ("线性热桥_",
// "多线性_"): the bridges of the external walls of an orientation by type and index, and the
// module-wide cache of those bridges.
#include "forms/KeyFamilies.h"

#include "forms/CRptEnergyData.h"

#include "app/CurWorkSet.h"
#include "foundation/DStack.h"
#include "library/TMatStruct.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "rules/items/GetStructDatByKey.h"
#include "rules/means/CLinTherItems.h"
#include "settings/TWorkSet.h"

#include "base/StrFormat.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

// Answers two keyword families on linear thermal bridges: GetBridgeKeyValue gives one text,
// GetBridgeKeyList a run of values. Both check their prefix, let ParseTypePart split off the
// bridge type and orientation, and take the orientation's bridges from Bridges, which fills this
// list on first use. An entry is keyed by orientation alone, so the list has to be emptied before
// another building is asked about.
std::list<CBridgeCache> g_lstBridgeItems;

// The pointer stays good while other entries are appended, because a std::list does not move its
// elements.
CBridgeCache* FindBridgeCache(std::list<CBridgeCache>& list, int key) {
  for (CBridgeCache& c : list)
    if (c.orient == key)
      return &c;
  return nullptr;
}

// Turns the type word of a keyword into the name the bridges are looked up by. "窗左口" becomes
// "外墙－窗左口", then "外墙－窗左右口" with `halve` set, and under thermal method 5 "门窗左右口".
std::string NormaliseBridgeType(const std::string& type, int thermalMethod, bool& halve) {
  halve = false;
  std::string t = type.find("外墙－") == std::string::npos ? "外墙－" + type : type;
  // Left and right jambs share one combined item, so the callers halve its length for one side: 12
  // is reported as 6.
  if (t == "外墙－窗左口" || t == "外墙－窗右口") {
    t = "外墙－窗左右口";
    halve = true;
  }
  // Must follow the merging above, since it tests for the combined jamb name.
  if (thermalMethod == 5) {
    if (t == "外墙－窗左右口")
      t = "门窗左右口";
    else if (t == "外墙－窗上口")
      t = "门窗上口";
    else if (t == "外墙－窗下口")
      t = "窗下口";
  }
  return t;
}

namespace {

struct SBridgeKey {
  std::string type;
  bool halve = false;
  int orient = -1;
  // Points into the keyword's own buffer, so the keyword must outlive the key.
  const char* rest = nullptr;
};

bool ParseTypePart(const char* p, SBridgeKey& k) {
  const char* end = std::strchr(p, '_');
  if (!end || end == p)
    return false;
  const TWorkSet* ws = GetCurWorkSet();
  // Without a working set the method counts as 0 and the "外墙－" names stay.
  k.type = NormaliseBridgeType(std::string(p, end), ws ? ws->GetThermalMethod() : 0, k.halve);
  p = end + 1;
  k.orient = ParseOrientWord(p);
  k.rest = p;
  return true;
}

// The cached bridges of the orientation; null when the external walls gave nothing (not cached).
const CLinTherItems* Bridges(SEBuilding* building, int orient) {
  if (CBridgeCache* c = FindBridgeCache(g_lstBridgeItems, orient))
    return c->items.get();
  SCalMeanValue items;
  DStack<TMatStruct> used;
  // Zero structures leave no entry, so the next keyword of this orientation gathers again.
  if (GetStructDatByKey(building, "外墙", items, used, static_cast<Vesk::OrientType>(orient), true) == 0)
    return nullptr;
  auto bridges = std::make_shared<CLinTherItems>();
  bridges->Add(items);
  g_lstBridgeItems.push_back(CBridgeCache{orient, bridges});
  return bridges.get();
}

} // namespace

bool GetBridgeKeyValue(SEBuilding* building, const std::string& keyword, std::string& text) {
  text.clear();
  const char* p = keyword.c_str();
  SBridgeKey k;
  if (!building || !MatchPrefix(p, "线性热桥_") || !ParseTypePart(p, k))
    return false;
  p = k.rest;
  int d = 1;
  // An optional single digit picks the bridge, counted from 1: "2_长度" reads index 1. "0_" and no
  // digit both mean the first, and "12_" is refused.
  if (std::isdigit(static_cast<unsigned char>(*p))) {
    if (p[1] != '_')
      return false;
    d = *p == '0' ? 1 : *p - '0';
    p += 2;
  }
  const std::string attr(p);
  const CLinTherItems* bridges = Bridges(building, k.orient);
  // Without bridges the keyword still counts as answered: a dash for the type name, an empty text
  // otherwise.
  if (!bridges) {
    if (attr == "热桥形式")
      text = "－";
    return true;
  }
  const CLinTherItem* item = bridges->FindItemByChsType(k.type, k.orient, d - 1);
  const char* a = p;
  if (MatchPrefix(a, "热桥形式"))
    text = item ? item->m_sName : "－";
  else if (MatchPrefix(a, "长度")) {
    if (item)
      text = StrFormat("%g", k.halve ? item->m_dLength / 2 : item->m_dLength);
  } else if (MatchPrefix(a, "线传热系数")) {
    if (item)
      text = StrFormat("%g", item->m_dPsi);
  } else
    return false;
  return true;
}

bool GetBridgeKeyList(SEBuilding* building, const std::string& keyword, std::vector<std::string>& values,
                      int& sheet, int& row, int& column) {
  values.clear();
  const char* p = keyword.c_str();
  SBridgeKey k;
  if (!building || !MatchPrefix(p, "多线性_") || !ParseTypePart(p, k))
    return false;
  int m = 0;
  std::string attr;
  if (!ParseListKeyTail(k.rest, sheet, row, column, m, attr))
    return false;
  const CLinTherItems* bridges = Bridges(building, k.orient);
  if (!bridges)
    return true;
  if (attr != "长度" && attr != "线传热系数")
    return false;
  // Indexes are tried from 0 and the first gap ends the list, so fewer than `m` values can come
  // back.
  for (int i = 0; i < m; ++i) {
    const CLinTherItem* item = bridges->FindItemByChsType(k.type, k.orient, i);
    if (!item)
      break;
    if (attr == "长度")
      values.push_back(StrFormat("%g", k.halve ? item->m_dLength / 2 : item->m_dLength));
    else
      values.push_back(StrFormat("%g", item->m_dPsi));
  }
  return true;
}
