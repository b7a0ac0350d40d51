// CoreModule.cpp - EnergyModel's entry point, start-up and unload.
#include "app/CoreModule.h"

#include "app/CDocWorkSetMap.h"
#include "app/CoreCommands.h"
#include "app/CoreLispFuncs.h"
#include "app/CoreReactors.h"
#include "app/IddSchemas.h"
#include "app/ProxyArchObjects.h"

#include "foundation/SpaceUsageCallback.h"
#include "model/CWorkSetSunRadCity.h"
#include "records/BorderTypeColor.h"
#include "records/CustomClasses.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CQxcsItemEx.h"
#include "settings/SettingsContext.h"
#include "settings/SEExtShadeSetting.h"
#include "simulation/EnergyResultWindows.h"

#include "ProjectCityRecord.h"
#include "base/FileIO.h"
#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/AcRxEntry.h"
#include "draftkernel/TDbSpace.h"

void InitSpaceUsagePtr(bool install) { SetSpaceUsagePtr(install ? &GetSpaceUsageText : nullptr); }

// The current project's city record for the weather library's commands; null without a project.
static CQxcsItem* CurProjectCityRecord() {
  CCurEnvSetting* env = GetCurEnvSettingPtr();
  return env ? &env->GetQXCS() : nullptr;
}

void InitCoreApplication() {
  // The first use of the temporary folder removes what programs of the suite killed there left.
  GetTempFolder();
  veskSet.InitGlobal();
  g_ExtShadeSet.Init();
  AddCoreReactors();
  RegisterCustomClasses(true);
  InitSpaceUsagePtr(true);
  CWorkSetSunRadCity::Install(true);
  g_pProjectCityRecord = &CurProjectCityRecord;
  LoadIddSchemas();
  IsUsingIE_KB2962872_2014_7_8(1);
  AddCommand(kCoreCommandGroup, g_CoreCommands, kCoreCommandCount, 0);
}

void UnloadCoreApplication() {
  CloseEnergyResultDlg();
  CloseEnergyPromptDlg();
  acedRegCmds()->removeGroup(kCoreCommandGroup);
  RemoveCoreReactors();
  RegisterCustomClasses(false);
  InitSpaceUsagePtr(false);
  CWorkSetSunRadCity::Install(false);
  if (g_pProjectCityRecord == &CurProjectCityRecord)
    g_pProjectCityRecord = nullptr;
  UnloadIddSchemas();
  ResetBorderTypeColors();
}

extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg,
                                                                                  void* appId) {
  switch (msg) {
  case AcRx::kInitAppMsg:
    acrxDynamicLinker->unlockApplication(appId);
    acrxDynamicLinker->registerAppMDIAware(appId);
    InitCoreApplication();
    break;
  case AcRx::kUnloadAppMsg:
    UnloadCoreApplication();
    break;
  case AcRx::kLoadDwgMsg:
    RegisterLispFunctions();
    ActivateCurDocWorkSet();
    // Told once, as the drawing opens: objects the model will leave out of every calculation.
    if (AcApDocument* doc = curDoc())
      ReportProxyArchObjects(doc->database());
    break;
  case AcRx::kInvkSubrMsg:
    InvokeLispFunction();
    break;
  default:
    break;
  }
  return AcRx::kRetOK;
}
