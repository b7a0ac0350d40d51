// ShellExecute.cpp - the shell's "open", recorded and, at a terminal, handed to the desktop.
#include "ui/ShellExecute.h"

#include "ui/CUiResponder.h"
#include "ui/CUiTerminalResponder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace {

ShellExecuteRecorder*& CurrentRecorder() {
  static ShellExecuteRecorder* recorder = nullptr;
  return recorder;
}

// Starts the desktop's opener for `path` in a grandchild, so that neither a wait nor a zombie is
// left with the host; false when it could not be started.
bool StartOpener(const std::string& path) {
  const pid_t child = ::fork();
  if (child < 0)
    return false;
  if (child == 0) {
    ::setsid();
    if (::fork() == 0) {
      ::execlp("xdg-open", "xdg-open", path.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::_exit(0);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A web address the browser opens: only these schemes, so a library file's link cannot name a
// local program or another handler; no spaces or control characters.
bool IsWebLink(const std::string& text) {
  std::string lower;
  for (char c : text.substr(0, 8))
    lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  const bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
  if (!scheme || text.size() <= (lower[4] == 's' ? 8u : 7u))
    return false;
  for (unsigned char c : text)
    if (c <= ' ' || c == 0x7f)
      return false;
  return true;
}

} // namespace

ShellExecuteRecorder::ShellExecuteRecorder() : m_previous(CurrentRecorder()) { CurrentRecorder() = this; }

ShellExecuteRecorder::~ShellExecuteRecorder() { CurrentRecorder() = m_previous; }

std::intptr_t ShellExecute(CWnd* parent, const char* verb, const char* file, const char* parameters,
                           const char* directory, int show) {
  (void)parent;
  ShellExecuteCall call;
  call.verb = verb && *verb ? verb : "open";
  call.file = file ? file : "";
  call.parameters = parameters ? parameters : "";
  call.directory = directory ? directory : "";
  call.show = show;

  std::error_code ec;
  const bool link = IsWebLink(call.file);
  std::filesystem::path path(call.file);
  if (!link && path.is_relative() && !call.directory.empty())
    path = std::filesystem::path(call.directory) / path;
  if (call.verb != "open")
    call.result = SE_ERR_NOASSOC;
  else if (link)
    call.result = kShellExecuteOk;
  else if (call.file.empty() || !std::filesystem::exists(path, ec))
    call.result = SE_ERR_FNF;
  else
    call.result = kShellExecuteOk;

  if (ShellExecuteRecorder* recorder = CurrentRecorder()) {
    recorder->m_calls.push_back(call);
    return call.result;
  }
  // Only a person at the terminal gets a window; an unattended run keeps to the command line.
  if (call.result == kShellExecuteOk && dynamic_cast<CUiTerminalResponder*>(CUiResponder::Current()) != nullptr &&
      !StartOpener(path.string()))
    call.result = SE_ERR_NOASSOC;
  return call.result;
}
