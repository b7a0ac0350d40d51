// FileIOTest.cpp - whole-or-nothing writes and private temporary files.
#include "base/FileIO.h"

#include "support/KilledWrite.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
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

// Starts a process that writes `data` to `path` atomically and waits until its temporary file is
// there (the write is then under way); answers the process id and the temporary file's name.
std::pair<pid_t, std::string> StartWriter(const std::string& dir, const std::string& path, const std::string& data) {
  const pid_t pid = fork();
  if (pid == 0) {
    WriteFileAtomic(path, data);
    _exit(0);
  }
  const std::string prefix = "plan.dwx.tmp." + std::to_string(pid) + ".";
  for (int i = 0; i < 200000; ++i) {
    for (const std::string& name : Entries(dir))
      if (name.rfind(prefix, 0) == 0)
        return {pid, name};
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  return {pid, ""};
}

// A save killed in the middle of its write leaves its temporary file; the next save tells it from
// one being written now (its writer stopped, but alive) and removes only the stale one.
TEST_F(FileIOTest, a_save_killed_mid_write_leaves_a_temp_file_that_the_next_save_removes) {
  const std::string path = m_dir + "plan.dwx";
  ASSERT_TRUE(WriteFileAtomic(path, "old"));
  const std::string big(16 << 20, 'x'); // long enough to be caught mid-write

  const auto [killed, stale] = StartWriter(m_dir, path, big);
  ASSERT_FALSE(stale.empty());
  kill(killed, SIGKILL);
  waitpid(killed, nullptr, 0);
  std::string back;
  ASSERT_TRUE(ReadFileBytes(path, back));
  EXPECT_EQ(back, "old");
  ASSERT_EQ(Entries(m_dir).size(), 2u) << "the killed save left its temporary file";

  const auto [paused, live] = StartWriter(m_dir, path, big);
  ASSERT_FALSE(live.empty());
  kill(paused, SIGSTOP);
  ASSERT_TRUE(WriteFileAtomic(path, "new"));
  auto names = Entries(m_dir);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"plan.dwx", live}));
  ASSERT_TRUE(ReadFileBytes(path, back));
  EXPECT_EQ(back, "new");

  kill(paused, SIGCONT);
  int status = 0;
  waitpid(paused, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(Entries(m_dir), std::vector<std::string>{"plan.dwx"});
  ASSERT_TRUE(ReadFileBytes(path, back));
  EXPECT_EQ(back.size(), big.size());

  // Opening (RemoveStaleTempFiles) cleans up the same way. Only a temporary file the suite made bears
  // its proof: files of the user's under such names (made by hand, or a copy of a real leftover) are
  // kept and named; names that are not temporary files of this file stay unnamed.
  const std::string leftover = testsupport::KilledWrite(path, "half");
  ASSERT_FALSE(leftover.empty());
  // "<name>.tmp.<writer's id>.<proof>"; a name of that form made by hand bears no proof.
  EXPECT_EQ(leftover.size() - leftover.rfind('.') - 1, 16u) << leftover;
  const std::string copy = "plan.dwx.tmp.999999999.0123456789abcdef";
  for (const std::string& name : {std::string("plan.dwx.tmp.999999999.abcdef"), std::string("plan.dwx.tmp.1.abcdef"),
                                  std::string("plan.dwx.tmp.x.abcdef"), std::string("plan.dwx.tmpAbCdEf"),
                                  std::string("other.dwx.tmp.999999999.abcdef"), copy})
    ASSERT_TRUE(WriteFileAtomic(m_dir + name, "debris"));
  std::error_code ec;
  std::filesystem::copy_file(m_dir + leftover, m_dir + leftover + "x", ec);
  std::filesystem::rename(m_dir + leftover + "x", m_dir + "plan.dwx.tmp.copied", ec);
  std::vector<std::string> kept;
  EXPECT_EQ(RemoveStaleTempFiles(path, &kept), 1);
  EXPECT_FALSE(std::filesystem::exists(m_dir + leftover));
  std::vector<std::string> userFiles = {"plan.dwx.tmp.1.abcdef", "plan.dwx.tmp.999999999.abcdef", "plan.dwx.tmp.copied",
                                        "plan.dwx.tmp.x.abcdef", copy};
  std::sort(userFiles.begin(), userFiles.end());
  EXPECT_EQ(kept, userFiles);
  names = Entries(m_dir);
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected = userFiles;
  expected.insert(expected.end(), {"other.dwx.tmp.999999999.abcdef", "plan.dwx", "plan.dwx.tmpAbCdEf"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
}

// A file the user put under the name of a leftover write's temporary file - even a copy of a real one,
// under that very name once the real one is gone - is the user's: kept by the next write and the
// next clean-up.
TEST_F(FileIOTest, a_copy_of_a_killed_writes_temporary_file_under_its_name_is_kept) {
  const std::string path = m_dir + "plan.dwx";
  ASSERT_TRUE(WriteFileAtomic(path, "old"));
  const std::string killed = testsupport::KilledWrite(path, "half");
  ASSERT_FALSE(killed.empty());
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(m_dir + killed, bytes));
  ASSERT_TRUE(std::filesystem::remove(m_dir + killed));
  ASSERT_TRUE(WriteFileAtomic(m_dir + killed + ".copy", bytes));
  std::filesystem::rename(m_dir + killed + ".copy", m_dir + killed);
  ASSERT_TRUE(WriteFileAtomic(path, "new"));
  std::vector<std::string> kept;
  EXPECT_EQ(RemoveStaleTempFiles(path, &kept), 0);
  EXPECT_EQ(kept, std::vector<std::string>{killed});
  ASSERT_TRUE(ReadFileBytes(m_dir + killed, bytes));
  EXPECT_EQ(bytes, "half");
}

// The files MakeTempFile made for a program that was killed are removed by the next program's clean-up
// of the temporary folder, also after the program wrote one whole (atomically); a live program's
// files, and files of the user's there, stay.
TEST_F(FileIOTest, temporary_files_of_a_killed_program_go_at_the_next_start_and_no_others) {
  const std::string mine = MakeTempFile("space-", ".sp");
  ASSERT_FALSE(mine.empty());
  int pipefd[2];
  ASSERT_EQ(pipe(pipefd), 0);
  const pid_t child = fork();
  if (child == 0) {
    const std::string made = MakeTempFile("xlib-", ".MAP");
    // Written whole as the library copies its items into it: the file keeps its proof.
    WriteFileAtomic(made, "an item");
    const std::string atomic = GetTempFolder() + "tmpAd.htm";
    auto* writer = new AtomicFileWriter(atomic);
    writer->Write("<font>");
    (void)!write(pipefd[1], made.data(), made.size());
    _exit(0);
  }
  close(pipefd[1]);
  char buf[4096];
  const ssize_t n = read(pipefd[0], buf, sizeof buf);
  close(pipefd[0]);
  waitpid(child, nullptr, 0);
  ASSERT_GT(n, 0);
  const std::string theirs(buf, static_cast<size_t>(n));
  ASSERT_TRUE(std::filesystem::exists(theirs));
  const std::string folder = GetTempFolder();
  for (const char* name : {"space-999999999.0123456789abcdef.sp", "tmpAd.htm.tmp.999999999.0123456789abcdef", "notes.txt"})
    ASSERT_TRUE(WriteFileAtomic(folder + name, "the user's"));
  std::vector<std::string> before;
  for (const std::string& name : Entries(folder))
    if (name.find(".tmp.") != std::string::npos && name.rfind("tmpAd.htm", 0) == 0 && name.find("999999999") == std::string::npos)
      before.push_back(name);
  ASSERT_EQ(before.size(), 1u) << "the killed write's temporary file";
  EXPECT_EQ(RemoveKilledTempFiles(folder), 2);
  EXPECT_FALSE(std::filesystem::exists(theirs));
  EXPECT_FALSE(std::filesystem::exists(folder + before[0]));
  EXPECT_TRUE(std::filesystem::exists(mine));
  for (const char* name : {"space-999999999.0123456789abcdef.sp", "tmpAd.htm.tmp.999999999.0123456789abcdef", "notes.txt"})
    EXPECT_TRUE(std::filesystem::exists(folder + name)) << name;
  for (const char* name : {"space-999999999.0123456789abcdef.sp", "tmpAd.htm.tmp.999999999.0123456789abcdef", "notes.txt"})
    std::filesystem::remove(folder + name);
  std::filesystem::remove(mine);
}

TEST_F(FileIOTest, a_read_only_file_is_not_replaced_even_by_the_superuser) {
  const std::string path = m_dir + "plan.dwx";
  ASSERT_TRUE(WriteFileAtomic(path, "old"));
  chmod(path.c_str(), 0444);
  ASSERT_EQ(symlink("plan.dwx", (m_dir + "link.dwx").c_str()), 0);
  for (const std::string& name : {path, m_dir + "link.dwx"}) {
    EXPECT_TRUE(IsReadOnlyFile(name));
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(name, "new", &error));
    EXPECT_EQ(error, name + "：文件是只读的");
  }
  std::string back;
  ASSERT_TRUE(ReadFileBytes(path, back));
  EXPECT_EQ(back, "old");
  EXPECT_FALSE(IsReadOnlyFile(m_dir + "absent.dwx"));
  chmod(path.c_str(), 0644);
  EXPECT_FALSE(IsReadOnlyFile(path));
}

// Writing through a symbolic link replaces the file it names and keeps the link; links to links,
// relative links into other folders and a link to a file not yet there are followed alike.
TEST_F(FileIOTest, writing_through_a_symbolic_link_replaces_its_target_and_keeps_the_link) {
  mkdir((m_dir + "real").c_str(), 0755);
  const std::string target = m_dir + "real/plan.dwx";
  ASSERT_TRUE(WriteFileAtomic(target, "old"));
  chmod(target.c_str(), 0640);
  ASSERT_EQ(symlink("real/plan.dwx", (m_dir + "link.dwx").c_str()), 0);
  ASSERT_EQ(symlink((m_dir + "link.dwx").c_str(), (m_dir + "link2.dwx").c_str()), 0);
  ASSERT_EQ(symlink("real/new.dwx", (m_dir + "dangling.dwx").c_str()), 0);
  ASSERT_EQ(symlink("loop-b", (m_dir + "loop-a").c_str()), 0);
  ASSERT_EQ(symlink("loop-a", (m_dir + "loop-b").c_str()), 0);

  ASSERT_TRUE(WriteFileAtomic(m_dir + "link2.dwx", "new"));
  ASSERT_TRUE(WriteFileAtomic(m_dir + "dangling.dwx", "created"));
  for (const char* link : {"link.dwx", "link2.dwx", "dangling.dwx"}) {
    struct stat st;
    ASSERT_EQ(lstat((m_dir + link).c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << link;
  }
  std::string back;
  ASSERT_TRUE(ReadFileBytes(target, back));
  EXPECT_EQ(back, "new");
  struct stat st;
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  ASSERT_TRUE(ReadFileBytes(m_dir + "real/new.dwx", back));
  EXPECT_EQ(back, "created");
  auto names = Entries(m_dir + "real");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"new.dwx", "plan.dwx"}));

  std::string error;
  EXPECT_FALSE(WriteFileAtomic(m_dir + "loop-a", "x", &error));
  EXPECT_NE(error.find("：无法追随其符号链接（"), std::string::npos) << error;
}

// A write that keeps to the folder replaces a link that leads out of it by the file itself, whatever
// way the link leads out (absolute, relative, a chain, to a file not there, round a loop): the file
// it led to is neither written nor created, and its mode is not taken. A link within the folder is
// followed as before.
TEST_F(FileIOTest, a_link_out_of_its_folder_is_replaced_by_the_file_and_never_written_through) {
  mkdir((m_dir + "project").c_str(), 0755);
  mkdir((m_dir + "elsewhere").c_str(), 0755);
  const std::string project = m_dir + "project/";
  const std::string outside = m_dir + "elsewhere/settings";
  ASSERT_TRUE(WriteFileAtomic(outside, "someone else's"));
  chmod(outside.c_str(), 0600);
  ASSERT_TRUE(WriteFileAtomic(project + "own.ws", "own"));
  struct Case {
    const char* name;
    std::string link;     // what the link holds
    bool out;             // leads out of the folder
  };
  ASSERT_EQ(symlink(outside.c_str(), (m_dir + "hop").c_str()), 0);
  const Case cases[] = {
      {"absolute.ws", outside, true},
      {"relative.ws", "../elsewhere/settings", true},
      {"chain.ws", "../hop", true},
      {"dangling.ws", "../elsewhere/not-there", true},
      {"loop.ws", "loop.ws", true},
      {"inside.ws", "own.ws", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = project + c.name;
    ASSERT_EQ(symlink(c.link.c_str(), path.c_str()), 0);
    std::string target;
    EXPECT_EQ(LinksOutOfFolder(path, &target), c.out);
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(path, std::string("new ") + c.name, &error, LinkWrite::kKeepInFolder)) << error;
    struct stat st;
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_EQ(S_ISLNK(st.st_mode), !c.out) << "a link out is replaced, a link within is kept";
    std::string back;
    ASSERT_TRUE(ReadFileBytes(path, back));
    EXPECT_EQ(back, std::string("new ") + c.name);
    if (c.out) {
      const mode_t mask = umask(0);
      umask(mask);
      EXPECT_EQ(st.st_mode & 0777, 0644u & ~mask) << "a new file's mode, not the outside file's";
    }
    ASSERT_TRUE(ReadFileBytes(outside, back));
    EXPECT_EQ(back, "someone else's");
    ASSERT_EQ(stat(outside.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
  EXPECT_FALSE(std::filesystem::exists(m_dir + "elsewhere/not-there"));
  std::string back;
  ASSERT_TRUE(ReadFileBytes(project + "own.ws", back));
  EXPECT_EQ(back, "new inside.ws");
  auto names = Entries(m_dir + "elsewhere");
  EXPECT_EQ(names, std::vector<std::string>{"settings"}) << "no temporary file left outside";
  EXPECT_FALSE(LinksOutOfFolder(project + "own.ws")) << "not a link";
  EXPECT_FALSE(LinksOutOfFolder(project + "absent")) << "nothing there";
}

// A file kept as ".bad" is never written through a link of that name out of its folder (a link to
// nowhere would otherwise create a file elsewhere).
TEST_F(FileIOTest, a_kept_copy_is_not_written_through_a_link_out_of_the_folder) {
  mkdir((m_dir + "project").c_str(), 0755);
  mkdir((m_dir + "elsewhere").c_str(), 0755);
  const std::string file = m_dir + "project/settings";
  ASSERT_TRUE(WriteFileAtomic(file, "unreadable"));
  ASSERT_EQ(symlink("../elsewhere/planted", (file + ".bad").c_str()), 0);
  std::string keptAs;
  ASSERT_TRUE(KeepUnreadFile(file, keptAs));
  EXPECT_EQ(keptAs, file + ".bad");
  EXPECT_FALSE(std::filesystem::exists(m_dir + "elsewhere/planted"));
  EXPECT_FALSE(std::filesystem::is_symlink(file + ".bad"));
  std::string back;
  ASSERT_TRUE(ReadFileBytes(file + ".bad", back));
  EXPECT_EQ(back, "unreadable");
}

TEST_F(FileIOTest, reading_a_missing_file_names_it) {
  std::string out = "unchanged", error;
  EXPECT_FALSE(ReadFileBytes(m_dir + "absent.dbf", out, &error));
  EXPECT_EQ(out, "unchanged");
  EXPECT_NE(error.find("absent.dbf"), std::string::npos);
}

// A path that names a device, a FIFO or a folder is refused at once: /dev/zero never ends (reading
// it ran out of memory), a FIFO without a writer blocked the reader forever.
TEST_F(FileIOTest, only_regular_files_are_read) {
  ASSERT_EQ(::mkfifo((m_dir + "pipe").c_str(), 0600), 0);
  for (const std::string& path : {std::string("/dev/zero"), m_dir + "pipe", m_dir}) {
    SCOPED_TRACE(path);
    std::string out = "unchanged", error;
    EXPECT_FALSE(ReadFileBytes(path, out, &error));
    EXPECT_EQ(out, "unchanged");
    EXPECT_EQ(error, path + "：不是普通文件");
    BulkText bulk;
    EXPECT_FALSE(ReadFileBytes(path, bulk, &error));
  }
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
