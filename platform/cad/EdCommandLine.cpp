// EdCommandLine.cpp - running commands by name, posted or synchronously, and their record.
#include "cad/EdCommandLine.h"

#include "base/AppPaths.h"

#include "cad/AcEdCommandStack.h"
#include "cad/AcEditor.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/EdHostCommands.h"
#include "cad/EdLisp.h"
#include "cad/EdResponder.h"

#include "base/AdsOut.h"
#include "base/SaidOnce.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <chrono>
#include <cstdarg>
#include <ctime>
#include <deque>
#include <exception>

namespace {

std::vector<EdCommandRecord> g_log;
std::vector<std::string> g_running; // nested synchronous commands
bool g_failed = false;
std::string g_lastCommand;

std::string Normalise(std::string_view name) {
  std::string n = Trim(name);
  while (!n.empty() && (n[0] == '.' || n[0] == '_'))
    n.erase(0, 1);
  return n;
}

// Runs a registered command; the status of its run.
int RunRegistered(const AcEdCommand& cmd, const std::string& typed) {
  const CSaidOnceScope saidOnce;
  g_running.push_back(cmd.globalName);
  const bool outerFailed = g_failed;
  g_failed = false;
  EdTakeCancel();
  acedEditor->notifyCommandWillStart(cmd.globalName.c_str());
  void* previous = acrxDynamicLinker->setRunningApp(cmd.app);
  int status = RTNORM;
  try {
    cmd.functionAddr();
  } catch (const std::exception& e) {
    adsout << "\n命令 " << typed << " 出错: " << e.what() << "\n";
    status = RTERROR;
  } catch (...) {
    adsout << "\n命令 " << typed << " 出错。\n";
    status = RTERROR;
  }
  acrxDynamicLinker->setRunningApp(previous);
  if (status == RTNORM && g_failed)
    status = RTERROR;
  if (EdTakeCancel() && status == RTNORM)
    status = RTCAN;
  if (status == RTNORM)
    acedEditor->notifyCommandEnded(cmd.globalName.c_str());
  else
    acedEditor->notifyCommandCancelled(cmd.globalName.c_str());
  g_failed = outerFailed;
  g_running.pop_back();
  return status;
}

int RunNamed(std::string_view name, std::vector<std::string> args, bool synchronous) {
  EdRegisterHostCommands();
  const std::string n = Normalise(name);
  EdCommandRecord rec;
  rec.args = std::move(args);
  rec.synchronous = synchronous;
  const AcEdCommand* found = n.empty() ? nullptr : acedRegCmds()->lookupCmd(n);
  if (!found && !n.empty() && EdLispFunctionDefined(("C:" + n).c_str())) {
    // A LISP function "C:name" of the current document runs as a command.
    const std::size_t at = g_log.size();
    g_log.push_back(rec);
    EdTakeCancel();
    EdRunLispCommand(n.c_str());
    g_log[at].status = EdTakeCancel() ? RTCAN : RTNORM;
    return g_log[at].status;
  }
  if (!found) {
    adsout << "\n未知命令“" << n << "”。\n";
    rec.status = RTERROR;
    g_log.push_back(std::move(rec));
    return RTERROR;
  }
  const AcEdCommand cmd = *found; // the handler may change the command stack
  const std::size_t at = g_log.size();
  g_log.push_back(rec);
  const int status = RunRegistered(cmd, n);
  g_log[at].status = status;
  return status;
}

bool IsRanOutCancel(int status) { return status == RTCAN && EdInputRanOut(); }

} // namespace

int EdRunCommand(std::string_view name) {
  // The installation's files stay as they are while the command runs (AppPaths.h).
  const StableInstallScope stable;
  const std::string n = Normalise(name);
  const int status = RunNamed(n, {n}, false);
  if (!n.empty() && (acedRegCmds()->lookupCmd(n) || EdLispFunctionDefined(("C:" + n).c_str())))
    g_lastCommand = n;
  return status;
}

namespace {

double ProcessCpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

EdLoopResult EdCommandLoop() {
  EdLoopResult result;
  for (;;) {
    adsout << "\n命令: ";
    std::string answer;
    if (!EdAsk(EdAskKind::kCommand, "命令: ", answer))
      break;
    std::string name = Trim(answer);
    if (name == kEdCancelAnswer)
      continue;
    if (name.empty()) {
      if (g_lastCommand.empty())
        continue;
      name = g_lastCommand;
    }
    EdResetRanOut();
    const double cpu = ProcessCpuSeconds(), wall = WallSeconds();
    const int status = EdRunCommand(name);
    result.costs.push_back({name, ProcessCpuSeconds() - cpu, WallSeconds() - wall});
    ++result.commands;
    if (IsRanOutCancel(status)) {
      result.ranOutMidPrompt = true;
      ++result.failures;
      break;
    }
    if (status == RTERROR)
      ++result.failures;
  }
  return result;
}

EdLoopResult EdRunPostedCommands() {
  EdLoopResult result;
  while (EdHasPostedInput()) {
    std::string answer;
    EdAsk(EdAskKind::kCommand, "命令: ", answer);
    std::string name = Trim(answer);
    if (name.empty()) {
      if (g_lastCommand.empty())
        continue;
      name = g_lastCommand;
    }
    const int status = EdRunCommand(name);
    ++result.commands;
    if (status == RTERROR || IsRanOutCancel(status))
      ++result.failures;
  }
  return result;
}

int acedPostCommand(const char* text) {
  if (!text)
    return RTERROR;
  EdPostInput(text);
  return RTNORM;
}

std::string EdNameAnswer(bool selectionSet, long long token) {
  return (selectionSet ? "ss=" : "ename=") + std::to_string(token);
}

int acedCommand(int type, ...) {
  std::deque<std::string> args;
  va_list ap;
  va_start(ap, type);
  bool bad = false;
  for (int t = type; t != RTNONE && t != 0 && !bad; t = va_arg(ap, int)) {
    switch (t) {
    case RTSTR: {
      const char* s = va_arg(ap, const char*);
      args.emplace_back(s ? s : "");
      break;
    }
    case RTREAL:
    case RTANG:
      args.push_back(StrFormat("%.17g", va_arg(ap, double)));
      break;
    case RTSHORT:
      args.push_back(std::to_string(va_arg(ap, int)));
      break;
    case RTLONG:
      args.push_back(std::to_string(va_arg(ap, long)));
      break;
    case RTPOINT:
    case RT3DPOINT: {
      const double* p = va_arg(ap, const double*);
      if (!p) {
        bad = true;
        break;
      }
      args.push_back(t == RTPOINT ? StrFormat("%.17g,%.17g", p[0], p[1])
                                  : StrFormat("%.17g,%.17g,%.17g", p[0], p[1], p[2]));
      break;
    }
    case RTENAME:
    case RTPICKS: {
      const std::int64_t* n = va_arg(ap, const std::int64_t*);
      if (!n) {
        bad = true;
        break;
      }
      args.push_back(EdNameAnswer(t == RTPICKS, n[0]));
      break;
    }
    case RTLB:
    case RTLE:
      break;
    default:
      bad = true;
    }
  }
  va_end(ap);
  if (bad || args.empty())
    return RTERROR;

  // Synchronous commands run quietly, as with command echo off: their prompts and answers are
  // not shown; the caller learns the outcome from the status.
  AdsOutCapture quiet;
  int status = RTNORM;
  EdFeedScope feed(std::move(args));
  while (!feed.Rest().empty() && status == RTNORM) {
    const std::string name = feed.Rest().front();
    feed.Rest().pop_front();
    const std::size_t given = feed.Rest().size();
    const std::size_t at = g_log.size();
    std::vector<std::string> record{name};
    record.insert(record.end(), feed.Rest().begin(), feed.Rest().end());
    status = RunNamed(name, std::move(record), true);
    // The record keeps the arguments this command took, not those of the commands after it.
    if (at < g_log.size())
      g_log[at].args.resize(1 + given - feed.Rest().size());
  }
  return status;
}

void EdSetCommandFailed() { g_failed = true; }

std::string EdCurrentCommand() { return g_running.empty() ? std::string() : g_running.back(); }

const std::vector<EdCommandRecord>& EdCommandLog() { return g_log; }
void EdClearCommandLog() { g_log.clear(); }
