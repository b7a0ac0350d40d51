// SetupBuildingForCalc.cpp - the model of the current drawing as the envelope tools read it.
#include "tools/SetupBuildingForCalc.h"

#include "model/CommandModel.h"
#include "model/SEBuilding.h"
#include "settings/CVesStdSetting.h"

#include "draftkernel/DrawingUnits.h"
#include "draftkernel/XPushPrec.h"

namespace {
constexpr double kSetupMmToM = 0.001;
} // namespace

int SetupBuildingForCalc(SEBuilding& building) {
  // Mode 1 with external shading; a failure prints "\n模型错误!" after the set-up's own message.
  if (!SetupCommandModel(building, 1, true))
    return 0;
  // Metres per drawing unit.
  const double f = dbMU2MM(1.0) * kSetupMmToM;
  building.UnitConvert(f);
  {
    // The distance tolerance scaled to metres for the north turn and the bay-window conversion;
    // the scope restores the drawing's tolerances on every way out, a throw included.
    const XPushPrec prec(_distSnap * f, _angSnap);
    building.NorthTransform();
    if (CVesStdSetting::g_stdSet.GetBayWinMode() != 0)
      building.ConvertBaywin();
  }
  return 1;
}
