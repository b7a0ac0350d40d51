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

class AcDbEntity;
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
  // ---- Fields a space file left empty ----
  // The values and schedules the energy runs cannot do without. A type read from a space file
  // (LoadFromSp) has each of them empty until the file gives its key: the defaults and the preset
  // schedules the record was constructed with never stand in for what the standard's file does not
  // give. Every other type (a custom type, which starts from its preset) has them all. Copies carry
  // the marks; the stored forms do not (a fixed type is read again from its file).
  enum SpaceField : unsigned {
    kFieldWinterTemp = 1u,     // "冬季温度", WinterT
    kFieldSummerTemp = 2u,     // "夏季温度", SummerT
    kFieldLight = 4u,          // "照明得热", Light
    kFieldEquip = 8u,          // "设备得热", Equip
    kFieldPersonSch = 16u,     // "人员作息", sPersonSch
    kFieldLightSch = 32u,      // "照明作息", sLightSch
    kFieldEquipSch = 64u,      // "设备作息", sEquipSch
    kFieldCoolTempSch = 128u,  // "工作最高温度", sWorkHighTSch
    kFieldHeatTempSch = 256u,  // "工作最低温度", sWorkLowTSch
  };
  // The space file's key of the field ("冬季温度" ...).
  static const char* SpaceFieldKey(SpaceField field);
  // Whether the value the matching getter answers is given: for the values, with `useDesign`
  // (GetWinterTemp2, GetSummerTemp2, GetLightQ, GetEquipQ2) a design override in use; for the
  // schedules the project's override (GetPersonSch(0) ...); else a field the type has.
  bool HasFieldValue(SpaceField field, bool useDesign) const;
  // The field now holds a value given by the user (an editor's typed text).
  void FillField(SpaceField field) { m_emptyFields &= ~static_cast<unsigned>(field); }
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
  // absent elements keep their fields). With `reason` (a room type file) every number is checked
  // (RoomTypeNumber.h): the first that is no finite number or outside its range stops the reading,
  // false with the element, its text and why in `reason` (the record is then partly read and must
  // be dropped); an empty number element is no value: the field keeps the record's own, and one the
  // energy runs need (HasFieldValue) is marked empty. Without `reason` numbers are read leniently,
  // as the working set always has.
  bool LoadFrom(CMarkup& xml, std::string* reason = nullptr);
  // Version 1 to 6; another version read throws CFileException and reads nothing more.
  void Serialize(CArchive& ar) override;

  // ---- Space files ----
  // Reads one space file (code page 936 ini). False when it cannot be read, or when a number is
  // not one finite number inside its range (RoomTypeNumber.h; the file, section, key, value and why
  // in `error` when given); the type is then a fixed type with the DOE-2 values of SetOtherInf, its
  // needed fields empty and nothing of the file kept. An empty value is no value: the field keeps
  // the record's own and a needed field stays empty.
  bool LoadFromSp(const std::string& path, std::string* error = nullptr);
  // Finds the space file of `name` (project, label standard, standard, space library) and reads it;
  // Name becomes `name`. False for a null or unsafe name, a name found nowhere or a failed read;
  // `error`, when given, says why a file that was found was refused (empty otherwise).
  bool LoadFromSpLib(const char* name, std::string* error = nullptr);
  // The installation's space library, "sys\SpaceLib.spb" resolved under the installation root.
  static std::string GetSpaceLibFile();

  // ---- Values kept on a space entity (CPrRoomTypeSpaceValues.cpp) ----
  // Each value of a space under its own key ("VESK_ROOM_..."; reals "%f", integers "%d", flags
  // "是"/"否", labels as their Chinese text). A getter answers the default when the key is absent and
  // 0 for a text that is not a number; a setter writes its key alone. Equipment, people and lighting
  // read 0 for a space whose no-floor flag is set. Labels: sport level 1-5, light type 1-2, fresh-air
  // treatment points 0-2 and heat recovery 0-2; a number outside its range is stored as an empty text,
  // and an unknown text reads the default sport level, light type 1, or 0.
  static double GetEquipQ(const AcDbEntity* entity);
  static void SetEquipQ(AcDbEntity* entity, double value);
  static int GetEquipHeatUnit(const AcDbEntity* entity);
  static void SetEquipHeatUnit(AcDbEntity* entity, int value);
  static bool GetIsWithCover(const AcDbEntity* entity);
  static void SetIsWithCover(AcDbEntity* entity, bool value);
  static int GetEquipStartTime(const AcDbEntity* entity);
  static void SetEquipStartTime(AcDbEntity* entity, int value);
  static int GetEquipEndTime(const AcDbEntity* entity);
  static void SetEquipEndTime(AcDbEntity* entity, int value);
  static std::string GetEquipSchID(const AcDbEntity* entity);
  static void SetEquipSchID(AcDbEntity* entity, const std::string& value);
  static double GetPeopleNum(const AcDbEntity* entity);
  static void SetPeopleNum(AcDbEntity* entity, double value);
  static int GetPersonUnit(const AcDbEntity* entity);
  static void SetPersonUnit(AcDbEntity* entity, int value);
  static double GetMassCo(const AcDbEntity* entity);
  static void SetMassCo(AcDbEntity* entity, double value);
  static int GetSportLevel(const AcDbEntity* entity);
  static void SetSportLevel(AcDbEntity* entity, int value);
  static int GetPeopleEnterTime(const AcDbEntity* entity);
  static void SetPeopleEnterTime(AcDbEntity* entity, int value);
  static int GetPeopleExitTime(const AcDbEntity* entity);
  static void SetPeopleExitTime(AcDbEntity* entity, int value);
  static std::string GetPeopleSchID(const AcDbEntity* entity);
  static void SetPeopleSchID(AcDbEntity* entity, const std::string& value);
  static double GetLightHeat(const AcDbEntity* entity);
  static void SetLightHeat(AcDbEntity* entity, double value);
  static int GetLightHeatUnit(const AcDbEntity* entity);
  static void SetLightHeatUnit(AcDbEntity* entity, int value);
  static int GetLightType(const AcDbEntity* entity);
  static void SetLightType(AcDbEntity* entity, int value);
  static int GetLightOnTime(const AcDbEntity* entity);
  static void SetLightOnTime(AcDbEntity* entity, int value);
  static int GetLightOffTime(const AcDbEntity* entity);
  static void SetLightOffTime(AcDbEntity* entity, int value);
  static std::string GetLightSchID(const AcDbEntity* entity);
  static void SetLightSchID(AcDbEntity* entity, const std::string& value);
  static double GetFreshAirFlow(const AcDbEntity* entity);
  static void SetFreshAirFlow(AcDbEntity* entity, double value);
  static int GetFreshAirFlowUnit(const AcDbEntity* entity);
  static void SetFreshAirFlowUnit(AcDbEntity* entity, int value);
  static int GetFreshAirPointType(const AcDbEntity* entity);
  static void SetFreshAirPointType(AcDbEntity* entity, int value);
  static double GetFreshAirPointTemp(const AcDbEntity* entity);
  static void SetFreshAirPointTemp(AcDbEntity* entity, double value);
  static double GetFreshAirPointDamp(const AcDbEntity* entity);
  static void SetFreshAirPointDamp(AcDbEntity* entity, double value);
  static int GetFreshAirHeatReclaimType(const AcDbEntity* entity);
  static void SetFreshAirHeatReclaimType(AcDbEntity* entity, int value);
  static double GetFreshAirHeatReclaimPointTemp(const AcDbEntity* entity);
  static void SetFreshAirHeatReclaimPointTemp(AcDbEntity* entity, double value);
  static double GetFreshAirHeatReclaimPointDamp(const AcDbEntity* entity);
  static void SetFreshAirHeatReclaimPointDamp(AcDbEntity* entity, double value);
  static double GetExcludeAirFlow(const AcDbEntity* entity);
  static void SetExcludeAirFlow(AcDbEntity* entity, double value);
  static double GetEntirelyHeatExchangeRatio(const AcDbEntity* entity);
  static void SetEntirelyHeatExchangeRatio(AcDbEntity* entity, double value);
  static double GetObviousHeatExchangeRatio(const AcDbEntity* entity);
  static void SetObviousHeatExchangeRatio(AcDbEntity* entity, double value);
  static double GetDampExchangeRatio(const AcDbEntity* entity);
  static void SetDampExchangeRatio(AcDbEntity* entity, double value);
  static int Get_Win_FreshAirPointType(const AcDbEntity* entity);
  static void Set_Win_FreshAirPointType(AcDbEntity* entity, int value);
  static double Get_Win_FreshAirPointTemp(const AcDbEntity* entity);
  static void Set_Win_FreshAirPointTemp(AcDbEntity* entity, double value);
  static double Get_Win_FreshAirPointDamp(const AcDbEntity* entity);
  static void Set_Win_FreshAirPointDamp(AcDbEntity* entity, double value);
  static double GetDampLoadPs(const AcDbEntity* entity);
  static void SetDampLoadPs(AcDbEntity* entity, double value);
  static int GetOtherWetLoadUnit(const AcDbEntity* entity);
  static void SetOtherWetLoadUnit(AcDbEntity* entity, int value);
  static double GetCoolLoadPs(const AcDbEntity* entity);
  static void SetCoolLoadPs(AcDbEntity* entity, double value);
  static int GetOtherColdLoadUnit(const AcDbEntity* entity);
  static void SetOtherColdLoadUnit(AcDbEntity* entity, int value);
  static double GetHeatLoadPs(const AcDbEntity* entity);
  static void SetHeatLoadPs(AcDbEntity* entity, double value);
  static int GetOtherHeatLoadUnit(const AcDbEntity* entity);
  static void SetOtherHeatLoadUnit(AcDbEntity* entity, int value);
  static double GetInterModiCo(const AcDbEntity* entity);
  static void SetInterModiCo(AcDbEntity* entity, double value);
  static double GetLightModiCo(const AcDbEntity* entity);
  static void SetLightModiCo(AcDbEntity* entity, double value);
  static double GetOtherModiCo(const AcDbEntity* entity);
  static void SetOtherModiCo(AcDbEntity* entity, double value);
  static double GetAirChange(const AcDbEntity* entity);
  static void SetAirChange(AcDbEntity* entity, double value);
  static double GetPercent(const AcDbEntity* entity);
  static void SetPercent(AcDbEntity* entity, double value);
  static double GetApartTranHeat(const AcDbEntity* entity);
  static void SetApartTranHeat(AcDbEntity* entity, double value);
  static double GetLightPowerPerArea(const AcDbEntity* entity);
  static void SetLightPowerPerArea(AcDbEntity* entity, double value);
  static double GetIlluminace(const AcDbEntity* entity);
  static void SetIlluminace(AcDbEntity* entity, double value);
  static double GetEffOfLight(const AcDbEntity* entity);
  static void SetEffOfLight(AcDbEntity* entity, double value);
  static int GetNumOfLightInducedHole(const AcDbEntity* entity);
  static void SetNumOfLightInducedHole(AcDbEntity* entity, int value);
  static double GetPhotovoltaicPowerGeneration(const AcDbEntity* entity);
  static void SetPhotovoltaicPowerGeneration(AcDbEntity* entity, double value);
  // The label of a sport level 1 to 5; "" for any other.
  static std::string GetSportLevel(int level);
  // In the room xrecord: °C and %; the default of the project type when absent or empty.
  static double GetSummerTemp(const AcDbEntity* entity);
  static void SetSummerTemp(AcDbEntity* entity, double value);
  static double GetWinterTemp(const AcDbEntity* entity);
  static void SetWinterTemp(AcDbEntity* entity, double value);
  static double GetSummerDamp(const AcDbEntity* entity);
  static void SetSummerDamp(AcDbEntity* entity, double value);
  static double GetWinterDamp(const AcDbEntity* entity);
  static void SetWinterDamp(AcDbEntity* entity, double value);
  // Defaults by the current project type (2 public building; anything else, also no working set,
  // residential). The entity is not looked at.
  static double GetDefaultSummerTemp(const AcDbEntity* entity);
  static double GetDefaultWinterTemp(const AcDbEntity* entity);
  static double GetDefaultSummerDamp(const AcDbEntity* entity);
  static double GetDefaultWinterDamp(const AcDbEntity* entity);
  static double GetDefaultEquipQ(const AcDbEntity* entity);
  static int GetDefaultEquipStartTime(const AcDbEntity* entity);
  static int GetDefaultEquipEndTime(const AcDbEntity* entity);
  static double GetDefaultPeopleNum(const AcDbEntity* entity);
  static double GetDefaultLightHeat(const AcDbEntity* entity);
  static double GetDefaultFreshAirFlow(const AcDbEntity* entity);
  static int GetDefaultSportLevel(const AcDbEntity* entity);
  // Whether an editor offers the value: 0 unless the entity is an ordinary space.
  static int EnableFreshAirPointTemp(const AcDbEntity* entity);
  static int EnableFreshAirPointDamp(const AcDbEntity* entity);
  static int Enable_Win_FreshAirPointTemp(const AcDbEntity* entity);
  static int Enable_Win_FreshAirPointDamp(const AcDbEntity* entity);
  static int EnableFreshAirHeatReclaimPointTemp(const AcDbEntity* entity);
  static int EnableFreshAirHeatReclaimPointDamp(const AcDbEntity* entity);
  static int EnableExcludeAirFlow(const AcDbEntity* entity);
  // The room type onto a space: the design temperatures and humidities, the conditioning flags by
  // the space's usage and the loads with their units.
  void SetLoadDataTo(AcDbEntity* entity) const;
  // SetLoadDataTo, the hours, schedules, fresh air, recovery, other loads and corrections, then the
  // type's own conditioning flags.
  void SetDataTo(AcDbEntity* entity) const;
  // The values of a space into this type; the units, names, kind flags, building type, schedule
  // texts and the owned part keep theirs.
  void GetDataFrom(const AcDbEntity* entity);

private:
  std::unique_ptr<CPrRoomTypeImp> m_pImp; // never null
  unsigned m_emptyFields = 0;             // SpaceField bits the space file left empty
};

