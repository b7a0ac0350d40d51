// RecordsContext.h - what the property records ask of the layers above them at run time.
//
// A few record operations end in functions that belong to the layers above the records: the
// standard predicates and the drawing-level functions of spaces, the space usages of a building and
// its spaces without floor (building model), and whether a check rule runs and the performance rule
// file the fixed residential room types take their fresh air from (rules and simulation). The
// records reach them through this one interface; the application shell installs the provider when
// EnergyModel loads. Asking with no provider installed is reported (base/ContextSlot.h) and answered
// as said beside each query.
#pragma once

#include "base/ContextSlot.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class AcDbEntity;
class CPrRoomType;
class SEBuilding;
class SESpace;
class TWorkSet;
class XStringList;

// One space as the lighting energy of room types collects it (CEELightData::GetLightDatas).
struct SSpaceLightUse {
  CPrRoomType* roomType = nullptr; // the space's room type (SESpace::GetRoomType); never null
  std::string usage;               // the space's usage text
  int count = 1;                   // the repeat count of its storey
  double area = 0.0;               // m², as asked: the outer-minus area or the outline's area
};

class IRecordsContext {
public:
  virtual ~IRecordsContext() = default;

  // 1 when the project's climate city lies in Anhui (model/StdPredicates.h), else 0.
  virtual int IsAnHuiStd() = 0;
  // Lets the boundary walls of a space entity follow its usage change from `oldUsage` to
  // `newUsage` (model/SpaceStairWalls.h).
  virtual void SetSpaceWallsByStairUsage(AcDbEntity* space, const std::string& newUsage,
                                         const std::string& oldUsage) = 0;

  // Room types and the building (callers answer nothing when no provider is installed):
  // A check rule is being run (the rule layer's current rule is set).
  virtual bool IsRuleCurrent() = 0;
  // The reference building's air change rate (1/h) of the trade-off item of the applied standard's
  // performance rule file, looked up without messages; empty when the file has no trade-off item
  // or the item has no reference building.
  virtual std::optional<double> PerfRuleRefAirChange() = 0;
  // Appends the usage names of the building's spaces, each once, in walk order
  // (SEBuilding::GetSpaceUsages).
  virtual void BuildingSpaceUsages(const SEBuilding& building, XStringList& usages) = 0;
  // The building's working set; null when it has none.
  virtual TWorkSet* BuildingWorkSet(const SEBuilding& building) = 0;
  // The usages of the building's spaces without floor, each once with the first space of it
  // (model/NoFloorSpaces.h).
  virtual std::vector<std::pair<std::string, SESpace*>> NoFloorUsages(SEBuilding& building) = 0;
  // Gives a space the usage it is computed with as a space without floor (SESpace::SetUsageNF).
  virtual void SetSpaceUsageNF(SESpace& space, const std::string& usage) = 0;
  // The building's spaces that have a room type, storey by storey in model order, with their area:
  // SESpace::GetOuterMinusAreaM2 when `outerMinusArea`, else the drawn outline's area
  // (model/SpaceLightUses.h).
  virtual std::vector<SSpaceLightUse> SpaceLightUses(SEBuilding& building, bool outerMinusArea) = 0;
};

// The slot of the records' context (empty until the application shell loads).
extern TContextSlot<IRecordsContext> g_RecordsContext;

// IRecordsContext::IsAnHuiStd; 0 when no provider is installed (reported).
int RecordsIsAnHuiStd();
// IRecordsContext::SetSpaceWallsByStairUsage; false, nothing changed, when no provider is installed
// (reported).
bool RecordsSetSpaceWallsByStairUsage(AcDbEntity* space, const std::string& newUsage, const std::string& oldUsage);
