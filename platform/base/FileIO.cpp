// FileIO.cpp - whole-file reads, atomic writes and private temporary files.
#include "base/FileIO.h"

#include "base/AppPaths.h"
#include "base/StrFormat.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// "<path>：<what>（<the system's reason>）": what the user reads when a file fails.
std::string Reason(std::string_view path, const char* what) {
  return std::string(path) + "：" + what + "（" + std::strerror(errno) + "）";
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

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

bool FollowLinks(const std::string& path, std::string& out) {
  std::string cur = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(cur.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      out = cur;
      return true;
    }
    std::vector<char> buf(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    const ssize_t n = ::readlink(cur.c_str(), buf.data(), buf.size());
    if (n < 0 || static_cast<size_t>(n) >= buf.size())
      return false;
    const std::string link(buf.data(), static_cast<size_t>(n));
    cur = (!link.empty() && link[0] == '/') ? link : FolderOf(cur) + link;
  }
  errno = ELOOP;
  return false;
}

bool IsSameFolder(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return ::stat(a.empty() ? "." : a.c_str(), &sa) == 0 && ::stat(b.empty() ? "." : b.c_str(), &sb) == 0 &&
         sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool LinksOutOfFolder(const std::string& path, std::string* target) {
  if (target)
    target->clear();
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
    return false;
  std::string real;
  if (!FollowLinks(path, real))
    return true; // a loop leads nowhere in the folder
  if (target)
    *target = real;
  return !IsSameFolder(FolderOf(path), FolderOf(real));
}

namespace {

bool ReadOnly(const std::string& file, const struct stat& st) {
  if ((st.st_mode & 0222) == 0)
    return true;
  return ::access(file.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
}

// The temporary files of one target: "<name>.tmp.<pid>.<proof>".
std::string TempPrefix(const std::string& target) { return NameOf(target) + ".tmp."; }

constexpr size_t kProofLength = 16;

// What a file is on disk for its proof: device, inode and, where the file system keeps it, the time
// it was made (an inode number is given again once its file is removed; the pair is not).
struct SFileBirth {
  unsigned long long dev = 0, ino = 0;
  long long bornSec = 0;
  unsigned bornNsec = 0;
};

bool BirthOf(int fd, SFileBirth& out) {
  struct statx sx;
  if (::statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &sx) != 0)
    return false;
  out.dev = (static_cast<unsigned long long>(sx.stx_dev_major) << 32) | sx.stx_dev_minor;
  out.ino = sx.stx_ino;
  if (sx.stx_mask & STATX_BTIME) {
    out.bornSec = sx.stx_btime.tv_sec;
    out.bornNsec = sx.stx_btime.tv_nsec;
  }
  return true;
}

// The proof that a temporary file is the suite's own: sixteen hexadecimal digits of a hash of its
// name without the writer's id and the proof, the writer's id, and what the file is on disk. A file
// made or copied by anyone else under such a name is another file on disk and has no proof.
std::string TempProof(std::string_view stem, pid_t pid, const SFileBirth& birth) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](std::string_view bytes) {
    for (const unsigned char c : bytes) {
      h ^= c;
      h *= 1099511628211ull;
    }
    h ^= 0xff;
    h *= 1099511628211ull;
  };
  mix(stem);
  mix(std::to_string(pid));
  mix(std::to_string(birth.dev));
  mix(std::to_string(birth.ino));
  mix(std::to_string(birth.bornSec) + "." + std::to_string(birth.bornNsec));
  static const char* const kDigits = "0123456789abcdef";
  std::string proof(kProofLength, '0');
  for (size_t i = 0; i < kProofLength; ++i)
    proof[i] = kDigits[(h >> (4 * i)) & 0xF];
  return proof;
}

// The writer's id of a plain file name "<head><pid>.<proof><tail>" whose proof holds for the file;
// 0 when no part of the name is such a proof.
pid_t ProvenWriter(std::string_view name, const SFileBirth& birth) {
  for (size_t dot = name.find('.'); dot != std::string_view::npos; dot = name.find('.', dot + 1)) {
    if (name.size() - dot - 1 < kProofLength)
      break;
    size_t start = dot;
    while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9')
      --start;
    if (start == dot || dot - start > 10)
      continue;
    pid_t pid = 0;
    const auto r = std::from_chars(name.data() + start, name.data() + dot, pid);
    if (r.ec != std::errc() || pid <= 0)
      continue;
    const std::string_view proof = name.substr(dot + 1, kProofLength);
    const std::string stem = std::string(name.substr(0, start)) + std::string(name.substr(dot + 1 + kProofLength));
    if (proof == TempProof(stem, pid, birth))
      return pid;
  }
  return 0;
}

// Makes a new file in `folder` named "<head><pid>.<proof><tail>" and opens it for writing (mode
// 0600); -1 when it cannot be made. The file is made nameless first and named once its inode, which
// the proof holds, is known.
int MakeProvenFile(const std::string& folder, const std::string& head, const std::string& tail, std::string& path) {
  const pid_t pid = ::getpid();
  auto named = [&](int fd) {
    SFileBirth birth;
    return BirthOf(fd, birth) ? folder + head + std::to_string(pid) + "." + TempProof(head + tail, pid, birth) + tail
                              : std::string();
  };
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) {
    path = named(fd);
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (!path.empty() && ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)
      return fd;
    ::close(fd);
  }
  // A file system without nameless files: made under a passing name, then given its proven one.
  std::string passing = folder + head + std::to_string(pid) + ".XXXXXX";
  fd = ::mkostemp(passing.data(), O_CLOEXEC);
  if (fd < 0)
    return -1;
  path = named(fd);
  if (path.empty() || ::rename(passing.c_str(), path.c_str()) != 0) {
    ::unlink(passing.c_str());
    ::close(fd);
    return -1;
  }
  return fd;
}

// Whether `file` is a temporary file this process made (it bears the proof, with this process's id).
bool IsOwnTempFile(const std::string& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0)
    return false;
  SFileBirth birth;
  const bool own = BirthOf(fd, birth) && ProvenWriter(NameOf(file), birth) == ::getpid();
  ::close(fd);
  return own;
}

// Removes a temporary file whose writer is gone: it bears the suite's proof, nobody holds its lock (a
// writer holds it from creation to the end of the write; the kernel drops it when the writer dies)
// and no process of the writer's id runs (which covers the moment between creating the file and
// locking it). False for anything else; `ours` tells whether the file bore the proof.
bool RemoveIfStale(const std::string& file, bool& ours) {
  ours = false;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0)
    return false;
  struct stat st;
  bool removed = false;
  SFileBirth birth;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && BirthOf(fd, birth)) {
    const pid_t writer = ProvenWriter(NameOf(file), birth);
    ours = writer != 0;
    if (ours && writer != ::getpid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      const bool running = ::kill(writer, 0) == 0 || errno == EPERM;
      removed = !running && ::unlink(file.c_str()) == 0;
    }
  }
  ::close(fd);
  return removed;
}

} // namespace

namespace {

// Anything but a regular file (a device, a FIFO, a folder) is refused without waiting:
// "<path>：不是普通文件". The atomic writer leaves such a path alone with the same reason.
template <class Text> bool ReadWhole(std::string_view path, Text& out, std::string* error) {
  const std::string p(path);
  // Opened without waiting: opening a FIFO for reading would otherwise block until a writer comes.
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (error)
      *error = Reason(path, "无法打开");
    return false;
  }
  // Only a regular file has an end: a device such as /dev/zero never ends and a FIFO may block
  // forever or never end either.
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (error)
      *error = std::string(path) + "：不是普通文件";
    ::close(fd);
    return false;
  }
  Text data;
  // Room for the whole file at once: growing by doubling would copy a large file several times.
  if (st.st_size > 0)
    data.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      if (error)
        *error = Reason(path, "无法读取");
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

} // namespace

bool ReadFileBytes(std::string_view path, std::string& out, std::string* error) { return ReadWhole(path, out, error); }

bool ReadFileBytes(std::string_view path, BulkText& out, std::string* error) { return ReadWhole(path, out, error); }

bool AppendFileBytes(std::string_view path, std::string_view data, std::string* error) {
  const std::string p(path);
  const int fd = ::open(p.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (error)
      *error = Reason(path, "无法打开");
    return false;
  }
  const bool ok = WriteAll(fd, data);
  if (!ok && error)
    *error = Reason(path, "无法写入");
  ::close(fd);
  return ok;
}

bool WriteFileAtomic(std::string_view path, std::string_view data, std::string* error, LinkWrite links) {
  AtomicFileWriter writer(path, links);
  const bool ok = writer.Write(data) && writer.Commit();
  if (!ok && error)
    *error = writer.GetError();
  return ok;
}

AtomicFileWriter::AtomicFileWriter(std::string_view path, LinkWrite links) : m_path(path) {
  // A link out of the folder is replaced itself: the new file takes its name, nothing of the file
  // it led to is read or written.
  const bool replaceLink = links == LinkWrite::kKeepInFolder && LinksOutOfFolder(m_path);
  if (replaceLink) {
    m_target = m_path;
  } else if (!FollowLinks(m_path, m_target)) {
    m_error = Reason(path, "无法追随其符号链接");
    return;
  }
  struct stat st;
  if (!replaceLink && ::stat(m_target.c_str(), &st) == 0) {
    // A device, a FIFO or a folder is no file to replace with a renamed one.
    if (!S_ISREG(st.st_mode)) {
      m_error = m_path + "：不是普通文件";
      return;
    }
    if (ReadOnly(m_target, st)) {
      m_error = m_path + "：文件是只读的";
      return;
    }
    m_mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    m_mode = 0644 & ~mask;
  }
  // A temporary file of this process is written where it is: put in place under a new inode, it
  // would lose the proof that it is the suite's, and the next start could not remove it.
  if (!replaceLink && IsOwnTempFile(m_target)) {
    m_fd = ::open(m_target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
    m_inPlace = true;
    if (m_fd < 0)
      Fail("无法写入");
    return;
  }
  // (Beside a link replaced, the clean-up would follow it out of the folder.)
  if (!replaceLink)
    RemoveStaleTempFiles(m_target);
  m_fd = MakeProvenFile(FolderOf(m_target), TempPrefix(m_target), {}, m_tmp);
  if (m_fd < 0) {
    Fail("无法在其旁边建立临时文件");
    return;
  }
  // Held until the file is closed: a later write or open sees that this one is in progress.
  ::flock(m_fd, LOCK_EX);
}

AtomicFileWriter::~AtomicFileWriter() {
  if (m_fd >= 0) {
    ::close(m_fd);
    if (!m_inPlace)
      ::unlink(m_tmp.c_str());
  }
}

void AtomicFileWriter::Fail(const char* what) {
  if (m_error.empty())
    m_error = Reason(m_path, what);
}

bool AtomicFileWriter::Write(std::string_view data) {
  if (m_fd < 0 || !m_error.empty())
    return false;
  if (!WriteAll(m_fd, data)) {
    Fail("无法写入");
    return false;
  }
  return true;
}

bool AtomicFileWriter::Commit() {
  if (m_fd < 0 || !m_error.empty())
    return false;
  bool ok = ::fchmod(m_fd, m_mode) == 0 && ::fsync(m_fd) == 0;
  if (!ok)
    Fail("无法写入");
  if (::close(m_fd) != 0 && ok) {
    ok = false;
    Fail("无法写入");
  }
  m_fd = -1;
  if (m_inPlace)
    return ok;
  if (ok && ::rename(m_tmp.c_str(), m_target.c_str()) != 0) {
    ok = false;
    Fail("无法替换");
  }
  if (!ok)
    ::unlink(m_tmp.c_str());
  return ok;
}

int RemoveStaleTempFiles(std::string_view path, std::vector<std::string>* kept) {
  std::string target;
  if (!FollowLinks(std::string(path), target))
    return 0;
  const std::string folder = FolderOf(target);
  const std::string prefix = TempPrefix(target);
  std::vector<std::string> found;
  if (DIR* d = ::opendir(folder.empty() ? "." : folder.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      const std::string_view name = e->d_name;
      if (name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix)
        found.emplace_back(name);
    }
    ::closedir(d);
  }
  std::sort(found.begin(), found.end());
  int removed = 0;
  for (const std::string& name : found) {
    bool ours = false;
    if (RemoveIfStale(folder + name, ours))
      ++removed;
    else if (!ours && kept) {
      struct stat st;
      if (::lstat((folder + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
        kept->push_back(name);
    }
  }
  return removed;
}

bool IsReadOnlyFile(std::string_view path) {
  std::string target;
  struct stat st;
  return FollowLinks(std::string(path), target) && ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         ReadOnly(target, st);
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
      // What programs of the suite that were killed left here goes at the start of the next one.
      RemoveKilledTempFiles(folder);
      return;
    }
    // Someone else's folder (or a link) stands at the usual name: make a fresh one instead.
    std::string fresh = base + "vesk-XXXXXX";
    if (::mkdtemp(fresh.data()))
      folder = fresh + "/";
  });
  return folder;
}

std::string GetUserCacheFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  std::string base = xdg && xdg[0] == '/' ? std::string(xdg) : home && home[0] == '/' ? std::string(home) + "/.cache" : "";
  if (base.empty())
    return {};
  std::string folder;
  for (const char* part : {"", "/vesk"}) {
    folder = base + part;
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
      return {};
  }
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return {};
  return folder + "/";
}

std::string GetAppTempFolder(bool create) {
  const std::string cache = GetUserCacheFolder();
  const std::string folder = (cache.empty() ? GetTempFolder() : cache) + "tmp/";
  if (create)
    ::mkdir(folder.c_str(), 0700);
  return folder;
}

std::string MakeTempFile(std::string_view prefix, std::string_view suffix) {
  const std::string dir = GetTempFolder();
  if (dir.empty())
    return {};
  std::string name;
  const int fd = MakeProvenFile(dir, std::string(prefix), std::string(suffix), name);
  if (fd < 0)
    return {};
  ::close(fd);
  return name;
}

int RemoveKilledTempFiles(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(folder.empty() ? "." : folder.c_str())) {
    while (const dirent* e = ::readdir(d))
      names.emplace_back(e->d_name);
    ::closedir(d);
  }
  int removed = 0;
  bool ours = false;
  for (const std::string& name : names)
    if (name != "." && name != "..")
      removed += RemoveIfStale(folder + name, ours) ? 1 : 0;
  return removed;
}

bool KeepUnreadFile(const std::string& path, std::string& keptAs) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes))
    return false;
  for (int n = 1; n <= 99; ++n) {
    const std::string name = path + (n == 1 ? std::string(".bad") : StrFormat(".bad.%d", n));
    if (FileExists(name)) {
      std::string there;
      if (ReadFileBytes(name, there) && there == bytes) {
        keptAs = name;
        return true;
      }
      continue;
    }
    if (!WriteFileAtomic(name, bytes, nullptr, LinkWrite::kKeepInFolder))
      return false;
    keptAs = name;
    return true;
  }
  return false;
}
