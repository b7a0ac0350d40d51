// LoadedCity.cpp - reading and writing the loaded-city file.
#include "project/LoadedCity.h"

#include "foundation/StrArr.h"
#include "settings/CQxcsItemEx.h"

#include "base/AppPaths.h"
#include "base/CArchive.h"
#include "base/CMemFile.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/SettingsStore.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

namespace {

constexpr const char* kTag = "OSTREVA_LOADED_CITY";
constexpr std::int32_t kVersion = 2;

} // namespace

std::string LoadedCityFilePath() {
  const std::string folder = PathFolder(SettingsStore::DefaultUserFile());
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec) && fs::create_directories(folder, ec))
    fs::permissions(folder, fs::perms::owner_all, ec);
  return folder + "LoadedCity.cfg";
}

std::string ShippedLoadedCityFilePath() { return ResolvePath(g_sAppRoot + "Sys\\LoadedCity.cfg"); }

std::string LoadedCityReadPath() {
  const std::string user = LoadedCityFilePath();
  if (FileExists(user))
    return user;
  const std::string shipped = ShippedLoadedCityFilePath();
  return FileExists(shipped) ? shipped : user;
}

bool ReadLoadedCities(const std::string& path, const std::string& current, std::vector<std::string>& cities) {
  cities.clear();
  bool present = false;
  bool whole = true;
  std::string bytes;
  if (FileExists(path) && ReadFileBytes(path, bytes)) {
    FillProvinceNameArr();
    std::vector<std::string> read;
    try {
      CMemFile file(bytes);
      CArchive ar(&file, CArchive::load);
      std::string tag;
      std::int32_t version = 0, count = 0;
      ar >> tag >> version >> count;
      if (count < 0)
        throw CArchiveException(CArchiveException::badIndex, path);
      ar.CheckCount(static_cast<std::uint64_t>(count));
      for (std::int32_t i = 0; i < count; ++i) {
        std::string city;
        ar >> city;
        if (version <= 1) {
          if (city.empty())
            continue;
          const std::size_t dash = city.find('-');
          const std::string province = dash == std::string::npos ? city : city.substr(0, dash);
          if (!StrInStrArr(g_arrProvince, province, false))
            continue;
        }
        read.push_back(std::move(city));
      }
    } catch (const CArchiveException&) {
      // A cut or foreign file: its contents are not trusted, the list starts from the current city.
      read.clear();
      whole = false;
    }
    cities = std::move(read);
    present = std::find(cities.begin(), cities.end(), current) != cities.end();
  }
  if (!present && !current.empty())
    cities.push_back(current);
  return whole;
}

std::string LoadedCitiesBytes(const std::vector<std::string>& cities) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.WriteStringW(kTag);
    ar << kVersion << static_cast<std::int32_t>(cities.size());
    for (const std::string& city : cities)
      ar.WriteStringW(city);
    ar.Flush();
  }
  return file.Data();
}

bool WriteLoadedCities(const std::string& path, const std::vector<std::string>& cities, std::string* error) {
  return WriteFileAtomic(path, LoadedCitiesBytes(cities), error);
}

void SortLoadedCities(std::vector<std::string>& cities) {
  std::stable_sort(cities.begin(), cities.end(),
                   [](const std::string& a, const std::string& b) { return Cp936Compare(a, b) < 0; });
}
