// SEAcSystemList.h - the air-conditioning systems of a project, ordered and unique by label.
//
// The list always starts from the default system (empty label), to which every space without a
// system label belongs. Each time a command assembles the building model, CollectAcSystem rebuilds
// the systems' spaces from the labels the spaces carry; the list then merges residential systems
// when there are too many, drops empty mirror systems and can deal the default system's spaces out
// into one default system per storey. The working set keeps one list and persists it with the
// project; commands take copies.
//
// Labels: "" the default system; "A@3" a mirror system of the expanded copy of a standard storey,
// whose base is "A"; "DefaultSys" + storey index the default system of one storey
// (ReAssignAcSystem); "户" + apartment name the system of an apartment (SetAcSystemByApartment);
// "Sys" + number a generated label (getUniqueSysLabel).
//
// XML: the set's list form with the tag "AcSys": "AcSyss" with "Length", one "AcSys" per system
// holding the system's children.
#pragma once

#include "model/SEAcSystem.h"

#include "foundation/DStack.h"
#include "foundation/XSet.h"

#include <string>

class CMarkup;
class SEBuilding;
class SESpace;
class TWorkSet;

class SEAcSystemList : public XSet<SEAcSystem> {
public:
  // Owning, ordered by SEAcSystem::Compare; holds the default system.
  SEAcSystemList();
  // Deep copies: a copy of each system in order (the spaces as the same pointers).
  SEAcSystemList(const SEAcSystemList& other);
  SEAcSystemList& operator=(const SEAcSystemList& other);
  ~SEAcSystemList() override = default;

  // Empties the list and appends one new default system.
  void Init();
  // The first system whose label equals the text byte for byte; null when none.
  SEAcSystem* GetAcSystem(const std::string& label);
  const SEAcSystem* GetAcSystem(const std::string& label) const;
  SEAcSystem* GetDefaultAcSystem() { return GetAcSystem(std::string()); }
  const SEAcSystem* GetDefaultAcSystem() const { return GetAcSystem(std::string()); }
  // Appends, in list order, every system whose label matches the host's wildcard pattern.
  void GetAcSystems(const char* pattern, DStack<SEAcSystem>& out) const;

  void ClearSpaces();
  void ModifyAllSysTo(SEAcSystem::SSystemType type);
  // The system adds the space; every other system removes it.
  void AddSpaceTo(SEAcSystem* system, const SESpace* space);
  void RemoveSpace(const SESpace* space);
  // Makes the stack the system's spaces: spaces it leaves go to the default system (they stay when
  // the list has none); new ones are taken from whatever system served them.
  void SetSysSpaces(SEAcSystem* system, const DStack<SESpace>& spaces);
  // Remove the labelled systems without spaces / the mirror systems without spaces; the count.
  int PurgeEmptySystem();
  int PurgeEmptyMirrorSys();
  // Whether the settings sheet may edit or delete the system: not the default system, not a mirror
  // system whose base is in the list.
  bool CanModify(const SEAcSystem* system) const;
  // A label no system has: the base ("Sys" for an empty one), else base + "0", "1", ...
  std::string getUniqueSysLabel(const std::string& base) const;
  // Mirror systems take the parameters of the reference list's system of their label, else of
  // their base in this list.
  void ChkStdFloorAc(const SEAcSystemList& reference);
  // The system with the second-largest window ratio facing o, with its ratio and areas (m²); false
  // when fewer than two systems have an envelope.
  bool CalSecondaryWinRatio(Vesk::OrientType o, SEAcSystem*& system, double& ratio, double& winArea,
                            double& envelopArea);
  // Every system that serves spaces is of type 5 or 6 (radiator heating); true when none serves any.
  bool IsAllSys2OrSys3() const;
  // 1 when a system needs a central heat source: a type other than 1 and 3, or cooling only.
  int IsNeedCentralHeat() const;
  // 1 when a system needs a central cold source: a type other than 1, 3 and 5, or type 1 or 3
  // heating only.
  int IsNeedCentralCold() const;
  // 1 when a system counts the vacations as days off.
  int IsHasVacationSys() const;
  void SaveSpacesToDwg() const;
  // Modify1ConditionedZone of every system none of whose spaces is conditioned (also without spaces).
  void ModifySys1CndedZone();
  // In label mode, for a residential project with more systems than the global maximum: systems of
  // type 1 with equal parameters are merged into targets of at most 1024 spaces.
  void AutoMergeRESYS();
  // Deals the default system's spaces out into "DefaultSys<storey index>" systems. With `check` in
  // label mode, 0 (after a message box) when a system with spaces has no conditioned one; else 1.
  int ReAssignAcSystem(int check);
  // Rebuilds the systems' spaces from the building's space labels (trimmed), creating the systems
  // that are missing; sorts, fixes mirror systems, merges and purges empty mirror systems.
  void CollectAcSystem(const SEBuilding& building);
  // Every system takes the parameters the working set's project settings prescribe (SEAcSystem::
  // Init), unless the working set keeps the systems' parameters as the user gave them (an
  // energy-efficiency kind or the total energy index). A model build gives every system that serves
  // spaces these parameters; done where the project settings are set, it makes the stored systems
  // what a build leaves, so that a command that only builds the model changes nothing stored.
  void InitFromSettings(const TWorkSet& ws);
  // One system per apartment outline of the current drawing ("户" + its name) written onto the rooms
  // inside it; the current working set's list keeps the systems that serve spaces. Prints
  // "\n 完成" or "\n 错误".
  static void SetAcSystemByApartment();

  // XML (the file's comment). LoadFrom refuses a second system of an equal label; false, with the
  // lone default system, when "AcSyss" is missing or holds no system.
  void SaveTo(CMarkup& xml) const;
  bool LoadFrom(CMarkup& xml);

  // The number of spaces a merged residential system may serve at most.
  static constexpr int kMaxMergedSpaces = 1024;
};
