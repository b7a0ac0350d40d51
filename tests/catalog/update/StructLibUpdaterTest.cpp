// StructLibUpdaterTest.cpp - the construction library update against a scripted version-control
// client (canned outputs and exit codes per call) and against a real repository made with svnadmin.
#include "update/StructLibUpdater.h"
#include "update/LibFolderSwap.h"
#include "update/UpdateTools.h"

#include "catalog/update/FakeSvnClient.h"
#include "catalog/update/LibCheckoutFixture.h"

#include "base/AppPaths.h"
#include "base/PrivateProfile.h"
#include "base/SettingsStore.h"
#include "ui/ShellExecute.h"

#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kSection = "在线更新";

void WriteFile(const fs::path& path, const std::string& text, bool executable = false) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
  if (executable)
    chmod(path.c_str(), 0755);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}


struct SEntry {
  int revision;
  const char* date; // nullptr: no date element
  const char* msg;  // nullptr: no msg element
};

std::string LogXml(const std::vector<SEntry>& entries, const char* encoding = "UTF-8") {
  std::string xml = std::string("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>\n<log>\n";
  for (const SEntry& e : entries) {
    xml += "<logentry revision=\"" + std::to_string(e.revision) + "\">\n<author>a</author>\n";
    if (e.date)
      xml += std::string("<date>") + e.date + "</date>\n";
    if (e.msg)
      xml += std::string("<msg>") + e.msg + "</msg>\n";
    xml += "</logentry>\n";
  }
  return xml + "</log>\n";
}

SWaitRun RunNow(const std::vector<std::string>& argv, const std::string& folder, bool checkLock) {
  std::string out;
  SWaitRun run;
  run.ok = true;
  run.succeeded = RunAndCapture(argv, folder, &out) == 0;
  run.connectError = out.find("svn: E175002") != std::string::npos;
  run.locked = checkLock && out.find("svn: E155004") != std::string::npos;
  return run;
}

class StructLibUpdate : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "libupdate-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    m_store = std::make_unique<SettingsStore>(m_dir + "/user.settings");
    m_reg = std::make_unique<ArchReg::CRegProperty>("Software\\Vesk\\Settings\\StructLibUpdater", *m_store);
    env.root = m_dir + "/";
    env.lib = m_dir + "/newSTRUCTLIB";
    env.svn = m_dir + "/sys/svn/svn";
    env.libFetcher = m_dir + "/sys/svn/LibFetcher";
    WriteFile(env.svn, testsupport::kFakeClient, true);
    fs::create_directories(env.lib + "/.svn");
    WriteFile(env.lib + "/公共库/STRUCTURE.DBF", "old");
    SetKey("AutoUpdate", "1");
    env.lastTime = m_reg.get();
    env.askUser = [this](const std::string& message) {
      asked.push_back(message);
      return answer;
    };
    env.runWaiting = RunNow;
    env.tell = [this](const std::string& line) { told.push_back(line); };
    env.inform = [this](const std::string& message) { informed.emplace_back(message, ReadFile(env.lib + "/version.txt")); };
    env.fetch = [this](const std::string&, std::string& response) {
      if (config.empty())
        return false;
      response = config;
      return true;
    };
  }
  void TearDown() override { fs::remove_all(m_dir); }

  std::string Config() const { return env.lib + "/LibConfigW.ini"; }
  void SetKey(const char* key, const std::string& value) { WritePrivateProfileStringA(kSection, key, value, Config()); }
  std::string Key(const char* key) const { return GetPrivateProfileStringA(kSection, key, "(none)", Config()); }
  void Can(const std::string& name, const std::string& text) { WriteFile(m_dir + "/sys/svn/canned/" + name, text); }
  std::vector<std::string> Calls() const {
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(m_dir + "/sys/svn/canned/calls"));
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
    return lines;
  }
  // The installation's working copy at `repo`, last updated to `revision`.
  void WorkCopy(const std::string& repo, int revision) {
    SetKey("LastSvn", repo);
    SetKey("SvnRevision", std::to_string(revision));
  }
  // The installed working copy as a library of `version` (its tables readable), for an update in
  // place to bring up to date.
  void InstalledLibrary(const std::string& version) {
    fs::remove_all(env.lib + "/公共库");
    ASSERT_TRUE(testsupport::MakeLibraryCheckout(env.lib, version));
  }
  // The client's checkout: a copy of a library made once per version (LibCheckoutFixture.h), plus
  // the lines of `more` run in the checkout folder ($3).
  void CheckoutMakes(const std::string& version, const std::string& more = {}) {
    const std::string source = m_dir + "/fixtures/" + version;
    if (!fs::exists(source)) {
      ASSERT_TRUE(testsupport::MakeLibraryCheckout(source, version));
    }
    Can("co.sh", "mkdir -p \"$3/.svn\"; cp -r '" + source + "/.' \"$3\"\n" + more);
  }
  // The names beside the library that are neither the library, the client, the fixtures nor the
  // user's own folders of `kept`: side folders and journals left over.
  std::vector<std::string> Leftovers(const std::vector<std::string>& kept = {}) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(m_dir)) {
      const std::string name = e.path().filename().string();
      if (name != "newSTRUCTLIB" && name != "sys" && name != "fixtures" && name != "user.settings" &&
          name != "outside" && std::find(kept.begin(), kept.end(), name) == kept.end())
        names.push_back(name);
    }
    return names;
  }

  std::string m_dir;
  std::unique_ptr<SettingsStore> m_store;
  std::unique_ptr<ArchReg::CRegProperty> m_reg;
  SStructLibUpdateEnv env;
  std::vector<std::string> asked, told;
  // The messages the user acknowledges, each with the library's version.txt when it was shown.
  std::vector<std::pair<std::string, std::string>> informed;
  std::string config;
  bool answer = true;
};

const std::string kRepo = "file:///srv/svn/lib";

TEST_F(StructLibUpdate, NewRevisionsAreListedNewestFirstWithoutTheCurrentOne) {
  WorkCopy(kRepo, 3);
  Can("log.out", LogXml({{7, "2026-12-01T10:00:00.000000Z", "新增外墙构造"},
                         {6, nullptr, "no date"},
                         {5, "2026-11-20T08:00:00.000000Z", ""},
                         {4, "2026-11-02T08:00:00.000000Z", nullptr},
                         {3, "2026-10-01T08:00:00.000000Z", "base"}}));
  CStructLibUpdater u(env);
  ASSERT_TRUE(u.CheckUpdate(false, false));
  EXPECT_FALSE(u.m_bFreshCheckout);
  EXPECT_EQ(u.m_nLatestRevision, 7);
  EXPECT_EQ(u.m_strMessage, "更新时间：2026-12-01\r\n更新描述：新增外墙构造\r\n\r\n"
                            "更新时间：2026-11-20\r\n更新描述：无\r\n\r\n"
                            "更新时间：2026-11-02\r\n更新描述：无\r\n\r\n");
  EXPECT_EQ(Calls(), (std::vector<std::string>{"log " + env.lib + " -r HEAD:BASE --xml"}));
  // Forced, the current revision is listed too.
  ASSERT_TRUE(u.CheckUpdate(false, true));
  EXPECT_NE(u.m_strMessage.find("更新时间：2026-10-01"), std::string::npos);
}

TEST_F(StructLibUpdate, LogOutcomesTable) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> canned;
    bool force, result;
    size_t logCalls;
    bool failed; // no log could be read: the pass fails rather than finding the library current
  };
  const std::string one = LogXml({{3, "2026-10-01T08:00:00Z", "base"}});
  const std::string two = LogXml({{4, "2026-11-01T08:00:00Z", "x"}, {3, "2026-10-01T08:00:00Z", "base"}});
  const Case cases[] = {
      {"at HEAD", {{"log.out", one}}, false, false, 1, false},
      {"at HEAD, forced", {{"log.out", one}}, true, true, 1, false},
      {"not declared UTF-8", {{"log.out", LogXml({{4, "2026-11-01", "x"}, {3, "2026-10-01", "b"}}, "GB2312")}}, false, false, 1, true},
      {"no declaration", {{"log.out", two.substr(two.find('\n') + 1)}}, false, false, 1, true},
      {"unreachable, then reached", {{"log.1.err", "svn: E175002: Unable to connect\n"}, {"log.1.code", "1"}, {"log.2.out", two}}, false, true, 2, false},
      {"unreachable twice", {{"log.err", "svn: E175002: Unable to connect\n"}, {"log.code", "1"}}, false, false, 2, true},
      {"failed without an error code", {{"log.code", "1"}}, false, false, 1, true},
      {"empty output", {}, false, false, 1, true},
  };
  for (const Case& c : cases) {
    const auto prepare = [&] {
      fs::remove_all(m_dir + "/sys/svn/canned");
      for (const auto& [name, text] : c.canned)
        Can(name, text);
      WorkCopy(kRepo, 3);
      Can("info.out", "4\n");
    };
    InstalledLibrary("old");
    prepare();
    CStructLibUpdater u(env);
    EXPECT_EQ(u.CheckUpdate(false, c.force), c.result) << c.what;
    EXPECT_EQ(Calls().size(), c.logCalls) << c.what;
    EXPECT_EQ(u.m_bFailed, c.failed) << c.what;
    // The pass says the same: current, updated, or failed (never "current" for an unread log).
    prepare();
    const EStructLibUpdate pass = UpdateStructLib(env, false, c.force);
    EXPECT_EQ(pass == EStructLibUpdate::kFailed, c.failed) << c.what;
  }
}

TEST_F(StructLibUpdate, AnUpdateRecordsTheRevisionOnlyWhenTheClientSucceededAndReadsItBack) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> canned;
    std::vector<std::string> calls; // commands in order
    std::string revision;
    EStructLibUpdate pass;
  };
  const Case cases[] = {
      {"updated", {{"info.out", "5\n"}}, {"log", "up", "info"}, "5", EStructLibUpdate::kUpdated},
      {"client failed", {{"up.code", "1"}, {"info.out", "5\n"}}, {"log", "up"}, "3", EStructLibUpdate::kFailed},
      {"locked, cleaned up, updated", {{"up.1.err", "svn: E155004: locked\n"}, {"up.1.code", "1"}, {"info.out", "5\n"}},
       {"log", "up", "cleanup", "up", "info"}, "5", EStructLibUpdate::kUpdated},
      {"locked, cleanup failed", {{"up.1.err", "svn: E155004: locked\n"}, {"up.1.code", "1"}, {"cleanup.code", "1"}},
       {"log", "up", "cleanup"}, "3", EStructLibUpdate::kFailed},
      {"unreachable, then updated", {{"up.1.err", "svn: E175002: x\n"}, {"up.1.code", "1"}, {"info.out", "Revision: 5\n"}},
       {"log", "up", "up", "info"}, "5", EStructLibUpdate::kUpdated},
      {"revision not read back", {{"info.code", "1"}}, {"log", "up", "info"}, "3", EStructLibUpdate::kFailed},
  };
  InstalledLibrary("old");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(m_dir + "/sys/svn/canned");
    told.clear();
    informed.clear();
    Can("log.out", LogXml({{5, "2026-11-01T08:00:00Z", "x"}, {3, "2026-10-01T08:00:00Z", "base"}}));
    for (const auto& [name, text] : c.canned)
      Can(name, text);
    WorkCopy(kRepo, 3);
    EXPECT_EQ(UpdateStructLib(env, false, false), c.pass) << c.what;
    std::vector<std::string> commands;
    for (const std::string& call : Calls())
      commands.push_back(call.substr(0, call.find(' ')));
    EXPECT_EQ(commands, c.calls) << c.what;
    EXPECT_EQ(Key("SvnRevision"), c.revision) << c.what;
    EXPECT_EQ(Key("LastSvn"), kRepo) << c.what;
    std::string lastTime;
    EXPECT_TRUE(m_reg->Read("lasttime", lastTime)) << c.what;
    // Done is said only with the library in place and its revision recorded; otherwise why not.
    if (c.pass == EStructLibUpdate::kUpdated) {
      EXPECT_EQ(informed, (std::vector<std::pair<std::string, std::string>>{{"更新已完成!", "old"}}));
    } else {
      EXPECT_TRUE(informed.empty());
      ASSERT_FALSE(told.empty());
      EXPECT_NE(told.back().find("构造库更新失败"), std::string::npos) << told.back();
      EXPECT_NE(told.back().find("构造库未改动"), std::string::npos) << told.back();
    }
    if (std::string(c.what) == "revision not read back") {
      EXPECT_NE(told.back().find("版本号读不出来"), std::string::npos) << told.back();
    }
    EXPECT_EQ(ReadFile(env.lib + "/version.txt"), "old");
    EXPECT_TRUE(Leftovers().empty()) << Leftovers()[0];
  }
  // The update line itself: an argument vector with the copy being updated beside the library as
  // one argument.
  const std::string up = Calls()[1];
  const std::string side = "up " + m_dir + "/.newSTRUCTLIB.checkout.";
  EXPECT_EQ(up.substr(0, side.size()), side) << up;
  EXPECT_EQ(up.substr(side.size() + 6), " --force --ignore-externals --accept tc") << up;
}

TEST_F(StructLibUpdate, ANewRepositoryIsUsedOnlyAfterTheUserConfirmedItAndSwappedInOnlyWhole) {
  WriteFile(env.lib + "/用户/我的库/STRUCTURE.DBF", "mine");
  WorkCopy("file:///srv/svn/old", 3);
  config = "<root><svn url=\"" + kRepo + "\"/></root>";
  env.configAddress = "http://127.0.0.1/lib.xml";

  // Declined: nothing ran, nothing changed.
  answer = false;
  UpdateStructLib(env, false, false);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "需要重新与服务器进行版本同步!\r\n原地址：file:///srv/svn/old\r\n新地址：" + kRepo + "\r\n");
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(fs::exists(env.lib + "/.svn"));
  EXPECT_EQ(ReadFile(env.lib + "/公共库/STRUCTURE.DBF"), "old");
  EXPECT_EQ(Key("LastSvn"), "file:///srv/svn/old");

  // Confirmed, but the checkout fails: the library stays as it was, the half checkout goes.
  answer = true;
  Can("co.sh", "mkdir -p \"$3/.svn\"; echo partial > \"$3/partial\"");
  Can("co.code", "1");
  UpdateStructLib(env, false, false);
  EXPECT_EQ(ReadFile(env.lib + "/公共库/STRUCTURE.DBF"), "old");
  EXPECT_TRUE(Leftovers().empty()) << Leftovers()[0];
  EXPECT_EQ(Key("LastSvn"), "file:///srv/svn/old");
  EXPECT_EQ(Key("SvnRevision"), "3");

  // Confirmed and checked out: the new folder with the settings file and the user's folder.
  fs::remove(m_dir + "/sys/svn/canned/co.code");
  CheckoutMakes("new");
  Can("info.out", "9\n");
  UpdateStructLib(env, false, false);
  // The revision is read from the checkout before it replaces the library.
  const std::string info = "info --show-item revision " + m_dir + "/.newSTRUCTLIB.checkout.";
  EXPECT_EQ(Calls().back().rfind(info, 0), 0u) << Calls().back();
  EXPECT_EQ(ReadFile(env.lib + "/version.txt"), "new");
  EXPECT_FALSE(fs::exists(env.lib + "/公共库"));
  EXPECT_EQ(ReadFile(env.lib + "/用户/我的库/STRUCTURE.DBF"), "mine");
  EXPECT_EQ(Key("LastSvn"), kRepo);
  EXPECT_EQ(Key("SvnRevision"), "9");
  EXPECT_TRUE(Leftovers().empty()) << Leftovers()[0];
  // The checkout went into a side folder of a name no user chooses.
  const std::string co = Calls()[1];
  const std::string side = "co " + kRepo + " " + m_dir + "/.newSTRUCTLIB.checkout.";
  ASSERT_EQ(co.rfind(side, 0), 0u) << co;
  EXPECT_EQ(co.substr(side.size() + 6), " --force --ignore-externals");
}

// An earlier run stopped between moving the library aside and moving the checkout in left the library
// only beside its folder, with the swap's journal: the next run puts it back before anything else
// (it once removed it as a leftover), says so, and the user's folder goes on into the new checkout.
TEST_F(StructLibUpdate, ALibraryLeftAsideByAStoppedSwapIsPutBackAtTheNextRun) {
  WriteFile(env.lib + "/用户/我的库/STRUCTURE.DBF", "mine");
  WorkCopy("file:///srv/svn/old", 3);
  config = "<root><svn url=\"" + kRepo + "\"/></root>";
  env.configAddress = "http://127.0.0.1/lib.xml";
  const fs::path lib(env.lib);
  fs::rename(lib, m_dir + "/.newSTRUCTLIB.old.Ab3dE9");
  WriteFile((lib.parent_path() / ("." + lib.filename().string() + ".swap")).string(),
            ".newSTRUCTLIB.checkout.Ab3dE9\n.newSTRUCTLIB.old.Ab3dE9\n");
  answer = true;
  CheckoutMakes("new");
  Can("info.out", "9\n");
  UpdateStructLib(env, false, false);
  ASSERT_FALSE(told.empty());
  EXPECT_NE(told[0].find("原构造库已放回"), std::string::npos) << told[0];
  EXPECT_EQ(ReadFile(env.lib + "/用户/我的库/STRUCTURE.DBF"), "mine");
  EXPECT_EQ(ReadFile(env.lib + "/version.txt"), "new");
  EXPECT_TRUE(Leftovers().empty()) << Leftovers()[0];
}

// A stopped swap whose journal cannot be acted on (it names folders that are not beside the
// library) is left alone: the pass ends kFailed with the reason told, before any check is made, and
// the library stays where it lies.
TEST_F(StructLibUpdate, AStoppedSwapThatCannotBeRecoveredFailsThePassBeforeAnyCheck) {
  WorkCopy(kRepo, 3);
  Can("log.out", LogXml({{4, "2026-11-01T08:00:00Z", "x"}, {3, "2026-10-01T08:00:00Z", "base"}}));
  answer = true;
  const fs::path lib(env.lib);
  const fs::path journal = lib.parent_path() / ("." + lib.filename().string() + ".swap");
  WriteFile(journal.string(), "../elsewhere\n" + lib.filename().string() + ".old\n");
  EXPECT_EQ(UpdateStructLib(env, false, true), EStructLibUpdate::kFailed);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("已损坏，未作处理"), std::string::npos) << told[0];
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(fs::exists(journal));
  EXPECT_EQ(ReadFile(env.lib + "/公共库/STRUCTURE.DBF"), "old");
}

// Every file and folder below `folder` with its bytes ("<dir>" for a folder, "-> target" for a link).
std::map<std::string, std::string> Tree(const fs::path& folder) {
  std::map<std::string, std::string> all;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
    const std::string rel = fs::relative(it->path(), folder).string();
    if (it->is_symlink())
      all[rel] = "-> " + fs::read_symlink(it->path()).string();
    else if (it->is_directory())
      all[rel] = "<dir>";
    else if (it->is_regular_file())
      all[rel] = ReadFile(it->path());
    else
      all[rel] = "<special>";
  }
  return all;
}

// A fresh checkout (a new repository address, confirmed) whose result is no library: empty, holding
// a link to a file or a folder outside, a FIFO, or a table that does not read. Each is refused with
// the reason; the library, the file a link leads to and everything beside the library stay as they
// were, no side folder is left, and "更新已完成!" is not said.
TEST_F(StructLibUpdate, ACheckoutThatIsNoLibraryIsRefusedAndChangesNothing) {
  WriteFile(env.lib + "/用户/我的库/STRUCTURE.DBF", "mine");
  WriteFile(m_dir + "/outside/MATERIAL.DBF", "outside the library");
  const std::string outside = m_dir + "/outside";
  config = "<root><svn url=\"" + kRepo + "\"/></root>";
  env.configAddress = "http://127.0.0.1/lib.xml";
  answer = true;
  const struct {
    const char* what;
    const char* more; // shell lines run in the checkout after the library is copied there
    bool library;     // whether the library is copied first
    const char* why;
  } cases[] = {
      {"empty", "", false, "没有材料库和构造库"},
      {"a link to a file outside", "rm \"$3/pub/MATERIAL.DBF\"; ln -s '@/MATERIAL.DBF' \"$3/pub/MATERIAL.DBF\"", true,
       "pub/MATERIAL.DBF 是符号链接"},
      {"a link to a folder outside", "ln -s '@' \"$3/pub/图片\"", true, "pub/图片 是符号链接"},
      {"a FIFO", "mkfifo \"$3/pub/pipe\"", true, "pub/pipe 不是普通文件或文件夹"},
      {"a table that does not read", "echo garbage > \"$3/pub/STRUCTURE.DBF\"", true, "pub/STRUCTURE.DBF 不能读"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorkCopy("file:///srv/svn/old", 3);
    fs::remove_all(m_dir + "/sys/svn/canned");
    std::string more = c.more;
    for (size_t at; (at = more.find('@')) != std::string::npos;)
      more.replace(at, 1, outside);
    if (c.library)
      CheckoutMakes("new", more);
    else
      Can("co.sh", "mkdir -p \"$3/.svn\"");
    Can("info.out", "9\n");
    const auto library = Tree(env.lib);
    const auto outsideBefore = Tree(outside);
    told.clear();
    informed.clear();
    EXPECT_EQ(UpdateStructLib(env, false, true), EStructLibUpdate::kFailed);
    ASSERT_FALSE(told.empty());
    EXPECT_NE(told.back().find(c.why), std::string::npos) << told.back();
    EXPECT_NE(told.back().find("构造库未改动"), std::string::npos) << told.back();
    EXPECT_EQ(Tree(env.lib), library);
    EXPECT_EQ(Tree(outside), outsideBefore);
    EXPECT_TRUE(Leftovers().empty()) << Leftovers()[0];
    EXPECT_TRUE(informed.empty());
    EXPECT_EQ(Key("LastSvn"), "file:///srv/svn/old");
  }
}

// A refused result (a fresh checkout or an update in place holding links to a file and a folder
// outside) whose removal is stopped, as a kill would stop it, once its ".svn" is gone: the folder
// left beside the library is the updater's own, which its side record says, so the next pass removes
// it - links removed, never followed - says so, and leaves nothing beside the library (it was once
// kept at every later start as "the user's"). What the links led to and the library stay as they were.
TEST_F(StructLibUpdate, AKillWhileARefusedResultIsRemovedLeavesNothingAtTheNextStart) {
  WriteFile(m_dir + "/outside/MATERIAL.DBF", "outside the library");
  const std::string outside = m_dir + "/outside";
  const std::string links = "ln -s '" + outside + "/MATERIAL.DBF' \"$D/pub/MATERIAL.DBF.link\"; ln -s '" + outside +
                            "' \"$D/pub/图片\"\n";
  for (const bool inPlace : {false, true}) {
    SCOPED_TRACE(inPlace ? "update in place" : "fresh checkout");
    fs::remove_all(m_dir + "/sys/svn/canned");
    if (inPlace) {
      InstalledLibrary("old");
      WorkCopy(kRepo, 3);
      config.clear();
      env.configAddress.clear();
      Can("log.out", LogXml({{9, "2026-11-01T08:00:00Z", "x"}, {3, "2026-10-01T08:00:00Z", "base"}}));
      Can("up.sh", "D=\"$2\"; mkdir -p \"$D/pub\"; " + links);
    } else {
      WorkCopy("file:///srv/svn/old", 3);
      config = "<root><svn url=\"" + kRepo + "\"/></root>";
      env.configAddress = "http://127.0.0.1/lib.xml";
      CheckoutMakes("new", "D=\"$3\"; " + links);
    }
    Can("info.out", "9\n");
    const auto library = Tree(env.lib);
    const auto outsideBefore = Tree(outside);
    answer = true;
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      env.afterSwapStep = [](int step) {
        if (step == kLibSwapRefusedClientFolderRemoved)
          _exit(0);
      };
      UpdateStructLib(env, false, true);
      _exit(1); // not stopped
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the result was not refused";
    std::vector<std::string> sides;
    for (const std::string& name : Leftovers())
      if (name.rfind(".newSTRUCTLIB.checkout.", 0) == 0)
        sides.push_back(name);
    ASSERT_EQ(sides.size(), 1u) << "the state the next start must put right";
    ASSERT_FALSE(fs::exists(m_dir + "/" + sides[0] + "/.svn"));
    ASSERT_TRUE(fs::is_symlink(m_dir + "/" + sides[0] + "/pub/图片"));

    // The next pass, the update declined.
    answer = false;
    told.clear();
    UpdateStructLib(env, false, true);
    ASSERT_FALSE(told.empty());
    EXPECT_NE(told[0].find("已删除上次中断的构造库更新留下的文件夹：" + sides[0]), std::string::npos) << told[0];
    for (const std::string& line : told)
      EXPECT_EQ(line.find("已保留"), std::string::npos) << line;
    EXPECT_TRUE(Leftovers().empty()) << Leftovers()[0];
    EXPECT_EQ(Tree(env.lib), library);
    EXPECT_EQ(Tree(outside), outsideBefore);
  }
}

// A side folder record or journal naming folders the updaters did not make acts on nothing: a record
// line naming a user's folder under a side folder's name with another identity, or by its name only,
// leaves that folder (kept and named); a journal of names only while the library is in place is
// refused, says so and leaves every folder as it was.
TEST_F(StructLibUpdate, ARecordOrJournalNamingFoldersNoUpdaterMadeActsOnNothing) {
  WorkCopy(kRepo, 3);
  Can("log.out", LogXml({{4, "2026-11-01T08:00:00Z", "x"}, {3, "2026-10-01T08:00:00Z", "base"}}));
  answer = false;
  WriteFile(m_dir + "/.newSTRUCTLIB.checkout.user01/mine.txt", "the user's");
  WriteFile(m_dir + "/.newSTRUCTLIB.old.user02/mine.txt", "the user's too");
  for (const char* record : {".newSTRUCTLIB.checkout.user01\t1:2\n.newSTRUCTLIB.old.user02\n",
                             ".newSTRUCTLIB.checkout.user01\n"}) {
    SCOPED_TRACE(record);
    WriteFile(m_dir + "/.newSTRUCTLIB.sides", record);
    told.clear();
    UpdateStructLib(env, false, true);
    ASSERT_FALSE(told.empty());
    EXPECT_NE(told[0].find(".newSTRUCTLIB.checkout.user01、.newSTRUCTLIB.old.user02 不是更新程序留下的，已保留"),
              std::string::npos)
        << told[0];
    EXPECT_EQ(ReadFile(m_dir + "/.newSTRUCTLIB.checkout.user01/mine.txt"), "the user's");
    EXPECT_EQ(ReadFile(m_dir + "/.newSTRUCTLIB.old.user02/mine.txt"), "the user's too");
    EXPECT_FALSE(fs::exists(m_dir + "/.newSTRUCTLIB.sides")) << "the record is dealt with";
  }
  // A journal of names only, the library in place: nothing is claimed, moved or removed.
  WriteFile(m_dir + "/.newSTRUCTLIB.swap", ".newSTRUCTLIB.checkout.user01\n.newSTRUCTLIB.old.user02\n");
  const auto before = Tree(m_dir);
  told.clear();
  EXPECT_EQ(UpdateStructLib(env, false, true), EStructLibUpdate::kFailed);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("只记了文件夹的名字"), std::string::npos) << told[0];
  EXPECT_EQ(told[0].find("新的构造库已在"), std::string::npos) << told[0];
  auto after = Tree(m_dir);
  after.erase("user.settings");
  auto expected = before;
  expected.erase("user.settings");
  EXPECT_EQ(after, expected);
}

// An update in place whose result is no library: the client brings a link to a file or a folder
// outside, a FIFO, a table that does not read or no tables at all, or the library already held a
// link. Each is refused with the reason; the library, what a link leads to and everything beside
// the library stay as they were, and "更新已完成!" is not said. A sound update replaces the library
// with the user's folder and settings file carried over.
TEST_F(StructLibUpdate, AnUpdateInPlaceThatBringsNoLibraryIsRefusedAndTheLibraryStaysAsItWas) {
  WriteFile(m_dir + "/outside/MATERIAL.DBF", "outside the library");
  const std::string outside = m_dir + "/outside";
  const struct {
    const char* what;
    const char* up;     // shell lines run by the update, the updated folder in $2
    const char* linkIn; // a link the installed library holds already (its name), or none
    const char* why;    // empty: the update goes through
  } cases[] = {
      {"a link to a file outside", "rm \"$2/pub/MATERIAL.DBF\"; ln -s '@/MATERIAL.DBF' \"$2/pub/MATERIAL.DBF\"", nullptr,
       "pub/MATERIAL.DBF 是符号链接"},
      {"a link to a folder outside", "ln -s '@' \"$2/pub/图片\"", nullptr, "pub/图片 是符号链接"},
      {"a FIFO", "mkfifo \"$2/pub/pipe\"", nullptr, "pub/pipe 不是普通文件或文件夹"},
      {"a table that does not read", "echo garbage > \"$2/pub/STRUCTURE.DBF\"", nullptr, "pub/STRUCTURE.DBF 不能读"},
      {"the tables removed", "rm -r \"$2/pub\"", nullptr, "没有材料库和构造库"},
      {"a link the library held", "", "链接", "链接 是符号链接"},
      {"a sound update", "echo -n new > \"$2/version.txt\"", nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(env.lib);
    fs::create_directories(env.lib + "/.svn");
    InstalledLibrary("old");
    WriteFile(env.lib + "/用户/我的库/STRUCTURE.DBF", "mine");
    WorkCopy(kRepo, 3);
    if (c.linkIn)
      fs::create_symlink(outside, env.lib + "/" + c.linkIn);
    fs::remove_all(m_dir + "/sys/svn/canned");
    Can("log.out", LogXml({{5, "2026-11-01T08:00:00Z", "x"}, {3, "2026-10-01T08:00:00Z", "base"}}));
    std::string up = c.up;
    for (size_t at; (at = up.find('@')) != std::string::npos;)
      up.replace(at, 1, outside);
    Can("up.sh", up + "\n");
    Can("info.out", "5\n");
    const auto library = Tree(env.lib);
    const auto outsideBefore = Tree(outside);
    told.clear();
    informed.clear();
    const EStructLibUpdate pass = UpdateStructLib(env, false, false);
    EXPECT_EQ(Tree(outside), outsideBefore);
    EXPECT_TRUE(Leftovers().empty()) << Leftovers()[0];
    if (!*c.why) {
      EXPECT_EQ(pass, EStructLibUpdate::kUpdated);
      EXPECT_TRUE(told.empty()) << told[0];
      EXPECT_EQ(informed, (std::vector<std::pair<std::string, std::string>>{{"更新已完成!", "new"}}));
      EXPECT_EQ(ReadFile(env.lib + "/用户/我的库/STRUCTURE.DBF"), "mine");
      EXPECT_EQ(Key("SvnRevision"), "5");
      continue;
    }
    EXPECT_EQ(pass, EStructLibUpdate::kFailed);
    ASSERT_FALSE(told.empty());
    EXPECT_NE(told.back().find(c.why), std::string::npos) << told.back();
    EXPECT_NE(told.back().find("构造库未改动"), std::string::npos) << told.back();
    EXPECT_EQ(Tree(env.lib), library);
    EXPECT_TRUE(informed.empty());
    EXPECT_EQ(Key("SvnRevision"), "3");
  }
}

// Folders a user made beside the library under the names the update once used for its own, under
// any name but its side folders', or even under a side folder's name but holding what no stopped run
// leaves there (files, no working copy), are neither moved nor removed by a fresh checkout and its
// swap; those of side folders' names are named as kept. What stopped runs did leave (an empty side
// folder, a checkout) goes. The update itself goes through and says "更新已完成!" with the new
// library in place.
TEST_F(StructLibUpdate, FoldersTheUserMadeBesideTheLibraryAreNeverTouched) {
  for (const char* name : {"newSTRUCTLIB.old", "newSTRUCTLIB.checkout", "newSTRUCTLIB2", ".newSTRUCTLIB.checkout.mine",
                           ".newSTRUCTLIB.old.toolong1", ".newSTRUCTLIB.old.Ab3dE9", ".newSTRUCTLIB.checkout.Ab3dE9"})
    WriteFile(m_dir + "/" + name + "/keep.txt", std::string("the user's ") + name);
  const auto before = Tree(m_dir);
  fs::create_directories(m_dir + "/.newSTRUCTLIB.old.Zz9yX8");
  WriteFile(m_dir + "/.newSTRUCTLIB.checkout.Qq1wE2/.svn/wc.db", "a stopped checkout");
  WriteFile(m_dir + "/.newSTRUCTLIB.checkout.Qq1wE2/pub/MATERIAL.DBF", "part of it");
  WorkCopy("file:///srv/svn/old", 3);
  config = "<root><svn url=\"" + kRepo + "\"/></root>";
  env.configAddress = "http://127.0.0.1/lib.xml";
  answer = true;
  CheckoutMakes("new");
  Can("info.out", "9\n");
  EXPECT_EQ(UpdateStructLib(env, false, true), EStructLibUpdate::kUpdated) << (told.empty() ? "" : told[0]);
  EXPECT_EQ(ReadFile(env.lib + "/version.txt"), "new");
  const auto after = Tree(m_dir);
  for (const auto& [rel, bytes] : before)
    if (rel.rfind("newSTRUCTLIB/", 0) != 0 && rel != "newSTRUCTLIB" && rel.rfind("sys", 0) != 0 && rel != "user.settings") {
      EXPECT_EQ(after.count(rel) ? after.at(rel) : std::string("(gone)"), bytes) << rel;
    }
  EXPECT_EQ(informed, (std::vector<std::pair<std::string, std::string>>{{"更新已完成!", "new"}}));
  EXPECT_FALSE(fs::exists(m_dir + "/.newSTRUCTLIB.old.Zz9yX8"));
  EXPECT_FALSE(fs::exists(m_dir + "/.newSTRUCTLIB.checkout.Qq1wE2"));
  const std::vector<std::string> expectedTold = {
      "构造库旁的文件夹 .newSTRUCTLIB.checkout.Ab3dE9、.newSTRUCTLIB.old.Ab3dE9 不是更新程序留下的，已保留。",
      "已删除上次中断的构造库更新留下的文件夹：.newSTRUCTLIB.checkout.Qq1wE2、.newSTRUCTLIB.old.Zz9yX8"};
  ASSERT_GE(told.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(told.begin(), told.begin() + 2), expectedTold);
}

// A swap journal naming anything but the two side folders of this library - a sibling folder of the
// user's, a name outside the folder, an empty record - is refused: the pass fails before any check,
// says so, and nothing beside the library or in it is moved or removed.
TEST_F(StructLibUpdate, ASwapJournalNamingAForeignFolderIsRefusedAndTouchesNothing) {
  WriteFile(m_dir + "/newSTRUCTLIB2/STRUCTURE.DBF", "the user's other library");
  WriteFile(m_dir + "/newSTRUCTLIB.none/a.txt", "the user's");
  WorkCopy(kRepo, 3);
  Can("log.out", LogXml({{4, "2026-11-01T08:00:00Z", "x"}, {3, "2026-10-01T08:00:00Z", "base"}}));
  const std::string journal = m_dir + "/.newSTRUCTLIB.swap";
  for (const char* text : {"newSTRUCTLIB.none\nnewSTRUCTLIB2\n", "newSTRUCTLIB2\n.newSTRUCTLIB.old.Ab3dE9\n",
                           ".newSTRUCTLIB.checkout.Ab3dE9\nnewSTRUCTLIB2\n", ".newSTRUCTLIB.checkout.Ab3dE9\n../x\n",
                           ".newSTRUCTLIB.old.Ab3dE9\n.newSTRUCTLIB.checkout.Ab3dE9\n", "", "\n\n"}) {
    SCOPED_TRACE(text);
    WriteFile(journal, text);
    const auto before = Tree(m_dir);
    told.clear();
    EXPECT_EQ(UpdateStructLib(env, false, true), EStructLibUpdate::kFailed);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("已损坏，未作处理"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("都未改动"), std::string::npos) << told[0];
    auto after = Tree(m_dir);
    after.erase("user.settings");
    auto expected = before;
    expected.erase("user.settings");
    EXPECT_EQ(after, expected);
    EXPECT_TRUE(Calls().empty());
  }
}

// The replacement of the library by a fresh checkout or by an update in place stopped (the process
// ends there, as a kill would end it) after each of its steps: the copy of the working copy begun
// (an update), the result made and checked, the
// user's entries carried in, the journal written, the old library moved aside, the new one moved in,
// the old one removed, the journal removed. The next pass puts right what the stop left and says
// so: the old library whole or the new one whole, the user's folder in it, nothing left beside it.
TEST_F(StructLibUpdate, AFreshCheckoutOrAnUpdateStoppedAtAnyStepLeavesTheOldLibraryOrTheNewOneWhole) {
  WriteFile(m_dir + "/newSTRUCTLIB.old/keep.txt", "the user's");
  for (const bool inPlace : {false, true}) {
    fs::remove_all(m_dir + "/sys/svn/canned");
    if (inPlace) {
      InstalledLibrary("old");
      WorkCopy(kRepo, 3);
      config.clear();
      env.configAddress.clear();
      Can("log.out", LogXml({{9, "2026-11-01T08:00:00Z", "x"}, {3, "2026-10-01T08:00:00Z", "base"}}));
      Can("up.sh", "echo -n new > \"$2/version.txt\"\n");
    } else {
      WorkCopy("file:///srv/svn/old", 3);
      config = "<root><svn url=\"" + kRepo + "\"/></root>";
      env.configAddress = "http://127.0.0.1/lib.xml";
      CheckoutMakes("new");
    }
    Can("info.out", "9\n");
    WriteFile(env.lib + "/用户/我的库/STRUCTURE.DBF", "mine");
    const auto installed = Tree(env.lib);
    for (int stopAt = inPlace ? kLibSwapClientFolderCopied : kLibSwapChecked; stopAt <= kLibSwapJournalRemoved; ++stopAt) {
      SCOPED_TRACE(std::string(inPlace ? "update" : "checkout") + " stopped at " + std::to_string(stopAt));
      fs::remove_all(env.lib);
      for (const auto& [rel, bytes] : installed)
        if (bytes == "<dir>")
          fs::create_directories(env.lib + "/" + rel);
        else
          WriteFile(env.lib + "/" + rel, bytes);
      answer = true;
      std::fflush(nullptr);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        env.afterSwapStep = [stopAt](int step) {
          if (step == stopAt)
            _exit(0);
        };
        UpdateStructLib(env, false, true);
        _exit(1); // not stopped
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      if (stopAt == kLibSwapOldAside) {
        EXPECT_FALSE(fs::exists(env.lib)) << "the state the next start must put right";
      }
      // The next pass, the update declined.
      answer = false;
      told.clear();
      UpdateStructLib(env, false, true);
      if (stopAt < kLibSwapJournalRemoved) {
        ASSERT_FALSE(told.empty());
        EXPECT_TRUE(told[0].find("上次构造库更新") != std::string::npos || told[0].find("已删除上次中断") != std::string::npos)
            << told[0];
      }
      if (stopAt <= kLibSwapOldAside) {
        EXPECT_EQ(Tree(env.lib), installed);
      } else {
        EXPECT_EQ(ReadFile(env.lib + "/version.txt"), "new");
        EXPECT_EQ(ReadFile(env.lib + "/用户/我的库/STRUCTURE.DBF"), "mine");
      }
      EXPECT_EQ(ReadFile(m_dir + "/newSTRUCTLIB.old/keep.txt"), "the user's");
      EXPECT_TRUE(Leftovers({"newSTRUCTLIB.old"}).empty()) << Leftovers({"newSTRUCTLIB.old"})[0];
    }
  }
}

// Every name below `folder` that an unfinished settings write leaves ("<file>.tmp.<pid>.<XXXXXX>").
std::vector<std::string> TempFilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.path().filename().string().find(".tmp.") != std::string::npos)
      names.push_back(fs::relative(e.path(), folder).string());
  return names;
}

// The library lies on disk as "newStructLib" while the configuration spells it "newSTRUCTLIB": the
// module finds it (ResolvePath) case-blind only while the folder is there. A fresh checkout or an
// update in place is stopped after one step of the replacement (a case per step, as a kill would
// stop it; between the two moves no library folder is left). The next pass, given the library as the
// module then resolves it, finds the journal by the folder's real name and leaves the old library
// whole with its old revision recorded, or the new one whole with its new revision (and, for the new
// repository, its address), the user's folder in it, no temporary file in it and nothing beside it.
class StructLibSwapStop : public StructLibUpdate, public ::testing::WithParamInterface<std::tuple<bool, int>> {};

TEST_P(StructLibSwapStop, TheNextPassLeavesAWholeLibraryRecordingItsOwnRevision) {
  const auto [inPlace, stopAt] = GetParam();
  const std::string configured = m_dir + "/newSTRUCTLIB";
  const std::string real = m_dir + "/newStructLib";
  fs::rename(configured, real);
  env.lib = ResolvePath(configured);
  ASSERT_EQ(env.lib, real);
  if (inPlace) {
    InstalledLibrary("old");
    WorkCopy(kRepo, 3);
    Can("log.out", LogXml({{9, "2026-11-01T08:00:00Z", "x"}, {3, "2026-10-01T08:00:00Z", "base"}}));
    Can("up.sh", "echo -n new > \"$2/version.txt\"\n");
  } else {
    WriteFile(real + "/version.txt", "old");
    WorkCopy("file:///srv/svn/old", 3);
    config = "<root><svn url=\"" + kRepo + "\"/></root>";
    env.configAddress = "http://127.0.0.1/lib.xml";
    CheckoutMakes("new");
  }
  Can("info.out", "9\n");
  WriteFile(real + "/用户/我的库/STRUCTURE.DBF", "mine");
  const auto installed = Tree(real);

  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    env.afterSwapStep = [stop = stopAt](int step) {
      if (step == stop)
        _exit(0);
    };
    UpdateStructLib(env, false, true);
    _exit(1); // not stopped
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the pass did not reach the step";
  if (stopAt == kLibSwapOldAside) {
    EXPECT_FALSE(fs::exists(real)) << "the state the next start must put right";
    EXPECT_EQ(ResolvePath(configured), configured) << "only the journal knows the folder's name now";
  }

  // The next pass, the library resolved as the module resolves it, the update declined.
  env.lib = ResolvePath(configured);
  answer = false;
  told.clear();
  informed.clear();
  UpdateStructLib(env, false, true);
  EXPECT_EQ(env.lib, real);
  ASSERT_TRUE(fs::is_directory(real)) << (told.empty() ? "" : told[0]);
  EXPECT_FALSE(fs::exists(configured));
  const bool isNew = stopAt > kLibSwapOldAside;
  if (isNew) {
    EXPECT_EQ(ReadFile(real + "/version.txt"), "new");
    EXPECT_EQ(ReadFile(real + "/用户/我的库/STRUCTURE.DBF"), "mine");
    EXPECT_EQ(Key("SvnRevision"), "9");
    EXPECT_EQ(Key("LastSvn"), kRepo);
  } else {
    EXPECT_EQ(Tree(real), installed);
    EXPECT_EQ(Key("SvnRevision"), "3");
  }
  EXPECT_TRUE(TempFilesIn(real).empty()) << TempFilesIn(real)[0];
  EXPECT_TRUE(Leftovers({"newStructLib"}).empty()) << Leftovers({"newStructLib"})[0];
  EXPECT_TRUE(informed.empty());
}

// The same stops with a folder of the library's name in another case beside it ("NEWSTRUCTLIB", the
// user's), the library configured as "newStructLib", its name on disk. The next pass, given the
// library as configured or as the module finds it (MakeStructLibUpdateEnv: the folder of exactly that
// name, or the one a stopped swap's journal names), recovers the swap by its journal - while the
// library is moved aside the user's folder is the only folder of the name on disk, and it was once
// taken for the library ("没有构造库的更新地址"). The user's folder stays as it was.
TEST_P(StructLibSwapStop, TheNextPassFindsTheLibraryByItsJournalBesideAFolderOfItsNameInAnotherCase) {
  const auto [inPlace, stopAt] = GetParam();
  const std::string real = m_dir + "/newStructLib";
  fs::rename(m_dir + "/newSTRUCTLIB", real);
  WriteFile(m_dir + "/NEWSTRUCTLIB/STRUCTURE.DBF", "the user's other library");
  const auto users = Tree(m_dir + "/NEWSTRUCTLIB");
  env.lib = real;
  if (inPlace) {
    InstalledLibrary("old");
    WorkCopy(kRepo, 3);
    Can("log.out", LogXml({{9, "2026-11-01T08:00:00Z", "x"}, {3, "2026-10-01T08:00:00Z", "base"}}));
    Can("up.sh", "echo -n new > \"$2/version.txt\"\n");
  } else {
    WriteFile(real + "/version.txt", "old");
    WorkCopy("file:///srv/svn/old", 3);
    config = "<root><svn url=\"" + kRepo + "\"/></root>";
    env.configAddress = "http://127.0.0.1/lib.xml";
    CheckoutMakes("new");
  }
  Can("info.out", "9\n");
  const auto installed = Tree(real);

  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    env.afterSwapStep = [stop = stopAt](int step) {
      if (step == stop)
        _exit(0);
    };
    UpdateStructLib(env, false, true);
    _exit(1); // not stopped
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the pass did not reach the step";
  if (stopAt == kLibSwapOldAside) {
    ASSERT_FALSE(fs::exists(real)) << "the state the next start must put right";
    ASSERT_EQ(ResolvePath(real), m_dir + "/NEWSTRUCTLIB") << "case-blind, the user's folder is all there is now";
  }
  // As the module finds it.
  {
    ScopedAppRoot root(m_dir);
    EXPECT_EQ(MakeStructLibUpdateEnv().lib, real);
  }

  // The next pass, the update declined.
  answer = false;
  told.clear();
  informed.clear();
  env.lib = real;
  UpdateStructLib(env, false, true);
  EXPECT_EQ(env.lib, real);
  for (const std::string& line : told)
    EXPECT_EQ(line.find("没有构造库的更新地址"), std::string::npos) << line;
  ASSERT_TRUE(fs::is_directory(real)) << (told.empty() ? "" : told[0]);
  if (stopAt > kLibSwapOldAside) {
    EXPECT_EQ(ReadFile(real + "/version.txt"), "new");
    EXPECT_EQ(Key("SvnRevision"), "9");
  } else {
    EXPECT_EQ(Tree(real), installed);
    EXPECT_EQ(Key("SvnRevision"), "3");
  }
  EXPECT_EQ(Tree(m_dir + "/NEWSTRUCTLIB"), users);
  EXPECT_TRUE(Leftovers({"newStructLib", "NEWSTRUCTLIB"}).empty()) << Leftovers({"newStructLib", "NEWSTRUCTLIB"})[0];
  EXPECT_TRUE(informed.empty());
}

std::string SwapStepName(int step) {
  switch (step) {
  case kLibSwapClientFolderCopied: return "ClientFolderCopied";
  case kLibSwapChecked: return "Checked";
  case kLibSwapKeptCarried: return "KeptCarried";
  case kLibSwapJournalWritten: return "JournalWritten";
  case kLibSwapRevisionRecorded: return "RevisionRecorded";
  case kLibSwapOldAside: return "OldMovedAside";
  case kLibSwapFreshIn: return "NewMovedIn";
  case kLibSwapOldRemoved: return "OldRemoved";
  case kLibSwapJournalRemoved: return "JournalRemoved";
  }
  return "Step" + std::to_string(step + 10);
}

std::string SwapStopName(const ::testing::TestParamInfo<std::tuple<bool, int>>& info) {
  return std::string(std::get<0>(info.param) ? "UpdateInPlace" : "FreshCheckout") + "StoppedAfter" +
         SwapStepName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(FreshCheckout, StructLibSwapStop,
                         ::testing::Combine(::testing::Values(false),
                                            ::testing::Range(int(kLibSwapChecked), int(kLibSwapJournalRemoved) + 1)),
                         SwapStopName);
INSTANTIATE_TEST_SUITE_P(UpdateInPlace, StructLibSwapStop,
                         ::testing::Combine(::testing::Values(true),
                                            ::testing::Range(int(kLibSwapClientFolderCopied), int(kLibSwapJournalRemoved) + 1)),
                         SwapStopName);

TEST_F(StructLibUpdate, AddressesThatAreMissingRefusedOrNotFetched) {
  // A configuration that cannot be fetched keeps the address used last: no switch.
  WorkCopy(kRepo, 3);
  env.configAddress = "http://127.0.0.1/lib.xml";
  Can("log.out", LogXml({{3, "2026-10-01T08:00:00Z", "base"}}));
  CStructLibUpdater kept(env);
  EXPECT_FALSE(kept.CheckUpdate(false, false));
  EXPECT_EQ(kept.m_strRepo, kRepo);
  EXPECT_FALSE(kept.m_bSwitch);

  // A refused address from the configuration: one line, no client run, nothing written.
  for (const char* bad : {"file:///srv/a\" del", "-r1", "file:///srv/a;touch x"}) {
    config = std::string("<root><svn url='") + bad + "'/></root>";
    told.clear();
    CStructLibUpdater u(env);
    EXPECT_FALSE(u.CheckUpdate(false, false)) << bad;
    EXPECT_EQ(told, (std::vector<std::string>{std::string("构造库的更新地址不能使用：") + bad})) << bad;
  }
  EXPECT_EQ(Calls().size(), 1u);

  // No address anywhere: one line, nothing run.
  fs::remove(Config());
  config.clear();
  told.clear();
  CStructLibUpdater none(env);
  EXPECT_FALSE(none.CheckUpdate(false, true));
  EXPECT_TRUE(none.m_bFailed);
  EXPECT_EQ(told, (std::vector<std::string>{"没有构造库的更新地址，未更新。"}));
  EXPECT_EQ(Calls().size(), 1u);
  EXPECT_EQ(UpdateStructLib(env, false, true), EStructLibUpdate::kFailed);
}

TEST_F(StructLibUpdate, ChecksByTime) {
  WorkCopy(kRepo, 3);
  Can("log.out", LogXml({{4, "2026-11-01T08:00:00Z", "x"}, {3, "2026-10-01T08:00:00Z", "base"}}));
  auto ago = [](int minutes) {
    const std::time_t t = std::time(nullptr) - minutes * 60;
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[64];
    std::strftime(text, sizeof text, "%d/%m/%Y %H:%M:%S", &tm);
    return std::string(text);
  };
  const std::pair<std::string, bool> cases[] = {
      {ago(239), false}, {ago(240), true}, {ago(600), true}, {"昨天", true}, {"", true}, {"31/02/2026 xx", true}};
  for (const auto& [lastTime, due] : cases) {
    m_reg->Write("lasttime", lastTime);
    CStructLibUpdater u(env);
    EXPECT_EQ(u.IsCheckDue(), due) << lastTime;
    EXPECT_EQ(u.CheckUpdate(true, false), due) << lastTime;
  }
  // "AutoUpdate" = 0: no check by time, nothing run; a command still checks.
  fs::remove_all(m_dir + "/sys/svn/canned");
  Can("log.out", LogXml({{4, "2026-11-01T08:00:00Z", "x"}, {3, "2026-10-01T08:00:00Z", "base"}}));
  SetKey("AutoUpdate", "0");
  m_reg->Write("lasttime", "");
  CStructLibUpdater u(env);
  EXPECT_FALSE(u.CheckUpdate(true, false));
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(u.CheckUpdate(false, false));
}

// A stored revision longer than an int holds is refused and said, not cut to 999999999: the library
// counts as never updated, so the newest revision is offered.
TEST_F(StructLibUpdate, AStoredRevisionTooLongIsRefusedNotCut) {
  WorkCopy(kRepo, 3);
  SetKey("SvnRevision", "99999999999999999999");
  Can("log.out", LogXml({{4, "2026-11-01T08:00:00Z", "x"}, {3, "2026-10-01T08:00:00Z", "base"}}));
  CStructLibUpdater u(env);
  EXPECT_EQ(u.m_nRevision, 0);
  EXPECT_EQ(u.m_strBadRevision, "99999999999999999999");
  answer = false;
  EXPECT_EQ(UpdateStructLib(env, false, false), EStructLibUpdate::kDeclined);
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told[0], "LibConfigW.ini 中的 SvnRevision“99999999999999999999”不是有效的版本号，按未更新过处理。");
}

TEST_F(StructLibUpdate, KeysAreWrittenOnlyIntoAnExistingSettingsFile) {
  fs::remove(Config());
  env.repoAddress = kRepo;
  CheckoutMakes("new");
  Can("info.out", "2\n");
  UpdateStructLib(env, false, false);
  EXPECT_TRUE(fs::exists(env.lib + "/.svn"));
  EXPECT_FALSE(fs::exists(Config()));
}

TEST_F(StructLibUpdate, TheCommandRefusesInsideAWorkingCopyAndHandsMethodTwoToTheUpdater) {
  fs::create_directories(m_dir + "/.svn");
  EXPECT_EQ(RunStructLibUpdateCommand(env, 0, false), EStructLibUpdate::kFailed);
  EXPECT_EQ(told, (std::vector<std::string>{"更新构造功能不能在svn工作目录下使用!"}));
  fs::remove_all(m_dir + "/.svn");
  ASSERT_FALSE(IsInsideSvnWorkFolder(env.root)) << "the temporary folder lies in a working copy";
  ShellExecuteRecorder shell;
  EXPECT_EQ(RunStructLibUpdateCommand(env, 2, true), EStructLibUpdate::kHandedOver);
  ASSERT_EQ(shell.Calls().size(), 1u);
  EXPECT_EQ(shell.Calls()[0].file, env.libFetcher);
  EXPECT_EQ(shell.Calls()[0].parameters, "\"" + env.lib + "\"");
  EXPECT_TRUE(Calls().empty());
}

TEST_F(StructLibUpdate, TheUpdaterCheckAndTheBackgroundCheck) {
  // An updater that cannot start is reported, not taken for an available update.
  std::string error;
  EXPECT_FALSE(RunLibFetcher(env, true, true, &error));
  EXPECT_EQ(error, "CreateProcess  failed with error 2: No such file or directory");
  WriteFile(env.libFetcher, "#!/bin/sh\necho \"$*\" > \"$(dirname \"$0\")/args\"\nexit 1\n", true);
  EXPECT_TRUE(RunLibFetcher(env, true, true));
  EXPECT_EQ(ReadFile(m_dir + "/sys/svn/args"), env.lib + " -OnlyCheck -CheckUpdateByLastTime\n");
  {
    CLibUpdateCheck check;
    EXPECT_FALSE(CLibUpdateCheck::HasUpdate());
    check.Start(env, 2);
  }
  EXPECT_TRUE(CLibUpdateCheck::HasUpdate());
  fs::remove(env.libFetcher);
  {
    CLibUpdateCheck check;
    check.Start(env, 2);
    while (!check.IsDone())
      std::this_thread::yield();
    EXPECT_FALSE(CLibUpdateCheck::HasUpdate());
    EXPECT_EQ(check.TakeError(), "CreateProcess  failed with error 2: No such file or directory");
    EXPECT_EQ(check.TakeError(), "");
  }

  // In process: a new repository counts as an update, but the check switches nothing.
  WorkCopy("file:///srv/svn/old", 3);
  config = "<root><svn url=\"" + kRepo + "\"/></root>";
  env.configAddress = "http://127.0.0.1/lib.xml";
  CStructLibUpdater(env).SaveCheckTime(); // checked just now: not due
  {
    CLibUpdateCheck check;
    check.Start(env, 0);
  }
  EXPECT_FALSE(CLibUpdateCheck::HasUpdate());
  m_reg->Write("lasttime", "");
  {
    CLibUpdateCheck check;
    check.Start(env, 0);
  }
  EXPECT_TRUE(CLibUpdateCheck::HasUpdate());
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(fs::exists(env.lib + "/.svn"));
  EXPECT_EQ(Key("LastSvn"), "file:///srv/svn/old");
  std::string lastTime;
  EXPECT_TRUE(m_reg->Read("lasttime", lastTime));
  EXPECT_EQ(lastTime, ""); // a background check writes no time
  {
    CLibUpdateCheck check;
    check.Start(env, 1); // the library command checks instead
  }
  EXPECT_FALSE(CLibUpdateCheck::HasUpdate());
}

// A real repository on a file:// address, made and changed with Debian's svn tools.
class StructLibRepository : public StructLibUpdate {
protected:
  void SetUp() override {
    StructLibUpdate::SetUp();
    if (RunAndCapture({"svnadmin", "--version", "--quiet"}, "", &m_out) != 0)
      GTEST_SKIP() << "svnadmin is not installed (tools/packages.txt)";
    ASSERT_EQ(RunAndCapture({"svnadmin", "create", m_dir + "/repo"}, "", &m_out), 0) << m_out;
    m_repo = "file://" + m_dir + "/repo";
    ASSERT_TRUE(testsupport::MakeLibraryCheckout(m_dir + "/import", "r1"));
    ASSERT_EQ(RunAndCapture({"svn", "import", "-q", "-m", "first", m_dir + "/import", m_repo}, "", &m_out), 0) << m_out;
    ASSERT_EQ(RunAndCapture({"svn", "co", "-q", m_repo, m_dir + "/editor"}, "", &m_out), 0) << m_out;
    env.svn = "svn";
    fs::remove_all(env.lib + "/.svn");
  }
  void Commit(const std::string& text) {
    WriteFile(m_dir + "/editor/version.txt", text);
    ASSERT_EQ(RunAndCapture({"svn", "commit", "-q", "-m", "change " + text, m_dir + "/editor"}, "", &m_out), 0) << m_out;
  }
  std::string m_out, m_repo;
};

TEST_F(StructLibRepository, FreshCheckoutThenThreeRevisionsNewestFirstThenUpdate) {
  WriteFile(env.lib + "/用户/我的库/a.txt", "mine");
  env.repoAddress = m_repo;
  UpdateStructLib(env, false, false);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "需要重新与服务器进行版本同步!\r\n新地址：" + m_repo + "\r\n");
  EXPECT_TRUE(told.empty()) << told[0];
  EXPECT_TRUE(fs::is_directory(env.lib + "/.svn"));
  EXPECT_EQ(ReadFile(env.lib + "/version.txt"), "r1");
  EXPECT_EQ(ReadFile(env.lib + "/用户/我的库/a.txt"), "mine");
  EXPECT_EQ(Key("SvnRevision"), "1");
  EXPECT_EQ(Key("LastSvn"), m_repo);

  Commit("r2");
  Commit("r3");
  Commit("r4");
  asked.clear();
  UpdateStructLib(env, false, false);
  ASSERT_EQ(asked.size(), 1u);
  const std::string& m = asked[0];
  const size_t c4 = m.find("change r4"), c3 = m.find("change r3"), c2 = m.find("change r2");
  ASSERT_NE(c4, std::string::npos) << m;
  EXPECT_LT(c4, c3);
  EXPECT_LT(c3, c2);
  EXPECT_EQ(m.find("first"), std::string::npos); // the revision the folder had
  EXPECT_EQ(ReadFile(env.lib + "/version.txt"), "r4");
  EXPECT_FALSE(fs::exists(env.lib + "/公共库")); // emptied by the fresh checkout
  EXPECT_EQ(Key("SvnRevision"), "4");

  // Up to date: GXGZ asks nothing.
  asked.clear();
  UpdateStructLib(env, false, false);
  EXPECT_TRUE(asked.empty());
}

} // namespace
