// WallWinKeyValue.cpp - the wall and window keywords of the review forms by orientation: the concrete
// walls and beams, the plaster, the masonry walls by rank and the windows by rank with their slab
// shading, each name with an optional orientation in front ("东向砌墙面积1").
#include "forms/KeyFamilies.h"

#include "library/TMatLayer.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "model/SCalItem.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "model/SEWindow.h"
#include "records/SEExtShading.h"

#include "base/StrFormat.h"

#include <functional>

namespace {

// Numbers are written above this; whole numbers from 1.
constexpr double kMinValue = 0.0001;

// The item of that rank: rank 0 the heaviest (the first of equal ones), then the next; weights of
// -1 or less never count. Null when there is none.
const SCalItem* ItemOfRank(SCalMeanValue& list, int rank) {
  list.SortByWeight();
  for (int i = 0; i < list.Length(); ++i) {
    if (list[i]->m_dWeight <= -1.0)
      continue;
    if (rank-- == 0)
      return list[i];
  }
  return nullptr;
}

TMatLayer* ThickestLayer(const SCalItem* item) {
  TMatStruct* st = item ? GetCurStruct(item->m_iStructId) : nullptr;
  return st ? st->GetMaxThickLay() : nullptr;
}

void PutNumber(std::string& text, const char* format, double v) {
  if (v > kMinValue)
    text = StrFormat(format, v);
}

void PutWhole(std::string& text, int v) {
  if (v >= 1)
    text = StrFormat("%d", v);
}

// The wall items of one orientation sorted into concrete, beams and masonry, and the windows;
// each list summed up by construction and item type.
struct SWallWinLists {
  SCalMeanValue walls;
  SCalMeanValue concrete;
  SCalMeanValue girders;
  SCalMeanValue masonry;
  SCalMeanValue windows;
  bool wallsMade = false;
  bool windowsMade = false;
};

bool IsConcreteItem(const SCalItem& item) {
  if (IsItemKind3Or4(item))
    return false;
  if (item.IsColu())
    return true;
  const TMatLayer* layer = ThickestLayer(&item);
  const TMaterial* m = layer ? layer->GetMaterial() : nullptr;
  return m && IsConcreteText(m->GetName());
}

void MakeWalls(const SEBuilding& building, int o, SWallWinLists& lists) {
  if (lists.wallsMade)
    return;
  lists.wallsMade = true;
  building.GetExtWallK(lists.walls, static_cast<Vesk::OrientType>(o));
  for (int i = 0; i < lists.walls.Length(); ++i) {
    const SCalItem& item = *lists.walls[i];
    SCalMeanValue& target = IsItemKind3Or4(item) ? lists.girders
                            : IsConcreteItem(item) ? lists.concrete
                                                   : lists.masonry;
    target.Append(item.Clone());
  }
  lists.walls.SumList(false, true);
  lists.concrete.SumList(false, true);
  lists.girders.SumList(false, true);
  lists.masonry.SumList(false, true);
}

void MakeWindows(const SEBuilding& building, int o, SWallWinLists& lists) {
  if (lists.windowsMade)
    return;
  lists.windowsMade = true;
  building.GetWinKSC(lists.windows, 1, static_cast<Vesk::OrientType>(o), 1);
  lists.windows.SumList(false, true);
}

// The plaster: the first layer of the heaviest wall's construction whose material is not ignored.
const TMatLayer* PlasterLayer(SWallWinLists& lists) {
  const SCalItem* item = ItemOfRank(lists.walls, 0);
  TMatStruct* st = item ? GetCurStruct(item->m_iStructId) : nullptr;
  if (!st)
    return nullptr;
  TMultiMat& layers = st->GetLayers();
  for (long i = 0; i < layers.GetLength(); ++i) {
    const TMaterial* m = layers[i].GetMaterial();
    if (m && !m->IsIgnored())
      return &layers[i];
  }
  return nullptr;
}

// The slab shading of the window an item was made from; null for other items and devices.
const SEExtShading* ShadingOf(const SCalItem& item, SEWindow*& window) {
  window = item.m_pElement ? dynamic_cast<SEWindow*>(item.m_pElement) : nullptr;
  const SEExtShading* shade = window ? window->GetShading() : nullptr;
  return shade && shade->GetShadingType() != SEExtShading::kNone ? shade : nullptr;
}

const SEExtShading* SlabOf(const SCalItem& item) {
  SEWindow* window = nullptr;
  const SEExtShading* shade = item.m_iType == SCalItem::kElement ? ShadingOf(item, window) : nullptr;
  return shade && shade->GetShadingType() == SEExtShading::kSlab ? shade : nullptr;
}

using NoRankValue = std::function<void(SWallWinLists&, std::string&)>;
using RankValue = std::function<void(SWallWinLists&, int, std::string&)>;

// A value of the thickest layer of the construction of the masonry item of that rank.

void MasonryValue(SWallWinLists& lists, int rank, const std::function<void(const TMatLayer&, const TMaterial&)>& put) {
  const SCalItem* item = ItemOfRank(lists.masonry, rank);
  const TMatLayer* layer = ThickestLayer(item);
  const TMaterial* m = layer ? layer->GetMaterial() : nullptr;
  if (m)
    put(*layer, *m);
}

} // namespace

bool GetWallWinKeyValue(SEBuilding* building, const std::string& keyword, std::string& text) {
  text.clear();
  if (!building)
    return false;
  static const struct {
    const char* word;
    int code;
  } kPrefixes[] = {{"东向", 0}, {"南向", 1}, {"西向", 2}, {"北向", 3}, {"", -1}};
  static const char* const kSuffixes[] = {"", "1", "2"};

  // Which table entry and orientation the keyword names, tables and names in their order.
  auto find = [&](const char* name, int ranks, int& o, int& rank) {
    for (const auto& p : kPrefixes)
      for (int r = 0; r < ranks; ++r)
        if (keyword == std::string(p.word) + name + kSuffixes[r]) {
          o = p.code;
          rank = r;
          return true;
        }
    return false;
  };

  SWallWinLists lists;
  std::string& t = text;
  const SEBuilding& b = *building;

  const std::pair<const char*, NoRankValue> concrete[] = {
      {"砼墙面积", [](SWallWinLists& l, std::string& s) { PutNumber(s, "%.2f", l.concrete.CalTotalWeight()); }},
      {"砼墙厚度",
       [](SWallWinLists& l, std::string& s) {
         if (const TMatLayer* layer = ThickestLayer(ItemOfRank(l.concrete, 0)))
           PutWhole(s, layer->GetThick());
       }},
      {"砼梁面积", [](SWallWinLists& l, std::string& s) { PutNumber(s, "%.2f", l.girders.CalTotalWeight()); }},
      {"砼梁厚度",
       [](SWallWinLists& l, std::string& s) {
         if (const TMatLayer* layer = ThickestLayer(ItemOfRank(l.girders, 0)))
           PutWhole(s, layer->GetThick());
       }},
      {"抹灰材料",
       [](SWallWinLists& l, std::string& s) {
         if (const TMatLayer* layer = PlasterLayer(l))
           s = layer->GetMaterial()->GetName();
       }},
      {"抹灰材料厚度",
       [](SWallWinLists& l, std::string& s) {
         if (const TMatLayer* layer = PlasterLayer(l))
           PutWhole(s, layer->GetThick());
       }},
  };
  int o = -1, rank = 0;
  for (const auto& [name, value] : concrete)
    if (find(name, 1, o, rank)) {
      MakeWalls(b, o, lists);
      value(lists, t);
      return true;
    }

  const std::pair<const char*, RankValue> masonry[] = {
      {"砌墙面积",
       [](SWallWinLists& l, int r, std::string& s) {
         if (const SCalItem* item = ItemOfRank(l.masonry, r))
           PutNumber(s, "%.1f", item->m_dWeight);
       }},
      {"墙材品种",
       [](SWallWinLists& l, int r, std::string& s) {
         MasonryValue(l, r, [&s](const TMatLayer&, const TMaterial& m) { s = m.GetName(); });
       }},
      {"墙材厚度",
       [](SWallWinLists& l, int r, std::string& s) {
         MasonryValue(l, r, [&s](const TMatLayer& layer, const TMaterial&) { PutWhole(s, layer.GetThick()); });
       }},
      {"墙材密度",
       [](SWallWinLists& l, int r, std::string& s) {
         MasonryValue(l, r, [&s](const TMatLayer&, const TMaterial& m) { PutNumber(s, "%.1f", m.GetDensity()); });
       }},
      {"墙材导热系数",
       [](SWallWinLists& l, int r, std::string& s) {
         MasonryValue(l, r, [&s](const TMatLayer&, const TMaterial& m) { PutNumber(s, "%.3f", m.GetConductivity()); });
       }},
  };
  for (const auto& [name, value] : masonry)
    if (find(name, 2, o, rank)) {
      MakeWalls(b, o, lists);
      value(lists, rank, t);
      return true;
    }

  // The window tables' values of one item.
  using WinValue = std::function<void(const SCalItem&, std::string&)>;
  auto dimension = [](double SSlabShading::*field) {
    return WinValue([field](const SCalItem& item, std::string& s) {
      if (const SEExtShading* shade = SlabOf(item))
        PutNumber(s, "%.0f", shade->Slab.*field * 1000.0);
    });
  };
  auto coefficient = [](bool horizontal) {
    return WinValue([horizontal](const SCalItem& item, std::string& s) {
      SEWindow* w = nullptr;
      if (const SEExtShading* shade = ShadingOf(item, w)) {
        const double width = w->GetWidth(), height = w->GetHeight(), azimuth = w->GetAzimuth();
        const double sc = horizontal ? shade->GetHSc(width, height, azimuth) : shade->GetVSc(width, height, azimuth);
        PutNumber(s, "%.3f", sc);
      }
    });
  };
  const std::pair<const char*, WinValue> windows[] = {
      {"外窗类型",
       [](const SCalItem& item, std::string& s) {
         if (const TMatStruct* st = GetCurStruct(item.m_iStructId))
           s = st->GetName();
       }},
      {"外窗面积", [](const SCalItem& item, std::string& s) { PutNumber(s, "%.1f", item.m_dWeight); }},
      {"外窗遮阳系数",
       [](const SCalItem& item, std::string& s) {
         if (TMatStruct* st = GetCurStruct(item.m_iStructId))
           PutNumber(s, "%.3f", st->GetSC());
       }},
      {"水平外挑A", dimension(&SSlabShading::Ah)},
      {"水平垂直距离B", dimension(&SSlabShading::Eh)},
      {"水平遮阳系数", coefficient(true)},
      {"垂直水平A", dimension(&SSlabShading::Av)},
      {"垂直水平距离B", dimension(&SSlabShading::Ev)},
      {"垂直遮阳系数", coefficient(false)},
      {"外窗夏季外遮阳系数",
       [](const SCalItem& item, std::string& s) { PutNumber(s, "%.3f", item.GetValueSCw()); }},
  };
  for (const auto& [name, value] : windows)
    if (find(name, 3, o, rank)) {
      MakeWindows(b, o, lists);
      if (const SCalItem* item = ItemOfRank(lists.windows, rank))
        value(*item, t);
      return true;
    }
  return false;
}
