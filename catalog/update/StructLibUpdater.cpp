// StructLibUpdater.cpp - the construction library update and its background check.
#include "update/StructLibUpdater.h"

#include "update/UpdateMsgDlg.h"
#include "update/UpdateTools.h"
#include "update/LibFolderSwap.h"
#include "update/WaitingDlg.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/FileSetReplace.h"
#include "base/PrivateProfile.h"
#include "base/SettingsStore.h"
#include "base/Text.h"
#include "base/XmlParse.h"
#include "ui/CUiResources.h"
#include "ui/MessageBoxService.h"
#include "ui/ShellExecute.h"
#include "ui/UiDefs.h"

#include <tinyxml.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr const char* kSection = "在线更新";
constexpr const char* kLibFolder = "newStructLib";
constexpr const char* kConfigFile = "LibConfigW.ini";

// Update, check and cleanup of the library folder, one at a time.
std::mutex g_libUpdateLock;
// Set by the background check, reset when a library dialog is made, polled by the dialogs.
std::atomic<bool> g_bStructLibHasUpdate{false};

void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(500)); }

bool Contains(const std::string& s, const char* what) { return s.find(what) != std::string::npos; }

} // namespace

CStructLibUpdater::CStructLibUpdater(SStructLibUpdateEnv& env) : m_env(env) {
  // A revision that is no whole number of the client's range counts as none: it is not cut to one.
  const std::string text = Trim(GetPrivateProfileStringA(kSection, "SvnRevision", "", ConfigFile()));
  if (!text.empty() && !ParseLeadingInt(text, m_nRevision)) {
    m_nRevision = 0;
    m_strBadRevision = text;
  }
}

std::string CStructLibUpdater::LibFolder() const { return m_env.lib; }
std::string CStructLibUpdater::ConfigFile() const { return LibFolder() + "/" + kConfigFile; }

bool CStructLibUpdater::IsStructLibWorkCopy() const {
  std::error_code ec;
  return fs::is_directory(LibFolder() + "/.svn", ec);
}

void CStructLibUpdater::Tell(const std::string& line) {
  if (m_env.tell && !m_bBackground)
    m_env.tell(line);
}

int CStructLibUpdater::RunClient(const std::vector<std::string>& args, std::string& output) {
  std::vector<std::string> argv{m_env.svn};
  argv.insert(argv.end(), args.begin(), args.end());
  std::string error;
  const int code = RunAndCapture(argv, LibFolder(), &output, &error);
  if (!error.empty())
    Tell(error);
  return code;
}

// A run that could not reach the repository is tried once more after half a second.
int CStructLibUpdater::RunClientRetry(const std::vector<std::string>& args, std::string& output) {
  int code = RunClient(args, output);
  if (code != 0 && Contains(output, "svn: E175002")) {
    Pause();
    output.clear();
    code = RunClient(args, output);
  }
  return code;
}

bool CStructLibUpdater::IsCheckDue() const {
  std::string text = m_env.lastTimeText;
  if (m_env.lastTime && !m_env.lastTime->Read("lasttime", text))
    return true;
  if (text.empty())
    return true;
  std::tm tm{};
  const char* end = strptime(text.c_str(), "%d/%m/%Y %H:%M:%S", &tm);
  if (!end || *end)
    return true;
  tm.tm_isdst = -1;
  const std::time_t then = std::mktime(&tm);
  if (then == static_cast<std::time_t>(-1))
    return true;
  const long long hours = static_cast<long long>(std::difftime(std::time(nullptr), then)) / 3600;
  return !(hours < 4);
}

void CStructLibUpdater::SaveCheckTime() {
  if (!m_env.lastTime)
    return;
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char text[128];
  std::strftime(text, sizeof text, "%d/%m/%Y %H:%M:%S", &tm);
  m_env.lastTime->Write("lasttime", text);
}

bool CStructLibUpdater::CheckUpdate(bool byTime, bool force, bool background) {
  m_bFreshCheckout = false;
  m_bSwitch = false;
  m_bFailed = false;
  m_bBackground = background;
  m_strMessage.clear();
  const std::string config = ConfigFile();
  if (byTime) {
    if (ReadProfileSettingInt(kSection, "AutoUpdate", 1, config) == 0)
      return false;
    if (!IsCheckDue())
      return false;
  }
  m_strLastRepo = Trim(GetPrivateProfileStringA(kSection, "LastSvn", "", config));
  // The repository the configuration names; without it the one used last, else the built-in one.
  m_strRepo.clear();
  std::string response;
  if (!m_env.configAddress.empty() && m_env.fetch && m_env.fetch(m_env.configAddress, response)) {
    TiXmlDocument doc;
    std::string error;
    if (ParseXml(doc, response, "update configuration", error))
      if (const TiXmlElement* root = doc.FirstChildElement("root"))
        if (const TiXmlElement* svn = root->FirstChildElement("svn"))
          if (const char* url = svn->Attribute("url"))
            m_strRepo = Trim(url);
  }
  if (m_strRepo.empty())
    m_strRepo = !m_strLastRepo.empty() ? m_strLastRepo : m_env.repoAddress;
  if (m_strRepo.empty()) {
    Tell("没有构造库的更新地址，未更新。");
    m_bFailed = true;
    return false;
  }
  if (!IsAcceptedRepoAddress(m_strRepo)) {
    Tell("构造库的更新地址不能使用：" + m_strRepo);
    m_bFailed = true;
    return false;
  }
  if (m_strLastRepo != m_strRepo) {
    // A new repository: a fresh checkout, only once the user has confirmed both addresses.
    m_bSwitch = true;
    m_bFreshCheckout = true;
    m_strMessage = "需要重新与服务器进行版本同步!\r\n";
    if (!m_strLastRepo.empty())
      m_strMessage += "原地址：" + m_strLastRepo + "\r\n";
    m_strMessage += "新地址：" + m_strRepo + "\r\n";
    return true;
  }
  return CheckByLog(force);
}

bool CStructLibUpdater::GetHeadRevision(int& revision) {
  std::string output;
  if (RunClientRetry({"info", "--show-item", "revision", m_strRepo}, output) != 0)
    return false;
  return ParseClientRevision(output, revision);
}

bool CStructLibUpdater::CheckByLog(bool force) {
  std::string target, rangeEnd;
  if (!IsStructLibWorkCopy()) {
    int head = 0;
    if (!GetHeadRevision(head)) {
      m_bFreshCheckout = true;
      m_strMessage = "需要与服务器进行版本同步!";
      return true;
    }
    m_nLatestRevision = head;
    if (head == m_nRevision)
      return false;
    m_bFreshCheckout = true;
    target = m_strRepo;
    rangeEnd = std::to_string(m_nRevision);
  } else {
    target = LibFolder();
    rangeEnd = "BASE";
  }
  std::string output;
  const std::vector<std::string> args{"log", target, "-r", "HEAD:" + rangeEnd, "--xml"};
  int code = RunClient(args, output);
  if (code != 0) {
    if (!Contains(output, "svn: E")) {
      m_bFailed = true;
      return false;
    }
    if (Contains(output, "svn: E175002")) {
      Pause();
      output.clear();
      if (RunClient(args, output) != 0) {
        m_bFailed = true;
        return false;
      }
    }
  }
  SSvnLog log;
  if (!ReadSvnLog(output, log)) {
    m_bFailed = true;
    return false;
  }
  if (log.latestRevision > 0)
    m_nLatestRevision = log.latestRevision;
  const std::vector<std::string>& dates = log.dates;
  const std::vector<std::string>& messages = log.messages;
  if (dates.size() < 2 && !force)
    return false;
  const size_t count = force ? dates.size() : dates.size() - 1;
  for (size_t j = 0; j < count; ++j) {
    m_strMessage += "更新时间：" + dates[j] + "\r\n更新描述：";
    m_strMessage += j < messages.size() && !messages[j].empty() ? messages[j] : "无";
    m_strMessage += "\r\n\r\n";
  }
  return true;
}

bool CStructLibUpdater::AskUser() {
  if (m_strMessage.empty())
    return true;
  return m_env.askUser && m_env.askUser(m_strMessage);
}

SWaitRun CStructLibUpdater::RunWaiting(const std::vector<std::string>& argv, const std::string& folder, bool checkLock) {
  if (!m_env.runWaiting)
    return {};
  std::error_code ec;
  fs::create_directories(folder, ec);
  return m_env.runWaiting(argv, folder, checkLock);
}

bool CStructLibUpdater::CleanupWorkCopy() {
  std::string output;
  return RunClientRetry({"cleanup", LibFolder()}, output) == 0;
}

// Reads the revision of the updated copy, checks that it is a library, carries into it what the
// library keeps and swaps it in. What stops short leaves the library as it was.
bool CStructLibUpdater::SwapInChecked(const std::string& fresh, const std::function<bool(const std::string&)>& fail) {
  const std::string lib = LibFolder();
  std::string output;
  int revision = 0;
  if (RunClientRetry({"info", "--show-item", "revision", fresh}, output) != 0 || !ParseClientRevision(output, revision))
    return fail("构造库更新失败：新的版本号读不出来，构造库未改动。");
  const int before = m_nNewRevision;
  m_nNewRevision = revision;
  const std::string refused =
      SwapInCheckedLib(lib, fresh, m_env.afterSwapStep, [this](const std::string& folder, std::string& why) {
        if (SaveRevision(folder))
          return true;
        why = "版本号 " + std::to_string(m_nNewRevision) + " 没有写进新构造库的 " + kConfigFile + "，构造库未改动。";
        return false;
      });
  if (!refused.empty()) {
    m_nNewRevision = before;
    return fail(refused);
  }
  m_nLatestRevision = revision;
  return true;
}

// Both ways of an update work in a side folder beside the library: a fresh checkout, or a copy of
// the working copy brought up to date there. The library is replaced only by a whole, checked
// result whose revision read back.
bool CStructLibUpdater::DoUpdate() {
  const std::string lib = LibFolder();
  std::string why;
  const std::string fresh = MakeLibSideFolder(lib, "checkout", why);
  if (fresh.empty()) {
    Tell("构造库更新失败：" + why);
    return false;
  }
  const std::function<bool(const std::string&)> fail = [&](const std::string& line) {
    Tell(line);
    RemoveLibSideFolder(lib, fresh, [this] {
      if (m_env.afterSwapStep)
        m_env.afterSwapStep(kLibSwapRefusedClientFolderRemoved);
    });
    return false;
  };
  SWaitRun run;
  if (m_bFreshCheckout) {
    const std::vector<std::string> argv{m_env.svn, "co", m_strRepo, fresh, "--force", "--ignore-externals"};
    run = RunWaiting(argv, lib, false);
    if (run.ok && run.connectError) {
      Pause();
      run = RunWaiting(argv, lib, false);
    }
  } else {
    // The working copy without what the library keeps (that is carried over after the check, as a
    // fresh checkout's is); links are copied as links, for the check to refuse, never followed.
    if (!CopyWorkCopyToSide(lib, fresh, why, [this] {
          if (m_env.afterSwapStep)
            m_env.afterSwapStep(kLibSwapClientFolderCopied);
        }))
      return fail("构造库更新失败：" + why + "，构造库未改动。");
    const std::vector<std::string> argv{m_env.svn, "up", fresh, "--force", "--ignore-externals", "--accept", "tc"};
    run = RunWaiting(argv, fresh, true);
    if (run.ok && run.connectError) {
      Pause();
      run = RunWaiting(argv, fresh, false);
    } else if (run.ok && run.locked) {
      std::string output;
      if (RunClientRetry({"cleanup", fresh}, output) != 0)
        return fail("构造库更新失败：svn cleanup 没有完成，构造库未改动。");
      run = RunWaiting(argv, fresh, false);
    }
  }
  if (!run.ok || !run.succeeded)
    return fail("构造库更新失败：svn 没有完成，构造库未改动。");
  return SwapInChecked(fresh, fail);
}

bool CStructLibUpdater::SaveRevision(const std::string& folder) {
  if (m_nNewRevision <= 0)
    return false;
  const std::string config = folder + "/" + kConfigFile;
  if (!FileExists(config))
    return true;
  bool ok = WritePrivateProfileStringA(kSection, "SvnRevision", std::to_string(m_nNewRevision), config);
  if (m_bSwitch)
    ok = WritePrivateProfileStringA(kSection, "LastSvn", m_strRepo, config) && ok;
  return ok;
}

EStructLibUpdate UpdateStructLib(SStructLibUpdateEnv& env, bool byTime, bool force) {
  std::lock_guard<std::mutex> lock(g_libUpdateLock);
  auto tell = [&env](const std::string& line) {
    if (env.tell)
      env.tell(line);
  };
  // One updater of the library at a time, LibFetcher included.
  FolderLock folderLock(LibLockFolder(env.lib), FolderLock::kTry);
  if (!folderLock.Held()) {
    tell("构造库正在由另一个程序更新，请稍后再试。");
    return EStructLibUpdate::kFailed;
  }
  // A swap an earlier run was stopped in is put right before the library's settings are read, and
  // what stopped runs left beside the library goes.
  std::string said, library;
  const bool recovered = RecoverLibSwap(env.lib, said, &library);
  if (!said.empty())
    tell(said);
  if (!recovered)
    return EStructLibUpdate::kFailed;
  // The configuration may spell the folder in another case than it has on disk; from here on the
  // update works on the folder as it lies (while it was moved aside, only the journal knew it).
  env.lib = library;
  // Settings writes an earlier run was stopped in left their temporary files.
  RemoveStaleTempFiles(env.lib + "/" + kConfigFile);
  std::vector<std::string> kept;
  const std::vector<std::string> leftovers = RemoveLibSideLeftovers(env.lib, &kept);
  if (!kept.empty())
    tell("构造库旁的文件夹 " + Join(kept, "、") + " 不是更新程序留下的，已保留。");
  if (!leftovers.empty())
    tell("已删除上次中断的构造库更新留下的文件夹：" + Join(leftovers, "、"));
  CStructLibUpdater updater(env);
  if (!updater.m_strBadRevision.empty())
    tell("LibConfigW.ini 中的 SvnRevision“" + updater.m_strBadRevision + "”不是有效的版本号，按未更新过处理。");
  EStructLibUpdate result = EStructLibUpdate::kCurrent;
  if (!updater.CheckUpdate(byTime, force))
    result = updater.m_bFailed ? EStructLibUpdate::kFailed : EStructLibUpdate::kCurrent;
  else if (!updater.AskUser())
    result = EStructLibUpdate::kDeclined;
  else if (!updater.DoUpdate())
    result = EStructLibUpdate::kFailed;
  else {
    result = EStructLibUpdate::kUpdated;
    // Only now, the library in place, is the update done.
    if (env.inform)
      env.inform("更新已完成!");
  }
  updater.SaveCheckTime();
  return result;
}

bool IsInsideSvnWorkFolder(const std::string& root) {
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(root), ec).lexically_normal();
  if (!p.has_filename())
    p = p.parent_path();
  for (;;) {
    if (fs::exists(p / ".svn", ec))
      return true;
    if (!p.has_parent_path() || p.parent_path() == p)
      return false;
    p = p.parent_path();
  }
}

bool RunLibFetcher(SStructLibUpdateEnv& env, bool checkOnly, bool byTime, std::string* error) {
  const std::string& lib = env.lib;
  std::vector<std::string> argv{env.libFetcher, lib};
  if (checkOnly)
    argv.push_back("-OnlyCheck");
  if (byTime)
    argv.push_back("-CheckUpdateByLastTime");
  if (checkOnly) {
    std::string why;
    const int code = RunAndCapture(argv, lib, nullptr, &why);
    if (!why.empty()) {
      if (error)
        *error = why;
      return false;
    }
    return code != 0;
  }
  std::string parameters;
  for (size_t i = 1; i < argv.size(); ++i)
    parameters += (i > 1 ? " \"" : "\"") + argv[i] + "\"";
  if (ShellExecute(nullptr, "open", env.libFetcher.c_str(), parameters.c_str(), lib.c_str(), SW_SHOWNORMAL) <= 32 &&
      env.tell)
    env.tell("找不到程序：" + env.libFetcher);
  return false;
}

EStructLibUpdate RunStructLibUpdateCommand(SStructLibUpdateEnv& env, unsigned updateMethod, bool force) {
  if (IsInsideSvnWorkFolder(env.root)) {
    if (env.tell)
      env.tell("更新构造功能不能在svn工作目录下使用!");
    return EStructLibUpdate::kFailed;
  }
  if (updateMethod == 2) {
    RunLibFetcher(env, false, false);
    return EStructLibUpdate::kHandedOver;
  }
  return UpdateStructLib(env, false, force);
}

bool RecoverStructLibBeforeOpening(SStructLibUpdateEnv& env) {
  // The background check or another updater at work: what it does is its own to finish.
  std::unique_lock<std::mutex> lock(g_libUpdateLock, std::try_to_lock);
  if (!lock.owns_lock())
    return true;
  FolderLock folderLock(LibLockFolder(env.lib), FolderLock::kTry);
  if (!folderLock.Held())
    return true;
  std::string said, library;
  const bool recovered = RecoverLibSwap(env.lib, said, &library);
  if (!said.empty() && env.tell)
    env.tell(said);
  if (recovered) {
    env.lib = library;
    return true;
  }
  // A journal refused with the library in place leaves the library as it is: it may be opened.
  std::error_code ec;
  return fs::is_directory(env.lib, ec);
}

SStructLibUpdateEnv MakeStructLibUpdateEnv() {
  SStructLibUpdateEnv env;
  env.root = g_sAppRoot;
  // The library root's own spelling, resolved by the library's updaters: the folder of exactly that
  // name, or the one a stopped swap's journal names, wins over folders of the name in another case.
  env.lib = LibRealFolder(g_sAppRoot + kLibFolder);
  const std::string svn = ResolvePath("sys\\svn\\svn");
  env.svn = FileExists(svn) ? svn : "svn";
  env.libFetcher = ResolvePath("sys\\svn\\LibFetcher");
  if (!FileExists(env.libFetcher)) {
    // A build that installed no updater under the root: the one beside the running program.
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && FileExists((self.parent_path() / "LibFetcher").string()))
      env.libFetcher = (self.parent_path() / "LibFetcher").string();
  }
  env.configAddress = Trim(GetPrivateProfileStringA(kSection, "StructLib", "", ResolvePath("sys\\vesk.ini")));
  // "lasttime" in the user's settings store as it is now: a store replaced since (another settings
  // file) or another key gets a place of its own, so that no place refers to a store that is gone.
  static std::unique_ptr<ArchReg::CRegProperty> s_lastTime;
  static const SettingsStore* s_store = nullptr;
  const std::string key = GetRegLocation() + "\\Settings\\StructLibUpdater";
  SettingsStore& store = SettingsStore::User();
  if (!s_lastTime || s_store != &store || s_lastTime->GetKey() != key) {
    s_lastTime = std::make_unique<ArchReg::CRegProperty>(key, store);
    s_store = &store;
  }
  env.lastTime = s_lastTime.get();
  env.askUser = [](const std::string& message) {
    CDlgUpdateMsg dlg;
    dlg.m_strMsg = message;
    return dlg.DoModal() == IDOK;
  };
  env.runWaiting = [](const std::vector<std::string>& argv, const std::string& folder, bool checkLock) {
    CWaitingDlg dlg;
    // The client's end is not the update's: a checkout is checked and swapped in and the revision
    // read back first, and the pass says "更新已完成!" itself.
    dlg.m_bSayDone = false;
    dlg.m_command = argv;
    dlg.m_folder = folder;
    dlg.m_bCheckLock = checkLock;
    dlg.DoModal();
    SWaitRun run;
    run.ok = true; // the window closes with OK on every end; a window left open is over too
    run.succeeded = dlg.m_bSucceeded;
    run.connectError = dlg.m_bConnectError;
    run.locked = dlg.m_bLocked;
    return run;
  };
  env.tell = [](const std::string& line) { AfxMessageBox(line); };
  env.inform = [](const std::string& message) { AfxMessageBox(message, MB_OK | MB_ICONINFORMATION); };
  env.fetch = [](const std::string& address, std::string& response) { return HttpRequest(address, {}, response); };
  return env;
}

CLibUpdateCheck::CLibUpdateCheck() { g_bStructLibHasUpdate = false; }

CLibUpdateCheck::~CLibUpdateCheck() {
  if (m_thread.joinable())
    m_thread.join();
}

bool CLibUpdateCheck::HasUpdate() { return g_bStructLibHasUpdate.load(); }

std::string CLibUpdateCheck::TakeError() {
  if (!m_done.load())
    return {};
  return std::exchange(m_error, std::string());
}

void CLibUpdateCheck::Start(SStructLibUpdateEnv env, unsigned updateMethod) {
  if ((updateMethod != 0 && updateMethod != 2) || m_thread.joinable())
    return;
  // The check asks nothing and shows nothing: its lines wait for the dialog's thread.
  env.askUser = nullptr;
  env.runWaiting = nullptr;
  env.tell = nullptr;
  env.inform = nullptr;
  // The settings store belongs to this thread: "lasttime" is read here, once.
  if (env.lastTime)
    env.lastTime->Read("lasttime", env.lastTimeText);
  env.lastTime = nullptr;
  m_thread = std::thread([this, env = std::move(env), updateMethod]() mutable {
    std::unique_lock<std::mutex> lock(g_libUpdateLock, std::try_to_lock);
    if (lock.owns_lock()) {
      if (updateMethod == 2) {
        g_bStructLibHasUpdate = RunLibFetcher(env, true, true, &m_error);
      } else {
        CStructLibUpdater updater(env);
        g_bStructLibHasUpdate = updater.CheckUpdate(true, false, true);
      }
    }
    m_done = true;
  });
}
