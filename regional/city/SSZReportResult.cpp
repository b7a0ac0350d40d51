// SSZReportResult.cpp - the result record of a Shenzhen report run.
#include "city/SSZReportResult.h"

#include "model/SEBuilding.h"

SSZReportResult::SSZReportResult(SEBuilding* building) {
  if (!building)
    return;
  m_wallMeanAbsorb = building->GetMeanExWallAbsorbCo(static_cast<Vesk::OrientType>(-1));
  m_roofMeanAbsorb = building->GetMeanRoofAbsorbCo();
}
