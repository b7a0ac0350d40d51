// HostScriptFuzzer.cpp - what the host reads from a user's script and load list: the script's
// lines as prompt answers (EdScriptResponder), the same lines as dialog lines (HostDialogLines:
// actions of a dialog with the usual controls, a message box and a file dialog through
// CUiScriptResponder) and a load list file (CCadHost::ReadLoadList). Each input is all three. A
// prompt takes one line or none, a dialog takes its lines and closes, a message box gets one of its
// buttons; a load list names no empty plug-in.
#include "FuzzSupport.h"

#include "CCadHost.h"
#include "HostDialogLines.h"

#include "cad/EdScriptResponder.h"
#include "ui/CDialog.h"
#include "ui/CDialogTemplate.h"
#include "ui/CFileDialog.h"
#include "ui/CUiResources.h"
#include "ui/CUiScriptResponder.h"
#include "ui/MessageBoxService.h"

namespace {

constexpr const char* kModule = "HostScriptFuzzer";
constexpr UINT kDialog = 4200;

void RegisterDialog() {
  CDialogTemplate t;
  t.id = kDialog;
  t.caption = "脚本";
  t.rect = CRect(0, 0, 400, 300);
  t.Add("edit", 1001, "", CRect(10, 10, 200, 32));
  t.Add("combo", 1002, "", CRect(10, 40, 200, 62)).controls.back().items = {"公建", "居建"};
  t.Add("list", 1003, "", CRect(10, 70, 200, 150)).controls.back().items = {"一", "二", "三"};
  t.Add("check", 1004, "选项", CRect(10, 160, 200, 180));
  t.Add("tree", 1005, "", CRect(210, 10, 390, 150));
  t.Add("listctrl", 1006, "", CRect(210, 160, 390, 250));
  t.Add("spin", 1007, "", CRect(10, 190, 40, 210));
  t.Add("datetime", 1008, "", CRect(50, 190, 200, 210));
  t.Add("default", IDOK, "确定", CRect(220, 260, 300, 285));
  t.Add("button", IDCANCEL, "取消", CRect(310, 260, 390, 285));
  CUiResources::Register(kModule, t);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCommandLine();
  SetAppRoot(fuzz::Folder());
  RegisterDialog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Text(data, size);

  // Prompt answers: every kind of prompt in turn until the script runs out.
  {
    EdScriptResponder script(text);
    const EdAskKind kinds[] = {EdAskKind::kCommand, EdAskKind::kPoint,   EdAskKind::kDistance, EdAskKind::kReal,
                               EdAskKind::kInt,     EdAskKind::kString,  EdAskKind::kKeyword,  EdAskKind::kEntity,
                               EdAskKind::kSelection, EdAskKind::kJig};
    for (int i = 0; i < 4096 && !script.Empty(); ++i) {
      const std::size_t before = script.Remaining();
      std::string answer;
      script.Answer(kinds[i % std::size(kinds)], "提示", answer);
      script.TakeBreak();
      fuzz::Require(script.Remaining() <= before, "a prompt takes a line or none");
      if (script.Remaining() == before && !script.Empty()) {
        std::string line;
        script.PeekLine(line);
        script.TakeLine(EdAskKind::kString, "提示");
      }
    }
  }

  // Dialog lines: a dialog, a message box and a file dialog take what is theirs.
  {
    EdScriptResponder script(text);
    HostDialogLines lines(script);
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    CUiResourceScope resources(kModule);
    for (int turn = 0; turn < 64 && !script.Empty(); ++turn) {
      const std::size_t before = script.Remaining();
      {
        CDialog dialog(kDialog);
        dialog.DoModal();
      }
      const int button = AfxMessageBox("继续吗？", MB_YESNOCANCEL);
      fuzz::Require(button == IDYES || button == IDNO || button == IDCANCEL, "a message box gets one of its buttons");
      CFileDialog files(true, nullptr, nullptr, 0, "文本(*.txt)|*.txt||");
      files.DoModal();
      if (script.Remaining() == before) {
        std::string line;
        script.PeekLine(line);
        script.TakeLine(EdAskKind::kCommand, "命令");
      }
    }
  }

  // The load list.
  const std::string list = fuzz::WriteInput(text, "plugins.lst");
  std::vector<std::string> names;
  std::string error;
  fuzz::Require(CCadHost::ReadLoadList(list, names, error), "a load list that exists is read", error);
  for (const std::string& name : names)
    fuzz::Require(!name.empty() && name[0] != '#', "a load list names no empty plug-in and no comment");
  return 0;
}
