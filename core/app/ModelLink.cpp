// ModelLink.cpp - the application shell's provider of the model's context.
#include "app/ModelLink.h"

#include "model/ModelContext.h"
#include "rules/framework/CReportRule.h"
#include "rules/items/CBalcPerformItm.h"
#include "rules/items/DewPointCalc.h"
#include "rules/means/ExtWallKLimit.h"

#include "base/NumberText.h"

namespace {

// Each value from the wall entry of its facade (partition satisfied or not): the leading number of
// the row of its key, 0 where the entry or the row is missing.
void FillBalcPerformValues(const CBalcPrFrmBldData& data, std::vector<SBalcPerformValue>& values) {
  for (SBalcPerformValue& v : values) {
    v.value = 0.0;
    const CBalcPrFrmOriData* entry = v.wallOk ? data.FindBalcWallOkItm(v.orient) : data.FindBalcWallFailItm(v.orient);
    if (const CBalcPrFrmOriDataItm* row = entry ? entry->FindByEnKey(v.enKey) : nullptr)
      v.value = AtofC(row->m_sValue);
  }
}

class CModelLink final : public IModelContext {
public:
  CModelLink() { g_ModelContext.Install(this); }
  ~CModelLink() override {
    if (g_ModelContext.Provider() == this)
      g_ModelContext.Install(nullptr);
  }
  CModelLink(const CModelLink&) = delete;
  CModelLink& operator=(const CModelLink&) = delete;

  double ExtWallKLimit(SEBuilding* building) override { return GetTMScaleLTMethodKL(building); }

  bool ClosedBalcPerformValues(SEBuilding& building, std::vector<SBalcPerformValue>& values) override {
    CReportRuleScope scope;
    if (!InitReportRule(false))
      return false;
    auto* item = dynamic_cast<CBalcPerformItm*>(scope.Get()->GetItemByEnKey("ClosedBalcPerform"));
    if (!item)
      return false;
    item->EvaluateAttrib(building);
    FillBalcPerformValues(item->GetBldData(), values);
    return true;
  }

  // The shading layer's ray-cast cache is not part of the program yet: buildings shade element by
  // element through their storeys.
  IShadeCache* NewShadeCache() override { return nullptr; }
  double IndoorDewPoint() override { return ::IndoorDewPoint(); }
};

CModelLink s_link;

} // namespace

IModelContext& CoreModelLink() { return s_link; }
