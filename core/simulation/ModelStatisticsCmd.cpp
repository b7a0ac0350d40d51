// ModelStatisticsCmd.cpp - the command "GMTJ".
#include "simulation/ModelStatisticsCmd.h"

#include "simulation/ModelBuilders.h"

#include "model/ModelStatistics.h"
#include "model/SEBuilding.h"

#include "settings/TWorkSet.h"

#include <memory>

void ModelStatisticsCmd() {
  auto building = std::make_unique<SEBuilding>();
  auto ws = std::make_unique<TWorkSet>();
  if (!InitBuilding(*building, *ws))
    return;
  CModelCountScanner counts;
  building->Scan(counts);
  PrintModelStatistics(counts);
}
