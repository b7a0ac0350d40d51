// ProjectStdLink.cpp - what the project records read of the standard, the global settings and the
// current working set.
#include "settings/ProjectStdLink.h"

#include "library/LibraryServices.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/CWinStructTrans.h"
#include "settings/CurEnvSettingStorage.h"

// The outdoor climate table and the solar providers are at hand from the start; the working set
// adds the rest when a drawing becomes current.
SCurProjectHooks g_CurProject{.onCityChanged = &NotifySolarProvidersOfCity, .overlayOutWea = &OverlayOutWeaOnRecord};

CCurEnvSetting* GetCurEnvSettingPtr() { return g_CurProject.curEnvSetting ? g_CurProject.curEnvSetting() : nullptr; }

std::vector<std::string> StdAddR(int kind) {
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  return kind == 0 ? std.GetAddRExtWall() : std.GetAddRRoof();
}

bool StdModiSolAbsorbCoe(double& rho) { return CVesStdSetting::g_stdSet.ModiSolAbsorbCoe(rho); }

bool StdHasOtherExtFlag(int bits) { return CVesStdSetting::g_stdSet.HasOtherExtFlag(bits); }

bool GlobalSeparateResFile() { return veskSet.GetSeperateResFile(); }

bool GlobalIsLabelMode() { return veskSet.IsTARN() != 0; }

namespace {

// The library's questions about the current project, answered from its settings and make-ups.
struct InstallProjectServices {
  InstallProjectServices() {
    g_LibServices.projectAbsorb = [](int kind, bool corr, double& rho) {
      const CCurEnvSetting* env = GetCurEnvSettingPtr();
      if (!env)
        return false;
      rho = kind == 0 ? env->_GetRoofAbsorbCo(corr) : kind == 1 ? env->_GetDoorAbsorbCo() : env->_GetWallAbsorbCo(corr);
      return true;
    };
    g_LibServices.winGlassSC = [](long id, double sc, double& glassSc) {
      const CWinStructTrans* w = g_CurProject.winStructTrans ? g_CurProject.winStructTrans(id) : nullptr;
      if (!w)
        return false;
      glassSc = w->CalcGlsScValue(sc);
      return true;
    };
    g_LibServices.thermalParams = [](TThermalParams& p) {
      const CVesStdSetting& std = CVesStdSetting::g_stdSet;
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
    };
    g_LibServices.isHeatInsMatLay = [](const TMatLayer& layer) {
      return CVesStdSetting::g_stdSet.GetHeatConJudge().IsHeatInsMatLay(&layer);
    };
    g_LibServices.adjStrucByOld = [] { return CVesStdSetting::g_stdSet.AdjStrucByOld(); };
  }
} s_installProjectServices;

} // namespace
