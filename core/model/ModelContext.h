// ModelContext.h - what the building model asks of the layers above it at run time.
//
// The rule sets of the standards sit above the model; the model reaches them through this
// interface, whose provider the application shell installs when EnergyModel loads. Asking with no
// provider installed is reported (base/ContextSlot.h) and answered as said beside each function.
#pragma once

#include "base/ContextSlot.h"
#include "model/BalcPerformKeys.h"

#include <memory>
#include <string>
#include <vector>

class IShadeCache;
class SEBuilding;

class IModelContext {
public:
  virtual ~IModelContext() = default;

  // The applied standard's external-wall K limit (W/(m²·K)) for the building, as its rule file
  // computes it; 0 when it cannot be had. A null building asks for a building prepared from the
  // current drawing.
  virtual double ExtWallKLimit(SEBuilding* building) = 0;

  // The closed-balcony check item of the applied standard evaluated on the building: with a rule
  // set of its own (the current one is put back afterwards), the standard's rule file is read, its
  // item "ClosedBalcPerform" evaluated and each entry's value taken from the item's data of its
  // facade (0 where the data or the value is missing). False, values untouched, when the rule file
  // holds no such item.
  virtual bool ClosedBalcPerformValues(SEBuilding& building, std::vector<SBalcPerformValue>& values) = 0;

  // A new, empty environment-shading cache of the shading layer, owned by the caller; null when the
  // program has none (the building then shades element by element).
  virtual IShadeCache* NewShadeCache() = 0;

  // The dew point (°C) of the indoor air under the project's condensation-check parameters (indoor
  // temperature, relative humidity and the outdoor air pressure, as the dew-point check reads them);
  // NaN when they give none.
  virtual double IndoorDewPoint() = 0;

  // ---- the openable-area room filter (smallest opening ratios) ----
  // Whether a room of a given name is judged by the current rule's openable-area item.
  class IRoomNameFilter {
  public:
    virtual ~IRoomNameFilter() = default;
    virtual bool Accepts(const std::string& name) const = 0;
  };
  // The room filter of the item keyed "OpenArea" in the current rule when that item is an
  // openable-area item, owned by the caller and valid while that rule stays current; null when no
  // rule is current or it holds no such item (every room then counts).
  virtual std::unique_ptr<IRoomNameFilter> NewOpenAreaFilter() = 0;
};

// The slot of the model's context (empty until the application shell loads).
extern TContextSlot<IModelContext> g_ModelContext;

// IModelContext::ExtWallKLimit; NaN when no provider is installed (reported).
double GetExtWallKLimit(SEBuilding* building);

// IModelContext::ClosedBalcPerformValues; false when no provider is installed (reported).
bool GetClosedBalcPerformValues(SEBuilding& building, std::vector<SBalcPerformValue>& values);

// IModelContext::NewShadeCache; null when no provider is installed (reported).
IShadeCache* NewModelShadeCache();

// IModelContext::IndoorDewPoint; NaN when no provider is installed (reported).
double GetIndoorDewPoint();

// IModelContext::NewOpenAreaFilter; null when no provider is installed (reported).
std::unique_ptr<IModelContext::IRoomNameFilter> NewOpenAreaRoomFilter();
