// ChildProcess.h - running an outside program as a child process.
//
// A program is started from an argument vector, never through a shell: no text of a caller is ever
// parsed as a command line. The child gets standard input from /dev/null, its own process group,
// and optionally its standard output and standard error on two pipes whose read ends the caller
// reads. Waiting, the exit code and killing are guarded so that a child that has been waited for
// (its id free for reuse) is never signalled.
#pragma once

#include <sys/types.h>

#include <mutex>
#include <string>
#include <vector>

class CChildProcess {
public:
  CChildProcess() = default;
  // A child still running is killed and waited for; open pipe ends are closed.
  ~CChildProcess();
  CChildProcess(const CChildProcess&) = delete;
  CChildProcess& operator=(const CChildProcess&) = delete;

  // Starts argv[0] with the arguments argv (argv[0] holding no "/" is looked up on PATH) in
  // `folder` (empty: the current one). With `pipes` the child's standard output and error go to
  // pipes (StdOutFd, StdErrFd), else to /dev/null. False with one line in `error` when the vector is
  // empty, a child already runs, or the program cannot be started ("找不到程序：<name>" when it
  // does not exist).
  bool Start(const std::vector<std::string>& argv, const std::string& folder, bool pipes, std::string& error);

  pid_t GetPid() const { return m_pid; }
  // The system error code of the last failed Start (ENOENT for a missing program), 0 after success.
  int GetStartError() const { return m_startError; }
  // The read ends of the output pipes; -1 when closed or never opened. Close* closes one.
  int StdOutFd() const { return m_out; }
  int StdErrFd() const { return m_err; }
  void CloseStdOut();
  void CloseStdErr();

  // Blocks until the child has ended and returns its exit code: 0-255 as it exited, 128 + the
  // signal number when a signal ended it, -1 when no child was started.
  int Wait();
  // Without blocking: true with the exit code when the child has ended.
  bool TryWait(int& exitCode);
  // Kills the child (SIGKILL); false when it was already waited for or never started. Its own
  // children are left alone (KillProcessTree ends them).
  bool Kill();
  // Kills the child's process group (SIGKILL): the child and everything it started that stayed in
  // its group (a shell's programs). The child leads the group, and until it is waited for its id,
  // and so the group's, cannot be reused. False when it was already waited for or never started.
  // Wait (or the destructor) reaps it afterwards.
  bool KillGroup();

private:
  // Reaps the ended child; the lock is held.
  void Reap(int status);

  std::mutex m_lock;
  pid_t m_pid = 0;
  bool m_reaped = true;
  int m_exitCode = -1;
  int m_startError = 0;
  int m_out = -1;
  int m_err = -1;
};

// Ends every descendant of process `root` (SIGKILL), the last collected first; the root itself is
// left to the caller. Descendants are collected from one listing of the running processes, each
// (process, parent) pair used at most once. Returns how many were signalled; 0 at once when `root`
// is 0 or the process list cannot be read.
int KillProcessTree(pid_t root);

// The ids of the running processes whose parent is `parent` (one listing of /proc).
std::vector<pid_t> ChildProcessIds(pid_t parent);

// The system's text for an error number (errno), in English whatever the locale: "No such file or
// directory" for ENOENT; "Unknown error N" for a number the system does not know.
std::string SystemErrorText(int code);
