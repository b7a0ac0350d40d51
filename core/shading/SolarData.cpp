// SolarData.cpp - station index, hourly station data and the solar data library.
#include "shading/SolarData.h"

#include "library/XMapCodeLib.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/Text.h"

#include <cstdio>

namespace {
constexpr const char* kIndexPath = "Sys\\SolarDatas\\index.table";
constexpr const char* kLibraryPath = "sys\\SolarDatas\\SolarData.lib";
constexpr const char* kItemExt = ".SolarData";
constexpr const char* kLibraryTitle = "OST Solar Data Library 1.0";

// Lines of a text file, each without its line end ("\r\n" or "\n").
std::vector<std::string_view> Lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos)
      end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Removes its file when it goes out of scope.
class TempFileGuard {
public:
  explicit TempFileGuard(std::string path) : m_path(std::move(path)) {}
  ~TempFileGuard() {
    if (!m_path.empty())
      std::remove(m_path.c_str());
  }
  TempFileGuard(const TempFileGuard&) = delete;
  TempFileGuard& operator=(const TempFileGuard&) = delete;

private:
  std::string m_path;
};
}  // namespace

bool SolarStation::Parse(std::string_view line) {
  *this = SolarStation();
  const std::vector<std::string> f = Split(line, ",");
  if (f.size() < 9)
    return false;
  number = AtoiC(f[0]);
  name = f[1];
  text1 = f[2];
  text2 = f[3];
  type = f[4];
  latitude = AtofC(f[5]);
  longitude = AtofC(f[6]);
  altitude = AtofC(f[7]);
  pressure = AtofC(f[8]);
  if (f.size() > 9)
    extra = AtofC(f[9]);
  return true;
}

void SolarHourlyData::Clear() {
  diffuse.fill(0.0f);
  direct.fill(0.0f);
}

bool SolarHourlyData::Load(const std::string& path) {
  Clear();
  std::string bytes;
  if (!ReadFileBytes(ResolvePath(path), bytes))
    return false;
  int i = 0;
  bool extra = false;
  for (std::string_view line : Lines(bytes)) {
    while (!line.empty() && line.back() == '\\')
      line.remove_suffix(1);
    const size_t comma = line.find(',');
    if (line.empty() || comma == std::string_view::npos)
      continue;
    if (i >= kHours) {
      extra = true;
      break;
    }
    diffuse[static_cast<size_t>(i)] = static_cast<float>(AtofC(line.substr(0, comma)));
    direct[static_cast<size_t>(i)] = static_cast<float>(AtofC(line.substr(comma + 1)));
    ++i;
  }
  return i == kHours && !extra;
}

bool SolarStationIndex::Load(const std::string& indexPath) {
  path = ResolvePath(indexPath);
  stations.clear();
  if (!FileExists(path) && !DirExists(path))
    return true;  // no index: no station
  std::string bytes;
  if (!ReadFileBytes(path, bytes))
    return false;
  const std::string text = Utf8FromCp936(bytes);
  const std::vector<std::string_view> lines = Lines(text);
  size_t count = 0;  // first pass: how many records to hold
  SolarStation station;
  for (std::string_view line : lines)
    count += station.Parse(line) ? 1 : 0;
  stations.reserve(count);
  for (std::string_view line : lines)
    if (station.Parse(line))
      stations.push_back(station);
  return true;
}

bool SolarStationIndex::LoadDefault() {
  return Load(kIndexPath);
}

void SolarStationIndex::GetFolder(std::string& folder) const {
  folder = PathFolder(path);
}

std::optional<SolarStation> SolarStationIndex::FindNearest(double longitude, double latitude,
                                                           bool reload) {
  if (reload && !LoadDefault())
    return std::nullopt;
  const SolarStation* best = nullptr;
  double bestD = 0.0;
  for (const SolarStation& s : stations) {
    const double dx = s.longitude - longitude;
    const double dy = s.latitude - latitude;
    const double d = dx * dx + dy * dy;
    if (best == nullptr || d < bestD) {
      best = &s;
      bestD = d;
    }
  }
  if (best == nullptr)
    return std::nullopt;
  return *best;
}

bool SolarStationIndex::LoadSolarDataIndex(const SolarStation& station,
                                           SolarHourlyData& data) const {
  std::string folder;
  GetFolder(folder);
  const std::string file = ResolvePath(folder + std::to_string(station.number) + kItemExt);
  if (data.Load(file))
    return true;
  const std::string temp = MakeTempFile("solar", kItemExt);
  if (temp.empty())
    return false;
  TempFileGuard guard(temp);
  if (!ExtractSolarDataFile(file, temp))
    return false;
  return data.Load(temp);
}

bool SolarStationIndex::LoadNearestData(double longitude, double latitude, SolarHourlyData& data,
                                        bool reload) {
  const std::optional<SolarStation> station = FindNearest(longitude, latitude, reload);
  return station && LoadSolarDataIndex(*station, data);
}

bool ExtractSolarDataFile(const std::string& wanted, const std::string& destination,
                          const std::string& library) {
  const std::string libPath = ResolvePath(library.empty() ? std::string(kLibraryPath) : library);
  if (!FileExists(libPath))
    return false;
  XMapCodeLib lib(libPath, kItemExt, kLibraryTitle, XASLibMan::kOpenRead);
  if (!lib.good())
    return false;
  std::string item = PathFileName(ResolvePath(wanted));
  const size_t dot = item.rfind('.');
  if (dot != std::string::npos)
    item.erase(dot);
  if (!XASLibMan::IsSafeItemName(item))
    return false;
  const int index = lib.FindIndex(item);
  if (index < 0)
    return false;
  return lib.Copy(index, destination) != 0;
}

bool LoadNearestSolarStation(double longitude, double latitude, SolarHourlyData& data,
                             SolarStation& station) {
  SolarStationIndex index;
  if (!index.LoadDefault()) {
    adsout << "\n 没有对应的气象文件";
    return false;
  }
  const std::optional<SolarStation> nearest = index.FindNearest(longitude, latitude, false);
  if (!nearest || !index.LoadSolarDataIndex(*nearest, data)) {
    adsout << "\n 没有对应的气象文件!";
    return false;
  }
  station = *nearest;
  return true;
}
