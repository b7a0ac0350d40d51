// FetcherUpdater.h - one update pass of LibFetcher: where the repository is, whether the library
// folder is behind, the question to the user, and the checkout or update with the client's output
// shown.
//
// The client runs from an argument vector (never through a shell) and only with an accepted
// address. Nothing in the library changes before the user has agreed: a new repository address is
// named in the question and recorded only after a successful fetch. A fresh checkout goes into a
// side folder made beside the library and replaces it (SwapInLibFolder) only when the client ended
// with 0, the revision reads back and the checkout is a library (CheckLibCheckout: a link or a
// special file is refused, never followed); an update brings a copy of the working copy made beside
// the library up to date and swaps it in the same way. What is refused leaves the library as it was.
// A folder that is no library is never replaced.
#pragma once

#include "update/StructLibUpdater.h"

#include "ui/TWaitExeWndBase.h"

#include <ctime>
#include <functional>
#include <string>
#include <vector>

// How a pass talks to the user; the program fills it with its dialogs, tests with scripts.
struct SFetcherUi {
  // A question with Yes and No; true for Yes.
  std::function<bool(const std::string& question)> askYesNo;
  // The change log with "更新(&U)" and "不更新(&N)"; true for "更新(&U)".
  std::function<bool(const std::string& message)> askUser;
  // Runs the client in the wait window.
  std::function<SWaitRun(const std::vector<std::string>& argv, const std::string& folder, bool checkLock)> runWaiting;
  // One line on standard error.
  std::function<void(const std::string& line)> tell;
  // A message the user acknowledges ("更新已完成!").
  std::function<void(const std::string& message)> inform;
};

// The wait window of the program: its news posted, 300 ms after each chunk of output, 500 ms between
// the client's end and the stop of its readers.
inline constexpr SRunPacing kFetcherPacing{true, 300, 500};

// The dialogs of the program (message box, CDlgUpdateMsg, CWaitingDlg paced by `pacing`) and
// standard error.
SFetcherUi MakeFetcherUi(const SRunPacing& pacing = kFetcherPacing);

// The settings of section "config" as read at start.
struct SFetcherSettings {
  int autoUpdate = 1;
  int updateTimeInterval = 240; // read, not applied: the check interval is 4 hours
  int svnRevision = 0;
  std::string url;     // the update configuration's address
  std::string lastSvn; // the repository address used last
  std::string lastTime;
  // The integer settings that held no whole number an int holds (they took their defaults): one
  // line each for the user.
  std::vector<std::string> refused;
};

// No address is built in: the update configuration and the repository come from the settings.
inline constexpr const char* kBuiltInConfigAddress = "";
inline constexpr const char* kBuiltInRepoAddress = "";

class CFetcherUpdater {
public:
  // `workFolder` absolute; `svn` the client to run.
  CFetcherUpdater(const SFetcherSettings& settings, std::string workFolder, std::string svn, SFetcherUi& ui);

  // Whether there is an update (or a first checkout) to offer; with `byTime` only when AutoUpdate is
  // on and the last check is 4 hours old. Reads only: nothing is written or removed.
  bool Check(bool byTime);
  // True when the user agreed (or there is nothing to ask).
  bool ConfirmUpdate();
  // The checkout or update; true when the client ended with 0, the result reads back the revision
  // the check found (then in m_nNewRevision), it is a library and it is in place. False (the reason
  // told) leaves the library as it was.
  bool RunUpdate();

  bool IsCheckDue() const;
  // `lastTime` in ISO 8601 ("2026-12-15T08:30:00") or day first ("15/12/2026 08:30:00"), local
  // time: due when unreadable, in the future, or 4 whole hours or more before `now`.
  static bool IsCheckDue(const std::string& lastTime, std::time_t now);
  // The repository address named by the update configuration; false when it cannot be had whole.
  bool FetchUpdateConfig(std::string& address);
  bool CheckLog();
  bool GetHeadRevision(int& revision);
  // "svn cleanup" of `folder` (a locked working copy).
  bool Cleanup(const std::string& folder);
  void RequireResync();
  // A folder a fresh checkout may replace: missing, empty, a working copy, or one holding
  // "LibConfig.ini", "MATERIAL.DBF" or "STRUCTURE.DBF", or one holding only what a checkout keeps.
  bool IsReplaceableFolder() const;

  std::string m_strRepo;
  std::string m_strMessage;
  bool m_bFreshCheckout = false;
  bool m_bSwitch = false;    // the repository differs from LastSvn
  int m_nNewRevision = 0;    // the newest revision, once known
  std::time_t m_now = 0;     // the time of the check; 0: the clock
  // Called after each step of the library's replacement (ELibSwapStep; tests stop the process
  // there): kLibSwapClientFolderCopied (an update only) onwards.
  std::function<void(int step)> m_afterSwapStep;
  // Records `revision` (and what else the run sets) in the settings the new library `fresh` carries,
  // inside the swap, before it is moved in; false with the reason in `why` stops the swap with the
  // library as it was.
  std::function<bool(const std::string& fresh, int revision, std::string& why)> m_recordRevision;

private:
  int RunClient(const std::vector<std::string>& args, std::string& output);
  int RunClientRetry(const std::vector<std::string>& args, std::string& output);
  bool ReadRevision(const std::string& target, int& revision);
  SWaitRun RunWaiting(const std::vector<std::string>& argv, const std::string& folder, bool checkLock);
  bool Checkout();
  bool Update();
  bool SwapInChecked(const std::string& fresh, int revision, const std::function<bool(const std::string&)>& fail);
  std::string LibPath() const; // the library folder without a trailing separator
  void Step(int step);
  bool IsWorkCopy() const;
  void Tell(const std::string& line);

  SFetcherSettings m_settings;
  std::string m_strWorkFolder;
  std::string m_strSvn;
  SFetcherUi& m_ui;
};
