// CStdSubPath.h - which sub-folder of "SYS\STD\" (or "SYS\STE\") holds a standard's data files.
//
// The map is read from the standard lists "居建标准.lst" and "公建标准.lst" of "SYS\STD\" on the
// first lookup; a standard in neither list has no sub-folder. Lines of a list: a standard file name
// alone (sub-folder "全国"), or "name,province-city" (sub-folder: the province), or "name,-folder"
// (sub-folder: the text after the comma as it stands); ";" starts a comment line.
#pragma once

#include <map>
#include <string>
#include <string_view>

class CStdSubPath {
public:
  // The sub-folder of the standard file name, empty when it is in neither list.
  std::string GetSubPath(std::string_view stdName);
  // Empties the map and reads both lists again.
  void Init();
  // Adds the lines of one list file of "SYS\STD\"; a missing list is skipped (true), an unreadable
  // one gives false.
  bool GetInfoFrom(std::string_view listName);
  // Adds the lines of a list text (UTF-8).
  void AddListText(std::string_view text);

private:
  std::map<std::string, std::string> m_map;
};

extern CStdSubPath g_stdSubPath;

// Rewrites `path` into the standard's sub-folder: the installation root, "SYS\STE\" (label flag set)
// or "SYS\STD\", the sub-folder, "\" and the file name (the standard name when null). Leaves the path
// as it was when the standard has no sub-folder.
void CareStdSubPath(std::string& path, std::string_view stdName, int label, const char* fileName);
// The same, but always writes the result: the built path, or empty when there is no sub-folder.
void CareStdSubPathCS(std::string& path, std::string_view stdName, int label, const char* fileName);

// Looks for the data file `name` of the standard `stdName` in one standards folder ("SYS\STD\", or
// "SYS\STE\" with `label` set): in the folder itself, then in the standard's sub-folder there. The
// name comes from a standard or project file and may not leave the folder: such a name is refused
// (false, `path` empty). Otherwise `path` holds the last place looked at (on-disk form), the file's
// when the answer is true.
bool FindStdFolderFile(std::string_view name, std::string_view stdName, int label, std::string& path);

// Finds a data file of the applied standard (CVesStdSetting::g_stdSet): in the energy-label mode
// first under "SYS\STE\" (the folder, then the standard's sub-folder), then under "SYS\STD\" the
// same way. True when found; `path` holds the last candidate either way, and is empty when the name
// leaves the standards' folders (such a name is never looked up).
bool GetFilePathInSteOrStd(std::string& path, const char* fileName);
