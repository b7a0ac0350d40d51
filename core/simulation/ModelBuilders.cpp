// ModelBuilders.cpp - building a model of the current drawing for a calculation.
//
// The model builders: set-up, conversion to metres, the north turn and the bay-window conversion
// of the standard; for the rules, the environment shading of every window when the shading
// settings ask for it in energy calculations.
#include "simulation/ModelBuilders.h"

#include "model/CommandModel.h"
#include "model/ModelSetupSettings.h"
#include "model/SEnSimulators.h"
#include "model/SEnergySimulator.h"
#include "model/SEBuilding.h"

#include "shading/SEEnvShadeCoefToEnt.h"

#include "settings/CVesStdSetting.h"
#include "settings/SEExtShadeSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/Text.h"
#include "cad/EdPrompts.h"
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
void ConvertForCalculation(SEBuilding& building, const std::function<void(SEBuilding&)>& beforeConversion) {
  const double f = dbMU2MM(1.0) * kMmToM;
  building.UnitConvert(f);
  const XPushPrec prec(f * _distSnap, _angSnap);
  building.NorthTransform();
  if (beforeConversion)
    beforeConversion(building);
  if (CVesStdSetting::g_stdSet.GetBayWinMode() != 0)
    building.ConvertBaywin();
}


// Frees the window grids, the shade cache and the geometry caches of a shading run, however it ends.
class CEnvShadingRun {
public:
  explicit CEnvShadingRun(SEBuilding& building) : m_building(building) {}
  ~CEnvShadingRun() {
    m_building.ClearGrids();
    m_building.ClearShadeCache();
    m_building.ClearGeoCache();
  }
  CEnvShadingRun(const CEnvShadingRun&) = delete;
  CEnvShadingRun& operator=(const CEnvShadingRun&) = delete;

private:
  SEBuilding& m_building;
};

// The environment shading coefficient of every window by rays through the obstacles, written into
// the drawing. The steps' results are not looked at: a step that did nothing leaves the windows'
// coefficients as they were.
void RunEnvShading(SEBuilding& building) {
  const CEnvShadingRun run(building);
  building.RefreshGeoCache();
  building.SetupShadeCache();
  acutPrintf("\n 环境遮阳用窗分网格...");
  building.SetupGrids(nullptr);
  acutPrintf(" 完成.");
  acutPrintf("\n 环境遮阳计算...");
  building.CalEnvShadeCoef(nullptr);
  acutPrintf(" 完成.");
  acutPrintf("\n 保存环境遮阳到图中...");
  SEEnvShadeCoefToEnt(building, nullptr).DoIt();
  acutPrintf(" 完成.");
}

} // namespace

bool SetupCalcModel(SEBuilding& building, int mode, bool useShade) { return SetupCalcModel(building, mode, useShade, {}); }

bool SetupCalcModel(SEBuilding& building, int mode, bool useShade,
                    const std::function<void(SEBuilding&)>& beforeConversion) {
  bool ok = false;
  {
    const CMergeFacesFor merge(mode);
    ok = SetupCommandModel(building, mode, useShade);
  }
  if (!ok)
    return false;
  ConvertForCalculation(building, beforeConversion);
  return true;
}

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

bool InitBuilding(SEBuilding& building, TWorkSet& ws, bool useShade, bool announce) {
  if (TWorkSet* cur = GetCurWorkSetPtr())
    ws = *cur;
  building.SetWorkSet(&ws);
  if (announce)
    adsout << "\n 获取建筑模型...";
  return SetupCalcModel(building, GetSetupModelFlag(ws.GetAutoEnType()), useShade);
}

bool InitVeskBuilding(SEBuilding& building, TWorkSet& ws) {
  if (TWorkSet* cur = GetCurWorkSetPtr())
    ws = *cur;
  building.SetWorkSet(&ws);
  ws.SetEnType(kEnergyEfficiencyKind);
  adsout << "\n 获取建筑模型...";
  return SetupCalcModel(building, GetSetupModelFlag(ws.GetEnType()), true);
}

bool InitRuleAndBud(SEBuilding& building) {
  if (!SetupCalcModel(building, 1, true))
    return false;
  building.ReCodeEObjectId();
  building.CalAntiFireArea(false);
  if (g_ExtShadeSet.m_bEnCalcEnvShading)
    RunEnvShading(building);
  return true;
}
