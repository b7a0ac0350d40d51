// CSystemUpdate.h - brings the working set's system document up to date from the building before
// a DOE-2 run: the air-conditioning and room-type schedules, one zone per space with its zone
// control and zone air, and one system per air-conditioning system with its control, equipment
// and fans. The document's BDL text is then the SYSTEMS section of the input file whenever the
// working set computes its total energy with DOE-2.
#pragma once

#include <map>
#include <string>

class CDaySchedule;
class CDoe2;
class CPrDoc;
class CPrMgr;
class CPrObject;
class CRoomTypeList;
class CScheduleMgr;
class CWeekSchedule;
class CYearSchedule;
class SEAcSystemList;
class SEBuilding;
class TWorkSet;

class CSystemUpdate {
public:
  CSystemUpdate() = default;
  virtual ~CSystemUpdate() = default;

  // The whole update; false without working set, when the spaces cannot be reassigned (the
  // document untouched) or when the schema lacks a class a step needs.
  bool Update(CDoe2& engine, CPrDoc& doc);

  // The short unique name of a derived object: the first six characters of the name, then with
  // "0", "1", ... until no name made in this update has it; the same key gives the same name.
  std::string MakeBdlName(const std::string& prefix, const std::string& name);

  bool UpdateSchedules();
  bool UpdateDaySchedule(const CDaySchedule& sch);
  bool UpdateWeekSchedule(const CWeekSchedule& sch);
  bool UpdateYearSchedule(const CYearSchedule& sch);
  bool UpdateZones();
  bool UpdateZoneControls(CRoomTypeList& roomTypes, bool design);
  bool UpdateZoneAirs(CRoomTypeList& roomTypes, bool design);
  bool UpdateSystems();
  bool UpdateSystemControls();
  bool UpdateSystemEquipment();
  bool UpdateSystemFans();

private:
  // The object of that class and name, created and named when missing; null when the schema has
  // no such class.
  CPrObject* Assure(const char* className, const std::string& name);
  static void ClearProperties(CPrObject& obj);
  // The system object's name: its label, "Sys"... for the unlabelled system.
  std::string SystemName(const class SEAcSystem& sys) const;

  CDoe2* m_pEngine = nullptr;
  SEBuilding* m_pBuilding = nullptr;
  TWorkSet* m_pWorkSet = nullptr;
  SEAcSystemList* m_pSystems = nullptr;
  CPrDoc* m_pDoc = nullptr;
  CPrMgr* m_pMgr = nullptr;
  std::map<std::string, std::string> m_names;
  std::map<const class SEAcSystem*, std::string> m_acSchedules;
  CScheduleMgr* m_pSchedules = nullptr;
};
