// DrawingFileTest.cpp - cadhost with drawing files that are hostile or awkward to save: nested too
// deep, read-only, reached through a symbolic link, or beside the debris of a killed save.
#include "platform/draftkernel/RunCommand.h"

#include "base/FileIO.h"
#include "base/XmlParse.h"

#include "support/KilledWrite.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

struct DrawingFileHostRun {
  std::string out;
  int status;
};

DrawingFileHostRun DrawingFileHost(const std::string& args) {
  int raw = 0;
  std::string out = RunCommand(std::string(CADHOST_PATH) + " --data " + VESK_DATA_DIR + " " + args + " </dev/null 2>&1", raw);
  return {out, WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
}

std::string Read(const fs::path& p) {
  std::string bytes;
  ReadFileBytes(p.string(), bytes);
  return bytes;
}

class DrawingFile : public ::testing::Test {
protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("cadhost-files-" + std::to_string(::getpid()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    // A hand-written drawing: its comment line is gone once the host has saved it.
    m_original = Read(fs::path(VESK_SOURCE_ROOT) / "tests/host/cases/fixtures/selection.dwx");
    ASSERT_NE(m_original.find("<!--"), std::string::npos);
  }
  void TearDown() override { fs::remove_all(m_dir); }
  fs::path m_dir;
  std::string m_original;
};

// The reproducer of a crash: a drawing nested 50,000 deep (about 380 KB) killed cadhost with a
// segmentation fault. It is refused with the file and line, and the run fails.
TEST_F(DrawingFile, a_drawing_nested_too_deep_is_refused_and_the_run_fails) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dwx version=\"1\">\n";
  for (int i = 0; i < 50000; ++i)
    text += "<object class=\"AcDbDictionary\" handle=\"" + std::to_string(100 + i) + "\">\n";
  const fs::path deep = m_dir / "deep.dwx";
  ASSERT_TRUE(WriteFileAtomic(deep.string(), text));
  const DrawingFileHostRun r = DrawingFileHost(deep.string() + " -c 'ZOOM;E'");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find(deep.string() + "：第" + std::to_string(kXmlMaxDepth + 2) + "行：元素嵌套超过"),
            std::string::npos)
      << r.out;
}

TEST_F(DrawingFile, qsave_of_a_read_only_drawing_is_refused_and_the_file_kept) {
  const fs::path plan = m_dir / "plan.dwx";
  ASSERT_TRUE(WriteFileAtomic(plan.string(), m_original));
  fs::permissions(plan, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const DrawingFileHostRun r = DrawingFileHost(plan.string() + " -c 'QSAVE'");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("图形文件 " + plan.string() + " 是只读的，不能保存。"), std::string::npos) << r.out;
  EXPECT_EQ(Read(plan), m_original);
  EXPECT_EQ(fs::status(plan).permissions() & fs::perms::all, fs::perms(0444));
}

TEST_F(DrawingFile, qsave_of_a_drawing_opened_through_a_symbolic_link_saves_its_target) {
  fs::create_directories(m_dir / "real");
  const fs::path target = m_dir / "real" / "plan.dwx";
  ASSERT_TRUE(WriteFileAtomic(target.string(), m_original));
  const fs::path link = m_dir / "plan.dwx";
  fs::create_symlink("real/plan.dwx", link);
  const DrawingFileHostRun r = DrawingFileHost(link.string() + " -c 'QSAVE'");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), fs::path("real/plan.dwx"));
  const std::string saved = Read(target);
  EXPECT_EQ(saved.find("<!--"), std::string::npos) << "the target was written by the host";
  EXPECT_NE(saved.find("<dwx version=\"1\""), std::string::npos);
  // Nothing else is left beside the target but the project file the loaded plug-ins keep beside a
  // drawing (the folder of the file the link leads to is the drawing's): no temporary file.
  for (const fs::directory_entry& e : fs::directory_iterator(m_dir / "real")) {
    const std::string name = e.path().filename().string();
    EXPECT_TRUE(name == "plan.dwx" || name == "qel_workset.ws") << name;
  }
}

// A save killed mid-write leaves "<name>.tmp.<pid>.<proof>"; opening the drawing removes it once its
// writer is gone, and keeps one whose writer still runs. A file of the user's under such a name
// ("plan.dwx.tmp.999999.abcdef", of a process that does not exist) bears no proof: it is kept and
// named on the command line.
TEST_F(DrawingFile, opening_a_drawing_removes_the_temporary_files_of_killed_saves) {
  const fs::path plan = m_dir / "plan.dwx";
  ASSERT_TRUE(WriteFileAtomic(plan.string(), m_original));
  const std::string stale = testsupport::KilledWrite(plan.string(), m_original.substr(0, m_original.size() / 2));
  ASSERT_FALSE(stale.empty());
  const fs::path users = m_dir / "plan.dwx.tmp.999999.abcdef";
  ASSERT_TRUE(WriteFileAtomic(users.string(), "the user's"));
  AtomicFileWriter live(plan.string());
  ASSERT_TRUE(live.Write("being written"));
  const DrawingFileHostRun r = DrawingFileHost(plan.string() + " -c 'ZOOM;E'");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_FALSE(fs::exists(m_dir / stale));
  size_t temps = 0;
  for (const auto& e : fs::directory_iterator(m_dir))
    temps += e.path().filename().string().rfind("plan.dwx.tmp.", 0) == 0 ? 1 : 0;
  EXPECT_EQ(temps, 2u) << "the live write's and the user's";
  EXPECT_TRUE(fs::exists(users));
  EXPECT_NE(r.out.find("plan.dwx.tmp.999999.abcdef 不是保存时写的，已保留"), std::string::npos) << r.out;
  EXPECT_EQ(Read(plan), m_original);
}

} // namespace
