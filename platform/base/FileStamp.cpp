// FileStamp.cpp - stamps and digests of files on disk.
#include "base/FileStamp.h"

#include "base/StrFormat.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

// Identifies a file's state by its stat fields and by a running digest of its bytes. ReadFileState
// puts the reads between two fstat calls on one descriptor, then stats the path again, so the
// stamp and digest it hands out belong to one state of the file the path still names. Modification
// and change times become single nanosecond counts, which lets stamps be compared with each other
// and with StampClockNs.
int64_t StampNs(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; }

SFileStamp StampOfStat(const struct stat& st) {
  return {st.st_dev, st.st_ino, st.st_size, StampNs(st.st_mtim), StampNs(st.st_ctim)};
}

// A file system's clock tick is a few milliseconds; a change this long before the stamp was taken
// cannot share its times with a later one.
constexpr int64_t kStampSettleNs = 100000000; // 0.1 s

} // namespace

int64_t StampClockNs() {
  timespec t{};
  ::clock_gettime(CLOCK_REALTIME, &t);
  return StampNs(t);
}

bool ReadFileStamp(const std::string& path, SFileStamp& out) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return false;
  out = StampOfStat(st);
  return true;
}

bool IsSettledStamp(const SFileStamp& stamp, int64_t takenNs) {
  // The later time counts, since a rename or a mode change may move ctime alone. A last change at
  // 5.00 s leaves a stamp taken at 5.10 s unsettled and one taken at 5.11 s settled; a change time
  // ahead of the clock gives a negative age, also unsettled.
  const int64_t lastChange = stamp.mtime > stamp.ctime ? stamp.mtime : stamp.ctime;
  return takenNs - lastChange > kStampSettleNs;
}

uint64_t DigestBytes(std::string_view bytes, uint64_t digest) {
  constexpr uint64_t kPrime = 0x100000001b3ULL;
  for (const char c : bytes) {
    // Without the cast, a byte from 0x80 up could sign-extend and flip the upper 56 bits of the
    // digest too.
    digest ^= static_cast<unsigned char>(c);
    digest *= kPrime;
  }
  return digest;
}

bool ReadFileState(const std::string& path, SFileState& out, std::string* error) {
  const auto fail = [&](const std::string& why) {
    if (error)
      *error = path + "：" + why;
    return false;
  };
  std::vector<char> buffer(1 << 20);
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
      return fail(std::strerror(errno));
    struct stat before;
    if (::fstat(fd, &before) != 0 || !S_ISREG(before.st_mode)) {
      ::close(fd);
      return fail("不是普通文件");
    }
    // Each attempt starts again from the default seed, which an empty input returns unchanged.
    uint64_t digest = DigestBytes({});
    int readErrno = 0;
    for (;;) {
      const ssize_t n = ::read(fd, buffer.data(), buffer.size());
      if (n < 0 && errno == EINTR)
        continue;
      if (n < 0) {
        // Saved at once, because the fstat and close below may overwrite errno.
        readErrno = errno;
        break;
      }
      if (n == 0)
        break;
      digest = DigestBytes(std::string_view(buffer.data(), static_cast<size_t>(n)), digest);
    }
    struct stat after;
    const bool statted = ::fstat(fd, &after) == 0;
    ::close(fd);
    if (readErrno != 0)
      return fail(std::strerror(readErrno));
    if (!statted)
      continue;
    const SFileStamp stamp = StampOfStat(before);
    SFileStamp now;
    // Still the file of the path, unchanged while it was read.
    if (StampOfStat(after) != stamp || !ReadFileStamp(path, now) || now != stamp)
      continue;
    // The result is written only here, so a failed call leaves the caller's state as it was.
    out.stamp = stamp;
    out.digest = digest;
    out.settled = IsSettledStamp(stamp, StampClockNs());
    return true;
  }
  return fail("读取时一直在改动");
}

std::string FileSaveTime(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0)
    return "时间不明";
  std::tm tm{};
  const time_t seconds = st.st_mtim.tv_sec;
  if (!::localtime_r(&seconds, &tm))
    return "时间不明";
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 4 print as 2024-05.
  return StrFormatC("%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                    tm.tm_min, tm.tm_sec);
}
