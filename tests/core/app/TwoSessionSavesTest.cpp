// TwoSessionSavesTest.cpp - two sessions (two processes) on one project, their saves interleaved at
// every step: one stores the building's figures, the other changes the standard. Each session is a
// child process of the test with EnergyModel started, opening, changing and saving the drawing when
// the test says so; a save can be held after any of its steps (staging each file, writing the
// journal, each rename, removing the journal) while the other session opens or saves. Whatever the
// order, a save that reports success has its change in the project file afterwards: both changes
// are kept, or the later save is refused and says why - never one lost by a save that succeeded.
#include "app/CDocWorkSetMap.h"
#include "app/CurWorkSet.h"
#include "app/SettingsLink.h"
#include "core/app/AppTestUtil.h"
#include "core/settings/SettingsTestUtil.h"
#include "support/ScopedGlobals.h"

#include "settings/CCurEnvSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "cad/AcApDocManager.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbLine.h"
#include "cad/AcRxEntry.h"

#include "draftkernel/DrawingSpace.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId);

namespace {

namespace fs = std::filesystem;

// The two changes: the figures "SJTQ" stores, and another standard as "GCSZ" sets it.
constexpr double kShape = 0.417;
void StoreFigures(TWorkSet& ws) {
  CCurEnvSetting::BuildingStatData stat = ws.m_curEnvSetting.GetBuildingStatData();
  stat.buildingArea = 321.5;
  stat.extSurfArea = 500.25;
  stat.volume = 1200.5;
  stat.shapeCoe = kShape;
  ws.m_curEnvSetting.SetBuildingStatData(stat);
}
void ChangeStandard(TWorkSet& ws, const char* name) { ws.SetStdName(name); }

// A session: a child process that opens, changes and saves the drawing line by line as the test
// tells it ("open", "change", "save"; while a save runs the child writes "step" after each step and
// waits for "next"), answering each with a line ("opened", "changed", "saved 1|0 <what it said>").
class Session {
public:
  Session(const std::string& drawing, std::function<void(TWorkSet&)> change) {
    int down[2], up[2];
    if (::pipe(down) != 0 || ::pipe(up) != 0) {
      ADD_FAILURE() << "no pipes";
      return;
    }
    std::fflush(nullptr);
    m_pid = ::fork();
    if (m_pid == 0) {
      ::close(down[1]);
      ::close(up[0]);
      m_in = down[0];
      m_out = up[1];
      Serve(drawing, change);
      ::_exit(0);
    }
    ::close(down[0]);
    ::close(up[1]);
    m_out = down[1];
    m_in = up[0];
  }
  ~Session() {
    if (m_pid > 0) {
      Send("exit");
      int status = 0;
      ::waitpid(m_pid, &status, 0);
    }
    ::close(m_in);
    ::close(m_out);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void Open() { Expect("open", "opened"); }
  void Change() { Expect("change", "changed"); }
  // Starts the save and holds it after step `holdAt` (1 = the drawing staged); 0 holds nothing:
  // the save runs to its end.
  void StartSave(int holdAt) {
    Send("save");
    m_steps = 0;
    m_result.clear();
    Run(holdAt);
  }
  // Lets a held save run to its end.
  void FinishSave() {
    if (!Held())
      return;
    Send("next");
    Run(0);
  }
  // The whole save, nothing held.
  void Save() { StartSave(0); }
  bool Held() const { return m_result.empty(); }
  int Steps() const { return m_steps; }
  // "saved 1 ..." or "saved 0 ...": whether the save reported success, and what it said.
  bool Saved() const { return m_result.rfind("saved 1", 0) == 0; }
  const std::string& Result() const { return m_result; }

private:
  // Answers the save's steps until it ends or reaches step `holdAt`.
  void Run(int holdAt) {
    for (;;) {
      const std::string line = Receive();
      if (line != "step") {
        m_result = line;
        return;
      }
      if (++m_steps == holdAt)
        return;
      Send("next");
    }
  }

  void Send(const std::string& line) {
    const std::string text = line + "\n";
    if (::write(m_out, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
      ADD_FAILURE() << "the session is gone";
  }
  std::string Receive() {
    std::string line;
    for (;;) {
      pollfd p{m_in, POLLIN, 0};
      if (::poll(&p, 1, 120000) <= 0) {
        ADD_FAILURE() << "the session does not answer";
        return "timeout";
      }
      char c = 0;
      if (::read(m_in, &c, 1) != 1)
        return "gone";
      if (c == '\n')
        return line;
      line += c;
    }
  }
  void Expect(const std::string& command, const std::string& answer) {
    Send(command);
    EXPECT_EQ(Receive(), answer) << command;
  }

  // The child's side.
  void Serve(const std::string& drawing, const std::function<void(TWorkSet&)>& change) {
    AdsOutCapture said;
    AcApDocument* doc = nullptr;
    for (;;) {
      const std::string command = Receive();
      if (command == "open") {
        std::string error;
        doc = acDocManager->openDocument(drawing, error);
        Send(doc ? "opened" : "not opened: " + error);
      } else if (command == "change") {
        TWorkSet* ws = doc ? FindDocWorkSet(doc) : nullptr;
        if (ws)
          change(*ws);
        Send(ws ? "changed" : "no working set");
      } else if (command == "save") {
        acDocManager->setSaveStepHook([this] {
          Send("step");
          Receive(); // "next"
        });
        std::string error;
        const bool ok = doc && acDocManager->saveDocument(doc, error);
        acDocManager->setSaveStepHook(nullptr);
        std::string text = said.Text() + " " + error;
        std::replace(text.begin(), text.end(), '\n', ' ');
        Send(std::string("saved ") + (ok ? "1 " : "0 ") + text);
      } else {
        return;
      }
    }
  }

  pid_t m_pid = -1;
  int m_in = -1, m_out = -1;
  int m_steps = 0;
  std::string m_result;
};

// EnergyModel started in a private installation (each session forks from it), with the project
// folder made by a first save.
class TwoSessions : public ::testing::Test {
protected:
  ScopedValue<SBalcFixup> m_fixup{g_BalcFixup, SBalcFixup()};
  void SetUp() override {
    AdsOutCapture quiet;
    acrxEntryPoint(AcRx::kInitAppMsg, &m_appId);
    fs::create_directories(m_scratch.Path() + "P");
    AcApDocument* doc = acDocManager->newDocument();
    std::string error;
    ASSERT_TRUE(acDocManager->saveDocumentAs(doc, m_drawing, error)) << error;
    FindDocWorkSet(doc)->SetStdName("old.std");
    ASSERT_TRUE(acDocManager->saveDocument(doc, error)) << error;
    acDocManager->closeDocument(doc);
    for (const auto& e : fs::directory_iterator(m_folder))
      m_start[e.path().filename().string()] = FileText(e.path().string());
  }
  void TearDown() override {
    AdsOutCapture quiet;
    acrxEntryPoint(AcRx::kUnloadAppMsg, &m_appId);
  }
  // The project folder back as the first save left it.
  void Restore() {
    for (const auto& e : fs::directory_iterator(m_folder))
      fs::remove(e.path());
    for (const auto& [name, bytes] : m_start)
      ASSERT_TRUE(WriteFileAtomic(m_folder + name, bytes));
  }
  static std::string FileText(const std::string& path) {
    std::string bytes;
    return ReadFileBytes(path, bytes) ? bytes : std::string("<missing>");
  }
  // The project file as the next session reads it.
  void ReadProject(TWorkSet& ws) {
    AdsOutCapture quiet;
    ASSERT_TRUE(ws.Open(m_folder.c_str(), 0));
  }

  TempInstall m_root;
  CActivationReloadScope m_reloads;
  ScopedProvider<ISettingsContext> m_link{g_SettingsContext, &CoreSettingsLink()};
  CScratchFolder m_scratch;
  const std::string m_folder = m_scratch.Path() + "P/";
  const std::string m_drawing = m_folder + "plan.dwx";
  std::map<std::string, std::string> m_start;
  int m_appId = 0;
};

// The steps of a save of the drawing with its project: the drawing, the backup and the project file
// staged, the journal written, the three renames, the journal removed.
constexpr int kSaveSteps = 8;

// The session storing figures ("figures") and the one changing the standard ("standard") meet in
// every order: one's save held after each of its steps while the other saves (refused while the
// folder is locked, then merged when saved again), or while the other opens the project (which then
// saves after it); the other's whole save before or after. Both changes end in the project file,
// and every save that reported success is among them.
TEST_F(TwoSessions, both_changes_are_kept_whatever_the_order_of_their_saves) {
  struct Order {
    std::string what;
    std::function<void(Session& first, Session& second)> run;
  };
  std::vector<Order> orders;
  orders.push_back({"the second saves before the first", [](Session& a, Session& b) {
                      a.Open(), b.Open(), a.Change(), b.Change();
                      b.Save();
                      a.Save();
                    }});
  orders.push_back({"the second saves after the first (the lock just let go)", [](Session& a, Session& b) {
                      a.Open(), b.Open(), a.Change(), b.Change();
                      a.Save();
                      b.Save();
                    }});
  for (int k = 1; k <= kSaveSteps; ++k) {
    orders.push_back({"the second saves while the first is held after step " + std::to_string(k),
                      [k](Session& a, Session& b) {
                        a.Open(), b.Open(), a.Change(), b.Change();
                        a.StartSave(k);
                        EXPECT_TRUE(a.Held()) << a.Result();
                        b.Save();
                        EXPECT_FALSE(b.Saved()) << "the folder is locked: " << b.Result();
                        EXPECT_NE(b.Result().find("正由另一个程序保存"), std::string::npos) << b.Result();
                        a.FinishSave();
                        b.Save(); // again, once the first is done
                      }});
    orders.push_back({"the second opens while the first is held after step " + std::to_string(k),
                      [k](Session& a, Session& b) {
                        a.Open(), a.Change();
                        a.StartSave(k);
                        b.Open();
                        a.FinishSave();
                        b.Change();
                        b.Save();
                      }});
  }
  for (const bool figuresFirst : {true, false}) {
    for (const Order& order : orders) {
      SCOPED_TRACE((figuresFirst ? "figures first, " : "standard first, ") + order.what);
      Restore();
      bool figuresSaved = false, standardSaved = false;
      std::string said;
      {
        Session figures(m_drawing, StoreFigures);
        Session standard(m_drawing, [](TWorkSet& ws) { ChangeStandard(ws, "new.std"); });
        if (figuresFirst)
          order.run(figures, standard);
        else
          order.run(standard, figures);
        figuresSaved = figures.Saved();
        standardSaved = standard.Saved();
        said = figures.Result() + " | " + standard.Result();
      }
      TWorkSet project;
      ReadProject(project);
      EXPECT_TRUE(figuresSaved && standardSaved) << said;
      EXPECT_EQ(project.m_curEnvSetting.GetBuildingStatData().shapeCoe, figuresSaved ? kShape : 0.0) << said;
      EXPECT_EQ(project.GetStdName(), standardSaved ? "new.std" : "old.std") << said;
    }
  }
}

// Both sessions change the standard, differently: the later save cannot keep both and is refused,
// naming the other save and what both changed; the project keeps the earlier save whole.
TEST_F(TwoSessions, the_same_setting_changed_differently_refuses_the_later_save_and_names_the_other) {
  Restore();
  std::string said;
  {
    Session first(m_drawing, [](TWorkSet& ws) { ChangeStandard(ws, "first.std"); });
    Session second(m_drawing, [](TWorkSet& ws) { ChangeStandard(ws, "second.std"); });
    first.Open(), second.Open(), first.Change(), second.Change();
    first.Save();
    second.Save();
    EXPECT_TRUE(first.Saved()) << first.Result();
    EXPECT_FALSE(second.Saved()) << second.Result();
    said = second.Result();
  }
  EXPECT_NE(said.find("项目设置文件 " + m_folder + "qel_workset.ws 在本次打开之后已被另一次保存（"), std::string::npos)
      << said;
  EXPECT_NE(said.find("两次都改了 节能标准，改得不同"), std::string::npos) << said;
  EXPECT_NE(said.find("本次保存未写入"), std::string::npos) << said;
  TWorkSet project;
  ReadProject(project);
  EXPECT_EQ(project.GetStdName(), "first.std");
}

} // namespace

namespace {

// A project whose folder has no settings file yet: both sessions start from the defaults, and the
// later save merges its change into the file the earlier one made.
TEST_F(TwoSessions, a_project_without_a_settings_file_keeps_both_first_saves) {
  Restore();
  fs::remove(m_folder + "qel_workset.ws");
  fs::remove(m_folder + "qel_workset.ws.bak");
  std::string said;
  {
    Session figures(m_drawing, StoreFigures);
    Session standard(m_drawing, [](TWorkSet& ws) { ChangeStandard(ws, "new.std"); });
    figures.Open(), standard.Open(), figures.Change(), standard.Change();
    figures.Save();
    standard.Save();
    EXPECT_TRUE(figures.Saved()) << figures.Result();
    EXPECT_TRUE(standard.Saved()) << standard.Result();
    said = standard.Result();
  }
  EXPECT_NE(said.find("已合并"), std::string::npos) << said;
  TWorkSet project;
  ReadProject(project);
  EXPECT_EQ(project.m_curEnvSetting.GetBuildingStatData().shapeCoe, kShape);
  EXPECT_EQ(project.GetStdName(), "new.std");
}

// A settings file that did not load when both sessions opened the project: the earlier save keeps it
// as ".bad" and writes its project; the later one has nothing to merge with and is refused, so the
// earlier save's project stays whole.
TEST_F(TwoSessions, over_a_settings_file_that_did_not_load_the_later_save_is_refused) {
  Restore();
  ASSERT_TRUE(WriteFileAtomic(m_folder + "qel_workset.ws", "NOT A PROJECT"));
  std::string said;
  {
    Session figures(m_drawing, StoreFigures);
    Session standard(m_drawing, [](TWorkSet& ws) { ChangeStandard(ws, "new.std"); });
    figures.Open(), standard.Open(), figures.Change(), standard.Change();
    figures.Save();
    standard.Save();
    EXPECT_TRUE(figures.Saved()) << figures.Result();
    EXPECT_FALSE(standard.Saved()) << standard.Result();
    said = standard.Result();
  }
  EXPECT_NE(said.find("本次打开时没有读入它可合并的内容"), std::string::npos) << said;
  EXPECT_EQ(FileText(m_folder + "qel_workset.ws.bad"), "NOT A PROJECT");
  TWorkSet project;
  ReadProject(project);
  EXPECT_EQ(project.m_curEnvSetting.GetBuildingStatData().shapeCoe, kShape);
  EXPECT_NE(project.GetStdName(), "new.std");
}

// Both sessions change the drawing itself (each draws a line of a length of its own, which tells
// whose change a saved drawing holds) besides the project, and meet at every step of a save as
// above. Neither drawing can take the other's change: whatever the order, every save that reported
// success has its line in the drawing file afterwards, and a refused save names the other save (or
// the folder's lock) - never one lost by a save that succeeded.
TEST_F(TwoSessions, a_drawing_changed_by_both_is_never_lost_by_a_save_that_succeeded) {
  const auto drawLine = [](double length) {
    return [length](TWorkSet& ws) {
      StoreFigures(ws);
      auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(length, 0, 0));
      AddToModelSpace(line, 1, acdbWorkingDatabase());
    };
  };
  // Lengths (mm) no other number of the drawing shares.
  const struct {
    const char* name;
    double length;
    const char* text;
  } kLines[] = {{"first", 4321.5, "4321.5"}, {"second", 8765.25, "8765.25"}};
  struct Order {
    std::string what;
    std::function<void(Session& first, Session& second)> run;
  };
  std::vector<Order> orders;
  orders.push_back({"one after the other", [](Session& a, Session& b) {
                      a.Open(), b.Open(), a.Change(), b.Change();
                      a.Save();
                      b.Save();
                    }});
  for (int k = 1; k <= kSaveSteps; ++k) {
    orders.push_back({"the second saves while the first is held after step " + std::to_string(k),
                      [k](Session& a, Session& b) {
                        a.Open(), b.Open(), a.Change(), b.Change();
                        a.StartSave(k);
                        b.Save();
                        a.FinishSave();
                        b.Save(); // again, once the first is done
                      }});
    orders.push_back({"the second opens while the first is held after step " + std::to_string(k),
                      [k](Session& a, Session& b) {
                        a.Open(), a.Change();
                        a.StartSave(k);
                        b.Open();
                        a.FinishSave();
                        b.Change();
                        b.Save();
                      }});
  }
  for (const Order& order : orders) {
    SCOPED_TRACE(order.what);
    Restore();
    bool saved[2] = {false, false};
    std::string said[2];
    {
      Session first(m_drawing, drawLine(kLines[0].length));
      Session second(m_drawing, drawLine(kLines[1].length));
      order.run(first, second);
      saved[0] = first.Saved(), saved[1] = second.Saved();
      said[0] = first.Result(), said[1] = second.Result();
    }
    const std::string drawing = FileText(m_drawing);
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(kLines[i].name);
      if (saved[i]) {
        EXPECT_NE(drawing.find(kLines[i].text), std::string::npos) << "a save that succeeded lost its change: " << said[i];
      } else {
        EXPECT_TRUE(said[i].find("在本次打开之后已被其他会话保存") != std::string::npos ||
                    said[i].find("正由另一个程序保存") != std::string::npos)
            << said[i];
      }
    }
    EXPECT_TRUE(saved[0]) << said[0];
  }
}

} // namespace
