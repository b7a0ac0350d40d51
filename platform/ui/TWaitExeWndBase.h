// TWaitExeWndBase.h - a window that runs an outside program and waits for it on threads.
//
// BeginRunExe starts a worker thread that starts the program (an argument vector, no shell; see
// CChildProcess), tells the window when it has started and when it has ended, and has two reader
// threads hand the program's standard output and standard error to the window in chunks of at most
// 2048 bytes. Every message goes to the window synchronously (CWnd::SendMessageFromThread) through
// the registered messages "K_WM_RUN_START", "K_WM_RUN_STDMSG", "K_WM_RUN_STDERRMSG" and
// "K_WM_RUN_FINISHED", so the virtual hooks run on the window's thread while the sender waits; a
// modal loop waits for them while the run lasts. One lock per stream is held from the moment its
// reader fills the text slot until the window has taken the text.
//
// Output is decoded from code page 936 (the default) or UTF-8 (SetOutputUtf8) into UTF-8; a
// multi-byte character split between two reads is carried over whole to the next chunk.
// SetRunPacing changes how the news travel: posted instead of sent (a reader then waits until the
// window has taken its chunk before it reads on), a pause after each chunk, and a wait between the
// program's end and the stop of the readers. Pauses end early when the window is torn down.
// A program that cannot be started shows "RunExe failed with error <errno>: <reason>" in a message
// box on the window's thread, then the run ends as failed. Thread priorities are not applied.
#pragma once

#include "base/ChildProcess.h"
#include "ui/CWnd.h"
#include "ui/MessageBoxService.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <poll.h>
#include <unistd.h>

// The ids of the four run messages (registered by name on first use).
struct RunMessageIds {
  UINT start;
  UINT finished;
  UINT stdMsg;
  UINT stdErrMsg;
};
const RunMessageIds& GetRunMessageIds();

// How a run hands its news to the window (see SetRunPacing).
struct SRunPacing {
  bool post = false;     // post the four messages instead of sending them
  int chunkDelayMs = 0;  // pause of a reader after each chunk
  int endDelayMs = 0;    // wait after the program's end before the readers stop
};

// Turns the bytes of one stream into UTF-8 chunks, keeping an unfinished multi-byte character for
// the next read.
class CRunOutputDecoder {
public:
  explicit CRunOutputDecoder(bool utf8 = false) : m_utf8(utf8) {}
  // The text of everything complete so far (may be empty).
  std::string Take(std::string_view bytes);
  // What is left at the end of the stream, decoded as it is.
  std::string Flush();

private:
  bool m_utf8;
  std::string m_carry;
};

template <class TBase>
class TWaitExeWndBase : public TBase {
public:
  using TBase::TBase;
  ~TWaitExeWndBase() override { TearDownRun(); }

  // Starts a run of argv in `folder` (empty: the current one) unless the vector is empty or a run
  // of this window is still under way. `priority` is accepted for callers and not applied.
  void BeginRunExe(const std::vector<std::string>& argv, const std::string& folder, int priority = 0) {
    (void)priority;
    if (argv.empty() || argv[0].empty())
      return;
    if (m_hThread.joinable()) {
      // A worker whose end the window has handled only has its return left: it is collected.
      if (!m_workerDone.load() && !m_bRunEnded)
        return;
      m_hThread.join();
    }
    m_bRunEnded = false;
    m_workerDone = false;
    m_bStopReaders = false;
    CWnd::BeginThreadWork();
    m_hThread = std::thread([this, argv, folder] { RunExe(argv, folder); });
  }
  void BeginRunExe(const std::string& program, const std::string& folder, int priority = 0) {
    BeginRunExe(std::vector<std::string>{program}, folder, priority);
  }

  // The id of the running child; 0 when none runs.
  pid_t GetRunProcessId() const { return m_dwProcessId.load(); }
  // Whether a worker of this window is still under way.
  bool IsRunning() const { return m_hThread.joinable() && !m_workerDone.load(); }
  // Kills the running child (not its descendants); false when none runs.
  bool TerminateRunProcess() {
    std::lock_guard<std::mutex> hold(m_processLock);
    return m_process && m_process->Kill();
  }
  // Kills the running child's process group: the child and what it started in its group (the
  // programs of a shell script); false when none runs. The worker reaps the child.
  bool TerminateRunProcessGroup() {
    std::lock_guard<std::mutex> hold(m_processLock);
    return m_process && m_process->KillGroup();
  }

  // Ends both readers (at once when called by the window's teardown, at the end of their streams
  // when called by the worker) and closes the pipe read ends. Stopping twice does nothing.
  void StopReaders() {
    std::lock_guard<std::mutex> hold(m_readersLock);
    if (m_hStdOutThread.joinable())
      m_hStdOutThread.join();
    if (m_hStdErrThread.joinable())
      m_hStdErrThread.join();
    std::lock_guard<std::mutex> hold2(m_processLock);
    if (m_process) {
      m_process->CloseStdOut();
      m_process->CloseStdErr();
    }
  }

  void SetOutputUtf8(bool utf8) { m_bOutputUtf8 = utf8; }
  // Set before a run starts.
  void SetRunPacing(const SRunPacing& pacing) { m_pacing = pacing; }

protected:
  // The child has ended: 1 when it exited with code 0, else 0 (also when it could not start).
  virtual void OnRunEnd(int success) { (void)success; }
  // The child has started; the process stays valid until OnRunEnd has returned.
  virtual void OnRunStart(CChildProcess* process) { (void)process; }
  virtual void OnStdMsg(const std::string& text) { (void)text; }
  virtual void OnStdErrMsg(const std::string& text) { (void)text; }

  // The teardown: refuses further messages, kills a child still running with its process group (a
  // thread cannot be ended from outside, so the run is ended through its child; the worker reaps
  // the child) and waits for the worker.
  void TearDownRun() {
    this->CloseToThreads();
    if (m_hThread.joinable()) {
      if (!m_workerDone.load()) {
        {
          std::lock_guard<std::mutex> hold(m_takenLock);
          m_bStopReaders = true;
        }
        m_taken.notify_all();
        TerminateRunProcessGroup();
      }
      m_hThread.join();
    }
    m_endedProcess.reset();
  }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    const RunMessageIds& ids = GetRunMessageIds();
    if (message == ids.start) {
      OnRunStart(reinterpret_cast<CChildProcess*>(wParam));
      return 0;
    }
    if (message == ids.finished) {
      if (!m_sRunError.empty()) {
        const std::string text = m_sRunError;
        m_sRunError.clear();
        AfxMessageBox(text);
      }
      OnRunEnd(static_cast<int>(wParam));
      m_bRunEnded = true;
      m_endedProcess.reset();
      return 0;
    }
    if (message == ids.stdMsg || message == ids.stdErrMsg) {
      const bool stdOut = message == ids.stdMsg;
      std::string text;
      {
        // A sent chunk is guarded by its reader, which waits for this handler; a posted one by
        // the lock of the hand-over.
        std::unique_lock<std::mutex> hold(m_takenLock, std::defer_lock);
        if (m_pacing.post)
          hold.lock();
        std::string& slot = stdOut ? m_sStdOut : m_sStdErr;
        text = std::move(slot);
        slot.clear();
        (stdOut ? m_bStdOutPending : m_bStdErrPending) = false;
      }
      m_taken.notify_all();
      if (stdOut)
        OnStdMsg(text);
      else
        OnStdErrMsg(text);
      return 0;
    }
    return TBase::WindowProc(message, wParam, lParam);
  }

private:
  // Sends or posts one of the run messages; false when the window is gone.
  bool Notify(UINT message, WPARAM wParam) {
    return m_pacing.post ? this->PostMessage(message, wParam, 0) : this->SendMessageFromThread(message, wParam, 0);
  }

  // Sleeps `ms`, ending early when the teardown stops the readers.
  void Pause(int ms) {
    if (ms <= 0)
      return;
    std::unique_lock<std::mutex> hold(m_takenLock);
    m_taken.wait_for(hold, std::chrono::milliseconds(ms), [this] { return m_bStopReaders.load(); });
  }

  void RunExe(std::vector<std::string> argv, std::string folder) {
    const RunMessageIds& ids = GetRunMessageIds();
    auto process = std::make_shared<CChildProcess>();
    std::string error;
    if (!process->Start(argv, folder, true, error)) {
      m_sRunError = "RunExe failed with error " + std::to_string(process->GetStartError()) + ": " + error;
      if (!Notify(ids.finished, 0))
        m_sRunError.clear();
      FinishWorker();
      return;
    }
    {
      std::lock_guard<std::mutex> hold(m_processLock);
      m_process = process;
    }
    m_dwProcessId = process->GetPid();
    // A posted start may be handled after the end: the window's copy keeps the process until then.
    if (m_pacing.post)
      m_endedProcess = process;
    Notify(ids.start, reinterpret_cast<WPARAM>(process.get()));
    {
      std::lock_guard<std::mutex> hold(m_readersLock);
      m_hStdErrThread = std::thread([this, fd = process->StdErrFd()] { ReadPipe(fd, false); });
      m_hStdOutThread = std::thread([this, fd = process->StdOutFd()] { ReadPipe(fd, true); });
    }
    const int code = process->Wait();
    m_dwProcessId = 0;
    Pause(m_pacing.endDelayMs);
    StopReaders();
    Notify(ids.finished, code == 0 ? 1 : 0);
    {
      std::lock_guard<std::mutex> hold(m_processLock);
      m_process.reset();
    }
    FinishWorker();
  }

  void FinishWorker() {
    m_workerDone = true;
    CWnd::EndThreadWork();
  }

  // Reads one stream until its end (every holder of the write end has gone) or until the teardown
  // stops the readers.
  void ReadPipe(int fd, bool stdOut) {
    const RunMessageIds& ids = GetRunMessageIds();
    CRunOutputDecoder decoder(m_bOutputUtf8);
    char buffer[2048];
    auto deliver = [&](std::string text) {
      if (text.empty())
        return;
      if (m_pacing.post) {
        // The next chunk waits until the window has taken this one (or is torn down).
        std::unique_lock<std::mutex> hold(m_takenLock);
        bool& pending = stdOut ? m_bStdOutPending : m_bStdErrPending;
        (stdOut ? m_sStdOut : m_sStdErr) = std::move(text);
        pending = true;
        hold.unlock();
        if (this->PostMessage(stdOut ? ids.stdMsg : ids.stdErrMsg, 0, 0)) {
          hold.lock();
          m_taken.wait(hold, [&] { return !pending || m_bStopReaders.load(); });
          hold.unlock();
        }
        Pause(m_pacing.chunkDelayMs);
        return;
      }
      std::mutex& lock = stdOut ? m_stdOutLock : m_stdErrLock;
      std::lock_guard<std::mutex> hold(lock);
      (stdOut ? m_sStdOut : m_sStdErr) = std::move(text);
      if (!this->SendMessageFromThread(stdOut ? ids.stdMsg : ids.stdErrMsg, 0, 0))
        (stdOut ? m_sStdOut : m_sStdErr).clear(); // the window is gone: the chunk is dropped
      Pause(m_pacing.chunkDelayMs);
    };
    for (;;) {
      pollfd p{fd, POLLIN, 0};
      const int ready = ::poll(&p, 1, 50);
      if (m_bStopReaders.load())
        return;
      if (ready < 0 && errno == EINTR)
        continue;
      if (ready == 0)
        continue;
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR)
        continue;
      if (n <= 0)
        break;
      deliver(decoder.Take(std::string_view(buffer, static_cast<size_t>(n))));
    }
    deliver(decoder.Flush());
  }

  std::atomic<pid_t> m_dwProcessId{0};
  std::thread m_hThread;
  std::atomic<bool> m_workerDone{true};
  std::thread m_hStdOutThread;
  std::thread m_hStdErrThread;
  std::mutex m_readersLock;
  std::atomic<bool> m_bStopReaders{false};
  std::mutex m_processLock;
  std::shared_ptr<CChildProcess> m_process;
  std::string m_sStdOut;
  std::string m_sStdErr;
  std::mutex m_stdOutLock;
  std::mutex m_stdErrLock;
  std::string m_sRunError;
  bool m_bOutputUtf8 = false;
  SRunPacing m_pacing;
  // The hand-over of posted chunks and the pauses.
  std::mutex m_takenLock;
  std::condition_variable m_taken;
  bool m_bStdOutPending = false;
  bool m_bStdErrPending = false;
  std::shared_ptr<CChildProcess> m_endedProcess; // posted runs: alive until the end is handled
  bool m_bRunEnded = false; // the window has handled the end of the current run
};
