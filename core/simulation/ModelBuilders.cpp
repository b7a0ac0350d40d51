// ModelBuilders.cpp - building a model of the current drawing for a calculation.
//
// The model builders: set-up, conversion to metres, the north turn and the bay-window conversion
// of the standard. The environment shading of the rule set-up joins when its operations are part
// of the model.
#include "simulation/ModelBuilders.h"

#include "model/CommandModel.h"
#include "model/ModelSetupSettings.h"
#include "model/SEnSimulators.h"
#include "model/SEnergySimulator.h"
#include "model/SEBuilding.h"

#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/Text.h"
#include "draftkernel/DrawingUnits.h"
#include "draftkernel/XPushPrec.h"

namespace {

// Millimetres to metres.
constexpr double kMmToM = 0.001;
// Energy kinds: 33 the heating energy of dwellings, 5 the energy-efficiency calculation.
constexpr int kDwellingHeatKind = 33;
constexpr int kEnergyEfficiencyKind = 5;

// Sets the merge-faces switch for a set-up and puts it back afterwards.
class CMergeFacesFor {
public:
  explicit CMergeFacesFor(int mode) : m_old(g_bMergeFaces) { g_bMergeFaces = mode == 1 ? 1 : 0; }
  ~CMergeFacesFor() { g_bMergeFaces = m_old; }
  CMergeFacesFor(const CMergeFacesFor&) = delete;
  CMergeFacesFor& operator=(const CMergeFacesFor&) = delete;

private:
  int m_old;
};

// Metres, north, and the bay windows as the standard treats them (treatment 0: left as drawn).
void ConvertForCalculation(SEBuilding& building) {
  const double f = dbMU2MM(1.0) * kMmToM;
  building.UnitConvert(f);
  const XPushPrec prec(f * _distSnap, _angSnap);
  building.NorthTransform();
  if (CVesStdSetting::g_stdSet.GetBayWinMode() != 0)
    building.ConvertBaywin();
}

bool SetUp(SEBuilding& building, int mode, bool useShade) {
  bool ok = false;
  {
    const CMergeFacesFor merge(mode);
    ok = SetupCommandModel(building, mode, useShade);
  }
  if (!ok)
    return false;
  ConvertForCalculation(building);
  return true;
}

} // namespace

int GetSetupModelFlag(int energyType) {
  if (energyType == kDwellingHeatKind)
    if (SEnergySimulator* sim = g_EnSimulators.GetDORNEnSim(energyType)) {
      const char* desc = sim->GetDesc();
      return desc && StartsWithNoCase(desc, "DOE") ? 1 : 2;
    }
  if ((energyType >= 1 && energyType <= 3) || (energyType >= 10 && energyType <= 20) || energyType == kDwellingHeatKind)
    return 2;
  return 1;
}

bool InitBuilding(SEBuilding& building, TWorkSet& ws, bool useShade) {
  if (TWorkSet* cur = GetCurWorkSetPtr())
    ws = *cur;
  building.SetWorkSet(&ws);
  adsout << "\n 获取建筑模型...";
  return SetUp(building, GetSetupModelFlag(ws.GetAutoEnType()), useShade);
}

bool InitVeskBuilding(SEBuilding& building, TWorkSet& ws) {
  if (TWorkSet* cur = GetCurWorkSetPtr())
    ws = *cur;
  building.SetWorkSet(&ws);
  ws.SetEnType(kEnergyEfficiencyKind);
  adsout << "\n 获取建筑模型...";
  return SetUp(building, GetSetupModelFlag(ws.GetEnType()), true);
}

bool InitRuleAndBud(SEBuilding& building) {
  if (!SetUp(building, 1, true))
    return false;
  building.ReCodeEObjectId();
  building.CalAntiFireArea(false);
  return true;
}
