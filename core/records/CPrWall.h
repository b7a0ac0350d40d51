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
  // The height of the girders over the wall (mm): girder height 1 when girder id 1 is above 0 plus
  // girder height 2 when girder id 2 is above 0; 0.0 when neither (an id of 0 names no girder).
  double GetGirderHeight() const;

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

  // Single values. A getter reads the data part and answers one field; a setter reads the data part,
  // changes the field and writes the whole part back (the data part holds no value that reading
  // changes, so nothing else moves). While the object store is in use they go to the QelPrWall.
  static double GetGirderHeight1(const AcDbEntity* entity);
  static void SetGirderHeight1(AcDbEntity* entity, const double& height);
  static double GetGirderHeight2(const AcDbEntity* entity);
  static void SetGirderHeight2(AcDbEntity* entity, const double& height);
  // 1.0 for a wall of border kind 4; a share outside 0 to 1 is written as 0.0.
  static double GetUnderGroundAreaScale(const AcDbEntity* entity);
  static void SetUnderGroundAreaScale(AcDbEntity* entity, const double& share);
  static long GetBorderType(const AcDbEntity* entity);
  static void SetBorderType(AcDbEntity* entity, long kind);
  static long GetGirderStructID1(const AcDbEntity* entity);
  static void SetGirderStructID1(AcDbEntity* entity, long id);
  // In the per-key store a negative stored id of a project in Anhui answers the default
  // construction "热桥板" of the working set (-1 without one); nothing is written.
  static long GetGirderStructID2(const AcDbEntity* entity);
  static void SetGirderStructID2(AcDbEntity* entity, long id);
  static long GetGirderAntiFireStructID1(const AcDbEntity* entity);
  static void SetGirderAntiFireStructID1(AcDbEntity* entity, long id);
  static long GetGirderAntiFireStructID2(const AcDbEntity* entity);
  static void SetGirderAntiFireStructID2(AcDbEntity* entity, long id);
  static long GetAntiFireStructID(const AcDbEntity* entity);
  static void SetAntiFireStructID(AcDbEntity* entity, long id);
  static std::string GetLTRoof(const AcDbEntity* entity);
  static void SetLTRoof(AcDbEntity* entity, const std::string& type);
  static std::string GetLTFloor(const AcDbEntity* entity);
  static void SetLTFloor(AcDbEntity* entity, const std::string& type);
  static std::string GetLTOuterFloor(const AcDbEntity* entity);
  static void SetLTOuterFloor(AcDbEntity* entity, const std::string& type);
  // 0 while the object store is in use.
  static int GetIsBalcExtWall(const AcDbEntity* entity);
  static void SetIsBalcExtWall(AcDbEntity* entity, int on);
  // Girder construction id 1 and girder height 1 (mm) in one write.
  static void SetGirderData1(AcDbEntity* entity, long id, double height);

protected:
  static bool GetIsUnHeatingCloseBalcony(const AcDbEntity* entity);
};
