// ObstacleReadSettings.cpp - the drawing settings for reading a 3D obstacle, set and put back.
#include "model/ObstacleReadSettings.h"

#include "draftkernel/DrawingUnits.h"
#include "draftkernel/TDbConfig.h"
#include "draftkernel/TDbSlab.h"

#include <cstdint>

CObstacleDeviationScope::CObstacleDeviationScope(AcDbDatabase* db) : m_db(db) {
  if (std::unique_ptr<TDbConfig> cfg = GetDwgGlobal(m_db, 1)) {
    m_had = cfg->GetCirDeviation(m_saved);
    m_restore = cfg->SetCirDeviation(dbMM2MU(kObstacleCirDeviationMM, m_db)) && cfg->close();
  }
}

CObstacleDeviationScope::~CObstacleDeviationScope() {
  if (!m_restore)
    return;
  if (std::unique_ptr<TDbConfig> cfg = GetDwgGlobal(m_db, 1)) {
    if (m_had)
      cfg->SetCirDeviation(m_saved);
    else
      cfg->ClearCirDeviation();
  }
}

CObstacleModeScope::CObstacleModeScope(AcDbDatabase* db) : m_db(db), m_savedSwitch(g_bSlabThickPolyline) {
  g_bSlabThickPolyline = 1;
  if (std::unique_ptr<TDbConfig> cfg = GetDwgGlobal(m_db, 1)) {
    m_savedMode = cfg->GetMode();
    m_restoreMode = cfg->SetMode(static_cast<std::int16_t>(kObstacleDwgMode)) && cfg->close();
  }
}

CObstacleModeScope::~CObstacleModeScope() {
  if (m_restoreMode)
    if (std::unique_ptr<TDbConfig> cfg = GetDwgGlobal(m_db, 1))
      cfg->SetMode(static_cast<std::int16_t>(m_savedMode));
  g_bSlabThickPolyline = m_savedSwitch;
}
