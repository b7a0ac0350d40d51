// SettingsContext.h - what the settings and the libraries ask of the layers above them at run time.
//
// The standard, the global settings, the project settings and the construction libraries answer
// some queries from the working set of the active drawing (kept per drawing folder by the
// application shell) and from the building model under calculation. Both sit above this layer, so
// they are reached through this interface; the application shell installs the provider when
// EnergyModel loads. Asking with no provider installed is reported as an error
// (base/ContextSlot.h) and answered as described beside each function below.
#pragma once

#include "base/ContextSlot.h"

#include <memory>
#include <string>

class AcDbEntity;
class CCurEnvSetting;
class CDornOptions;
class CQxcsItem;
class CWinStructTrans;
class IWorkSetAcSystems;
class IWorkSetExtShades;
class IWorkSetRoomTypes;
class IWorkSetSimDocs;
class SEBuilding;
class TStructLib;
class TWorkSet;

// What the settings read of the active working set.
struct SCurWorkSetInfo {
  // Energy kind (Vesk::EnergyType) of the working set; in label mode that of its energy-consumption
  // options.
  int iEnergyKind = 0;
  // Project type of the project settings (1 residential, 2 public building).
  int iProjectType = 0;
  // Climate region of the project settings (Vesk::RegionType; 4 is 夏热冬暖).
  int iClimateRegion = 0;
  // DOE-2 weather file name of the working set, possibly empty.
  std::string sWeaName;
  // The project city's climate record, null when the project names none.
  CQxcsItem* pCity = nullptr;
  // The working set's construction library, null when it has none.
  TStructLib* pStructLib = nullptr;
  // The working set's thermal method (TWorkSet::GetThermalMethod); 5 is 温度场法线性热桥, under
  // which the linear thermal bridges take their ψ from the node table drawn in the drawing.
  int iThermalMethod = 0;
  // The working set's energy-consumption options, null when it holds none.
  CDornOptions* pDornOptions = nullptr;
  // The working set's label standard file name (under "SYS\STE\"), possibly empty.
  std::string sSteName;
};

class ISettingsContext {
public:
  virtual ~ISettingsContext() = default;

  // ---- The working set of the active drawing ----
  // Fills `info` and answers true when a working set is current; false when no drawing is active.
  virtual bool CurWorkSetInfo(SCurWorkSetInfo& info) = 0;
  // The working set of the active drawing; null when no drawing is active.
  virtual TWorkSet* CurWorkSet() = 0;
  // The current working set's project settings; null when no drawing is active.
  virtual CCurEnvSetting* CurEnvSetting() = 0;
  // The current working set's window make-up of construction `id`; null when it has none.
  virtual const CWinStructTrans* WinStructTrans(long id) = 0;
  // Sets the current working set's energy kind as TWorkSet::SetEnType does: in label mode the kind
  // of its energy-consumption options, otherwise its own. False when no working set is current.
  virtual bool SetCurWorkSetEnType(int kind) = 0;
  // A new, empty room type list for a working set (the list lives in the records layer); null when
  // this program holds none, and the working set then keeps its room-type markup as read.
  virtual std::unique_ptr<IWorkSetRoomTypes> NewRoomTypes() = 0;
  // A new, empty external-shading library for a working set (the library lives in the records
  // layer); null when this program holds none, and the working set then keeps its "ExtShades"
  // markup as read.
  virtual std::unique_ptr<IWorkSetExtShades> NewExtShades() = 0;
  // The four simulation input documents of a new working set, over the program's system and plant
  // schemas (the documents live in the simulation layer); null when this program holds none, and
  // the working set then keeps their markup as read.
  virtual std::unique_ptr<IWorkSetSimDocs> NewSimDocs() = 0;
  // A new air-conditioning system list for a working set, holding the default system (the list
  // lives in the model layer); null when this program holds none, and the working set then keeps
  // its "AcSyss" markup as read.
  virtual std::unique_ptr<IWorkSetAcSystems> NewAcSystems() = 0;

  // ---- The building model under calculation ----
  // The building's area (m²), storeys above ground and height above ground (m), as the model
  // computes them.
  virtual double BuildingArea(const SEBuilding& building) = 0;
  virtual int StoreysAboveGround(const SEBuilding& building) = 0;
  virtual double HeightAboveGround(const SEBuilding& building) = 0;

  // ---- The property records of drawing objects ----
  // Writes into the property record of a door or window entity its construction id (-1: none), its
  // joint length text and its joint coefficient. False when the entity holds no such record.
  virtual bool SetOpeningRecord(AcDbEntity* entity, int structId, const std::string& gapLen, double gapCo) = 0;

  // ---- Putting another working set in force ----
  // Makes `workSet` (not owned; null: none) the current working set for the time of one
  // calculation, as the application shell's SetCurWorkSet does; the caller puts the previous one
  // back. False when this provider cannot change the current working set.
  virtual bool MakeCurWorkSet(TWorkSet* workSet) = 0;
};

// The slot of the settings' context (empty until the application shell loads).
extern TContextSlot<ISettingsContext> g_SettingsContext;

// The current working set's information; false when there is none or when no provider is installed
// (reported).
bool GetCurWorkSetInfo(SCurWorkSetInfo& info);
// The working set of the active drawing; null when no drawing is active or when no provider is
// installed (reported).
TWorkSet* GetCurWorkSetPtr();
// The current project settings; null when no working set is current or when no provider is
// installed (reported).
CCurEnvSetting* GetCurEnvSettingPtr();
// Sets the current working set's energy kind (ISettingsContext::SetCurWorkSetEnType); false when no
// working set is current or when no provider is installed (reported).
bool SetCurWorkSetEnType(int kind);
// Puts a working set in force (ISettingsContext::MakeCurWorkSet); false when the provider cannot or
// when no provider is installed (reported).
bool PutCurWorkSet(TWorkSet* workSet);
// A new room type list for a working set (ISettingsContext::NewRoomTypes); null when the provider
// holds none or when no provider is installed (reported).
std::unique_ptr<IWorkSetRoomTypes> NewWorkSetRoomTypes();
// A new external-shading library for a working set (ISettingsContext::NewExtShades); null when the
// provider holds none or when no provider is installed (reported).
std::unique_ptr<IWorkSetExtShades> NewWorkSetExtShades();
// The simulation input documents of a new working set (ISettingsContext::NewSimDocs); null when the
// provider holds none or when no provider is installed (reported).
std::unique_ptr<IWorkSetSimDocs> NewWorkSetSimDocs();
// A new air-conditioning system list for a working set (ISettingsContext::NewAcSystems); null when
// the provider holds none or when no provider is installed (reported).
std::unique_ptr<IWorkSetAcSystems> NewWorkSetAcSystems();
