// TestPlugWordDoc.cpp - a plug-in built only for tests: its command writes a document through the
// word-processor writer and lets go of it, as a report command does, so that a cadhost run shows
// what the run leaves to the user.
//
// "TWDOC" asks for: the template ("-" for a blank document), a text to type, whether to show the
// word processor (1) or not (0), and its default documents folder ("-" to leave it unset).
#include "writer/CWordWriter.h"

#include "office/WordDocument.h"

#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/EdPrompts.h"

#include "draftkernel/AddCommand.h"

#include "base/AdsOut.h"

#include <string>

namespace {

std::string Ask(const char* prompt) {
  std::string answer;
  acedGetString(1, prompt, answer);
  return answer == "-" ? std::string() : answer;
}

void CmdWriteDocument() {
  const std::string templatePath = Ask("\n模板<->:");
  const std::string text = Ask("\n文字:");
  int show = 1;
  acedGetInt("\n显示<1>:", &show);
  const std::string folder = Ask("\n默认文件夹<->:");
  CWordWriter writer;
  if (!writer.Open(templatePath))
    return;
  writer.GoToStoryEnd();
  writer.TypeText(text);
  if (!folder.empty())
    writer.SetDefaultFilePath(folder);
  if (show == 1)
    writer.SetVisible(true);
  adsout << "\n已写入 " << writer.GetDocument()->Name();
}

const ArxCommandTable g_commands[] = {
    {"TWDOC", CmdWriteDocument, 0},
};

} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
  case AcRx::kInitAppMsg:
    acrxDynamicLinker->unlockApplication(appId);
    acrxDynamicLinker->registerAppMDIAware(appId);
    AddCommand("TestPlugWordDoc", g_commands, 1, 0);
    break;
  case AcRx::kUnloadAppMsg:
    acedRegCmds()->removeGroup("TestPlugWordDoc");
    break;
  default:
    break;
  }
  return AcRx::kRetOK;
}
