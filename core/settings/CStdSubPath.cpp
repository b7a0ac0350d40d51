// CStdSubPath.cpp - the standard lists and the paths of a standard's data files.
#include "settings/CStdSubPath.h"

#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"

#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/Text.h"

#include <vector>

CStdSubPath g_stdSubPath;

namespace {
const char* const kStdFolder = "SYS\\STD\\";
const char* const kSteFolder = "SYS\\STE\\";
const char* const kNationalFolder = "全国";
} // namespace

std::string CStdSubPath::GetSubPath(std::string_view stdName) {
  if (m_map.empty())
    Init();
  // A name in neither list is remembered with an empty sub-folder.
  return m_map[std::string(stdName)];
}

void CStdSubPath::Init() {
  m_map.clear();
  GetInfoFrom("居建标准.lst");
  GetInfoFrom("公建标准.lst");
}

bool CStdSubPath::GetInfoFrom(std::string_view listName) {
  std::string path = ResolvePath(g_sAppRoot + kStdFolder + std::string(listName));
  if (!FileExists(path))
    return true;
  std::string bytes;
  if (!ReadFileBytes(path, bytes))
    return false;
  AddListText(Utf8FromCp936(bytes));
  return true;
}

void CStdSubPath::AddListText(std::string_view text) {
  for (const std::string& raw : Split(text, "\n")) {
    std::string line = Trim(raw);
    if (line.empty() || line[0] == ';')
      continue;
    if (line.find(',') == std::string::npos) {
      m_map[line] = kNationalFolder;
      continue;
    }
    std::vector<std::string> pieces;
    for (const std::string& piece : Split(line, ",")) {
      std::string t = Trim(piece);
      if (!t.empty())
        pieces.push_back(std::move(t));
    }
    if (pieces.size() != 2)
      continue;
    const std::string& folder = pieces[1];
    m_map[pieces[0]] = folder[0] == '-' ? folder : Split(folder, "-")[0];
  }
}

void CareStdSubPathCS(std::string& path, std::string_view stdName, int label, const char* fileName) {
  std::string sub = g_stdSubPath.GetSubPath(stdName);
  if (sub.empty()) {
    path.clear();
    return;
  }
  // The names come from drawings and working sets: they may not climb out of the standards' folder.
  std::string folder = g_sAppRoot + (label ? kSteFolder : kStdFolder);
  std::string file = fileName ? std::string(fileName) : std::string(stdName);
  if (!ResolveInside(folder, sub + "\\" + file, path))
    path.clear();
}

void CareStdSubPath(std::string& path, std::string_view stdName, int label, const char* fileName) {
  std::string built;
  CareStdSubPathCS(built, stdName, label, fileName);
  if (!built.empty())
    path = std::move(built);
}

bool FindStdFolderFile(std::string_view name, std::string_view stdName, int label, std::string& path) {
  path.clear();
  if (name.empty())
    return false;
  std::string candidate;
  if (!ResolveInside(g_sAppRoot + (label ? kSteFolder : kStdFolder), name, candidate))
    return false;
  path = candidate;
  if (FileExists(path))
    return true;
  std::string sub;
  const std::string file(name);
  CareStdSubPathCS(sub, stdName, label, file.c_str());
  if (sub.empty())
    return false;
  path = ResolvePath(sub);
  return FileExists(path);
}

bool GetFilePathInSteOrStd(std::string& path, const char* fileName) {
  const std::string name = fileName ? fileName : "";
  const std::string stdName = CVesStdSetting::g_stdSet.GetStdName();
  if (veskSet.IsTARN() && FindStdFolderFile(name, stdName, 1, path))
    return true;
  return FindStdFolderFile(name, stdName, 0, path);
}
