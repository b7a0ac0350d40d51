// ShellExecute.h - opening a document through the desktop's shell, as a double click would.
//
// Every call is recorded: a ShellExecuteRecorder that lives collects the calls of its scope, and no
// program is started while one does. Otherwise the desktop's opener (xdg-open) is started for the
// document, detached and without waiting, but only when a person runs the host at the terminal (the
// terminal answers the dialogs, CUiTerminalResponder); a scripted or unattended run opens nothing,
// so no window appears on a build machine. The result follows the shell's convention: a value
// above 32 on success, a smaller code on failure.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CWnd;

// Failure codes of ShellExecute.
constexpr std::intptr_t SE_ERR_FNF = 2;        // the file was not found
constexpr std::intptr_t SE_ERR_NOASSOC = 31;   // no program opens it (the opener could not start)
// What a successful call returns (any value above 32 means success).
constexpr std::intptr_t kShellExecuteOk = 42;

// One call as made, and what it returned.
struct ShellExecuteCall {
  std::string verb;       // "open" when none was given
  std::string file;
  std::string parameters;
  std::string directory;
  int show = 0;           // SW_SHOWNORMAL, SW_HIDE ...
  std::intptr_t result = 0;
};

// Opens `file` with `verb` (only "open" and none, which means "open", are known; another verb
// gives SE_ERR_NOASSOC). A file that does not exist gives SE_ERR_FNF and starts nothing. An
// "http://" or "https://" address without spaces opens in the browser; another scheme is a file name.
std::intptr_t ShellExecute(CWnd* parent, const char* verb, const char* file, const char* parameters,
                           const char* directory, int show);

// Collects the calls made while it lives; nothing is started meanwhile. Recorders nest: the
// innermost one gets the calls.
class ShellExecuteRecorder {
public:
  ShellExecuteRecorder();
  ~ShellExecuteRecorder();
  ShellExecuteRecorder(const ShellExecuteRecorder&) = delete;
  ShellExecuteRecorder& operator=(const ShellExecuteRecorder&) = delete;

  const std::vector<ShellExecuteCall>& Calls() const { return m_calls; }

private:
  friend std::intptr_t ShellExecute(CWnd*, const char*, const char*, const char*, const char*, int);
  std::vector<ShellExecuteCall> m_calls;
  ShellExecuteRecorder* m_previous;
};
