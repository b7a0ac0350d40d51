#include "viewer/EnvShadingCommands.h"

#include "viewer/CEmulate3DDlg.h"
#include "viewer/PrepareBuilding.h"
#include "viewer/SceneViewerModule.h"

#include "model/SEBuilding.h"
#include "model/SEnergySimulator.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SEExtShadeSetting.h"
#include "settings/TWorkSet.h"
#include "shading/SEEnvShadeCoefToEnt.h"
#include "simulation/CExtShadeBySim.h"
#include "simulation/ModelBuilders.h"

#include "base/AdsOut.h"
#include "base/Text.h"
#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/EdCommandLine.h"
#include "cad/EdLisp.h"
#include "cad/EdPrompts.h"
#include "cad/EdSelection.h"

namespace {

constexpr const char* kInvalidPick = "\n选择无效, 重新选择!\n";
constexpr const char* kPickWindow = "\n选择外窗或玻璃幕墙<退出>:";
// Ray casting with the first or the third coefficient method; the run by simulation.
constexpr int kRayMethod = 1;
constexpr int kSimMethod = 2;
constexpr int kRayMethod3 = 3;

// Frees the window grids, the shade cache and the geometry caches of a run, however it ends.
class CShadingCachesScope {
public:
  explicit CShadingCachesScope(SEBuilding& building) : m_building(building) {}
  ~CShadingCachesScope() {
    m_building.ClearGrids();
    m_building.ClearShadeCache();
    m_building.ClearGeoCache();
  }
  CShadingCachesScope(const CShadingCachesScope&) = delete;
  CShadingCachesScope& operator=(const CShadingCachesScope&) = delete;

private:
  SEBuilding& m_building;
};

// The method and the protocol window of the settings put back at the end of a scope.
class CProtocolRunScope {
public:
  CProtocolRunScope(const std::string& handle, int method)
      : m_method(veskSet.GetEnvShadingMethod()) {
    g_ExtShadeSet.m_radCalc.m_sTraceWindow = handle;
    veskSet.SetEnvShadingMethod(method);
  }
  ~CProtocolRunScope() {
    veskSet.SetEnvShadingMethod(m_method);
    g_ExtShadeSet.m_radCalc.m_sTraceWindow.clear();
  }
  CProtocolRunScope(const CProtocolRunScope&) = delete;
  CProtocolRunScope& operator=(const CProtocolRunScope&) = delete;

private:
  int m_method;
};

// Asks for a window or curtain wall until one is picked or the prompt is left; its handle or empty.
std::string PickWindow() {
  ads_name picked = {0, 0};
  ads_point at = {0.0, 0.0, 0.0};
  while (acedEntSel(kPickWindow, picked, at) == RTNORM) {
    std::string handle = AcceptedShadingPick(picked);
    if (!handle.empty())
      return handle;
    adsout << kInvalidPick;
  }
  return {};
}

void ReloadSettings() {
  g_ExtShadeSet.Init();
  veskSet.InitGlobal();
}

} // namespace

void RunEnvShading(const std::string& handle) {
  TWorkSet ws;
  std::unique_ptr<SEBuilding> building = PrepareBuilding(ws);
  if (!building)
    return;
  const char* name = handle.empty() ? nullptr : handle.c_str();
  const CShadingCachesScope caches(*building);
  building->RefreshGeoCache();
  building->SetupShadeCache();
  adsout << "\n 环境遮阳用窗分网格...";
  building->SetupGrids(name);
  adsout << " 完成.";
  // The model view after the run, while the grids still hold their cells.
  auto showView = [&building] {
    if (!g_ExtShadeSet.m_bEnvShadingView)
      return;
    try {
      CEmulate3DDlg view(building.get());
      view.DoModal();
    } catch (...) {
      adsout << "\n发生异常!";
    }
  };
  if (!SceneDetailSwitch()) {
    showView();
    return;
  }
  adsout << "\n 环境遮阳计算耗...";
  if (veskSet.GetEnvShadingMethod() == kRayMethod3) {
    // Without its period or weather data the run computed nothing (it has said why): nothing is
    // shown or stored in the drawing.
    if (!building->CalEnvShadeCoef3(name)) {
      EdSetCommandFailed();
      return;
    }
  } else {
    building->CalEnvShadeCoef(name);
  }
  adsout << " 完成.";
  if (!g_ExtShadeSet.m_radCalc.m_sTraceWindow.empty()) {
    showView();
    return;
  }
  adsout << "\n 保存环境遮阳到图中...";
  SEEnvShadeCoefToEnt(*building, name).DoIt();
  adsout << " 完成.";
  showView();
}

void EnvShadingInteraction() {
  ads_name picked = {0, 0};
  ads_point at = {0.0, 0.0, 0.0};
  for (;;) {
    acedInitGet(0, "Building Average");
    const int rc = acedEntSel("\n选择外窗或玻璃幕墙或 [计算全部外窗(B)/计算平均遮阳系数(A)]<退出>:", picked, at);
    if (rc == RTNORM) {
      const std::string handle = AcceptedShadingPick(picked);
      if (handle.empty()) {
        adsout << kInvalidPick;
        continue;
      }
      RunEnvShading(handle);
      return;
    }
    if (rc != RTKWORD)
      return;
    std::string word;
    acedGetInput(word);
    if (EqualsNoCase(word, "Building")) {
      RunEnvShading(std::string());
    } else if (EqualsNoCase(word, "Average")) {
      resbuf* result = nullptr;
      resbuf* call = acutBuildList(RTSTR, "cmdAvgWinSc", 0);
      acedInvoke(call, &result);
      acutRelRb(result);
      acutRelRb(call);
    }
    return;
  }
}

void CmdEnvShading() {
  ReloadSettings();
  const int method = veskSet.GetEnvShadingMethod();
  if (method == kRayMethod || method == kRayMethod3)
    EnvShadingInteraction();
  else if (method == kSimMethod)
    HJZYSim();
  else
    adsout << "\n 还没有启用环境遮阳，请在extshade.ini中配置。";
}

void CmdEnvShadingProtocol() {
  ReloadSettings();
  const std::string handle = PickWindow();
  if (handle.empty())
    return;
  const CProtocolRunScope protocol(handle, kRayMethod3);
  EnvShadingInteraction();
}

namespace {

// g_nMNZY_state and the standard's calculation of insulated enclosures put back at the end of a
// scope, the calculation switched on meanwhile.
class CSimStateScope {
public:
  CSimStateScope()
      : m_state(g_nMNZY_state), m_insulation(CVesStdSetting::g_stdSet.CalcInsulationEnc()) {
    CVesStdSetting::g_stdSet.SetCalcInsulationEnc(true);
  }
  ~CSimStateScope() {
    g_nMNZY_state = m_state;
    CVesStdSetting::g_stdSet.SetCalcInsulationEnc(m_insulation);
  }
  CSimStateScope(const CSimStateScope&) = delete;
  CSimStateScope& operator=(const CSimStateScope&) = delete;

private:
  int m_state;
  bool m_insulation;
};

} // namespace

void CmdSimShadingModelView() {
  const std::string handle = PickWindow();
  if (handle.empty())
    return;
  TWorkSet ws;
  SEBuilding building;
  if (!InitBuilding(building, ws))
    return;
  acedInitGet(0, "Noshading Withshading Sceq0noshading eXit");
  std::string word;
  const int rc = acedGetKword("请选择[无外遮阳(N)/有外遮阳(W)/无外遮阳且SC=0(S)/退出(X)]<N>:", word);
  int run = 0;
  if (rc == RTNONE || (rc == RTNORM && (word.empty() || EqualsNoCase(word, "Noshading"))))
    run = 1;
  else if (rc == RTNORM && EqualsNoCase(word, "Withshading"))
    run = 2;
  else if (rc == RTNORM && EqualsNoCase(word, "Sceq0noshading"))
    run = 3;
  if (run == 0)
    return;
  const CSimStateScope state;
  CExtShadeBySim::ResEx result;
  CExtShadeBySim::CalcForExShadingCo(building, result, handle, -100000, static_cast<Vesk::OrientType>(-1), run,
                                     false, false, true);
  CmdModelView();
  std::string line;
  acedGetString(0, "\n mxgc:", line);
}
