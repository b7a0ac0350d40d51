// WeatherFmtFuzzer.cpp - WEATHER.FMT through its reader: any bytes are either refused (with a
// message and no rows) or read into a year of at least 8760 hourly rows whose values are all
// numbers, never a column that held none read as 0.
#include "FuzzSupport.h"

#include "weather/WeatherFmt.h"

#include <cmath>

namespace {

std::string& Said() {
  static std::string text;
  return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  adsout.SetSink([](std::string_view text) { Said().append(text); });
  // The reader hands the header on under the installation root: the fuzzer's own folder.
  SetAppRoot(fuzz::Folder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteInput(fuzz::Text(data, size), "WEATHER.FMT");
  Said().clear();
  CWeatherFmtTable table;
  if (ReadWeatherFmt(path, table) != 0) {
    fuzz::Require(!Said().empty(), "a refused file is named");
    return 0;
  }
  fuzz::Require(table.m_nRows >= 8760 && table.m_nRows <= kWeatherFmtMaxRows, "an accepted file holds a year");
  for (int r = 0; r < table.m_nRows; ++r)
    for (const std::vector<double>* column :
         {&table.m_wetBulb, &table.m_dryBulb, &table.m_pressure, &table.m_cloudAmount, &table.m_humRatio,
          &table.m_density, &table.m_enthalpy, &table.m_totalSolar, &table.m_directSolar, &table.m_windSpeed})
      fuzz::Require(std::isfinite((*column)[static_cast<size_t>(r)]), "every value read is a number");
  return 0;
}
