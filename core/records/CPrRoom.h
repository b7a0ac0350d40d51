// CPrRoom.h - the room record of a space: whether it has a floor, is heated and air-conditioned,
// its air-conditioning system, its usage (room type name), the constructions of its floors, roof
// and grounds, three flags and two partial areas; with the single-value accessors, the space
// predicates and the usage change of a space.
//
// Storage (CPrBase::g_iOldVer): the per-key store keeps the usage, the three room flags and the
// system in the room xrecord (CRoomXrecData.h) and every other field under its own key
// "VESK_ROOM_..."; the object store keeps the whole record in a QelPrRoom (QelPrRoom.h).
#pragma once

#include "records/CPrBase.h"
#include "records/CPrRoomType.h"

#include <string>

// The plain room record.
struct tagPrRoom {
  tagPrRoom() { ClearData(); }
  // The nineteen fields to their defaults; the room type is kept.
  void ClearData();
  // The xrecord part (kept when the xrecord does not read), the fourteen keys (absent or empty
  // keep the field), then every construction id that the working set's library does not know in its
  // kind becomes -1 (all ids without a working set).
  void _GetDataFrom(const AcDbEntity* entity);
  // The xrecord part with the usage change of the space, then the fourteen keys.
  void _SetDataTo(AcDbEntity* entity) const;

  bool m_bHasFloor;
  bool m_bIsHeating;
  bool m_bIsAC;
  std::string m_sAcSys;
  std::string m_sUsing; // display name of the room type
  long m_lFloorStructID;
  long m_lUnHtFloorStructID;       // floor between a heated and an unheated space
  long m_lExFloorStructID;         // overhanging floor (over outside air)
  long m_lRoofStructID;
  long m_lExGroundStructID;        // perimeter ground
  long m_lInsideGroundStructID;    // non-perimeter ground
  long m_lTopTopRoofStructID;      // top slab in contact with outside air
  long m_lOneFloorBottomStructID;  // bottom slab in contact with outside air
  long m_lOpeningGrdTopFlrStructID;// basement top slab open to the outside
  bool m_bAOBalcFlag;
  bool m_bIfOpeningRoomFlag;
  bool m_bIgnoreWinRatioChk;       // left out of the window-to-wall ratio check
  double m_dSNSpcArea;             // south/north share of the room's area
  double m_dEWSpcArea;             // east/west share of the room's area
  CPrRoomType m_RoomType;          // carried with the record, not stored by it
};

class CPrRoom : public CPrBase, public tagPrRoom {
public:
  CPrRoom() = default;
  CPrRoom(const CPrRoom&) = default;
  CPrRoom& operator=(const CPrRoom&) = default;

  void ClearData() override;
  void GetDataFrom(const AcDbEntity* entity) override;
  void SetDataTo(AcDbEntity* entity) const override;

  // ---- Own keys, per-key store whatever the storage switch ----
  // Default: the working set's project setting (1 without a working set).
  static int IsHeightByStorey(const AcDbEntity* entity);
  static void SetHeightByStorey(AcDbEntity* entity, int on);
  static int GetExtFloorIsInsulate(const AcDbEntity* entity);
  static void SetExtFloorIsInsulate(AcDbEntity* entity, int on);
  static int GetHourlyReport(const AcDbEntity* entity);
  static void SetHourlyReport(AcDbEntity* entity, int on);

  // ---- Record fields ----
  // A getter answers one field as the record reads it (an id the library does not know reads -1). A
  // setter writes its field's own storage only - its xrecord item or its key - and runs the naming
  // rule of an unchanged usage (a space named "房间" takes its usage as name). It never writes the
  // record back whole: the ids as read would replace stored ids the current library does not know.
  static bool GetHasFloor(const AcDbEntity* entity);
  static void SetHasFloor(AcDbEntity* entity, bool on);
  static bool GetIsHeating(const AcDbEntity* entity);
  static void SetIsHeating(AcDbEntity* entity, bool on);
  static bool GetIsAC(const AcDbEntity* entity);
  static void SetIsAC(AcDbEntity* entity, bool on);
  static std::string GetAcSys(const AcDbEntity* entity);
  static void SetAcSys(AcDbEntity* entity, const std::string& name);
  // The usage as the room xrecord resolves it (no xrecord: the working set's default space type, ""
  // without a working set).
  static std::string GetUsing(const AcDbEntity* entity);
  // Runs the usage change on the space and stores the usage; the keys are not touched.
  static void SetUsing(AcDbEntity* entity, const std::string& usage);
  static long GetFloorStructID(const AcDbEntity* entity);
  static void SetFloorStructID(AcDbEntity* entity, long id);
  static long GetUnHtFloorStructID(const AcDbEntity* entity);
  static void SetUnHtFloorStructID(AcDbEntity* entity, long id);
  static long GetExFloorStructID(const AcDbEntity* entity);
  static void SetExFloorStructID(AcDbEntity* entity, long id);
  static long GetExGroundStructID(const AcDbEntity* entity);
  static void SetExGroundStructID(AcDbEntity* entity, long id);
  static long GetInsideGroundStructID(const AcDbEntity* entity);
  static void SetInsideGroundStructID(AcDbEntity* entity, long id);
  static long GetRoofStructID(const AcDbEntity* entity);
  static void SetRoofStructID(AcDbEntity* entity, long id);
  static long GetOpeningGrdTopFlrStructID(const AcDbEntity* entity);
  static void SetOpeningGrdTopFlrStructID(AcDbEntity* entity, long id);
  static long GetIfOpeningRoomFlag(const AcDbEntity* entity);
  static void SetIfOpeningRoomFlag(AcDbEntity* entity, long on);
  static long GetIgnoreWinRatioChk(const AcDbEntity* entity);
  static void SetIgnoreWinRatioChk(AcDbEntity* entity, long on);
  static double GetSNSpcArea(const AcDbEntity* entity);
  static void SetSNSpcArea(AcDbEntity* entity, double area);
  static double GetEWSpcArea(const AcDbEntity* entity);
  static void SetEWSpcArea(AcDbEntity* entity, double area);

  // ---- Derived: K in W/(m²·K) and D of the applied floor ("楼板") and roof ("屋顶") constructions;
  // 0.0 when there is none ----
  static double GetFloorStructK(const AcDbEntity* entity);
  static double GetFloorStructD(const AcDbEntity* entity);
  static double GetRoofStructK(const AcDbEntity* entity);
  static double GetRoofStructD(const AcDbEntity* entity);

  // ---- Space predicates ----
  static int IsSpaceObj(AcDbObjectId id);
  // A space entity of kind 0 (a room, not a storey outline or dwelling).
  static int IsNormalSpace(const AcDbEntity* entity);
  static int IsNormalSpace(AcDbObjectId id);
  // 1 for an entity that is no space; for a space, 1 unless its no-floor flag (bit value 8 of the
  // entity's flag byte, not the record's m_bHasFloor) is set.
  static int IsNotEmptyGround(const AcDbEntity* entity);
  static int IsNotEmptyGround(AcDbObjectId id);
  static int IsAllNormalSpace(const AcDbObjectIdArray& ids);
  static int IsAllNotEmptyGround(const AcDbObjectIdArray& ids);
  // The usage contains "封闭阳台".
  static int IsClosedBalc(AcDbObjectId id);
  static int IsStairRoom(AcDbObjectId id);

  // The usage change of a space entity (open for write): when the usages differ (bytewise) the space
  // takes colour 3 and its walls follow the staircase rule; a space named after its old usage or
  // "房间" is renamed to the new usage ("房间" for an empty one). Other entities are left alone.
  static void UpdateSpaceForUsage(AcDbEntity* entity, const std::string& newUsage, const std::string& oldUsage);
};

// The usage of the space with that id; "" when it does not open or is no space.
std::string GetSpaceUsing(AcDbObjectId id);
// True when a working set is current and its construction library holds a construction of that id
// in the group `kind`.
bool TestStructIdValid(long id, const char* kind);
