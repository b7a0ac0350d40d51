// FileStamp.h - what a file is on disk, to tell whether another program changed or replaced it
// since it was read.
//
// A stamp (device, inode, size, modification and change times) costs one stat: a file replaced by
// a rename gets another inode, one written over in place new times. File systems take those times
// from a coarse clock, so a stamp taken within a tick of the file's last change may also be the stamp
// of a later change of the same size: such a stamp is not trusted, and the file's digest decides. The
// digest (64-bit FNV-1a of the bytes) tells a file that was only touched or copied over with the
// same bytes from one whose contents changed.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

struct SFileStamp {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  int64_t mtime = 0; // modification time, ns since the epoch
  int64_t ctime = 0; // status change time, ns since the epoch
  bool operator==(const SFileStamp&) const = default;
};

// The stamp of a regular file (its symbolic links followed); false when there is none.
bool ReadFileStamp(const std::string& path, SFileStamp& out);

// The clock stamps are taken by (ns since the epoch), to say when a stamp was taken.
int64_t StampClockNs();

// Whether a stamp taken at `takenNs` (ns since the epoch) is settled: the file's last change lies
// far enough before it that a later change would have another time.
bool IsSettledStamp(const SFileStamp& stamp, int64_t takenNs);

// The FNV-1a 64-bit digest of bytes, continued from `digest` (a chunk at a time).
uint64_t DigestBytes(std::string_view bytes, uint64_t digest = 0xcbf29ce484222325ULL);

// What a regular file holds and is, taken together: the stamp before and after its bytes were read
// for the digest is the same (the file is read again when it changed meanwhile; false when it never
// held still, or cannot be read). `settled` says whether the stamp can be trusted without the digest.
struct SFileState {
  SFileStamp stamp;
  uint64_t digest = 0;
  bool settled = false;
};
bool ReadFileState(const std::string& path, SFileState& out, std::string* error = nullptr);

// The modification time of a file as the user's clock reads it ("2024-05-01 14:03:27"), how the
// user tells one save from another; "时间不明" when there is no file.
std::string FileSaveTime(const std::string& path);
