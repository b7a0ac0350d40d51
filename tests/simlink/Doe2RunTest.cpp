// Doe2RunTest.cpp - the DOE-2 program run with the program double (FakeDoe2) in place of the
// programs: what is staged for each program, what comes back beside the input file, what is left
// after success, failure and cancel; the batch file from its template, and the values it refuses.
#include "Doe2RunSupport.h"

#include "simlink/Doe2Run.h"

#include "settings/CEGlobalSetting.h"

#include "ui/CDialog.h"
#include "ui/CUiAction.h"
#include "ui/CUiResponder.h"

#include <chrono>
#include <thread>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string kDoe2RunReports = std::string(VESK_SOURCE_DIR) + "/tests/simlink/reports/";

class Doe2Run : public Doe2RunFixture {
protected:
  Doe2Run() {
    inp = Project("样例工程.inp");
    WriteFileAtomic(inp, "INPUT FILE OF THE RUN\r\n");
  }
  // The double's script of a run where both programs succeed.
  std::string GoodRun(const std::string& extra = {}) {
    WriteFileAtomic(m_root.Path() + "/bdl-output.txt", "PROCESSED INPUT\r\n");
    return "doebdl.output=" + m_root.Path() + "/bdl-output.txt\n" + "doebdl.input=" + m_root.Path() +
           "/seen-input.txt\n" + "doesim.output=" + kDoe2RunReports + "full.out\n" + "doesim.weather=" + m_root.Path() +
           "/seen-weather.txt\n" + "doesim.hrpsys=HOURLY\n" + "doesim.log=RUN LOG\n" + extra;
  }
  std::string Read(const std::string& path) {
    std::string text;
    ReadFileBytes(path, text);
    return text;
  }
  // Only what the run leaves in the project folder (the double's own files are set apart).
  std::set<std::string> Left() {
    std::set<std::string> names = ProjectFiles();
    for (const char* own : {"bdl-output.txt", "seen-input.txt", "seen-weather.txt", "doebdl.pid"})
      names.erase(own);
    return names;
  }
  std::string inp;
};

// The hourly system data switch of the installation, put back afterwards.
class ScopedHourlyFromBin {
public:
  explicit ScopedHourlyFromBin(bool on) : m_saved(veskSet.GetReadSysHourlyDataFromBin()) {
    veskSet.SetReadSysHourlyDataFromBin(on);
  }
  ~ScopedHourlyFromBin() { veskSet.SetReadSysHourlyDataFromBin(m_saved); }

private:
  bool m_saved;
};

TEST_F(Doe2Run, both_programs_run_on_their_staged_files_and_the_outputs_come_back) {
  ws.SetEnType(35); // the hourly data are read from the binary file only for this energy kind
  ScopedHourlyFromBin hourly(true);
  Control(GoodRun());
  ASSERT_TRUE(doe2.RunDirect()) << out.Text();
  EXPECT_EQ(Recorded(), "doebdl: BDLKEY.TMP BDLLIB.TMP INPUT2.TMP W4LIB.TMP\n"
                        "doesim: BDLKEY.TMP BDLLIB.TMP HDRFIL.TMP W4LIB.TMP WEATHR.TMP\n");
  EXPECT_EQ(Read(Project("seen-input.txt")), "INPUT FILE OF THE RUN\r\n");
  EXPECT_EQ(Read(Project("seen-weather.txt")), std::string("BEIJING weather\0\x01", 17)) << "the pack's record";
  EXPECT_EQ(doe2.m_strReportFile, Project("样例工程.out"));
  EXPECT_EQ(Read(Project("样例工程.out")), Read(kDoe2RunReports + "full.out"));
  EXPECT_EQ(Read(Project("样例工程.bdl")), "PROCESSED INPUT\r\n");
  EXPECT_EQ(Read(Project("样例工程.out.HrpSysBin")), "HOURLY");
  EXPECT_EQ(Read(Project("样例工程.log")), "RUN LOG");
  EXPECT_EQ(Left(), (std::set<std::string>{"样例工程.inp", "样例工程.bdl", "样例工程.out", "样例工程.out.HrpSysBin",
                                           "样例工程.log"}))
      << "the work folder and its scratch files are gone";
  EXPECT_EQ(out.Text(), "");
}

TEST_F(Doe2Run, a_failed_input_processor_skips_the_simulation_and_still_cleans_up) {
  Control(GoodRun("doebdl.exit=1\n"));
  doe2.m_strReportFile = "earlier.out";
  EXPECT_FALSE(doe2.RunDirect());
  EXPECT_EQ(Recorded(), "doebdl: BDLKEY.TMP BDLLIB.TMP INPUT2.TMP W4LIB.TMP\n") << "doesim never ran";
  EXPECT_EQ(doe2.m_strReportFile, "earlier.out") << "no report of this run";
  // Its processed input stays beside the input file; no report, no work folder.
  EXPECT_EQ(Left(), (std::set<std::string>{"样例工程.inp", "样例工程.bdl"}));
}

TEST_F(Doe2Run, with_the_hourly_switch_off_an_old_hourly_file_stays) {
  WriteFileAtomic(Project("样例工程.out.HrpSysBin"), "OLD HOURS");
  Control(GoodRun());
  ASSERT_TRUE(doe2.RunDirect()) << out.Text();
  EXPECT_EQ(Read(Project("样例工程.out.HrpSysBin")), "OLD HOURS");
  EXPECT_EQ(Left().count("VeskDoeProj.tmp/"), 0u);
}

TEST_F(Doe2Run, a_failed_staging_copy_leaves_nothing_behind) {
  fs::remove(exe / "W4LIB.DAT");
  Control(GoodRun());
  EXPECT_FALSE(doe2.RunDirect());
  EXPECT_EQ(Recorded(), "") << "no program ran";
  EXPECT_EQ(Left(), (std::set<std::string>{"样例工程.inp"})) << "staged files and the folder removed";
}

TEST_F(Doe2Run, a_missing_program_is_named_before_anything_is_staged) {
  fs::remove(exe / "doesim.exe");
  Control(GoodRun());
  EXPECT_FALSE(doe2.RunDirect());
  EXPECT_EQ(out.Text(), "\n找不到DOE-2程序：" + (exe / "doesim.exe").string());
  EXPECT_EQ(Recorded(), "");
  EXPECT_EQ(Left(), (std::set<std::string>{"样例工程.inp"}));
}

TEST_F(Doe2Run, a_weather_record_missing_from_the_pack_fails_with_its_name) {
  ws.m_curEnvSetting.GetQXCS().m_sText[CQxcsItem::T_DOE2FILE] = "NOWHERE";
  Control(GoodRun());
  EXPECT_FALSE(doe2.RunDirect());
  EXPECT_EQ(out.Text(), "\n加载气象数据失败：NOWHERE.bin");
  EXPECT_EQ(Recorded(), "");
  EXPECT_EQ(Left(), (std::set<std::string>{"样例工程.inp"}));
}

TEST_F(Doe2Run, a_beijing_evaluation_run_uses_the_beijing_evaluation_weather) {
  EXPECT_EQ(GetDoe2WeatherFile(), "BEIJING.bin");
  g_bDoe2Evaluation = true;
  EXPECT_EQ(GetDoe2WeatherFile(), "BJ_BEIJING.bin");
  Control(GoodRun());
  ASSERT_TRUE(doe2.RunDirect()) << out.Text();
  EXPECT_EQ(Read(Project("seen-weather.txt")), std::string("BJ_BEIJING weather\0\x02", 20));
}

// Answers Cancel once the program double has started (its process id file is there).
class CancelWhenRunning : public CUiResponder {
public:
  explicit CancelWhenRunning(std::string pidFile) : m_pidFile(std::move(pidFile)) {}
  bool NextAction(CDialog&, CUiAction& action) override {
    for (int i = 0; i < 1000 && !fs::exists(m_pidFile); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    action.verb = "cancel";
    action.line = "Cancel";
    return true;
  }
  int AnswerMessageBox(const MessageBoxCall&, bool&) override { return IDOK; }
  bool AnswerFileDialog(CFileDialogRequest&) override { return false; }

private:
  std::string m_pidFile;
};

TEST_F(Doe2Run, cancel_kills_the_running_program_reaps_it_and_removes_the_staging) {
  const std::string pidFile = Project("doebdl.pid");
  Control(GoodRun("doebdl.hang=1\ndoebdl.pidfile=" + pidFile + "\n"));
  CancelWhenRunning cancel(pidFile);
  {
    CUiResponderScope scope(&cancel);
    EXPECT_FALSE(doe2.RunDirect());
  }
  const pid_t pid = std::atoi(Read(pidFile).c_str());
  ASSERT_GT(pid, 0);
  EXPECT_NE(::access(("/proc/" + std::to_string(pid)).c_str(), F_OK), 0) << "killed and waited for: no zombie";
  EXPECT_EQ(Left(), (std::set<std::string>{"样例工程.inp"}));
}

TEST(Doe2Batch, placeholders_are_replaced_everywhere_and_values_are_not_searched_again) {
  SDoe2BatchValues v{"/w/", "/d/", "W.bin", "", "/p/", "[ProjectName]x"};
  EXPECT_EQ(FillBatchLine("cd [C:\\PrjDir\\] && run [ProjectName] [ProjectName]", v),
            "cd /p/ && run [ProjectName]x [ProjectName]x");
  EXPECT_EQ(FillBatchLine("[C:][C:\\Ostreva\\VESK2006\\Doe2.1E\\]EXE [C:\\Ostreva\\VESK2006\\Doe2.1E\\Weather\\][BEIJITY3.BIN]", v),
            "/d/EXE /w/W.bin");
  struct Case {
    const char* value;
    const char* found;
  };
  const Case cases[] = {{"plain name 1", ""}, {"a\"b", "\""}, {"a&b", "&"}, {"a|b", "|"}, {"a<b", "<"}, {"a>b", ">"},
                        {"a^b", "^"},         {"50%", "%"},     {"a;b", ";"}, {"$HOME", "$"}, {"`id`", "`"},
                        {"a\nb", "\\n"},      {"工程", ""}};
  for (const Case& c : cases)
    EXPECT_EQ(FindBatchSpecialChar(c.value), c.found) << c.value;
}

class Doe2BatchRun : public Doe2Run {
protected:
  Doe2BatchRun() {
    ws.m_curEnvSetting.SetPrjName("Batch");
    WriteFileAtomic(Project("Batch.inp"), "INPUT\r\n");
    // A loose weather file in the project's weather folder: the direct run leaves it to the batch.
    fs::create_directories(Project("WEATHER"));
    WriteFileAtomic(Project("WEATHER/BEIJING.bin"), "LOOSE WEATHER");
  }
  void Template(const std::string& text) { m_root.Write("sys/Doe21ERun.BAT", text); }
};

TEST_F(Doe2BatchRun, the_batch_file_from_its_template_runs_when_a_loose_weather_file_lies_in_the_project) {
  Template("echo [ProjectName] [ProjectName] > \"[C:\\PrjDir\\]ran.txt\"\n"
           "cat \"[C:\\Ostreva\\VESK2006\\Doe2.1E\\Weather\\][BEIJITY3.BIN]\" >> \"[C:\\PrjDir\\]ran.txt\"\n"
           "cp \"[C:\\PrjDir\\][ProjectName].inp\" \"[C:\\PrjDir\\][ProjectName].out\"\n");
  EXPECT_FALSE(doe2.RunDirect()) << "the loose file is the batch run's";
  EXPECT_EQ(out.Text(), "");
  ASSERT_TRUE(doe2.RunBatch()) << out.Text();
  EXPECT_EQ(Read(Project("ran.txt")), "Batch Batch\nLOOSE WEATHER");
  EXPECT_EQ(doe2.m_strReportFile, Project("Batch.out"));
  EXPECT_EQ(Read(Project("Batch.out")), "INPUT\r\n");
  EXPECT_TRUE(fs::exists(Project("Batch.bat"))) << "the batch file stays beside the input";
  EXPECT_EQ(Recorded(), "");
}

TEST_F(Doe2BatchRun, failures_of_the_batch_road_are_reported) {
  // No template.
  EXPECT_FALSE(doe2.RunBatch());
  EXPECT_EQ(out.Text(), "\n无法打开模板文件" + ResolvePath("sys\\Doe21ERun.BAT") + "!");
  // A failing batch file.
  out.Clear();
  Template("exit 3\n");
  EXPECT_FALSE(doe2.RunBatch());
  EXPECT_EQ(out.Text(), "\n运行DOE2批处理文件出错！");
  // A project name a command interpreter would read as a command: refused, nothing written or run.
  out.Clear();
  fs::remove(Project("Batch.bat"));
  Template("echo [ProjectName] > \"[C:\\PrjDir\\]injected.txt\"\n");
  ws.m_curEnvSetting.SetPrjName("A&touch pwned");
  EXPECT_FALSE(doe2.RunBatch());
  EXPECT_NE(out.Text().find("特殊字符“&”"), std::string::npos) << out.Text();
  EXPECT_FALSE(fs::exists(Project("injected.txt")));
  EXPECT_FALSE(fs::exists(Project("pwned")));
  EXPECT_EQ(Left().count("A&touch pwned.bat"), 0u);
}

} // namespace
