// FetcherUpdaterTest.cpp - the update pass against a scripted client: the change log, the retries,
// the cleanup of a locked working copy, the addresses, and the argument vectors the client gets.
#include "core/FetcherApp.h"
#include "core/FetcherUpdater.h"

#include "libfetcher/FetcherTestSupport.h"
#include "catalog/update/LibCheckoutFixture.h"

#include <gtest/gtest.h>

// The tests of this file and the names they take from their suite's namespace.
namespace FetcherUpdaterCases {

using namespace fetchertest;

namespace {

constexpr const char* kRepo = "file:///srv/repo/trunk";

class FetcherFake : public ::testing::Test {
protected:
  FetcherFake() : m_svn(m_dir.Path() / "bin") {
    m_lib = m_dir.Path() / "lib";
    fs::create_directories(m_lib / ".svn");
    m_settings.lastSvn = kRepo;
    m_settings.svnRevision = 3;
  }
  CFetcherUpdater Updater() { return CFetcherUpdater(m_settings, m_lib.string(), m_svn.Path(), m_ui.ui); }
  // The working copy holds a library (its tables in "pub", "version.txt" holding `version`).
  void MakeLibrary(const std::string& version = "old") { ASSERT_TRUE(testsupport::MakeLibraryCheckout(m_lib, version)); }
  // Whether `folder` is a side folder the update made beside the library.
  bool IsSideCheckout(const std::string& folder) const {
    const fs::path p(folder);
    return p.parent_path() == m_lib.parent_path() &&
           p.filename().string().rfind("." + m_lib.filename().string() + ".checkout.", 0) == 0;
  }
  // Whatever lies beside the library but the client and the folder "outside".
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(m_dir.Path()))
      if (e.path() != m_lib && e.path().filename() != "bin" && e.path().filename() != "outside")
        names.push_back(e.path().filename().string());
    return names;
  }
  std::vector<std::vector<std::string>> CallsOf(const std::string& command) const {
    std::vector<std::vector<std::string>> calls;
    for (auto& c : m_svn.Calls())
      if (!c.empty() && c[0] == command)
        calls.push_back(c);
    return calls;
  }

  TempDir m_dir;
  FakeSvn m_svn;
  fs::path m_lib;
  SFetcherSettings m_settings;
  ScriptedUi m_ui;
};

} // namespace

TEST_F(FetcherFake, LogListsAllButTheInstalledRevision) {
  m_svn.Answer("log", 0,
               LogXml({{6, "2026-12-14T08:00:00.000Z", "墙体构造"}, {5, "2026-12-01T08:00:00Z", ""}, {3, "2026-11-01T08:00:00Z", "old"}}));
  CFetcherUpdater updater = Updater();
  ASSERT_TRUE(updater.Check(false));
  EXPECT_FALSE(updater.m_bFreshCheckout);
  EXPECT_EQ(updater.m_nNewRevision, 6);
  EXPECT_EQ(updater.m_strMessage, "更新时间：2026-12-14\r\n更新描述：墙体构造\r\n\r\n"
                                  "更新时间：2026-12-01\r\n更新描述：无\r\n\r\n");
  const auto log = CallsOf("log");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], (std::vector<std::string>{"log", m_lib.string(), "-r", "HEAD:BASE", "--xml"}));
}

TEST_F(FetcherFake, LogsThatOfferNoUpdate) {
  struct Case {
    const char* name;
    std::string out;
    int code;
  } cases[] = {
      {"one entry", LogXml({{3, "2026-11-01T08:00:00Z", "old"}}), 0},
      {"no entries", LogXml({}), 0},
      {"not UTF-8", LogXml({{6, "2026-12-14T08:00:00Z", "a"}, {3, "2026-11-01T08:00:00Z", "b"}}, "GBK"), 0},
      {"no declaration", "<log><logentry revision=\"6\"><date>2026-12-14T08:00:00Z</date></logentry>"
                         "<logentry revision=\"3\"><date>2026-11-01T08:00:00Z</date></logentry></log>", 0},
      {"not well formed", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<log><logentry revision=\"6\">", 0},
      {"failed", LogXml({{6, "2026-12-14T08:00:00Z", "a"}, {3, "2026-11-01T08:00:00Z", "b"}}), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(m_dir.Path() / "bin" / "canned");
    m_svn.Answer("log", 0, c.out, c.code);
    CFetcherUpdater updater = Updater();
    EXPECT_FALSE(updater.Check(false));
  }
}

TEST_F(FetcherFake, ConnectionErrorIsTriedOnceMore) {
  m_svn.Answer("log", 1, "", 1, "svn: E175002: Unable to connect\n");
  m_svn.Answer("log", 2, LogXml({{6, "2026-12-14T08:00:00Z", "a"}, {3, "2026-11-01T08:00:00Z", "b"}}));
  CFetcherUpdater updater = Updater();
  EXPECT_TRUE(updater.Check(false));
  EXPECT_EQ(CallsOf("log").size(), 2u);
  // Two connection errors: no update, and no third try.
  fs::remove_all(m_dir.Path() / "bin" / "canned");
  m_svn.Answer("log", 0, "", 1, "svn: E175002: Unable to connect\n");
  CFetcherUpdater again = Updater();
  EXPECT_FALSE(again.Check(false));
  EXPECT_EQ(CallsOf("log").size(), 2u);
}

// The update works on a copy of the working copy beside the library: the copy is what the client
// cleans and updates.
TEST_F(FetcherFake, LockedWorkingCopyIsCleanedAndUpdatedOnceMore) {
  MakeLibrary();
  m_svn.Answer("log", 0, LogXml({{6, "2026-12-14T08:00:00Z", "a"}, {3, "2026-11-01T08:00:00Z", "b"}}));
  m_svn.Answer("up", 1, "", 1, "svn: E155004: Working copy is locked\n");
  m_svn.Answer("up", 2, "Updated to revision 6.\n");
  m_svn.Answer("info", 0, "Path: .\nRevision: 6\n");
  CFetcherUpdater updater = Updater();
  ASSERT_TRUE(updater.Check(false));
  ASSERT_TRUE(updater.ConfirmUpdate());
  EXPECT_TRUE(updater.RunUpdate());
  EXPECT_EQ(m_ui.lockChecks, (std::vector<bool>{true, false}));
  std::vector<std::string> order;
  for (auto& c : m_svn.Calls())
    order.push_back(c[0]);
  EXPECT_EQ(order, (std::vector<std::string>{"log", "up", "cleanup", "up", "info"}));
  const std::string copy = CallsOf("up")[0][1];
  EXPECT_TRUE(IsSideCheckout(copy)) << copy;
  EXPECT_EQ(CallsOf("cleanup")[0], (std::vector<std::string>{"cleanup", copy}));
  EXPECT_EQ(CallsOf("up")[0], (std::vector<std::string>{"up", copy, "--force", "--ignore-externals", "-r", "6"}));
  EXPECT_EQ(CallsOf("up")[1], CallsOf("up")[0]);
  EXPECT_EQ(updater.m_nNewRevision, 6);
  EXPECT_TRUE(fs::is_directory(m_lib / ".svn"));
  EXPECT_TRUE(Leftovers().empty()) << Leftovers()[0];
}

TEST_F(FetcherFake, UpdateCountsOnlyWhenTheClientSucceedsAndTheRevisionReadsBack) {
  struct Case {
    const char* name;
    int upCode;
    std::string info;
    int cleanupCode;
    std::string upErr;
  } cases[] = {
      {"client failed", 1, "Revision: 6\n", 0, "svn: E000001: broken\n"},
      {"other revision", 0, "Revision: 5\n", 0, ""},
      {"no number", 0, "Revision: \n", 0, ""},
      {"cleanup failed", 1, "Revision: 6\n", 1, "svn: E155004: locked\n"},
  };
  MakeLibrary();
  const auto library = Snapshot(m_lib);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(m_dir.Path() / "bin" / "canned");
    m_ui.lines.clear();
    m_svn.Answer("log", 0, LogXml({{6, "2026-12-14T08:00:00Z", "a"}, {3, "2026-11-01T08:00:00Z", "b"}}));
    m_svn.Script("up", "echo -n new > \"$2/version.txt\"");
    m_svn.Answer("up", 0, "", c.upCode, c.upErr);
    m_svn.Answer("info", 0, c.info);
    m_svn.Answer("cleanup", 0, "", c.cleanupCode);
    CFetcherUpdater updater = Updater();
    ASSERT_TRUE(updater.Check(false));
    EXPECT_FALSE(updater.RunUpdate());
    ASSERT_FALSE(m_ui.lines.empty());
    EXPECT_NE(m_ui.lines.back().find("构造库未改动"), std::string::npos) << m_ui.lines.back();
    EXPECT_EQ(Snapshot(m_lib), library);
    EXPECT_TRUE(Leftovers().empty()) << Leftovers()[0];
  }
}

TEST_F(FetcherFake, AWorkFolderWithShellCharactersIsOneArgument) {
  m_lib = m_dir.Path() / "my lib \"q\" & $(x) 'y'";
  fs::create_directories(m_lib / ".svn");
  MakeLibrary();
  m_svn.Answer("log", 0, LogXml({{6, "2026-12-14T08:00:00Z", "a"}, {3, "2026-11-01T08:00:00Z", "b"}}));
  m_svn.Answer("info", 0, "Revision: 6\n");
  CFetcherUpdater updater = Updater();
  ASSERT_TRUE(updater.Check(false));
  ASSERT_TRUE(updater.RunUpdate());
  EXPECT_EQ(CallsOf("log")[0][1], m_lib.string());
  EXPECT_TRUE(IsSideCheckout(CallsOf("up")[0][1])) << CallsOf("up")[0][1];
  EXPECT_FALSE(fs::exists(m_dir.Path() / "x"));
}

// What an update in place brings is checked before it replaces the library: a link (to a file or a
// folder outside), a FIFO, a table that does not read or tables removed is refused with the entry
// named, the library (and what a link leads to) stays as it was, the revision is not recorded and
// "更新已完成!" is not said; a sound update goes in with the user's folder and the settings kept.
TEST_F(FetcherFake, AnUpdateThatBringsNoLibraryIsRefusedAndTheLibraryStaysAsItWas) {
  const fs::path outside = m_dir.Path() / "outside";
  WriteFile(outside / "MATERIAL.DBF", "outside the library");
  const fs::path ini = m_lib / "LibFetcher" / "config.ini";
  const struct {
    const char* what;
    const char* up;     // shell lines run by the update, the updated folder in $2 ('@': the folder outside)
    const char* linkIn; // a link to the folder outside the installed library holds already, or none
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
    fs::remove_all(m_lib);
    fs::create_directories(m_lib / ".svn");
    MakeLibrary();
    WriteFile(m_lib / "用户" / "我的库" / "STRUCTURE.DBF", "mine");
    WriteFile(ini, std::string("[config]\nLastSvn=") + kRepo + "\nSvnRevision=3\n");
    if (c.linkIn)
      fs::create_symlink(outside, m_lib / c.linkIn);
    fs::remove_all(m_dir.Path() / "bin" / "canned");
    m_svn.Answer("log", 0, LogXml({{6, "2026-12-14T08:00:00Z", "a"}, {3, "2026-11-01T08:00:00Z", "b"}}));
    std::string up = c.up;
    for (size_t at; (at = up.find('@')) != std::string::npos;)
      up.replace(at, 1, outside.string());
    m_svn.Script("up", up);
    m_svn.Answer("info", 0, "Revision: 6\n");
    auto library = Snapshot(m_lib);
    library.erase("LibFetcher/config.ini");
    const auto outsideBefore = Snapshot(outside);
    ScriptedUi ui;
    std::string versionWhenSaid;
    ui.ui.inform = [&](const std::string& message) {
      ui.informed.push_back(message);
      versionWhenSaid = ReadFile(m_lib / "version.txt");
    };
    EXPECT_EQ(CFetcherApp((m_dir.Path() / "bin").string(), ui.ui).Run({m_lib.string()}), 1);
    EXPECT_EQ(Snapshot(outside), outsideBefore);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(outside / "MATERIAL.DBF")));
    EXPECT_TRUE(Leftovers().empty()) << Leftovers()[0];
    const SFetcherSettings s = CFetcherApp::ReadSettings(ini.string());
    EXPECT_EQ(s.lastSvn, kRepo);
    if (!*c.why) {
      EXPECT_TRUE(ui.lines.empty()) << ui.lines[0];
      EXPECT_EQ(ui.informed, std::vector<std::string>{"更新已完成!"});
      EXPECT_EQ(versionWhenSaid, "new");
      EXPECT_EQ(ReadFile(m_lib / "用户" / "我的库" / "STRUCTURE.DBF"), "mine");
      EXPECT_TRUE(fs::is_directory(m_lib / ".svn"));
      EXPECT_EQ(s.svnRevision, 6);
      continue;
    }
    ASSERT_FALSE(ui.lines.empty());
    EXPECT_NE(ui.lines.back().find(c.why), std::string::npos) << ui.lines.back();
    EXPECT_NE(ui.lines.back().find("构造库未改动"), std::string::npos) << ui.lines.back();
    auto now = Snapshot(m_lib);
    now.erase("LibFetcher/config.ini");
    EXPECT_EQ(now, library);
    EXPECT_TRUE(ui.informed.empty());
    EXPECT_EQ(s.svnRevision, 3);
  }
}

// Without a working copy the head revision decides; a missing number means a checkout is needed.
TEST_F(FetcherFake, HeadRevisionWithoutAWorkingCopy) {
  fs::remove_all(m_lib / ".svn");
  m_svn.Answer("info", 0, "Path: trunk\nURL: file:///srv/repo/trunk\nRevision: 3\n");
  EXPECT_FALSE(Updater().Check(false)); // the installed revision is the newest
  fs::remove_all(m_dir.Path() / "bin" / "canned");
  m_svn.Answer("info", 0, "Path: trunk\nRevision:\n");
  CFetcherUpdater updater = Updater();
  ASSERT_TRUE(updater.Check(false));
  EXPECT_TRUE(updater.m_bFreshCheckout);
  EXPECT_EQ(updater.m_strMessage, "需要与服务器进行版本同步!");
  EXPECT_EQ(CallsOf("info")[0], (std::vector<std::string>{"info", kRepo}));
  // A newer head: the log is taken from the repository from the installed revision on.
  fs::remove_all(m_dir.Path() / "bin" / "canned");
  m_svn.Answer("info", 0, "Revision: 5\n");
  m_svn.Answer("log", 0, LogXml({{5, "2026-12-14T08:00:00Z", "a"}, {3, "2026-11-01T08:00:00Z", "b"}}));
  CFetcherUpdater behind = Updater();
  ASSERT_TRUE(behind.Check(false));
  EXPECT_TRUE(behind.m_bFreshCheckout);
  EXPECT_EQ(CallsOf("log")[0], (std::vector<std::string>{"log", kRepo, "-r", "HEAD:3", "--xml"}));
}

TEST_F(FetcherFake, AddressesThatRunNothing) {
  struct Case {
    const char* name;
    std::string lastSvn;
    std::string url;
    const char* line;
  } cases[] = {
      {"none", "", "", "没有构造库的更新地址，未检查更新。"},
      {"shell characters", "file:///srv/repo;rm -rf x", "", "构造库的更新地址不能使用：file:///srv/repo;rm -rf x"},
      {"leading dash", "--config-dir=/tmp", "", "构造库的更新地址不能使用：--config-dir=/tmp"},
      {"unfetched configuration", "", "file:///nonexistent/cfg.xml", "没有构造库的更新地址，未检查更新。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_ui.lines.clear();
    m_settings.lastSvn = c.lastSvn;
    m_settings.url = c.url;
    EXPECT_FALSE(Updater().Check(false));
    EXPECT_EQ(m_ui.lines, std::vector<std::string>{c.line});
    EXPECT_TRUE(m_svn.Calls().empty());
  }
}

// A configuration naming another repository: the question names both addresses; nothing is
// removed at check time. One that cannot be fetched keeps the address used last.
TEST_F(FetcherFake, ConfigurationSwitchIsOnlyOffered) {
  const fs::path cfg = m_dir.Path() / "cfg.xml";
  WriteFile(cfg, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><svn url=\"file:///srv/new/trunk\"/></root>\n");
  m_settings.url = "file://" + cfg.string();
  CFetcherUpdater updater = Updater();
  ASSERT_TRUE(updater.Check(false));
  EXPECT_TRUE(updater.m_bSwitch);
  EXPECT_TRUE(updater.m_bFreshCheckout);
  EXPECT_EQ(updater.m_strRepo, "file:///srv/new/trunk");
  EXPECT_NE(updater.m_strMessage.find(std::string("原地址：") + kRepo), std::string::npos);
  EXPECT_NE(updater.m_strMessage.find("新地址：file:///srv/new/trunk"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(m_lib / ".svn"));
  EXPECT_TRUE(m_svn.Calls().empty());

  struct Bad {
    const char* name;
    std::string text;
  } bad[] = {
      {"no svn element", "<?xml version=\"1.0\"?>\n<root><other url=\"file:///srv/x\"/></root>"},
      {"empty url", "<?xml version=\"1.0\"?>\n<root><svn url=\"\"/></root>"},
      {"not XML", "<root><svn url=\"file:///srv/x\">"},
      {"oversized", "<?xml version=\"1.0\"?>\n<root><svn url=\"file:///srv/x\"/>" + std::string(70000, ' ') + "</root>"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.name);
    WriteFile(cfg, b.text);
    fs::remove_all(m_dir.Path() / "bin" / "canned");
    m_svn.Answer("log", 0, LogXml({{3, "2026-11-01T08:00:00Z", "b"}}));
    CFetcherUpdater kept = Updater();
    EXPECT_FALSE(kept.Check(false));
    EXPECT_EQ(kept.m_strRepo, kRepo);
    EXPECT_FALSE(kept.m_bSwitch);
  }
}

// A fresh checkout never replaces a folder that is no library.
TEST_F(FetcherFake, FolderThatIsNoLibraryIsNotReplaced) {
  fs::remove_all(m_lib / ".svn");
  WriteFile(m_lib / "notes.txt", "mine");
  m_svn.Answer("info", 0, "Revision: 5\n");
  m_svn.Answer("log", 0, LogXml({{5, "2026-12-14T08:00:00Z", "a"}, {3, "2026-11-01T08:00:00Z", "b"}}));
  CFetcherUpdater updater = Updater();
  ASSERT_TRUE(updater.Check(false));
  EXPECT_FALSE(updater.IsReplaceableFolder());
  EXPECT_FALSE(updater.ConfirmUpdate());
  EXPECT_TRUE(m_ui.asked.empty());
  EXPECT_FALSE(updater.RunUpdate());
  EXPECT_EQ(ReadFile(m_lib / "notes.txt"), "mine");
  EXPECT_TRUE(CallsOf("co").empty());
  // A library folder is named as replaced in the question.
  WriteFile(m_lib / "STRUCTURE.DBF", "x");
  CFetcherUpdater library = Updater();
  ASSERT_TRUE(library.Check(false));
  EXPECT_TRUE(library.ConfirmUpdate());
  ASSERT_EQ(m_ui.asked.size(), 1u);
  EXPECT_EQ(m_ui.asked[0].rfind("文件夹 " + m_lib.string() + " 将被服务器上的构造库替换。", 0), 0u);
}

// A check-only run with a switch found: exit 1 and nothing written but the time and the outcome.
TEST_F(FetcherFake, CheckOnlyWritesOnlyTheTimeAndTheOutcome) {
  const fs::path cfg = m_dir.Path() / "cfg.xml";
  WriteFile(cfg, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><svn url=\"file:///srv/new/trunk\"/></root>\n");
  const fs::path ini = m_lib / "LibFetcher" / "config.ini";
  WriteFile(ini, "[config]\nURL=file://" + cfg.string() + "\nLastSvn=" + kRepo + "\nSvnRevision=3\n");
  CFetcherApp app((m_dir.Path() / "bin").string(), m_ui.ui);
  EXPECT_EQ(app.Run({m_lib.string(), "-OC"}), 1);
  EXPECT_TRUE(m_ui.asked.empty());
  EXPECT_TRUE(fs::is_directory(m_lib / ".svn"));
  const SFetcherSettings s = CFetcherApp::ReadSettings(ini.string());
  EXPECT_EQ(s.lastSvn, kRepo);
  EXPECT_EQ(s.svnRevision, 3);
  EXPECT_EQ(ReadFile(ini).find("NeedUpdate=1") != std::string::npos, true);
  EXPECT_FALSE(CFetcherUpdater::IsCheckDue(s.lastTime, std::time(nullptr)));
  // By time, right after: no check, "NeedUpdate" 0.
  EXPECT_EQ(CFetcherApp((m_dir.Path() / "bin").string(), m_ui.ui).Run({m_lib.string(), "-OC", "/CUBLT"}), 0);
  EXPECT_NE(ReadFile(ini).find("NeedUpdate=0"), std::string::npos);
}

// A work folder without a settings folder: nothing is stored, and the folder is not made.
TEST_F(FetcherFake, NoSettingsFolderStoresNothing) {
  m_svn.Answer("log", 0, LogXml({{6, "2026-12-14T08:00:00Z", "a"}, {3, "2026-11-01T08:00:00Z", "b"}}));
  const auto before = Snapshot(m_lib);
  CFetcherApp app((m_dir.Path() / "bin").string(), m_ui.ui);
  EXPECT_EQ(app.Run({m_lib.string(), "-oc"}), 0); // LastSvn empty and no address: nothing to check
  EXPECT_EQ(Snapshot(m_lib), before);
  EXPECT_FALSE(fs::exists(m_lib / "LibFetcher"));
}

} // namespace FetcherUpdaterCases
