// ModelLink.cpp - the application shell's provider of the model's context.
#include "app/ModelLink.h"

#include "model/ModelContext.h"
#include "rules/framework/CReportRule.h"
#include "rules/means/ExtWallKLimit.h"

namespace {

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

  bool ClosedBalcPerformValues(SEBuilding&, std::vector<SBalcPerformValue>&) override {
    CReportRuleScope scope;
    if (!InitReportRule(false) || !scope.Get()->GetItemByEnKey("ClosedBalcPerform"))
      return false;
    // The closed-balcony check item does not exist among the rule items yet: a rule file naming it
    // reads it as a plain item, which holds no facade data, so its values are not available.
    return false;
  }

  // The shading layer's ray-cast cache is not part of the program yet: buildings shade element by
  // element through their storeys.
  IShadeCache* NewShadeCache() override { return nullptr; }
};

CModelLink s_link;

} // namespace

IModelContext& CoreModelLink() { return s_link; }
