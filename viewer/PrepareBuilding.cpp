/*
 * Builds the analysis model from the current working set, either directly or after asking which
 * building is wanted. Both entry points go through one helper that sets up the model, converts it
 * to metres and turns it to north. The chosen variant then computes the fire-compartment areas
 * and, for the comparison building, lets a rule item change that same model. The building keeps a
 * pointer to the caller's working set, so that set must outlive it.
 */
#include "viewer/PrepareBuilding.h"

#include "model/CommandModel.h"
#include "model/SEBuilding.h"
#include "rules/framework/CReportRule.h"
#include "rules/items/CRTradeOffItem.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"
#include "simulation/BuildTypeNames.h"

#include "base/AdsOut.h"
#include "base/AdsOutWatch.h"
#include "base/Text.h"
#include "cad/AdsCodes.h"
#include "cad/EdPrompts.h"
#include "draftkernel/DrawingUnits.h"
#include "draftkernel/XPushPrec.h"

#include <string>

namespace {

// Evaluation methods that name a comparison building: 1 the reference, 2 the base building.
constexpr int kReferenceMethod = 1;
constexpr int kBaseMethod = 2;

std::unique_ptr<SEBuilding> BuildModel(TWorkSet& ws, bool useShade) {
  // Without a current working set, `ws` is used as the caller filled it.
  if (TWorkSet* cur = GetCurWorkSetPtr())
    ws = *cur;
  auto building = std::make_unique<SEBuilding>();
  building->SetWorkSet(&ws);
  if (!SetupCommandModel(*building, 2, useShade))
    return nullptr;
  // Millimetres per drawing unit times 0.001 gives metres per unit: 0.001 for a drawing in
  // millimetres, 1 for one in metres.
  building->UnitConvert(dbMU2MM(1.0) * 0.001);
  if (CVesStdSetting::g_stdSet.GetBayWinMode() != 0)
    building->ConvertBaywin();
  building->NorthTransform();
  return building;
}

// 'D', 'R' (the reference or base building) or 0 when the prompt was left.
char AskBuilding(int method) {
  const bool base = method == kBaseMethod;
  const std::string prompt = std::string("请选择[") + GetDesignBuildTypeName2() + "(D)/" +
                             GetRefBuildTypeName3(base ? 1 : 0) + (base ? "(B)" : "(R)") +
                             "/退出(X)]<D>:";
  // The flag 0 lets an empty answer through, which comes back as RTNONE and selects the default D.
  acedInitGet(0, base ? "D B X" : "D R X");
  std::string answer;
  const int rc = acedGetKword(prompt.c_str(), answer);
  if (rc == RTNONE)
    return 'D';
  if (rc != RTNORM)
    return 0;
  if (EqualsNoCase(answer, "D"))
    return 'D';
  // Both letters give 'R', since the evaluation method already settles which comparison building
  // is meant.
  if (EqualsNoCase(answer, "R") || EqualsNoCase(answer, "B"))
    return 'R';
  return 0;
}

} // namespace

std::unique_ptr<SEBuilding> PrepareBuilding(TWorkSet& ws) { return BuildModel(ws, true); }

std::unique_ptr<SEBuilding> PrepareChosenBuilding(TWorkSet& ws) {
  char choice = 'D';
  const int method = CVesStdSetting::g_stdSet.GetEvalMethod();
  if (method == kReferenceMethod || method == kBaseMethod) {
    choice = AskBuilding(method);
    if (choice == 0)
      return nullptr;
  }
  std::unique_ptr<SEBuilding> building = BuildModel(ws, choice == 'D');
  if (!building)
    return nullptr;
  building->CalAntiFireArea(true);
  if (choice == 'D')
    return building;

  // The model is in metres by now, so the distance tolerance, held in drawing units, is scaled by
  // the same factor; the angle tolerance needs no scaling.
  const double f = dbMU2MM(1.0) * 0.001;
  const XPushPrec prec(f * _distSnap, _angSnap);
  const CReportRuleScope rules;
  InitReportRule(true); // a missing or faulty file has said so; its item is then not found
  CRTradeOffItem* tradeOff = nullptr;
  // Going backwards and stopping at the first hit finds the last matching item. An entry with the
  // key but another type leaves the pointer null, so the search goes on.
  for (int i = rules.Get()->m_items.Length() - 1; i >= 0 && !tradeOff; --i)
    if (rules.Get()->m_items[i].GetEnKey() == "TradeOff")
      tradeOff = dynamic_cast<CRTradeOffItem*>(&rules.Get()->m_items[i]);
  if (!tradeOff || !tradeOff->GetRefBudPtr()) {
    adsout << "\n标准仅支持设计建筑.";
    return nullptr;
  }
  // The watch must exist before the evaluation starts: the general error below is written only
  // when the evaluation has not printed a message itself.
  const AdsOutWatch watch;
  if (!tradeOff->EvaluateRefAttrib(*building, true, false, nullptr)) {
    if (!watch.Said())
      adsout << "\n计算或语法发生错误!";
    return nullptr;
  }
  return building;
}
