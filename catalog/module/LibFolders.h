// LibFolders.h - the library folders below the library root and their settings files.
//
// A material library is a folder that holds "MATERIAL.DBF", a construction library one that holds
// "STRUCTURE.DBF"; library folders lie at any depth below the root ("newStructLib\" in the program
// folder). "LibConfig.ini" in the root groups the libraries into categories ("默认", "用户", "厂商",
// further ones only order the tree), names the public library folder and hands out the starting
// material codes of new libraries; "LibConfigW.ini" remembers the library used last; a library's
// "filter.txt" limits it to provinces and cities of the project; "显示全部库" of "sys\vesk.ini" shows
// every library whatever its filter.
//
// No settings file is ever created here: a write is skipped when its file does not exist, and a
// missing file or key gives the default. Files are code page 936 on disk. Folder and library names
// compare without regard to ASCII case. Folders are listed in the order a Windows file system lists
// them (FindFolders: by name, letters folded to upper case), since Linux lists them in no stable
// order. Category lists are words separated by blanks, tabs or ","; they are written joined with
// ",". Paths are Windows-style texts ("<root>\用户\N\MATERIAL.DBF") resolved on disk through the
// installation's resolver.
#pragma once

#include "foundation/XList.h"

#include <cstdint>
#include <string>
#include <vector>

// The settings files and their sections.
inline constexpr const char* kLibConfigIni = "LibConfig.ini";
inline constexpr const char* kLibConfigWIni = "LibConfigW.ini";
inline constexpr const char* kLibCategorySection = "材料库类别";
inline constexpr const char* kMatStartSection = "材料起始编号";
inline constexpr const char* kMatLibFile = "MATERIAL.DBF";
inline constexpr const char* kStructLibFile = "STRUCTURE.DBF";

// The library root: the program folder + "newStructLib\".
std::string GetLibRoot();
// True when the path (Windows-style) names an existing file of the installation.
bool LibPathExists(const std::string& path);
// The folder part of a library file's path, up to and with its last "\" or "/"; "" without one.
std::string LibFolderOf(const std::string& path);
// The name of a folder path's last folder (trailing separators dropped).
std::string LastFolderName(std::string folder);
// The name of the folder that holds a library file.
std::string LibFolderName(const std::string& path);

// The key's value of the ini file; false when the file, the section or the key is missing.
bool ReadIniValue(const std::string& file, const std::string& section, const std::string& key, std::string& out);

// The name of the public library folder ("公共库" when "LibConfig.ini" names none; written back
// then when the file exists).
std::string GetPublicLibFolder();
// The library used last, relative to the root: "常用" without "LibConfigW.ini", the default library
// when its key is missing or empty. SetLastCurLib writes it when "LibConfigW.ini" exists.
std::string GetLastCurLib();
void SetLastCurLib(const std::string& name);
// The first library of "默认", else of "用户", else of "厂商", else empty; the sub-path adds "\".
std::string GetDefaultLib();
std::string GetDefaultLibSubPath();
// Both tables of the default library exist below `folder` (a folder ending in a separator).
bool HasDefaultLib(const std::string& folder);

// The starting material code of "材料起始编号" `key` (decimal); 0 when the file or key is missing
// or the value is no whole number (that one named on the command line).
int GetMatStartCode(const std::string& key);
// Gives library `name` the code "Start" and advances "Start" by "Step" (when both can be read:
// a value that is no whole number is named and nothing is written from it).
void AssignMatStartCode(const std::string& name);
// Lists `name` last in category "用户" and gives it its starting code.
void RegisterUserLib(const std::string& name);

// "显示全部库" of "sys\vesk.ini" is "1"; SetShowAllLibs writes "1" or "0" when the file exists.
bool IsShowAllLibs();
bool SetShowAllLibs(bool on);

// The category cache: category names in order and the library names of each.
extern std::vector<std::string> g_LibCategoryNames;
extern std::vector<std::vector<std::string>> g_LibCategoryLists;
extern bool g_bLibCategoriesLoaded;
// Empties the cache and marks it not loaded.
void ClearLibCategories();

// The libraries of a category (from the cache when loaded, else from "LibConfig.ini"); false when
// the category is not cached or the file is missing.
bool GetLibCategory(std::vector<std::string>& list, const std::string& category);
// Writes the category when "LibConfig.ini" exists; the cache takes the new list when it holds the
// category and is emptied otherwise.
void SetLibCategory(const std::vector<std::string>& list, const std::string& category);
void AddLibToCategory(const std::string& name, const std::string& category);
void LoadLibCategories(bool force);
// The first category holding `name` and its position there; -1 and false when none does.
bool FindLibInCategories(const std::string& name, int& category, int& position);

// The library is editable: the editing switch is on or it is listed in "用户".
bool IsUserLib(const std::string& name);

// ".svn", "LibFetcher" and "反射隔热涂料" are never taken as library folders.
bool IsSkippedLibFolder(const std::string& name);
// The library of `folder` is shown for the current project (see MatchLibFilter).
bool IsLibVisible(const std::string& folder);
// The entries of the folder's "filter.txt"; the single entry "ALL" when it cannot be opened.
void ReadLibFilter(std::vector<std::string>& entries, const std::string& folder);
// An entry admits the province ("P"), cities of it ("P-C1,C2"), or all its cities but some
// ("P-#C1,#C2"); true at the first entry that admits. The first form uses the current project.
bool MatchLibFilter(const std::vector<std::string>& entries);
bool MatchLibFilter(const std::vector<std::string>& entries, const std::string& province, const std::string& city);
// The current project's city split at "-"; both empty without a "-".
void GetCurProvinceCity(std::string& province, std::string& city);

// Appends the "MATERIAL.DBF" of every visible material library below `folder`, each folder's own
// before those of its sub-folders. A folder that cannot be listed is told on the command line once
// and skipped.
void CollectMatLibPaths(std::vector<std::string>& paths, const std::string& folder);

// The lines of a text file (code page 936); false when it cannot be read.
bool ReadTextLines(std::vector<std::string>& lines, const std::string& path);

// The base of a library tree: its destruction empties the category cache, so the next tree reads
// "LibConfig.ini" afresh.
class COprLibIniCls {
public:
  COprLibIniCls() = default;
  COprLibIniCls(const COprLibIniCls&) = delete;
  COprLibIniCls& operator=(const COprLibIniCls&) = delete;
  virtual ~COprLibIniCls();
};

// One material library with its code range.
struct CJudgeUnit {
  std::string m_sName;  // folder name, upper case
  std::string m_sPath;  // its "MATERIAL.DBF"
  std::int32_t m_iStart = 0;
  std::int32_t m_iStep = 0;
  std::int32_t m_iFlag = 0;
};

// Every visible material library with its starting code and step.
class CJudgeUsedMatLibCls {
public:
  CJudgeUsedMatLibCls() = default;
  CJudgeUsedMatLibCls(const CJudgeUsedMatLibCls&) = delete;
  CJudgeUsedMatLibCls& operator=(const CJudgeUsedMatLibCls&) = delete;
  virtual ~CJudgeUsedMatLibCls() = default;

  void Load();

  XList<CJudgeUnit> m_list{1};
  std::uint8_t m_bFlag = 0;
};
