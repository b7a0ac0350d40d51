// FileStampTest.cpp - stamps and digests that tell a changed file from a touched one.
#include "base/FileStamp.h"

#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

// The published FNV-1a 64-bit test vectors (the algorithm's reference test suite).
TEST(FileStamp, digest_matches_the_published_fnv1a_vectors) {
  EXPECT_EQ(DigestBytes(""), 0xcbf29ce484222325ULL);
  EXPECT_EQ(DigestBytes("a"), 0xaf63dc4c8601ec8cULL);
  EXPECT_EQ(DigestBytes("foobar"), 0x85944171f73967e8ULL);
  // Taken a chunk at a time it is the same.
  EXPECT_EQ(DigestBytes("bar", DigestBytes("foo")), DigestBytes("foobar"));
}

class FileStampFile : public ::testing::Test {
public:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("filestamp-" + std::to_string(::getpid()));
    fs::create_directories(m_dir);
    m_file = (m_dir / "plan.dwx").string();
  }
  void TearDown() override { fs::remove_all(m_dir); }
  // Sets the file's modification time (seconds since the epoch), as a copy keeping times does.
  void SetTime(time_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, m_file.c_str(), times, 0), 0);
  }
  fs::path m_dir;
  std::string m_file;
};

// What a later look at the file finds, against the state read first: the stamp differs for every
// change (a rename gives another inode; a write in place, even one that puts the old time back, a
// new change time), and the digest differs exactly when the bytes do.
TEST_F(FileStampFile, a_touch_keeps_the_digest_and_a_change_of_the_same_size_does_not) {
  const struct {
    const char* what;
    std::function<void(FileStampFile&)> change;
    bool sameBytes;
  } cases[] = {
      {"touched", [](FileStampFile& t) { t.SetTime(1700000000); }, true},
      {"replaced by a rename, same bytes", [](FileStampFile& t) { ASSERT_TRUE(WriteFileAtomic(t.m_file, "drawing A")); },
       true},
      {"written over in place, same size, old time put back",
       [](FileStampFile& t) {
         struct stat st;
         ASSERT_EQ(::stat(t.m_file.c_str(), &st), 0);
         const int fd = ::open(t.m_file.c_str(), O_WRONLY | O_TRUNC);
         ASSERT_GE(fd, 0);
         ASSERT_EQ(::write(fd, "drawing B", 9), 9);
         ::close(fd);
         t.SetTime(st.st_mtim.tv_sec);
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteFileAtomic(m_file, "drawing A"));
    SetTime(1600000000);
    SFileState before;
    ASSERT_TRUE(ReadFileState(m_file, before));
    EXPECT_EQ(before.digest, DigestBytes("drawing A"));
    EXPECT_FALSE(before.settled) << "its modification time lies years back, but its change time is now";
    c.change(*this);
    SFileState after;
    ASSERT_TRUE(ReadFileState(m_file, after));
    EXPECT_NE(after.stamp, before.stamp);
    EXPECT_EQ(after.digest == before.digest, c.sameBytes);
  }
}

// A stamp taken right after the file changed may be shared by a change within the same clock tick:
// it is not settled; one taken well after is.
TEST(FileStamp, a_stamp_taken_within_the_clock_tick_of_a_change_is_not_settled) {
  SFileStamp s;
  s.mtime = 5'000'000'000;
  s.ctime = 5'000'000'000;
  EXPECT_FALSE(IsSettledStamp(s, 5'000'000'000));
  EXPECT_FALSE(IsSettledStamp(s, 5'004'000'000)); // a 4 ms tick later
  EXPECT_TRUE(IsSettledStamp(s, 6'000'000'000));
  s.ctime = 5'999'000'000; // changed again (its mode, a rename) just before
  EXPECT_FALSE(IsSettledStamp(s, 6'000'000'000));
}

TEST_F(FileStampFile, a_missing_file_or_a_folder_has_no_state_and_says_why) {
  SFileState state;
  std::string error;
  EXPECT_FALSE(ReadFileState(m_file, state, &error));
  EXPECT_NE(error.find(m_file), std::string::npos) << error;
  EXPECT_FALSE(ReadFileState(m_dir.string(), state, &error));
  SFileStamp stamp;
  EXPECT_FALSE(ReadFileStamp(m_dir.string(), stamp));
  EXPECT_EQ(FileSaveTime(m_file), "时间不明");
}

} // namespace
