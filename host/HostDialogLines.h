// HostDialogLines.h - the host's script as the line source of the dialog responder.
//
// Dialogs, message boxes and file dialogs read their actions from the same script as commands and
// prompts: a line is taken only when the dialog layer can use it, so the line after the last
// dialog action stays for the command loop.
#pragma once

#include "ui/CUiLineSource.h"

class EdScriptResponder;

class HostDialogLines : public CUiLineSource {
public:
  explicit HostDialogLines(EdScriptResponder& script) : m_script(script) {}

  bool Peek(std::string& line) override;
  void Take() override;

private:
  EdScriptResponder& m_script;
};
