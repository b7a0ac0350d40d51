// CPrDormer.h - the construction ids of a dormer's walls, roof and window, and the K, D and SC of
// those constructions in the current working set.
//
// Each id is extended entity data of its own application (1070, 16 bits, -1 when absent):
// "QEL_DORMER_WALL_STRUCT_ID", "QEL_DORMER_ROOF_STRUCT_ID", "QEL_DORMER_WIN_STRUCT_ID". An id
// outside -32768..32767 is refused with a command-line message and the old id kept.
#pragma once

class AcDbEntity;

class CPrDormer {
public:
  static void SetWallStructId(AcDbEntity* entity, int id);
  static void SetRoofStructId(AcDbEntity* entity, int id);
  static void SetWinStructId(AcDbEntity* entity, int id);
  static int GetWallStructId(const AcDbEntity* entity);
  static int GetRoofStructId(const AcDbEntity* entity);
  static int GetWinStructId(const AcDbEntity* entity);

  // Values of the applied construction (the group's first one when the id is unknown): K in
  // W/(m²·K), D dimensionless, SC dimensionless; 0.0 when the group does not exist or no working
  // set is active.
  static double GetWallStructK(const AcDbEntity* entity);
  static double GetWallStructD(const AcDbEntity* entity);
  static double GetRoofStructK(const AcDbEntity* entity);
  static double GetRoofStructD(const AcDbEntity* entity);
  static double GetWinStructK(const AcDbEntity* entity);
  static double GetWinStructSC(const AcDbEntity* entity);
};
