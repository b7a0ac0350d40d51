// CUiTerminalResponder.h - a person at the terminal answers the dialogs.
//
// A dialog prints its controls when it opens; then each line typed is one action in the script
// syntax (docs/dialog-actions.md); "?" prints the dialog again. A message box prints its text and
// buttons and reads a button name (Enter: the default); a file dialog reads a path (Enter cancels).
// The end of input cancels whatever is asking.
#pragma once

#include "ui/CUiResponder.h"

#include <iosfwd>

class CUiTerminalResponder : public CUiResponder {
public:
  CUiTerminalResponder(std::istream& in, std::ostream& out) : m_in(in), m_out(out) {}

  void DialogShown(CDialog& dialog) override;
  bool NextAction(CDialog& dialog, CUiAction& action) override;
  void ActionFailed(CDialog& dialog, const CUiAction& action, const std::string& error) override;
  int AnswerMessageBox(const MessageBoxCall& call, bool& dontShowAgain) override;
  bool AnswerFileDialog(CFileDialogRequest& request) override;

private:
  bool ReadLine(std::string& line);

  std::istream& m_in;
  std::ostream& m_out;
};
