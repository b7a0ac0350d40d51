// CurEnvSettingStorage.h - the project settings in their archive "_VESK2006_PRJ" and as a file of
// their own, and the providers the project settings call when their city changes.
//
// The archive record (SPrjSettingsArchive) carries the values; these functions move them between
// the project settings and the record, build the markup text before writing and parse it after
// reading. Failures are not swallowed: a short archive, or a damaged one (a kind, count or switch out
// of its range, in the archive or its markup text), throws out of SerializeCurEnvSetting before any
// value is taken, and the file operations answer 0 (a failed write leaves the old file).
#pragma once

#include <string>

class CArchive;
class CCurEnvSetting;
class CQxcsItemEx;
class CSettingGroupList;
struct SPrjSettingsArchive;

// The record of the settings' values, and the settings from a record (the city taken as text).
void FillPrjArchive(const CCurEnvSetting& settings, SPrjSettingsArchive& record);
void TakePrjArchive(CCurEnvSetting& settings, const SPrjSettingsArchive& record);

// Writes or reads the settings through the archive; `groups` are the project's setting groups.
void SerializeCurEnvSetting(CCurEnvSetting& settings, CSettingGroupList& groups, CArchive& ar);
int ReadCurEnvSettingFile(CCurEnvSetting& settings, CSettingGroupList& groups, const std::string& path,
                          std::string* error = nullptr);
int WriteCurEnvSettingFile(CCurEnvSetting& settings, CSettingGroupList& groups, const std::string& path,
                           std::string* error = nullptr);

// The project city with its province brought to the present name, through SetCity; nothing for a
// null pointer or a city that does not split into two parts at "-".
void UpdateProvinceCity(CCurEnvSetting* settings);

// What the project settings call when their city changes: the outdoor climate table's row of the
// city laid over the record (false when the table has none), and the solar providers told of it.
bool OverlayOutWeaOnRecord(const std::string& city, CQxcsItemEx& record);
void NotifySolarProvidersOfCity();
