// WaitExeWndTest.cpp - a dialog that runs a real program on threads: the run messages in order,
// output in bounded chunks with split characters whole, exit codes, a missing program, stopping.
#include "base/ChildProcess.h"
#include "ui/CDialog.h"
#include "ui/TWaitExeWndBase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include <unistd.h>

namespace {

// Records what the run tells the window; ends the dialog when the run ends.
struct RunDlg : TWaitExeWndBase<CDialog> {
  std::vector<std::string> argv;
  std::vector<std::string> events;
  std::string out, err;
  size_t largestChunk = 0;
  CChildProcess* process = nullptr;
  std::function<void(RunDlg&, const std::string&)> onOut;

  bool OnInitDialog() override {
    CDialog::OnInitDialog();
    BeginRunExe(argv, "", -15);
    return true;
  }
  void OnRunStart(CChildProcess* p) override {
    process = p;
    events.push_back("start");
    BeginRunExe(std::vector<std::string>{"/bin/true"}, ""); // a run is under way: ignored
  }
  void OnRunEnd(int success) override {
    events.push_back("end " + std::to_string(success));
    process = nullptr;
    EndDialog(IDOK);
  }
  void OnStdMsg(const std::string& text) override {
    largestChunk = std::max(largestChunk, text.size());
    out += text;
    if (onOut)
      onOut(*this, text);
  }
  void OnStdErrMsg(const std::string& text) override { err += text; }
};

TEST(WaitExeWnd, RunMessagesAndExitCodes) {
  struct Case {
    std::vector<std::string> argv;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {{"/bin/true"}, {"start", "end 1"}}, // a silent child: start and end only
      {{"/bin/false"}, {"start", "end 0"}},
      {{"/bin/sh", "-c", "exit 3"}, {"start", "end 0"}},
  };
  for (const Case& c : cases) {
    RunDlg dlg;
    dlg.argv = c.argv;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.events, c.events) << c.argv.back();
    EXPECT_EQ(dlg.out + dlg.err, "");
    EXPECT_EQ(dlg.GetRunProcessId(), 0);
  }
}

TEST(WaitExeWnd, MoreOutputThanThePipesHoldArrivesWholeInBoundedChunks) {
  RunDlg dlg;
  // 200000 bytes on standard output, more than any pipe buffer, then "出错" in code page 936 on
  // standard error.
  dlg.argv = {"/bin/sh", "-c", "head -c 200000 /dev/zero | tr '\\0' a; printf '\\263\\366\\264\\355\\n' >&2"};
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.out, std::string(200000, 'a'));
  EXPECT_LE(dlg.largestChunk, 2048u);
  EXPECT_EQ(dlg.err, "出错\n");
  EXPECT_EQ(dlg.events, (std::vector<std::string>{"start", "end 1"}));
}

TEST(WaitExeWnd, ACharacterSplitBetweenReadsArrivesWhole) {
  // Code page 936 "中文" (D6 D0 CE C4) written after 2047 bytes, so that the first read of 2048
  // bytes ends inside "中"; and the same in UTF-8 for a window that reads UTF-8.
  const std::string pad(2047, 'x');
  {
    RunDlg dlg;
    dlg.argv = {"/bin/sh", "-c", "printf '%s' \"$0\"; sleep 0.05; printf '\\326\\320\\316\\304'", pad};
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.out, pad + "中文");
  }
  {
    RunDlg dlg;
    dlg.SetOutputUtf8(true);
    dlg.argv = {"/bin/sh", "-c", "printf '%s' \"$0\"; sleep 0.05; printf '\\344\\270\\255'", pad + "x"};
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.out, pad + "x中");
  }
}

TEST(WaitExeWnd, DecoderCarriesAnUnfinishedCharacterOver) {
  struct Case {
    bool utf8;
    std::vector<std::string> reads;
    std::vector<std::string> chunks;
  };
  const Case cases[] = {
      {false, {"a\xD6", "\xD0" "b"}, {"a", "中b"}},
      {false, {"\xD6\xD0\xCE", "\xC4"}, {"中", "文"}},
      {false, {"\xD6"}, {""}},
      {true, {"\xE4\xB8", "\xAD!"}, {"", "中!"}},
      {true, {"ok\xE4", "\xB8\xAD"}, {"ok", "中"}},
  };
  for (const Case& c : cases) {
    CRunOutputDecoder d(c.utf8);
    std::vector<std::string> chunks;
    for (const std::string& r : c.reads)
      chunks.push_back(d.Take(r));
    EXPECT_EQ(chunks, c.chunks);
  }
  CRunOutputDecoder d(true);
  EXPECT_EQ(d.Take("\xE4\xB8"), "");
  EXPECT_EQ(d.Flush(), "\xE4\xB8") << "what is left at the end is passed on as it is";
}

TEST(WaitExeWnd, MissingProgramShowsOneMessageOnTheWindowThreadAndEndsFailed) {
  MessageBoxRecorder boxes;
  RunDlg dlg;
  dlg.argv = {"/nonexistent/doesim"};
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.events, (std::vector<std::string>{"end 0"}));
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "RunExe failed with error 2: 找不到程序：/nonexistent/doesim");
}

TEST(WaitExeWnd, StoppingARunningChildAndItsChildren) {
  RunDlg dlg;
  // A child with a child of its own, both waiting until killed; the child outlives the end of its
  // own child (it becomes a sleep of its own), so the run is still there to be terminated however
  // late this thread gets to it.
  dlg.argv = {"/bin/sh", "-c", "sleep 30 & echo ready; wait; exec sleep 30"};
  std::vector<pid_t> descendants;
  int killed = -1;
  dlg.onOut = [&](RunDlg& d, const std::string&) {
    descendants = ChildProcessIds(d.GetRunProcessId());
    killed = KillProcessTree(d.GetRunProcessId());
    EXPECT_TRUE(d.TerminateRunProcess());
  };
  const auto begin = std::chrono::steady_clock::now();
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(10));
  EXPECT_EQ(dlg.events, (std::vector<std::string>{"start", "end 0"}));
  EXPECT_EQ(killed, static_cast<int>(descendants.size()));
  EXPECT_EQ(descendants.size(), 1u);
  EXPECT_FALSE(dlg.TerminateRunProcess()) << "nothing runs any more";
}

TEST(WaitExeWnd, ASecondRunStartsOnlyAfterTheFirstHasEnded) {
  RunDlg dlg;
  dlg.argv = {"/bin/true"};
  EXPECT_EQ(dlg.DoModal(), IDOK);
  dlg.argv = {"/bin/false"};
  EXPECT_EQ(dlg.DoModal(), IDOK); // the ended worker is collected, a new run starts
  EXPECT_EQ(dlg.events, (std::vector<std::string>{"start", "end 1", "start", "end 0"}));
}

TEST(WaitExeWnd, TearingDownTheWindowWhileTheChildRunsEndsTheRun) {
  pid_t pid = 0;
  const auto begin = std::chrono::steady_clock::now();
  {
    RunDlg dlg;
    dlg.argv = {"/bin/sh", "-c", "echo ready; exec sleep 30"};
    dlg.onOut = [&](RunDlg& d, const std::string&) {
      pid = d.GetRunProcessId();
      d.EndDialog(IDCANCEL); // the window goes while the child still runs
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.events, (std::vector<std::string>{"start"}));
    // Leaving the scope kills the child and collects the worker without waiting for the program.
  }
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(10));
  ASSERT_GT(pid, 0);
  EXPECT_NE(::access(("/proc/" + std::to_string(pid)).c_str(), F_OK), 0) << "killed and waited for";
}

// Posted news with pauses: the same output arrives whole and in order, each stream chunk by chunk.
TEST(WaitExeWnd, PostedRunDeliversEverythingInOrder) {
  RunDlg dlg;
  dlg.SetRunPacing(SRunPacing{true, 1, 20});
  dlg.argv = {"/bin/sh", "-c", "head -c 20000 /dev/zero | tr '\\0' a; echo; seq 1 300 >&2; printf '\\263\\366'"};
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.out, std::string(20000, 'a') + "\n出");
  std::string numbers;
  for (int i = 1; i <= 300; ++i)
    numbers += std::to_string(i) + "\n";
  EXPECT_EQ(dlg.err, numbers);
  EXPECT_LE(dlg.largestChunk, 2048u);
  EXPECT_EQ(dlg.events, (std::vector<std::string>{"start", "end 1"}));
}

// A posted run whose reader pauses for a long time still ends with the window.
TEST(WaitExeWnd, TearingDownAPostedRunEndsItsPauses) {
  pid_t pid = 0;
  {
    RunDlg dlg;
    dlg.SetRunPacing(SRunPacing{true, 600000, 600000});
    dlg.argv = {"/bin/sh", "-c", "echo ready; exec sleep 30"};
    dlg.onOut = [&](RunDlg& d, const std::string&) {
      pid = d.GetRunProcessId();
      d.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  ASSERT_GT(pid, 0);
  EXPECT_NE(::access(("/proc/" + std::to_string(pid)).c_str(), F_OK), 0);
}

} // namespace
