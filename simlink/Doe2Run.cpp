// Doe2Run.cpp - running the DOE-2.1E input processor and simulation program on the input file.
//
// The direct run stages every file the programs expect under its fixed name in the project's work
// folder "VeskDoeProj.tmp", runs the programs there one after the other (CDlgWaiting) and copies
// their outputs beside the input file under the run's names; whatever it staged goes on every way
// out, successful or not. The batch run writes a shell script from the installation's template
// "sys\Doe21ERun.BAT" and runs it with sh; it refuses values that a command interpreter would read
// as more than text.
#include "simlink/Doe2Run.h"

#include "simlink/CDlgWaiting.h"
#include "simlink/CDoe2.h"
#include "simlink/Doe2Programs.h"
#include "simlink/Doe2Switches.h"

#include "app/CurWorkSet.h"
#include "library/XWeatherLib.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CQxcsItemEx.h"
#include "settings/CSplitPath.h"
#include "settings/CVesStdSetting.h"

#include "ui/FileDia.h"

#include "CQxcs.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/Text.h"

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kWorkFolder = "VeskDoeProj.tmp";
constexpr const char* kBatchTemplate = "sys\\Doe21ERun.BAT";

// The scratch files of the programs, removed from the work folder after a run.
constexpr const char* kScratch[] = {"BDLKEY.TMP", "BDLLIB.TMP", "CTRL.TMP",   "DOE2.LOG",   "HDRFIL.TMP", "STDFIL.TMP",
                                    "USRLIB.TMP", "W4LIB.TMP",  "DSNFIL.TMP", "HRREP.TMP",  "LDSOUT.TMP", "PLTOUT.TMP",
                                    "PPFILE.TMP", "REPFIL.TMP", "SYSOUT.TMP", "fort.24"};

void RemoveFile(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

// Copies a file over its target, whole or not at all; the reason in `why` when it fails.
bool CopyOver(const std::string& from, const std::string& to, std::string* why = nullptr) {
  std::string bytes;
  return ReadFileBytes(from, bytes, why) && WriteFileAtomic(to, bytes, why);
}

// What a direct run has put in place: removed when the run ends, however it ends.
class CDoe2Staging {
public:
  ~CDoe2Staging() {
    if (!m_weather.empty())
      RemoveFile(m_weather);
    if (m_folder.empty())
      return;
    for (const char* name : {"INPUT2.TMP", "OUTPUT", "WEATHR.TMP", "HRPSYS01.BIN"})
      RemoveFile(m_folder + name);
    for (const char* name : kScratch)
      RemoveFile(m_folder + name);
    // Only an empty folder goes: files of the user's own are never removed.
    std::error_code ec;
    fs::remove(m_folder, ec);
  }
  // The extracted weather file (a private temporary file).
  void SetWeather(const std::string& path) { m_weather = path; }
  void DropWeather() {
    RemoveFile(m_weather);
    m_weather.clear();
  }
  // The work folder, ending with its separator; made when it is not there.
  bool MakeFolder(const std::string& folder) {
    std::error_code ec;
    fs::create_directory(folder, ec);
    if (ec || !DirExists(folder))
      return false;
    m_folder = folder;
    return true;
  }
  std::string In(const char* name) const { return m_folder + name; }

private:
  std::string m_weather;
  std::string m_folder;
};

} // namespace

std::string GetDoe2WeatherFile() {
  const std::string city = GetCurEnvSetting().GetQXCS().GetFullCityName();
  if (g_bDoe2Evaluation && city.find("北京") != std::string::npos)
    return "BJ_BEIJING.bin";
  std::string name = CVesStdSetting::GetDOE2WeaBinFile();
  if (name.empty()) {
    std::string picked = GetDoe2Folder() + "WEATHER/";
    if (GetFileDia(picked, 0, "bin", "选择气象数据文件", picked.c_str()) == kFileDiaConfirmed)
      name = PathFileName(picked);
  }
  // A city the weather library holds lacks only its DOE-2 weather file: that is what is said.
  if (name.empty() && !city.empty() && GetWeaLib().GetItem(city))
    adsout << "\n城市“" << city << "”没有DOE-2气象数据文件(*.bin)：气象库没有为它或附近的城市指定，也没有选择。";
  else if (name.empty())
    adsout << "\n城市“" << city << "”不存在！";
  // Only a file name: the name never leads out of the weather folders.
  return PathFileName(name);
}

bool ExtractWeatherFile(const std::string& source, const std::string& target, const std::string& library) {
  const std::string path = library.empty() ? ResolvePath(CVesStdSetting::GetDOE2WeaLib()) : library;
  XWeatherLib lib(path, XASLibMan::kOpenReadWrite);
  if (lib.fail())
    return false;
  return lib.CopyItem(XASLibMan::BaseName(source), target) != 0;
}

std::string FindBatchSpecialChar(std::string_view value) {
  for (char c : value) {
    switch (c) {
    case '"':
    case '&':
    case '|':
    case '<':
    case '>':
    case '^':
    case '%':
    case ';':
    case '$':
    case '`':
      return std::string(1, c);
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    default:
      break;
    }
  }
  return {};
}

std::string FillBatchLine(const std::string& line, const SDoe2BatchValues& v) {
  const std::pair<const char*, const std::string*> placeholders[] = {
      {"[C:\\Ostreva\\VESK2006\\Doe2.1E\\Weather\\]", &v.weatherFolder},
      {"[C:\\Ostreva\\VESK2006\\Doe2.1E\\]", &v.doe2Folder},
      {"[BEIJITY3.BIN]", &v.weatherFile},
      {"[C:]", &v.drive},
      {"[C:\\PrjDir\\]", &v.projectFolder},
      {"[ProjectName]", &v.projectName},
  };
  std::string out = line;
  for (const auto& [key, value] : placeholders) {
    const std::string_view k(key);
    for (size_t at = out.find(k); at != std::string::npos; at = out.find(k, at + value->size()))
      out.replace(at, k.size(), *value);
  }
  return out;
}

bool CDoe2::HasLooseWeatherFile(const std::string& w) const {
  return FileExists(ResolvePath(GetProjectPath() + "WEATHER/" + w)) ||
         FileExists(ResolvePath(GetDoe2Folder() + "WEATHER/" + w));
}

bool CDoe2::RunDirect() {
  const std::string w = GetDoe2WeatherFile();
  return !w.empty() && RunDirect(w);
}

bool CDoe2::RunDirect(const std::string& w) {
  const std::string doe2 = GetDoe2Folder();
  if (w.empty())
    return false;
  // A loose weather file is the batch run's.
  const std::string project = GetProjectPath();
  if (HasLooseWeatherFile(w))
    return false;
  // The programs are not part of the suite: the missing ones are named, in one line, before anything
  // is staged.
  const std::string bdl = GetDoeBdlExe(), sim = GetDoeSimExe();
  std::string missing;
  for (const std::string& program : {bdl, sim})
    if (!FileExists(program))
      missing += (missing.empty() ? "" : "、") + program;
  if (!missing.empty()) {
    adsout << "\n找不到DOE-2程序：" << missing;
    return false;
  }

  CDoe2Staging staging;
  const std::string weather = MakeTempFile("doe2wea", ".bin");
  if (weather.empty()) {
    adsout << "\n加载气象数据失败：" << w;
    return false;
  }
  staging.SetWeather(weather);
  if (!ExtractWeatherFile(doe2 + "WEATHER/" + w, weather)) {
    adsout << "\n加载气象数据失败：" << w;
    return false;
  }

  const std::string input = GetInputFilePath();
  const CSplitPath parts(input);
  const std::string base = parts.m_sDrive + parts.m_sDir + parts.m_sName;
  const std::string processed = base + ".bdl", report = base + ".out", log = base + ".log";
  const std::string hourly = report + ".HrpSysBin";
  const bool hourlyFromBin = veskSet.GetReadSysHourlyDataFromBin();
  RemoveFile(base + ".bat");
  RemoveFile(report);
  if (hourlyFromBin)
    RemoveFile(hourly);

  // The first thing that failed is what the run says, in one line.
  std::string failure;
  const auto fail = [&failure](const std::string& why) {
    if (failure.empty())
      failure = why;
    return false;
  };
  const auto copy = [&fail](const std::string& from, const std::string& to) {
    std::string why;
    return CopyOver(from, to, &why) || fail("DOE-2运行的文件不能复制：" + why);
  };
  const auto run = [&fail](const char* what, const std::string& program, const std::string& folder) {
    return RunDoe2Program({program}, folder) || fail(std::string(what) + "运行出错或被取消：" + program);
  };
  // An output a program should have left.
  const auto output = [&fail](const char* what, const std::string& from, const std::string& to) {
    std::string why;
    return CopyOver(from, to, &why) || fail(std::string(what) + "没有留下输出：" + why);
  };
  constexpr const char* kBdl = "DOE-2输入处理程序";
  constexpr const char* kSim = "DOE-2模拟程序";
  const auto said = [&failure] {
    adsout << "\n" << failure;
    return false;
  };
  if (!staging.MakeFolder(project + kWorkFolder + "/")) {
    fail("不能建立DOE-2的工作文件夹：" + project + kWorkFolder);
    return said();
  }
  const std::string exe = ResolvePath(doe2 + "EXE/");
  if (!copy(input, staging.In("INPUT2.TMP")) || !copy(exe + "BDLKEY.BIN", staging.In("BDLKEY.TMP")) ||
      !copy(exe + "BDLLIB_M.BIN", staging.In("BDLLIB.TMP")) || !copy(exe + "W4LIB.DAT", staging.In("W4LIB.TMP")))
    return said();

  bool ok = run(kBdl, bdl, staging.In(""));
  RemoveFile(staging.In("INPUT2.TMP"));
  ok = output(kBdl, staging.In("OUTPUT"), processed) && ok;
  RemoveFile(staging.In("OUTPUT"));
  if (ok)
    ok = copy(weather, staging.In("WEATHR.TMP"));
  staging.DropWeather();
  if (ok)
    ok = copy(exe + "HDRFIL.BIN", staging.In("HDRFIL.TMP"));
  if (ok)
    ok = run(kSim, sim, staging.In(""));
  RemoveFile(staging.In("WEATHR.TMP"));
  ok = output(kSim, staging.In("OUTPUT"), report) && ok;
  RemoveFile(staging.In("OUTPUT"));
  if (hourlyFromBin) {
    ok = output(kSim, staging.In("HRPSYS01.BIN"), hourly) && ok;
    RemoveFile(staging.In("HRPSYS01.BIN"));
  }
  ok = output(kSim, staging.In("DOE2.LOG"), log) && ok;
  // The scratch files and the folder go with the staging.
  if (!ok)
    return said();
  m_strReportFile = report;
  return true;
}

bool CDoe2::RunBatch() {
  const std::string w = GetDoe2WeatherFile();
  return !w.empty() && RunBatch(w);
}

bool CDoe2::RunBatch(const std::string& w) {
  const std::string input = GetInputFilePath();
  if (w.empty())
    return false;
  const std::string project = GetProjectPath();
  const std::string doe2 = GetDoe2Folder();
  std::string weatherFolder = project + "WEATHER/";
  if (!FileExists(ResolvePath(weatherFolder + w))) {
    weatherFolder = doe2 + "WEATHER/";
    if (!FileExists(ResolvePath(weatherFolder + w))) {
      adsout << "\n找不到DOE-2气象数据文件：" << w << "（" << ResolvePath(project + "WEATHER/") << "、"
             << ResolvePath(weatherFolder) << "）";
      return false;
    }
  }
  weatherFolder = ResolvePath(weatherFolder);
  const CSplitPath parts(input);
  const std::string base = parts.m_sDrive + parts.m_sDir + parts.m_sName;
  const std::string batch = base + ".bat", report = base + ".out";

  SDoe2BatchValues values{weatherFolder, doe2, w, parts.m_sDrive, project, GetProjectName()};
  for (const std::string* value : {&values.weatherFolder, &values.doe2Folder, &values.weatherFile, &values.drive,
                                   &values.projectFolder, &values.projectName}) {
    const std::string bad = FindBatchSpecialChar(*value);
    if (!bad.empty()) {
      adsout << "\n批处理参数“" << *value << "”含有命令解释器的特殊字符“" << bad << "”，不能运行DOE2批处理文件！";
      return false;
    }
  }

  const std::string templ = ResolvePath(kBatchTemplate);
  std::string bytes;
  if (!ReadFileBytes(templ, bytes)) {
    adsout << "\n无法打开模板文件" << templ << "!";
    return false;
  }
  std::string text;
  for (std::string line : Split(Utf8FromCp936(bytes), "\n")) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    text += FillBatchLine(line, values) + "\n";
  }
  // A template ending with a line end has no further line.
  if (bytes.empty() || bytes.back() == '\n')
    text.pop_back();
  if (!WriteFileAtomic(batch, Cp936FromUtf8Lossy(text))) {
    adsout << "\n无法打开文件" << batch << "!";
    return false;
  }
  if (!RunDoe2Program({"/bin/sh", batch}, "")) {
    adsout << "\n运行DOE2批处理文件出错！";
    return false;
  }
  m_strReportFile = report;
  return true;
}
