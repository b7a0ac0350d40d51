// ProjectOptions.cpp - the plug-in's entry point: the command group "ProjectOptions" and the module's
// global settings.
//
// The table lists the group's 27 commands in their order with their flags. Entries whose handler
// belongs to a part of the module not built yet carry none and are skipped by AddCommand, so the
// host offers exactly the commands that work. The same goes for the module's LISP function
// "cmdAvgWinSc" (the average shading coefficient of the envelope tools): without its handler it is
// not registered.
#include "project/CPrjSettingSheet.h"
#include "project/SVeskGlbSet.h"
#include "rooms/CDlgSpaceLib.h"
#include "rooms/CRoomFilterDlg.h"
#include "systems/CAcSystemsDlg.h"
#include "systems/CAllEnergySetDlg.h"
#include "openings/COpenTypeDlg.h"
#include "systems/CDlgLayerUsge.h"
#include "tools/CCalTXXSDlg.h"

#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"

#include "draftkernel/AddCommand.h"

namespace {

constexpr const char* kGroup = "ProjectOptions";

// Flags: 0 an ordinary modal command; 6 uses the pick-first selection set (2) and redraws (4).
const ArxCommandTable g_commands[] = {
    {"GCSZ", CmdProjectSetting, 0},   // project settings sheet
    {"FJLX", CmdSpaceLib, 0},   // room type library
    {"RSDL", CmdHotWaterElevator, 0}, // hot water and lifts
    {"XTLX", CmdAcSystems, 6},   // air-conditioning systems
    {"XTHF", CmdAcSystems, 0},   // the same handler as XTLX
    {"XTFQ", CmdAcSystems, 0},   // the same handler as XTLX
    {"ZYLX", nullptr, 0},   // external shading types
    {"SJTQ", CmdBuildingStat, 0}, // building data extraction and shape factor
    {"CQB", nullptr, 0},    // window-to-wall ratio table
    {"MCLX", CmdOpenType, 0}, // door and window opening types (modeless)
    {"PJKZ", nullptr, 0},   // wall K and average K and D
    {"ZYXS", nullptr, 0},   // shading coefficients of windows
    {"CGZY", nullptr, 0},   // the same handler as ZYXS
    {"WCFZ", nullptr, 0},   // window radiation calculation
    {"XZYTGQ", nullptr, 0}, // selection of walls with the selection options dialog
    {"XZWQ2", nullptr, 0},  // selection of walls by options
    {"XZWC2", nullptr, 0},  // selection of windows by options
    {"XZWM2", nullptr, 0},  // selection of doors by options
    {"XZFJ", CmdRoomFilter, 0}, // room filter
    {"XZZZ", nullptr, 0},   // selection by options with a count
    {"XZWG", nullptr, 0},   // selection of polyface meshes
    {"MCB2", nullptr, 0},   // door and window table placed in the drawing
    {"MCB1", nullptr, 0},   // door and window table dialog
    {"WCB", nullptr, 0},    // the same handler as MCB1
    {"TCYT", CmdLayerUsage, 0},
    {"TSXXCR", nullptr, 0}, // switch of the envelope tools
    {"RQ_JDBZ", nullptr, 0}, // thermal-bridge node marks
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
  default:
    // Drawing loaded (3) and LISP calls (5): "cmdAvgWinSc" is registered once its handler exists.
    break;
  }
  return AcRx::kRetOK;
}
