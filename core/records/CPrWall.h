// CPrWall.h - the wall record: border kind, underground share, girders, fire-barrier constructions,
// thermal-bridge types and balcony flags of a wall, on top of the enclosure record.
//
// Border kinds: -1 or 0 ordinary, 1-3 expansion joint, 4 underground, 5 unheated balcony, 6
// adiabatic, 7 gable, 8 thermal-bridge column. Border kind, first girder id and underground share
// live in the wall xrecord (CWallXrecData.h), the closed-balcony flag in extended data
// (CloseBalcData.h), the rest in property keys "VESK_WALL_...".
#pragma once

#include "records/CPrEnclose.h"

#include <string>

// Data part of the wall record.
struct tagPrWall {
  tagPrWall() { ClearData(); }
  void ClearData();
  void _GetDataFrom(const AcDbEntity* entity);
  void _SetDataTo(AcDbEntity* entity) const;

  bool m_bIsUnHeatingCloseBalcony;  // closed-balcony flag
  double m_dGirderHeight1;          // mm
  double m_dUnderGroundAreaScale;   // share of the area below ground, 0 to 1
  long m_lBorderType;
  long m_lGirderStructID1;
  double m_dGirderHeight2;          // mm
  long m_lGirderStructID2;
  long m_lGirderAntiFireStructID1;
  long m_lGirderAntiFireStructID2;
  long m_lAntiFireStructID;
  std::string m_sLTRoof, m_sLTFloor, m_sLTOuterFloor; // thermal-bridge types of the junctions
  int m_iIsBalcExtWall;             // balcony external-wall flag
};

class CPrWall : public tagPrWall, virtual public CPrEnclose {
public:
  CPrWall() = default;
  CPrWall(const CPrWall&) = default;
  CPrWall& operator=(const CPrWall&) = default;

  void ClearData() override;
  void GetDataFrom(const AcDbEntity* entity) override;
  void SetDataTo(AcDbEntity* entity) const override;

  static long GetBorderType(const AcDbEntity* entity);
  // 0 while the object store is in use.
  static int GetIsBalcExtWall(const AcDbEntity* entity);
};
