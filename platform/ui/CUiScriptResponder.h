// CUiScriptResponder.h - answers dialogs, message boxes and file dialogs from script lines.
//
// The line syntax is in docs/dialog-actions.md. A dialog takes the lines that are dialog actions;
// the first line that is not one ends its turn (the dialog lets its timers run, then is
// cancelled). A message box takes the next line when it is a "box" answer; otherwise it gets its
// default button and the miss is logged on the command line, and so is a file dialog that finds
// no "file" line (it is cancelled). Everything asked and answered is kept in Transcript().
#pragma once

#include "ui/CUiLineSource.h"
#include "ui/CUiResponder.h"

#include <string>
#include <string_view>
#include <vector>

class CUiScriptResponder : public CUiResponder {
public:
  explicit CUiScriptResponder(CUiLineSource& source) : m_source(source) {}

  // Parses a dialog action line; false when the line is not one (box and file answers are not).
  static bool ParseAction(std::string_view line, CUiAction& action);
  // Parses a message box answer ("box yes", "box ok noshow"): the button code, 0 when the line is
  // not a box answer.
  static int ParseBoxAnswer(std::string_view line, bool& dontShowAgain);

  void DialogShown(CDialog& dialog) override;
  void DialogClosed(CDialog& dialog, int result) override;
  bool NextAction(CDialog& dialog, CUiAction& action) override;
  void ActionFailed(CDialog& dialog, const CUiAction& action, const std::string& error) override;
  int AnswerMessageBox(const MessageBoxCall& call, bool& dontShowAgain) override;
  bool AnswerFileDialog(CFileDialogRequest& request) override;

  const std::vector<std::string>& Transcript() const { return m_transcript; }
  // Actions that could not be done, message boxes and dialogs the script did not answer.
  int Errors() const { return m_errors; }
  int Unanswered() const { return m_unanswered; }

private:
  void Log(std::string line, bool toCommandLine);

  CUiLineSource& m_source;
  std::vector<std::string> m_transcript;
  int m_errors = 0;
  int m_unanswered = 0;
};
