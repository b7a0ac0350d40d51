// StructKeyValue.cpp - the construction keywords of the review forms ("构造_"): a construction of a
// group chosen by orientation and rank, its own figures, its insulation, load-bearing or
// self-insulating layer, or a layer by index, and the material composition text.
#include "forms/KeyFamilies.h"

#include "draftkernel/Ftoa.h"

#include "forms/CRptEnergyData.h"

#include "library/CompareFloat.h"
#include "library/TMatLayer.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "library/TStructLib.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "model/SEWindow.h"
#include "records/SEExtShading.h"
#include "rules/items/GetStructDatByKey.h"
#include "settings/CVesStdSetting.h"
#include "settings/CWinStructTrans.h"
#include "settings/TWorkSet.h"

#include "foundation/DStack.h"

#include "base/StrFormat.h"

#include <cctype>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr const char* kPlaceholder = "－－";

// The layer figures of an attribute; the text stays as it was when none applies.
void LayerValue(const TMatLayer& layer, const char* rest, std::string& text) {
  const char* p = rest;
  if (const TMaterial* m = layer.GetMaterial()) {
    if (MatchPrefix(p, "名称"))
      text = m->GetName();
    else if (MatchPrefix(p, "导热系数修正后"))
      text = ftoa(layer.AdjConductivity(), 3);
    else if (MatchPrefix(p, "导热系数"))
      text = ftoa(m->GetConductivity(), 3);
    else if (MatchPrefix(p, "热阻"))
      text = ftoa(layer.CalcR(), 3);
    else if (MatchPrefix(p, "蒸汽渗透阻"))
      text = ftoa(layer.CalcH(), 2);
    else if (MatchPrefix(p, "密度"))
      text = ftoa(m->GetDensity(), 1);
    else if (MatchPrefix(p, "比热容"))
      text = ftoa(m->GetSpecificHeat(), 1);
    else if (MatchPrefix(p, "蓄热系数"))
      text = ftoa(m->GetHeatStoreCoef(), 3);
  }
  if (text != kPlaceholder)
    return;
  p = rest;
  if (MatchPrefix(p, "修正系数"))
    text = ftoa(layer.GetAdjust(), 2);
  else if (MatchPrefix(p, "厚度名称")) {
    if (const TMaterial* m = layer.GetMaterial())
      text = StrFormat("%dmm%s", layer.GetThick(), m->GetName().c_str());
  } else if (MatchPrefix(p, "厚度"))
    text = StrFormat("%d", layer.GetThick());
}

// How a layer selector came out.
enum class Pick { kLayer, kEmpty, kFalse, kTrueNoText };

Pick PickInsulation(TMatStruct& st, bool strict, TMatLayer*& layer) {
  const double r0 = CVesStdSetting::g_stdSet.GetHeatConJudge().m_dMinHeatInsR;
  TMatLayer* maxR = st.GetMatMaxRLay();
  TMatLayer* maxW = st.GetMatMaxWLay();
  TMatLayer* cand = nullptr;
  if (maxR != maxW)
    cand = maxR;
  else if (TMatLayer* minL = st.GetMinCondLay(); minL != maxW)
    cand = minL;
  const bool below = cand && CompareFullValue(cand->CalcR(), r0) < 0;
  if (strict) {
    if (!cand)
      return Pick::kFalse;
    if (below)
      return Pick::kTrueNoText;
    layer = cand;
    return Pick::kLayer;
  }
  if (cand && !below) {
    layer = cand;
    return Pick::kLayer;
  }
  if (maxR != maxW)
    return Pick::kFalse;
  layer = maxR; // the wall insulates itself
  return layer ? Pick::kLayer : Pick::kEmpty;
}

// The shading forms of the windows of a group and orientation, heaviest first.
std::vector<std::pair<std::string, double>> ShadingForms(SEBuilding* building, const std::string& key, int o) {
  std::vector<std::pair<std::string, double>> forms;
  SCalMeanValue items;
  DStack<TMatStruct> used;
  GetStructDatByKey(building, key.c_str(), items, used, static_cast<Vesk::OrientType>(o), false);
  for (int i = 0; i < items.Length(); ++i) {
    const SCalItem& item = *items[i];
    SEEnclosure* e = item.m_pElement;
    if (!e || !e->IsWindow())
      continue;
    const auto* win = dynamic_cast<const SEWindow*>(e);
    const SEExtShading* shade = win ? win->GetShading() : nullptr;
    if (!shade || shade->Name.empty())
      continue;
    auto it = forms.begin();
    while (it != forms.end() && it->first != shade->Name)
      ++it;
    if (it == forms.end())
      forms.emplace_back(shade->Name, item.m_dWeight);
    else
      it->second += item.m_dWeight;
  }
  // Stable: weights within 1e-6 keep their order.
  for (size_t i = 1; i < forms.size(); ++i)
    for (size_t j = i; j > 0 && forms[j].second - forms[j - 1].second > 1e-6; --j)
      std::swap(forms[j], forms[j - 1]);
  return forms;
}

} // namespace

bool FormatLayerList(const TMatStruct& construction, std::string& text, bool multiLine) {
  text.clear();
  bool any = false;
  const TMultiMat& layers = construction.GetLayers();
  for (long i = 0; i < layers.GetLength(); ++i) {
    const TMatLayer& layer = const_cast<TMultiMat&>(layers)[i];
    const TMaterial* m = layer.GetMaterial();
    if (!m)
      continue;
    if (any)
      text += multiLine ? "\r\n" : "＋";
    text += m->GetName() + "（" + std::to_string(layer.GetThick()) + "mm）";
    any = true;
  }
  return any;
}

bool GetStructKeyValue(SEBuilding* building, const std::string& keyword, std::string& text) {
  text.clear();
  const char* p = keyword.c_str();
  if (!building || !MatchPrefix(p, "构造_"))
    return false;
  const char* end = std::strchr(p, '_');
  if (!end || end == p)
    return false;
  const std::string key(p, end);
  p = end + 1;
  const int o = ParseOrientWord(p);
  int c = 0;
  if (std::isdigit(static_cast<unsigned char>(*p))) {
    if (p[1] != '_')
      return false;
    c = *p - '0';
    p += 2;
  }
  SCalMeanValue items;
  DStack<TMatStruct> used;
  if (GetStructDatByKey(building, key.c_str(), items, used, static_cast<Vesk::OrientType>(o), true) == 0)
    return true;
  items.SortByWeight();
  TWorkSet* ws = building->GetWorkSet();
  if (!ws)
    return false;
  std::vector<TMatStruct*> list;
  for (int i = 0; i < used.Length(); ++i)
    list.push_back(used[i]);
  for (int i = 0; i < items.Length(); ++i)
    if (TMatStruct* st = ws->m_structLib.GetStruct(items[i]->m_iStructId, nullptr))
      list.push_back(st);
  if (c >= static_cast<int>(list.size()))
    return true;
  TMatStruct& st = *list[c];

  text = kPlaceholder;
  const char* rest = p;
  const char* a = p;
  auto pickThen = [&](Pick pick, TMatLayer* layer) {
    switch (pick) {
    case Pick::kLayer:
      LayerValue(*layer, a, text);
      return true;
    case Pick::kEmpty:
    case Pick::kTrueNoText:
      text.clear();
      return true;
    case Pick::kFalse:
      break;
    }
    return false;
  };
  TMatLayer* layer = nullptr;
  if (MatchPrefix(a, "保温材料_")) {
    const Pick pick = PickInsulation(st, false, layer);
    if (!pickThen(pick, layer))
      return text.clear(), false;
  } else if (MatchPrefix(a, "保温材料0_")) {
    const Pick pick = PickInsulation(st, true, layer);
    if (!pickThen(pick, layer))
      return text.clear(), false;
  } else if (MatchPrefix(a, "承重材料_")) {
    layer = st.GetMatMaxWLay();
    pickThen(layer ? Pick::kLayer : Pick::kEmpty, layer);
  } else if (MatchPrefix(a, "自保温材料_")) {
    layer = st.GetMatMaxRLay();
    const Pick pick = layer != st.GetMatMaxWLay() ? Pick::kFalse : layer ? Pick::kLayer : Pick::kEmpty;
    if (!pickThen(pick, layer))
      return text.clear(), false;
  } else if (MatchPrefix(a, "名称"))
    text = st.GetName();
  else if (MatchPrefix(a, "K") || MatchPrefix(a, "传热系数"))
    text = StrFormat("%.3g", st.GetUValue(0));
  else if (MatchPrefix(a, "R") || MatchPrefix(a, "热阻"))
    text = StrFormat("%.3g", st.CalcCheckR());
  else if (MatchPrefix(a, "D") || MatchPrefix(a, "热惰性指标"))
    text = StrFormat("%.3g", st.GetDValue());
  else if (MatchPrefix(a, "SCg") || MatchPrefix(a, "玻璃遮阳系数")) {
    if (const CWinStructTrans* trans = ws->GetWinStructTrans(st.GetId()))
      text = StrFormat("%.3g", trans->CalcGlsScValue(st.GetSC()));
  } else if (MatchPrefix(a, "SC") || MatchPrefix(a, "遮阳系数"))
    text = StrFormat("%.3g", st.GetSC());
  else if (MatchPrefix(a, "可见光透射比")) {
    if (const CWinStructTrans* trans = ws->GetWinStructTrans(st.GetId()))
      text = StrFormat("%.3g", trans->m_dTrans);
  } else if (MatchPrefix(a, "材料组成"))
    FormatLayerList(st, text, false);
  else if (MatchPrefix(a, "多行材料组成"))
    FormatLayerList(st, text, true);
  else if (MatchPrefix(a, "面积")) {
    if (c < items.Length())
      text = ftoa(items[c]->m_dWeight, 2); // two significant digits gave 1.3e+02 for 131.2 m²
  } else if (MatchPrefix(a, "厚度"))
    text = StrFormat("%d", st.GetTotalThickness());
  else if (MatchPrefix(a, "遮阳形式")) {
    const auto forms = ShadingForms(building, key, o);
    if (c >= static_cast<int>(forms.size()))
      return text.clear(), false;
    text = forms[c].first;
  }

  if (text == kPlaceholder) {
    if (std::isdigit(static_cast<unsigned char>(*rest))) {
      if (rest[1] != '_')
        return text.clear(), false;
      const long index = *rest - '0';
      if (index < st.GetLayers().GetLength()) {
        LayerValue(st.GetLayers()[index], rest + 2, text);
        if (text == kPlaceholder)
          return text.clear(), false;
        return true;
      }
    }
    text.clear();
  }
  return true;
}
