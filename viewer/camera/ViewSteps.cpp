// ViewSteps.cpp - walk steps of the view camera from the drawing's configuration record or the
// global settings.
#include "camera/ViewSteps.h"

#include "camera/CViewCamera.h"

#include "draftkernel/SGlobalSetting.h"
#include "draftkernel/TDbConfig.h"

bool LoadWalkSteps(CViewCamera& camera, AcDbDatabase* db) {
  // the global settings first, the drawing's own values over them
  if (archSet.m_dWalkStep > 0)
    camera.m_walkStep = archSet.m_dWalkStep;
  if (archSet.m_dTurnStep > 0)
    camera.m_turnStep = archSet.m_dTurnStep;
  std::unique_ptr<TDbConfig> cfg = GetDwgGlobal(db, 0);
  if (!cfg)
    return false;
  double mm = 0, angle = 0;
  const bool distance = cfg->GetWalkDistance(mm);
  const bool turn = cfg->GetWalkAngle(angle);
  if (distance)
    camera.m_walkStep = mm;
  if (turn)
    camera.m_turnStep = angle;
  return distance || turn;
}
