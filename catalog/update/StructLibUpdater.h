// StructLibUpdater.h - keeping the construction library folder "newSTRUCTLIB" current from its
// version-control repository: where the repository is, what changed, the question to the user, the
// checkout or update with the client's output shown, and the background check of the dialogs.
//
// The client runs from an argument vector (never a command line), and only with an accepted
// address. Neither a fresh checkout nor an update works in the library itself: a checkout goes into
// a side folder beside the library (LibFolderSwap.h), an update brings a copy of the working copy
// there up to date, and the result replaces the library only when the client succeeded, "svn info"
// read its revision back and it is a library (CheckLibCheckout: a committed link or special file
// is refused, the library stays as it was); the library's settings file and its user and updater
// folders are carried over. A new repository address is used only after the user confirmed it.
// "SvnRevision" and "LastSvn" are written into the checkout's settings inside the swap (the library
// in place always records its own revision), and "更新已完成!" is said only once it is in place. Update, check and cleanup take one module lock, and an update pass the lock of the
// library's folder against other programs; the background check reads only and asks nothing.
#pragma once

#include "draftkernel/CRegProperty.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// What one run of the client in the progress window ended with.
struct SWaitRun {
  bool ok = false;        // the window closed (always, once it was shown)
  bool succeeded = false; // the client exited with code 0
  bool connectError = false;
  bool locked = false;
};

// Where the update works and how it talks to the user; the module fills it from the installation,
// tests from a temporary folder and scripts.
struct SStructLibUpdateEnv {
  std::string root;          // the program folder, ending in '/'
  std::string lib;           // the library folder "newStructLib" below it (no trailing separator),
                             // as LibRealFolder finds it; an update pass sets it to the folder a
                             // stopped swap's journal names
  std::string svn;           // the client: "sys\svn\svn" below the root, else the system's "svn"
  std::string libFetcher;    // the updater program "sys\svn\LibFetcher" below the root, else beside the running program
  std::string configAddress; // the update configuration's address ("StructLib" or built in)
  std::string repoAddress;   // the built-in repository address (none is built in)
  ArchReg::CRegProperty* lastTime = nullptr; // where "lasttime" lives
  std::string lastTimeText; // "lasttime" as read beforehand, for a check without the store
  // The question with the change log; true for "更新(&U)".
  std::function<bool(const std::string& message)> askUser;
  // Runs the client in the progress window.
  std::function<SWaitRun(const std::vector<std::string>& argv, const std::string& folder, bool checkLock)> runWaiting;
  // One line for the user.
  std::function<void(const std::string& line)> tell;
  // A message the user acknowledges ("更新已完成!").
  std::function<void(const std::string& message)> inform;
  // Called after each step of the library's replacement (ELibSwapStep; tests stop the process
  // there): kLibSwapClientFolderCopied (an update only) onwards.
  std::function<void(int step)> afterSwapStep;
  // Fetches the update configuration (HttpRequest).
  std::function<bool(const std::string& address, std::string& response)> fetch;
};

// The environment of the installation (g_sAppRoot, "sys\vesk.ini", the settings store) with the
// dialogs of this module.
SStructLibUpdateEnv MakeStructLibUpdateEnv();

class CStructLibUpdater {
public:
  explicit CStructLibUpdater(SStructLibUpdateEnv& env);
  virtual ~CStructLibUpdater() = default;

  // Whether there is an update (or a checkout) to offer; `background` never asks and never writes.
  bool CheckUpdate(bool byTime, bool force, bool background = false);
  bool AskUser();
  // The checkout or the update, checked and swapped in; false (the reason told) leaves the library
  // as it was.
  bool DoUpdate();
  // Writes "SvnRevision" (and "LastSvn" for a new repository) of the library DoUpdate puts in place
  // into the settings file the library `folder` carries (nothing when it has none); false when they
  // could not be written. DoUpdate calls it on the checkout inside the swap, before it is moved in.
  bool SaveRevision(const std::string& folder);
  bool CheckByLog(bool force);
  bool GetHeadRevision(int& revision);
  bool CleanupWorkCopy();
  bool IsCheckDue() const;
  void SaveCheckTime();

  std::string LibFolder() const;
  bool IsStructLibWorkCopy() const;

  std::string m_strRepo;
  int m_nRevision = 0;       // "SvnRevision" at construction
  int m_nLatestRevision = 0; // the repository's newest, once a check found it
  int m_nNewRevision = 0;    // the revision of the library DoUpdate put in place
  std::string m_strMessage;
  bool m_bFreshCheckout = false;
  bool m_bSwitch = false;    // the repository address differs from "LastSvn"
  std::string m_strLastRepo; // "LastSvn" as read
  bool m_bFailed = false;    // the last check could not be made (no address, a refused one, no log)
  std::string m_strBadRevision; // "SvnRevision" as read when it was no revision (taken as 0)

private:
  std::string ConfigFile() const;
  int RunClient(const std::vector<std::string>& args, std::string& output);
  int RunClientRetry(const std::vector<std::string>& args, std::string& output);
  SWaitRun RunWaiting(const std::vector<std::string>& argv, const std::string& folder, bool checkLock);
  bool SwapInChecked(const std::string& fresh, const std::function<bool(const std::string&)>& fail);
  void Tell(const std::string& line);

  SStructLibUpdateEnv& m_env;
  bool m_bBackground = false; // a background check: nothing is told
};

// How an update pass ended.
enum class EStructLibUpdate {
  kUpdated,    // the client brought the library up to date
  kCurrent,    // nothing to update (or no check due)
  kDeclined,   // the user answered "不更新(&N)"
  kHandedOver, // the job went to LibFetcher
  kFailed,     // refused, no usable address, the client failed, the checkout was no library,
               // another program updates the library, or the library of a swap an earlier run was
               // stopped in could not be put back (nothing was checked then); the reason was told
};

// The update pass of GXGZ/GXGZ2 and of the library commands: check, ask, update, record.
EStructLibUpdate UpdateStructLib(SStructLibUpdateEnv& env, bool byTime, bool force);
// Before a library command opens the library, whatever the update method: puts right a replacement
// an updater was stopped in (RecoverLibSwap, under the updaters' locks) and tells what it did, so that
// the command opens the library under its own name - while a stopped swap has moved it aside, a
// folder of its name in another case ("NEWSTRUCTLIB", the user's) would be opened in its place. False,
// the reason told, when the library is not in place under its name after it; the command must not
// open the library then. While another updater works on the library nothing is done (true).
bool RecoverStructLibBeforeOpening(SStructLibUpdateEnv& env);
// GXGZ (force false) and GXGZ2 (force true): `updateMethod` 2 hands the job to LibFetcher.
// kFailed also when refused (the program folder lies inside a working copy).
EStructLibUpdate RunStructLibUpdateCommand(SStructLibUpdateEnv& env, unsigned updateMethod, bool force);
// LibFetcher: a check (its exit code not 0 means an update is available) or its own window.
// A check that cannot start reports false with the reason in `error`.
bool RunLibFetcher(SStructLibUpdateEnv& env, bool checkOnly, bool byTime, std::string* error = nullptr);
bool IsInsideSvnWorkFolder(const std::string& root);

// The background check of the library dialogs. Start runs it on its own thread (update methods 0
// and 2); the dialogs poll HasUpdate and TakeError on their own thread every 2 seconds.
class CLibUpdateCheck {
public:
  CLibUpdateCheck(); // resets the module's update-available flag
  ~CLibUpdateCheck(); // waits for a check still running
  CLibUpdateCheck(const CLibUpdateCheck&) = delete;
  CLibUpdateCheck& operator=(const CLibUpdateCheck&) = delete;

  void Start(SStructLibUpdateEnv env, unsigned updateMethod);
  static bool HasUpdate();
  bool IsDone() const { return m_done.load(); }
  // A line the check could not show itself (LibFetcher that did not start); empty once taken.
  std::string TakeError();

private:
  std::thread m_thread;
  std::atomic<bool> m_done{false};
  std::string m_error; // written by the thread before m_done is set
};
