// LoadedCity.h - the cities the user has chosen before, kept in "LoadedCity.cfg" beside the user's
// settings (the installation stays unchanged at run time: it may be read-only, and shared). A file of
// that name in the installation ("Sys\LoadedCity.cfg") serves as the first list of a user without one.
//
// The file is a serialisation archive (little-endian): the tag "OSTREVA_LOADED_CITY" as a wide
// string (FF FE FF, length 19, UTF-16LE), int32 version 2, int32 count, then the cities as wide
// strings. The reader takes 8-bit strings too (code page 936) and does not compare the tag.
#pragma once

#include <string>
#include <vector>

// "LoadedCity.cfg" in the folder of the user's settings file (SettingsStore::DefaultUserFile), the
// folder made (0700) when missing. Follows the environment at every call, as the settings do.
std::string LoadedCityFilePath();

// The installation's list: root + "Sys\LoadedCity.cfg", resolved. Only read.
std::string ShippedLoadedCityFilePath();

// The file the list is read from: the user's when it exists, else the installation's.
std::string LoadedCityReadPath();

// Reads the cities of the file at `path` into `cities` (emptied first) and marks whether `current`
// is among them. Version 2 and above keeps every string; version 1 and below keeps a non-empty
// string only when its part before the first "-" (all of it without one) is a present province name
// (letter case ignored). After the file, or without one, a non-empty current city not read is
// appended. Returns false when the file exists but cannot be read whole (it ends early or holds
// something else): its contents are then discarded and `cities` holds the current city alone.
bool ReadLoadedCities(const std::string& path, const std::string& current, std::vector<std::string>& cities);

// Writes the tag, version 2, the count and the cities in their order, whole or not at all. False
// (with the reason in `error`) when the file cannot be written.
bool WriteLoadedCities(const std::string& path, const std::vector<std::string>& cities, std::string* error = nullptr);

// The archive bytes WriteLoadedCities writes.
std::string LoadedCitiesBytes(const std::vector<std::string>& cities);

// Ascending by the code-page-936 bytes of the names, compared as unsigned values.
void SortLoadedCities(std::vector<std::string>& cities);
