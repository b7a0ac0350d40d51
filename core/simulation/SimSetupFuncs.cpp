// SimSetupFuncs.cpp - the prompts, the rule-file look-ups and the stored results of the energy
// commands.
#include "simulation/SimSetupFuncs.h"

#include "simulation/BuildTypeNames.h"

#include "model/SEBuilding.h"
#include "model/SEnSimulators.h"
#include "model/SEnergySimulator.h"
#include "rules/framework/CReportRule.h"
#include "rules/items/CRTradeOffItem.h"
#include "rules/items/CRWinRatioItem.h"
#include "rules/items/CSpaceWinRatioItm.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/EnergyStdName.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/Text.h"
#include "cad/AdsCodes.h"
#include "cad/EdPrompts.h"

#include <string>
#include <string_view>

bool g_bCanSelDesignAndRef = true;
bool g_bRunDesignAndRef = false;
bool g_bTradeOffMsg = true;

namespace {

constexpr const char* kNoEngine = "\n 没有加载合适的能耗分析引擎.";
// The evaluation method comparing with the base building, and the one without comparison.
constexpr int kBaseBuildingMethod = 2;
constexpr int kNoEvaluation = 0;

// Puts an engine's building, building kind and run phase back when the scope ends: the engines are
// process-wide, and a look-up must not leave its building behind in one.
class CEngineStateScope {
public:
  explicit CEngineStateScope(SEnergySimulator& sim)
      : m_sim(sim), m_building(sim.GetBuilding()), m_kind(sim.m_iBldgKind), m_phase(sim.m_iRunPhase) {}
  ~CEngineStateScope() {
    m_sim.SetBuilding(m_building);
    m_sim.m_iBldgKind = m_kind;
    m_sim.m_iRunPhase = m_phase;
  }
  CEngineStateScope(const CEngineStateScope&) = delete;
  CEngineStateScope& operator=(const CEngineStateScope&) = delete;

private:
  SEnergySimulator& m_sim;
  SEBuilding* m_building;
  int m_kind;
  int m_phase;
};

// Removes `prefix` from the front of `rest` when it is there.
bool TakePrefix(std::string_view& rest, std::string_view prefix) {
  if (rest.substr(0, prefix.size()) != prefix)
    return false;
  rest.remove_prefix(prefix.size());
  return true;
}

// The standard the project's rule is read for: the dwelling options' in that product, else the
// energy standard in force, the one the checks read (the project's own where the product or the
// installation puts it in force); "" where none is set.
std::string ProjectStdName() {
  if (veskSet.IsTARN()) {
    const TWorkSet* ws = GetCurWorkSetPtr();
    return ws ? ws->m_dornOptions.CalcOpt.GetStdName() : std::string();
  }
  return EnergyStdName();
}

} // namespace

int GetCalcOpt(int bBase, int& kind) {
  std::string keywords = bBase ? "Design Basebuilding eXit" : "Design Refbuilding eXit";
  if (g_bCanSelDesignAndRef)
    keywords = "All " + keywords;
  const std::string design = GetDesignBuildTypeName2();
  const std::string comparison = bBase ? GetRefBuildTypeName3(1) : GetRefBuildTypeName2();
  std::string prompt = "请选择[";
  if (g_bCanSelDesignAndRef)
    prompt += design + "+" + comparison + "(A)/";
  prompt += design + "(D)/" + comparison + (bBase ? "(B)/退出(X)]" : "(R)/退出(X)]");
  prompt += g_bCanSelDesignAndRef ? "<A>:" : "<D>:";

  acedInitGet(0, keywords.c_str());
  std::string answer;
  const int rc = acedGetKword(prompt.c_str(), answer);
  if (rc == RTNONE)
    return 1;
  if (rc != RTNORM)
    return 0;
  if (EqualsNoCase(answer, "Design"))
    kind = 1;
  else if (EqualsNoCase(answer, "Basebuilding") || EqualsNoCase(answer, "Refbuilding"))
    kind = 2;
  else if (!EqualsNoCase(answer, "All"))
    return 0; // eXit
  return 1;
}

int GetCalcOpt(int& kind) { return GetCalcOpt(CVesStdSetting::g_stdSet.GetEvalMethod() == kBaseBuildingMethod, kind); }

int GetCalcOptForSch(int& opt) {
  opt = 1;
  acedInitGet(0, "All Gongjianbiaozhun eXit");
  std::string answer;
  const int rc = acedGetKword("请选择空调作息[连续运行(A)/公建标准(G)/退出(X)]<A>:", answer);
  if (rc == RTNONE)
    return 1;
  if (rc != RTNORM)
    return 0;
  if (EqualsNoCase(answer, "All"))
    return 1;
  if (EqualsNoCase(answer, "Gongjianbiaozhun")) {
    opt = 0;
    return 1;
  }
  return 0;
}

int GetClacBldgType(int& kind) {
  const TWorkSet* ws = GetCurWorkSetPtr();
  const int energyType = ws ? ws->GetAutoEnType() : 0;
  if (veskSet.IsDOE_SUM_SYSTEM() || energyType == 35) {
    kind = 1;
    return 1;
  }
  if (CVesStdSetting::g_stdSet.GetEvalMethod() == kNoEvaluation) {
    kind = 1;
    return 1;
  }
  if (energyType == 20 || energyType == 10 || energyType == 11) {
    kind = 0;
    g_bRunDesignAndRef = true;
    return 1;
  }
  if (!GetCalcOpt(kind))
    return 0;
  g_bRunDesignAndRef = kind == 0;
  return 1;
}

bool GetTradeOffItem(CReportRule& rule, CRTradeOffItem*& item) {
  item = nullptr;
  if (g_bTradeOffMsg)
    adsout << "\n 获取节能标准...";
  {
    // The file loads into the current rule set; callers hand the one they have just made, which is
    // current already, but a rule set made earlier must not take the items of this one.
    CReportRule* const previous = CReportRule::g_pCurRule;
    CReportRule::g_pCurRule = &rule;
    InitReportRule(true); // a missing or faulty file has said so; its item is then not found
    CReportRule::g_pCurRule = previous;
  }
  item = dynamic_cast<CRTradeOffItem*>(rule.GetItemByEnKey("TradeOff"));
  if (item)
    return true;
  if (g_bTradeOffMsg)
    adsout << "\n标准不需要权衡判断.";
  return false;
}

bool GetSpcWinRatioLimit(SEBuilding* bud, double& east, double& west, double& south, double& north,
                         int& precision) {
  east = west = south = north = 1.0;
  precision = 2;
  if (ProjectStdName().empty() || !bud)
    return false;
  const CReportRuleScope scope;
  if (!InitReportRule(false))
    return false;
  CReportItem* item = scope.Get()->GetItemByEnKey("SpaceWinRatio");
  if (!item)
    return false;
  item->EvaluateAttrib(*bud);
  // The room item keeps its orientation attributes where it validates them (itself, or the room
  // rule of the dwelling variant); each attribute's limit is the ratio allowed.
  const auto* ratioItem = dynamic_cast<const CSpaceWinRatioItm*>(item);
  const CReportItem& holder = ratioItem ? ratioItem->GetValidationItm() : *item;
  const struct {
    const char* key;
    double* limit;
  } limits[] = {{"房间窗墙比-东向", &east}, {"房间窗墙比-西向", &west}, {"房间窗墙比-南向", &south}, {"房间窗墙比-北向", &north}};
  bool first = true;
  for (const auto& l : limits) {
    const CRItemAttrib* a = holder.FindAttribByKey(l.key);
    if (!a || a->m_compare == 0)
      continue; // absent, or no limit given
    *l.limit = a->m_dLimit;
    if (first)
      precision = a->m_nPrec;
    first = false;
  }
  return true;
}

EWinRatioBayLimits GetWinRatioBays(SEBuilding* bud, std::vector<CRBayWinRatioDat>& bays) {
  bays.clear();
  if (ProjectStdName().empty() || !bud)
    return EWinRatioBayLimits::kNone;
  const CReportRuleScope scope;
  if (!InitReportRule(false))
    return EWinRatioBayLimits::kNone;
  // The whole rule: the limits of the window-ratio item depend on what the global items decide (the
  // climate sub-zone).
  scope.Get()->Evaluate(*bud);
  const CRWinRatioItem* ratioItem = nullptr;
  for (int i = 0; i < scope.Get()->m_items.Length(); ++i)
    if (const auto* item = dynamic_cast<const CRWinRatioItem*>(&scope.Get()->m_items[i])) {
      if (!item->GetBays().empty()) {
        bays = item->GetBays();
        return EWinRatioBayLimits::kJudged;
      }
      if (!ratioItem)
        ratioItem = item;
    }
  if (!ratioItem)
    return EWinRatioBayLimits::kNone;
  static constexpr Vesk::OrientType kFacades[] = {Vesk::kEast, Vesk::kSouth, Vesk::kWest, Vesk::kNorth};
  bays = CollectWinRatioBays(*bud, kFacades);
  ratioItem->HoldToOrientLimits(bays);
  return EWinRatioBayLimits::kOrientation;
}

bool GetResultByEnName(SEBuilding* bud, const char* name, double& value) {
  value = 0.0;
  std::string_view rest = name ? name : "";
  if (!TakePrefix(rest, "能耗_"))
    return false;
  int bldgKind = SEnergySimulator::kDesign;
  if (TakePrefix(rest, "参照建筑_"))
    bldgKind = SEnergySimulator::kReference;
  else if (TakePrefix(rest, "基础建筑_"))
    bldgKind = SEnergySimulator::kBase;
  int phase = 0;
  if (TakePrefix(rest, "冬季_"))
    phase = 2;
  else if (TakePrefix(rest, "夏季_"))
    phase = 1;

  const TWorkSet* ws = bud ? bud->GetWorkSet() : nullptr;
  const int energyType = ws ? ws->GetAutoEnType() : 0;
  SEnergySimulator* sim =
      ws ? g_EnSimulators.AutoGetEnSim(energyType, ws->GetCalTool().c_str(), true) : nullptr;
  if (!sim) {
    // The registry names the missing engine itself when the kind asks for results.
    SSimResTypeSet req;
    if (!ws || !SEnSimulators::GetEnSimReqRes(energyType, req))
      adsout << kNoEngine;
    return false;
  }
  const CEngineStateScope keep(*sim);
  sim->SetBuilding(bud);
  sim->m_iBldgKind = bldgKind;
  sim->m_iRunPhase = phase;
  SSimResTypeSet all;
  all.GetAll();
  sim->m_Results.clear();
  sim->m_Results.AddResults(all);
  // A missing or unreadable file is no result: reading it as 0 would pass for a real figure.
  if (!sim->LoadResult())
    return false;
  return sim->m_Results.GetResByName(std::string(rest).c_str(), value);
}
