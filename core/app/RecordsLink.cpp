// RecordsLink.cpp - the application shell's provider of the records' context: the model-layer
// functions the property records end in. Installed when the library loads.
#include "records/RecordsContext.h"

#include "model/SpaceStairWalls.h"
#include "model/StdPredicates.h"

namespace {

class CRecordsLink final : public IRecordsContext {
public:
  CRecordsLink() { g_RecordsContext.Install(this); }
  ~CRecordsLink() override {
    if (g_RecordsContext.Provider() == this)
      g_RecordsContext.Install(nullptr);
  }
  CRecordsLink(const CRecordsLink&) = delete;
  CRecordsLink& operator=(const CRecordsLink&) = delete;

  int IsAnHuiStd() override { return ::IsAnHuiStd(); }
  void SetSpaceWallsByStairUsage(AcDbEntity* space, const std::string& newUsage,
                                 const std::string& oldUsage) override {
    ::SetSpaceWallsByStairUsage(space, newUsage, oldUsage);
  }
};

CRecordsLink s_link;

} // namespace
