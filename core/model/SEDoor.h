// SEDoor.h - a door of the model: its door type and the kind, area and scaling rules of doors.
#pragma once

#include "model/SEOpening.h"

class SEDoor : public SEOpening {
public:
  // Door types of the door record: 0 decided by the wall, 1 exterior, 2 balcony, 3 apartment
  // entrance, 4 interior.
  enum DoorType : int { kByWall = 0, kExterior = 1, kBalcony = 2, kEntrance = 3, kInterior = 4 };

  SEDoor() = default;
  SEDoor(const SEDoor&) = default;
  // The opening part and the door type (a typed door keeps its kind in every copy).
  SEDoor& operator=(const SEDoor&) = default;

  SEObject* Clone() const override { return new SEDoor(*this); }
  // Door type 0: on an exterior or gable wall an exterior door (5), or a balcony door (14) of a
  // residential project's room that is not a staircase; on a party wall an entrance door (11); on
  // a balcony partition a closed-balcony door (15); else an inner door (6). Types 1 to 4 as named
  // (a balcony door on a balcony partition is 15). A kind set with SetEnclosureType wins.
  EnclosureType GetEnclosureType() override;
  // Fixes the kind whatever the door type and host.
  void SetEnclosureType(EnclosureType k) {
    m_fixedKind = k;
    m_bKindFixed = true;
  }
  // The opening set-up, then the door type of the door record.
  int InitFrom(SEWall& wall, const TDbOpening& op, const AcDbObjectId& id) override;
  using SEOpening::InitFrom;
  int GetDoorType() const { return m_iDoorType; }
  void SetDoorType(int t) { m_iDoorType = t; }
  // OnDoorBegin, the opening walk, OnDoorEnd.
  CScanner::TNextAction Scan(CBldgScanner& scanner) override;
  // The opening part and the door type.
  void CopyTo(SEOpening& dst, CPtrMap& map) const override;

  // Exterior and balcony doors (5, 14, 15) facing o count as window area only while the standard's
  // window-ratio flag 8 is set.
  double CalWinArea(int o) override;
  // Exterior and balcony doors facing o, whatever that flag.
  double CalDoorArea(int o) override;
  // Doors counted as window area facing o scale by f about the insertion point.
  void ScaleWinSize(int o, double f) override;
  // A chosen construction the door's group does not hold becomes the element's default.
  void TreatWithDoorLnkWin();

private:
  int m_iDoorType = kByWall;
  EnclosureType m_fixedKind = kNoEnclosureType;
  bool m_bKindFixed = false; // false: door type and host decide
};
