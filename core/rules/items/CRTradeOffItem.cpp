// CRTradeOffItem.cpp - the performance trade-off item: its reference values and the derivation of
// the reference building.
#include "rules/items/CRTradeOffItem.h"

#include "rules/items/CRRefBuildingItem.h"

#include "model/SEBuilding.h"

#include "settings/DornOptionQueries.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CRTradeOffItem, CObject)

namespace {

// The reference values: key and default. Negative days and "not above -1" electricity limits mean
// "take the city's value"; a coal limit below 0.000001 is computed.
struct SRefValue {
  const char* key;
  double def;
};
constexpr SRefValue kRefValues[CRTradeOffItem::kRefValueCount] = {
    {"室内计算温度", 16.0},     {"采暖期平均外温", -1000},   {"采暖期天数", -1},
    {"限值-耗热量指标", 0},     {"限值-耗煤量指标", 0},       {"空气密度", 0},
    {"限值-空调年耗电量", -1000}, {"限值-采暖年耗电量", -1000}, {"建筑能耗限值", 0},
};

} // namespace

CRTradeOffItem::CRTradeOffItem() {
  for (int i = 0; i < kRefValueCount; ++i)
    m_refValues[i] = kRefValues[i].def;
  const TWorkSet* ws = GetCurWorkSetPtr();
  m_iShowEnSavingRate = ws && ws->DoDoeCalcToltalEnergy() ? 1 : 0;
}

double* CRTradeOffItem::Lookup(const char* key) {
  if (!key)
    return nullptr;
  for (int i = 0; i < kRefValueCount; ++i)
    if (std::strcmp(kRefValues[i].key, key) == 0)
      return &m_refValues[i];
  return nullptr;
}

bool CRTradeOffItem::GetRefBudPtr() {
  for (int i = 0; i < m_children.Length(); ++i)
    if (auto* ref = dynamic_cast<CRRefBuildingItem*>(&m_children[i])) {
      m_pRefBud = ref;
      return true;
    }
  return false;
}

bool CRTradeOffItem::InstallRefBud(SEBuilding& building) {
  if (!GetRefBudPtr())
    return false;
  CRRefBuildingItem& ref = *m_pRefBud;
  // A reference building with a working set of its own (not the drawing's) is computed without the
  // environment's shading, as the standard's reference building has none.
  TWorkSet* ws = building.GetWorkSet();
  if (ws && ws != GetCurWorkSetPtr())
    ws->SetUseEnvShading(false);
  if (!building.Init2RefBuilding(ref.GetClearAllHeatBridge(), ref.GetDeleteAllShading()))
    return false;
  CRVarableList vars;
  AppendParameters(vars);
  ref.AttrLimitVar2Value(vars);
  ref.ModShapeCoef(building);
  ref.ModWinRatio(building);
  if (!ref.EvaluateAttrib(building) || !ref.InitAttribs())
    return false;
  ref.SetThermProp(building);
  ref.SetThermPropEx(building);
  return true;
}

bool CRTradeOffItem::InstallRefBud(const SEBuilding& design, SEBuilding& ref, TWorkSet& workSet) {
  if (const TWorkSet* designSet = design.GetWorkSet())
    workSet = *designSet;
  design.CopyTo(ref);
  ref.SetWorkSet(&workSet);
  if (!IsRefBudEnclosureFromDesigned()) {
    if (!InstallRefBud(ref))
      return false;
    workSet.SetUseEnvShading(false);
  }
  workSet.PurgeStructsAndMats(ref);
  return true;
}
