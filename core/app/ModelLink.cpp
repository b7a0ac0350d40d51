// ModelLink.cpp - the application shell's provider of the model's context.
#include "app/ModelLink.h"

#include "model/ModelContext.h"
#include "model/SEBuilding.h"
#include "rules/framework/CReportRule.h"
#include "rules/items/CBalcPerformItm.h"
#include "rules/items/CROpenAreaItem.h"
#include "rules/items/DewPointCalc.h"
#include "rules/means/ExtWallKLimit.h"
#include "shading/SEShadeCache.h"
#include "simulation/ModelBuilders.h"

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

// The room filter of a rule's openable-area item. The item splits its filter text when it is
// evaluated; the split is made here too, so that a query asked before the item's own evaluation
// filters the same way.
class COpenAreaRoomFilter final : public IModelContext::IRoomNameFilter {
public:
  explicit COpenAreaRoomFilter(CROpenAreaItem& item) : m_item(item) { m_item.InitFilterLst(); }
  bool Accepts(const std::string& name) const override { return m_item.Filter(name.c_str()); }

private:
  CROpenAreaItem& m_item;
};

class CModelLink final : public IModelContext {
public:
  CModelLink() { g_ModelContext.Install(this); }
  ~CModelLink() override {
    if (g_ModelContext.Provider() == this)
      g_ModelContext.Install(nullptr);
  }
  CModelLink(const CModelLink&) = delete;
  CModelLink& operator=(const CModelLink&) = delete;

  double ExtWallKLimit(SEBuilding* building) override {
    if (building)
      return GetTMScaleLTMethodKL(building);
    // A building of the current drawing prepared for the rules, for this one question.
    SEBuilding prepared;
    return InitRuleAndBud(prepared) ? GetTMScaleLTMethodKL(&prepared) : 0.0;
  }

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

  // The shading layer's ray-cast cache over one mesh of all obstacles.
  IShadeCache* NewShadeCache() override { return new SEShadeCache; }
  double IndoorDewPoint() override { return ::IndoorDewPoint(); }

  std::unique_ptr<IRoomNameFilter> NewOpenAreaFilter() override {
    CReportRule* rule = CReportRule::g_pCurRule;
    auto* item = rule ? dynamic_cast<CROpenAreaItem*>(rule->GetItemByEnKey("OpenArea")) : nullptr;
    return item ? std::make_unique<COpenAreaRoomFilter>(*item) : nullptr;
  }
};

CModelLink s_link;

} // namespace

IModelContext& CoreModelLink() { return s_link; }
