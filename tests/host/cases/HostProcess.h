// HostProcess.h - runs the cadhost program as a user does, from a chosen working folder and with a
// chosen VESK_ROOT, keeping its standard output and standard error apart.
#pragma once

#include "platform/draftkernel/RunCommand.h"

#include "base/FileIO.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

struct HostProcess {
  int status = -1; // exit status; -1 when it did not exit normally
  std::string out;
  std::string err;
};

// Runs `cadhost ARGS` in `cwd` (the test's own working folder when empty) with standard input from
// /dev/null. VESK_ROOT is unset unless `root` is given (ctest sets one for every test).
inline HostProcess RunHost(const std::string& args, const std::string& cwd = {}, const char* root = nullptr) {
  static int serial = 0;
  const std::string errFile =
      GetTempFolder() + "cadhost-err-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
  std::string command;
  if (!cwd.empty())
    command += "cd '" + cwd + "' && ";
  command += "env -u VESK_ROOT ";
  if (root)
    command += std::string("VESK_ROOT='") + root + "' ";
  command += std::string(CADHOST_PATH) + " " + args + " </dev/null 2>'" + errFile + "'";
  HostProcess r;
  int raw = 0;
  r.out = RunCommand(command, raw);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  ReadFileBytes(errFile, r.err);
  std::error_code ec;
  std::filesystem::remove(errFile, ec);
  return r;
}
