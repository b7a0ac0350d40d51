// FetcherUpdater.cpp - the update pass of LibFetcher.
#include "core/FetcherUpdater.h"

#include "update/LibFolderSwap.h"
#include "update/UpdateMsgDlg.h"
#include "update/UpdateTools.h"
#include "update/WaitingDlg.h"

#include "base/FileIO.h"
#include "base/XmlParse.h"
#include "ui/MessageBoxService.h"

#include <tinyxml.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <thread>
#include <utility>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(500)); }

bool Contains(const std::string& s, const char* what) { return s.find(what) != std::string::npos; }

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos)
    return {};
  const size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// Reads a "file://" address whole (at most kHttpResponseLimit bytes, valid as the fetch demands).
bool ReadFileAddress(const std::string& address, std::string& response) {
  const std::string path = address.substr(7);
  std::error_code ec;
  if (path.empty() || path[0] != '/' || !fs::is_regular_file(path, ec))
    return false;
  const auto size = fs::file_size(path, ec);
  if (ec || size > kHttpResponseLimit)
    return false;
  std::string text;
  if (!ReadFileBytes(path, text) || text.size() != size)
    return false;
  response = std::move(text);
  return true;
}

} // namespace

CFetcherUpdater::CFetcherUpdater(const SFetcherSettings& settings, std::string workFolder, std::string svn, SFetcherUi& ui)
    : m_settings(settings), m_strWorkFolder(std::move(workFolder)), m_strSvn(std::move(svn)), m_ui(ui) {}

void CFetcherUpdater::Tell(const std::string& line) {
  if (m_ui.tell)
    m_ui.tell(line);
}

bool CFetcherUpdater::IsWorkCopy() const {
  std::error_code ec;
  return fs::is_directory(fs::path(m_strWorkFolder) / ".svn", ec);
}

bool CFetcherUpdater::IsReplaceableFolder() const {
  std::error_code ec;
  const fs::path folder(m_strWorkFolder);
  if (!fs::exists(folder, ec))
    return true;
  if (!fs::is_directory(folder, ec))
    return false;
  if (fs::is_empty(folder, ec) || IsWorkCopy())
    return true;
  for (const char* name : {"LibConfig.ini", "MATERIAL.DBF", "STRUCTURE.DBF"})
    if (fs::exists(folder / name, ec))
      return true;
  // A folder holding only what a checkout carries over loses nothing either.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code one;
    if (!IsKeptLibEntry(it->path().filename().string(), it->is_directory(one)))
      return false;
  }
  return !ec;
}

int CFetcherUpdater::RunClient(const std::vector<std::string>& args, std::string& output) {
  std::vector<std::string> argv{m_strSvn};
  argv.insert(argv.end(), args.begin(), args.end());
  std::string error;
  std::error_code ec;
  const std::string folder = fs::is_directory(m_strWorkFolder, ec) ? m_strWorkFolder : std::string();
  const int code = RunAndCapture(argv, folder, &output, &error);
  if (!error.empty())
    Tell(error);
  return code;
}

// A run that could not reach the repository is tried once more after half a second.
int CFetcherUpdater::RunClientRetry(const std::vector<std::string>& args, std::string& output) {
  int code = RunClient(args, output);
  if (code != 0 && Contains(output, "svn: E175002")) {
    Pause();
    output.clear();
    code = RunClient(args, output);
  }
  return code;
}

bool CFetcherUpdater::IsCheckDue() const { return IsCheckDue(m_settings.lastTime, m_now ? m_now : std::time(nullptr)); }

bool CFetcherUpdater::IsCheckDue(const std::string& lastTime, std::time_t now) {
  const std::string text = Trim(lastTime);
  if (text.empty())
    return true;
  std::tm tm{};
  const char* end = nullptr;
  for (const char* format : {"%Y-%m-%dT%H:%M:%S", "%Y-%m-%d %H:%M:%S", "%d/%m/%Y %H:%M:%S"}) {
    tm = std::tm{};
    end = strptime(text.c_str(), format, &tm);
    if (end && !*end)
      break;
    end = nullptr;
  }
  if (!end)
    return true;
  tm.tm_isdst = -1;
  const std::time_t then = std::mktime(&tm);
  if (then == static_cast<std::time_t>(-1) || then > now)
    return true;
  return (now - then) / 3600 >= 4;
}

bool CFetcherUpdater::FetchUpdateConfig(std::string& address) {
  const std::string url = Trim(m_settings.url.empty() ? std::string(kBuiltInConfigAddress) : m_settings.url);
  if (url.empty())
    return false;
  std::string response;
  const bool fetched = url.rfind("file://", 0) == 0 ? ReadFileAddress(url, response) : HttpRequest(url, {}, response);
  if (!fetched)
    return false;
  TiXmlDocument doc;
  std::string error;
  if (!ParseXml(doc, response, "update configuration", error))
    return false;
  const TiXmlElement* root = doc.FirstChildElement("root");
  const TiXmlElement* svn = root ? root->FirstChildElement("svn") : nullptr;
  const char* value = svn ? svn->Attribute("url") : nullptr;
  if (!value || Trim(value).empty())
    return false;
  address = Trim(value);
  return true;
}

void CFetcherUpdater::RequireResync() {
  // The working copy is replaced by the checkout; nothing is removed before the user agreed.
  m_bFreshCheckout = true;
  m_bSwitch = true;
  m_strMessage = "需要重新与服务器进行版本同步!\r\n";
  if (!m_settings.lastSvn.empty())
    m_strMessage += "原地址：" + m_settings.lastSvn + "\r\n";
  m_strMessage += "新地址：" + m_strRepo + "\r\n";
}

bool CFetcherUpdater::Check(bool byTime) {
  m_bFreshCheckout = false;
  m_bSwitch = false;
  m_strMessage.clear();
  if (byTime && (m_settings.autoUpdate == 0 || !IsCheckDue()))
    return false;
  // The address the configuration names; when it cannot be had, the one used last.
  std::string fetched;
  if (FetchUpdateConfig(fetched))
    m_strRepo = fetched;
  else if (!Trim(m_settings.lastSvn).empty())
    m_strRepo = Trim(m_settings.lastSvn);
  else
    m_strRepo = kBuiltInRepoAddress;
  if (m_strRepo.empty()) {
    Tell("没有构造库的更新地址，未检查更新。");
    return false;
  }
  if (!IsAcceptedRepoAddress(m_strRepo)) {
    Tell("构造库的更新地址不能使用：" + m_strRepo);
    return false;
  }
  if (m_settings.lastSvn != m_strRepo) {
    RequireResync();
    return true;
  }
  return CheckLog();
}

bool CFetcherUpdater::ReadRevision(const std::string& target, int& revision) {
  std::string output;
  return RunClientRetry({"info", target}, output) == 0 && ParseClientRevision(output, revision);
}

bool CFetcherUpdater::GetHeadRevision(int& revision) {
  std::string output;
  if (RunClientRetry({"info", m_strRepo}, output) != 0)
    return false;
  const size_t key = output.find("Revision:");
  return key != std::string::npos && ParseClientRevision(output.substr(key), revision);
}

bool CFetcherUpdater::CheckLog() {
  std::string target, start;
  if (!IsWorkCopy()) {
    int head = 0;
    if (!GetHeadRevision(head)) {
      m_bFreshCheckout = true;
      m_strMessage = "需要与服务器进行版本同步!";
      return true;
    }
    m_nNewRevision = head;
    if (head == m_settings.svnRevision)
      return false;
    m_bFreshCheckout = true;
    target = m_strRepo;
    start = std::to_string(m_settings.svnRevision);
  } else {
    target = m_strWorkFolder;
    start = "BASE";
  }
  std::string output;
  if (RunClientRetry({"log", target, "-r", "HEAD:" + start, "--xml"}, output) != 0)
    return false;
  SSvnLog log;
  if (!ReadSvnLog(output, log))
    return false;
  if (log.latestRevision > 0)
    m_nNewRevision = log.latestRevision;
  const std::vector<std::string>& dates = log.dates;
  const std::vector<std::string>& messages = log.messages;
  if (dates.size() < 2)
    return false;
  for (size_t j = 0; j + 1 < dates.size(); ++j)
    m_strMessage += "更新时间：" + dates[j] + "\r\n更新描述：" + (messages[j].empty() ? "无" : messages[j]) + "\r\n\r\n";
  return true;
}

bool CFetcherUpdater::ConfirmUpdate() {
  if (m_bFreshCheckout) {
    if (!IsReplaceableFolder()) {
      Tell("不是构造库文件夹，不能替换：" + m_strWorkFolder);
      return false;
    }
    std::error_code ec;
    if (fs::exists(m_strWorkFolder, ec) && !fs::is_empty(m_strWorkFolder, ec))
      m_strMessage = "文件夹 " + m_strWorkFolder + " 将被服务器上的构造库替换。\r\n\r\n" + m_strMessage;
  }
  if (m_strMessage.empty())
    return true;
  return m_ui.askUser && m_ui.askUser(m_strMessage);
}

SWaitRun CFetcherUpdater::RunWaiting(const std::vector<std::string>& argv, const std::string& folder, bool checkLock) {
  if (!m_ui.runWaiting)
    return {};
  return m_ui.runWaiting(argv, folder, checkLock);
}

bool CFetcherUpdater::Cleanup(const std::string& folder) {
  std::string output;
  return RunClientRetry({"cleanup", folder}, output) == 0;
}

std::string CFetcherUpdater::LibPath() const {
  const fs::path lib = fs::path(m_strWorkFolder).lexically_normal();
  return (lib.has_filename() ? lib : lib.parent_path()).string();
}

void CFetcherUpdater::Step(int step) {
  if (m_afterSwapStep)
    m_afterSwapStep(step);
}

// Checks that the checkout or updated copy `fresh` (its revision read back) is a library, carries
// into it what the library keeps and swaps it in. What stops short leaves the library as it was.
bool CFetcherUpdater::SwapInChecked(const std::string& fresh, int revision,
                                    const std::function<bool(const std::string&)>& fail) {
  LibRevisionRecorder record;
  if (m_recordRevision)
    record = [this, revision](const std::string& folder, std::string& why) { return m_recordRevision(folder, revision, why); };
  const std::string refused = SwapInCheckedLib(LibPath(), fresh, m_afterSwapStep, record);
  return refused.empty() || fail(refused);
}

// Checks out into a folder beside the library and swaps the two only when the checkout is whole.
bool CFetcherUpdater::Checkout() {
  if (!IsReplaceableFolder()) {
    Tell("不是构造库文件夹，不能替换：" + m_strWorkFolder);
    return false;
  }
  const std::string libPath = LibPath();
  std::string why;
  const std::string fresh = MakeLibSideFolder(libPath, "checkout", why);
  if (fresh.empty()) {
    Tell("构造库更新失败：" + why);
    return false;
  }
  const std::function<bool(const std::string&)> fail = [&](const std::string& line) {
    Tell(line);
    RemoveLibSideFolder(libPath, fresh, [this] { Step(kLibSwapRefusedClientFolderRemoved); });
    return false;
  };
  std::vector<std::string> argv{m_strSvn, "co", m_strRepo, fresh, "--force", "--ignore-externals"};
  if (m_nNewRevision > 0)
    argv.insert(argv.begin() + 3, {"-r", std::to_string(m_nNewRevision)});
  const std::string runFolder = fs::path(libPath).parent_path().string();
  SWaitRun run = RunWaiting(argv, runFolder, false);
  if (run.ok && run.connectError) {
    Pause();
    run = RunWaiting(argv, runFolder, false);
  }
  if (!run.ok || !run.succeeded)
    return fail("构造库更新失败：svn 没有完成，构造库未改动。");
  int revision = 0;
  if (!ReadRevision(fresh, revision) || (m_nNewRevision > 0 && revision != m_nNewRevision))
    return fail("构造库更新失败：新的版本号读不出来，构造库未改动。");
  if (!SwapInChecked(fresh, revision, fail))
    return false;
  m_nNewRevision = revision;
  return true;
}

// Brings a copy of the working copy up to date in a folder beside the library and swaps it in only
// when the client succeeded, its revision reads back and it is a library.
bool CFetcherUpdater::Update() {
  const std::string libPath = LibPath();
  std::string why;
  const std::string fresh = MakeLibSideFolder(libPath, "checkout", why);
  if (fresh.empty()) {
    Tell("构造库更新失败：" + why);
    return false;
  }
  const std::function<bool(const std::string&)> fail = [&](const std::string& line) {
    Tell(line);
    RemoveLibSideFolder(libPath, fresh, [this] { Step(kLibSwapRefusedClientFolderRemoved); });
    return false;
  };
  // What the library keeps is not copied: it is carried over once the result is checked.
  if (!CopyWorkCopyToSide(libPath, fresh, why, [this] { Step(kLibSwapClientFolderCopied); }))
    return fail("构造库更新失败：" + why + "，构造库未改动。");
  std::vector<std::string> argv{m_strSvn, "up", fresh, "--force", "--ignore-externals"};
  if (m_nNewRevision > 0)
    argv.insert(argv.end(), {"-r", std::to_string(m_nNewRevision)});
  SWaitRun run = RunWaiting(argv, fresh, true);
  if (run.ok && run.connectError) {
    Pause();
    run = RunWaiting(argv, fresh, false);
  } else if (run.ok && run.locked) {
    if (!Cleanup(fresh))
      return fail("构造库更新失败：svn cleanup 没有完成，构造库未改动。");
    run = RunWaiting(argv, fresh, false);
  }
  if (!run.ok || !run.succeeded)
    return fail("构造库更新失败：svn 没有完成，构造库未改动。");
  int revision = 0;
  if (!ReadRevision(fresh, revision) || (m_nNewRevision > 0 && revision != m_nNewRevision))
    return fail("构造库更新失败：新的版本号读不出来，构造库未改动。");
  if (!SwapInChecked(fresh, revision, fail))
    return false;
  m_nNewRevision = revision;
  return true;
}

bool CFetcherUpdater::RunUpdate() { return m_bFreshCheckout ? Checkout() : Update(); }

SFetcherUi MakeFetcherUi(const SRunPacing& pacing) {
  SFetcherUi ui;
  ui.askYesNo = [](const std::string& question) {
    // No is the default: an unattended run changes nothing.
    return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
  };
  ui.askUser = [](const std::string& message) {
    CDlgUpdateMsg dlg;
    dlg.m_strMsg = message;
    return dlg.DoModal() == IDOK;
  };
  ui.runWaiting = [pacing](const std::vector<std::string>& argv, const std::string& folder, bool checkLock) {
    CWaitingDlg dlg;
    dlg.SetRunPacing(pacing);
    // The client's end is not the update's: the revision is read back and the library swapped in
    // first, and the run says "更新已完成!" itself.
    dlg.m_bSayDone = false;
    dlg.m_command = argv;
    dlg.m_folder = folder;
    dlg.m_bCheckLock = checkLock;
    dlg.DoModal();
    SWaitRun run;
    run.ok = true; // the window closes on every end; "退出" stops the client, which then failed
    run.succeeded = dlg.m_bSucceeded;
    run.connectError = dlg.m_bConnectError;
    run.locked = dlg.m_bLocked;
    return run;
  };
  ui.tell = [](const std::string& line) { std::cerr << line << std::endl; };
  ui.inform = [](const std::string& message) { AfxMessageBox(message, MB_OK | MB_ICONINFORMATION); };
  return ui;
}
