// TwoSessionsHostTest.cpp - two cadhost runs on one project, as two colleagues meet on it: one
// measures the building ("SJTQ", "确定保存") and saves, the other changes the standard ("GCSZ") and
// saves after it, both having opened the project before either saved. The later save merges: both
// exit 0, the project keeps the stored figures and the new standard, and the next check reads the
// shape coefficient. Where both changed the standard differently the later run is refused, says so
// and exits 1, and the project keeps the earlier save. A test plug-in holds a run at a point of its
// script until the test lets it go, so the order is the same on every machine.
#include "OptionsTestSupport.h"

#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using optionstest::TempFolder;

namespace {

const std::string kSessionsData = std::string(VESK_SOURCE_DIR) + "/data";
const char* const kNewStd = "严寒和寒冷区居建2010.std";
const char* const kThirdStd = "居住建筑2021.std";

struct HostRun {
  int status = -1;
  std::string out;
};

// cadhost with the energy model, the project options and the test plug-in, on the sample drawing of
// `dir`, running `script` (and given `options` besides).
HostRun RunSession(const TempFolder& dir, const std::string& name, const std::string& script,
                   const std::string& options = {}) {
  dir.WriteBytes(name + ".scr", script);
  const std::string cmd = "cd '" + dir.Path() + (std::string("' && ") + CADHOST_PATH + " --data '") + kSessionsData +
                          (std::string("' --load EnergyModel,'") + PROJECT_OPTIONS_PLUGIN + "','" + SYNC_PLUGIN + "' '") +
                          dir.File("residential-2storey.dwx") + "' " + options + " --script '" + dir.File(name + ".scr") + "' </dev/null";
  HostRun r;
  r.status = optionstest::RunCommand(cmd, r.out);
  return r;
}

// The script lines that make a run tell it has opened the project and then wait to be let go.
std::string OpenedThenWait(const TempFolder& dir, const std::string& name) {
  return "TPTOUCH\n" + dir.File(name + ".opened") + "\nTPWAITFILE\n" + dir.File(name + ".go") + "\n";
}

bool WaitFor(const std::string& path) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (!fs::exists(path)) {
    if (std::chrono::steady_clock::now() > until)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The second run opens the project and waits; the first runs whole (`between` then looks at what it
// left); then the second goes on.
void SecondAfterFirst(const TempFolder& dir, const std::string& first, const std::string& second, HostRun& a, HostRun& b,
                      const std::function<void()>& between = {}) {
  std::thread held([&] { b = RunSession(dir, "second", OpenedThenWait(dir, "second") + second); });
  ASSERT_TRUE(WaitFor(dir.File("second.opened"))) << "the second run never opened the project";
  a = RunSession(dir, "first", first);
  if (between)
    between();
  dir.WriteBytes("second.go", "go");
  held.join();
}

const std::string kMeasure = "SJTQ\npress 1089\nOK\nQSAVE\n";
std::string ChangeStandard(const char* name) { return std::string("GCSZ\nselect 1089 ") + name + "\nOK\nQSAVE\n"; }

struct SProject {
  std::string standard;
  double shape = 0;
};

SProject ProjectOf(const TempFolder& dir) {
  ScopedAppRoot root(kSessionsData + "/");
  AdsOutCapture quiet;
  TWorkSet ws;
  SProject p;
  if (ws.Open((dir.Path() + "/").c_str(), 0)) {
    p.standard = ws.GetStdName();
    p.shape = ws.m_curEnvSetting.GetBuildingStatData().shapeCoe;
  }
  return p;
}

TEST(TwoSessionsHost, the_later_save_merges_the_earlier_one_whichever_change_comes_first) {
  struct Case {
    const char* what;
    std::string first, second;
  };
  const Case cases[] = {
      {"measured first, the standard changed after", kMeasure, ChangeStandard(kNewStd)},
      {"the standard changed first, measured after", ChangeStandard(kNewStd), kMeasure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    fs::copy((std::string(VESK_SOURCE_DIR) + "/samples/residential"), dir.Path(), fs::copy_options::recursive);
    const SProject before = ProjectOf(dir);
    ASSERT_NE(before.standard, kNewStd);
    HostRun a, b;
    SecondAfterFirst(dir, c.first, c.second, a, b);
    EXPECT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(b.status, 0) << b.out;
    EXPECT_EQ(a.out.find("另一次保存"), std::string::npos) << "nothing to merge for the first\n" << a.out;
    EXPECT_NE(b.out.find("在本次打开之后已被另一次保存（"), std::string::npos) << b.out;
    EXPECT_NE(b.out.find("）改写：已合并，保留那次保存的 "), std::string::npos) << b.out;
    const SProject after = ProjectOf(dir);
    EXPECT_EQ(after.standard, kNewStd);
    EXPECT_GT(after.shape, 0.0) << "the stored figures are kept";
    // The next check reads the stored shape coefficient.
    const HostRun check = RunSession(dir, "check", "TestRep\n");
    EXPECT_EQ(check.out.find("体形系数未计算"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("结论："), std::string::npos) << check.out;
  }
}

TEST(TwoSessionsHost, two_different_standards_refuse_the_later_save_which_exits_1) {
  TempFolder dir;
  fs::copy((std::string(VESK_SOURCE_DIR) + "/samples/residential"), dir.Path(), fs::copy_options::recursive);
  HostRun a, b;
  SecondAfterFirst(dir, ChangeStandard(kNewStd), ChangeStandard(kThirdStd), a, b);
  EXPECT_EQ(a.status, 0) << a.out;
  EXPECT_EQ(b.status, 1) << b.out;
  EXPECT_NE(b.out.find("两次都改了 节能标准，改得不同，本次保存未写入"), std::string::npos) << b.out;
  EXPECT_EQ(ProjectOf(dir).standard, kNewStd) << "the earlier save stays whole";
}

// Each run changes the drawing by inserting a drawing file of its own (its block, named after the
// file, tells whose change the saved drawing holds) or changes only the standard. The later QSAVE
// meets the earlier one's drawing on disk: when that holds anything this run would not write (the
// other's insert), the save is refused naming the other save, writes nothing of its set (the drawing
// and the project file stay the earlier save's byte for byte), the run exits 1, and its drawing,
// still in memory, goes whole to another folder by SAVEAS. When the earlier save wrote the very
// drawing this run opened (it changed only the standard), nothing of it is lost: the later save goes
// on and merges the project file.
TEST(TwoSessionsHost, a_drawing_saved_by_another_run_is_never_replaced_by_a_later_save) {
  const std::string part = std::string(VESK_SOURCE_DIR) + "/tests/host/cases/fixtures/selection.dwx";
  struct Case {
    const char* what;
    const char* firstWing;  // the block the first run inserts; null: it changes the standard only
    const char* secondWing; // likewise the second, the later to save
    bool secondRefused;
  };
  const Case cases[] = {
      {"both change the drawing", "东翼", "西翼", true},
      {"both change the drawing, the other wings", "西翼", "东翼", true},
      {"the earlier changes the drawing, the later only the standard", "东翼", nullptr, true},
      {"the earlier changes only the standard, the later the drawing", nullptr, "西翼", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    fs::copy((std::string(VESK_SOURCE_DIR) + "/samples/residential"), dir.Path(), fs::copy_options::recursive);
    fs::create_directories(dir.File("elsewhere"));
    const auto script = [&](const char* wing, const char* standard) {
      if (!wing)
        return ChangeStandard(standard);
      const std::string file = dir.File(std::string(wing) + ".dwx");
      fs::copy_file(part, file, fs::copy_options::overwrite_existing);
      return "-INSERT\n" + file + "\n0,0\n\n\n\nQSAVE\n";
    };
    const std::string drawing = dir.File("residential-2storey.dwx");
    const std::string project = dir.File("qel_workset.ws");
    const std::string copy = dir.File("elsewhere/residential-2storey.dwx");
    HostRun a, b;
    std::string firstDrawing, firstProject;
    SecondAfterFirst(dir, script(c.firstWing, kNewStd),
                     script(c.secondWing, kThirdStd) + "SAVEAS\n" + copy + "\n", a, b, [&] {
                       firstDrawing = optionstest::ReadText(drawing);
                       firstProject = optionstest::ReadText(project);
                     });
    EXPECT_EQ(a.status, 0) << a.out;
    if (c.firstWing)
      EXPECT_NE(firstDrawing.find(c.firstWing), std::string::npos) << "the first run's insert is saved";
    // The second run's drawing went whole to another folder, whatever became of its QSAVE.
    const std::string saved = optionstest::ReadText(copy);
    if (c.secondWing)
      EXPECT_NE(saved.find(c.secondWing), std::string::npos) << b.out;
    else
      EXPECT_NE(saved.find("<dwx"), std::string::npos) << b.out;
    if (c.secondRefused) {
      EXPECT_EQ(b.status, 1) << b.out;
      EXPECT_NE(b.out.find("保存失败：图形文件 " + drawing + " 在本次打开之后已被其他会话保存（"), std::string::npos)
          << b.out;
      EXPECT_NE(b.out.find("本次保存未写入，与它一同保存的文件也未写入；本图仍在内存中，请用 SAVEAS 另存为其他文件名"),
                std::string::npos)
          << b.out;
      EXPECT_EQ(optionstest::ReadText(drawing), firstDrawing) << "the earlier save's drawing, byte for byte";
      EXPECT_EQ(optionstest::ReadText(project), firstProject) << "nothing of the refused save's set is written";
    } else {
      EXPECT_EQ(b.status, 0) << b.out;
      EXPECT_NE(optionstest::ReadText(drawing).find(c.secondWing), std::string::npos);
      EXPECT_EQ(ProjectOf(dir).standard, kNewStd) << "the earlier run's standard is merged\n" << b.out;
    }
  }
}

// A program other than the suite copies another drawing over the project's (in place, as a copy
// does) while a run has it open; the run's save at its end (--save) meets it like another session's
// save: refused and named, the copy kept byte for byte, the run exits 1.
TEST(TwoSessionsHost, a_drawing_copied_over_by_another_program_is_kept_by_the_save_at_the_end_of_a_run) {
  TempFolder dir;
  fs::copy((std::string(VESK_SOURCE_DIR) + "/samples/residential"), dir.Path(), fs::copy_options::recursive);
  const std::string drawing = dir.File("residential-2storey.dwx");
  const std::string copied = optionstest::ReadText(std::string(VESK_SOURCE_DIR) + "/tests/host/cases/fixtures/selection.dwx");
  const std::string project = optionstest::ReadText(dir.File("qel_workset.ws"));
  HostRun run;
  std::thread held([&] {
    run = RunSession(dir, "held", OpenedThenWait(dir, "held") + "-INSERT\n" + drawing + "\n0,0\n\n\n\n", "--save");
  });
  ASSERT_TRUE(WaitFor(dir.File("held.opened"))) << "the run never opened the project";
  {
    std::ofstream over(drawing, std::ios::binary | std::ios::trunc);
    over << copied;
  }
  dir.WriteBytes("held.go", "go");
  held.join();
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("保存失败: 图形文件 " + drawing + " 在本次打开之后已被其他会话保存（"), std::string::npos) << run.out;
  EXPECT_EQ(optionstest::ReadText(drawing), copied);
  EXPECT_EQ(optionstest::ReadText(dir.File("qel_workset.ws")), project);
}

} // namespace
