// TThermalParams.cpp - the thermal settings in force and the module-wide thermal switches.
#include "library/TThermalParams.h"

#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"

int g_iCalcInsAttrib = 0;
int g_iK_Insulate_HaiNan = 1;

TThermalParams CurThermalParams() {
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  TThermalParams p;
  p.rVerOut = std.GetSurfaceR(CVesStdSetting::R_VER_OUT);
  p.rVerIn = std.GetSurfaceR(CVesStdSetting::R_VER_IN);
  p.rHorUpOut = std.GetSurfaceR(CVesStdSetting::R_HOR_UP_OUT);
  p.rHorDownOut = std.GetSurfaceR(CVesStdSetting::R_HOR_DOWN_OUT);
  p.rHorUpIn = std.GetSurfaceR(CVesStdSetting::R_HOR_UP_IN);
  p.rHorDownIn = std.GetSurfaceR(CVesStdSetting::R_HOR_DOWN_IN);
  p.rSlabUnder = std.GetSurfaceR(CVesStdSetting::R_SLAB_UNDER);
  p.rVerUnHeating = std.GetRVerUnHeating();
  p.rHorUnHeating = std.GetRHorUnHeating();
  p.rOpeningGrdTopFlr = std.GetROpeningGrdTopFlr();
  p.grdKMethod = std.GetGrdKCalcMethod();
  p.heatMatKLimit = std.GetHeatMatKLimit();
  p.inOutDistLmt = std.GetInOutDistLmt();
  p.otherFlag4 = std.HasOtherFlag(4);
  p.extFlag2048 = std.HasOtherExtFlag(2048);
  p.extFlag16384 = std.HasOtherExtFlag(16384);
  p.ecfCalcingK = veskSet.Is_ECF_Calcing_K();
  p.doe2Calcing = veskSet.IsDOE2Calcing() != 0;
  if (const CCurEnvSetting* env = GetCurEnvSettingPtr())
    p.inOutDistance = env->GetInOutDistance();
  return p;
}
