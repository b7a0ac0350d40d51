// ProjectOptions.cpp - the plug-in's entry point: the command group "ProjectOptions" and the module's
// global settings.
//
// The table lists the group's 27 commands in their order with their flags. Entries whose handler
// belongs to a part of the module not built yet carry none and are skipped by AddCommand, so the
// host offers exactly the commands that work. Each drawing loaded gets the module's LISP function
// "cmdAvgWinSc" (the average shading coefficient of the envelope tools, code 0).
#include "project/CPrjSettingSheet.h"
#include "project/SVeskGlbSet.h"
#include "ratios/CWinRatioTabDlg.h"
#include "rooms/CDlgSpaceLib.h"
#include "rooms/CRoomFilterDlg.h"
#include "systems/CAcSystemsDlg.h"
#include "systems/CAllEnergySetDlg.h"
#include "openings/COpenTypeDlg.h"
#include "systems/CDlgLayerUsge.h"
#include "openings/CDlgOpeningTable.h"
#include "tools/CAverageKDDlg.h"
#include "tools/CAvgWinScDlg.h"
#include "tools/CCalTXXSDlg.h"
#include "tools/CDlgWinRadCalcRes.h"
#include "tools/CShadeTypeDlg.h"
#include "tools/LinearThermalSwitch.h"
#include "tools/PolyFaceSelection.h"
#include "tools/SLTNodeMarkEdJig.h"
#include "tools/SelectEnvelopeElements.h"

#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/EdLisp.h"

#include "draftkernel/AddCommand.h"

namespace {

constexpr const char* kGroup = "ProjectOptions";
// The code of the LISP function "cmdAvgWinSc", the module's only one.
constexpr int kAvgWinScFunc = 0;

// Flags: 0 an ordinary modal command; 6 uses the pick-first selection set (2) and redraws (4).
const ArxCommandTable g_commands[] = {
    {"GCSZ", CmdProjectSetting, 0},   // project settings sheet
    {"FJLX", CmdSpaceLib, 0},   // room type library
    {"RSDL", CmdHotWaterElevator, 0}, // hot water and lifts
    {"XTLX", CmdAcSystems, 6},   // air-conditioning systems
    {"XTHF", CmdAcSystems, 0},   // the same handler as XTLX
    {"XTFQ", CmdAcSystems, 0},   // the same handler as XTLX
    {"ZYLX", CmdShadeTypes, 0}, // external shading types
    {"SJTQ", CmdBuildingStat, 0}, // building data extraction and shape factor
    {"CQB", CmdWinRatioTable, 0},    // window-to-wall ratio table
    {"MCLX", CmdOpenType, 0}, // door and window opening types (modeless)
    {"PJKZ", CmdWallKD, 0}, // wall K and average K and D
    {"ZYXS", CmdWinSc, 0},  // shading coefficients of windows
    {"CGZY", CmdWinSc, 0},  // the same handler as ZYXS
    {"WCFZ", CmdWinRadCalc, 0},   // window radiation calculation
    {"XZYTGQ", CmdSelBalconyWalls, 0}, // selection of walls with the selection options dialog
    {"XZWQ2", CmdSelExtWalls, 0},  // selection of walls by options
    {"XZWC2", CmdSelExtWindows, 0},  // selection of windows by options
    {"XZWM2", CmdSelExtDoors, 0},  // selection of doors by options
    {"XZFJ", CmdRoomFilter, 0}, // room filter
    {"XZZZ", CmdSelColumns, 0},   // selection by options with a count
    {"XZWG", CmdSelPolyFaces, 0},   // selection of polyface meshes
    {"MCB2", CmdOpeningTablePlace, 0}, // door and window table placed in the drawing
    {"MCB1", CmdOpeningTable, 0}, // door and window table dialog
    {"WCB", CmdOpeningTable, 0},  // the same handler as MCB1
    {"TCYT", CmdLayerUsage, 0},
    {"TSXXCR", CmdLinearThermalSwitch, 0}, // switch of the envelope tools
    {"RQ_JDBZ", CmdNodeMarks, 0}, // thermal-bridge node marks
};
constexpr int kCommandCount = static_cast<int>(sizeof(g_commands) / sizeof(g_commands[0]));
static_assert(kCommandCount == 27);

} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
  case AcRx::kInitAppMsg:
    acrxDynamicLinker->unlockApplication(appId);
    acrxDynamicLinker->registerAppMDIAware(appId);
    AddCommand(kGroup, g_commands, kCommandCount, 0);
    g_VeskGlbSet.InitGlobal();
    break;
  case AcRx::kUnloadAppMsg:
    if (AcEdCommandStack* stack = acedRegCmds())
      stack->removeGroup(kGroup);
    DestroyOpenTypeDlg();
    break;
  case AcRx::kLoadDwgMsg:
    acedDefun("cmdAvgWinSc", kAvgWinScFunc);
    break;
  case AcRx::kInvkSubrMsg:
    // The average shading coefficients with environment shading; nil and normal completion always.
    if (acedGetFunCode() == kAvgWinScFunc) {
      RunAvgWinScDlg(true);
      acedRetNil();
    }
    break;
  default:
    break;
  }
  return AcRx::kRetOK;
}
