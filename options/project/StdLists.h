// StdLists.h - the installation's lists of standards, label standards, weather files, structure
// types and calculation targets, filtered by the climate city, and the loading of a standard with
// its label overlay.
//
// Files (under the installation root, code page 936): "SYS\STD\居建标准.lst" and "公建标准.lst" (design
// standards), the same names under "SYS\STE\" (label standards, label mode only),
// "doe2.1e\weather.pack\wea.lst" (weather files), "sys\结构类型.txt" (structure types) and the
// section [计算目标] of "sys\dorn.ini" (names of the calculation targets).
//
// A standard line: "file name[,restriction]"; a weather line: "display name,file[,restriction]"
// with everything from its first ";" a comment. A standard list line that starts with ";" is a
// comment too, and a restriction whose province part is empty ("name,-folder": the standard's
// sub-folder) restricts nothing. A restriction is "province", "province-city" or "province-!city"
// (every city of the province but that one). Lines are read in pieces of at most 2046 characters,
// each piece a line of its own.
#pragma once

#include "settings/StdListFields.h"

#include <string>
#include <string_view>
#include <vector>

class CStdListPage;
class CVesStdSetting;

// The lines of a list file as they are handled: in pieces of 2046 characters, one trailing line feed
// removed, empty lines left out; with `weather`, everything from a line's first ";" removed first.
// False when the file is missing or unreadable.
bool ReadStdListLines(const std::string& path, bool weather, std::vector<std::string>& lines);

// Loads `target` from the design standard (`design`, else the page's standard list text) and, in
// label mode, lays the label standard over it (`label`, else the page's label list text). False
// when a file does not load.
bool LoadStdSetting(CVesStdSetting& target, const CStdListPage* page, const std::string* design = nullptr,
                    const std::string* label = nullptr);

// The four fills of the project settings page, and the structure list.
void FillStdList(CStdListPage& page);
void FillSteList(CStdListPage& page);
void FillWeaList(CStdListPage& page);
void FillStructList(CStdListPage& page);

// The calculation targets: entry 0 "空调系统节能率" (code 1), 1 "围护结构节能率" (code 2), 2
// "能效标识节能率" (code 0). The names are module-wide; RenameCalcTargets renames them.
extern std::string g_sCalcTargetNames[3];
// The code of an entry (-1: no selection, code 0).
int CalcTargetToCode(int entry);
// The entry of a code; -1 for code 3 (the list has three entries), 2 for every other code.
int CodeToCalcTarget(int code);
// In label mode: a non-empty value of "sys\dorn.ini" [计算目标] under a target's current name renames
// that target.
void RenameCalcTargets();
