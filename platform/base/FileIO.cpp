// FileIO.cpp - whole-file reads, atomic writes and private temporary files.
#include "base/FileIO.h"

#include "base/AppPaths.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Reason(std::string_view path, const char* what) {
  return std::string(path) + ": " + what + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

} // namespace

bool ReadFileBytes(std::string_view path, std::string& out, std::string* error) {
  const std::string p(path);
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error)
      *error = Reason(path, "cannot open");
    return false;
  }
  std::string data;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      if (error)
        *error = Reason(path, "cannot read");
      ::close(fd);
      return false;
    }
    if (n == 0)
      break;
    data.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  out.swap(data);
  return true;
}

bool WriteFileAtomic(std::string_view path, std::string_view data, std::string* error) {
  const std::string target(path);
  std::string tmp = target + ".tmpXXXXXX";
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) {
    if (error)
      *error = Reason(path, "cannot create a temporary file beside it");
    return false;
  }
  mode_t mode = 0644;
  struct stat st;
  if (::stat(target.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  bool ok = WriteAll(fd, data) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  if (!ok && error)
    *error = Reason(path, "cannot write");
  if (::close(fd) != 0 && ok) {
    ok = false;
    if (error)
      *error = Reason(path, "cannot write");
  }
  if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) {
    ok = false;
    if (error)
      *error = Reason(path, "cannot replace");
  }
  if (!ok)
    ::unlink(tmp.c_str());
  return ok;
}

std::string GetTempFolder() {
  static std::once_flag once;
  static std::string folder;
  std::call_once(once, [] {
    const char* env = std::getenv("TMPDIR");
    std::string base = (env && *env) ? env : "/tmp";
    if (base.back() != '/')
      base += '/';
    std::string dir = base + "vesk-" + std::to_string(::getuid());
    ::mkdir(dir.c_str(), 0700);
    struct stat st;
    if (::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
        (st.st_mode & 077) == 0) {
      folder = dir + "/";
      return;
    }
    // Someone else's folder (or a link) stands at the usual name: make a fresh one instead.
    std::string fresh = base + "vesk-XXXXXX";
    if (::mkdtemp(fresh.data()))
      folder = fresh + "/";
  });
  return folder;
}

std::string MakeTempFile(std::string_view prefix, std::string_view suffix) {
  const std::string dir = GetTempFolder();
  if (dir.empty())
    return {};
  std::string name = dir + std::string(prefix) + "XXXXXX" + std::string(suffix);
  const int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
  if (fd < 0)
    return {};
  ::close(fd);
  return name;
}
