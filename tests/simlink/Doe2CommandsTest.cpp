// Doe2CommandsTest.cpp - the DOE-2 commands on copies of the shipped samples with the program double:
// the evaluation prompt and the switches it leaves, the evaluation runs with their summary and the
// 1980s names, the residential options dialog of JJBS, DOE2's stored results, DOE2Trad's rows,
// ExpDoe2's file and the report file the workbook commands take.
#include "Doe2HourlyFixtures.h"
#include "Doe2SampleSession.h"

#include "simlink/CDlgDoe2JjOpt.h"
#include "simlink/Doe2Commands.h"
#include "simlink/Doe2ResultNames.h"

#include "BdlChecker.h"

#include "foundation/SVeskUtil.h"
#include "model/SEnSimulators.h"
#include "office/OfficePrograms.h"
#include "simulation/SimSetupFuncs.h"

#include <algorithm>

#include "cad/EdResponder.h"
#include "cad/EdScriptResponder.h"
#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/StrFormat.h"
#include "draftkernel/DrawingSpace.h"
#include "records/CPrRoom.h"
#include "records/FixedRoomTypes.h"

namespace {

namespace fs = std::filesystem;

// Prompt answers for a scope.
class ScopedAnswers {
public:
  explicit ScopedAnswers(const std::string& lines) : m_script(lines), m_previous(EdSetResponder(&m_script)) {}
  ~ScopedAnswers() { EdSetResponder(m_previous); }
  ScopedAnswers(const ScopedAnswers&) = delete;
  ScopedAnswers& operator=(const ScopedAnswers&) = delete;

private:
  EdScriptResponder m_script;
  EdResponder* m_previous;
};

TEST(Doe2EvaluationPrompt, keywords_in_any_case_choose_the_building) {
  ScopedValue<bool> old{g_bDoe2Bldg1980s, false};
  const struct {
    const char* answer;
    bool before, yes, after;
  } cases[] = {
      {"", false, true, false},     {"N", true, true, false},    {"now", true, true, false},
      {"O", false, true, true},     {"old", false, true, true},  {"OLD", false, true, true},
      {"X", false, false, false},   {"exit", true, false, true}, {"^C", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    g_bDoe2Bldg1980s = c.before;
    AdsOutCapture out;
    ScopedAnswers answers(std::string(c.answer) + "\n");
    EXPECT_EQ(AskEvaluationBuilding(), c.yes);
    EXPECT_EQ(g_bDoe2Bldg1980s, c.after);
    EXPECT_NE(out.Text().find("请选择[当前建筑(N)/80年代建筑(O)/退出(X)]<N>:"), std::string::npos) << out.Text();
  }
}

// A dialog script that also notes the evaluation state and the options shown when the dialog opens.
class OptionsWatcher : public CUiScriptResponder {
public:
  explicit OptionsWatcher(CUiLineSource& lines) : CUiScriptResponder(lines) {}
  void DialogShown(CDialog& dialog) override {
    // The run's waiting dialog comes later; only the options dialog is noted.
    if (&dialog != g_pDoe2JjOpt || shown)
      return CUiScriptResponder::DialogShown(dialog);
    shown = true;
    evaluation = g_bDoe2Evaluation;
    old = g_bDoe2Bldg1980s;
    summerEer = g_pDoe2JjOpt ? g_pDoe2JjOpt->m_strSummerEer : "";
    CUiScriptResponder::DialogShown(dialog);
  }
  bool shown = false, evaluation = false, old = false;
  std::string summerEer;
};

// The residential sample's commands run on a project under JGJ 26-2010 (the sample is under
// JGJ 26-2018): that standard's room-function folder gives the room types these tests read.
constexpr const char* kJgj26Of2010 = "严寒和寒冷区居建2010.std";

class Doe2Commands : public Doe2SampleSession {
protected:
  // Runs a command with prompt answers and dialog lines; the command line's text.
  template <class F> std::string Run(F command, const std::string& prompts, const std::string& dialogs = {}) {
    AdsOutCapture out;
    CUiTextLines lines(dialogs);
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    ScopedAnswers answers(prompts);
    command();
    m_transcript = responder.Transcript();
    return out.Text();
  }
  std::vector<std::string> m_transcript; // dialogs and message boxes of the last Run
  ScopedValue<bool> m_evaluation{g_bDoe2Evaluation, false};
  ScopedValue<bool> m_old{g_bDoe2Bldg1980s, false};
};

TEST_F(Doe2Commands, gjbs_runs_the_chosen_building_and_leaves_both_switches_off) {
  ASSERT_TRUE(Open("public/", "public-small.dwx", 120.5));
  Control("full.out");
  const std::string name = ws.m_curEnvSetting.GetPrjName(1);
  // "X" and a cancel: no run.
  for (const char* answer : {"X", "^C"}) {
    SCOPED_TRACE(answer);
    const std::string out = Run(CmdGjbs, std::string(answer) + "\n");
    EXPECT_EQ(out.find("获取建筑模型"), std::string::npos) << out;
    EXPECT_FALSE(g_bDoe2Evaluation);
    EXPECT_FALSE(g_bDoe2Bldg1980s);
  }
  EXPECT_FALSE(fs::exists(Project(name + ".out")));

  // Enter: the current building; the summary printed and appended after the report.
  std::string out = Run(CmdGjbs, "\n");
  EXPECT_FALSE(g_bDoe2Evaluation);
  EXPECT_FALSE(g_bDoe2Bldg1980s);
  const std::string report = Read(Project(name + ".out"));
  ASSERT_FALSE(report.empty()) << out;
  const std::string fixture = Read(std::string(VESK_SOURCE_DIR) + "/tests/simlink/reports/full.out");
  ASSERT_EQ(report.substr(0, fixture.size()), fixture);
  const std::string appended = report.substr(fixture.size());
  EXPECT_EQ(appended.rfind(Cp936FromUtf8Lossy("\n\n\n\n计算城市:"), 0), 0u) << appended;
  EXPECT_NE(out.find("\n\n计算城市:"), std::string::npos) << out;
  EXPECT_NE(out.find("气象数据文件:BJ_BEIJING.bin\n"), std::string::npos) << "the evaluation's weather: " << out;
  EXPECT_TRUE(fs::exists(Project(ws.m_curEnvSetting.GetPrjName(0) + ".dornres")));

  // "Old" and "o": the 1980s building, its run named so; the switches off afterwards.
  for (const char* answer : {"Old", "o"}) {
    SCOPED_TRACE(answer);
    fs::remove(Project(name + "_80年代.out"));
    out = Run(CmdGjbs, std::string(answer) + "\n");
    EXPECT_FALSE(g_bDoe2Evaluation);
    EXPECT_FALSE(g_bDoe2Bldg1980s);
    EXPECT_TRUE(fs::exists(Project(name + "_80年代.out"))) << out;
    EXPECT_TRUE(fs::exists(Project(name + "_80年代.inp")));
  }
}

TEST_F(Doe2Commands, a_failed_evaluation_run_says_so_and_appends_nothing) {
  ASSERT_TRUE(Open("public/", "public-small.dwx", 120.5));
  std::ofstream(m_control) << "doebdl.exit=1\n";
  const std::string out = Run(CmdGjbs, "\n");
  EXPECT_EQ(FailureLineFaults(out, "\nDOE-2输入处理程序运行出错或被取消："), "") << out;
  EXPECT_EQ(out.find("计算城市"), std::string::npos);
  EXPECT_FALSE(g_bDoe2Evaluation);
}

TEST_F(Doe2Commands, jjbs_shows_the_options_of_the_chosen_building_and_runs_on_ok_only) {
  ASSERT_TRUE(Open("residential/", "residential-2storey.dwx", 150.0, true, kJgj26Of2010));
  Control("full.out");
  const std::string name = ws.m_curEnvSetting.GetPrjName(1);
  struct Case {
    const char* prompt;
    const char* dialog;
    bool old, runs;
    const char* summerEer;
  };
  const Case cases[] = {
      {"\n", "Cancel\n", false, false, "2.8"},
      {"old\n", "Cancel\n", true, false, "1.5"},
      {"N\n", "OK\n", false, true, "2.8"},
      {"O\n", "type 210 1.7\nOK\n", true, true, "1.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prompt) + c.dialog);
    const std::string out = name + (c.old ? "_80年代" : "") + ".out";
    fs::remove(Project(out));
    AdsOutCapture text;
    CUiTextLines lines(c.dialog);
    OptionsWatcher watcher(lines);
    {
      CUiResponderScope scope(&watcher);
      ScopedAnswers answers(c.prompt);
      CmdJjbs();
    }
    ASSERT_TRUE(watcher.shown) << text.Text();
    EXPECT_TRUE(watcher.evaluation);
    EXPECT_EQ(watcher.old, c.old);
    EXPECT_EQ(watcher.summerEer, c.summerEer);
    EXPECT_EQ(fs::exists(Project(out)), c.runs) << text.Text();
    EXPECT_FALSE(g_bDoe2Evaluation);
    EXPECT_FALSE(g_bDoe2Bldg1980s);
    EXPECT_EQ(g_pDoe2JjOpt, nullptr) << "the options live only for the command";
  }
  // "X": no dialog at all.
  CUiTextLines none("");
  OptionsWatcher watcher(none);
  CUiResponderScope scope(&watcher);
  ScopedAnswers answers("X\n");
  AdsOutCapture quiet;
  CmdJjbs();
  EXPECT_FALSE(watcher.shown);
}

TEST_F(Doe2Commands, nxbs_takes_the_run_of_the_project_type) {
  ASSERT_TRUE(Open("residential/", "residential-2storey.dwx", 150.0, true, kJgj26Of2010));
  Control("full.out");
  CUiTextLines lines("Cancel\n");
  OptionsWatcher watcher(lines);
  {
    CUiResponderScope scope(&watcher);
    ScopedAnswers answers("\n");
    AdsOutCapture quiet;
    CmdNxbs();
  }
  EXPECT_TRUE(watcher.shown) << "a residential project: JJBS with its options";
  ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_PUBLIC);
  CUiTextLines lines2("");
  OptionsWatcher public_(lines2);
  CUiResponderScope scope(&public_);
  ScopedAnswers answers("\n");
  AdsOutCapture out;
  CmdNxbs();
  EXPECT_FALSE(public_.shown) << "a public project: GJBS";
  EXPECT_NE(out.Text().find("计算城市"), std::string::npos) << out.Text();
}

TEST_F(Doe2Commands, choose_report_file_takes_the_result_file_or_asks) {
  ASSERT_TRUE(Open("public/", "public-small.dwx", 120.5));
  const std::string design = Project(GetResultName(false) + ".out");
  const std::string other = Project("other.out");
  WriteFileAtomic(other, "report");
  std::string path;
  // No result file: the dialog, answered or cancelled.
  {
    CUiTextLines lines("file " + other + "\n");
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    ASSERT_TRUE(ChooseReportFile(false, path));
    EXPECT_EQ(path, other);
  }
  {
    CUiTextLines lines("file\n");
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    path = "kept";
    EXPECT_FALSE(ChooseReportFile(true, path));
  }
  // The result file present: taken without a dialog.
  WriteFileAtomic(design, "report");
  CUiTextLines lines("");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  ASSERT_TRUE(ChooseReportFile(false, path));
  EXPECT_EQ(path, design);
  EXPECT_TRUE(responder.Transcript().empty());
}

} // namespace

namespace {

// Values placed in full.out: the SS-D totals, MWh (heating negative).
constexpr double kSsdCool = 61.25, kSsdHeat = -47.5;

TEST_F(Doe2Commands, doe2_reports_and_stores_the_results_of_the_report) {
  constexpr double kArea = 120.5;
  ASSERT_TRUE(Open("public/", "public-small.dwx", kArea));
  Control("full.out");
  const std::string out = Run(CmdDoe2, "");
  const CQxcsItemEx& city = ws.m_curEnvSetting.GetQXCS();
  const double cool = kSsdCool * 1000 * city.GetScaleC() / kArea, heat = kSsdHeat * -1000 * city.GetScaleH() / kArea;
  // Read back from the result file the command stored.
  CDoe2 probe;
  SEBuilding building;
  building.SetWorkSet(&ws);
  probe.SetBuilding(&building);
  for (SSimRes::Type t : {SSimRes::Area, SSimRes::EnC, SSimRes::EnC_C, SSimRes::EnC_H})
    probe.m_Results.SetValue(t, -1.0);
  std::string error;
  ASSERT_TRUE(probe.LoadResult(&error)) << error << "\n" << out;
  EXPECT_DOUBLE_EQ(probe.m_Results.GetResult(SSimRes::Area), kArea);
  EXPECT_NEAR(probe.m_Results.GetResult(SSimRes::EnC_C), cool, 1e-6);
  EXPECT_NEAR(probe.m_Results.GetResult(SSimRes::EnC_H), heat, 1e-6);
  EXPECT_NEAR(probe.m_Results.GetResult(SSimRes::EnC), cool + heat, 1e-6);
  EXPECT_NE(out.find(StrFormat("单位面积年耗冷量(kWh/㎡):%.2f", cool)), std::string::npos) << out;

  // A failing program: the run says so and the stored results stay as they were.
  const std::string stored = Read(probe.GetResultFile());
  Control("full.out");
  std::ofstream(m_control, std::ios::app) << "doesim.exit=1\n";
  const std::string failed = Run(CmdDoe2, "");
  EXPECT_EQ(FailureLineFaults(failed, "\nDOE-2模拟程序运行出错或被取消："), "") << failed;
  EXPECT_EQ(Read(probe.GetResultFile()), stored);
}

} // namespace

namespace {

TEST_F(Doe2Commands, doe2trad_prints_each_check_row_and_the_conclusion) {
  // A project of its own under GB 50189-2005, whose performance rule file has a trade-off item.
  ASSERT_TRUE(Open("public/", "public-small.dwx", 120.5, true, "公共建筑2005.std"));
  Control("full.out");
  // The trade-off compares the stored results of both buildings: the design run's, and the same
  // figures for the comparison buildings.
  Run(CmdDoe2, "");
  CDoe2 probe;
  SEBuilding building;
  building.SetWorkSet(&ws);
  probe.SetBuilding(&building);
  const std::string esr = probe.GetResultFile();
  for (const char* suffix : {"_REF", "_BASE"})
    fs::copy_file(esr, esr.substr(0, esr.size() - 4) + suffix + ".esr");
  CDoe2 engine;
  g_EnSimulators.Insert(&engine);
  const std::string out = Run(CmdDoe2Trad, "");
  g_EnSimulators.Remove(&engine);
  const size_t rows = out.find("\n", out.find("获取节能标准"));
  const size_t end = out.find("\n结论：");
  ASSERT_NE(rows, std::string::npos) << out;
  ASSERT_NE(end, std::string::npos) << out;
  const std::vector<std::string> lines = Split(out.substr(rows + 1, end - rows - 1), "\n");
  ASSERT_FALSE(lines.empty()) << out;
  for (const std::string& line : lines)
    EXPECT_EQ(Split(line, " | ").size(), 4u) << "item, value, requirement, conclusion: " << line;
  // The shipped rule file cannot judge the comparison building's envelope yet: marked unknown.
  EXPECT_EQ(out.substr(end), std::string("\n结论：") + SVeskUtil::GetCheckStatus(Vesk::kCheckUnknown)) << out;

  // Without the standard's performance rules: the message box, nothing computed.
  ASSERT_TRUE(WriteFileAtomic(m_data.Path() + "/sys/STD/empty.std", "[其他设置]\n"));
  ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(m_data.Path() + "/sys/STD/empty.std"));
  const std::string none = Run(CmdDoe2Trad, "", "box ok\n");
  EXPECT_EQ(none.find("获取建筑模型"), std::string::npos) << none;
  ASSERT_EQ(m_transcript.size(), 1u);
  EXPECT_NE(m_transcript[0].find("请先用【工程设置】命令选择标准!"), std::string::npos) << m_transcript[0];
}

TEST_F(Doe2Commands, expdoe2_writes_the_repaired_model_to_the_chosen_file) {
  ASSERT_TRUE(Open("public/", "public-small.dwx", 120.5));
  const std::string inp = Project("导出/exported.inp");
  fs::create_directories(Project("导出"));
  std::string out = Run(CmdExpDoe2, "", "file " + inp + "\n");
  std::string decoded;
  ASSERT_TRUE(DecodeWithIconv(inp, decoded)) << out;
  EXPECT_EQ(decoded.rfind("$ " + ws.m_curEnvSetting.GetPrjName(1) + ".inp   DOE2 Input File\r\n", 0), 0u) << decoded.substr(0, 80);
  // No run is prepared for an export: no weather file is named.
  EXPECT_NE(decoded.find("DateFile=\r\n"), std::string::npos);
  // Read back by the independent checker: the SYSTEMS and PLANT sections pass whole; the LOADS
  // section keeps the two kinds of findings the sample's own drawing brings (see Doe2GoldenTest).
  const size_t systems = std::count(decoded.begin(), decoded.begin() + decoded.find("INPUT SYSTEMS"), '\n') + 1;
  std::vector<BdlProblem> rest;
  for (const BdlProblem& p : CheckBdl(decoded))
    if (static_cast<size_t>(p.line) >= systems ||
        (p.what != "CONS names G0, not defined before" && p.what.rfind("NEXT-TO names ", 0) != 0))
      rest.push_back(p);
  EXPECT_EQ(ProblemsText(rest), "");
  EXPECT_EQ(out.find("失败"), std::string::npos) << out;

  // A file that cannot be written: said so, nothing left behind.
  const std::string bad = Project("no-such-folder/x.inp");
  out = Run(CmdExpDoe2, "", "file " + bad + "\n");
  EXPECT_EQ(FailureLineFaults(out, "\n输出DOE2输入文件失败：" + bad + "："), "") << out;
  EXPECT_FALSE(fs::exists(bad));
  // A cancelled file dialog: nothing is built.
  out = Run(CmdExpDoe2, "", "file\n");
  EXPECT_EQ(out.find("获取建筑模型"), std::string::npos) << out;
}

// On the installation's room types as they stand, the residential sample's 起居室 (JGJ 26-2010's
// folder) has no summer set point: ExpDoe2 names the room type and each empty field the input
// needs, writes no file, and the fields the standard gives are not named. Once the user fills the
// two fields the file is written with the standard's values (winter 18 °C, the internal gain of
// 3.8 W/m² as the equipment gain with its all-day schedule) beside the user's.
TEST_F(Doe2Commands, expdoe2_names_each_empty_field_of_the_shipped_room_types_and_writes_nothing) {
  ASSERT_TRUE(Open("residential/", "residential-2storey.dwx", 150.0, false, kJgj26Of2010));
  const std::string inp = Project("exported.inp");
  std::string out = Run(CmdExpDoe2, "", "file " + inp + "\n");
  EXPECT_NE(out.find("房间类型“起居室”的“夏季温度”为空"), std::string::npos) << out;
  EXPECT_NE(out.find("房间类型“起居室”的“工作最高温度”为空"), std::string::npos) << out;
  for (const char* given : {"冬季温度", "工作最低温度", "照明得热", "设备得热", "设备作息"})
    EXPECT_EQ(out.find(std::string("“") + given + "”为空"), std::string::npos) << given << "\n" << out;
  EXPECT_EQ(FailureLineFaults(out, "\n输出DOE2输入文件失败：房间类型有2项数值为空。"), "") << out;
  EXPECT_FALSE(fs::exists(inp));

  CPrRoomType* living = CWorkSetRoomTypes::Of(&ws)->GetFixedRoomType("起居室");
  ASSERT_NE(living, nullptr);
  living->SummerT = 27; // typed by the user (a test input)
  living->FillField(CPrRoomType::kFieldSummerTemp);
  living->sWorkHighTSch = "24*27";
  living->FillField(CPrRoomType::kFieldCoolTempSch);
  out = Run(CmdExpDoe2, "", "file " + inp + "\n");
  std::string decoded;
  ASSERT_TRUE(DecodeWithIconv(inp, decoded)) << out;
  EXPECT_EQ(out.find("为空"), std::string::npos) << out;
  EXPECT_NE(decoded.find("  DESIGN-HEAT-T = 18.0\r\n  DESIGN-COOL-T = 27.0\r\n"), std::string::npos);
  EXPECT_NE(decoded.find("  EQUIPMENT-W/AREA=3.80\r\n"), std::string::npos);
  EXPECT_NE(decoded.find("  LIGHTING-W/AREA=0.00\r\n"), std::string::npos);
  EXPECT_EQ(decoded.find("  L-SCH="), std::string::npos) << "no lighting schedule is given";
}

// The applied standard made to name another room-function folder: the sample's own standard file
// with its key "房间功能目录" set to `folder`, written into the private installation and applied; the
// fixed room types are read again under it.
class Doe2RoomFolders : public Doe2Commands {
protected:
  void UseRoomFolder(const std::string& folder) {
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(std::string(VESK_SOURCE_DIR) + "/data/sys/STD/" + ws.GetStdName(), bytes));
    std::string text = Utf8FromCp936(bytes);
    const size_t key = text.find("房间功能目录=");
    if (key == std::string::npos) {
      const size_t section = text.find("[能耗计算]");
      ASSERT_NE(section, std::string::npos);
      text.insert(text.find('\n', section) + 1, "房间功能目录=" + folder + "\r\n");
    } else {
      const size_t start = key + std::string("房间功能目录=").size();
      text.replace(start, text.find_first_of("\r\n", start) - start, folder);
    }
    const std::string path = m_data.Path() + "/sys/STD/in-force.std";
    ASSERT_TRUE(WriteFileAtomic(path, Cp936FromUtf8Lossy(text)));
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(path));
    ASSERT_EQ(CVesStdSetting::g_stdSet.GetRoomFuncDir(), folder);
    ResetFixedTypes();
    CWorkSetRoomTypes::Of(&ws)->LoadFixedTypes(&ws);
  }
};

// The day schedules of an input file without blanks and line breaks ("VALUES=(0.00,...)").
std::string Compact(std::string text) {
  std::erase_if(text, [](char c) { return c == ' ' || c == '\r' || c == '\n'; });
  return text;
}

// Under a standard that names JGJ 26-2018's room-function folder the residential sample's 起居室 takes
// that folder's values. ExpDoe2 names only what the standard does not give: the summer set point
// and its schedule (JGJ 26-2018 computes heating only), "夏季温度" first, and writes nothing. Once a
// user fills those two the input is written with the standard's values: 18 °C, lighting 5 W/m² and
// equipment 3.8 W/m² with the living room's hourly rates of Tables 4.3.6-1 to -3.
TEST_F(Doe2RoomFolders, expdoe2_takes_the_jgj26_2018_room_types_and_names_only_the_fields_they_lack) {
  ASSERT_TRUE(Open("residential/", "residential-2storey.dwx", 150.0, false));
  UseRoomFolder("严寒和寒冷区居建2018");
  const std::string inp = Project("exported.inp");
  std::string out = Run(CmdExpDoe2, "", "file " + inp + "\n");
  const size_t first = out.find("为空：");
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_EQ(out.rfind("房间类型“起居室”的“夏季温度”为空：", first), out.rfind("房间类型", first)) << "named first\n" << out;
  EXPECT_NE(out.find("房间类型“起居室”的“工作最高温度”为空"), std::string::npos) << out;
  for (const char* given : {"冬季温度", "工作最低温度", "照明得热", "设备得热", "人员作息", "照明作息", "设备作息"})
    EXPECT_EQ(out.find(std::string("“") + given + "”为空"), std::string::npos) << given << "\n" << out;
  EXPECT_FALSE(fs::exists(inp));

  CPrRoomType* living = CWorkSetRoomTypes::Of(&ws)->GetFixedRoomType("起居室");
  ASSERT_NE(living, nullptr);
  living->SummerT = 27; // typed by the user (a test input)
  living->FillField(CPrRoomType::kFieldSummerTemp);
  living->sWorkHighTSch = "24*27";
  living->FillField(CPrRoomType::kFieldCoolTempSch);
  out = Run(CmdExpDoe2, "", "file " + inp + "\n");
  std::string decoded;
  ASSERT_TRUE(DecodeWithIconv(inp, decoded)) << out;
  EXPECT_EQ(out.find("为空"), std::string::npos) << out;
  EXPECT_NE(decoded.find("  DESIGN-HEAT-T = 18.0\r\n"), std::string::npos);
  EXPECT_NE(decoded.find("  LIGHTING-W/AREA=5.00\r\n"), std::string::npos);
  EXPECT_NE(decoded.find("  EQUIPMENT-W/AREA=3.80\r\n"), std::string::npos);
  const std::string compact = Compact(decoded);
  // Table 4.3.6-1 (occupancy), -2 (lighting) and -3 (equipment), 起居室, hours 1 to 24.
  for (const char* day : {"VALUES=(0.00,0.00,0.00,0.00,0.00,0.00,0.50,0.50,1.00,1.00,1.00,1.00,1.00,1.00,1.00,1.00,1.00,"
                          "1.00,1.00,1.00,0.50,0.00,0.00,0.00)",
                          "VALUES=(0.00,0.00,0.00,0.00,0.00,0.50,1.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,"
                          "0.00,1.00,1.00,0.50,0.00,0.00,0.00)",
                          "VALUES=(0.00,0.00,0.00,0.00,0.00,0.00,0.50,1.00,1.00,0.50,0.50,1.00,1.00,0.50,0.50,0.50,0.50,"
                          "1.00,1.00,1.00,0.50,0.00,0.00,0.00)"})
    EXPECT_NE(compact.find(day), std::string::npos) << day;
}

// Under a standard that names GB 55015-2021's public folder, rooms used as "办公建筑" take its office:
// its lighting, equipment and people and their hourly rates are given, its set points are not (Table
// C.0.6-2 could not be transcribed): ExpDoe2 names the four set-point fields and writes nothing.
TEST_F(Doe2RoomFolders, expdoe2_names_the_set_points_gb55015_2021_rooms_lack) {
  ASSERT_TRUE(Open("public/", "public-small.dwx", 120.5, false));
  UseRoomFolder("公共建筑2021");
  std::vector<AcDbObjectId> spaces;
  ASSERT_GT(GetEntByDxf("QEL_SPACE", spaces), 0);
  for (const AcDbObjectId& id : spaces) {
    AcDbEntity* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, id, AcDb::kForWrite), Acad::eOk);
    CPrRoom::SetUsing(space, "办公建筑");
    space->close();
  }
  const std::string inp = Project("exported.inp");
  const std::string out = Run(CmdExpDoe2, "", "file " + inp + "\n");
  for (const char* missing : {"冬季温度", "夏季温度", "工作最高温度", "工作最低温度"})
    EXPECT_NE(out.find(std::string("房间类型“办公建筑”的“") + missing + "”为空"), std::string::npos) << missing << "\n" << out;
  for (const char* given : {"照明得热", "设备得热", "人员作息", "照明作息", "设备作息"})
    EXPECT_EQ(out.find(std::string("“办公建筑”的“") + given + "”为空"), std::string::npos) << given << "\n" << out;
  EXPECT_FALSE(fs::exists(inp));
}

} // namespace

namespace {

// Notes the proposed name and filter of every file dialog before the script answers it.
class FileDialogWatcher : public CUiScriptResponder {
public:
  using CUiScriptResponder::CUiScriptResponder;
  bool AnswerFileDialog(CFileDialogRequest& request) override {
    asked.push_back(request.fileName + " [" + request.filter + "]");
    return CUiScriptResponder::AnswerFileDialog(request);
  }
  std::vector<std::string> asked;
};

TEST_F(Doe2Commands, workbook_commands_take_the_design_report_then_the_comparison_report) {
  ASSERT_TRUE(Open("public/", "public-small.dwx", 120.5));
  office::SetProgramInstalled(office::OfficeProgram::Excel, false);
  // A standard that compares with the reference building: the kind prompt is asked.
  ASSERT_TRUE(WriteFileAtomic(m_data.Path() + "/sys/STD/ref.std", Cp936FromUtf8Lossy("[能耗计算]\n评估方法=1\n")));
  ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(m_data.Path() + "/sys/STD/ref.std"));
  const std::string design = Project(GetResultName(false) + ".out");
  const std::string comparison = Project(GetResultName(true) + ".out");
  ASSERT_NE(design, comparison);
  const std::string filter = " [DOE2输出文件(*.out)|*.out||]";
  for (void (*command)() : {CmdDoe2QnFjFh2, CmdDoe2QnFjFh, CmdDoe2QnJzFhLoad, CmdDoe2QnJzFhSystem, CmdDoe2QnJzFh}) {
    fs::remove(design);
    // Both buildings, no result file: the file dialog for each, design first; cancelled, no workbook.
    {
      AdsOutCapture out;
      CUiTextLines lines("file\nfile\n");
      FileDialogWatcher watcher(lines);
      CUiResponderScope scope(&watcher);
      ScopedAnswers answers("\n"); // Enter: both buildings
      command();
      EXPECT_EQ(watcher.asked, (std::vector<std::string>{design + filter, comparison + filter})) << out.Text();
      EXPECT_NE(out.Text().find("没有DOE-2输出文件：" + design), std::string::npos) << out.Text();
      EXPECT_EQ(out.Text().find("启动Excel"), std::string::npos);
      EXPECT_FALSE(g_bRunDesignAndRef);
    }
    // The design building alone with a result file in place that holds no hourly report: no
    // dialog, no workbook, the file named.
    WriteFileAtomic(design, "report\n");
    {
      AdsOutCapture out;
      CUiTextLines lines("");
      FileDialogWatcher watcher(lines);
      CUiResponderScope scope(&watcher);
      ScopedAnswers answers("D\n");
      command();
      EXPECT_TRUE(watcher.asked.empty());
      EXPECT_NE(out.Text().find("DOE-2输出文件中没有逐时负荷报告，未输出：" + design), std::string::npos) << out.Text();
      EXPECT_EQ(out.Text().find("启动Excel"), std::string::npos) << out.Text();
    }
    // With pages of every hourly report: its workbook started.
    std::string pages;
    for (const char* tag : {" HR-Rm-1", " HR-Bud-Load", " HR-Bud-Sys"})
      pages += hourly::Pad(tag, 18) + "= HOURLY-REPORT\n";
    WriteFileAtomic(design, pages);
    AdsOutCapture out;
    CUiTextLines lines("");
    FileDialogWatcher watcher(lines);
    CUiResponderScope scope(&watcher);
    ScopedAnswers answers("D\n");
    command();
    EXPECT_TRUE(watcher.asked.empty());
    EXPECT_NE(out.Text().find("\n 启动Excel..."), std::string::npos) << out.Text();
  }
  office::SetProgramInstalled(office::OfficeProgram::Excel, true);
}

} // namespace
