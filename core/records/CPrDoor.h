// CPrDoor.h - the door record: gap values, door type and outer-door addition rate, with the door
// predicates that the group keys and the building model read.
//
// Gap coefficient, gap length and heat-pressure coefficient are items 1 to 3 of the opening xrecord
// (COpeningXrecData.h). The door type lives in the extended data "_VESK_DOOR_TYPE" (1070, 16 bits):
// 0 decided by the wall, 1 exterior, 2 balcony, 3 apartment entrance, 4 interior, 5 closed-balcony
// door. The outer-door addition rate (extended data "_VESK_OUT_DOOR_ADD_RATE", 1040) is reached only
// through its own accessors: the record carries it but never reads or writes it.
#pragma once

#include "records/CPrOpening.h"

#include "cad/AcDbObjectId.h"

#include <string>

class AcDbEntity;

// Data part of the door record.
struct tagPrDoor {
  tagPrDoor() { ClearData(); }
  void ClearData();
  // A failed read of the opening xrecord keeps the gap values.
  void _GetDataFrom(const AcDbEntity* entity);
  // Writes the door type and the whole opening xrecord (its other items read back first).
  void _SetDataTo(AcDbEntity* entity) const;

  double m_dGapCo;           // gap coefficient
  std::string m_sGapLen;     // gap length, text as entered
  double m_dHeatPressCo;     // heat-pressure coefficient
  double m_dOutDoorAddRate;  // outer-door addition rate (not moved by the record)
  int m_iDoorType;
};

class CPrDoor : public CPrOpening, public tagPrDoor {
public:
  CPrDoor() = default;
  CPrDoor(const CPrDoor&) = default;
  CPrDoor& operator=(const CPrDoor&) = default;

  void ClearData() override;
  void GetDataFrom(const AcDbEntity* entity) override;
  void SetDataTo(AcDbEntity* entity) const override;

  // 0 when nothing is stored.
  static int GetDoorType(const AcDbEntity* entity);
  // A type outside the 16 bits the drawing holds is refused with a command-line message.
  static void SetDoorType(AcDbEntity* entity, int type);
  static double GetOutDoorAddRate(const AcDbEntity* entity);
  static void SetOutDoorAddRate(AcDbEntity* entity, double rate);
  static double GetGapCo(const AcDbEntity* entity);
  static void SetGapCo(AcDbEntity* entity, const double& co);
  static std::string GetGapLen(const AcDbEntity* entity);
  static void SetGapLen(AcDbEntity* entity, const char* len);
  static double GetHeatPressCo(const AcDbEntity* entity);
  static void SetHeatPressCo(AcDbEntity* entity, const double& co);

  // A drawing opening of kind 0 or 7, or an entity whose face usage (layer fallback) is door.
  static int IsDoor(const AcDbEntity* entity);
  static int IsDoor(AcDbObjectId id);
  // A door in an exterior wall (kind 2), or whose host wall does not open as a wall, or a marked
  // outline; any door of type 1 as well.
  static int IsExDoor(const AcDbEntity* entity);
  static int IsExDoor(AcDbObjectId id);
  static int IsAllDoor(const AcDbObjectIdArray& ids);
  static int IsAllExDoor(const AcDbObjectIdArray& ids);
};
