// CPrRoomType.h - a room type: the loads, design conditions, schedules and DOE-2 values of one use
// of a room (office, hotel room, corridor ...), with the overrides a project keeps for it.
//
// A room type is one of three kinds, told by two flags: a fixed type of the applied standard
// (IsCustom 0, IsCopyFixed 0, read from a space file), a custom type (IsCustom not 0) or an editable
// copy of a fixed type (IsCopyFixed not 0), named after the fixed type followed by kCopyMarker, with
// CopySourceName the fixed type's name. Every room type owns one CPrRoomTypeImp (design and schedule
// overrides); copies never share it.
//
// Stored forms: XML (SaveTo/LoadFrom, one element per field) and the archive (Serialize, version 6,
// fields in a fixed order, each with the version that introduced it).
#pragma once

#include "base/CObject.h"
#include "records/CPrRoomTypeImp.h"
#include "records/tagPrRoomType.h"

#include <memory>
#include <string>

class CMarkup;

class CPrRoomType : public CObject, public tagPrRoomType {
  DECLARE_SERIAL(CPrRoomType)

public:
  // The archive version written; versions 1 to 6 are read.
  static int g_iVersion;
  // The marker that ends the stored name of a copy of a fixed type.
  static constexpr const char* kCopyMarker = "CopyOfFixed";
  // The marker of the default entry of a selection list ("[默认]办公-普通办公室").
  static constexpr const char* kDefaultMark = "[默认]";

  CPrRoomType();
  CPrRoomType(const CPrRoomType& other);
  CPrRoomType& operator=(const CPrRoomType& other);
  ~CPrRoomType() override;

  // ---- Lifetime ----
  // Every value to its default, a fresh owned part, then the office preset (the type is custom).
  // The name, the copy source, the schedule names and the day schedules keep their texts.
  void ResetData();
  // Replaces the owned part (taking ownership); the old one is deleted unless it is the same. Null
  // is refused: a room type always owns its part.
  void SetImp(CPrRoomTypeImp* imp);
  CPrRoomTypeDesign& GetDesign() { return m_pImp->design; }
  const CPrRoomTypeDesign& GetDesign() const { return m_pImp->design; }
  CPrRoomTypeSch& GetSchedule() { return m_pImp->schedule; }
  const CPrRoomTypeSch& GetSchedule() const { return m_pImp->schedule; }

  // ---- Names and building type ----
  // The name; for a copy of a fixed type without the trailing kCopyMarker (removed once, exactly).
  std::string GetName() const;
  std::string GetBldgType() const { return BldgType; }
  // Sets the building type; a custom type also takes the type's preset schedules and gains.
  void SetBldgType(const std::string& name);
  // The DOE-2 furniture, floor and lighting values of every type.
  void SetOtherInf();
  bool IsPublicBldgType() const;
  bool IsSchoolBldgType() const;
  bool IsHasRestDayBldgType() const;
  int GetCooling() const { return Cooling; }
  void SetCooling(int on) { Cooling = on; }
  int GetHeating() const { return Heating; }
  void SetHeating(int on) { Heating = on; }

  // ---- Design overrides (assigned when above -9999) ----
  bool HasSummerTempDesign() const;
  void SetSummerTempDesign(double v);
  void ClearSummerTempDesign();
  bool HasWinterTempDesign() const;
  void SetWinterTempDesign(double v);
  void ClearWinterTempDesign();
  bool HasSummerDampDesign() const;
  void SetSummerDampDesign(double v);
  void ClearSummerDampDesign();
  bool HasWinterDampDesgin() const;
  void SetWinterDampDesign(double v);
  void ClearWinterDampDesign();
  bool HasFreshAirFlowDesign() const;
  void SetFreshAirFlowDesign(double v);
  void ClearFreshAirFlowDesign();
  bool HasPeopleNumDesign() const;
  void SetPeopleNumDesign(double v);
  void ClearPeopleNumDesign();
  bool HasEquipQDesign() const;
  void SetEquipQDesign(double v);
  void ClearEquipQDesign();
  bool HasLightQDesign() const;
  void SetLightQDesign(double v);
  void ClearLightQDesign();
  // The override when `useDesign` and assigned, else the room type's own value.
  double GetSummerTemp2(bool useDesign) const;  // °C
  double GetWinterTemp2(bool useDesign) const;  // °C
  double GetSummerDamp2(bool useDesign) const;  // %
  double GetWinterDamp2(bool useDesign) const;  // %
  double GetFreshAirFlow2(bool useDesign) const;
  double GetPeopleNum2(bool useDesign) const;
  double GetEquipQ2(bool useDesign) const;
  double GetLightQ(bool useDesign) const;
  void SetIlluminace(float lux);
  float GetIlluminace() const;
  void SetEffOfLight(float lmPerW);
  float GetEffOfLight() const;
  // W/m²: own value only, Light; else the design part's lighting power when assigned, else Light.
  double GetLightPowerPerArea(bool ownOnly) const;

  // ---- Schedules (compact day texts) ----
  // With 0 the override wins when set. The WEH (weekend and holiday) getters answer, without an
  // override, "24*0" for building types with rest days and the working-day schedule otherwise.
  // A setter with null empties the override; a test is true when the override is empty.
  std::string GetACSch(int own) const;
  bool ACSchIsDefault() const;
  void SetACSch(const char* sch);
  std::string GetACSchWEH(int own) const;
  bool ACSchWEHIsDefault() const;
  void SetACSchWEH(const char* sch);
  std::string GetPersonSch(int own) const;
  bool PersonSchIsDefault() const;
  void SetPersonSch(const char* sch);
  std::string GetPersonSchWEH(int own) const;
  bool PersonSchWEHIsDefault() const;
  void SetPersonSchWEH(const char* sch);
  std::string GetLightSch(int own) const;
  bool LightSchIsDefault() const;
  void SetLightSch(const char* sch);
  std::string GetLightSchWEH(int own) const;
  bool LightSchWEHIsDefault() const;
  void SetLightSchWEH(const char* sch);
  std::string GetEquipSch(int own) const;
  bool EquipSchIsDefault() const;
  void SetEquipSch(const char* sch);
  std::string GetEquipSchWEH(int own) const;
  bool EquipSchWEHIsDefault() const;
  void SetEquipSchWEH(const char* sch);
  std::string GetWorkHighTSch(int own) const;
  bool WorkHighTSchIsDefault() const;
  void SetWorkHighTSch(const char* sch);
  std::string GetWorkHighTSchWEH(int own) const;
  bool WorkHighTSchWEHIsDefault() const;
  void SetWorkHighTSchWEH(const char* sch);
  std::string GetWorkLowTSch(int own) const;
  bool WorkLowTSchIsDefault() const;
  void SetWorkLowTSch(const char* sch);
  std::string GetWorkLowTSchWEH(int own) const;
  bool WorkLowTSchWEHIsDefault() const;
  void SetWorkLowTSchWEH(const char* sch);

  // ---- Ordering and equality ----
  // Building types, then stored names, by code-page-936 bytes: the room type list's order.
  static int Compare(const CPrRoomType* a, const CPrRoomType* b);
  // Search predicates of the room type list: -1 for a type of another kind, else the comparison of
  // the name with `name`. A copy compares its display name with `name` without "[默认]".
  static int CompareFixedByName(const CPrRoomType* type, const char* name);
  static int CompareCustomByName(const CPrRoomType* type, const char* name);
  static int CompareCopyOfFixedByName(const CPrRoomType* type, const char* name);
  // The values the DOE-2 input takes agree (reals at 2 decimals).
  bool DOE2EqualTo(const CPrRoomType& other) const;
  // DOE2EqualTo and every other load and design value agree.
  bool ParamerEqualTo(const CPrRoomType& other) const;

  // ---- Stored forms ----
  // One element per field at the current level, then "imp" with "design" (when it needs saving)
  // and "schs".
  void SaveTo(CMarkup& xml) const;
  // Reads a freshly constructed room type from the elements at the current level (ordered search;
  // absent elements keep their fields).
  void LoadFrom(CMarkup& xml);
  // Version 1 to 6; another version read throws CFileException and reads nothing more.
  void Serialize(CArchive& ar) override;

  // ---- Space files ----
  // Reads one space file (code page 936 ini). False when it cannot be read; the type is then a
  // fixed type with the DOE-2 values of SetOtherInf and nothing else changed.
  bool LoadFromSp(const std::string& path);
  // Finds the space file of `name` (project, label standard, standard, space library) and reads it;
  // Name becomes `name`. False for a null or unsafe name, a name found nowhere or a failed read.
  bool LoadFromSpLib(const char* name);
  // The installation's space library, "sys\SpaceLib.spb" resolved under the installation root.
  static std::string GetSpaceLibFile();

private:
  std::unique_ptr<CPrRoomTypeImp> m_pImp; // never null
};

