// SolarData.h - measured solar data of weather stations: the station index, one station's hourly
// diffuse and direct irradiance over a year, the station nearest to a place, and the solar data
// library from which station files missing from the folder are taken.
//
// Files (installation paths): "Sys\SolarDatas\index.table" lists the stations, one a line:
//   number,name,text,text,type,latitude,longitude,altitude(m),pressure(Pa)[,extra]
// (texts in code page 936). "<number>.SolarData" beside it holds 8760 lines "diffuse,direct"
// (W/m2, the hour ending at line index + 1 hours after 1 January 00:00 of a 365-day year).
// "sys\SolarDatas\SolarData.lib" is a library of such files named by station number.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SolarStation {
  int number = 0;
  std::string name;
  std::string text1;  // kept, not used
  std::string text2;  // kept, not used
  std::string type;
  double latitude = 0.0;    // degrees north
  double longitude = 0.0;   // degrees east
  double altitude = 0.0;    // m
  double pressure = 102400.0;  // Pa, annual mean
  double extra = 0.0;       // optional tenth field, kept

  // Resets the record and reads one index line (UTF-8). False, the record reset, when the line has
  // fewer than 9 fields (no station: `reason` left empty) or when a number field (1 and 6 to 9, and
  // a tenth when given) is not a finite number (the reason in `reason` when given).
  bool Parse(std::string_view line, std::string* reason = nullptr);
};

class SolarHourlyData {
public:
  static constexpr int kHours = 8760;

  std::array<float, kHours> diffuse{};  // diffuse horizontal irradiance, W/m2
  std::array<float, kHours> direct{};   // direct normal irradiance, W/m2

  void Clear();
  // Reads a station file. True only with exactly 8760 value lines (a line holding ','; trailing
  // backslashes removed; other lines skipped), each two finite numbers. On false the values read so
  // far stay and `error`, when given, names the file and, for a damaged line, the line.
  bool Load(const std::string& path, std::string* error = nullptr);
};

class SolarStationIndex {
public:
  std::vector<SolarStation> stations;
  std::string path;  // the index file last loaded (on-disk form)

  // Reads the index (code page 936): a missing file leaves it empty and still succeeds; one that
  // cannot be read (a folder of that name, say) gives false. Lines that are not stations (fewer than
  // 9 fields) are skipped; a station line with a number field that is not a finite number refuses
  // the whole index (no station), naming the file and the line in `error` when given.
  bool Load(const std::string& indexPath, std::string* error = nullptr);
  // Load of "Sys\SolarDatas\index.table" under the installation root.
  bool LoadDefault(std::string* error = nullptr);
  // The folder of the index path, ending with '/'.
  void GetFolder(std::string& folder) const;
  // The station nearest to (longitude, latitude) in plain degrees (squared differences); the first
  // of equally near stations. With reload, LoadDefault first. None when there is no station.
  std::optional<SolarStation> FindNearest(double longitude, double latitude, bool reload);
  // Loads "<folder><number>.SolarData", else the station's item of the solar data library. On false
  // `error`, when given, holds why: the folder file's refusal when that file exists, else the
  // library item's, else that neither holds the station.
  bool LoadSolarDataIndex(const SolarStation& station, SolarHourlyData& data, std::string* error = nullptr) const;
  bool LoadNearestData(double longitude, double latitude, SolarHourlyData& data, bool reload);
};

// Writes the library item named as `wanted`'s file name without folder and extension to
// `destination` (whose extension becomes ".SolarData"). `library` empty: the installation's
// "sys\SolarDatas\SolarData.lib". False when the library cannot be opened, has no such item, the
// name would leave the folder, or writing fails.
bool ExtractSolarDataFile(const std::string& wanted, const std::string& destination,
                          const std::string& library = {});

// The hourly data and record of the station nearest to (longitude, latitude) from the default
// index; says "\n 没有对应的气象文件" (index unreadable or damaged) or "\n 没有对应的气象文件!" (no
// station or no valid data) on adsout, followed on a line of its own by the file and line refused
// when a file was damaged, and returns false.
bool LoadNearestSolarStation(double longitude, double latitude, SolarHourlyData& data,
                             SolarStation& station);
