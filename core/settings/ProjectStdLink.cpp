// ProjectStdLink.cpp - what the project records read of the standard, the global settings and the
// current working set.
#include "settings/ProjectStdLink.h"

#include "library/LibraryServices.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CWinStructTrans.h"

SCurProjectHooks g_CurProject;

CCurEnvSetting* GetCurEnvSettingPtr() { return g_CurProject.curEnvSetting ? g_CurProject.curEnvSetting() : nullptr; }

std::vector<std::string> StdAddR(int) { return {}; }

bool StdModiSolAbsorbCoe(double&) { return false; }

bool StdHasOtherExtFlag(int) { return false; }

bool GlobalSeparateResFile() { return false; }

bool GlobalIsLabelMode() { return false; }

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
      if (const CCurEnvSetting* env = GetCurEnvSettingPtr())
        p.inOutDistance = env->GetInOutDistance();
    };
  }
} s_installProjectServices;

} // namespace
