// StdPredicates.h - which regional or national rule set is in force, told by the literal texts by
// which the suite recognises a standard.
#pragma once

#include "settings/EnergyStdName.h"

#include <string>

// 1 when the climate city of the current project settings contains "安徽"; 0 otherwise and when
// no project is current.
int IsAnHuiStd();

class CVesStdSetting;
// The standard's name contains "江苏", "2013" or "2014", and "居住" or "居建" (the active-building
// enclosure series is shown); the second form asks the applied standard.
bool IfShowActiveBldEnclSeriesPro(const CVesStdSetting& std);
bool IfShowActiveBldEnclSeriesPro();

// 1 when the applied standard's name contains "2015" and also "公共建筑" or "公建" (the 2015 national
// public-building standard, whose tables name the orientations by facade); else 0.
int IsPublic2015GB_LMTmp();

// The Jiangsu public-building standard of 2010 is not among the standards the suite applies: 0 for
// every standard (the dew-point parameters then take the general order of sources).
int IsJiangSuPub2010();

class SEWall;

// 1 when the applied standard's report template mode is 1 (the Guangdong report forms).
int IsGuangDongStd();
// 1 when the climate city of the current project settings contains "上海".
int IsShangHaiStd();
// 1 when the project's climate city contains "深圳" and the energy standard name (EnergyStdName)
// contains "深圳居建2005", "深圳公建细则（SZJG 29—2009）" or "深圳公建2007"; else 0.
int IsShenZhenStd();
// The standard's name contains "西藏", "2007", and "居住" or "居建" (the Tibet solar-gain mode).
bool IfShowXZSunEgModePro(const CVesStdSetting& std);


// True when the wall's space (left, else right) lies under an exterior roof: the first element above
// the space has this space on exactly one side and no space on the other.
bool IfTopStoreyExtWall(const SEWall& wall);

// A standard name that callers may set to force the sub-folder of standard-specific files; empty:
// the energy standard in force decides.
extern std::string g_sStdNameForSubPath;
std::string GetCurStdNameForSubPath();
// Turns `path` into the standard's own copy of `fileName` (under "SYS\STE\" when useSte is not 0,
// else "SYS\STD\") when the standard in force has a sub-folder; otherwise leaves it.
void CareOtherFileStdSubPath(std::string& path, const char* fileName, int useSte);

// The project's picture folder: the project folder's "pic/", or, for a project not saved yet,
// "pic/" under the per-user temporary folder (usedTemp is then set; otherwise it is not touched).
// The folder is created when it can be; the path is returned either way.
std::string qelGetBmpPath(bool& usedTemp);
// The program's temporary folder: "tmp/" under the per-user cache folder (under the per-user
// temporary folder when there is no cache folder), never under the installation, which stays
// unchanged at run time. With `create` the folder is made.
std::string qelGetAppTmpPath(bool create);

// Breaks `text` into lines of at most about maxLen bytes, cutting after separators (see the .cpp).
// Unchanged when maxLen < 3, the text is not longer than maxLen, or sep is empty.
std::string DivideLongStr(const std::string& text, int maxLen, const std::string& sep);

// Makes sure the solar-radiation city provider holds a valid city: when it does not, the city of the
// current working set's climate record, mapped to the city whose solar data serve it, is set and
// marked valid. Nothing without a provider or working set.
void EnsureSunRadDataCity();
