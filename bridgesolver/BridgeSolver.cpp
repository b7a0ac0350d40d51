// BridgeSolver.cpp - the plug-in's entry point: its command group "BRIDGESOLVER" with twelve
// commands, its six LISP functions and their dispatcher.
#include "BaselineCommands.h"
#include "BridgeModes.h"
#include "BridgeParams.h"
#include "CDlgCreateMatRect.h"
#include "CMDITempField.h"
#include "CJigCreateMatRect.h"
#include "HeatTransferBaseline.h"
#include "LinearHeatTransferCalc.h"
#include "MaterialRect.h"
#include "NodeTable.h"
#include "QelLinearHeatTranBaseline.h"
#include "RectEditCommands.h"
#include "TempFieldCalc.h"

#include "draftkernel/AddCommand.h"
#include "draftkernel/ObjectHooks.h"

#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/AcRxEntry.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/EdCommandLine.h"
#include "cad/EdLisp.h"

#include "base/AdsOut.h"

#include <string>

namespace {

constexpr const char* kGroup = "BRIDGESOLVER";

const ArxCommandTable g_commands[] = {
    {"JWDC", CmdJWDC, 0}, {"JWDC2", CmdJWDC2, 0}, {"JCLK", CmdJCLK, 0}, {"KQCS", CmdKQCS, 0},
    {"CPBH", CmdCPBH, 0}, {"CJDB", CmdCJDB, 0},   {"CRJX", CmdCRJX, 0}, {"XXCR", CmdXXCR, 0},
    {"JWDC1", CmdJWDC1, 0}, {"SXBL", CmdSXBL, 0}, {"XZJX", CmdXZJX, 0}, {"RQBJ", CmdRQBJ, 0},
};
constexpr int kCommandCount = static_cast<int>(sizeof(g_commands) / sizeof(g_commands[0]));
static_assert(kCommandCount == 12);

struct SLispFunc {
  const char* name;
  int (*func)();
};
// The position in the table is the function code given to the host.
const SLispFunc g_lispFuncs[] = {
    {"G_HBRectMode", GHBRectMode},       {"S_HBRectMode", SHBRectMode},
    {"G_HBBaseLineMode", GHBBaseLineMode}, {"S_HBBaseLineMode", SHBBaseLineMode},
    {"G_HBResultMode", GHBResultMode},   {"S_HBResultMode", SHBResultMode},
};
constexpr int kLispCount = static_cast<int>(sizeof(g_lispFuncs) / sizeof(g_lispFuncs[0]));

// An integer system variable read now and set to 0; Restore puts the value read back.
class CEchoVar {
public:
  explicit CEchoVar(const char* name) : m_name(name) {
    resbuf rb{};
    if (acedGetVar(name, &rb) == RTNORM && rb.restype == RTSHORT) {
      m_saved = rb.resval.rint;
      m_read = true;
    }
    Set(0);
  }
  void Restore() {
    if (m_read)
      Set(m_saved);
  }

private:
  void Set(short v) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = v;
    acedSetVar(m_name, &rb);
  }
  const char* m_name;
  short m_saved = 0;
  bool m_read = false;
};

} // namespace

// Dispatches the host's call of one of the six LISP functions. RTNORM (RSRSLT) for a known code,
// RTERROR (RSERR) for a refused one; "CMDECHO" and "BLIPMODE" are as before the call either way.
int InvokeBridgeLisp() {
  CEchoVar echo("CMDECHO");
  CEchoVar blips("BLIPMODE");
  const int code = acedGetFunCode();
  int status = RTERROR;
  if (code >= 0 && code < kLispCount) {
    const SLispFunc& f = g_lispFuncs[code];
    status = RTNORM;
    if (f.name[0] != '\0' && f.name[1] == ':') {
      // No function of the table has this command form; kept for the host's convention.
      try {
        f.func();
      } catch (...) {
      }
      acedRetVoid();
    } else {
      f.func();
    }
  }
  blips.Restore();
  echo.Restore();
  return status;
}

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
  case AcRx::kInitAppMsg:
    ResetBridgeParams();
    ResetMatRectNumber();
    ResetRectEditCommands();
    CJigCreateMatRect::ResetSettings();
    CDlgNodeTablePara::m_nKind = 0;
    acrxDynamicLinker->unlockApplication(appId);
    acrxDynamicLinker->registerAppMDIAware(appId);
    QelLinearHeatTranBaseline::RegisterClass();
    AddObjEditFun(EditMaterialRect);
    AddObjQueryFun(GetMaterialRectTips);
    AddCommand(kGroup, g_commands, kCommandCount, 0);
    break;
  case AcRx::kUnloadAppMsg:
    // A result frame still open goes with the module.
    if (CMDITempField* frame = TheTempFieldFrame())
      frame->DestroyWindow();
    RemoveObjQueryFun(GetMaterialRectTips);
    RemoveObjEditFun(EditMaterialRect);
    if (AcEdCommandStack* stack = acedRegCmds())
      stack->removeGroup(kGroup);
    QelLinearHeatTranBaseline::UnregisterClass();
    ResetBridgeParams();
    ResetMatRectNumber();
    ResetRectEditCommands();
    CJigCreateMatRect::ResetSettings();
    CDlgNodeTablePara::m_nKind = 0;
    break;
  case AcRx::kLoadDwgMsg:
    for (int i = 0; i < kLispCount; ++i)
      acedDefun(g_lispFuncs[i].name, i);
    break;
  case AcRx::kUnloadDwgMsg:
    // Result windows of the closing drawing go while their blocks can still be erased.
    if (CMDITempField* frame = TheTempFieldFrame())
      frame->CloseWindowsOf(acdbWorkingDatabase());
    break;
  case AcRx::kInvkSubrMsg:
    InvokeBridgeLisp();
    break;
  default:
    break;
  }
  return AcRx::kRetOK;
}
