// CRptEnergyDataEnvelope.cpp - the envelope keywords of the review forms by orientation (window,
// openable and envelope areas, infill walls and thermal bridges), stored results by display name,
// the energy-calculation attributes, the plant names and the worst seal levels of the windows.
#include "forms/CRptEnergyData.h"

#include "draftkernel/Ftoa.h"

#include "forms/CWorstOpenRoom.h"
#include "forms/KeyFamilies.h"
#include "forms/CWorstShadeWin.h"
#include "forms/CWorstWinRoom.h"

#include "app/CurWorkSet.h"
#include "library/CompareFloat.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "rules/framework/CReportRule.h"
#include "rules/items/CRWinRatioItem.h"
#include "rules/means/WallBridgeTreatment.h"
#include "settings/CDornOptions.h"
#include "settings/COpeningType.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"
#include "simulation/SimSetupFuncs.h"

#include "draftkernel/XStringList.h"

#include "base/StrFormat.h"

#include <cmath>
#include <cstring>
#include <optional>

namespace {

constexpr double kMinEnvelopeArea = 0.001;

// The construction groups of the thermal-bridge parts of an external wall.
constexpr const char* kBridgeGroups[] = {"梁柱", "热桥梁", "热桥板"};

enum class WallPart { kInfill, kBridge };

// 1 a thermal-bridge construction, 0 another one, -1 none of that id in the library.
int BridgeConstruction(TStructLib& lib, int id) {
  for (const char* group : kBridgeGroups)
    if (lib.GetStruct(id, group))
      return 1;
  return lib.GetStruct(id, nullptr) ? 0 : -1;
}

// The external walls of the orientation, condensed, without the other part; items without a
// construction stay in both.
void CollectWallPart(SEBuilding& building, int orient, WallPart part, SCalMeanValue& acc) {
  building.GetExtWallK(acc, static_cast<Vesk::OrientType>(orient));
  acc.SumList(false, false);
  TWorkSet* ws = building.GetWorkSet() ? building.GetWorkSet() : GetCurWorkSet();
  if (!ws)
    return;
  for (int i = acc.Length() - 1; i >= 0; --i) {
    const int bridge = BridgeConstruction(ws->m_structLib, acc[i]->m_iStructId);
    if (bridge < 0)
      continue;
    if ((part == WallPart::kInfill) == (bridge == 1))
      acc.Remove(i);
  }
}

struct SSealKey {
  const char* keyword;
  int from, to; // storey numbers
  int kind;     // 0 windows, 1 curtain walls
  int figure;   // 0 the level, 1 per joint length, 2 per area
};

const SSealKey kSealKeys[] = {
    {"最不利外窗气密性等级", 1, 999, 0, 0},        {"最不利幕墙气密性等级", 1, 999, 1, 0},
    {"最不利外窗气密性等级1～9", 1, 9, 0, 0},     {"最不利外窗气密性等级10～", 10, 999, 0, 0},
    {"最不利外窗气密性等级1～6", 1, 6, 0, 0},     {"最不利外窗气密性等级7～", 7, 999, 0, 0},
    {"最不利外窗单位缝长指标1～9", 1, 9, 0, 1},   {"最不利外窗单位缝长指标10～", 10, 999, 0, 1},
    {"最不利外窗单位面积指标1～9", 1, 9, 0, 2},   {"最不利外窗单位面积指标10～", 10, 999, 0, 2},
};

} // namespace

bool MatchPrefix(const char*& cursor, const char* literal) {
  const size_t n = std::strlen(literal);
  if (std::strncmp(cursor, literal, n) != 0)
    return false;
  cursor += n;
  return true;
}

bool ParseOrientedKey(const std::string& keyword, const char* base, int& orient) {
  const char* p = keyword.c_str();
  if (!MatchPrefix(p, base))
    return false;
  orient = -1;
  if (*p == '\0')
    return true;
  if (!MatchPrefix(p, "-") && !MatchPrefix(p, "－"))
    return false;
  static const struct {
    const char* word;
    int code;
  } kWords[] = {{"东向", 0}, {"西向", 2}, {"南向", 1}, {"北向", 3}, {"平均", -1}};
  for (const auto& w : kWords)
    if (MatchPrefix(p, w.word)) {
      orient = w.code;
      return true; // what follows the orientation word plays no part
    }
  return false;
}

bool CRptEnergyData::ResolveWallMeanKey(const std::string& keyword, std::string& value) {
  if (keyword != "外墙K" || !m_pBuilding)
    return false;
  const std::optional<SWallBridgeTreatment> t = TreatBuildingWalls(*m_pBuilding);
  if (!t || (t->kind != SWallBridgeTreatment::kSimplified && t->kind != SWallBridgeTreatment::kNoFactor))
    return false;
  value = WallMeanKFigure(*t, GetKeyDecimals(keyword)) + "（" + t->note + "）";
  return true;
}

bool CRptEnergyData::ResolveEnvelopeKey(const std::string& keyword, std::string& value) {
  value.clear();
  int o = -1;
  auto area = [&value](double v) {
    if (v > kMinEnvelopeArea)
      value = ftoa(v, 2);
    return true;
  };
  if (m_pBuilding) {
    if (ParseOrientedKey(keyword, "外窗开启面积", o))
      return area(m_pBuilding->CalWinOpenArea(o));
    if (ParseOrientedKey(keyword, "外窗面积", o))
      return area(m_pBuilding->CalWinArea(o));
    if (ParseOrientedKey(keyword, "外窗开启比", o)) {
      const double win = m_pBuilding->CalWinArea(o);
      if (win > kMinEnvelopeArea)
        value = ftoa(m_pBuilding->CalWinOpenArea(o) / win, 2);
      return true;
    }
    if (ParseOrientedKey(keyword, "外围护面积", o))
      return area(m_pBuilding->CalEnvelopArea(o));
    const struct {
      const char* base;
      WallPart part;
      bool k;
    } walls[] = {{"填充外墙面积", WallPart::kInfill, false},
                 {"热桥面积", WallPart::kBridge, false},
                 {"填充外墙K", WallPart::kInfill, true},
                 {"热桥K", WallPart::kBridge, true}};
    for (const auto& w : walls)
      if (ParseOrientedKey(keyword, w.base, o)) {
        SCalMeanValue acc;
        CollectWallPart(*m_pBuilding, o, w.part, acc);
        return area(w.k ? acc.CalMeanValue() : acc.CalTotalWeight());
      }
    // The construction and layer-material families.
    if (keyword.starts_with("构造_") && GetStructKeyValue(m_pBuilding, keyword, value))
      return true;
    if (keyword.starts_with("尺寸_") && GetSizeKeyValue(m_pBuilding, keyword, value))
      return true;
    if (keyword.starts_with("线性热桥_") && GetBridgeKeyValue(m_pBuilding, keyword, value))
      return true;
    if ((keyword.starts_with("保温材料-") || keyword.starts_with("承重材料-")) &&
        GetLayerMatKeyValue(m_pBuilding, keyword, value))
      return true;
    value.clear();
  }
  double v = 0.0;
  // Stored results by display name ("能耗_..."); other keywords do not ask the engine.
  if (m_pBuilding && keyword.rfind("能耗_", 0) == 0 && GetResultByEnName(m_pBuilding, keyword.c_str(), v)) {
    value = ftoa(v, 2);
    return true;
  }
  int decimals = 2;
  if (m_pBuilding && m_pBuilding->CalcDornAttr(keyword, v, decimals)) {
    value = StrFormat("%g", v);
    return true;
  }
  if (m_pWorkSet) {
    const CDornOptions& opt = m_pWorkSet->m_dornOptions;
    if (keyword == "锅炉热效率﹪") {
      // The boiler efficiency of the design building's simulation parameters, as "锅炉热效率".
      const double efficiency = opt.SimuParaDesin.BE;
      if (efficiency > 0.001)
        value = StrFormat("%.2g%%", efficiency * 100.0);
      return true;
    }
    const struct {
      const char* keyword;
      std::string text;
    } names[] = {{"冷源类型Desin", opt.SimuParaDesin.GetColdSourceName()},
                 {"热源类型Desin", opt.SimuParaDesin.GetHeatSourceName()},
                 {"冷源类型Ref", opt.SimuParaRef.GetColdSourceName()},
                 {"热源类型Ref", opt.SimuParaRef.GetHeatSourceName()},
                 {"冷源效率名Desin", opt.SimuParaDesin.GetColdRateName()},
                 {"热源效率名Desin", opt.SimuParaDesin.GetHeatRateName()},
                 {"冷源效率名Ref", opt.SimuParaRef.GetColdRateName()},
                 {"热源效率名Ref", opt.SimuParaRef.GetHeatRateName()}};
    for (const auto& n : names)
      if (keyword == n.keyword) {
        value = n.text;
        return true;
      }
  }
  for (const SSealKey& s : kSealKeys) {
    if (keyword != s.keyword)
      continue;
    if (!m_pBuilding || !m_pWorkSet)
      return false;
    XStringList labels;
    m_pBuilding->GetExtWinLabels(s.from, s.to, labels);
    const COpeningType* worst = m_pWorkSet->GetWorstSeal(s.kind, labels);
    if (!worst)
      return false;
    const int level = worst->GetSealLevel() & 0xFF;
    if (s.figure == 0) {
      value = StrFormat("%d", level);
    } else {
      COpeningType fresh;
      fresh.SetSealLevel(level);
      value = ftoa(s.figure == 1 ? fresh.GetFlowPerLen() : fresh.GetFlowPerArea(), 1);
    }
    return true;
  }
  if (m_pBuilding && ResolveWorstCaseKey(keyword, value))
    return true;
  return false;
}

namespace {
// The review form's keyword of the worst bay of the window-to-wall ratios ("开间" first, so that the
// building's own attribute "最不利开间窗墙比", a figure without its place, does not answer it).
constexpr const char* kWorstBayKey = "开间最不利窗墙比";

// "0.42(西向 第1层 101, 限值0.35)" of the worst bay of the rule's window-ratio item; false when the
// rule has no such item judging bays.
bool WorstBayText(const CReportRule* rule, std::string& value) {
  if (!rule)
    return false;
  for (int i = 0; i < rule->m_items.Length(); ++i) {
    const auto* ratio = dynamic_cast<const CRWinRatioItem*>(&rule->m_items[i]);
    const CRBayWinRatioDat* bay = ratio ? ratio->GetWorstBay() : nullptr;
    if (!bay)
      continue;
    value = bay->RatioText() + "(" + bay->m_sOrient + " " + bay->Where() + ", 限值" + ftoa(bay->m_dLimit, bay->m_nPrec) +
            ")";
    return true;
  }
  return false;
}

bool JudgedFigureIn(XList<CReportItem>& items, const std::string& key, SJudgedFigure& figure) {
  for (int i = 0; i < items.Length(); ++i)
    if (items[i].GetJudgedFigure(key, figure) || JudgedFigureIn(items[i].GetChildren(), key, figure))
      return true;
  return false;
}

// Every figure the items judge, by attribute key (the first item's for a key judged twice).
void CollectJudgedFigures(XList<CReportItem>& items, std::map<std::string, SJudgedFigure>& figures) {
  for (int i = 0; i < items.Length(); ++i) {
    const CRItemAttribList& attribs = items[i].GetAttribs();
    for (int k = 0; k < attribs.Length(); ++k) {
      SJudgedFigure figure;
      if (!figures.count(attribs[k].m_sKey) && items[i].GetJudgedFigure(attribs[k].m_sKey, figure))
        figures[attribs[k].m_sKey] = figure;
    }
    CollectJudgedFigures(items[i].GetChildren(), figures);
  }
}
} // namespace

void CRptEnergyData::ReadFormRule() {
  if (m_bFormRuleRead || !m_pBuilding)
    return;
  m_bFormRuleRead = true;
  // A standard without a review-form rule file gives its forms the prescriptive check (the check list
  // they show is that one).
  CReportRuleScope scope;
  if (CVesStdSetting::g_stdSet.GetAuditRuleFile().empty() ? !InitReportRule(false) : !InitReportTableRule())
    return;
  scope.Get()->Evaluate(*m_pBuilding);
  CollectJudgedFigures(scope.Get()->m_items, m_formFigures);
  std::string bay;
  if (WorstBayText(scope.Get(), bay))
    m_formWorstBay = bay;
}

bool CRptEnergyData::GetJudgedFigureText(const std::string& key, double value, int decimals, std::string& text) {
  ReadFormRule();
  SJudgedFigure figure;
  if (const auto it = m_formFigures.find(key); it != m_formFigures.end())
    figure = it->second;
  else if (!m_pRule || !JudgedFigureIn(m_pRule->m_items, key, figure))
    return false;
  if (CompareFullValue(figure.value, value) != 0)
    return false;
  text = figure.Text(decimals);
  return true;
}

bool CRptEnergyData::ResolveWorstCaseKey(const std::string& keyword, std::string& value) {
  value.clear();
  const bool mainOnly = keyword.rfind("主要房间", 0) == 0;
  const std::string key = mainOnly ? keyword.substr(std::char_traits<char>::length("主要房间")) : keyword;
  auto figure = [&value](bool have, double v) {
    if (have)
      value = ftoa(v, 2);
    return true;
  };
  static const char* const kOpenKeys[] = {"最不利开启房间名称ogoh",   "最不利开启房间功能ogoh",
                                          "最不利开启房间可开启面积mc", "最不利开启房间地面面积",
                                          "最不利开启房间洞口面积mc",   "最不利开启房间开地比mc",
                                          "最不利开启房间开洞比mc"};
  for (int i = 0; i < 7; ++i) {
    if (key != kOpenKeys[i])
      continue;
    const CWorstOpenRoom worst(*m_pBuilding, mainOnly);
    const SESpace* room = worst.m_pRoom;
    switch (i) {
    case 0:
      if (room)
        value = "房间编号:" + room->GetCode();
      return true;
    case 1:
      if (room)
        value = room->GetUsage();
      return true;
    case 2: return figure(room, worst.m_dOpen);
    case 3: return figure(room, worst.m_dFloor);
    case 4: return figure(room, worst.m_dHole);
    case 5: return figure(room, worst.m_dOpenToFloor);
    default: return figure(room, worst.m_dOpenToHole);
    }
  }
  static const char* const kWinKeys[] = {"最不利窗地比房间名称wg", "最不利窗地比房间功能wg", "最不利窗地比房间窗面积wg",
                                         "最不利窗地比房间地面面积", "最不利窗地比房间窗地比wg"};
  for (int i = 0; i < 5; ++i) {
    if (key != kWinKeys[i])
      continue;
    const CWorstWinRoom worst(*m_pBuilding, mainOnly);
    const SESpace* room = worst.m_pRoom;
    switch (i) {
    case 0:
      if (room)
        value = "房间编号:" + room->GetCode();
      return true;
    case 1:
      if (room)
        value = room->GetUsage();
      return true;
    case 2: return figure(room, worst.m_dWin);
    case 3: return figure(room, worst.m_dFloor);
    default: return figure(room, worst.m_dRatio);
    }
  }
  if (mainOnly)
    return false;
  if (key == kWorstBayKey) {
    // The bay the window-ratio item holds worst against its orientation's limit (JGJ 26-2018 4.2.3):
    // its ratio, orientation and where it is; empty when the rule judges no bay. The run's rule first;
    // else the review-form rule, whose items give the form's conclusions, on a rule set of its own.
    if (!WorstBayText(m_pRule, value)) {
      ReadFormRule();
      value = m_formWorstBay.value_or(std::string());
    }
    return true;
  }
  static const struct {
    const char* word;
    int code;
  } kOrients[] = {{"东向", 0}, {"南向", 1}, {"西向", 2}, {"北向", 3}};
  static const char* const kShadeKeys[] = {"最不利遮阳外窗编号",   "最不利遮阳外窗遮阳形式", "最不利遮阳外窗SD",
                                           "最不利遮阳外窗水平挑出", "最不利遮阳外窗垂直挑出", "最不利遮阳外窗挡板挑出"};
  for (const auto& o : kOrients) {
    const char* p = keyword.c_str();
    if (!MatchPrefix(p, o.word))
      continue;
    for (int i = 0; i < 6; ++i) {
      if (std::strcmp(p, kShadeKeys[i]) != 0)
        continue;
      const CWorstShadeWin worst(*m_pBuilding, o.code);
      if (!worst.m_pWindow)
        return true; // no window of that orientation: answered empty
      switch (i) {
      case 0: value = worst.m_sLabel; return true;
      case 1: value = worst.m_sKind; return true;
      case 2: value = std::isfinite(worst.m_dSD) ? ftoa(worst.m_dSD, 2) : "－"; return true; // unknown SD
      case 3: return figure(worst.m_dHorizontal > 0.00001, worst.m_dHorizontal);
      case 4: return figure(worst.m_dVertical > 0.00001, worst.m_dVertical);
      default: return figure(worst.m_dBaffle > 0.00001, worst.m_dBaffle);
      }
    }
  }
  return false;
}
