// IWorkSetAcSystems.h - the air-conditioning systems a working set holds, as the working set itself
// sees them.
//
// The system list lives in the model layer above the settings (its systems hold spaces of the
// building model), so the working set owns it through this interface and gets the object from the
// settings' context (ISettingsContext::NewAcSystems). The list is stored in the working set's
// embedded XML as the element "AcSyss".
#pragma once

#include <memory>

class CMarkup;
class SEBuilding;
class TWorkSet;

class IWorkSetAcSystems {
public:
  virtual ~IWorkSetAcSystems() = default;

  // A deep copy of every system (the served spaces copied as the same pointers).
  virtual std::unique_ptr<IWorkSetAcSystems> Clone() const = 0;
  // One default system (empty label) and nothing else: a new project, a 2006 file.
  virtual void Init() = 0;
  // Writes "AcSyss" at the cursor's level.
  virtual void SaveTo(CMarkup& xml) const = 0;
  // Reads "AcSyss" at the cursor's level. False, with the lone default system, when the element is
  // missing or holds no system.
  virtual bool LoadFrom(CMarkup& xml) = 0;
  // Rebuilds the systems' spaces from the system labels the building's spaces carry.
  virtual void CollectAcSystem(const SEBuilding& building) = 0;
  // The systems take what the working set's project settings prescribe, as a model build gives
  // them (nothing in the kinds that keep the user's system parameters).
  virtual void InitFromSettings(const TWorkSet& workSet) = 0;
  // 1 when some system needs a central heat source (cold source), else 0.
  virtual int IsNeedCentralHeat() const = 0;
  virtual int IsNeedCentralCold() const = 0;
  // The number of systems.
  virtual int Count() const = 0;
};
