// RoomUsageMap.h - the room usage map of the installation, "SYS\RoomType.dbf": for every usage name
// that room objects carry, the space type to load from the space library, the building type
// (residential or public), the name shown to the user, and whether the usage is no longer offered.
//
// Columns, read by name: "rk_type" the usage name (old usage name), "type_name" the space type,
// "bd_type" the building type ("居住建筑" is residential), "show_name" the display name ("x" marks a
// cancelled usage, empty shows the usage name). Rows marked deleted are not part of the map. The map
// is one object for the whole program, loaded on first use.
#pragma once

#include <string>

class XStringList;

// Loads the map unless it holds records; false when the table cannot be opened.
bool LoadUsageMap();
// Empties the usage records (the building type names stay).
void UnloadUsageMap();
// The space type of the first record of that usage; the usage itself when none (also before the
// map is loaded: this does not load it).
std::string GetSpaceType(const std::string& usage);
// The display name of a usage; the usage itself when it has none, or is cancelled.
std::string GetShowName(const std::string& usage);
// The usage name shown as `showName`; the text itself when it is empty or no record shows it.
std::string GetOldUsage(const std::string& showName);
// True when the first record of the usage is cancelled ("x").
bool IsNotUsedUsage(const std::string& usage);
// Appends, in table order, the display names of the public usages that are offered.
void GetPublicRoomTypes(XStringList& list);
// Appends, in table order, the usage names of every residential record (cancelled ones too).
void GetDwellingRoomTypes(XStringList& list);
// The residential usages for a residential current project, else the public room types.
void GetCurRoomTypes(XStringList& list);
// Appends the space type of every cancelled record.
void GetCalceledRoomTypes(XStringList& list);
// The building type names of the loaded map, in the order of first appearance.
int GetUsageBuildingTypeCount();
std::string GetUsageBuildingType(int index);
// The building type index of the first record of that usage; -1 when none.
int GetUsageBuildingTypeIndex(const std::string& usage);
