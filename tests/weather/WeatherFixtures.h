// WeatherFixtures.h - synthetic WEATHER.FMT texts written by the tests from formulas, and a private
// installation root for the files the reading writes. The values describe no place (see README.txt).
#pragma once

#include "support/ScopedGlobals.h"

#include "base/FileIO.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace weather_test {

// One hourly line of the file, in °F, inHg, lb/lb, lb/ft³, Btu/lb, Btu/(h·ft²) and knots.
struct FmtHour {
  int month = 1, day = 1, hour = 1;
  double wet = 50, dry = 60, pressure = 29.92, cloud = 5;
  int snow = 0, rain = 0, dir = 0;
  double humRatio = 0.008, density = 0.075, enthalpy = 24.0, total = 100, direct = 200;
  int cloudType = 1;
  double wind = 10;
};

// The fixed columns of the converter's layout: 77 characters.
inline std::string FmtLine(const FmtHour& h) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "%2d%2d%2d%5.1f%5.1f%6.2f%5.1f%3d%3d%4d%7.5f%6.4f%6.2f%7.1f%7.1f%3d%4.1f",
                h.month, h.day, h.hour, h.wet, h.dry, h.pressure, h.cloud, h.snow, h.rain, h.dir, h.humRatio,
                h.density, h.enthalpy, h.total, h.direct, h.cloudType, h.wind);
  return buf;
}

inline const char* kHeader =
    "SYNTHETIC YEAR       -999   30.00   110.00    8  0\n"
    "  0.90  0.90  0.90  0.90  0.90  0.90  0.90  0.90  0.90  0.90  0.90  0.90\n"
    "510.00510.00510.00510.00510.00510.00510.00510.00510.00510.00510.00510.00\n";

// The days of each month of a year, leap or not.
inline int DaysIn(int month, bool leap) {
  static const int d[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leap ? 29 : d[month - 1];
}

// A file of the header and `hours` hourly lines in calendar order (a leap calendar when `leap`),
// each line made by `make` from its row index and calendar position.
inline std::string MakeFmt(int hours, bool leap, const std::function<void(int row, FmtHour&)>& make = {}) {
  std::string text = kHeader;
  int row = 0;
  for (int m = 1; m <= 12 && row < hours; ++m)
    for (int d = 1; d <= DaysIn(m, leap) && row < hours; ++d)
      for (int h = 1; h <= 24 && row < hours; ++h, ++row) {
        FmtHour fh;
        fh.month = m, fh.day = d, fh.hour = h;
        // A year of formulas: a daily and a seasonal sine on the dry bulb.
        fh.dry = 60 + 20 * std::sin(2 * M_PI * row / 8760.0) + 5 * std::sin(2 * M_PI * h / 24.0);
        fh.wet = fh.dry - 5;
        fh.dir = row % 17;
        if (make)
          make(row, fh);
        text += FmtLine(fh) + "\n";
      }
  // Further hours beyond a year (files of more than 8784 rows) repeat 31 December.
  for (; row < hours; ++row) {
    FmtHour fh;
    fh.month = 12, fh.day = 31, fh.hour = row % 24 + 1;
    if (make)
      make(row, fh);
    text += FmtLine(fh) + "\n";
  }
  return text;
}

// A private installation root holding "doe2.1e\EXE\" and "Doe2.1E\WEATHER\", removed afterwards.
class TempRoot {
public:
  TempRoot() {
    static int counter = 0;
    m_folder = std::filesystem::path(GetTempFolder()) /
               ("weather-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(m_folder / "doe2.1e" / "EXE");
    std::filesystem::create_directories(m_folder / "Doe2.1E" / "WEATHER");
    std::filesystem::create_directories(m_folder / "sys");
    m_root = std::make_unique<ScopedAppRoot>(m_folder.string());
  }
  ~TempRoot() {
    m_root.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
  }
  TempRoot(const TempRoot&) = delete;
  TempRoot& operator=(const TempRoot&) = delete;

  std::filesystem::path Path(const std::string& relative) const { return m_folder / relative; }
  std::string Write(const std::string& relative, const std::string& text) const {
    const std::string p = Path(relative).string();
    WriteFileAtomic(p, text);
    return p;
  }

private:
  std::filesystem::path m_folder;
  std::unique_ptr<ScopedAppRoot> m_root;
};

} // namespace weather_test
