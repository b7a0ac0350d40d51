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
  AtomicFileWriter writer(path);
  const bool ok = writer.Write(data) && writer.Commit();
  if (!ok && error)
    *error = writer.GetError();
  return ok;
}

AtomicFileWriter::AtomicFileWriter(std::string_view path) : m_target(path), m_tmp(m_target + ".tmpXXXXXX") {
  m_fd = ::mkstemp(m_tmp.data());
  if (m_fd < 0)
    Fail("cannot create a temporary file beside it");
}

AtomicFileWriter::~AtomicFileWriter() {
  if (m_fd >= 0) {
    ::close(m_fd);
    ::unlink(m_tmp.c_str());
  }
}

void AtomicFileWriter::Fail(const char* what) {
  if (m_error.empty())
    m_error = Reason(m_target, what);
}

bool AtomicFileWriter::Write(std::string_view data) {
  if (m_fd < 0 || !m_error.empty())
    return false;
  if (!WriteAll(m_fd, data)) {
    Fail("cannot write");
    return false;
  }
  return true;
}

bool AtomicFileWriter::Commit() {
  if (m_fd < 0 || !m_error.empty())
    return false;
  mode_t mode = 0644;
  struct stat st;
  if (::stat(m_target.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  bool ok = ::fchmod(m_fd, mode) == 0 && ::fsync(m_fd) == 0;
  if (!ok)
    Fail("cannot write");
  if (::close(m_fd) != 0 && ok) {
    ok = false;
    Fail("cannot write");
  }
  m_fd = -1;
  if (ok && ::rename(m_tmp.c_str(), m_target.c_str()) != 0) {
    ok = false;
    Fail("cannot replace");
  }
  if (!ok)
    ::unlink(m_tmp.c_str());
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
