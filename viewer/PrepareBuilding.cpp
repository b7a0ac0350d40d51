#include "viewer/PrepareBuilding.h"

#include "model/CommandModel.h"
#include "model/SEBuilding.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "draftkernel/DrawingUnits.h"

std::unique_ptr<SEBuilding> PrepareBuilding(TWorkSet& ws) {
  if (TWorkSet* cur = GetCurWorkSetPtr())
    ws = *cur;
  auto building = std::make_unique<SEBuilding>();
  building->SetWorkSet(&ws);
  if (!SetupCommandModel(*building, 2, true))
    return nullptr;
  building->UnitConvert(dbMU2MM(1.0) * 0.001);
  if (CVesStdSetting::g_stdSet.GetBayWinMode() != 0)
    building->ConvertBaywin();
  building->NorthTransform();
  return building;
}
