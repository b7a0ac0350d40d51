// RecordsContext.h - what the property records ask of the building model's layer at run time.
//
// A few record operations end in functions that belong to the model layer above the records: the
// standard predicates and the drawing-level functions of spaces. The records reach them through
// this one interface; the application shell installs the provider when EnergyModel loads. Asking
// with no provider installed is reported (base/ContextSlot.h) and answered as said beside each
// query.
#pragma once

#include "base/ContextSlot.h"

#include <string>

class AcDbEntity;

class IRecordsContext {
public:
  virtual ~IRecordsContext() = default;

  // 1 when the project's climate city lies in Anhui (model/StdPredicates.h), else 0.
  virtual int IsAnHuiStd() = 0;
  // Lets the boundary walls of a space entity follow its usage change from `oldUsage` to
  // `newUsage` (model/SpaceStairWalls.h).
  virtual void SetSpaceWallsByStairUsage(AcDbEntity* space, const std::string& newUsage,
                                         const std::string& oldUsage) = 0;
};

// The slot of the records' context (empty until the application shell loads).
extern TContextSlot<IRecordsContext> g_RecordsContext;

// IRecordsContext::IsAnHuiStd; 0 when no provider is installed (reported).
int RecordsIsAnHuiStd();
// IRecordsContext::SetSpaceWallsByStairUsage; false, nothing changed, when no provider is installed
// (reported).
bool RecordsSetSpaceWallsByStairUsage(AcDbEntity* space, const std::string& newUsage, const std::string& oldUsage);
