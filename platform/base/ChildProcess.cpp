// ChildProcess.cpp - child processes started with posix_spawn, waited for without races on the id.
#include "base/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <locale.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <utility>

extern char** environ;

namespace {

void CloseFd(int& fd) {
  if (fd >= 0)
    ::close(fd);
  fd = -1;
}

int ExitCodeOf(int status) {
  if (WIFEXITED(status))
    return WEXITSTATUS(status);
  if (WIFSIGNALED(status))
    return 128 + WTERMSIG(status);
  return -1;
}

// The (process, parent) pairs of every running process with a parent; false when /proc cannot be read.
bool ListProcesses(std::vector<std::pair<pid_t, pid_t>>& pairs) {
  DIR* dir = ::opendir("/proc");
  if (!dir)
    return false;
  while (dirent* e = ::readdir(dir)) {
    char* end = nullptr;
    const long pid = std::strtol(e->d_name, &end, 10);
    if (pid <= 0 || *end != '\0')
      continue;
    std::ifstream in(std::string("/proc/") + e->d_name + "/stat");
    std::string stat;
    if (!std::getline(in, stat))
      continue; // ended meanwhile
    // "pid (name) state ppid ...": the name may hold blanks and parentheses, so read after the last ')'.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
      continue;
    std::istringstream rest(stat.substr(close + 1));
    char state = 0;
    long ppid = 0;
    if (!(rest >> state >> ppid) || ppid == 0)
      continue;
    pairs.emplace_back(static_cast<pid_t>(pid), static_cast<pid_t>(ppid));
  }
  ::closedir(dir);
  return true;
}

} // namespace

CChildProcess::~CChildProcess() {
  Kill();
  Wait();
  CloseStdOut();
  CloseStdErr();
}

void CChildProcess::CloseStdOut() { CloseFd(m_out); }
void CChildProcess::CloseStdErr() { CloseFd(m_err); }

bool CChildProcess::Start(const std::vector<std::string>& argv, const std::string& folder, bool pipes,
                          std::string& error) {
  error.clear();
  m_startError = EINVAL;
  if (argv.empty() || argv[0].empty()) {
    error = "没有要运行的程序";
    return false;
  }
  {
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_pid > 0 && !m_reaped) {
      error = "上一个程序还在运行：" + argv[0];
      return false;
    }
  }
  if (!folder.empty()) {
    struct stat st{};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      m_startError = ENOENT;
      error = "工作文件夹不存在：" + folder;
      return false;
    }
  }
  if (argv[0].find('/') != std::string::npos && ::access(argv[0].c_str(), F_OK) != 0) {
    m_startError = ENOENT;
    error = "找不到程序：" + argv[0];
    return false;
  }
  CloseStdOut();
  CloseStdErr();

  int out[2] = {-1, -1};
  int err[2] = {-1, -1};
  if (pipes && (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)) {
    m_startError = errno;
    error = std::string("无法建立管道：") + SystemErrorText(errno);
    CloseFd(out[0]), CloseFd(out[1]), CloseFd(err[0]), CloseFd(err[1]);
    return false;
  }
  if (pipes)
    ::fcntl(out[1], F_SETPIPE_SZ, 5120); // a suggestion; the system rounds it up to a page

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (pipes) {
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  if (!folder.empty())
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());

  // Its own process group, no blocked signals and default handlers for the ones callers ignore.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setpgroup(&attr, 0);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> args;
  for (const std::string& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, argv[0].c_str(), &actions, &attr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  CloseFd(out[1]);
  CloseFd(err[1]);
  m_startError = rc;
  if (rc != 0) {
    CloseFd(out[0]);
    CloseFd(err[0]);
    if (rc == ENOENT)
      error = "找不到程序：" + argv[0];
    else
      error = "无法运行程序 " + argv[0] + "：" + SystemErrorText(rc);
    return false;
  }
  std::lock_guard<std::mutex> hold(m_lock);
  m_pid = pid;
  m_reaped = false;
  m_exitCode = -1;
  m_out = out[0];
  m_err = err[0];
  return true;
}

void CChildProcess::Reap(int status) {
  m_reaped = true;
  m_exitCode = ExitCodeOf(status);
}

int CChildProcess::Wait() {
  pid_t pid = 0;
  {
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_pid <= 0)
      return -1;
    if (m_reaped)
      return m_exitCode;
    pid = m_pid;
  }
  // Wait for the end without reaping, so that the id stays taken (a zombie) until Reap below runs
  // under the lock that Kill takes: a kill never reaches a process that merely reused the id.
  siginfo_t info{};
  while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
  }
  std::lock_guard<std::mutex> hold(m_lock);
  if (!m_reaped) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    Reap(status);
  }
  return m_exitCode;
}

bool CChildProcess::TryWait(int& exitCode) {
  std::lock_guard<std::mutex> hold(m_lock);
  if (m_pid <= 0)
    return false;
  if (!m_reaped) {
    int status = 0;
    if (::waitpid(m_pid, &status, WNOHANG) != m_pid)
      return false;
    Reap(status);
  }
  exitCode = m_exitCode;
  return true;
}

bool CChildProcess::Kill() {
  std::lock_guard<std::mutex> hold(m_lock);
  if (m_pid <= 0 || m_reaped)
    return false;
  return ::kill(m_pid, SIGKILL) == 0;
}

bool CChildProcess::KillGroup() {
  std::lock_guard<std::mutex> hold(m_lock);
  if (m_pid <= 0 || m_reaped)
    return false;
  // The leader itself too, should it have left its group (it cannot, but the kill costs nothing).
  const bool group = ::kill(-m_pid, SIGKILL) == 0;
  const bool leader = ::kill(m_pid, SIGKILL) == 0;
  return group || leader;
}

std::string SystemErrorText(int code) {
  // strerror_l in the C locale: the text must not follow the user's language settings.
  static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  if (c)
    return ::strerror_l(code, c);
  return "error " + std::to_string(code);
}

std::vector<pid_t> ChildProcessIds(pid_t parent) {
  std::vector<std::pair<pid_t, pid_t>> pairs;
  std::vector<pid_t> ids;
  if (ListProcesses(pairs))
    for (const auto& [pid, ppid] : pairs)
      if (ppid == parent)
        ids.push_back(pid);
  return ids;
}

int KillProcessTree(pid_t root) {
  if (root <= 0)
    return 0;
  std::vector<std::pair<pid_t, pid_t>> pairs;
  if (!ListProcesses(pairs))
    return 0;
  std::vector<pid_t> found{root};
  for (size_t i = 0; i < found.size(); ++i) {
    const pid_t current = found[i];
    std::erase_if(pairs, [&](const std::pair<pid_t, pid_t>& p) {
      if (p.second == current) {
        found.push_back(p.first);
        return true;
      }
      return p.first == current;
    });
  }
  int killed = 0;
  for (size_t i = found.size(); i-- > 1;)
    if (::kill(found[i], SIGKILL) == 0)
      ++killed;
  return killed;
}
