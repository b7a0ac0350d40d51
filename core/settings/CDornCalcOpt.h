// CDornCalcOpt.h - the calculation options of the energy-efficiency label calculation: what the
// calculation is for, which buildings and energy uses are calculated, where the design and the
// reference building take their parts from, and the label standard, energy kind and engine.
//
// A label calculation calls AutoInit (defaults from the project), lets the user edit the options,
// then SetWorkSet, which loads the label standard file over the current standard, sets the working
// set's energy kind, names the result document and ends with LoadBudOptFromIni. The working set
// and its project are reached through the settings' context (SettingsContext.h).
#pragma once

#include "base/CObject.h"
#include "settings/CDornBudOpt.h"

#include <string>

class CMarkup;

class CDornCalcOpt : public CObject {
  DECLARE_SERIAL(CDornCalcOpt)

public:
  // Archive version of the record (also its class schema).
  static int g_iVersion;

  // What the calculation is for; -1 is answered outside label mode (GetDornCalGoal).
  enum GoalType : int {
    NoGoal = -1,
    LabelGoal = 0,          // the energy-efficiency label itself
    AcSysSavingGoal = 1,    // the energy-saving rate of the air-conditioning systems
    EnvelopeSavingGoal = 2, // the energy-saving rate of the envelope
  };
  // Which buildings GetBuildingType asks for.
  enum BuildingType { BothBuildings = 0, DesignBuildingOnly = 1, ReferenceBuildingOnly = 2 };

  // The calculation tool of a new record.
  static constexpr const char* kDefaultCalTool = "DOE2.1E";
  // The installation's settings file of the sources by goal.
  static constexpr const char* kIniFile = "sys\\dorn.ini";

  CDornCalcOpt() = default;
  CDornCalcOpt(const CDornCalcOpt&) = default;
  CDornCalcOpt& operator=(const CDornCalcOpt&) = default;
  ~CDornCalcOpt() override = default;

  // True for the energy kinds of the energy-efficiency calculation (4, 5, 6 and 27 to 34); what the
  // working set's energy kind must be, in label mode, for the label options to apply.
  static bool IsEnergyEfficiencyEnKind(int kind);

  // 1 when only DB is set, 2 when only RB is set, 0 (both buildings) otherwise.
  int GetBuildingType() const;
  // Whether the rooms' internal gains are calculated: 1 outside label mode; 0 in label mode without
  // a working set; 1 when the working set's energy kind is no energy-efficiency kind; otherwise the
  // stored flag for the envelope goal and 1 for the others.
  int IsCalSpaceNR() const;
  // Switches the energy flags on or off for the project type and climate region of the current
  // working set (see the .cpp); without a working set nothing changes.
  void AutoInit();
  // Sets the design and reference sources for the goal (and switches lighting off for goals 1 and 2).
  void AutoInitBudOpt();
  // AutoInitBudOpt, then the goal's section of "sys\dorn.ini" ("空调系统节能率" for goal 1,
  // "围护结构节能率" for goal 2): each of its five keys that is present sets its field. 1 when all five
  // were present; 0 when one is missing, or without the file, the section or a section for the goal.
  int LoadBudOptFromIni();
  // Applies the options to the current working set (nothing without one): loads the label standard
  // file chosen by project type and region over the current standard, sets the energy kind and the
  // result document by the energy flags, then LoadBudOptFromIni. A file that cannot be loaded is
  // reported on the command line and the rest is done all the same.
  void SetWorkSet();

  int GetEnKind() const { return m_iEnKind; }
  void SetEnKind(int kind) { m_iEnKind = kind; }
  const std::string& GetStdName() const { return m_sStdName; }
  // Null is ignored.
  void SetStdName(const char* name) {
    if (name)
      m_sStdName = name;
  }
  const std::string& GetCalTool() const { return m_sCalTool; }
  // Null is ignored.
  void SetCalTool(const char* tool) {
    if (tool)
      m_sCalTool = tool;
  }

  // XML: adds "CalcOpt" at the current level with "DB", "RB", "LE", "CE", "HE", "StdName",
  // "EnKind", "CalTool", "CalSpaceNR", holding "BudOpt" with "CalGoal" and the design and reference
  // sources.
  void SaveTo(CMarkup& xml) const;
  // Finds "CalcOpt": the flags, kind and texts as stored (missing: 0 or empty), "CalSpaceNR" only
  // when it is not empty, the goal and sources from "BudOpt" when present (missing: 0). Then, found
  // or not, in label mode an energy kind other than 23 becomes 22 unless the other-flag 4 of the
  // global settings is set.
  void LoadFrom(CMarkup& xml);
  // Archive: version 3; DB, RB, LE, CE, HE; (version 2) standard name, energy kind, calculation
  // tool; (version 3) goal, design and reference sources (their own forms), CalSpaceNR. Fields an
  // older version lacks keep their values; a newer version throws CFileException (none, -1) and the
  // record is unchanged.
  void Serialize(CArchive& ar) override;

  GoalType CalGoal = LabelGoal; // what the calculation is for
  int DB = 1;                   // the design (labelled) building is calculated
  int RB = 1;                   // the reference building is calculated
  int LE = 1;                   // lighting energy is calculated
  int HE = 1;                   // heating energy is calculated
  int CE = 1;                   // cooling (air-conditioning) energy is calculated
  CDornBudOpt DesBudOpt;        // the design building's sources
  CDornBudOpt RefBudOpt{CDornBudOpt::FromStandard, CDornBudOpt::FromStandard, CDornBudOpt::FromStandard};
  int CalSpaceNR = 1;           // the rooms' internal gains are calculated (envelope goal)

private:
  std::string m_sStdName;                // standard the options were set for
  int m_iEnKind = 0;                     // energy kind of the label calculation
  std::string m_sCalTool = kDefaultCalTool; // key of the calculation engine
};
