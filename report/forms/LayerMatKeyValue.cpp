// LayerMatKeyValue.cpp - the layer-material keywords of the review forms ("保温材料-", "承重材料-"):
// the insulation or load-bearing layer of the largest external-wall, roof or overhanging-floor
// construction, by its material, area, thickness or conductivity.
#include "forms/KeyFamilies.h"

#include "draftkernel/Ftoa.h"

#include "forms/CRptEnergyData.h"

#include "library/TMatLayer.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "model/ModelModes.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "settings/CVesStdSetting.h"

#include "base/StrFormat.h"

namespace {

enum class Part { kWall, kRoof, kFloor };
enum class Attr { kKind, kArea, kThick, kCond };

// The attribute of a wall: it ends the keyword or takes the orientation suffix.
bool ParseWallAttr(const std::string& rest, Attr& attr, int& o) {
  static const struct {
    const char* word;
    Attr attr;
  } kAttrs[] = {{"种类", Attr::kKind}, {"面积", Attr::kArea}, {"厚度", Attr::kThick}, {"导热系数", Attr::kCond}};
  for (const auto& a : kAttrs)
    if (ParseOrientedKey(rest, a.word, o)) {
      attr = a.attr;
      return true;
    }
  return false;
}

// The attribute of a roof or a floor: prefixes, the conductivity as for walls.
bool ParseFlatAttr(const std::string& rest, Attr& attr) {
  const char* p = rest.c_str();
  if (MatchPrefix(p, "种类"))
    attr = Attr::kKind;
  else if (MatchPrefix(p, "面积"))
    attr = Attr::kArea;
  else if (MatchPrefix(p, "厚度"))
    attr = Attr::kThick;
  else {
    int unused = -1;
    if (!ParseOrientedKey(rest, "导热系数", unused))
      return false;
    attr = Attr::kCond;
  }
  return true;
}

} // namespace

bool GetLayerMatKeyValue(SEBuilding* building, const std::string& keyword, std::string& text) {
  text.clear();
  const char* p = keyword.c_str();
  bool insulation = false;
  if (MatchPrefix(p, "保温材料-"))
    insulation = true;
  else if (!MatchPrefix(p, "承重材料-"))
    return false;
  Part part;
  if (MatchPrefix(p, "外墙-"))
    part = Part::kWall;
  else if (MatchPrefix(p, "屋顶-"))
    part = Part::kRoof;
  else if (MatchPrefix(p, "挑空楼板-"))
    part = Part::kFloor;
  else
    return false;
  const std::string rest(p);
  Attr attr;
  int o = -1;
  if (part == Part::kWall ? !ParseWallAttr(rest, attr, o) : !ParseFlatAttr(rest, attr))
    return false;
  if (!building)
    return false;

  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  const bool slabs = part == Part::kFloor ? std.IsBayBottomBoard() : std.IsBayBoards();
  CModelModeGuard slab(g_iBaySlabMode, slabs ? 1 : 0);
  SCalMeanValue acc;
  switch (part) {
  case Part::kWall:
    building->GetExtWallK(acc, static_cast<Vesk::OrientType>(o));
    acc.SumList(false, true);
    break;
  case Part::kRoof:
    building->GetExtWallK(acc, Vesk::kUp);
    acc.SumList(false, false);
    break;
  case Part::kFloor:
    building->GetExtWallK(acc, Vesk::kDown);
    acc.SumList(false, false);
    break;
  }
  const SCalItem* largest = nullptr;
  for (int i = 0; i < acc.Length(); ++i)
    if (!largest || acc[i]->m_dWeight > largest->m_dWeight)
      largest = acc[i];
  if (!largest)
    return false;
  if (attr == Attr::kArea) {
    text = ftoa(largest->m_dWeight, 2);
    return true;
  }
  TMatStruct* st = GetCurStruct(largest->m_iStructId);
  TMatLayer* layer = st ? (insulation ? st->GetMinCondLay() : st->GetMaxThickLay()) : nullptr;
  if (!layer)
    return false;
  if (attr == Attr::kThick) {
    text = StrFormat("%d", layer->GetThick());
    return true;
  }
  const TMaterial* m = layer->GetMaterial();
  if (!m)
    return false;
  text = attr == Attr::kCond ? ftoa(m->GetConductivity(), 3) : m->GetName();
  return true;
}
