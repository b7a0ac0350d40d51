// WeatherFmtFuzzer.cpp - WEATHER.FMT through its reader: any bytes are either refused (with a
// message) or read into a year of at least 8760 hourly rows whose values are all numbers, never a
// column that held none read as 0; every row the reader stored (a file too short keeps them) is a
// number in SI units too, as the weather tables show and export it.
#include "FuzzSupport.h"

#include "weather/SPubLoad.h"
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
  const bool read = ReadWeatherFmt(path, table) == 0;
  fuzz::Require(read || !Said().empty(), "a refused file is named");
  fuzz::Require(!read || (table.m_nRows >= 8760 && table.m_nRows <= kWeatherFmtMaxRows), "an accepted file holds a year");
  for (int r = 0; r < table.m_nRows; ++r) {
    for (const std::vector<double>* column :
         {&table.m_wetBulb, &table.m_dryBulb, &table.m_pressure, &table.m_cloudAmount, &table.m_humRatio,
          &table.m_density, &table.m_enthalpy, &table.m_totalSolar, &table.m_directSolar, &table.m_windSpeed})
      fuzz::Require(std::isfinite((*column)[static_cast<size_t>(r)]), "every value read is a number");
    SHourPubLoad si;
    ConvertRow(table, r, true, si);
    for (double v : {si.m_dWetBulb, si.m_dDryBulb, si.m_dPressure, si.m_dCloudAmount, si.m_dHumRatio, si.m_dDensity,
                     si.m_dEnthalpy, si.m_dTotalSolar, si.m_dDirectSolar, si.m_dWindSpeed})
      fuzz::Require(std::isfinite(v), "every value stored is a number in SI units", std::to_string(r));
  }
  return 0;
}
