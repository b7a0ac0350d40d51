// SolarData.cpp - station index, hourly station data and the solar data library.
#include "shading/SolarData.h"

#include "library/XMapCodeLib.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/ScopedFileRemoval.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <cmath>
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

// One finite number making up the whole text (blanks around it allowed).
bool ParseFinite(std::string_view text, double& out) {
  double v = 0.0;
  if (!ParseDouble(text, v) || !std::isfinite(v))
    return false;
  out = v;
  return true;
}
}  // namespace

bool SolarStation::Parse(std::string_view line, std::string* reason) {
  *this = SolarStation();
  const std::vector<std::string> f = Split(line, ",");
  if (f.size() < 9)
    return false;
  // Every number field must be one finite number: a damaged field never reads as 0.
  auto refuse = [&](const char* what, const std::string& text) {
    if (reason)
      *reason = StrFormat("%s“%s”不是数字", what, text);
    *this = SolarStation();
    return false;
  };
  if (!ParseInt(f[0], number))
    return refuse("站号", f[0]);
  name = f[1];
  text1 = f[2];
  text2 = f[3];
  type = f[4];
  if (!ParseFinite(f[5], latitude))
    return refuse("纬度", f[5]);
  if (!ParseFinite(f[6], longitude))
    return refuse("经度", f[6]);
  if (!ParseFinite(f[7], altitude))
    return refuse("海拔", f[7]);
  if (!ParseFinite(f[8], pressure))
    return refuse("气压", f[8]);
  // The optional tenth field: an empty one is no value.
  if (f.size() > 9 && !Trim(f[9]).empty() && !ParseFinite(f[9], extra))
    return refuse("第10项", f[9]);
  return true;
}

void SolarHourlyData::Clear() {
  diffuse.fill(0.0f);
  direct.fill(0.0f);
}

bool SolarHourlyData::Load(const std::string& path, std::string* error) {
  Clear();
  std::string bytes;
  std::string why;
  if (!ReadFileBytes(ResolvePath(path), bytes, &why)) {
    if (error)
      *error = why;
    return false;
  }
  auto refuse = [&](const std::string& what) {
    if (error)
      *error = path + what;
    return false;
  };
  int i = 0;
  int lineNo = 0;
  for (std::string_view line : Lines(bytes)) {
    ++lineNo;
    while (!line.empty() && line.back() == '\\')
      line.remove_suffix(1);
    const size_t comma = line.find(',');
    if (line.empty() || comma == std::string_view::npos)
      continue;
    if (i >= kHours)
      return refuse(StrFormat(" 第 %d 行：多于 %d 行辐照数据", lineNo, kHours));
    // Two finite numbers, nothing else: a damaged field never reads as 0.
    const std::string_view first = line.substr(0, comma);
    const std::string_view second = line.substr(comma + 1);
    double dif = 0.0;
    double dir = 0.0;
    if (!ParseFinite(first, dif))
      return refuse(StrFormat(" 第 %d 行：散射辐照“%s”不是数字", lineNo, std::string(first)));
    if (!ParseFinite(second, dir))
      return refuse(StrFormat(" 第 %d 行：直射辐照“%s”不是数字", lineNo, std::string(second)));
    diffuse[static_cast<size_t>(i)] = static_cast<float>(dif);
    direct[static_cast<size_t>(i)] = static_cast<float>(dir);
    ++i;
  }
  if (i < kHours)
    return refuse(StrFormat("：只有 %d 行辐照数据，应为 %d 行（文件不完整）", i, kHours));
  return true;
}

bool SolarStationIndex::Load(const std::string& indexPath, std::string* error) {
  path = ResolvePath(indexPath);
  stations.clear();
  if (!FileExists(path) && !DirExists(path))
    return true;  // no index: no station
  std::string bytes;
  std::string why;
  if (!ReadFileBytes(path, bytes, &why)) {
    if (error)
      *error = why;
    return false;
  }
  const std::string text = Utf8FromCp936(bytes);
  const std::vector<std::string_view> lines = Lines(text);
  std::vector<SolarStation> read;
  SolarStation station;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string reason;
    if (station.Parse(lines[i], &reason)) {
      read.push_back(station);
    } else if (!reason.empty()) {
      // A station whose numbers are damaged would be found nearest by a position it does not have.
      if (error)
        *error = StrFormat("%s 第 %d 行：%s", path, static_cast<int>(i + 1), reason);
      return false;
    }
  }
  stations = std::move(read);
  return true;
}

bool SolarStationIndex::LoadDefault(std::string* error) {
  return Load(kIndexPath, error);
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

bool SolarStationIndex::LoadSolarDataIndex(const SolarStation& station, SolarHourlyData& data,
                                           std::string* error) const {
  std::string folder;
  GetFolder(folder);
  const std::string name = std::to_string(station.number) + kItemExt;
  const std::string file = ResolvePath(folder + name);
  std::string fileError;
  if (data.Load(file, &fileError))
    return true;
  const bool fileExists = FileExists(file);
  auto fail = [&](const std::string& why) {
    if (error)
      *error = fileExists ? fileError : why;
    return false;
  };
  const std::string temp = MakeTempFile("solar", kItemExt);
  if (temp.empty())
    return fail({});
  const ScopedFileRemoval guard(temp);
  if (!ExtractSolarDataFile(file, temp))
    return fail({});
  // The library's copy is named by its item, not by the temporary file it was taken to.
  std::string itemError;
  if (data.Load(temp, &itemError))
    return true;
  if (itemError.rfind(temp, 0) == 0)
    itemError = ResolvePath(kLibraryPath) + " 中的 " + name + itemError.substr(temp.size());
  return fail(itemError);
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
  std::string error;
  auto say = [&error](const char* what) {
    adsout << what;
    if (!error.empty())
      adsout << "\n " << error;
    return false;
  };
  if (!index.LoadDefault(&error))
    return say("\n 没有对应的气象文件");
  const std::optional<SolarStation> nearest = index.FindNearest(longitude, latitude, false);
  if (!nearest || !index.LoadSolarDataIndex(*nearest, data, &error))
    return say("\n 没有对应的气象文件!");
  station = *nearest;
  return true;
}
