// CUiTerminalResponder.cpp - printing dialogs and reading answers from the terminal.
#include "ui/CUiTerminalResponder.h"

#include "base/Text.h"
#include "ui/CDialog.h"
#include "ui/CUiScriptResponder.h"

#include <istream>
#include <ostream>

namespace {

const char* Name(int code) {
  static const char* names[] = {"?", "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No"};
  return code >= 1 && code <= 7 ? names[code] : names[0];
}

} // namespace

bool CUiTerminalResponder::ReadLine(std::string& line) {
  m_out.flush();
  if (!std::getline(m_in, line))
    return false;
  if (!line.empty() && line.back() == '\r')
    line.pop_back();
  return true;
}

void CUiTerminalResponder::DialogShown(CDialog& dialog) { m_out << dialog.DescribeDialog() << "\n"; }

bool CUiTerminalResponder::NextAction(CDialog& dialog, CUiAction& action) {
  for (;;) {
    m_out << "dialog " << dialog.GetTemplateId() << "> ";
    std::string line;
    if (!ReadLine(line))
      return false;
    const std::string t = Trim(line);
    if (t.empty())
      continue;
    if (t == "?") {
      m_out << dialog.DescribeDialog() << "\n";
      continue;
    }
    if (CUiScriptResponder::ParseAction(t, action))
      return true;
    m_out << "not an action: " << t
          << " (press ID, check ID [0|1|2], type ID TEXT, select ID N, set ID VALUE, cell ID ROW COL, "
             "edit ID ROW COL TEXT, page N, wait MS, OK, Cancel; ? shows the dialog)\n";
  }
}

void CUiTerminalResponder::ActionFailed(CDialog&, const CUiAction&, const std::string& error) { m_out << error << "\n"; }

int CUiTerminalResponder::AnswerMessageBox(const MessageBoxCall& call, bool& dontShowAgain) {
  const std::vector<int> buttons = MessageBoxService::Buttons(call.type);
  const int def = MessageBoxService::DefaultButton(call.type);
  for (;;) {
    m_out << "[" << (call.caption.empty() ? std::string("message") : call.caption) << "] " << call.text << "\n  (";
    for (std::size_t i = 0; i < buttons.size(); ++i)
      m_out << (i ? "/" : "") << Name(buttons[i]);
    m_out << "; Enter: " << Name(def) << (call.type & MB_DONTSHOWAGAIN ? "; add \"noshow\" to stop this box" : "")
          << ") ";
    std::string line;
    if (!ReadLine(line))
      return 0;
    if (Trim(line).empty())
      return def;
    const int answer = CUiScriptResponder::ParseBoxAnswer("box " + Trim(line), dontShowAgain);
    for (int b : buttons)
      if (b == answer)
        return answer;
    m_out << "answer with one of the buttons\n";
  }
}

bool CUiTerminalResponder::AnswerFileDialog(CFileDialogRequest& request) {
  static const char* kinds[] = {"open file", "save file", "folder"};
  m_out << "[" << kinds[request.kind] << "] " << request.title;
  if (!request.filter.empty())
    m_out << " (" << request.filter << ")";
  m_out << "\n  path (Enter cancels): ";
  std::string line;
  if (!ReadLine(line))
    return false;
  request.path = Trim(line);
  return !request.path.empty();
}
