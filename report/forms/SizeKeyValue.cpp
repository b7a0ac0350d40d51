// SizeKeyValue.cpp - the opening-size keywords of the review forms ("尺寸_", "多尺寸_"): the sizes of
// the walls, windows and doors of a construction group grouped by their two dimensions, one row per
// size, and the module-wide cache of those groups.
#include "forms/KeyFamilies.h"

#include "forms/CRptEnergyData.h"

#include "app/TextHelpers.h"
#include "foundation/DStack.h"
#include "library/CompareFloat.h"
#include "library/TMatStruct.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "rules/items/GetStructDatByKey.h"
#include "ui/MessageBoxService.h"

#include "base/StrFormat.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

std::list<CSizeGroupCache> g_lstSizeGroups;

void ClearKeyFamilyCaches() {
  g_lstSizeGroups.clear();
  g_lstBridgeItems.clear();
}

CSizeGroupCache* FindGroupCache(std::list<CSizeGroupCache>& list, const std::string& name, int index) {
  for (CSizeGroupCache& c : list)
    if (c.key == name && c.orient == index)
      return &c;
  return nullptr;
}

double SumGroupArea(const std::vector<CSizeGroup>& groups) {
  double sum = 0.0;
  for (const CSizeGroup& g : groups)
    sum += g.area;
  return sum;
}

void AddWindowGroup(std::vector<CSizeGroup>& groups, double first, double second, double area, int storey) {
  for (CSizeGroup& g : groups)
    if (CompareFloat(g.first, first, 2) == 0 && CompareFloat(g.second, second, 2) == 0) {
      ++g.count;
      g.area += area;
      if (std::find(g.storeys.begin(), g.storeys.end(), storey) == g.storeys.end())
        g.storeys.push_back(storey);
      return;
    }
  groups.push_back(CSizeGroup{first, second, area, 1, {storey}});
}

void AddWallWindowGroups(std::vector<CSizeGroup>& groups, const SCalMeanValue& items) {
  groups.clear();
  for (int i = 0; i < items.Length(); ++i) {
    const SCalItem& item = items[i];
    const auto* wall = dynamic_cast<const SEWall*>(item.m_pElement);
    if (!wall || item.m_iType != SCalItem::kElement)
      continue;
    const XPoint& a = wall->GetStartPoint();
    const XPoint& b = wall->GetEndPoint();
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const double height = length > 1e-9 ? wall->GetBaseArea() / length : 0.0;
    AddWindowGroup(groups, length, height, wall->GetWinArea(), 1);
  }
}

void AddWindowGroups(std::vector<CSizeGroup>& groups, const SCalMeanValue& items) {
  groups.clear();
  for (int i = 0; i < items.Length(); ++i) {
    SEEnclosure* e = items[i].m_pElement;
    if (!e || !e->IsWindow())
      continue;
    SESpace* space = e->GetLeftSpace() ? e->GetLeftSpace() : e->GetRightSpace();
    if (!space || !SpcIfCalcWinRatio(*space))
      continue;
    const int storey = e->GetStorey() ? e->GetStorey()->GetStoreyIndex() : 0;
    AddWindowGroup(groups, e->GetHeight(), e->GetWidth(), e->GetBaseArea(), storey);
  }
}

namespace {

struct SSizeKey {
  std::string key;
  int orient = -1;
  const char* rest = nullptr;
  bool opening = false;
};

// Group key, "_" and the optional orientation word; false when the key is missing or open.
bool ParseGroupPart(const char* p, SSizeKey& k) {
  const char* end = std::strchr(p, '_');
  if (!end || end == p)
    return false;
  k.key.assign(p, end);
  p = end + 1;
  k.orient = ParseOrientWord(p);
  k.rest = p;
  k.opening = k.key.find("窗") != std::string::npos || k.key.find("门") != std::string::npos;
  return true;
}

// The cached groups of the pair, built on first demand; null when the collection gave nothing.
const std::vector<CSizeGroup>* Groups(SEBuilding* building, const SSizeKey& k) {
  CSizeGroupCache* c = FindGroupCache(g_lstSizeGroups, k.key, k.orient);
  if (!c) {
    c = &g_lstSizeGroups.emplace_back();
    c->key = k.key;
    c->orient = k.orient;
    SCalMeanValue items;
    DStack<TMatStruct> used;
    if (GetStructDatByKey(building, k.key.c_str(), items, used, static_cast<Vesk::OrientType>(k.orient), false) !=
        0) {
      items.SortByWeight();
      if (k.opening)
        AddWindowGroups(c->groups, items);
      else
        AddWallWindowGroups(c->groups, items);
      c->built = true;
    }
  }
  return c->built ? &c->groups : nullptr;
}

std::string Width(const CSizeGroup& g, bool opening) {
  return opening ? StrFormat("=%g", g.second) : StrFormat("=%g*%d", g.second, g.count);
}

std::string PerStorey(const CSizeGroup& g) {
  const size_t n = std::max<size_t>(g.storeys.size(), 1);
  return DoubleToStr(static_cast<double>(g.count) / static_cast<double>(n), 3, true);
}

// The value of one group's attribute; false for an attribute of no row.
bool GroupValue(const CSizeGroup& g, bool opening, const char* attr, std::string& text) {
  const char* a = attr;
  if (MatchPrefix(a, "长度") || MatchPrefix(a, "高度"))
    text = StrFormat("%g", g.first);
  else if (MatchPrefix(a, "宽度"))
    text = Width(g, opening);
  else if (MatchPrefix(a, "每层数量"))
    text = PerStorey(g);
  else if (MatchPrefix(a, "层数"))
    text = StrFormat("%d", static_cast<int>(g.storeys.size()));
  else if (MatchPrefix(a, "窗面积"))
    text = StrFormat("%g", g.area);
  else
    return false;
  return true;
}

} // namespace

bool GetSizeKeyValue(SEBuilding* building, const std::string& keyword, std::string& text) {
  text.clear();
  const char* p = keyword.c_str();
  SSizeKey k;
  if (!building || !MatchPrefix(p, "尺寸_") || !ParseGroupPart(p, k))
    return false;
  p = k.rest;
  int r = 0;
  if (std::isdigit(static_cast<unsigned char>(*p))) {
    if (p[1] != '_')
      return false;
    r = *p - '0';
    p += 2;
  }
  const int n = k.opening ? 9 : 7;
  const std::vector<CSizeGroup>* groups = Groups(building, k);
  const int g = groups ? static_cast<int>(groups->size()) : 0;
  if (g == 0 || r > g)
    return true;
  const char* a = p;
  if (r == 0) {
    if (!MatchPrefix(a, "窗面积")) {
      AfxMessageBox(("无法识别的关键字：" + keyword).c_str(), MB_ICONSTOP);
      return false;
    }
    text = StrFormat("%g", SumGroupArea(*groups));
    return true;
  }
  if (r < n || (r == n && g == n))
    return GroupValue((*groups)[r - 1], k.opening, p, text) || (text.clear(), false);
  if (r > n)
    return true;
  // Row n stands for the groups from the n-th to the last.
  double sum = 0.0, area = 0.0;
  for (int i = n - 1; i < g; ++i) {
    const CSizeGroup& grp = (*groups)[i];
    sum += grp.count * grp.first * grp.second;
    area += grp.area;
  }
  if (MatchPrefix(a, "长度") || MatchPrefix(a, "高度"))
    text = StrFormat("%g", sum);
  else if (MatchPrefix(a, "宽度") || MatchPrefix(a, "每层数量") || MatchPrefix(a, "层数"))
    text = "1";
  else if (MatchPrefix(a, "窗面积"))
    text = StrFormat("%g", area);
  else
    return false;
  return true;
}

bool GetSizeKeyList(SEBuilding* building, const std::string& keyword, std::vector<std::string>& values,
                    int& sheet, int& row, int& column) {
  values.clear();
  const char* p = keyword.c_str();
  SSizeKey k;
  if (!building || !MatchPrefix(p, "多尺寸_") || !ParseGroupPart(p, k))
    return false;
  int m = 0;
  std::string attr;
  if (!ParseListKeyTail(k.rest, sheet, row, column, m, attr))
    return false;
  const std::vector<CSizeGroup>* groups = Groups(building, k);
  if (!groups)
    return true;
  const int l = std::min(m, static_cast<int>(groups->size()));
  for (int i = 0; i < l; ++i) {
    const CSizeGroup& g = (*groups)[i];
    if (attr == "长度" || attr == "高度")
      values.push_back(StrFormat("%g", g.first));
    else if (attr == "宽度")
      values.push_back(Width(g, k.opening));
    else if (attr == "每层数量")
      values.push_back(PerStorey(g));
    else if (attr == "层数")
      values.push_back(StrFormat("%d", static_cast<int>(g.storeys.size())));
  }
  return true;
}
