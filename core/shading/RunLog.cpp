// RunLog.cpp - the run logs of the shading calculations.
#include "shading/RunLog.h"

#include "base/Cp936.h"
#include "cad/AcDbDatabase.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

bool WriteTextFile(const std::string& path, std::string_view text, bool append) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : 0), 0666);
  if (fd < 0)
    return false;
  bool ok = ::flock(fd, LOCK_EX) == 0;
  // Emptied only once the lock is held, so a writer in the middle of its text is not cut short.
  if (ok && !append)
    ok = ::ftruncate(fd, 0) == 0;
  for (size_t done = 0; ok && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    ok = n > 0;
    if (ok)
      done += static_cast<size_t>(n);
  }
  ::flock(fd, LOCK_UN);
  return ::close(fd) == 0 && ok;
}

std::string RunLogPath(const char* prefix) {
  const std::string folder = CurrentDrawingFolder();
  if (folder.empty() || !prefix)
    return {};
  return folder + prefix + ".log";
}

bool RotateRunLog(const char* prefix) {
  const std::string path = RunLogPath(prefix);
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0)
    return true;  // nothing to move aside
  std::tm local{};
  const std::time_t changed = st.st_mtime;
  if (!::localtime_r(&changed, &local))
    return false;
  char stamp[64];
  if (std::strftime(stamp, sizeof stamp, "%Y年%m月%d日%H_%M_%S", &local) == 0)
    return false;
  const std::string stem = path.substr(0, path.size() - 4) + stamp;
  std::string target = stem + ".log";
  for (int i = 2; Exists(target); ++i)
    target = stem + "_" + std::to_string(i) + ".log";
  return std::rename(path.c_str(), target.c_str()) == 0;
}

bool AppendRunLog(std::string_view text, bool append, const char* prefix) {
  const std::string path = RunLogPath(prefix);
  if (path.empty())
    return false;
  return WriteTextFile(path, Cp936FromUtf8Lossy(text), append);
}
