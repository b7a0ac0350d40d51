// FetcherRepositoryTest.cpp - LibFetcher against real repositories made with svnadmin: the first
// checkout through a folder beside the library, an update, a check-only run of the program, and a
// checkout that fails half-way.
#include "core/FetcherApp.h"

#include "libfetcher/FetcherTestSupport.h"
#include "catalog/update/LibCheckoutFixture.h"

#include "update/LibFolderSwap.h"
#include "update/UpdateTools.h"

#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

// The tests of this file and the names they take from their suite's namespace.
namespace FetcherRepositoryCases {

using namespace fetchertest;

namespace {

void Svn(const std::vector<std::string>& args, const fs::path& folder = {}) {
  std::vector<std::string> argv{"svn"};
  argv.insert(argv.end(), args.begin(), args.end());
  argv.insert(argv.end(), {"--non-interactive", "--quiet"});
  std::string output;
  ASSERT_EQ(RunAndCapture(argv, folder.string(), &output), 0) << output;
}

// A repository with "trunk" and a working copy of it to commit from.
class FetcherRepository : public ::testing::Test {
protected:
  void SetUp() override {
    const fs::path repo = m_dir.Path() / "repo";
    std::string output;
    ASSERT_EQ(RunAndCapture({"svnadmin", "create", repo.string()}, {}, &output), 0) << output;
    m_url = "file://" + repo.string() + "/trunk";
    Svn({"mkdir", m_url, "-m", "trunk"});
    m_wc = m_dir.Path() / "wc";
    Svn({"checkout", m_url, m_wc.string()});
    // A library (its tables in "pub"), then two versions of it told apart by "version.txt".
    ASSERT_TRUE(testsupport::MakeLibraryCheckout(m_wc, "v1"));
    Svn({"add", (m_wc / "pub").string(), (m_wc / "version.txt").string()});
    Svn({"commit", m_wc.string(), "-m", "第一版"});
    Commit("version.txt", "v2", "第二版");
    Commit("version.txt", "v3", "第三版");
    // The library as installed: no working copy yet, with its own settings and user data.
    m_lib = m_dir.Path() / "newSTRUCTLIB";
    WriteFile(m_lib / "STRUCTURE.DBF", "installed");
    WriteFile(m_lib / "LibConfigW.ini", "[x]\nkept=1\n");
    WriteFile(m_lib / "用户" / "mine.txt", "user data");
    const fs::path cfg = m_dir.Path() / "cfg.xml";
    WriteFile(cfg, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><svn url=\"" + m_url + "\"/></root>\n");
    m_ini = m_lib / "LibFetcher" / "config.ini";
    WriteFile(m_ini, "[config]\nURL=file://" + cfg.string() + "\n");
    fs::create_directories(m_dir.Path() / "bin");
  }
  void Commit(const std::string& name, const std::string& text, const std::string& message) {
    const bool added = fs::exists(m_wc / name);
    WriteFile(m_wc / name, text);
    if (!added)
      Svn({"add", (m_wc / name).string()});
    Svn({"commit", m_wc.string(), "-m", message});
  }
  int RunApp(const std::vector<std::string>& args, bool agree = true, std::function<void(int)> afterSwapStep = {}) {
    m_ui = std::make_unique<ScriptedUi>(agree);
    CFetcherApp app((m_dir.Path() / "bin").string(), m_ui->ui);
    app.m_afterSwapStep = std::move(afterSwapStep);
    return app.Run(args);
  }
  // Whatever lies beside the library besides the repository, its working copy, the library and the
  // configuration: the staging folders must be gone.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(m_dir.Path())) {
      const std::string name = e.path().filename().string();
      if (name != "repo" && name != "wc" && name != "newSTRUCTLIB" && name != "cfg.xml" && name != "bin" &&
          name != "outside")
        names.push_back(name);
    }
    return names;
  }

  TempDir m_dir;
  std::string m_url;
  fs::path m_wc, m_lib, m_ini;
  std::unique_ptr<ScriptedUi> m_ui;
};

} // namespace

TEST_F(FetcherRepository, CheckoutThenUpdateThenCheckOnly) {
  // First run: LastSvn empty, the configuration names the repository; confirmed.
  ASSERT_EQ(RunApp({m_lib.string()}), 1);
  ASSERT_EQ(m_ui->asked.size(), 1u);
  EXPECT_NE(m_ui->asked[0].find("新地址：" + m_url), std::string::npos);
  EXPECT_TRUE(fs::is_directory(m_lib / ".svn"));
  EXPECT_EQ(ReadFile(m_lib / "version.txt"), "v3");
  EXPECT_EQ(ReadFile(m_lib / "LibConfigW.ini"), "[x]\nkept=1\n");
  EXPECT_EQ(ReadFile(m_lib / "用户" / "mine.txt"), "user data");
  SFetcherSettings s = CFetcherApp::ReadSettings(m_ini.string());
  EXPECT_EQ(s.lastSvn, m_url);
  EXPECT_EQ(s.svnRevision, 4);
  EXPECT_TRUE(Leftovers().empty());

  // Nothing new: no update.
  EXPECT_EQ(RunApp({m_lib.string()}), 0);
  EXPECT_TRUE(m_ui->asked.empty());

  // A new commit: found, shown, applied, recorded.
  Commit("version.txt", "v4", "第四版");
  ASSERT_EQ(RunApp({m_lib.string()}), 1);
  ASSERT_EQ(m_ui->asked.size(), 1u);
  EXPECT_NE(m_ui->asked[0].find("更新描述：第四版\r\n\r\n"), std::string::npos);
  EXPECT_EQ(m_ui->asked[0].find("第三版"), std::string::npos);
  EXPECT_EQ(ReadFile(m_lib / "version.txt"), "v4");
  EXPECT_EQ(CFetcherApp::ReadSettings(m_ini.string()).svnRevision, 5);

  // Declined: nothing changes but the time and the outcome.
  Commit("version.txt", "v5", "第五版");
  EXPECT_EQ(RunApp({m_lib.string()}, false), 1);
  EXPECT_EQ(ReadFile(m_lib / "version.txt"), "v4");
  EXPECT_EQ(CFetcherApp::ReadSettings(m_ini.string()).svnRevision, 5);

  // The program itself, check only: exit 1, nothing written but "lasttime" and "NeedUpdate".
  const auto before = Snapshot(m_lib);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (!freopen("/dev/null", "r", stdin))
      _exit(99);
    execl(LIBFETCHER_PATH, LIBFETCHER_PATH, m_lib.c_str(), "-OnlyCheck", static_cast<char*>(nullptr));
    _exit(98);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  auto after = Snapshot(m_lib);
  after.erase("LibFetcher/config.ini");
  auto expected = before;
  expected.erase("LibFetcher/config.ini");
  EXPECT_EQ(after, expected);
  const SFetcherSettings s2 = CFetcherApp::ReadSettings(m_ini.string());
  EXPECT_EQ(s2.svnRevision, 5);
  EXPECT_EQ(s2.lastSvn, m_url);
  EXPECT_NE(ReadFile(m_ini).find("NeedUpdate=1"), std::string::npos);
}

// A checkout whose client fails after writing some of it leaves the library byte for byte.
TEST_F(FetcherRepository, FailedCheckoutLeavesTheLibraryAsItWas) {
  WriteFile(m_dir.Path() / "bin" / "svn",
            "#!/bin/sh\nif [ \"$1\" = co ]; then svn \"$@\"; echo 'svn: E000001: interrupted' >&2; exit 1; fi\n"
            "exec svn \"$@\"\n",
            true);
  // The client beside the program: it runs the real one (found on the search path) and fails.
  const auto before = Snapshot(m_lib);
  EXPECT_EQ(RunApp({m_lib.string()}), 1);
  EXPECT_FALSE(m_ui->lines.empty());
  auto after = Snapshot(m_lib);
  after.erase("LibFetcher/config.ini");
  auto expected = before;
  expected.erase("LibFetcher/config.ini");
  EXPECT_EQ(after, expected);
  EXPECT_TRUE(Leftovers().empty());
  const SFetcherSettings s = CFetcherApp::ReadSettings(m_ini.string());
  EXPECT_EQ(s.lastSvn, "");
  EXPECT_EQ(s.svnRevision, 0);
}

// The first checkout stopped (the process ends there, as a kill would end it) after each step of the
// library swap. Stopped between moving the old library aside and moving the checkout in, there is no
// library folder; the next start puts right what the stop left and says so: the old library back,
// byte for byte, or the new one kept, and nothing left beside it. Either way the library is whole.
TEST_F(FetcherRepository, AKillDuringTheSwapIsPutRightAtTheNextStart) {
  const auto installed = Snapshot(m_lib);
  const fs::path lib = m_lib;
  // -2 the checkout made and checked, -1 the user's entries carried in, then the swap's steps.
  for (int stopAt = kLibSwapChecked; stopAt <= kLibSwapJournalRemoved; ++stopAt) {
    SCOPED_TRACE("stop at " + std::to_string(stopAt));
    fs::remove_all(m_lib);
    fs::create_directories(m_lib);
    for (const auto& [name, bytes] : installed) {
      if (bytes == "<dir>")
        fs::create_directories(m_lib / name);
      else
        WriteFile(m_lib / name, bytes);
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      RunApp({lib.string()}, true, [stopAt](int step) {
        if (step == stopAt)
          _exit(0);
      });
      _exit(1); // not stopped
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    if (stopAt == kLibSwapOldAside) {
      EXPECT_FALSE(fs::exists(m_lib)) << "the state the next start must put right";
    }
    // The next start, the update declined: offered again only while the old library is in place;
    // the new one records its revision and address, so nothing is left to offer.
    EXPECT_EQ(RunApp({lib.string()}, false), stopAt <= kLibSwapOldAside ? 1 : 0);
    if (stopAt < kLibSwapJournalRemoved) {
      ASSERT_FALSE(m_ui->lines.empty());
      EXPECT_TRUE(m_ui->lines[0].find("上次构造库更新") != std::string::npos ||
                  m_ui->lines[0].find("已删除上次中断的构造库更新留下的文件夹") != std::string::npos)
          << m_ui->lines[0];
    }
    auto now = Snapshot(m_lib);
    now.erase("LibFetcher/config.ini");
    if (stopAt <= kLibSwapOldAside) {
      auto expected = installed;
      expected.erase("LibFetcher/config.ini");
      EXPECT_EQ(now, expected);
    } else {
      EXPECT_EQ(now["version.txt"], "v3");
      EXPECT_EQ(now["用户/mine.txt"], "user data");
    }
    EXPECT_TRUE(Leftovers().empty());
    EXPECT_TRUE(m_ui->informed.empty()) << "the update was not done";
  }
}

// An update in place stopped (as a kill would stop it) after each step: the working copy's client
// folder copied beside the library, the updated copy checked, the user's entries carried in, then
// the swap's steps. The next start removes what the stop left and leaves the old library byte for
// byte or the updated one with the user's data, and nothing beside it.
TEST_F(FetcherRepository, AKillDuringAnUpdateInPlaceLeavesTheOldLibraryOrTheNewOneWhole) {
  ASSERT_EQ(RunApp({m_lib.string()}), 1);
  ASSERT_EQ(ReadFile(m_lib / "version.txt"), "v3");
  Commit("version.txt", "v4", "第四版");
  const fs::path saved = m_dir.Path() / "outside" / "saved";
  fs::create_directories(saved.parent_path());
  fs::copy(m_lib, saved, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  auto installed = Snapshot(saved);
  installed.erase("LibFetcher/config.ini");
  const fs::path lib = m_lib;
  for (int stopAt = kLibSwapClientFolderCopied; stopAt <= kLibSwapJournalRemoved; ++stopAt) {
    SCOPED_TRACE("stop at " + std::to_string(stopAt));
    fs::remove_all(m_lib);
    fs::copy(saved, m_lib, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      RunApp({lib.string()}, true, [stopAt](int step) {
        if (step == stopAt)
          _exit(0);
      });
      _exit(1); // not stopped
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The next start, the update declined.
    RunApp({lib.string()}, false);
    if (stopAt < kLibSwapJournalRemoved) {
      ASSERT_FALSE(m_ui->lines.empty());
      EXPECT_TRUE(m_ui->lines[0].find("上次构造库更新") != std::string::npos ||
                  m_ui->lines[0].find("已删除上次中断的构造库更新留下的文件夹") != std::string::npos)
          << m_ui->lines[0];
    }
    auto now = Snapshot(m_lib);
    now.erase("LibFetcher/config.ini");
    if (stopAt <= kLibSwapOldAside) {
      EXPECT_EQ(now, installed);
    } else {
      EXPECT_EQ(now["version.txt"], "v4");
      EXPECT_EQ(now["用户/mine.txt"], "user data");
      EXPECT_EQ(now["LibConfigW.ini"], "[x]\nkept=1\n");
    }
    EXPECT_TRUE(Leftovers().empty()) << Leftovers()[0];
    EXPECT_TRUE(m_ui->informed.empty()) << "the update was not done";
  }
}

// "更新已完成!" comes once the update is done - the checkout in place and its revision recorded - and
// never when a step after the client fails.
TEST_F(FetcherRepository, DoneIsSaidOnlyWhenTheLibraryIsInPlace) {
  // A client that checks out but whose revision cannot be read back.
  WriteFile(m_dir.Path() / "bin" / "svn",
            "#!/bin/sh\nif [ \"$1\" = info ] && [ -d \"$2\" ]; then exit 1; fi\n"
            "exec svn \"$@\"\n",
            true);
  {
    MessageBoxRecorder boxes;
    EXPECT_EQ(RunApp({m_lib.string()}), 1);
    for (const MessageBoxCall& b : boxes.Calls())
      EXPECT_EQ(b.text.find("更新已完成"), std::string::npos) << b.text;
    EXPECT_TRUE(m_ui->informed.empty());
    EXPECT_EQ(ReadFile(m_lib / "STRUCTURE.DBF"), "installed");
  }
  fs::remove(m_dir.Path() / "bin" / "svn");
  std::string heldWhenSaid;
  {
    MessageBoxRecorder boxes;
    m_ui = std::make_unique<ScriptedUi>(true);
    m_ui->ui.inform = [&](const std::string& message) {
      m_ui->informed.push_back(message);
      heldWhenSaid = ReadFile(m_lib / "version.txt");
    };
    CFetcherApp app((m_dir.Path() / "bin").string(), m_ui->ui);
    EXPECT_EQ(app.Run({m_lib.string()}), 1);
    for (const MessageBoxCall& b : boxes.Calls())
      EXPECT_EQ(b.text.find("更新已完成"), std::string::npos) << "the wait window says nothing of it: " << b.text;
  }
  EXPECT_EQ(m_ui->informed, std::vector<std::string>{"更新已完成!"});
  EXPECT_EQ(heldWhenSaid, "v3");
}

// The repository's newest revision is no library - emptied, or holding a link to a file outside the
// library - : the first checkout is refused with the reason, the library and the file the link
// leads to stay as they were, nothing is recorded, nothing is left beside the library, and
// "更新已完成!" is not said.
TEST_F(FetcherRepository, ACheckoutThatIsNoLibraryChangesNothing) {
  const fs::path outside = m_dir.Path() / "outside" / "MATERIAL.DBF";
  WriteFile(outside, "outside the library");
  auto installed = Snapshot(m_lib);
  installed.erase("LibFetcher/config.ini");
  struct Case {
    const char* what;
    std::function<void()> commit;
    const char* why;
  };
  const Case cases[] = {
      {"emptied",
       [&] {
         Svn({"rm", (m_wc / "pub").string(), (m_wc / "version.txt").string()});
         Svn({"commit", m_wc.string(), "-m", "清空"});
       },
       "没有材料库和构造库"},
      {"a link outside",
       [&] {
         ASSERT_TRUE(testsupport::MakeLibraryCheckout(m_wc, "v9"));
         fs::remove(m_wc / "pub" / "MATERIAL.DBF");
         fs::create_symlink(outside, m_wc / "pub" / "MATERIAL.DBF");
         Svn({"add", (m_wc / "pub").string(), (m_wc / "version.txt").string()});
         Svn({"commit", m_wc.string(), "-m", "链接"});
       },
       "pub/MATERIAL.DBF 是符号链接"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.commit();
    EXPECT_EQ(RunApp({m_lib.string()}), 1);
    std::string said;
    for (const std::string& line : m_ui->lines)
      said += line + "\n";
    EXPECT_NE(said.find(c.why), std::string::npos) << said;
    EXPECT_NE(said.find("构造库未改动"), std::string::npos) << said;
    auto now = Snapshot(m_lib);
    now.erase("LibFetcher/config.ini");
    EXPECT_EQ(now, installed);
    EXPECT_EQ(ReadFile(outside), "outside the library");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(outside)));
    EXPECT_TRUE(Leftovers().empty()) << Leftovers()[0];
    EXPECT_TRUE(m_ui->informed.empty());
    const SFetcherSettings s = CFetcherApp::ReadSettings(m_ini.string());
    EXPECT_EQ(s.lastSvn, "");
    EXPECT_EQ(s.svnRevision, 0);
  }
}

// The repository's newest revision holds links to a file and a folder outside the library: the first
// checkout is refused, and its removal is stopped, as a kill would stop it, once its ".svn" is gone.
// The folder left beside the library is the updater's own, which its side record says: the next start
// removes it (links removed, never followed) and says so, and nothing is left beside the library (it
// was once kept at every later start as "the user's"). What the links led to stays as it was.
TEST_F(FetcherRepository, AKillWhileARefusedCheckoutIsRemovedLeavesNothingAtTheNextStart) {
  const fs::path outside = m_dir.Path() / "outside";
  WriteFile(outside / "MATERIAL.DBF", "outside the library");
  ASSERT_TRUE(testsupport::MakeLibraryCheckout(m_wc, "v9"));
  fs::create_symlink(outside / "MATERIAL.DBF", m_wc / "pub" / "MATERIAL.DBF.link");
  fs::create_symlink(outside, m_wc / "pub" / "图片");
  Svn({"add", (m_wc / "pub" / "MATERIAL.DBF.link").string(), (m_wc / "pub" / "图片").string()});
  Svn({"commit", m_wc.string(), "-m", "链接"});
  auto installed = Snapshot(m_lib);
  installed.erase("LibFetcher/config.ini");

  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    RunApp({m_lib.string()}, true, [](int step) {
      if (step == kLibSwapRefusedClientFolderRemoved)
        _exit(0);
    });
    _exit(1); // not stopped
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the checkout was not refused";
  std::vector<std::string> sides;
  for (const std::string& name : Leftovers())
    if (name.rfind(".newSTRUCTLIB.checkout.", 0) == 0)
      sides.push_back(name);
  ASSERT_EQ(sides.size(), 1u) << "the state the next start must put right";
  ASSERT_FALSE(fs::exists(m_dir.Path() / sides[0] / ".svn"));
  ASSERT_TRUE(fs::is_symlink(m_dir.Path() / sides[0] / "pub" / "图片"));

  RunApp({m_lib.string()}, false);
  std::string said;
  for (const std::string& line : m_ui->lines)
    said += line + "\n";
  EXPECT_NE(said.find("已删除上次中断的构造库更新留下的文件夹：" + sides[0]), std::string::npos) << said;
  EXPECT_EQ(said.find("已保留"), std::string::npos) << said;
  EXPECT_TRUE(Leftovers().empty()) << Leftovers()[0];
  auto now = Snapshot(m_lib);
  now.erase("LibFetcher/config.ini");
  EXPECT_EQ(now, installed);
  EXPECT_EQ(ReadFile(outside / "MATERIAL.DBF"), "outside the library");
}

// A swap journal beside the library that names a sibling folder of the user's (or anything but the
// updater's side folders) is refused at the start: said, nothing checked, nothing moved or removed.
// Folders the user made under the names of side folders (old or new ones) are kept through a whole
// update, and said to be kept.
TEST_F(FetcherRepository, ForeignJournalsAreRefusedAndTheUsersFoldersKept) {
  for (const char* name : {"newSTRUCTLIB2", "newSTRUCTLIB.none", "newSTRUCTLIB.old", "newSTRUCTLIB.checkout", ".newSTRUCTLIB.old.Ab3dE9"})
    WriteFile(m_dir.Path() / name / "keep.txt", std::string("the user's ") + name);
  const fs::path journal = m_dir.Path() / ".newSTRUCTLIB.swap";
  auto everything = [&] {
    auto all = Snapshot(m_dir.Path());
    std::erase_if(all, [](const auto& e) { return e.first.rfind("repo", 0) == 0 || e.first.rfind("wc", 0) == 0; });
    return all;
  };
  for (const char* text : {"newSTRUCTLIB.none\nnewSTRUCTLIB2\n", "newSTRUCTLIB2\n.newSTRUCTLIB.old.x\n"}) {
    SCOPED_TRACE(text);
    WriteFile(journal, text);
    const auto before = everything();
    EXPECT_EQ(RunApp({m_lib.string()}), 0);
    ASSERT_FALSE(m_ui->lines.empty());
    EXPECT_NE(m_ui->lines[0].find("已损坏，未作处理"), std::string::npos) << m_ui->lines[0];
    EXPECT_TRUE(m_ui->asked.empty()) << "nothing checked";
    EXPECT_EQ(everything(), before);
  }
  fs::remove(journal);
  EXPECT_EQ(RunApp({m_lib.string()}), 1);
  ASSERT_FALSE(m_ui->lines.empty());
  EXPECT_EQ(m_ui->lines[0], "构造库旁的文件夹 .newSTRUCTLIB.old.Ab3dE9 不是更新程序留下的，已保留。");
  EXPECT_EQ(ReadFile(m_lib / "version.txt"), "v3");
  for (const char* name : {"newSTRUCTLIB2", "newSTRUCTLIB.none", "newSTRUCTLIB.old", "newSTRUCTLIB.checkout", ".newSTRUCTLIB.old.Ab3dE9"})
    EXPECT_EQ(ReadFile(m_dir.Path() / name / "keep.txt"), std::string("the user's ") + name);
}

// A swap journal beside the library naming two side-folder names that no update made - of names only,
// as an earlier version wrote them, or with identities of no folder there - while the library is in
// place: the start acts on nothing and says so (a journal of names only once made it claim a new
// library that never came and remove the user's folders as the old one's leftovers). Nothing is
// checked, the user's folders under those names and the library keep what they hold, and the refused
// journal stays for the user to look at.
TEST_F(FetcherRepository, AJournalTheUpdaterDidNotWriteActsOnNothing) {
  const struct {
    const char* what;
    const char* journal;
    const char* said;
  } cases[] = {
      {"names only", ".newSTRUCTLIB.checkout.user01\n.newSTRUCTLIB.old.user02\n", "只记了文件夹的名字"},
      {"identities of no folder there", ".newSTRUCTLIB.checkout.user01\n.newSTRUCTLIB.old.user02\n1:2\n3:4\n",
       "已不是那次更新所建或移开的"},
  };
  WriteFile(m_dir.Path() / ".newSTRUCTLIB.checkout.user01" / "mine.txt", "the user's checkout");
  WriteFile(m_dir.Path() / ".newSTRUCTLIB.old.user02" / "mine.txt", "the user's old library");
  const fs::path journal = m_dir.Path() / ".newSTRUCTLIB.swap";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(journal, c.journal);
    const auto before = Snapshot(m_dir.Path());
    EXPECT_EQ(RunApp({m_lib.string()}), 0);
    std::string said;
    for (const std::string& line : m_ui->lines)
      said += line + "\n";
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_NE(said.find("都未改动"), std::string::npos) << said;
    EXPECT_EQ(said.find("新的构造库已在"), std::string::npos) << said;
    EXPECT_EQ(said.find("已删除"), std::string::npos) << said;
    EXPECT_TRUE(m_ui->asked.empty()) << "nothing checked";
    EXPECT_EQ(Snapshot(m_dir.Path()), before);
    EXPECT_EQ(ReadFile(m_lib / "STRUCTURE.DBF"), "installed");
  }
}

// The library lies on disk as "newStructLib" and the next start names it "newSTRUCTLIB", as the
// configuration spells it. A first checkout or an update in place is stopped after one step of the
// replacement (a case per step, as a kill would stop it). The next start finds the journal by the
// folder's real name even while the library is moved aside, and leaves the old library whole or the
// new one whole with the user's data; the revision its settings record is the one the client reads
// from the library itself (none for a library that is no working copy yet), and no temporary file is
// left in it or anything beside it.
class FetcherSwapStop : public FetcherRepository, public ::testing::WithParamInterface<std::tuple<bool, int>> {};

TEST_P(FetcherSwapStop, TheNextStartLeavesAWholeLibraryRecordingItsOwnRevision) {
  const auto [inPlace, stopAt] = GetParam();
  const fs::path real = m_dir.Path() / "newStructLib";
  fs::rename(m_lib, real);
  const fs::path ini = real / "LibFetcher" / "config.ini";
  if (inPlace) {
    ASSERT_EQ(RunApp({real.string()}), 1);
    ASSERT_EQ(ReadFile(real / "version.txt"), "v3");
    Commit("version.txt", "v4", "第四版");
  }
  auto installed = Snapshot(real);
  installed.erase("LibFetcher/config.ini");
  const int installedRevision = CFetcherApp::ReadSettings(ini.string()).svnRevision;

  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    RunApp({real.string()}, true, [stop = stopAt](int step) {
      if (step == stop)
        _exit(0);
    });
    _exit(1); // not stopped
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run did not reach the step";
  if (stopAt == kLibSwapOldAside) {
    EXPECT_FALSE(fs::exists(real)) << "the state the next start must put right";
  }

  // The next start, given the configured spelling, the update declined.
  RunApp({m_lib.string()}, false);
  ASSERT_TRUE(fs::is_directory(real)) << (m_ui->lines.empty() ? "" : m_ui->lines[0]);
  EXPECT_FALSE(fs::exists(m_lib));
  auto now = Snapshot(real);
  now.erase("LibFetcher/config.ini");
  const int recorded = CFetcherApp::ReadSettings(ini.string()).svnRevision;
  if (stopAt <= kLibSwapOldAside) {
    EXPECT_EQ(now, installed);
    EXPECT_EQ(recorded, installedRevision);
  } else {
    EXPECT_EQ(now["version.txt"], inPlace ? "v4" : "v3");
    EXPECT_EQ(now["用户/mine.txt"], "user data");
    EXPECT_EQ(now["LibConfigW.ini"], "[x]\nkept=1\n");
  }
  // The revision recorded is the library's own, as the client reads it from the library.
  if (fs::is_directory(real / ".svn")) {
    std::string output;
    ASSERT_EQ(RunAndCapture({"svn", "info", "--show-item", "revision", real.string()}, {}, &output), 0) << output;
    EXPECT_EQ(std::to_string(recorded), output.substr(0, output.find_first_of("\r\n")));
  } else {
    EXPECT_EQ(recorded, 0) << "no revision recorded for a library that is no working copy";
  }
  for (const auto& [name, bytes] : Snapshot(real))
    EXPECT_EQ(name.find(".tmp."), std::string::npos) << name;
  for (const auto& e : fs::directory_iterator(m_dir.Path())) {
    const std::string name = e.path().filename().string();
    EXPECT_TRUE(name == "repo" || name == "wc" || name == "newStructLib" || name == "cfg.xml" || name == "bin") << name;
  }
  EXPECT_TRUE(m_ui->informed.empty()) << "the update was not done";
}

// The same stops with a folder of the library's name in another case beside it ("NEWSTRUCTLIB", the
// user's), the next start given the library's exact name: it recovers the swap by its journal (while
// the library is moved aside, the user's folder is the only folder of the name on disk, and it was
// once taken for the library), and the user's folder stays as it was.
TEST_P(FetcherSwapStop, TheNextStartGivenTheExactNameRecoversBesideAFolderOfItsNameInAnotherCase) {
  const auto [inPlace, stopAt] = GetParam();
  const fs::path real = m_dir.Path() / "newStructLib";
  fs::rename(m_lib, real);
  const fs::path users = m_dir.Path() / "NEWSTRUCTLIB";
  WriteFile(users / "STRUCTURE.DBF", "the user's other library");
  const auto usersBefore = Snapshot(users);
  if (inPlace) {
    ASSERT_EQ(RunApp({real.string()}), 1);
    ASSERT_EQ(ReadFile(real / "version.txt"), "v3");
    Commit("version.txt", "v4", "第四版");
  }
  auto installed = Snapshot(real);
  installed.erase("LibFetcher/config.ini");

  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    RunApp({real.string()}, true, [stop = stopAt](int step) {
      if (step == stop)
        _exit(0);
    });
    _exit(1); // not stopped
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run did not reach the step";

  RunApp({real.string()}, false);
  std::string said;
  for (const std::string& line : m_ui->lines)
    said += line + "\n";
  EXPECT_EQ(said.find("没有构造库的更新地址"), std::string::npos) << said;
  ASSERT_TRUE(fs::is_directory(real)) << said;
  auto now = Snapshot(real);
  now.erase("LibFetcher/config.ini");
  if (stopAt <= kLibSwapOldAside) {
    EXPECT_EQ(now, installed);
  } else {
    EXPECT_EQ(now["version.txt"], inPlace ? "v4" : "v3");
    EXPECT_EQ(now["用户/mine.txt"], "user data");
  }
  EXPECT_EQ(Snapshot(users), usersBefore);
  for (const auto& e : fs::directory_iterator(m_dir.Path())) {
    const std::string name = e.path().filename().string();
    EXPECT_TRUE(name == "repo" || name == "wc" || name == "newStructLib" || name == "NEWSTRUCTLIB" || name == "cfg.xml" ||
                name == "bin")
        << name;
  }
}

std::string SwapStopName(const ::testing::TestParamInfo<std::tuple<bool, int>>& info) {
  static const char* const kSteps[] = {"ClientFolderCopied", "Checked",         "KeptCarried",
                                       "JournalWritten",     "RevisionRecorded", "OldMovedAside",
                                       "NewMovedIn",         "OldRemoved",       "JournalRemoved"};
  return std::string(std::get<0>(info.param) ? "UpdateInPlace" : "FirstCheckout") + "StoppedAfter" +
         kSteps[std::get<1>(info.param) - kLibSwapClientFolderCopied];
}

INSTANTIATE_TEST_SUITE_P(FirstCheckout, FetcherSwapStop,
                         ::testing::Combine(::testing::Values(false),
                                            ::testing::Range(int(kLibSwapChecked), int(kLibSwapJournalRemoved) + 1)),
                         SwapStopName);
INSTANTIATE_TEST_SUITE_P(UpdateInPlace, FetcherSwapStop,
                         ::testing::Combine(::testing::Values(true),
                                            ::testing::Range(int(kLibSwapClientFolderCopied), int(kLibSwapJournalRemoved) + 1)),
                         SwapStopName);

} // namespace FetcherRepositoryCases
