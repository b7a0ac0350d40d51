// LibFolders.cpp - the library folders and their settings files.
#include "module/LibFolders.h"

#include "module/LayerCatalogModule.h"

#include "app/CurWorkSet.h"
#include "app/TextHelpers.h"
#include "library/IniKeyAccess.h"
#include "settings/CCurEnvSetting.h"

#include "draftkernel/XIniAccess.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/FindFiles.h"
#include "base/NumberText.h"
#include "base/Text.h"

#include <algorithm>
#include <optional>

// The two vectors run in parallel: list i belongs to name i. They are filled and cleared together,
// and code that changes one must keep the other in step.
std::vector<std::string> g_LibCategoryNames;
std::vector<std::vector<std::string>> g_LibCategoryLists;
// Also true when the settings file was read but had no category section; both vectors are then
// empty. It stays false when the file is missing, so a later load tries again.
bool g_bLibCategoriesLoaded = false;

bool LibPathExists(const std::string& path) { return FileExists(ResolvePath(path)); }

// Keeps the final separator: "R\A\MATERIAL.DBF" gives "R\A\". A path without a separator gives an
// empty text, and a folder that already ends in one comes back unchanged.
std::string LibFolderOf(const std::string& path) {
  const size_t last = path.find_last_of("\\/");
  return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

std::string LastFolderName(std::string folder) {
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
    folder.pop_back();
  const size_t last = folder.find_last_of("\\/");
  return last == std::string::npos ? folder : folder.substr(last + 1);
}

// "R\用户\X\MATERIAL.DBF" gives "X". A folder must come with its final separator: "R\用户\X" would
// count X as the file and give "用户".
std::string LibFolderName(const std::string& path) { return LastFolderName(LibFolderOf(path)); }

namespace {

std::string LibConfig() { return GetLibRoot() + kLibConfigIni; }
std::string LibConfigW() { return GetLibRoot() + kLibConfigWIni; }
std::string VeskIni() { return g_sAppRoot + "SYS\\vesk.ini"; }

// Writes one key, only when the file is there already.
bool WriteExisting(const std::string& file, const char* section, const std::string& key, const std::string& value) {
  if (!LibPathExists(file))
    return false;
  return WriteToIni(file.c_str(), section, key.c_str(), value.c_str()) != 0;
}

// The words of a category value: separated by blanks, tabs or ",".
std::vector<std::string> Words(std::string value) {
  // Commas become blanks first, so "甲,乙 丙" gives three words.
  std::replace(value.begin(), value.end(), ',', ' ');
  std::vector<std::string> words;
  GetWordArr(words, value);
  return words;
}

void StripTrailingSeparators(std::string& s) {
  while (!s.empty() && (s.back() == '\\' || s.back() == '/'))
    s.pop_back();
}

// The lines of a code-page-936 text file, without their line ends.
bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
  lines.clear();
  std::string bytes;
  if (!ReadFileBytes(ResolvePath(path), bytes))
    return false;
  const std::string text = Utf8FromCp936(bytes);
  size_t start = 0;
  // Blank lines inside the text are kept, but a final line end adds no empty line: "a\r\nb\n"
  // gives "a" and "b".
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return true;
}

} // namespace

// The folder name is appended directly, so g_sAppRoot has to end in a separator. The result ends
// in one as well, and the settings file names are appended to it the same way.
std::string GetLibRoot() { return g_sAppRoot + "newStructLib\\"; }

// False leaves `out` as it was. A key that is present with an empty value counts as found, so
// callers that need a text test for empty themselves.
bool ReadIniValue(const std::string& file, const std::string& section, const std::string& key, std::string& out) {
  XIniAccess ini(file);
  if (ini.GetSection(section) != XIniAccess::kFound)
    return false;
  const XIniDesc* desc = ini.SetCurrent(key);
  if (!desc)
    return false;
  out = desc->GetValue();
  return true;
}

std::string GetPublicLibFolder() {
  const std::string file = LibConfig();
  if (LibPathExists(file)) {
    std::string name;
    if (ReadIniValue(file, kLibCategorySection, "公共库文件夹名", name))
      return name;
    // Reading has a side effect: when the file exists without this key, the default is written
    // into it, so that later calls find it.
    WriteExisting(file, kLibCategorySection, "公共库文件夹名", "公共库");
  }
  return "公共库";
}

// There are two fallbacks: a missing file gives "常用", while a file with a missing or empty key
// gives the default library, which may itself be an empty text.
std::string GetLastCurLib() {
  const std::string file = LibConfigW();
  if (!LibPathExists(file))
    return "常用";
  std::string name;
  if (!ReadIniValue(file, kLibCategorySection, "LastCurLib", name) || name.empty())
    return GetDefaultLib();
  return name;
}

// The comparison is with the effective value, fallbacks included: a name equal to the fallback is
// not written even when the key is absent.
void SetLastCurLib(const std::string& name) {
  // Written only when it changes the library used last: opening a library dialog on the library it
  // shows anyway writes nothing (the library root may lie in an installation the user cannot write).
  if (GetLastCurLib() != name)
    WriteExisting(LibConfigW(), kLibCategorySection, "LastCurLib", name);
}

std::string GetDefaultLib() {
  // The categories are tried in this order, and the first entry of the first list that is not
  // empty wins.
  for (const char* category : {"默认", "用户", "厂商"}) {
    std::vector<std::string> list;
    if (GetLibCategory(list, category) && !list.empty())
      return list.front();
  }
  return {};
}

// An empty name stays empty instead of becoming "\", so that folder + sub path is then simply the
// folder.
std::string GetDefaultLibSubPath() {
  std::string lib = GetDefaultLib();
  return lib.empty() ? lib : lib + "\\";
}

// `folder` must end in a separator. Without a default library the two tables are looked for in the
// folder itself.
bool HasDefaultLib(const std::string& folder) {
  const std::string sub = folder + GetDefaultLibSubPath();
  return LibPathExists(sub + kStructLibFile) && LibPathExists(sub + kMatLibFile);
}

namespace {

// The code of `key` read whole: nothing when the file or key is missing, and nothing, named on the
// command line, when it is no whole number ("5000a" was 5000, "abc" 0).
std::optional<int> ReadStartCode(const std::string& file, const std::string& key) {
  std::string value;
  if (!LibPathExists(file) || !ReadIniValue(file, kMatStartSection, key, value))
    return std::nullopt;
  std::string refusal;
  const std::optional<int> code = ReadFieldInt(std::string(kMatStartSection) + " " + key, value, &refusal);
  if (!code)
    adsout << "\n" << file << "：" << refusal;
  return code;
}

} // namespace

// 0 stands for a missing file, a missing key, an unreadable number and a stored 0 alike;
// AssignMatStartCode uses ReadStartCode directly to tell them apart.
int GetMatStartCode(const std::string& key) { return ReadStartCode(LibConfig(), key).value_or(0); }

// Gives the library the current Start and moves Start on by Step: with 5000 and 500 the library
// gets 5000 and the next one 5500. Without a readable Start nothing is written; without a readable
// Step the library still gets its code but Start stays.
void AssignMatStartCode(const std::string& name) {
  const std::string file = LibConfig();
  const std::optional<int> start = ReadStartCode(file, "Start");
  if (!start)
    return;
  WriteExisting(file, kMatStartSection, name, std::to_string(*start));
  // The sum is formed in 64 bits, as two large int values could overflow.
  if (const std::optional<int> step = ReadStartCode(file, "Step"))
    WriteExisting(file, kMatStartSection, "Start", std::to_string(static_cast<long long>(*start) + *step));
}

void RegisterUserLib(const std::string& name) {
  AddLibToCategory(name, "用户");
  AssignMatStartCode(name);
}

// Only the exact value "1" switches it on. The file is read at each call, so a change by
// SetShowAllLibs takes effect at once.
bool IsShowAllLibs() {
  std::string value;
  return LibPathExists(VeskIni()) && ReadIniValue(VeskIni(), "构造库材料库设置", "显示全部库", value) && value == "1";
}

bool SetShowAllLibs(bool on) { return WriteExisting(VeskIni(), "构造库材料库设置", "显示全部库", on ? "1" : "0"); }

void ClearLibCategories() {
  g_LibCategoryNames.clear();
  g_LibCategoryLists.clear();
  g_bLibCategoriesLoaded = false;
}

bool GetLibCategory(std::vector<std::string>& list, const std::string& category) {
  list.clear();
  // With the categories loaded the answer comes from memory, and an unknown category gives false.
  if (g_bLibCategoriesLoaded) {
    for (size_t i = 0; i < g_LibCategoryNames.size(); ++i)
      if (EqualsNoCase(g_LibCategoryNames[i], category)) {
        list = g_LibCategoryLists[i];
        return true;
      }
    return false;
  }
  // Not loaded, the file is asked directly. True then means only that the file exists: a category
  // without a key gives true with an empty list.
  if (!LibPathExists(LibConfig()))
    return false;
  std::string value;
  if (ReadIniValue(LibConfig(), kLibCategorySection, category, value))
    list = Words(value);
  return true;
}

void SetLibCategory(const std::vector<std::string>& list, const std::string& category) {
  if (!LibPathExists(LibConfig()))
    return;
  WriteExisting(LibConfig(), kLibCategorySection, category, Join(list, ","));
  // The list in memory follows the file. If the category is not among the loaded names, everything
  // loaded is dropped, and the next query reads the file.
  for (size_t i = 0; i < g_LibCategoryNames.size(); ++i)
    if (EqualsNoCase(g_LibCategoryNames[i], category)) {
      g_LibCategoryLists[i] = list;
      return;
    }
  ClearLibCategories();
}

void AddLibToCategory(const std::string& name, const std::string& category) {
  std::vector<std::string> list;
  if (!GetLibCategory(list, category))
    return;
  // Appended without looking for the name in the list, so a name registered twice is listed twice.
  list.push_back(name);
  SetLibCategory(list, category);
}

void LoadLibCategories(bool force) {
  if (!force && g_bLibCategoriesLoaded)
    return;
  ClearLibCategories();
  if (!LibPathExists(LibConfig()))
    return;
  XIniAccess ini(LibConfig());
  if (ini.GetSection(kLibCategorySection) == XIniAccess::kFound) {
    if (const XIniDesc* names = ini.SetCurrent("类别"))
      g_LibCategoryNames = Words(names->GetValue());
    // One list is added per name, an empty one where the key is missing, which keeps the indexes
    // of both vectors aligned.
    for (const std::string& category : g_LibCategoryNames) {
      const XIniDesc* desc = ini.SetCurrent(category);
      g_LibCategoryLists.push_back(desc ? Words(desc->GetValue()) : std::vector<std::string>());
    }
  }
  g_bLibCategoriesLoaded = true;
}

// Loads the categories on first use. The first match in category order wins, ignoring case; both
// indexes are -1 when the library is in no list.
bool FindLibInCategories(const std::string& name, int& category, int& position) {
  if (!g_bLibCategoriesLoaded)
    LoadLibCategories(true);
  for (size_t c = 0; c < g_LibCategoryLists.size(); ++c)
    for (size_t p = 0; p < g_LibCategoryLists[c].size(); ++p)
      if (EqualsNoCase(g_LibCategoryLists[c][p], name)) {
        category = static_cast<int>(c);
        position = static_cast<int>(p);
        return true;
      }
  category = -1;
  position = -1;
  return false;
}

bool IsUserLib(const std::string& name) {
  // While the editing switch is on, every library counts as a user library, whatever the category
  // says.
  if (g_bEditLib)
    return true;
  std::vector<std::string> users;
  GetLibCategory(users, "用户");
  return StrInStrArr(users, name, false);
}

bool IsSkippedLibFolder(const std::string& name) {
  return EqualsNoCase(name, ".svn") || EqualsNoCase(name, "LibFetcher") || name == "反射隔热涂料";
}

bool IsLibVisible(const std::string& folder) {
  if (IsShowAllLibs())
    return true;
  std::vector<std::string> entries;
  ReadLibFilter(entries, folder);
  // "ALL" counts only as the first entry. A missing filter file yields just that entry and the
  // library is visible, whereas a file without usable lines yields no entries and hides it.
  if (!entries.empty() && EqualsNoCase(entries.front(), "ALL"))
    return true;
  return MatchLibFilter(entries);
}

void ReadLibFilter(std::vector<std::string>& entries, const std::string& folder) {
  entries.clear();
  std::string file = folder;
  if (file.empty() || (file.back() != '\\' && file.back() != '/'))
    file += '\\';
  file += "filter.txt";
  std::vector<std::string> lines;
  if (!ReadLines(file, lines)) {
    entries.push_back("ALL");
    return;
  }
  for (const std::string& raw : lines) {
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '/' || line[0] == ';')
      continue;
    // A line with "-" stays whole, because its commas separate the cities of one province:
    // "广东-广州,深圳" is one entry, "广东,湖南" becomes two.
    if (line.find('-') != std::string::npos) {
      entries.push_back(line);
      continue;
    }
    for (const std::string& piece : Split(line, ","))
      if (std::string p = Trim(piece); !p.empty())
        entries.push_back(p);
  }
}

void GetCurProvinceCity(std::string& province, std::string& city) {
  province.clear();
  city.clear();
  const std::vector<std::string> parts = Split(GetCurEnvSetting().GetCity(), "-");
  // Parts after the second are ignored; with fewer than two, both texts stay empty.
  if (parts.size() >= 2) {
    province = parts[0];
    city = parts[1];
  }
}

bool MatchLibFilter(const std::vector<std::string>& entries) {
  std::string province, city;
  GetCurProvinceCity(province, city);
  return MatchLibFilter(entries, province, city);
}

// One matching entry is enough. An entry without "-" admits the whole province, and one with more
// than one "-" matches nothing.
bool MatchLibFilter(const std::vector<std::string>& entries, const std::string& province, const std::string& city) {
  for (const std::string& entry : entries) {
    if (entry.find('-') == std::string::npos) {
      if (EqualsNoCase(entry, province))
        return true;
      continue;
    }
    const std::vector<std::string> parts = Split(entry, "-");
    if (parts.size() != 2 || !EqualsNoCase(parts[0], province))
      continue;
    const std::vector<std::string> names = Split(parts[1], ",");
    // The first name decides for the whole entry whether it excludes, and each excluded city then
    // needs its own "#". With "广东-#广州,#深圳", 珠海 looks for "#珠海", finds nothing and matches; 广州
    // finds "#广州" and does not.
    const bool excluding = !names.empty() && !TrimLeft(names[0]).empty() && TrimLeft(names[0])[0] == '#';
    const std::string wanted = excluding ? "#" + city : city;
    bool found = false;
    for (const std::string& n : names)
      if (EqualsNoCase(Trim(n), wanted)) {
        found = true;
        break;
      }
    if (excluding != found)
      return true;
  }
  return false;
}

// Adds to `paths` without clearing it. A table directly in `folder` is not considered, only those
// in folders below it.
void CollectMatLibPaths(std::vector<std::string>& paths, const std::string& folder) {
  std::string dir = folder;
  StripTrailingSeparators(dir);
  std::vector<std::string> names;
  if (!FindFolders(dir, names)) {
    adsout << "\n无法列出文件夹：" << dir;
    return;
  }
  for (const std::string& name : names) {
    // Skips the whole branch, whereas a folder that is merely invisible is still searched for
    // libraries deeper down.
    if (IsSkippedLibFolder(name))
      continue;
    const std::string sub = dir + "\\" + name;
    const std::string file = sub + "\\" + kMatLibFile;
    if (LibPathExists(file) && IsLibVisible(sub))
      paths.push_back(file);
    CollectMatLibPaths(paths, sub);
  }
}

bool ReadTextLines(std::vector<std::string>& lines, const std::string& path) {
  lines.clear();
  return ReadLines(path, lines);
}

// Drops the loaded categories, so that the next query goes back to the settings file.
COprLibIniCls::~COprLibIniCls() { ClearLibCategories(); }

void CJudgeUsedMatLibCls::Load() {
  // Emptied first, so that loading again does not list the libraries twice.
  m_list.Reset();
  std::vector<std::string> paths;
  CollectMatLibPaths(paths, GetLibRoot());
  for (const std::string& path : paths) {
    auto* unit = new CJudgeUnit;
    unit->m_sPath = path;
    // Only the name is taken from the upper-case copy: "R\用户\Abc\MATERIAL.DBF" gives "ABC", while
    // m_sPath keeps its spelling.
    std::string folder = AsciiUpper(path);
    const size_t file = folder.find_last_of("\\/");
    folder = file == std::string::npos ? std::string() : folder.substr(0, file);
    StripTrailingSeparators(folder);
    const size_t last = folder.find_last_of("\\/");
    unit->m_sName = last == std::string::npos ? folder : folder.substr(last + 1);
    // A library without a start code gets 0 here. The step is one common key, so each unit carries
    // the same value.
    unit->m_iStart = GetMatStartCode(unit->m_sName);
    unit->m_iStep = GetMatStartCode("Step");
    m_list.Append(unit);
  }
}
