// ModelLink.cpp - the application shell's provider of the model's context.
#include "app/ModelLink.h"

#include "model/ModelContext.h"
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
};

CModelLink s_link;

} // namespace

IModelContext& CoreModelLink() { return s_link; }
