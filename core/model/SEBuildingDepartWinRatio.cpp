// SEBuildingDepartWinRatio.cpp - the second-largest window-to-wall ratio of the building's dwellings,
// a dwelling being the spaces one air-conditioning system of the working set serves.
#include "model/SEBuilding.h"

#include "model/CWorkSetAcSystems.h"

bool SEBuilding::CalSecondaryDepartWinRatio(Vesk::OrientType o, SEAcSystem*& system, double& ratio, double& winArea,
                                            double& envelopArea) const {
  system = nullptr;
  ratio = winArea = envelopArea = 0.0;
  SEAcSystemList* systems = CWorkSetAcSystems::Of(m_pWorkSet);
  return systems && systems->CalSecondaryWinRatio(o, system, ratio, winArea, envelopArea);
}

bool SEBuilding::CalSecondaryDepartWinRatio(Vesk::OrientType o, double& ratio) const {
  SEAcSystem* system = nullptr;
  double winArea = 0.0, envelopArea = 0.0;
  return CalSecondaryDepartWinRatio(o, system, ratio, winArea, envelopArea);
}
