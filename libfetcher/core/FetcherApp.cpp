// FetcherApp.cpp - one run of LibFetcher.
#include "core/FetcherApp.h"

#include "update/LibFolderSwap.h"
#include "update/UpdateTools.h"

#include "base/FileSetReplace.h"
#include "base/PrivateProfile.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <utility>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kSection = "config";
constexpr size_t kTextBuffer = 256;

bool IsExecutable(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

// A number too long for an int is refused, never cut to its first digits; the refusal is noted.
int ReadInt(const std::string& file, const char* key, int defaultValue, std::vector<std::string>& refused) {
  const std::string text = GetPrivateProfileStringA(kSection, key, "", file, kTextBuffer);
  int value = 0;
  if (ParseLeadingInt(text, value))
    return value;
  if (text.find_first_not_of(" \t") != std::string::npos)
    refused.push_back(file + " 中 " + key + " 的值“" + text + "”不是有效的整数，按 " + std::to_string(defaultValue) +
                      " 处理。");
  return defaultValue;
}

} // namespace

CFetcherApp::CFetcherApp(std::string programFolder, SFetcherUi ui)
    : m_strProgramFolder(std::move(programFolder)), m_ui(std::move(ui)) {}

std::string CFetcherApp::FindClient(const std::string& programFolder) {
  if (!programFolder.empty() && IsExecutable(fs::path(programFolder) / "svn"))
    return (fs::path(programFolder) / "svn").string();
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && dir[0] == '/' && IsExecutable(fs::path(dir) / "svn"))
      return (fs::path(dir) / "svn").string();
  return {};
}

SFetcherSettings CFetcherApp::ReadSettings(const std::string& file) {
  SFetcherSettings s;
  s.autoUpdate = ReadInt(file, "AutoUpdate", 1, s.refused);
  s.updateTimeInterval = ReadInt(file, "UpdateTimeInterval", 240, s.refused);
  s.svnRevision = ReadInt(file, "SvnRevision", 0, s.refused);
  s.url = GetPrivateProfileStringA(kSection, "URL", kBuiltInConfigAddress, file, kTextBuffer);
  s.lastSvn = GetPrivateProfileStringA(kSection, "LastSvn", kBuiltInRepoAddress, file, kTextBuffer);
  s.lastTime = GetPrivateProfileStringA(kSection, "LastTime", "", file, kTextBuffer);
  return s;
}

void CFetcherApp::WriteSetting(const char* key, const std::string& value) const {
  std::error_code ec;
  if (!fs::is_directory(fs::path(m_strConfigFile).parent_path(), ec))
    return; // the settings folder is never made here
  WritePrivateProfileStringA(kSection, key, value, m_strConfigFile);
}

int CFetcherApp::Run(const std::vector<std::string>& args) {
  m_cmdInfo.Parse(args);
  const std::string folderText = m_cmdInfo.m_strWorkFolder.empty() ? "." : m_cmdInfo.m_strWorkFolder;
  std::error_code ec;
  m_strWorkFolder = fs::absolute(fs::path(folderText), ec).lexically_normal().string();
  while (m_strWorkFolder.size() > 1 && m_strWorkFolder.back() == '/')
    m_strWorkFolder.pop_back();
  m_strSvnDir = m_strWorkFolder + "/.svn";
  m_strConfigFile = m_strWorkFolder + "/" + kName + "/config.ini";
  m_strSvn = FindClient(m_strProgramFolder);

  if (folderText == ".") {
    if (!m_ui.askYesNo || !m_ui.askYesNo("未指定工作目录! 是否以当前目录作为工作目录？"))
      return 0;
  }
  // One updater of the library at a time, the library commands' own included.
  FolderLock lock(LibLockFolder(m_strWorkFolder), FolderLock::kTry);
  if (!lock.Held()) {
    if (m_ui.tell)
      m_ui.tell("构造库正在由另一个程序更新，请稍后再试。");
    return 0;
  }
  // What an update stopped while it replaced the library left is put right before anything else,
  // and the side folders stopped runs left go.
  std::string said, library;
  const bool recovered = RecoverLibSwap(m_strWorkFolder, said, &library);
  if (!said.empty() && m_ui.tell)
    m_ui.tell(said);
  if (!recovered)
    return 0;
  // The folder as it lies on disk (its name given in another case, or known only to the journal
  // while a stopped swap had moved it aside).
  m_strWorkFolder = library;
  m_strSvnDir = m_strWorkFolder + "/.svn";
  m_strConfigFile = m_strWorkFolder + "/" + kName + "/config.ini";
  std::vector<std::string> kept;
  const std::vector<std::string> leftovers = RemoveLibSideLeftovers(m_strWorkFolder, &kept);
  if (!kept.empty() && m_ui.tell) {
    std::string names;
    for (const std::string& n : kept)
      names += (names.empty() ? "" : "、") + n;
    m_ui.tell("构造库旁的文件夹 " + names + " 不是更新程序留下的，已保留。");
  }
  if (!leftovers.empty() && m_ui.tell) {
    std::string names;
    for (const std::string& n : leftovers)
      names += (names.empty() ? "" : "、") + n;
    m_ui.tell("已删除上次中断的构造库更新留下的文件夹：" + names);
  }
  // The settings live in the library folder: read once it is whole.
  m_settings = ReadSettings(m_strConfigFile);
  if (m_ui.tell)
    for (const std::string& line : m_settings.refused)
      m_ui.tell(line);
  if (m_strSvn.empty()) {
    if (m_ui.tell)
      m_ui.tell("找不到 svn 程序：" + m_strProgramFolder + "/svn，系统中也没有。");
    return 0;
  }

  m_nNeedUpdate = 0;
  CFetcherUpdater updater(m_settings, m_strWorkFolder, m_strSvn, m_ui);
  updater.m_now = m_now;
  updater.m_afterSwapStep = m_afterSwapStep;
  // The revision goes into the new library's settings inside the swap: the library in place never
  // records another revision than its own.
  updater.m_recordRevision = [&updater](const std::string& fresh, int revision, std::string& why) {
    const fs::path config = fs::path(fresh) / kName / "config.ini";
    std::error_code ec;
    if (!fs::is_directory(config.parent_path(), ec))
      return true; // the settings folder is never made here
    std::string error;
    if (WritePrivateProfileStringA(kSection, "SvnRevision", std::to_string(revision), config.string(), &error) &&
        (!updater.m_bSwitch || WritePrivateProfileStringA(kSection, "LastSvn", updater.m_strRepo, config.string(), &error)))
      return true;
    why = "版本号 " + std::to_string(revision) + " 没有写进新构造库的设置（" + error + "），构造库未改动。";
    return false;
  };
  if (updater.Check(m_cmdInfo.m_bCheckUpdateByLastTime)) {
    m_nNeedUpdate = 1;
    if (!m_cmdInfo.m_bOnlyCheck && updater.ConfirmUpdate() && updater.RunUpdate()) {
      m_nNewRevision = updater.m_nNewRevision;
      // Only now, with the revision read back and the library in place, is the update done.
      if (m_ui.inform)
        m_ui.inform("更新已完成!");
    }
  }

  const std::time_t now = m_now ? m_now : std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char text[64];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
  WriteSetting("lasttime", text);
  WriteSetting("NeedUpdate", std::to_string(m_nNeedUpdate));
  return m_nNeedUpdate;
}
