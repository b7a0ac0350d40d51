// FileIOTest.cpp - whole-or-nothing writes and private temporary files.
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
        names.push_back(e->d_name);
    closedir(d);
  }
  return names;
}

class FileIOTest : public ::testing::Test {
protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vesk-fileio-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    m_dir = std::string(tmpl) + "/";
  }
  void TearDown() override { std::system(("rm -rf '" + m_dir + "'").c_str()); }
  std::string m_dir;
};

TEST_F(FileIOTest, atomic_write_replaces_the_whole_file) {
  const std::string path = m_dir + "vesk.ini";
  ASSERT_TRUE(WriteFileAtomic(path, "first version, longer\n"));
  ASSERT_TRUE(WriteFileAtomic(path, std::string("new\0bytes", 9)));
  std::string back;
  ASSERT_TRUE(ReadFileBytes(path, back));
  EXPECT_EQ(back, std::string("new\0bytes", 9));
  EXPECT_EQ(Entries(m_dir), std::vector<std::string>{"vesk.ini"}); // no temporary file left behind
}

TEST_F(FileIOTest, atomic_write_keeps_the_mode_of_the_replaced_file) {
  const std::string path = m_dir + "script.sh";
  ASSERT_TRUE(WriteFileAtomic(path, "a"));
  chmod(path.c_str(), 0600);
  ASSERT_TRUE(WriteFileAtomic(path, "b"));
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(FileIOTest, a_failed_write_leaves_the_old_content_and_no_debris) {
  // The target is a non-empty folder: the rename must fail, and the folder stays as it was.
  const std::string target = m_dir + "occupied";
  mkdir(target.c_str(), 0755);
  ASSERT_TRUE(WriteFileAtomic(target + "/keep.txt", "old"));
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(target, "new", &error));
  EXPECT_NE(error.find("occupied"), std::string::npos) << error;
  std::string back;
  ASSERT_TRUE(ReadFileBytes(target + "/keep.txt", back));
  EXPECT_EQ(back, "old");
  EXPECT_EQ(Entries(m_dir), std::vector<std::string>{"occupied"});

  EXPECT_FALSE(WriteFileAtomic(m_dir + "no/such/folder/x.txt", "x", &error));
  EXPECT_NE(error.find("no/such/folder/x.txt"), std::string::npos) << error;
}

TEST_F(FileIOTest, reading_a_missing_file_names_it) {
  std::string out = "unchanged", error;
  EXPECT_FALSE(ReadFileBytes(m_dir + "absent.dbf", out, &error));
  EXPECT_EQ(out, "unchanged");
  EXPECT_NE(error.find("absent.dbf"), std::string::npos);
}

TEST(TempFiles, folder_is_private_and_names_are_unique) {
  const std::string dir = GetTempFolder();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  struct stat st;
  ASSERT_EQ(lstat(dir.substr(0, dir.size() - 1).c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 077, 0u);
  EXPECT_EQ(st.st_uid, getuid());

  const std::string a = MakeTempFile("rpt", ".docx");
  const std::string b = MakeTempFile("rpt", ".docx");
  ASSERT_FALSE(a.empty());
  EXPECT_NE(a, b);
  EXPECT_EQ(a.rfind(dir, 0), 0u);
  EXPECT_EQ(a.substr(a.size() - 5), ".docx");
  unlink(a.c_str());
  unlink(b.c_str());
}

} // namespace
