// CUiScriptResponder.cpp - script lines as dialog actions, box answers and file paths.
#include "ui/CUiScriptResponder.h"

#include "base/AdsOut.h"
#include "base/Text.h"
#include "ui/CDialog.h"
#include "ui/UiActionArgs.h"

#include <algorithm>

namespace {

// Verbs that act on the dialog and take no control id.
const char* const kDialogVerbs[] = {"ok", "cancel", "close", "minimize", "wait", "page", "show", "menu"};
// Verbs that act on a control: the id comes first.
const char* const kControlVerbs[] = {"press", "check", "type", "select", "dblclick", "set", "label",
                                     "expand", "collapse", "cell", "edit", "cellbutton", "fold", "unfold",
                                     "insert", "delete", "selectrows", "key", "head", "rclick", "move", "focus"};

bool OneOf(const std::string& verb, const auto& list) {
  return std::any_of(std::begin(list), std::end(list), [&](const char* v) { return verb == v; });
}

// The raw text after the first `n` words (quotes kept), without the one separator before it.
std::string AfterWords(std::string_view line, int n) {
  std::size_t i = 0;
  for (int k = 0; k < n; ++k) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
      ++i;
    if (i < line.size() && line[i] == '"') {
      ++i;
      while (i < line.size() && line[i] != '"') {
        if (line[i] == '\\' && i + 1 < line.size())
          ++i;
        ++i;
      }
      if (i < line.size())
        ++i;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t')
        ++i;
    }
  }
  if (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
    ++i;
  return std::string(line.substr(std::min(i, line.size())));
}

const char* ButtonName(int code) {
  switch (code) {
  case IDOK:
    return "OK";
  case IDCANCEL:
    return "Cancel";
  case IDABORT:
    return "Abort";
  case IDRETRY:
    return "Retry";
  case IDIGNORE:
    return "Ignore";
  case IDYES:
    return "Yes";
  case IDNO:
    return "No";
  default:
    return "?";
  }
}

} // namespace

bool CUiScriptResponder::ParseAction(std::string_view line, CUiAction& action) {
  const std::vector<std::string> words = UiSplitWords(line);
  if (words.empty())
    return false;
  CUiAction a;
  a.line = std::string(line);
  a.verb = AsciiLower(words[0]);
  if (OneOf(a.verb, kDialogVerbs)) {
    if ((a.verb == "ok" || a.verb == "cancel" || a.verb == "close" || a.verb == "minimize" || a.verb == "show") &&
        words.size() != 1)
      return false;
    if ((a.verb == "wait" || a.verb == "page" || a.verb == "menu") && words.size() != 2)
      return false;
    a.args.assign(words.begin() + 1, words.end());
    a.text = AfterWords(line, 1);
  } else if (OneOf(a.verb, kControlVerbs)) {
    if (words.size() < 2)
      return false;
    CUiAction probe;
    probe.args = {words[1]};
    if (!UiArgInt(probe, 0, a.id))
      return false;
    a.args.assign(words.begin() + 2, words.end());
    a.text = AfterWords(line, 2);
  } else {
    return false;
  }
  action = std::move(a);
  return true;
}

int CUiScriptResponder::ParseBoxAnswer(std::string_view line, bool& dontShowAgain) {
  const std::vector<std::string> words = UiSplitWords(line);
  dontShowAgain = false;
  if (words.size() < 2 || words.size() > 3 || AsciiLower(words[0]) != "box")
    return 0;
  if (words.size() == 3) {
    if (AsciiLower(words[2]) != "noshow")
      return 0;
    dontShowAgain = true;
  }
  static const std::pair<const char*, int> names[] = {{"ok", IDOK},       {"cancel", IDCANCEL}, {"abort", IDABORT},
                                                      {"retry", IDRETRY}, {"ignore", IDIGNORE}, {"yes", IDYES},
                                                      {"no", IDNO}};
  const std::string w = AsciiLower(words[1]);
  for (const auto& [name, code] : names)
    if (w == name)
      return code;
  return 0;
}

void CUiScriptResponder::Log(std::string line, bool toCommandLine) {
  if (toCommandLine)
    adsout << "\n" << line;
  m_transcript.push_back(std::move(line));
}

void CUiScriptResponder::DialogShown(CDialog& dialog) {
  Log("dialog " + std::to_string(dialog.GetTemplateId()) + " \"" + dialog.GetText() + "\"", false);
}

void CUiScriptResponder::DialogClosed(CDialog& dialog, int result) {
  Log("dialog " + std::to_string(dialog.GetTemplateId()) + " closed with " + std::to_string(result), false);
}

bool CUiScriptResponder::NextAction(CDialog& dialog, CUiAction& action) {
  std::string line;
  if (m_source.Peek(line) && ParseAction(line, action)) {
    m_source.Take();
    Log("> " + line, false);
    return true;
  }
  if (!dialog.HasTimers()) {
    ++m_unanswered;
    Log("dialog " + std::to_string(dialog.GetTemplateId()) + " \"" + dialog.GetText() +
            "\": no more actions in the script, cancelled",
        true);
  }
  return false;
}

void CUiScriptResponder::ActionFailed(CDialog& dialog, const CUiAction& action, const std::string& error) {
  ++m_errors;
  Log("dialog " + std::to_string(dialog.GetTemplateId()) + ": \"" + action.line + "\" failed: " + error, true);
}

int CUiScriptResponder::AnswerMessageBox(const MessageBoxCall& call, bool& dontShowAgain) {
  std::string line;
  int answer = 0;
  if (m_source.Peek(line) && (answer = ParseBoxAnswer(line, dontShowAgain)) != 0) {
    m_source.Take();
    const std::vector<int> buttons = MessageBoxService::Buttons(call.type);
    if (std::find(buttons.begin(), buttons.end(), answer) != buttons.end()) {
      Log("box \"" + call.text + "\" -> " + ButtonName(answer) + (dontShowAgain ? " (don't show again)" : ""), false);
      return answer;
    }
    ++m_errors;
    Log("box \"" + call.text + "\" has no button " + ButtonName(answer) + ": default " +
            ButtonName(MessageBoxService::DefaultButton(call.type)),
        true);
    return 0;
  }
  dontShowAgain = false;
  ++m_unanswered;
  Log("box \"" + call.text + "\" -> " + ButtonName(MessageBoxService::DefaultButton(call.type)) +
          " (default, not answered by the script)",
      true);
  return 0;
}

bool CUiScriptResponder::AnswerFileDialog(CFileDialogRequest& request) {
  std::string line;
  // "check ID [0|1]" lines set the dialog's own check boxes before the path is given.
  while (!request.checks.empty() && m_source.Peek(line)) {
    const std::vector<std::string> words = UiSplitWords(line);
    if (words.size() < 2 || AsciiLower(words[0]) != "check")
      break;
    CFileDialogRequest::Check* box = nullptr;
    for (CFileDialogRequest::Check& c : request.checks)
      if (std::to_string(c.id) == words[1] && !c.hidden)
        box = &c;
    if (!box)
      break;
    m_source.Take();
    box->checked = words.size() < 3 || words[2] != "0";
    Log("file dialog \"" + request.title + "\": check " + words[1] + (box->checked ? " 1" : " 0"), false);
  }
  if (m_source.Peek(line)) {
    const std::vector<std::string> words = UiSplitWords(line);
    if (!words.empty() && AsciiLower(words[0]) == "file") {
      m_source.Take();
      request.path = Trim(AfterWords(line, 1));
      if (request.path.size() >= 2 && request.path.front() == '"' && request.path.back() == '"')
        request.path = request.path.substr(1, request.path.size() - 2);
      Log("file dialog \"" + request.title + "\" -> " + (request.path.empty() ? "cancelled" : request.path), false);
      return !request.path.empty();
    }
  }
  ++m_unanswered;
  Log("file dialog \"" + request.title + "\": not answered by the script, cancelled", true);
  return false;
}
