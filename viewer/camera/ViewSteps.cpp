// ViewSteps.cpp - walk steps of the view camera from the drawing's configuration record.
#include "camera/ViewSteps.h"

#include "camera/CViewCamera.h"

#include "draftkernel/TDbConfig.h"

bool LoadWalkSteps(CViewCamera& camera, AcDbDatabase* db) {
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
