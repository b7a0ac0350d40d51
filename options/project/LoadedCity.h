// LoadedCity.h - the cities the user has chosen before, kept in "Sys\LoadedCity.cfg" under the
// installation root.
//
// The file is a serialisation archive (little-endian): the tag "OSTREVA_LOADED_CITY" as a wide
// string (FF FE FF, length 19, UTF-16LE), int32 version 2, int32 count, then the cities as wide
// strings. The reader takes 8-bit strings too (code page 936) and does not compare the tag.
#pragma once

#include <string>
#include <vector>

// root + "Sys\LoadedCity.cfg", resolved.
std::string LoadedCityFilePath();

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
