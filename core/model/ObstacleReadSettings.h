// ObstacleReadSettings.h - the drawing settings in force while a 3D obstacle's faces are read from
// its drawing entity.
//
// An obstacle takes the 3D faces among its entity's primitives. For that reading curved parts are
// faceted within 50 mm, slabs give their solid form and the drawing's configuration word is 2 (the
// entities' model presentation); each value is put back afterwards, on every path. A drawing
// without a configuration record keeps its (absent) circle deviation and mode word.
#pragma once

class AcDbDatabase;

// The circle deviation, in millimetres, for reading an obstacle's faces.
inline constexpr double kObstacleCirDeviationMM = 50.0;
// The configuration mode word for reading an obstacle's faces.
inline constexpr int kObstacleDwgMode = 2;

// Sets the circle deviation of the drawing's configuration record to kObstacleCirDeviationMM (in
// drawing units) while it lives; puts back the former deviation, or none when there was none.
class CObstacleDeviationScope {
public:
  explicit CObstacleDeviationScope(AcDbDatabase* db);
  ~CObstacleDeviationScope();
  CObstacleDeviationScope(const CObstacleDeviationScope&) = delete;
  CObstacleDeviationScope& operator=(const CObstacleDeviationScope&) = delete;

private:
  AcDbDatabase* m_db;
  double m_saved = 0.0;
  bool m_had = false;
  bool m_restore = false;
};

// Sets the library's slab switch g_bSlabThickPolyline to 1 and the drawing's configuration mode
// word to kObstacleDwgMode while it lives; restores both.
class CObstacleModeScope {
public:
  explicit CObstacleModeScope(AcDbDatabase* db);
  ~CObstacleModeScope();
  CObstacleModeScope(const CObstacleModeScope&) = delete;
  CObstacleModeScope& operator=(const CObstacleModeScope&) = delete;

private:
  AcDbDatabase* m_db;
  int m_savedSwitch;
  int m_savedMode = 0;
  bool m_restoreMode = false;
};
