// TestPlugSync.cpp - a plug-in built only for tests: it lets a test order what two cadhost runs do.
// "TPTOUCH" creates the file whose name it is given (a run says it got there); "TPWAITFILE" waits
// until the file it is given exists (a run holds there until the test or the other run lets it go),
// and fails the command after two minutes.
#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/EdCommandLine.h"
#include "cad/EdPrompts.h"
#include "cad/AdsCodes.h"

#include "draftkernel/AddCommand.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace {

void CmdTouch() {
  std::string path;
  if (acedGetString(1, "\n文件: ", path) != RTNORM || !WriteFileAtomic(path, "here")) {
    EdSetCommandFailed();
    return;
  }
}

void CmdWaitFile() {
  std::string path;
  if (acedGetString(1, "\n文件: ", path) != RTNORM) {
    EdSetCommandFailed();
    return;
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  std::error_code ec;
  while (!std::filesystem::exists(path, ec)) {
    if (std::chrono::steady_clock::now() > until) {
      adsout << "\n等待 " << path << " 超时";
      EdSetCommandFailed();
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

const ArxCommandTable g_commands[] = {{"TPTOUCH", CmdTouch, 0}, {"TPWAITFILE", CmdWaitFile, 0}};

} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  if (msg == AcRx::kInitAppMsg) {
    acrxDynamicLinker->unlockApplication(appId);
    AddCommand("TestPlugSync", g_commands, 2, 0);
  } else if (msg == AcRx::kUnloadAppMsg) {
    acedRegCmds()->removeGroup("TestPlugSync");
  }
  return AcRx::kRetOK;
}
