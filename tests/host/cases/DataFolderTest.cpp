// DataFolderTest.cpp - the data folder as users name it to cadhost: absolute or relative, through
// "..", a symbolic link or VESK_ROOT, and folders that cannot be used.
#include "HostProcess.h"

#include "base/FileIO.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string TrimEnd(std::string path) {
  while (path.size() > 1 && path.back() == '/')
    path.pop_back();
  return path;
}

std::string Canonical(const std::string& path) {
  char buf[PATH_MAX];
  return realpath(path.c_str(), buf) ? std::string(buf) : path;
}

// A private working folder beside the source tree's data: a symbolic link to it, a file, and a
// load list of its own.
class DataFolderTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string tmpl = GetTempFolder() + "cadhost-data-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    work = Canonical(tmpl); // as the host sees it from its working folder
    fs::create_symlink(data, work + "/datalink");
    ASSERT_TRUE(WriteFileAtomic(work + "/notafolder", "x"));
    ASSERT_TRUE(WriteFileAtomic(work + "/climate.lst", "# the climate tables only\nClimateTables\n"));
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(work + "/locked", fs::perms::owner_all, ec);
    fs::remove_all(work, ec);
  }

  const std::string source = Canonical(VESK_SOURCE_ROOT);
  const std::string data = source + "/data";
  std::string work;
};

struct FolderCase {
  const char* why;
  const char* cwd;  // "src", "tests" (src/tests) or "work"
  const char* data; // --data; "$SRCNAME" stands for the source tree's folder name; null: none
  const char* root; // VESK_ROOT; null: unset
  const char* load; // --load; null: the data folder's own list
};

// Every way of naming the shipped data folder lists the cities through the climate tables, whose
// plug-in is found through the data folder's load list and reads sys\WeaData.dbf under it.
TEST_F(DataFolderTest, every_way_of_naming_the_data_folder_reaches_the_same_folder) {
  const std::string name = fs::path(source).filename().string();
  const FolderCase cases[] = {
      {"absolute", "work", "$DATA", nullptr, nullptr},
      {"absolute with a trailing slash", "work", "$DATA/", nullptr, nullptr},
      {"relative", "src", "data", nullptr, nullptr},
      {"relative with ./ and a trailing slash", "src", "./data/", nullptr, nullptr},
      {"relative through ..", "tests", "../data", nullptr, nullptr},
      {"relative through .. and the tree's own name", "src", "../$SRCNAME/data", nullptr, nullptr},
      {"a symbolic link, relative", "work", "datalink", nullptr, nullptr},
      {"a symbolic link, absolute with a trailing slash", "src", "$WORK/datalink/", nullptr, nullptr},
      {"VESK_ROOT relative", "src", nullptr, "data", nullptr},
      {"VESK_ROOT relative through ..", "tests", nullptr, "../data/", nullptr},
      {"--data wins over a VESK_ROOT that does not exist", "src", "data", "nowhere", nullptr},
      {"a relative --load list file in the working folder", "work", "datalink", nullptr, "climate.lst"},
  };
  const auto expand = [&](std::string s) {
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"$SRCNAME", name}, {"$DATA", data},
                                     {"$WORK", work}})
      if (const auto at = s.find(key); at != std::string::npos)
        s.replace(at, key.size(), value);
    return s;
  };
  for (const FolderCase& c : cases) {
    const std::string where = c.cwd;
    const std::string cwd = where == "src" ? source : where == "tests" ? source + "/tests" : work;
    std::string args;
    if (c.data)
      args += " --data '" + expand(c.data) + "'";
    if (c.load)
      args += std::string(" --load ") + c.load;
    const HostProcess version = RunHost(args + " --version", cwd, c.root);
    EXPECT_EQ(version.status, 0) << c.why << "\n" << version.err;
    EXPECT_NE(version.out.find("data: " + data + "/\n"), std::string::npos)
        << c.why << ": the absolute folder\n" << version.out;

    const HostProcess run = RunHost(args + " -c ListCity", cwd, c.root);
    EXPECT_EQ(run.status, 0) << c.why << "\n" << run.out << run.err;
    EXPECT_NE(run.out.find("北京\t北京"), std::string::npos) << c.why << "\n" << run.out << run.err;
    EXPECT_EQ(run.out.find("不能打开文件"), std::string::npos) << c.why << "\n" << run.out;
    EXPECT_EQ(run.err.find("ClimateTables"), std::string::npos) << c.why << "\n" << run.err;
    if (c.load) {
      EXPECT_EQ(run.err, "") << c.why << ": only the plug-ins of the list are loaded";
    }
  }
}

struct BadFolderCase {
  const char* why;
  const char* data; // relative to the work folder
  const char* root;
  const char* reason;
};

// A data folder that cannot be used ends the run at once: one line, exit status 2, no command run
// and nothing created or changed.
TEST_F(DataFolderTest, a_folder_that_cannot_be_used_is_refused_before_anything_runs) {
  fs::create_directory(work + "/locked");
  fs::permissions(work + "/locked", fs::perms::none);
  std::vector<BadFolderCase> cases = {
      {"missing", "nowhere", nullptr, "it does not exist"},
      {"missing, through VESK_ROOT", nullptr, "nowhere/", "it does not exist"},
      {"a file", "notafolder", nullptr, "it is not a folder"},
      {"a file with a trailing slash", "notafolder/", nullptr, "it is not a folder"},
  };
  // The superuser reads every folder, whatever its mode.
  if (geteuid() != 0)
    cases.push_back({"unreadable", "locked", nullptr, "it cannot be read"});
  for (const BadFolderCase& c : cases) {
    const std::string args = c.data ? std::string(" --data ") + c.data : std::string();
    for (const char* command : {" --version", " -c ListCity"}) {
      const HostProcess r = RunHost(args + command, work, c.root);
      EXPECT_EQ(r.status, 2) << c.why << command << "\n" << r.out << r.err;
      EXPECT_EQ(r.out, "") << c.why << command;
      EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.why << command << "\n" << r.err;
      const std::string named = fs::path(work + "/" + (c.data ? c.data : c.root)).lexically_normal().string();
      EXPECT_NE(r.err.find(TrimEnd(named) + "\""), std::string::npos)
          << c.why << ": the absolute folder is named\n" << r.err;
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.why << ": one line\n" << r.err;
    }
  }
  EXPECT_FALSE(fs::exists(work + "/nowhere")) << "nothing is created";
  std::string file;
  ASSERT_TRUE(ReadFileBytes(work + "/notafolder", file));
  EXPECT_EQ(file, "x") << "the file given as folder is left alone";
  fs::permissions(work + "/locked", fs::perms::owner_all);
  EXPECT_TRUE(fs::is_empty(work + "/locked"));
}

} // namespace
