// WeatherHeader.cpp - fields and caption of the WEATHER.FMT header.
#include "weather/WeatherHeader.h"

#include "weather/CShowQNFHRstGrid.h"

#include "base/NumberText.h"
#include "base/Text.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string Column(const std::string& line, size_t from, size_t width) {
  return from < line.size() ? line.substr(from, width) : std::string();
}

std::string WithoutDashes(std::string s) {
  std::erase(s, '-');
  return s;
}

} // namespace

SWeatherHeaderFields ParseWeatherHeader(const std::vector<std::string>& lines, int unit) {
  auto line = [&](size_t i) { return i < lines.size() ? lines[i] : std::string(); };
  SWeatherHeaderFields f;
  const std::string l1 = line(0);
  f.title = Trim(Column(l1, 0, 20));
  f.year = Trim(Column(l1, 20, 5));
  if (f.year.find("-999") != std::string::npos)
    f.year = "未知";
  f.latitude = Trim(Column(l1, 25, 8));
  f.longitude = Trim(Column(l1, 33, 8));
  f.timeZone = Trim(Column(l1, 41, 5));
  for (size_t m = 0; m < 12; ++m) {
    f.clearness[m] = Trim(Column(line(1), m * 6, 6));
    // A blank or damaged field has no temperature: it shows as missing, not as absolute zero.
    double rankine = 0;
    if (!ParseDouble(Column(line(2), m * 6, 6), rankine) || !std::isfinite(rankine)) {
      f.groundTemperature[m] = "－";
      continue;
    }
    double t = rankine / 1.8 - 273.15;
    if (unit == 1)
      t = t * 9 / 5 + 32;
    f.groundTemperature[m] = CShowQNFHRstGrid::FormatNumber(t, 1);
  }
  return f;
}

bool WeatherCaption(const std::string& line1, const std::string& fileName, std::string& caption) {
  std::vector<std::string> words;
  std::istringstream in(line1);
  for (std::string w; in >> w;)
    words.push_back(w);
  if (words.size() <= 4)
    return false;
  std::string name = fileName;
  for (const char* ext : {".bin", ".BIN"}) {
    const size_t n = std::char_traits<char>::length(ext);
    if (name.size() >= n && name.compare(name.size() - n, n, ext) == 0) {
      name.erase(name.size() - n);
      break;
    }
  }
  caption = "地区:" + name + "  东经:" + WithoutDashes(words[words.size() - 3]) + "  北纬:" +
            WithoutDashes(words[words.size() - 4]);
  return true;
}

bool ReadWeatherHeaderFile(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return false;
  std::vector<std::string> read;
  for (std::string l; read.size() < 3 && std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r')
      l.pop_back();
    if (l.size() > 255)
      l.resize(255);
    if (l.size() > 1)
      read.push_back(l);
  }
  in.close();
  lines = std::move(read);
  std::error_code ec;
  std::filesystem::remove(path, ec);
  return true;
}
